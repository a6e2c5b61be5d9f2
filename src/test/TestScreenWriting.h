#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/TextFormat.h"
#include "platform/tween/Tween.h"
#include "test/TestScreen.h"

class WritingQuestion;
class WritingQuestionKeyboard;

namespace platform {
class Event;
class KeyboardEvent;
}  // namespace platform

// The writing section: the words' pictures in two columns, each with a box for its word. Pressing
// a box opens that cell: it moves to the top while the others fade away and the test keyboard
// slides up into the lower half. The learner types on those keys or on the physical keyboard;
// Enter or the cell's close button puts everything back. Marking compares each box's text with its
// word exactly, colours it, marks it and writes the right word in a wrong cell.
class TestScreenWriting : public TestScreen {
 public:
  static constexpr int COLUMNS = 2;
  static constexpr double QUESTION_ANIMATION_SPEED = 0.25;
  static constexpr double OPEN_TOP = 10;
  // The keyboard is shrunk in these steps while wider than the section less the margin.
  static constexpr double KEYBOARD_SCALE_STEP = 0.01, KEYBOARD_MARGIN = 60;
  // How far below the section the keyboard goes when a cell closes.
  static constexpr double KEYBOARD_AWAY = 150;
  static constexpr std::uint32_t RIGHT_COLOUR = 0x009900;
  static constexpr std::uint32_t WRONG_COLOUR = 0x990000;

  TestScreenWriting(double width, double height, std::vector<std::shared_ptr<VocabItem>> vocabItems,
                    const platform::TextFormat& writingFormat, const platform::TextFormat& keyboardFormat,
                    std::shared_ptr<platform::Bitmap> keyBack, std::string language,
                    std::shared_ptr<platform::Bitmap> closePicture, std::shared_ptr<platform::Bitmap> tick,
                    std::shared_ptr<platform::Bitmap> cross,
                    std::optional<platform::TextFormat> correctionFormat = std::nullopt);

  // A key of the physical keyboard, handed on by the test whichever section is shown.
  void receiveKeyPressStage(const platform::KeyboardEvent& event);
  void markActivity() override;

  // The text without its characters of code below 32.
  static std::string stripNonAlphanumeric(const std::string& text);

  std::vector<WritingQuestion*> writingQuestions;
  WritingQuestionKeyboard* keyboard = nullptr;
  WritingQuestion* currentQuestion = nullptr;
  platform::TextFormat writingTextFormat;
  platform::TextFormat keyboardTextFormat;
  std::shared_ptr<platform::Bitmap> keyboardKeyBack;
  platform::TextFormat feedbackFrm;
  std::shared_ptr<platform::Bitmap> writingQuestionBackButtonImage;
  std::string myLanguage;

 private:
  void displayActivity();
  void clickItem(platform::Event& event);
  void zoomToQuestion(WritingQuestion& question);
  void showKeyboard();
  void closeQuestion(platform::Event& event);
  void restoreQuestions();
  void hideKeyboard();
  void keyboardKeyPressed(platform::Event& event);
  void keyboardBackSpace(platform::Event& event);
  bool takesKeys() const;
  // The section's own movements: the default ease, ended when the section leaves the stage.
  platform::TweenOptions moving() const;
  void markQuestion(WritingQuestion& question, bool right);
};
