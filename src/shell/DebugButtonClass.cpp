/*
 * Builds the button in its constructor from a packaged picture and a centred white label, which
 * starts empty and is reached through labelTxt().
 */
#include "shell/DebugButtonClass.h"

#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"
#include "shell/ClipPieces.h"

namespace {

constexpr double LABEL_X = 5, LABEL_Y = 10, LABEL_WIDTH = 80, LABEL_HEIGHT = 24;
constexpr std::uint32_t LABEL_COLOUR = 0xFFFFFF;

}  // namespace

DebugButtonClass::DebugButtonClass() {
  // Added first, so the label is drawn on top of it.
  addChild(ClipPieces::bitmap("DebugButtonClass", "button"));
  auto label = std::make_shared<platform::TextField>();
  label->setName("labelTxt");
  platform::TextFormat format;
  format.color = LABEL_COLOUR;
  format.align = platform::TextFormatAlign::CENTER;
  label->setDefaultTextFormat(format);
  label->setX(LABEL_X);
  label->setY(LABEL_Y);
  label->setWidth(LABEL_WIDTH);
  label->setHeight(LABEL_HEIGHT);
  label->setSelectable(false);
  // Clicks on the label go to the button instead.
  label->setMouseEnabled(false);
  _labelTxt = addChild(std::move(label));
  setButtonMode(true);
}
