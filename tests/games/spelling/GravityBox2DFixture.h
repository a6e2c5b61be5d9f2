#pragma once

// The falling-box pit of the word attack (700 x 1200, boxes of 150 px) on the game fixture's stage,
// with boxes dropped into a chosen column and the world stepped until everything has settled.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "activity/Random.h"
#include "games/GameFixture.h"
#include "games/spelling/GravityBox2D.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/physics/PhysicsBody.h"

namespace gravity_test {

// Seeds the run's random draws so that the draws `wanted` makes come out as it wants; returns
// false when no seed of the first thousands does.
inline bool seedFor(const std::function<bool()>& wanted) {
  for (unsigned seed = 1; seed < 20000; ++seed) {
    Random::seed(seed);
    if (!wanted()) continue;
    Random::seed(seed);
    return true;
  }
  return false;
}

// The column a draw r puts a box in.
inline int columnOf(double r) { return static_cast<int>(std::floor(GravityBox2D::COLUMNS * r)); }

class GravityBox2DTest : public game_test::GameFixture {
 protected:
  static constexpr int MOST_FRAMES = 600;

  void SetUp() override {
    GameFixture::SetUp();
    pit = std::make_shared<GravityBox2D>(700, 1200, 150);
    stage->add(pit);
  }

  static std::shared_ptr<platform::Bitmap> picture() {
    return std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(200, 200, false, 0xFF80C040));
  }

  void dropInColumn(int id, int column, std::shared_ptr<platform::Bitmap> shown) {
    ASSERT_TRUE(seedFor([column] { return columnOf(Random::random()) == column; }));
    pit->addNewBox(id, std::move(shown));
  }
  void dropInColumn(int id, int column) { dropInColumn(id, column, picture()); }

  void steps(int count) {
    for (int i = 0; i < count; ++i) pit->updateWorld();
  }
  // World steps until every box is static again.
  void settle() {
    for (int frame = 0; frame < MOST_FRAMES; ++frame) {
      pit->updateWorld();
      bool still = true;
      for (const auto& box : pit->_boxBodyArray) still = still && box.body->type() == platform::BodyType::Static;
      if (still) return;
    }
    ADD_FAILURE() << "the boxes did not settle in " << MOST_FRAMES << " steps";
  }

  std::vector<int> ids() const {
    std::vector<int> all;
    for (const auto& box : pit->_boxBodyArray) all.push_back(box.id);
    return all;
  }
  std::vector<platform::Sprite*> plusOnes() const {
    std::vector<platform::Sprite*> shown;
    for (const auto& child : pit->children())
      if (child->name() == "plusOne") shown.push_back(static_cast<platform::Sprite*>(child.get()));
    return shown;
  }

  std::shared_ptr<GravityBox2D> pit;
};

}  // namespace gravity_test
