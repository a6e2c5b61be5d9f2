/*
 * Shows a score and lets a tween carry it to each new value. The tween's steps write to a holder
 * made for that count, and the score and the text are then taken from the newest holder.
 */
#include "activity/Scorer.h"

#include <algorithm>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"

namespace {
constexpr double FIELD_WIDTH = 100, FIELD_HEIGHT = 50;
}  // namespace

Scorer::Scorer(std::shared_ptr<platform::Bitmap> background, const platform::TextFormat& format,
               const platform::Point& textPosition)
    : tf(format) {
  if (background) addChild(std::move(background));
  auto field = std::make_shared<platform::TextField>();
  field->setEmbedFonts(true);
  field->setSelectable(false);
  field->setWidth(FIELD_WIDTH);
  field->setHeight(FIELD_HEIGHT);
  field->setDefaultTextFormat(tf);
  field->setText("0");
  field->setX(textPosition.x);
  field->setY(textPosition.y);
  tx = addChild(std::move(field));
}

Scorer::~Scorer() = default;

void Scorer::updateScore(int delta) {
  show();
  // From 3, a delta of -5 gives -2, which is raised to 0; the target is thus fit for the unsigned
  // holder.
  const int target = std::max(0, score + delta);
  if (target == score) return;

  scoreObject = std::make_shared<ScoreObject>(ScoreObject{static_cast<unsigned>(score)});
  platform::TweenOptions options;
  options.ease = platform::Ease::QuadOut;
  // Every step of any count shows the newest count's value: an earlier count still running moves
  // only its own holder.
  platform::Tween::call(
      scope(), score, target, COUNT_SECONDS,
      [this, holder = scoreObject](double value) {
        // The cast drops the fraction, so 2.9 still shows as 2. The lambda owns its holder, which
        // therefore outlives its replacement in scoreObject.
        holder->score = static_cast<unsigned>(value);
        score = static_cast<int>(scoreObject->score);
        show();
      },
      options);
}

void Scorer::reset() { updateScore(-score); }

void Scorer::show() {
  tx->setDefaultTextFormat(tf);
  tx->setText(std::to_string(score));
}
