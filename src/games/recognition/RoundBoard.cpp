/*
 * Builds the display pieces for picture rounds: a framed picture with three looks, a hidden tick
 * for a word box, and a score figure on its panel. The functions keep no state of their own.
 * Children are given names when built, and those names are how showFrameState finds the rims
 * later. Whatever is added to a layer belongs to that layer, and the pointers returned only refer
 * to it.
 */
#include "games/recognition/RoundBoard.h"

#include "activity/CorvessaActivity.h"
#include "activity/SpritesheetLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000, CORRECT_GREEN = 0x00CC00, WRONG_RED = 0xCC3300;

// The rims lie 2.5 pixels round the panel.
constexpr double RIM = 2.5, RIM_SIDE = 265, CORNER = 20;

constexpr double TICK_OVERHANG = 10, TICK_Y = -5;

constexpr double SCORE_SIZE = 28, SCORE_LEADING = -10;
constexpr double SCORE_PANEL_X = 40, SCORE_PANEL_Y = 130;
constexpr double SCORE_X = 60, SCORE_BOTTOM = 225, SCORE_WIDTH = 100, SCORE_HEIGHT = 70;

// `at` serves as both x and y of the top-left corner, so a negative value grows the square evenly
// beyond the frame's origin.
std::shared_ptr<platform::Sprite> roundSquare(const std::string& name, double at, double side, std::uint32_t colour) {
  auto square = std::make_shared<platform::Sprite>();
  square->setName(name);
  square->graphics().beginFill(colour);
  square->graphics().drawRoundRect(at, at, side, side, CORNER, CORNER);
  square->graphics().endFill();
  return square;
}

}  // namespace

// Child order makes the look. The black square runs from -2.5 to 262.5 and the white one from 0 to
// 260, so only a 2.5-pixel black edge stays in sight. Green and red are filled squares above the
// white, so when shown they also colour whatever the image leaves uncovered. Both start visible,
// so showFrameState has to run before the frame is seen.
std::shared_ptr<platform::Sprite> RoundBoard::pictureFrame() {
  auto frame = std::make_shared<platform::Sprite>();
  frame->addChild(roundSquare("normal", -RIM, RIM_SIDE, BLACK));
  frame->addChild(roundSquare("", 0, PICTURE_SIDE, WHITE));
  frame->addChild(roundSquare("correct", -RIM, RIM_SIDE, CORRECT_GREEN));
  frame->addChild(roundSquare("wrong", -RIM, RIM_SIDE, WRONG_RED));
  auto image = std::make_shared<platform::Bitmap>(nullptr, true);
  image->setName("image");
  frame->addChild(std::move(image));
  return frame;
}

// `state` must be one of the named squares, since the child found is used without a null check.
// "normal" is never hidden, so passing it merely leaves both coloured squares off.
void RoundBoard::showFrameState(platform::Sprite& frame, const std::string& state) {
  for (const char* name : {"correct", "wrong"}) frame.getChildByName(name)->setVisible(false);
  platform::DisplayObject* shown = frame.getChildByName(state);
  shown->setVisible(true);
  // Full opacity is restored here in case the square was faded after an earlier showing.
  shown->setAlpha(1);
}

platform::Sprite* RoundBoard::addPictureFrame(platform::Sprite& layer, double x, double y) {
  auto made = pictureFrame();
  made->setX(x);
  made->setY(y);
  platform::Sprite* frame = layer.addChild(std::move(made));
  showFrameState(*frame, "normal");
  return frame;
}

// The right edge lands 10 pixels past the box: with a box 200 wide and a tick 30 wide, x is 180
// and the tick ends at 210.
void RoundBoard::addTick(platform::Sprite& box, const SpritesheetLoader& sheet, double boxWidth) {
  auto tick = sheet.getBitmap("tick.png", true);
  tick->setName("tick");
  tick->setX(boxWidth - tick->width() + TICK_OVERHANG);
  tick->setY(TICK_Y);
  tick->setVisible(false);
  box.addChild(std::move(tick));
}

std::shared_ptr<platform::TextField> RoundBoard::scoreField(const std::string& font, std::uint32_t colour,
                                                            double width, double height, const std::string& text) {
  auto field = std::make_shared<platform::TextField>();
  // The default format is set before the text, so that the text takes it on.
  field->setDefaultTextFormat(
      platform::TextFormat(font, SCORE_SIZE, colour, {}, platform::TextFormatAlign::CENTER, SCORE_LEADING));
  field->setWidth(width);
  field->setHeight(height);
  field->setMultiline(true);
  field->setSelectable(false);
  field->setMouseEnabled(false);
  field->setEmbedFonts(true);
  field->setBorder(CorvessaActivity::_TEXT_BORDERS_TESTING);
  field->setText(text);
  return field;
}

platform::TextField* RoundBoard::addScorePanel(platform::Sprite& layer, const SpritesheetLoader& sheet,
                                               const std::string& font) {
  auto panel = sheet.getBitmap("scorePanel.png", true);
  panel->setX(SCORE_PANEL_X);
  panel->setY(SCORE_PANEL_Y);
  layer.addChild(std::move(panel));
  auto score = scoreField(font, WHITE, SCORE_WIDTH, SCORE_HEIGHT, "0");
  score->setX(SCORE_X);
  // The figure is placed by its lower edge: a text height of 40 gives y = 185. It is measured
  // once, with "0" in the field.
  score->setY(SCORE_BOTTOM - score->textHeight());
  return layer.addChild(std::move(score));
}
