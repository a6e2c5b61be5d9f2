/*
 * Builds display pieces by stacking named child layers in a sprite, later ones on top, so that a
 * caller can find a layer by its name and change its alpha. The shape, label and button builders
 * keep nothing of what they make. Only the clock has state here: createTimer makes its text field
 * and timer, each tick raises the counters, and showTime turns them into text. The four clock
 * controls do nothing until createTimer has run.
 */
#include "activity/VisualUtils.h"

#include <cmath>
#include <numbers>

#include "activity/PackagedPicture.h"
#include "activity/TextUtils.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/geom/Matrix.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"

namespace {

constexpr double SHADOW_ALPHA = 0.15;
constexpr double GRADIENT_RIM = 4;
constexpr int FIT_STEPS = 20;

// The clock's face: its picture, and its digits' box on it.
constexpr const char* CLOCK_PICTURE = "common/timer.png";
constexpr const char* CLOCK_FONT = "fonts/comicbd.ttf";
constexpr double CLOCK_TEXT_X = 10, CLOCK_TEXT_Y = 45, CLOCK_TEXT_WIDTH = 100, CLOCK_TEXT_HEIGHT = 40;
constexpr double CLOCK_TEXT_SIZE = 24;
constexpr std::uint32_t CLOCK_TEXT_COLOUR = 0xFFFFFF;
constexpr double CLOCK_TICK_MS = 1000;
// The clock has room for two digits of minutes.
constexpr unsigned CLOCK_LAST_MINUTE = 99, CLOCK_LAST_SECOND = 59;

// The fill is opaque and the transparency sits on the layer itself, so a layer made with alpha 0
// shows its full colour once its alpha is raised to 1.
std::shared_ptr<platform::Sprite> roundRectLayer(const std::string& name, double x, double y, double width,
                                                 double height, double corner, std::uint32_t colour,
                                                 double alpha = 1) {
  auto layer = std::make_shared<platform::Sprite>();
  layer->setName(name);
  layer->graphics().beginFill(colour);
  layer->graphics().drawRoundRect(x, y, width, height, corner, corner);
  layer->graphics().endFill();
  layer->setAlpha(alpha);
  return layer;
}

// The wrong and right marks over a face, hidden until a game fades one in.
void addAnswerLayers(platform::Sprite& box, double x, double y, double width, double height, double corner) {
  // Both go in after the face and so cover it, green above red.
  box.addChild(roundRectLayer("bg_red", x, y, width, height, corner, VisualUtils::RED, 0));
  box.addChild(roundRectLayer("bg_green", x, y, width, height, corner, VisualUtils::GREEN, 0));
}

std::shared_ptr<platform::Bitmap> pictureBitmap(const std::string& path) {
  return std::make_shared<platform::Bitmap>(PackagedPicture::load(path), true);
}

std::shared_ptr<platform::Sprite> pictureSprite(const std::string& name, const std::string& path) {
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->setName(name);
  sprite->addChild(pictureBitmap(path));
  return sprite;
}

// 5 gives "05" and 42 gives "42".
std::string twoDigits(unsigned value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// Defined here, where Timer.h is included: destroying the unique_ptr to the timer needs the
// complete type, and the header only declares it.
VisualUtils::VisualUtils() = default;
VisualUtils::~VisualUtils() = default;

std::shared_ptr<platform::Sprite> VisualUtils::drawEmptyBoxWithBlackOutline(double width, double height,
                                                                            double corner, bool flag) {
  (void)flag;
  auto box = std::make_shared<platform::Sprite>();
  box->setMouseChildren(false);

  auto bg = std::make_shared<platform::Sprite>();
  bg->setName("bg");
  platform::Graphics& g = bg->graphics();
  g.beginFill(0x000000);
  g.drawRoundRect(0, 0, width, height, corner, corner);
  // A new fill paints over the black instead of cutting a hole in it. For a box of 100 x 40 the
  // white part is 98 x 38 at (1, 1), and the black left round it is the outline.
  g.beginFill(0xFFFFFF);
  g.drawRoundRect(1, 1, width - 2, height - 2, corner, corner);
  g.endFill();
  box->addChild(bg);

  addAnswerLayers(*box, 1, 1, width - 2, height - 2, corner);
  return box;
}

std::shared_ptr<platform::Sprite> VisualUtils::drawEmptyBoxWithGradientOutline(double width, double height,
                                                                               double corner, std::uint32_t outer,
                                                                               std::uint32_t inner) {
  auto box = std::make_shared<platform::Sprite>();
  auto bg = std::make_shared<platform::Sprite>();
  bg->setName("bg");
  platform::Graphics& g = bg->graphics();

  // Without the quarter turn the gradient would run from left to right.
  platform::Matrix downwards;
  downwards.createGradientBox(width, height, std::numbers::pi / 2);
  g.beginGradientFill(platform::GradientType::LINEAR, {outer, 0xFFFFFF}, {1, 1}, {0, 255}, downwards);
  g.drawRoundRect(0, 0, width, height, corner, corner);
  g.beginFill(inner);
  // A box of 100 x 60 with corner 12 gets an inner face of 92 x 52 with corner 8, so the rim keeps
  // its width round the bends. The corner has to be at least 4 for the inner one not to be
  // negative.
  g.drawRoundRect(GRADIENT_RIM, GRADIENT_RIM, width - 2 * GRADIENT_RIM, height - 2 * GRADIENT_RIM,
                  corner - GRADIENT_RIM, corner - GRADIENT_RIM);
  g.endFill();
  box->addChild(bg);
  return box;
}

std::shared_ptr<platform::Sprite> VisualUtils::createDrag(double width, double height, double corner,
                                                          std::uint32_t colour) {
  auto plate = std::make_shared<platform::Sprite>();
  plate->setMouseChildren(false);
  // For a plate of 100 x 40 the shadow is 104 x 44 from (-1, -1), so it shows 1 pixel at the left
  // and top and 3 at the right and bottom. The finished plate therefore measures more than the
  // width and height asked for.
  plate->addChild(roundRectLayer("bg_shadow", -1, -1, width + 4, height + 4, corner, 0x000000, SHADOW_ALPHA));
  plate->addChild(roundRectLayer("bg", 0, 0, width, height, corner, colour));
  addAnswerLayers(*plate, 0, 0, width, height, corner);
  return plate;
}

std::shared_ptr<platform::TextField> VisualUtils::createTextField(const std::string& text, int size,
                                                                  const std::string& font, int width, int height,
                                                                  std::uint32_t colour, bool embed) {
  auto field = std::make_shared<platform::TextField>();
  field->setWidth(width);
  field->setHeight(height);
  field->setSelectable(false);
  field->setMultiline(false);
  field->setWordWrap(false);
  field->setMouseEnabled(false);
  // The default format applies to text set after it, so it comes before setText.
  field->setDefaultTextFormat(platform::TextFormat(font, size, colour, {}, platform::TextFormatAlign::CENTER));
  field->setEmbedFonts(embed);
  field->setText(text);
  if (!text.empty()) TextUtils::fitTextInField(*field, FIT_STEPS, -1);

  field->setX(0);
  // Measured after the fitting, which can change the text's height. A text 20 high in a box of 40
  // puts the field at y = 10; a caller that places the label has to add its own offset to this y,
  // not replace it.
  field->setY(height / 2.0 - field->textHeight() / 2);
  return field;
}

platform::Sprite& VisualUtils::createButton(platform::Sprite& target, const std::string& normalPicture,
                                            const std::string& rolloverPicture, const std::string& imagePicture,
                                            int x, int y, bool buttonMode, double alpha) {
  platform::Trace::line("createButton ...");
  // The order of adding is the order of stacking: the rollover picture covers the normal one when
  // its alpha is raised, and "img" stays above both. Calling this twice on one target adds a
  // second set of children.
  target.addChild(pictureBitmap(normalPicture));
  target.addChild(pictureSprite("rollover", rolloverPicture))->setAlpha(0);
  target.addChild(pictureSprite("img", imagePicture));
  target.setX(x);
  target.setY(y);
  target.setAlpha(alpha);
  target.setButtonMode(buttonMode);
  return target;
}

int VisualUtils::indexInName(const platform::DisplayObject& piece) {
  const std::string& name = piece.name();
  // For "box_3" the "_" is at 3, and the text from 4 on is "3". Without a "_", npos + 1 wraps to 0
  // and the whole name is read. Text that doesn't start with a number makes stoi throw.
  return std::stoi(name.substr(name.find('_') + 1));
}

std::shared_ptr<platform::Sprite> VisualUtils::createTimer() {
  auto clock = std::make_shared<platform::Sprite>();
  auto face = pictureBitmap(CLOCK_PICTURE);
  face->setName("bmp");
  clock->addChild(face);

  // Held by both this object and the clock's sprite, so a tick can still write to the field after
  // a game has dropped the sprite.
  _clockField = std::make_shared<platform::TextField>();
  _clockField->setX(CLOCK_TEXT_X);
  _clockField->setY(CLOCK_TEXT_Y);
  _clockField->setWidth(CLOCK_TEXT_WIDTH);
  _clockField->setHeight(CLOCK_TEXT_HEIGHT);
  _clockField->setDefaultTextFormat(platform::TextFormat(CLOCK_FONT, CLOCK_TEXT_SIZE, CLOCK_TEXT_COLOUR, {},
                                                         platform::TextFormatAlign::CENTER));
  _clockField->setEmbedFonts(true);
  _clockField->setMultiline(false);
  _clockField->setSelectable(false);
  _clockField->setMouseEnabled(false);
  // Only the display starts over here, not the counters: if they stand at 03:10, the first tick
  // shows 03:11.
  _clockField->setText("00:00");
  clock->addChild(_clockField);

  // The earlier clock's timer ends here: left running it would add its ticks to this clock's count.
  _clockTimer = std::make_unique<platform::Timer>(CLOCK_TICK_MS);
  _clockTimer->addEventListener(platform::TimerEvent::TIMER, this, &VisualUtils::onClockTick);
  _clockTimer->start();
  return clock;
}

void VisualUtils::startTimer() {
  if (!_clockTimer) return;
  _clockTimer->start();
  // stopTimer and disposeTimer take the listener off, so starting again has to put it back.
  _clockTimer->addEventListener(platform::TimerEvent::TIMER, this, &VisualUtils::onClockTick);
}

// Leaves the counters alone, so startTimer carries on from the time shown.
void VisualUtils::stopTimer() {
  if (!_clockTimer) return;
  _clockTimer->stop();
  _clockTimer->removeEventListener(platform::TimerEvent::TIMER, this, &VisualUtils::onClockTick);
}

void VisualUtils::resetTimer() {
  // This check covers the text field too, as createTimer makes the field before the timer.
  if (!_clockTimer) return;
  _clockTimer->reset();
  _seconds = _minutes = _totalSeconds = 0;
  _currentTime = "00:00";
  _clockField->setText(_currentTime);
}

// The timer object itself stays, so startTimer can still set the same clock going again.
void VisualUtils::disposeTimer() {
  if (!_clockTimer) return;
  _clockTimer->removeEventListener(platform::TimerEvent::TIMER, this, &VisualUtils::onClockTick);
  _clockTimer->stop();
}

void VisualUtils::onClockTick(platform::TimerEvent&) {
  ++_seconds;
  ++_totalSeconds;
  // After 00:59 the seconds reach 60 and become 01:00, while _totalSeconds runs on to 60.
  if (_seconds == 60) {
    _seconds = 0;
    ++_minutes;
  }
  showTime();
  // Tested after showTime, so the last time is still shown. From zero that is tick 5999: 99 * 60 +
  // 59.
  if (_minutes >= CLOCK_LAST_MINUTE && _seconds >= CLOCK_LAST_SECOND) _clockTimer->stop();
}

void VisualUtils::showTime() {
  // _currentTime is stored along with the display, so currentTime() gives the same text as the
  // field.
  _currentTime = twoDigits(_minutes) + ":" + twoDigits(_seconds);
  _clockField->setText(_currentTime);
}
