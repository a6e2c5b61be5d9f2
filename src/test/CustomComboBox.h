#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/text/TextFormat.h"

namespace platform {
class Bitmap;
class Event;
class MouseEvent;
class TextField;
}  // namespace platform

// A drop-down list drawn by the program: rows of the entries ("" first, then the items), one row in
// view when closed, all of them when open, with an arrow button on the right. A click on the rows
// in view or on the arrow opens it; the next click closes it on the row level with the pointer,
// which becomes the choice. It sends "open" (platform::Event::OPEN) when it opens. Taken off the
// stage it ends its opening or closing at once.
class CustomComboBox : public platform::Sprite {
 public:
  static constexpr double OPEN_SECONDS = 0.25;
  static constexpr double CLOSE_SECONDS = 0.15;

  CustomComboBox(const std::vector<std::string>& items, const platform::TextFormat& format,
                 std::shared_ptr<platform::Bitmap> dropdownImage = nullptr, std::uint32_t rowColour = 0xFFFFFF);

  // The chosen entry as given, plain text also where the row shows shaped Arabic.
  std::string getSelectedItem() const;
  // The height of one row, in the list's own units.
  double getHeight() const { return itemHeight; }
  void setTextColour(std::uint32_t colour);
  // On: closed at once, no more clicks, rows at alpha 0.7. Off: clicks again, alpha 1.
  void disable(bool value = true);
  // Brings the chosen row into the slot and shrinks the view to it, over 0.15 s when animated.
  void close(bool animate = false);
  void clickItems(platform::MouseEvent& event);

  std::vector<std::string> myItems;
  platform::TextFormat myTextFormat;
  std::uint32_t backgroundColourForText;
  unsigned selectedIndex = 0;
  // On: opens around the chosen row as it lies; off: opens upwards from the last entry.
  bool openComboDown = true;
  bool listOpen = false;
  bool enabled = true;
  std::optional<std::string> correctAnswer;
  double itemHeight = 0, myHeight = 0;
  double itemWidth = 0;
  platform::Sprite* itemsBlock = nullptr;
  platform::Sprite* itemsBlockMask = nullptr;
  platform::Sprite* myDropdownHolder = nullptr;
  std::shared_ptr<platform::Bitmap> myDropdownImage;
  std::vector<platform::TextField*> allTextFields;

 private:
  void buildArrowButton();
  void buildRows();
  void open();
  // Chooses the row level with the pointer and closes on it.
  void closeOnPointer();
  // The view at the slot (0 .. one row) or over the whole block where it lies.
  void moveMask(double top, double height, std::optional<double> seconds);
  void onRemovedFromStage(platform::Event& event);
};
