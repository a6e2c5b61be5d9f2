// One frame of a full word-attack pit (24 boxes, six in each column) shown at 1920 x 1080: the
// world step and the render. Settled boxes are static bodies, so the step is cheap; the render is
// measured twice, with the pit unchanged and with every box redrawn (a freed pile moving).
// Target: the frame in under 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "activity/Random.h"
#include "games/spelling/GravityBox2D.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Renderer.h"

namespace {

constexpr int WIDTH = 1920, HEIGHT = 1080;
constexpr double ACTIVITY_WIDTH = 1450, ACTIVITY_HEIGHT = 860;
constexpr int BOXES_PER_COLUMN = 6;

struct Board {
  platform::Stage stage{WIDTH, HEIGHT};
  GravityBox2D* pit = nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT);
  platform::Renderer renderer;

  Board() {
    platform::Runtime::instance().useVirtualClock();
    auto* activity = stage.addChild(std::make_shared<platform::Sprite>());
    const double scale = std::min(WIDTH / ACTIVITY_WIDTH, HEIGHT / ACTIVITY_HEIGHT);
    activity->setScaleX(scale);
    activity->setScaleY(scale);

    // The game's frame and clip, and the pit inside them.
    auto* frame = activity->addChild(std::make_shared<platform::Sprite>());
    auto* clip = activity->addChild(std::make_shared<platform::Sprite>());
    for (platform::Sprite* drawn : {frame, clip}) {
      drawn->graphics().lineStyle(5, 0xFFFFFF);
      drawn->graphics().beginFill(0x000000, drawn == clip ? 1 : 0.2);
      drawn->graphics().drawRoundRect(0, 0, 635, 760, 40);
      drawn->graphics().endFill();
      drawn->setX(800);
      drawn->setY(90);
    }
    pit = activity->addChild(std::make_shared<GravityBox2D>(700, 1200, 150));
    pit->setX(800);
    pit->setY(360);
    pit->setMask(clip);

    // Six boxes a column, each dropped once the one before has settled.
    for (int level = 0; level < BOXES_PER_COLUMN; ++level)
      for (int column = 0; column < GravityBox2D::COLUMNS; ++column) {
        dropInColumn(level * GravityBox2D::COLUMNS + column, column);
        for (int frame = 0; frame < 600 && !settled(); ++frame) pit->updateWorld();
      }
    renderer.render(stage, surface);
  }
  ~Board() { cairo_surface_destroy(surface); }

  void dropInColumn(int id, int column) {
    for (unsigned seed = 1;; ++seed) {
      Random::seed(seed);
      if (static_cast<int>(std::floor(GravityBox2D::COLUMNS * Random::random())) != column) continue;
      Random::seed(seed);
      break;
    }
    auto pixels = std::make_shared<platform::BitmapData>(200, 200, false, 0xFF000000u | (0x203040u * (id + 1)));
    pit->addNewBox(id, std::make_shared<platform::Bitmap>(pixels));
  }
  bool settled() const {
    for (const auto& box : pit->_boxBodyArray)
      if (box.body->type() != platform::BodyType::Static) return false;
    return true;
  }
};

void BM_FullPitFrame(benchmark::State& state) {
  Board board;
  const bool redrawAll = state.range(0) != 0;
  double redrawn = 0;
  int frame = 0;
  for (auto _ : state) {
    board.pit->updateWorld();
    // Every box moved by a pixel: the whole pile is drawn again.
    if (redrawAll)
      for (const auto& box : board.pit->_boxBodyArray) box.sprite->setY(box.sprite->y() + (frame % 2 ? -1 : 1));
    for (const auto& area : board.renderer.render(board.stage, board.surface)) redrawn += area.width * area.height;
    ++frame;
  }
  state.counters["boxes"] = static_cast<double>(board.pit->boxesOnScreenCount());
  state.counters["redrawn_px"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_FullPitFrame)->Arg(0)->Arg(1)->ArgName("every_box_redrawn")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
