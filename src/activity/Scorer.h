#pragma once

#include <memory>

#include "activity/ScoreObject.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/text/TextFormat.h"

namespace platform {
class Bitmap;
class TextField;
}  // namespace platform

// A score over a background picture. Each change counts the shown number to the new score in a
// quarter of a second; the score is the number shown, so it moves with the count.
class Scorer : public platform::Sprite {
 public:
  static constexpr double COUNT_SECONDS = 0.25;

  Scorer(std::shared_ptr<platform::Bitmap> background, const platform::TextFormat& format,
         const platform::Point& textPosition);
  ~Scorer() override;

  // Counts to the score plus `delta`, never below 0. A change during a count starts from the
  // number shown at that moment.
  void updateScore(int delta);
  // Counts down to 0.
  void reset();
  int getScore() const { return score; }

 private:
  void show();

  int score = 0;
  platform::TextFormat tf;
  platform::TextField* tx = nullptr;
  std::shared_ptr<ScoreObject> scoreObject;
};
