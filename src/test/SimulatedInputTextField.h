#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/text/TextFormat.h"

namespace platform {
class Event;
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// The test's own text box. It takes no focus: its owner feeds it one character at a time and takes
// the last one away. A white box with a border shows the text centred, shrunk one point at a time
// (down to 4) until it fits the box's width, and a caret after it (at its left end right to left)
// that blinks every 500 ms while the field is on. Inside the application with "arabic" the typed
// characters are shaped through the app after every edit, and `text` is the shaped form.
// The blink runs while the field is on the stage.
class SimulatedInputTextField : public platform::Sprite {
 public:
  static constexpr double BLINK_MS = 500;
  static constexpr double SMALLEST_SIZE = 4;

  SimulatedInputTextField(double width, double height, const platform::TextFormat& format,
                          std::uint32_t borderColour = 0x999999, bool rightToLeft = false);
  ~SimulatedInputTextField() override;

  // Appends a character (or any string); an empty string only lays the field out again. Dropped
  // when the shown text already holds maxChars characters.
  void addCharacter(const std::string& character);
  void backSpace();
  // Switches the caret's blinking.
  void setOn(bool value = true);
  // All of the text, and what is typed later, in that colour.
  void setTextColour(std::uint32_t colour);

  void sizeText();
  void setCaretPosition();
  void resetCaretTimer();
  double getLineHeight() const;

  std::string text;
  std::string _curr_string;
  int maxChars = 100;
  bool on = false;
  bool rightToLeft = false;
  double originalSize;
  double myWidth, myHeight;
  std::uint32_t myBorderColour;
  platform::TextFormat frm;
  platform::TextField* textField = nullptr;
  platform::Sprite* caret = nullptr;
  std::unique_ptr<platform::Timer> caretTimer;

 private:
  void showText(const std::string& shown);
  void centreText();
  void onCaretTick(platform::TimerEvent& event);
  void onAddedToStage(platform::Event& event);
  void onRemovedFromStage(platform::Event& event);
  double measuredWidth() const;
};
