#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/text/TextFormat.h"

class WritingQuestionKeyboardKey;

namespace platform {
class Bitmap;
class MouseEvent;
}  // namespace platform

// The test's own letter keyboard, laid out once at construction in an area of the given size:
// three rows of the language's letters, a fourth row of its accented letters and whatever else
// the given words need, a shift key "^" (all but Arabic) and "del". A letter key sends "key down"
// (WritingQuestionKeyboardEvent) with the code of its character, "del" sends "backspace", "^"
// switches every letter key's case. It has no text of its own: its owner edits a field.
class WritingQuestionKeyboard : public platform::Sprite {
 public:
  static constexpr double KEY_WIDTH = 80;
  // The row pitch base, 0.9 of the first key width; it never changes.
  static constexpr double KEY_HEIGHT = 72;
  // Keys and rows stand this many key widths and heights apart.
  static constexpr double PITCH = 1.05;
  // The fourth row is narrowed in these steps of the key width while wider than the area.
  static constexpr double WIDTH_STEP = 0.1;
  static constexpr const char* SHIFT_KEY = "^";
  static constexpr const char* DELETE_KEY = "del";

  WritingQuestionKeyboard(double width, double height, const platform::TextFormat& format,
                          std::shared_ptr<platform::Bitmap> keyBack, std::string language,
                          std::optional<std::vector<std::string>> wordList = std::nullopt);

  // What "^" does: flips the case of every letter key.
  void shift();

  double myWidth, myHeight;
  platform::TextFormat myTextFormat;
  std::shared_ptr<platform::Bitmap> myKeyBack;
  std::string myLanguage;
  std::optional<std::vector<std::string>> myWordList;
  std::string mySpecialChars;
  bool shiftOn = false;
  // Every letter key, row by row, left to right; "^" and "del" are not among them.
  std::vector<WritingQuestionKeyboardKey*> allKeys;
  WritingQuestionKeyboardKey* shiftKey = nullptr;
  WritingQuestionKeyboardKey* deleteKey = nullptr;
  platform::Sprite* keyGroup = nullptr;

 private:
  void layOut(std::vector<std::vector<std::string>> rows, const std::vector<std::string>& fourthRow);
  WritingQuestionKeyboardKey* addKey(const std::string& letter, double width, double x, double y);
  void keyPressed(platform::MouseEvent& event);
};
