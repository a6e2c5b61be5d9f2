/*
 * Draws the drop-down as one tall block of rows seen through a mask. Closed, the mask covers one
 * row and the block is shifted until the chosen row lies in that slot; open, the mask covers the
 * whole block. Clicks on the block and on the arrow both reach clickItems, which flips listOpen
 * and then opens or closes. selectedIndex counts in myItems, where the empty entry is 0, and both
 * the block's position and the returned text follow from it.
 */
#include "test/CustomComboBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "activity/GlobalSettings.h"
#include "activity/TextUtils.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"
#include "test/TestLanguage.h"

namespace {
constexpr double ARROW_SIDE = 100, ARROW_CORNER = 15;
constexpr std::uint32_t ARROW_COLOUR = 0xAAAAAA, ARROW_TRIANGLE_COLOUR = 0x444444;
constexpr double FIELD_ROOM = 1.1;
constexpr double ROW_PADDING = 20;
// Rows show their text this far above the vertical centre.
constexpr double TEXT_RAISE = 2;
constexpr std::uint32_t OUTLINE_COLOUR = 0x999999;
constexpr double OUTLINE_THICKNESS = 3, OUTLINE_CORNER = 3;
// The arrow is a square this much taller than a row, this far above the list's top.
constexpr double ARROW_EXTRA = 5, ARROW_RAISE = 2;
constexpr double DISABLED_ALPHA = 0.7;
}  // namespace

// The leading "" keeps myItems from being empty, so index 0 is valid and means no choice. The rows
// come before the arrow, whose size and place depend on itemHeight and itemWidth.
CustomComboBox::CustomComboBox(const std::vector<std::string>& items, const platform::TextFormat& format,
                               std::shared_ptr<platform::Bitmap> dropdownImage, std::uint32_t rowColour)
    : myTextFormat(format), backgroundColourForText(rowColour), myDropdownImage(std::move(dropdownImage)) {
  myItems.push_back("");
  myItems.insert(myItems.end(), items.begin(), items.end());
  buildRows();
  buildArrowButton();
  itemsBlock->addEventListener(platform::MouseEvent::CLICK, this, &CustomComboBox::clickItems);
  myDropdownHolder->addEventListener(platform::MouseEvent::CLICK, this, &CustomComboBox::clickItems);
  addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &CustomComboBox::onRemovedFromStage);
}

// Works in two passes: the fields are made and measured first, because each row needs the width of
// the widest one.
void CustomComboBox::buildRows() {
  const bool shaped = TestLanguage::shapesArabic();
  const bool device = TestLanguage::wordsInDeviceFonts();
  std::vector<std::shared_ptr<platform::TextField>> fields;
  for (const std::string& entry : myItems) {
    auto field = std::make_shared<platform::TextField>();
    field->setSelectable(false);
    field->setEmbedFonts(!device);
    field->setDefaultTextFormat(myTextFormat);
    field->setText(entry);
    // Shaping changes the field alone and comes before measuring; myItems keeps the plain entry.
    if (shaped)
      field->setHtmlText(TextUtils::getArabicMobile(entry, *field, myTextFormat, GlobalSettings::get_instance().APP_CALLER));
    field->setWidth(field->textWidth() * FIELD_ROOM);
    field->setHeight(field->textHeight() * FIELD_ROOM);
    fields.push_back(std::move(field));
  }

  double widest = 0;
  for (const auto& field : fields) widest = std::max(widest, field->width());
  itemWidth = widest + ROW_PADDING;
  // Entry 0 is empty, so the first real item gives the row height; with no items entry 0 has to
  // do. A text 40 high makes a field of 44 and a row of 64.
  itemHeight = myHeight = fields[fields.size() > 1 ? 1 : 0]->height() + ROW_PADDING;

  graphics().lineStyle(OUTLINE_THICKNESS, OUTLINE_COLOUR);
  graphics().drawRoundRect(0, 0, itemWidth, itemHeight, OUTLINE_CORNER);

  auto block = std::make_shared<platform::Sprite>();
  block->setName("items");
  block->graphics().beginFill(backgroundColourForText);
  block->graphics().drawRect(0, 0, itemWidth, itemHeight * static_cast<double>(fields.size()));
  block->graphics().endFill();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    auto row = std::make_shared<platform::Sprite>();
    row->setName("row_" + std::to_string(i));
    row->setY(itemHeight * static_cast<double>(i));
    row->graphics().beginFill(backgroundColourForText);
    row->graphics().drawRect(0, 0, itemWidth, itemHeight);
    row->graphics().endFill();
    platform::TextField& field = *fields[i];
    field.setX((itemWidth - field.width()) / 2);
    field.setY((itemHeight - field.height()) / 2 - TEXT_RAISE);
    allTextFields.push_back(row->addChild(fields[i]));
    block->addChild(std::move(row));
  }
  // The block takes the clicks itself, not its rows; closeOnPointer works out the row from the
  // pointer.
  block->setMouseChildren(false);
  block->setButtonMode(true);
  itemsBlock = addChild(std::move(block));

  auto mask = std::make_shared<platform::Sprite>();
  mask->setName("mask");
  mask->graphics().beginFill(0x000000);
  mask->graphics().drawRect(0, 0, itemWidth, itemHeight);
  mask->graphics().endFill();
  itemsBlockMask = addChild(std::move(mask));
  itemsBlock->setMask(itemsBlockMask);
}

void CustomComboBox::buildArrowButton() {
  auto holder = std::make_shared<platform::Sprite>();
  holder->setName("dropdown");
  if (myDropdownImage) {
    myDropdownImage->setWidth(ARROW_SIDE);
    myDropdownImage->setHeight(ARROW_SIDE);
    holder->addChild(myDropdownImage);
  } else {
    platform::Graphics& g = holder->graphics();
    g.beginFill(ARROW_COLOUR);
    g.drawRoundRect(0, 0, ARROW_SIDE, ARROW_SIDE, ARROW_CORNER);
    g.endFill();
    g.beginFill(ARROW_TRIANGLE_COLOUR);
    g.moveTo(20, 25);
    g.lineTo(80, 25);
    g.lineTo(50, 70);
    g.lineTo(20, 25);
    g.endFill();
  }
  holder->setMouseChildren(false);
  holder->setButtonMode(true);
  // The arrow is made in a square of 100 units and scaled: a row of 64 gives a side of 69 and a
  // scale of 0.69.
  const double side = itemHeight + ARROW_EXTRA;
  holder->setScaleX(side / ARROW_SIDE);
  holder->setScaleY(side / ARROW_SIDE);
  holder->setX(itemWidth);
  holder->setY(-ARROW_RAISE);
  myDropdownHolder = addChild(std::move(holder));
}

std::string CustomComboBox::getSelectedItem() const { return myItems[selectedIndex]; }

void CustomComboBox::setTextColour(std::uint32_t colour) {
  myTextFormat.color = colour;
  // A format with just the colour set leaves each field's font and size alone.
  platform::TextFormat colourOnly;
  colourOnly.color = colour;
  for (platform::TextField* field : allTextFields) {
    field->setTextFormat(colourOnly);
    field->setDefaultTextFormat(colourOnly);
  }
}

// Closes before clicks are shut off, so a disabled list is not left open.
void CustomComboBox::disable(bool value) {
  if (value) close(false);
  enabled = !value;
  itemsBlock->setAlpha(value ? DISABLED_ALPHA : 1);
}

void CustomComboBox::close(bool animate) {
  // Row 2 at height 64 puts the block at -128, which brings that row to y 0. The block jumps; just
  // the mask is animated.
  itemsBlock->setY(-itemHeight * selectedIndex);
  moveMask(0, itemHeight, animate ? std::optional<double>(CLOSE_SECONDS) : std::nullopt);
  listOpen = false;
}

void CustomComboBox::clickItems(platform::MouseEvent&) {
  if (!enabled) return;
  listOpen = !listOpen;
  if (listOpen)
    open();
  else
    closeOnPointer();
}

void CustomComboBox::open() {
  const double entries = static_cast<double>(myItems.size());
  if (!openComboDown) itemsBlock->setY(-itemHeight * (entries - 1));
  // Read after the block may have moved: at -128 with five rows of 64 the mask runs from -128 to
  // 192.
  moveMask(itemsBlock->y(), itemHeight * entries, OPEN_SECONDS);
  platform::Event opened(platform::Event::OPEN);
  dispatchEvent(opened);
}

void CustomComboBox::closeOnPointer() {
  // mouseY is in the block's own units, so the block's shift is already in it: 150 / 64 gives row
  // 2. The arrow reaches a little above and below a row, so the result is clamped to the entries.
  const double row = std::floor(itemsBlock->mouseY() / itemHeight);
  const double last = static_cast<double>(myItems.size() - 1);
  selectedIndex = static_cast<unsigned>(std::clamp(row, 0.0, last));
  close(true);
}

// Taken off the stage in the middle of opening or closing, the view goes where it was going at once.
void CustomComboBox::onRemovedFromStage(platform::Event& event) {
  // Ignores an event whose target is some other object, such as a child.
  if (event.target() != this) return;
  if (listOpen)
    moveMask(itemsBlock->y(), itemHeight * static_cast<double>(myItems.size()), std::nullopt);
  else
    moveMask(0, itemHeight, std::nullopt);
}

void CustomComboBox::moveMask(double top, double height, std::optional<double> seconds) {
  if (seconds) {
    platform::Tween::to(*itemsBlockMask, *seconds, {{"y", top}, {"height", height}});
    return;
  }
  // A tween still running would overwrite the values set below.
  platform::Tween::killTweensOf(*itemsBlockMask);
  itemsBlockMask->setY(top);
  itemsBlockMask->setHeight(height);
}
