/*
 * Builds a key from a scaled back with a label over it, and redraws the label when the case flips.
 * The letter field is what the key stands for at any moment: its owner reads it on a press.
 */
#include "test/WritingQuestionKeyboardKey.h"

#include <utility>

#include "activity/TextUtils.h"
#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"

namespace {
// The label stands this far above the back's vertical centre.
constexpr double LABEL_RAISE = 3;
}  // namespace

WritingQuestionKeyboardKey::WritingQuestionKeyboardKey(double width, double, std::string letter,
                                                       const platform::TextFormat& format,
                                                       std::shared_ptr<platform::Bitmap> keyBack)
    : letter(std::move(letter)), frm(format), myKeyBack(std::move(keyBack)) {
  auto back = std::make_shared<platform::Bitmap>(myKeyBack ? myKeyBack->bitmapData() : nullptr, true);
  back->setName("bm");
  const double backWidth = back->width();
  // A back of no width would divide by zero. One factor serves both axes: a 160 by 120 back on a
  // key 80 wide becomes 80 by 60.
  if (backWidth > 0) {
    back->setScaleX(width / backWidth);
    back->setScaleY(width / backWidth);
  }
  bm = addChild(std::move(back));

  auto label = std::make_shared<platform::TextField>();
  label->setName("tx");
  label->setSelectable(false);
  label->setEmbedFonts(false);
  label->setDefaultTextFormat(frm);
  label->setWidth(bm->width());
  label->setHeight(bm->height());
  tx = addChild(std::move(label));
  setText(this->letter);
  // Presses on the label or back then count as presses on the key.
  setMouseChildren(false);
  setButtonMode(true);
}

void WritingQuestionKeyboardKey::shift(bool) {
  shiftOn = !shiftOn;
  letter = shiftOn ? platform::Unicode::toUpper(letter) : platform::Unicode::toLower(letter);
  setText(letter);
}

// The argument is ignored, so letter must be set before the call. The text is set before it is
// measured: 20 px of text on a back 60 px high stands at (60 - 20) / 2 - 3 = 17.
void WritingQuestionKeyboardKey::setText(const std::string&) {
  tx->setText(letter);
  TextUtils::setTextPosition(*tx, (bm->width() - tx->textWidth()) / 2, (bm->height() - tx->textHeight()) / 2 - LABEL_RAISE);
}
