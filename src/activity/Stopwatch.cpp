/*
 * Shows the timer's tick count as minutes and seconds. The count is the only record of time: each
 * tick and each reset rebuilds the text from it, so stopping loses nothing. After dispose the
 * timer is null, which start, stop and reset test for, and the last text stays.
 */
#include "activity/Stopwatch.h"

#include "activity/TextUtils.h"
#include "platform/text/TextField.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"

namespace {

// update takes one tick as one second, so another interval would change the clock's speed.
constexpr double TICK_MS = 1000;
constexpr int FIT_STEPS = 30;
// The time field is cut larger than its text so that a wider digit never clips.
constexpr double FIELD_HEIGHT_OF_TEXT = 1.8;
constexpr double FIELD_WIDTH_OF_TEXT = 1.3;
constexpr double FIELD_HEIGHT_AFTER_FIT = 1.2;
// Two digits of minutes: from the hundredth minute on they start again at 00.
constexpr int LAST_MINUTE = 99;

// Pads but does not shorten: 7 gives "07", 123 stays "123".
std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

Stopwatch::Stopwatch(std::shared_ptr<platform::DisplayObject> background, platform::TextFormat& format,
                     double textYOffset)
    : myTextYOffset(textYOffset) {
  // Later code reads bg without a null check.
  if (!background) background = std::make_shared<platform::Sprite>();
  bg = addChild(std::move(background));
  // The field is wider than its text, so the centring below works only with text that begins at
  // the left edge: on a background 200 wide, text 60 wide starts at 70.
  format.align = platform::TextFormatAlign::LEFT;
  textFormat = format;

  timer = std::make_unique<platform::Timer>(TICK_MS);
  timer->addEventListener(platform::TimerEvent::TIMER, this, &Stopwatch::onTick);

  auto field = std::make_shared<platform::TextField>();
  field->setDefaultTextFormat(textFormat);
  field->setEmbedFonts(true);
  field->setSelectable(false);
  // Set before the sizes and position, which are measured from it.
  field->setText(timeString);
  field->setHeight(FIELD_HEIGHT_OF_TEXT * field->textHeight());
  field->setWidth(FIELD_WIDTH_OF_TEXT * field->textWidth());
  field->setX(bg->width() / 2 - field->textWidth() / 2);
  field->setY(bg->height() / 2 - field->textHeight() / 2 + myTextYOffset);
  TextUtils::fitTextInField(*field, FIT_STEPS, -1);
  field->setHeight(field->height() * FIELD_HEIGHT_AFTER_FIT);
  // A plain pointer; the child list keeps the field alive.
  displayTF = addChild(std::move(field));
}

Stopwatch::~Stopwatch() = default;

void Stopwatch::start() {
  if (timer) timer->start();
}

void Stopwatch::stop() {
  if (timer) timer->stop();
}

void Stopwatch::reset() {
  if (!timer) return;
  // The count must be back at 0 before update reads it.
  timer->reset();
  update();
}

void Stopwatch::dispose() {
  if (!timer) return;
  timer->stop();
  timer->removeEventListener(platform::TimerEvent::TIMER, this, &Stopwatch::onTick);
  timer.reset();
}

void Stopwatch::adjustTextPosition(double dx, double dy, bool border) {
  // Worked out afresh from the background and the current text, so repeated shifts do not add up;
  // the constructor's textYOffset is not included.
  displayTF->setX(bg->width() / 2 - displayTF->textWidth() / 2 + dx);
  displayTF->setY(bg->height() / 2 - displayTF->textHeight() / 2 + dy);
  displayTF->setBorder(border);
}

void Stopwatch::onTick(platform::TimerEvent&) { update(); }

void Stopwatch::update() {
  const int count = timer ? timer->currentCount() : 0;
  // A count of 125 gives 2 minutes and 5 seconds, "02:05"; 6005 gives 100 minutes, shown as
  // "00:05".
  int minutes = count / 60;
  const int seconds = count - 60 * minutes;
  if (minutes > LAST_MINUTE) minutes = 0;
  timeString = twoDigits(minutes) + ":" + twoDigits(seconds);
  displayTF->setText(timeString);
}
