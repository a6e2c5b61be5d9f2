#pragma once

// A word search on a headless stage of the activity's own size, its topic served on the loopback
// address, with the build's packaged art. Drags go from cell to cell of the grid.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "activity/AppCaller.h"
#include "activity/ArabicTextShaper.h"
#include "activity/CorvessaAssetsLoader.h"
#include "activity/CorvessaAssetsLoaderFixture.h"
#include "activity/CorvessaPopupCreator.h"
#include "activity/Random.h"
#include "activity/Stopwatch.h"
#include "games/spelling/SpellingGames.h"
#include "games/spelling/Wordsearch.h"
#include "platform/display/Bitmap.h"
#include "platform/display/LiveWork.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStage.h"

namespace wordsearch_test {

using activity_test::ContentFolder;
using activity_test::TraceCapture;
using VocabWord = activity_test::Word;

inline VocabWord word(std::string key, std::string english, std::string french, std::string russian, std::string arabic,
                 std::string pinyin) {
  return VocabWord{std::move(key),
              {{"english", std::move(english)},
               {"french", std::move(french)},
               {"russian", std::move(russian)},
               {"arabic", std::move(arabic)},
               {"chinese_pinyin", std::move(pinyin)}}};
}

// Twelve pets: more than the ten a grid hides, with spaces and an apostrophe among them.
inline std::vector<VocabWord> pets() {
  return {
      word("dog", "dog", "le chien", "собака", "كلب", "gǒu"),
      word("cat", "cat", "le chat", "кошка", "قطة", "māo"),
      word("rabbit", "rabbit", "le lapin", "кролик", "أرنب", "tùzi"),
      word("fish", "fish", "le poisson", "рыба", "سمكة", "yú"),
      word("bird", "bird", "l'oiseau", "птица", "طائر", "niǎo"),
      word("horse", "horse", "le cheval", "лошадь", "حصان", "mǎ"),
      word("mouse", "mouse", "la souris", "мышь", "فأر", "lǎoshǔ"),
      word("hamster", "hamster", "le hamster", "хомяк", "هامستر", "cāngshǔ"),
      word("tortoise", "tortoise", "la tortue", "черепаха", "سلحفاة", "wūguī"),
      word("guinea_pig", "guinea pig", "le cochon d'Inde", "морская свинка", "خنزير غينيا", "túnshǔ"),
      word("snake", "snake", "le serpent", "змея", "ثعبان", "shé"),
      word("frog", "frog", "la grenouille", "лягушка", "ضفدع", "qīngwā"),
  };
}

// The application's Arabic callback, as the shell answers it.
class ShapingApp : public AppCaller {
 public:
  std::string getArabicMobile(const std::string& text, platform::TextField& field,
                              const platform::TextFormat& format) override {
    shaped.push_back(text);
    return ArabicTextShaper().parse(text, field, &format);
  }
  void fitText(platform::TextField&) override {}
  std::vector<std::string> shaped;
};

class WordsearchTest : public ::testing::Test {
 protected:
  static constexpr const char* TOPIC = "pets";
  static constexpr double REPLAY_WAIT_MS = 2000;

  void SetUp() override {
    activity_test::resetActivityState();
    Random::seed(21);
    registerSpellingGames();
    std::filesystem::create_directory_symlink(std::filesystem::path(content.buildFolder()) / "wordsearch",
                                              content.root() / "app" / "wordsearch");
    writeTopic(pets());
  }
  void TearDown() override {
    if (activity && activity->stage()) stage->stage().removeChild(activity.get());
    activity.reset();
    activity_test::resetActivityState();
  }

  void writeTopic(const std::vector<VocabWord>& words) {
    content.write("vocab.xml", activity_test::vocabXml(activity_test::topicXml(TOPIC, words)));
    content.writeSettings("4", {{TOPIC, "2"}});
  }

  // Created as the shell creates it and put on the stage.
  Wordsearch& create(const std::string& language = "french", AppCaller* app = nullptr) {
    activity = std::dynamic_pointer_cast<Wordsearch>(ActivityRegistry::instance().create("Wordsearch", TOPIC, language, app));
    EXPECT_TRUE(activity);
    stage->stage().addChild(activity);
    return *activity;
  }
  // Loaded: the instructions are shown (or the "Oops!" pop-up).
  Wordsearch& load(const std::string& language = "french", AppCaller* app = nullptr) {
    create(language, app);
    EXPECT_TRUE(activity_test::pumpUntil([&] { return activity->getTopBarSprite() != nullptr; }));
    stage->advance(200);
    return *activity;
  }
  // Started with the instructions' button.
  Wordsearch& start(const std::string& language = "french", AppCaller* app = nullptr) {
    load(language, app);
    pressPopupButton();
    stage->advance(100);
    return *activity;
  }

  void clickAt(const platform::DisplayObject& object) {
    const platform::Point p = stage->centerOf(object);
    stage->click(p.x, p.y);
  }
  platform::Sprite& popup() const { return *activity->_vocab_instr_popup->getPopupSprite(); }
  bool popupShown() const { return popup().parent() == activity.get(); }
  std::string popupTitle() const {
    for (const auto& child : popup().children())
      if (auto* field = dynamic_cast<platform::TextField*>(child.get());
          field && field != &activity->_vocab_instr_popup->getBodyText())
        return field->text();
    return "";
  }
  std::string popupBody() const { return activity->_vocab_instr_popup->getBodyText().text(); }
  platform::DisplayObject& popupButton() const { return *popup().getChildByName("exit"); }
  void pressPopupButton() { clickAt(popupButton()); }
  void pressBar(const std::string& name) { clickAt(*activity->getTopBarSprite()->getChildByName(name)); }

  // The stage point at the middle of a cell's square.
  platform::Point cellPoint(int column, int row) const {
    const Wordsearch& a = *activity;
    const platform::Point local(a._matrixBoard->x() + a.matrix_x + a.boxSize * column + a.boxSize / 2,
                                a._matrixBoard->y() + a.matrix_y + a.boxSize * row + a.boxSize / 2);
    return a.content_layer->localToGlobal(local);
  }
  // Press on one cell, move over to the other on the way, release there.
  void dragCells(int fromColumn, int fromRow, int toColumn, int toRow) {
    const platform::Point from = cellPoint(fromColumn, fromRow), to = cellPoint(toColumn, toRow);
    stage->drag(from.x, from.y, to.x, to.y);
  }
  void dragWord(const Word& w) { dragCells(w.start->column, w.start->row, w.end->column, w.end->row); }
  void dragWord(int index) { dragWord(activity->_words.at(index)); }

  std::string letter(int column, int row) const { return activity->matrix[column][row]->text(); }
  std::string reference() const { return activity->_textReference->text(); }
  std::uint32_t referenceColour() const { return *activity->_textReference->getTextFormat(0, 1).color; }
  bool ticked(int index) const { return activity->wordBoxArray.at(index).check->visible(); }
  std::string clock() const { return activity->_stop_watch->getTimeString(); }

  // The sounds started through the sound manager so far, in order.
  std::vector<std::string> plays() const {
    std::vector<std::string> played;
    const std::string mark = "SoundsManager --> play: ";
    for (const std::string& line : trace.lines)
      if (line.rfind(mark, 0) == 0) played.push_back(line.substr(mark.size()));
    return played;
  }

  // The sounds expected, as plays() reports them: the sound manager keys the packaged answer sounds
  // by an empty URL.
  static std::vector<std::string> sounds(const std::vector<std::string>& packaged) {
    return std::vector<std::string>(packaged.size(), "");
  }

  // Takes the activity off the stage, as the shell does, and lists what of it still runs.
  std::vector<std::string> removeAndListLiveWork() {
    stage->stage().removeChild(activity.get());
    return platform::liveWorkOf(*activity);
  }

  ContentFolder content;
  std::unique_ptr<platform::HeadlessStage> stage = std::make_unique<platform::HeadlessStage>(1450, 860);
  TraceCapture trace;
  std::shared_ptr<Wordsearch> activity;
};

// The letters a grid holds along a word's placement.
inline std::string lettersAlong(const Wordsearch& a, const Word& w) {
  const int dc = (w.end->column > w.start->column) - (w.end->column < w.start->column);
  const int dr = (w.end->row > w.start->row) - (w.end->row < w.start->row);
  const int steps = std::max(std::abs(w.end->column - w.start->column), std::abs(w.end->row - w.start->row));
  std::string letters;
  for (int i = 0; i <= steps; ++i) letters += a.matrix[w.start->column + i * dc][w.start->row + i * dr]->text();
  return letters;
}

}  // namespace wordsearch_test
