/*
 * Builds a button face from three bitmaps: two caps and a strip between them filled with the
 * repeated middle frame. The two factories turn a width on screen into a strip width in frame
 * pixels, and the constructor scales, places and adds the pieces, then keeps the face's centre.
 * The label is created on the first addLabel and placed from that centre, so later texts stay
 * centred without measuring the face again.
 */
#include "activity/ButtonStrip.h"

#include "activity/CorvessaCommonAssets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"

namespace {

// The yellow button's strip is this much narrower than the button, on screen.
constexpr double COMMON_MIDDLE_SHORTER = 30;
constexpr double COMMON_CAP_OVERLAP = 1;
constexpr double DEFAULT_LABEL_SIZE = 30;
constexpr double LABEL_HEIGHT_FACTOR = 2;
constexpr std::uint32_t BLACK = 0x000000;

// A missing frame becomes an empty bitmap, so the face keeps its three named children and later
// code needs no null checks.
std::shared_ptr<platform::Bitmap> orEmpty(std::shared_ptr<platform::Bitmap> frame) {
  return frame ? frame : std::make_shared<platform::Bitmap>();
}

std::shared_ptr<platform::Bitmap> commonFrame(const std::string& name) {
  return orEmpty(CorvessaCommonAssets::get_instance().getBitmap(name));
}

// Measured in the picture's own pixels, before ART_SCALE; an empty bitmap counts as 0.
double frameWidth(const platform::Bitmap& frame) {
  return frame.bitmapData() ? frame.bitmapData()->width() : 0;
}

// The middle frame repeated across `width` frame pixels, the frame itself at the left end.
std::shared_ptr<platform::Sprite> middleStrip(std::shared_ptr<platform::Bitmap> middle, double width) {
  auto strip = std::make_shared<platform::Sprite>();
  if (const auto& pixels = middle->bitmapData()) {
    // The fill repeats both ways: its bottom row is left out, since a bottom edge that falls between
    // pixels on screen would sample the frame's top row there and draw a line under the button.
    strip->graphics().beginBitmapFill(pixels, {}, true, false);
    strip->graphics().drawRect(0, 0, width, pixels->height() - 1);
    strip->graphics().endFill();
  }
  // The frame lies over the left end of the fill and keeps its bottom row, so the strip still has
  // the frame's full height.
  strip->addChild(std::move(middle));
  return strip;
}

}  // namespace

ButtonStrip::Pieces ButtonStrip::commonPieces() {
  return {commonFrame("btn_left"), commonFrame("btn_middle"), commonFrame("btn_right")};
}

// For width 200 the strip is (200 - 30) x 2 = 340 frame pixels, 170 on screen, and the face starts
// at -100.
std::shared_ptr<ButtonStrip> ButtonStrip::centred(double width, Pieces pieces) {
  return std::make_shared<ButtonStrip>(std::move(pieces), (width - COMMON_MIDDLE_SHORTER) * 2, -width / 2,
                                       COMMON_CAP_OVERLAP, Top::CENTRED);
}

std::shared_ptr<ButtonStrip> ButtonStrip::fromLeft(double width, Pieces pieces) {
  pieces.left = orEmpty(std::move(pieces.left));
  pieces.right = orEmpty(std::move(pieces.right));
  // For width 100 and caps of 40 frame pixels each, the strip gets 200 - 80 = 120; at half size
  // that is 20 + 60 + 20 = 100.
  const double middle = 2 * width - frameWidth(*pieces.left) - frameWidth(*pieces.right);
  return std::make_shared<ButtonStrip>(std::move(pieces), middle, 0, 0, Top::AT_ZERO);
}

ButtonStrip::ButtonStrip(Pieces pieces, double middleWidth, double faceLeft, double capOverlap, Top top) {
  auto left = orEmpty(std::move(pieces.left));
  auto right = orEmpty(std::move(pieces.right));
  auto middle = middleStrip(orEmpty(std::move(pieces.middle)), middleWidth);
  left->setSmoothing(true);
  right->setSmoothing(true);
  left->setName("left");
  middle->setName("middle");
  right->setName("right");
  for (platform::DisplayObject* piece : {static_cast<platform::DisplayObject*>(left.get()),
                                         static_cast<platform::DisplayObject*>(middle.get()),
                                         static_cast<platform::DisplayObject*>(right.get())}) {
    // Scaled before the cap's width and height are read below, since the layout works in sizes on
    // screen.
    piece->setScaleX(ART_SCALE);
    piece->setScaleY(ART_SCALE);
  }
  const double capWidth = left->width();
  // The left cap's height alone sets the top, and all three pieces share it.
  const double faceTop = top == Top::CENTRED ? -left->height() / 2 : 0;
  left->setX(faceLeft + capOverlap);
  middle->setX(faceLeft + capWidth);
  right->setX(faceLeft + capWidth + middleWidth * ART_SCALE - capOverlap);
  const double faceRight = right->x() + right->width();
  for (platform::DisplayObject* piece : {static_cast<platform::DisplayObject*>(left.get()),
                                         static_cast<platform::DisplayObject*>(middle.get()),
                                         static_cast<platform::DisplayObject*>(right.get())})
    piece->setY(faceTop);
  addChild(std::move(left));
  addChild(std::move(middle));
  addChild(std::move(right));

  // A centred button's label centres on its origin, like the pop-up's; a face from the left on its middle.
  _centreX = top == Top::CENTRED ? 0 : (faceLeft + faceRight) / 2;
  // Read after the pieces are added and before any label exists, so the height is that of the face
  // alone.
  _middleY = top == Top::CENTRED ? 0 : faceTop + height() / 2;

  setMouseChildren(false);
  setButtonMode(true);
  setUseHandCursor(true);
}

platform::TextField& ButtonStrip::addLabel(const std::string& text, double width,
                                           const std::optional<platform::TextFormat>& format) {
  // Later calls reuse the first field, so the strip holds at most one label.
  if (!_label) {
    auto field = std::make_shared<platform::TextField>();
    field->setName("label");
    _label = addChild(std::move(field));
  }
  platform::TextFormat chosen = format ? *format : platform::TextFormat({}, DEFAULT_LABEL_SIZE, BLACK);
  if (!format) chosen.align = platform::TextFormatAlign::CENTER;
  _label->setDefaultTextFormat(chosen);
  _label->setEmbedFonts(true);
  _label->setWordWrap(true);
  _label->setSelectable(false);
  _label->setWidth(width);
  _label->setText(text);
  // The height comes after width, wrap and text, which decide how many lines there are: a text 40
  // high gives a field of 80.
  _label->setHeight(LABEL_HEIGHT_FACTOR * _label->textHeight());
  _label->setX(_centreX - width / 2);
  placeLabel();
  return *_label;
}

void ButtonStrip::setLabelText(const std::string& text) {
  if (!_label) return;
  _label->setText(text);
  placeLabel();
}

// Both callers make sure that a label exists. Text starts at the field's top, so half the text's
// height is taken off, not half the field's.
void ButtonStrip::placeLabel() { _label->setY(_middleY - _label->textHeight() / 2); }
