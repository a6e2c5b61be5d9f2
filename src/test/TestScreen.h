#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scope.h"
#include "platform/display/Sprite.h"
#include "test/VocabItem.h"

class Feedback;

namespace platform {
class Bitmap;
class TextField;
class TextFormat;
}  // namespace platform

// The base of the test's three sections: a white rounded panel of the section's size under
// everything else, the section's words, its tick and cross, its mode and its mark. A section marks
// itself once, when its mode becomes "game mode feedback", and sends "user input"
// (EndOfUnitTestEvent) when the learner does something in it.
class TestScreen : public platform::Sprite {
 public:
  TestScreen(double width, double height, std::vector<std::shared_ptr<VocabItem>> vocabItems,
             std::shared_ptr<platform::Bitmap> tick, std::shared_ptr<platform::Bitmap> cross);

  // Keeps the mode; "game mode feedback" marks the section at once.
  void setGameMode(const std::string& mode);
  // Shows the marks and sets `score`: right items / all items x 100, unrounded.
  virtual void markActivity();

  double score = 0;
  // Set by the test once the section has been shown.
  bool attempted = false;
  // None until the first setGameMode; the sections take input only in "game mode active".
  std::optional<std::string> gameMode;
  double myWidth = 0, myHeight = 0;
  std::vector<std::shared_ptr<VocabItem>> myVocabItems;
  platform::Sprite* myBackground = nullptr;
  // Every mark is a Feedback copy of one of these.
  std::shared_ptr<platform::Bitmap> bmTick, bmCross;

 protected:
  bool isActive() const;
  void dispatchUserInput();
  // The right word shown at a wrong answer: sized to its text, 1.2 times its height, in a device
  // face for the scripts the packaged faces lack.
  static std::shared_ptr<platform::TextField> makeCorrection(const std::string& word,
                                                             const platform::TextFormat& format,
                                                             const std::string& language);
  // A tick or cross at the given scale; none when that picture is missing.
  std::shared_ptr<Feedback> makeMark(bool right, double scale) const;

  // Every movement of the section's pieces belongs here; it ends when the section leaves the stage.
  platform::Scope _motion{*this};
};
