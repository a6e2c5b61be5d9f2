/*
 * Builds what the test's sections share: the white panel, the mode switch, the user-input event,
 * and factories for marks and corrections. Control enters through setGameMode, which hands over to
 * the virtual markActivity; an override then calls makeMark and makeCorrection for each answer.
 * Input handlers in the subclasses ask isActive first, so the stored mode decides whether they
 * act.
 */
#include "test/TestScreen.h"

#include <utility>

#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"
#include "test/EndOfUnitTestEvent.h"
#include "test/Feedback.h"
#include "test/GameMode.h"
#include "test/TestLanguage.h"

namespace {
constexpr std::uint32_t PANEL_COLOUR = 0xFFFFFF;
constexpr double PANEL_CORNER = 20;
constexpr double CORRECTION_HEIGHT_ROOM = 1.2;
}  // namespace

TestScreen::TestScreen(double width, double height, std::vector<std::shared_ptr<VocabItem>> vocabItems,
                       std::shared_ptr<platform::Bitmap> tick, std::shared_ptr<platform::Bitmap> cross)
    : myWidth(width), myHeight(height), myVocabItems(std::move(vocabItems)), bmTick(std::move(tick)),
      bmCross(std::move(cross)) {
  auto panel = std::make_shared<platform::Sprite>();
  panel->setName("background");
  panel->graphics().beginFill(PANEL_COLOUR);
  panel->graphics().drawRoundRect(0, 0, myWidth, myHeight, PANEL_CORNER);
  panel->graphics().endFill();
  // The display list takes over the panel; myBackground is a plain pointer for subclasses that add
  // listeners to it.
  myBackground = addChildAt(std::move(panel), 0);
  on(platform::Event::REMOVED_FROM_STAGE, scope(), [this](platform::Event&) { _motion.release(); });
}

// The mode is stored before marking starts, so isActive is already false while markActivity runs.
void TestScreen::setGameMode(const std::string& mode) {
  gameMode = mode;
  if (mode == GameMode::GAME_MODE_FEEDBACK) markActivity();
}

// The base version only writes a trace line and leaves score as it was; each section overrides it
// with its own marking.
void TestScreen::markActivity() { platform::Trace::line("TestScreen: Marking triggered"); }

bool TestScreen::isActive() const { return gameMode == GameMode::GAME_MODE_ACTIVE; }

void TestScreen::dispatchUserInput() {
  EndOfUnitTestEvent event(EndOfUnitTestEvent::USER_INPUT);
  dispatchEvent(event);
}

std::shared_ptr<platform::TextField> TestScreen::makeCorrection(const std::string& word,
                                                                const platform::TextFormat& format,
                                                                const std::string& language) {
  auto correction = std::make_shared<platform::TextField>();
  correction->setName("correction");
  correction->setSelectable(false);
  // Arabic and Chinese corrections draw in a device face that has their glyphs.
  correction->setEmbedFonts(!TestLanguage::wordsInDeviceFonts(language));
  correction->setDefaultTextFormat(format);
  correction->setText(word);
  // Measured only after the format and the word are set, as both decide the text's size. A word
  // measuring 50 by 20 gets a field of 54 by 24.
  correction->setWidth(correction->textWidth() + 4);
  correction->setHeight(correction->textHeight() * CORRECTION_HEIGHT_ROOM);
  return correction;
}

// Each call makes a new Feedback, so every cell can own its mark. Callers must test the result for
// null before placing it.
std::shared_ptr<Feedback> TestScreen::makeMark(bool right, double scale) const {
  const auto& picture = right ? bmTick : bmCross;
  if (!picture) return nullptr;
  auto mark = std::make_shared<Feedback>(*picture);
  mark->setName(right ? "tick" : "cross");
  mark->setScaleX(scale);
  mark->setScaleY(scale);
  return mark;
}
