#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/CorvessaActivity.h"
#include "platform/core/Scope.h"
#include "platform/text/TextFormat.h"

class CertificateNameDialog;
class Scorer;
class SectionButton;
class SpritesheetLoader;
class TestScreen;
class TestScreenListening;
class TestScreenReading;
class TestScreenWriting;
class VocabItem;

namespace platform {
class Bitmap;
class Event;
class KeyboardEvent;
class MouseEvent;
}  // namespace platform

// The end-of-unit test on one topic: the topic's words drawn into a reading, a writing and a
// listening section shown one at a time behind three tabs. The check button marks all three once
// each has been visited, the badge shows one total percentage, and then play again and print (a
// name for the certificate page) are offered. It measures no time and plays no sound of its own.
class EndOfUnitTest : public CorvessaActivity {
 public:
  static constexpr int READING_ITEMS = 4, WRITING_ITEMS = 4;
  static constexpr double SECTION_X = 250, SECTION_Y = 110;
  static constexpr double TAB_X = 10;
  static constexpr double TAB_SECONDS = 0.4, SECTION_SECONDS = 0.25, DIALOG_SECONDS = 0.25;
  static constexpr double WARNING_FADE_SECONDS = 0.25;
  static constexpr const char* WARNING = "You should attempt all sections before marking!";

  EndOfUnitTest(std::optional<std::string> topic = std::nullopt, std::optional<std::string> language = std::nullopt,
                AppCaller* app = nullptr);
  ~EndOfUnitTest() override;

  void initGame() override;
  void startGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  void showScreen(int index);
  void setGameMode(const std::string& mode);
  std::shared_ptr<VocabItem> copyVocabItem(const VocabItem& item) const;
  static void removeItem(platform::DisplayObject& item);

  std::shared_ptr<TestScreenReading> testReading;
  std::shared_ptr<TestScreenWriting> testWriting;
  std::shared_ptr<TestScreenListening> testListening;
  std::vector<TestScreen*> testScreens;
  TestScreen* currentTestScreen = nullptr;
  std::string gameMode;
  SectionButton* secReading = nullptr;
  SectionButton* secWriting = nullptr;
  SectionButton* secListening = nullptr;
  Scorer* scorer = nullptr;
  platform::Sprite* buttonCheck = nullptr;
  platform::Sprite* buttonPlayAgain = nullptr;
  platform::Sprite* buttonPrint = nullptr;
  std::shared_ptr<CertificateNameDialog> printDialog;
  std::shared_ptr<platform::Bitmap> feedbackTickBm, feedbackCrossBm;
  std::shared_ptr<platform::Bitmap> listeningPlayGraphic, listeningDockGraphic;
  std::shared_ptr<platform::Bitmap> keyboardKeyBack;
  std::shared_ptr<platform::Bitmap> writingQuestionBackButtonImage;
  platform::TextFormat comboBoxFormat, keyboardTextFormat, writingTextFormat, scoreFormat, correctionFormat;
  std::unique_ptr<SpritesheetLoader> sp;
  std::string _komica_font, _chalk_font, _arial_font;

 private:
  void initGraphics();
  SectionButton* makeTab(const std::string& on, const std::string& off, const std::string& type, double y);
  platform::Sprite* makeButton(const std::string& frame, const std::string& name, double x, double y,
                               void (EndOfUnitTest::*handler)(platform::MouseEvent&));
  std::vector<std::shared_ptr<VocabItem>> makeVocabItems() const;
  void clickSectionButton(platform::MouseEvent& event);
  void userInput(platform::Event& event);
  void clickCheck(platform::MouseEvent& event);
  void clickPlayAgain(platform::MouseEvent& event);
  void clickPrint(platform::MouseEvent& event);
  void clickPrintEnter(platform::Event& event);
  void keyDownStage(platform::Event& event);
  void showWarning();
  void slide(platform::DisplayObject& object, double seconds, double x);
  platform::DisplayObjectContainer& board() const;

  // The tabs', sections' and dialog's slides and the warnings' fade-ins, ended by dispose.
  platform::Scope _motion{*this};
  // The stage's key listener, from initGame until dispose.
  platform::Scope _stageKeys{*this};
};
