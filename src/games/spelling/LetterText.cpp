/*
 * Makes a fixed-size text field that fits one letter with spare room below, and places such a
 * field within a box.
 */
#include "games/spelling/LetterText.h"

#include "platform/text/TextField.h"
#include "platform/text/TextFieldAutoSize.h"

namespace {
constexpr double ROOM_BELOW = 1.35;
}

std::shared_ptr<platform::TextField> LetterText::create(const std::string& letter,
                                                        const platform::TextFormat& format, bool embedFonts) {
  auto field = std::make_shared<platform::TextField>();
  field->setSelectable(false);
  field->setDefaultTextFormat(format);
  field->setEmbedFonts(embedFonts);
  field->setAutoSize(platform::TextFieldAutoSize::LEFT);
  field->setText(letter);
  // Measured while the field still sizes itself to its text, and kept before that is switched off
  // so the height can be enlarged: 40 becomes 54.
  const double width = field->width();
  const double height = field->height();
  field->setAutoSize(platform::TextFieldAutoSize::NONE);
  field->setWidth(width);
  field->setHeight(height * ROOM_BELOW);
  return field;
}

void LetterText::centreOn(platform::TextField& field, double width, double height, double yOffset) {
  // Uses the enlarged height, so the letter stands a little above the middle when `yOffset` is 0.
  // In a box 100 high, a field of 54 gets y = 23.
  field.setX((width - field.width()) / 2);
  field.setY((height - field.height()) / 2 + yOffset);
}
