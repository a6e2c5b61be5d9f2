#include "test/SimulatedInputTextField.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "activity/GlobalSettings.h"
#include "activity/TextUtils.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "test/TestLanguage.h"

namespace {
constexpr std::uint32_t BOX_COLOUR = 0xFFFFFF, CARET_COLOUR = 0x000000;
constexpr double BORDER_THICKNESS = 2, BOX_CORNER = 15;
constexpr double CARET_THICKNESS = 2, CARET_LENGTH = 40;
// The caret moves this far right per trailing space, which the measured width leaves out.
constexpr double SPACE_STEP = 5;
// An empty field's caret stands this far below the box's top.
constexpr double EMPTY_CARET_TOP = 5;
// The text field around its text: this much wider, this many times as high; a narrow text gets a
// field of at least the minimum width.
constexpr double FIELD_EXTRA_WIDTH = 5, FIELD_HEIGHT_FACTOR = 1.35;
constexpr double NARROW_TEXT = 10, NARROW_FIELD_WIDTH = 30;

std::size_t trailingSpaces(const std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? text.size() : text.size() - last - 1;
}

std::string withoutLastCharacter(const std::string& text) {
  std::vector<std::string> characters = platform::Unicode::codePoints(text);
  if (!characters.empty()) characters.pop_back();
  std::string rest;
  for (const std::string& c : characters) rest += c;
  return rest;
}
}  // namespace

SimulatedInputTextField::SimulatedInputTextField(double width, double height, const platform::TextFormat& format,
                                                 std::uint32_t borderColour, bool rightToLeft)
    : rightToLeft(rightToLeft),
      originalSize(format.size.value_or(platform::TextFormat::defaults().size.value_or(12))),
      myWidth(width),
      myHeight(height),
      myBorderColour(borderColour),
      frm(format) {
  graphics().lineStyle(BORDER_THICKNESS, myBorderColour);
  graphics().beginFill(BOX_COLOUR);
  graphics().drawRoundRect(0, 0, myWidth, myHeight, BOX_CORNER);
  graphics().endFill();

  auto field = std::make_shared<platform::TextField>();
  field->setName("tf");
  field->setSelectable(false);
  field->setEmbedFonts(false);
  field->setDefaultTextFormat(frm);
  textField = addChild(std::move(field));

  caretTimer = std::make_unique<platform::Timer>(BLINK_MS);
  caretTimer->addEventListener(platform::TimerEvent::TIMER, this, &SimulatedInputTextField::onCaretTick);
  auto line = std::make_shared<platform::Sprite>();
  line->setName("caret");
  line->graphics().beginFill(CARET_COLOUR);
  line->graphics().drawRect(0, 0, CARET_THICKNESS, CARET_LENGTH);
  line->graphics().endFill();
  caret = line.get();
  // Laid out once empty, which also hides the caret; the caret is drawn above the text.
  addCharacter("");
  addChild(std::move(line));

  addEventListener(platform::Event::ADDED_TO_STAGE, this, &SimulatedInputTextField::onAddedToStage);
  addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &SimulatedInputTextField::onRemovedFromStage);
}

SimulatedInputTextField::~SimulatedInputTextField() = default;

void SimulatedInputTextField::addCharacter(const std::string& character) {
  if (static_cast<int>(platform::Unicode::length(text)) >= maxChars) return;
  frm.size = originalSize;
  textField->setDefaultTextFormat(frm);
  _curr_string += character;
  showText(text + character);
}

void SimulatedInputTextField::backSpace() {
  if (!text.empty()) _curr_string = withoutLastCharacter(_curr_string);
  frm.size = originalSize;
  textField->setDefaultTextFormat(frm);
  showText(withoutLastCharacter(text));
}

// Arabic inside the application shows the typed characters as the app shapes them; `text` is then
// what the field shows, so that the limit and the owners' comparison count the shaped form.
void SimulatedInputTextField::showText(const std::string& shown) {
  if (TestLanguage::shapesArabic()) {
    textField->setHtmlText(TextUtils::getArabicMobile(_curr_string, *textField, textField->defaultTextFormat(),
                                                      GlobalSettings::get_instance().APP_CALLER));
    text = textField->text();
  } else {
    text = shown;
    textField->setText(text);
  }
  sizeText();
  centreText();
  resetCaretTimer();
}

void SimulatedInputTextField::setOn(bool value) { on = value; }

void SimulatedInputTextField::setTextColour(std::uint32_t colour) {
  frm.color = colour;
  platform::TextFormat colourOnly;
  colourOnly.color = colour;
  textField->setTextFormat(colourOnly);
  textField->setDefaultTextFormat(frm);
  sizeText();
  centreText();
}

void SimulatedInputTextField::sizeText() {
  double size = originalSize;
  platform::TextFormat sizeOnly;
  auto apply = [&] {
    sizeOnly.size = frm.size = size;
    textField->setTextFormat(sizeOnly);
    textField->setDefaultTextFormat(frm);
  };
  apply();
  while (measuredWidth() >= myWidth && size > SMALLEST_SIZE) {
    size -= 1;
    apply();
  }
  const double width = measuredWidth();
  textField->setWidth(!text.empty() && width < NARROW_TEXT ? NARROW_FIELD_WIDTH : width + FIELD_EXTRA_WIDTH);
  textField->setHeight(textField->textHeight() * FIELD_HEIGHT_FACTOR);
}

void SimulatedInputTextField::centreText() {
  textField->setX((myWidth - measuredWidth()) / 2);
  textField->setY((myHeight - textField->textHeight()) / 2);
}

// The width of the text without its trailing spaces. Right to left the text engine sets the
// trailing spaces at the left end, where the caret stands: they are measured with the text, so that
// the field shows all of it.
double SimulatedInputTextField::measuredWidth() const {
  const std::size_t spaces = trailingSpaces(text);
  if (spaces == 0 || rightToLeft) return textField->textWidth();
  platform::TextField measure;
  measure.setEmbedFonts(false);
  measure.setDefaultTextFormat(textField->defaultTextFormat());
  measure.setText(text.substr(0, text.size() - spaces));
  return measure.textWidth();
}

void SimulatedInputTextField::setCaretPosition() {
  if (text.empty()) {
    caret->setX(myWidth / 2);
    caret->setY(EMPTY_CARET_TOP);
    caret->setHeight(getLineHeight());
  } else {
    caret->setX(textField->x() + textField->width() + SPACE_STEP * static_cast<double>(trailingSpaces(text)));
    caret->setY(textField->y());
    caret->setHeight(textField->height());
  }
  caret->setVisible(!caret->visible());
  if (rightToLeft) caret->setX(textField->x());
}

void SimulatedInputTextField::resetCaretTimer() {
  caret->setVisible(true);
  setCaretPosition();
  textField->setVisible(!text.empty());
  caretTimer->reset();
  if (stage()) caretTimer->start();
}

double SimulatedInputTextField::getLineHeight() const {
  platform::TextField measure;
  measure.setEmbedFonts(false);
  measure.setDefaultTextFormat(frm);
  measure.setText("test");
  return measure.textHeight();
}

void SimulatedInputTextField::onCaretTick(platform::TimerEvent&) {
  if (on)
    setCaretPosition();
  else
    caret->setVisible(false);
}

void SimulatedInputTextField::onAddedToStage(platform::Event& event) {
  if (event.target() == this && !caretTimer->running()) caretTimer->start();
}

void SimulatedInputTextField::onRemovedFromStage(platform::Event& event) {
  if (event.target() != this) return;
  caretTimer->stop();
  caret->setVisible(false);
}
