/*
 * Plays whole rounds of the word game through its keys and buttons and checks what the board
 * shows, which sounds were played and when things appear. A test writes a topic with writeWords,
 * starts the game with play, which waits until the first word is up, then clicks keys by their
 * shown label and reads the game's fields. The language set by writeWords is shared with play and
 * recordingOf, so writeWords comes first unless the language is passed. Tests that loop over cases
 * end each game with TearDown, after which references to that game and its keys must not be used.
 */
#include "games/spelling/Hangman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "activity/ButtonStrip.h"
#include "activity/CorvessaAssetsLoader.h"
#include "games/GameFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"
#include "platform/time/Timer.h"

namespace hangman_test {
namespace {

using platform::Unicode;

constexpr double START_DELAY_MS = 300;
constexpr double NEXT_WAIT_MS = 1000;
constexpr double PANEL_FADE_MS = 800;
constexpr const char* CORRECT = "common/correct.mp3";
constexpr const char* WRONG = "common/wrong.mp3";
// The answer's colour tells how the word ended; during play the answer field is reset to black.
constexpr std::uint32_t WON_COLOUR = 0x5EB620, LOST_COLOUR = 0xFF0000;

std::vector<std::string> split(const std::string& row) {
  std::vector<std::string> labels;
  std::istringstream in(row);
  for (std::string label; in >> label;) labels.push_back(label);
  return labels;
}

// Joins the blanks in the order of textFields, which is left to right on the screen, also for
// Arabic. An open letter reads "-", and so does a hyphen of the word.
std::string shown(const Hangman& a) {
  std::string text;
  for (const platform::TextField* blank : a.textFields) text += blank->text();
  return text;
}

// A field without a colour gives 1, which matches none of the colours expected here. Falling back
// to 0 would pass for black.
std::uint32_t colourOf(const platform::TextField& field) { return field.getTextFormat().color.value_or(1); }

// Both properties must be on, so a key with just one of them counts as disabled.
bool enabled(const platform::Sprite& key) { return key.mouseEnabled() && key.buttonMode(); }

class HangmanTest : public game_test::GameFixture {
 protected:
  // A topic whose words are these forms in one language.
  void writeWords(const std::string& language, const std::vector<std::string>& forms) {
    std::vector<game_test::Word> topic;
    for (std::size_t i = 0; i < forms.size(); ++i) {
      // The id is "w" plus the index; recordingOf builds the same id to find the word's recording.
      game_test::Word word{"w" + std::to_string(i), {{language, forms[i]}}};
      word.forms.emplace("english", "word " + std::to_string(i));  // when the language is not English
      topic.push_back(word);
    }
    writeTopic(topic, {language});
    _language = language;
  }

  // Started, the start delay over: the first word is up.
  Hangman& play(const std::string& language, AppCaller* caller = nullptr) {
    // start() returns 100 ms after the press, so the further 300 ms end 100 ms after the board has
    // come.
    Hangman& a = start<Hangman>("Hangman", language, caller);
    advance(START_DELAY_MS);
    return a;
  }
  Hangman& play() { return play(_language); }

  // Casting to a reference throws if another activity is running, so a wrong setup fails here and
  // not on a bad pointer.
  Hangman& hangman() { return dynamic_cast<Hangman&>(*activity); }

  // Searches by the label on the key, not by _keysArray: Maori stores capitals there but shows
  // lower case. An unknown label throws, so a typing slip in a test cannot pass as a press.
  platform::Sprite& keyOf(const std::string& shownLabel) {
    for (platform::Sprite* key : hangman().keyClips)
      if (static_cast<platform::TextField*>(key->getChildByName("tx"))->text() == shownLabel) return *key;
    throw std::logic_error("no key " + shownLabel);
  }
  void press(const std::string& shownLabels) {
    // Goes by code point, so "pá" presses two keys, although á takes two bytes in UTF-8.
    for (const std::string& label : Unicode::codePoints(shownLabels)) click(keyOf(label));
  }

  // Keys whose letter is not in the current word, as many as asked.
  std::vector<platform::Sprite*> missingKeys(int count) {
    Hangman& a = hangman();
    // Keys show lower case, so the word is lowered before comparing; otherwise the m of "Madrid"
    // would count as missing.
    const std::vector<std::string> word = Unicode::codePoints(Unicode::toLower(a._correctAnswer));
    std::vector<platform::Sprite*> keys;
    for (platform::Sprite* key : a.keyClips) {
      const std::string label = static_cast<platform::TextField*>(key->getChildByName("tx"))->text();
      // Used keys are skipped, so a call after earlier presses finds fresh ones. The hyphen is
      // left out for every word. When the grid has too few candidates the result is shorter than
      // asked.
      if (std::find(word.begin(), word.end(), label) == word.end() && label != "-" && enabled(*key))
        keys.push_back(key);
      if (static_cast<int>(keys.size()) == count) break;
    }
    return keys;
  }
  void miss(int count) {
    // The keys are chosen before the first click, so the clicks do not change the selection while
    // the loop runs.
    for (platform::Sprite* key : missingKeys(count)) click(*key);
  }
  // Six misses, the wait, and "next >".
  void loseAndGoOn() {
    miss(Hangman::MAX_STAGES);
    // "next >" is hidden until the wait is over, so the click must come after it.
    advance(NEXT_WAIT_MS);
    click(*hangman().btnNext);
  }

  std::string recordingOf(int index) { return recordingUrl("w" + std::to_string(index), _language); }

  std::string _language = "spanish";
};

TEST_F(HangmanTest, TheBoardComesThreeHundredMillisecondsAfterTheStart) {
  writeWords("spanish", {"el perro"});
  Hangman& a = start<Hangman>("Hangman", "spanish");  // 100 ms after the press
  // 100 + 199 = 299 ms after the press, the last moment without a board; one more millisecond
  // brings it.
  advance(START_DELAY_MS - 100 - 1);
  EXPECT_EQ(a.answer, nullptr);
  EXPECT_TRUE(a.keyClips.empty());
  advance(1);
  ASSERT_NE(a.answer, nullptr);
  // Three Latin rows of 10, 9 and 9 keys plus 9 Spanish ones. The row breaks in _keysArray make no
  // key.
  EXPECT_EQ(a.keyClips.size(), 37u);
  EXPECT_EQ(shown(a), "--" " " "-----");
  EXPECT_FALSE(a._tfCorrectAnswer->visible());
  EXPECT_FALSE(a.btnNext->visible());
  EXPECT_EQ(a.imageBox->alpha(), 0);
  EXPECT_TRUE(a._myTimer && !a._myTimer->running()) << "the delay ticks once";
}

TEST_F(HangmanTest, RightLettersAreRevealedWhereverTheyStand) {
  struct Case {
    std::string name, language, word, before, presses, after;
  };
  // Columns: the blanks at the start, the keys pressed, the blanks after. Whether a mark is hidden
  // depends on the key grid: Spanish has a key for ¿, so it starts as a blank, while comma, full
  // stop and ? have none and are shown.
  const Case cases[] = {
      {"a repeated letter at once", "spanish", "banana", "------", "a", "-a-a-a"},
      {"a lower-case key reveals a capital as written", "spanish", "Madrid", "------", "md", "M-d--d"},
      {"punctuation shows from the start", "spanish", "Sí, gracias. ¿Y tú?", "--, -------. -- --?", "sy",
       "S-, ------s. -Y --?"},
      {"the other marks too, and digits, which no key carries", "english", "fish & chips; <£5>! $1%",
       "---- & -----; <£5>! $1%", "", "---- & -----; <£5>! $1%"},
      {"a hyphen shows as a blank and takes its key", "french", "arc-en-ciel", "-----------", "-", "-----------"},
      {"accented keys", "german", "Größe", "-----", "öß", "--öß-"},
      {"cyrillic", "russian", "Привет", "------", "пи", "П-и---"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeWords(c.language, {c.word});
    Hangman& a = play();
    EXPECT_EQ(shown(a), c.before);
    // Drops the sounds played while the game was starting, so that only those of the presses are
    // compared.
    clearPlays();
    press(c.presses);
    EXPECT_EQ(shown(a), c.after);
    EXPECT_EQ(a.currentHangmanStage, 0);
    // One sound for each press, not for each letter revealed: "a" opens three places in "banana"
    // but sounds once.
    EXPECT_EQ(plays(), std::vector<std::string>(Unicode::length(c.presses), CORRECT));
    TearDown();
  }
}

TEST_F(HangmanTest, APressedKeyIsMarkedAndTakesNoSecondPress) {
  writeWords("spanish", {"el gato"});
  Hangman& a = play();
  press("g");
  press("z");
  // Gives the colour marks time to fade in fully; straight after the press their alpha could still
  // be below 1.
  advance(450);
  platform::Sprite& right = keyOf("g");
  platform::Sprite& wrong = keyOf("z");
  EXPECT_EQ(right.getChildByName("green")->alpha(), 1);
  EXPECT_EQ(right.getChildByName("red")->alpha(), 0);
  EXPECT_EQ(wrong.getChildByName("red")->alpha(), 1);
  EXPECT_EQ(wrong.getChildByName("green")->alpha(), 0);
  EXPECT_FALSE(enabled(right));
  EXPECT_FALSE(enabled(wrong));
  EXPECT_TRUE(enabled(keyOf("q")));

  clearPlays();
  press("z");
  EXPECT_EQ(a.currentHangmanStage, 1) << "a used key counts once";
  EXPECT_TRUE(plays().empty());
}

TEST_F(HangmanTest, TheWordEndsWonOrLost) {
  struct Case {
    std::string name;
    bool win;
  };
  for (const Case& c : {Case{"found", true}, Case{"six misses", false}}) {
    SCOPED_TRACE(c.name);
    writeWords("spanish", {"el pájaro"});
    Hangman& a = play();
    clearPlays();
    if (c.win) {
      // Eight different letters, since á and a have separate keys. Five misses come first, one
      // short of losing, so the win is reached at the last possible stage.
      miss(5);
      press("elpájaro");
    } else {
      press("e");
      miss(6);
    }

    // Won: five wrong, eight correct, then the recording. Lost: one correct, five wrong, then the
    // recording, because the sixth miss goes straight to the spoken word.
    std::vector<std::string> expected = c.win ? std::vector<std::string>(5, WRONG) : std::vector<std::string>{CORRECT};
    for (int i = 0; i < (c.win ? 8 : 5); ++i) expected.push_back(c.win ? CORRECT : WRONG);
    expected.push_back(recordingOf(0));
    EXPECT_EQ(plays(), expected) << "the sixth miss plays no wrong sound, and the word is spoken";

    EXPECT_EQ(a.currentHangmanStage, c.win ? 5 : 6);
    // The stages are numbered from 1, so that after n misses pictures 1 to n are visible.
    for (int stage = 1; stage <= 6; ++stage)
      EXPECT_EQ(a.hangmanStages[stage]->visible(), stage <= a.currentHangmanStage) << "stage " << stage;
    EXPECT_FALSE(a.answer->visible());
    EXPECT_TRUE(a._tfCorrectAnswer->visible());
    EXPECT_EQ(a._tfCorrectAnswer->text(), "el pájaro");
    EXPECT_EQ(colourOf(*a._tfCorrectAnswer), c.win ? WON_COLOUR : LOST_COLOUR);
    EXPECT_EQ(a.imageBox->getChildByName("bg_green")->visible(), c.win);
    EXPECT_EQ(a.imageBox->getChildByName("bg_red")->visible(), !c.win);
    for (platform::Sprite* key : a.keyClips) EXPECT_FALSE(enabled(*key));
    // The end of a word marks all keys as used, also the unpressed ones. This is what keeps them
    // asleep when a pop-up closes later.
    EXPECT_TRUE(std::all_of(a.keysUsed.begin(), a.keysUsed.end(), [](bool used) { return used; }));

    EXPECT_LT(a.imageBox->alpha(), 1);
    advance(PANEL_FADE_MS + 50);
    EXPECT_EQ(a.imageBox->alpha(), 1) << "the picture shows over the gallows";
    auto* picture = static_cast<platform::Bitmap*>(a.imageBox->getChildByName("content"));
    EXPECT_EQ(picture->bitmapData(), a._gameAssetsLoader->getTopicImageByIndex(0)->bitmapData());
    // The picture is centred in the panel, which is 245 px wide, and the panel is in turn centred
    // over the gallows.
    EXPECT_EQ(picture->x(), (245 - PICTURE_SIDE) / 2.0);
    EXPECT_DOUBLE_EQ(a.imageBox->x() + 245 / 2.0, a.gallows->x() + a.gallows->width() / 2);

    EXPECT_FALSE(a.btnNext->visible());
    // 850 ms have gone by, so 149 more make 999: the button must still be hidden, and one more
    // millisecond shows it.
    advance(NEXT_WAIT_MS - PANEL_FADE_MS - 50 - 1);
    EXPECT_FALSE(a.btnNext->visible());
    advance(1);
    EXPECT_TRUE(a.btnNext->visible());
    EXPECT_EQ(a.btnNext->name(), "next");
    EXPECT_EQ(a.btnNext->label()->text(), "next >");
    TearDown();
  }
}

TEST_F(HangmanTest, TheNextWordComesOnlyWithNextAndStartsClean) {
  writeWords("spanish", {"el pez"});
  Hangman& a = play();
  press("e");
  miss(6);
  // Far longer than the wait, to show that no timer moves the game on by itself.
  advance(5000);
  EXPECT_EQ(a.runNr, 1);
  EXPECT_TRUE(a._tfCorrectAnswer->visible());

  click(*a.btnNext);
  EXPECT_FALSE(a.btnNext->visible());
  EXPECT_EQ(a.runNr, 1) << "a one-word topic starts its order again";
  EXPECT_EQ(shown(a), "-- ---");
  EXPECT_TRUE(a.answer->visible());
  EXPECT_FALSE(a._tfCorrectAnswer->visible());
  EXPECT_EQ(colourOf(*a._tfCorrectAnswer), 0x000000u);
  EXPECT_EQ(a.currentHangmanStage, 0);
  EXPECT_EQ(a.imageBox->alpha(), 0);
  for (int stage = 1; stage <= 6; ++stage) EXPECT_FALSE(a.hangmanStages[stage]->visible());
  for (std::size_t k = 0; k < a.keyClips.size(); ++k) {
    EXPECT_TRUE(enabled(*a.keyClips[k]));
    EXPECT_FALSE(a.keysUsed[k]);
    EXPECT_EQ(a.keyClips[k]->getChildByName("green")->alpha(), 0);
    EXPECT_EQ(a.keyClips[k]->getChildByName("red")->alpha(), 0);
  }
}

TEST_F(HangmanTest, AHyphenCountsAsFoundFromTheStart) {
  writeWords("french", {"arc-en-ciel"});
  Hangman& a = play();
  // Each letter of the word once. The hyphens still read "-" on the board, but the game must not
  // wait for them.
  press("arcenil");
  EXPECT_TRUE(a._tfCorrectAnswer->visible()) << "won without the hyphen's key";
  EXPECT_EQ(colourOf(*a._tfCorrectAnswer), WON_COLOUR);
}

TEST_F(HangmanTest, ACharacterNoKeyCarriesShowsFromTheStartAndTheWordCanBeWon) {
  struct Case {
    std::string language, word, shownAtStart, keys;
  };
  const Case cases[] = {
      {"english", "rock\u2019n\u2019roll", "----\u2019-\u2019----", "rocknl"},
      {"english", "7 up", "7 --", "up"},
      {"chinese_pinyin", "Xi'an", "--'--", "xian"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language + " " + c.word);
    writeWords(c.language, {c.word});
    Hangman& a = play();
    EXPECT_EQ(shown(a), c.shownAtStart);
    press(c.keys);
    EXPECT_TRUE(a._tfCorrectAnswer->visible()) << "the word was not won";
    EXPECT_EQ(colourOf(*a._tfCorrectAnswer), WON_COLOUR);
    TearDown();
  }
}

TEST_F(HangmanTest, WordsComeInRandomOrdersOfTheFirstTen) {
  struct Case {
    int words;
    int order;  // indexes per order
  };
  // 13 words test the cap: indexes 10 to 12 must never turn up, so the order still has ten
  // entries.
  for (const Case& c : {Case{10, 10}, Case{3, 3}, Case{13, 10}}) {
    SCOPED_TRACE(std::to_string(c.words) + " words");
    std::vector<std::string> forms;
    for (int i = 0; i < c.words; ++i) forms.push_back("palabra" + std::string(1, static_cast<char>('a' + i)));
    writeWords("spanish", forms);
    Hangman& a = play();
    std::vector<std::vector<int>> orders;
    for (int run = 0; run < 3 * c.order; ++run) {
      // arrInt is drawn anew when an order is used up, so it is copied at the first word of each
      // order. With three words that is at runs 0, 3 and 6.
      if (run % c.order == 0) orders.push_back(a.arrInt);
      EXPECT_EQ(a.runNr, run % c.order + 1);
      EXPECT_EQ(a._correctAnswer, forms[a.arrInt[run % c.order]]);
      loseAndGoOn();
    }
    std::vector<int> all(c.order);
    for (int i = 0; i < c.order; ++i) all[i] = i;
    // Taken by value because sorting would destroy the order that is compared below. Once sorted,
    // it must hold each index exactly once.
    for (std::vector<int> order : orders) {
      std::sort(order.begin(), order.end());
      EXPECT_EQ(order, all);
    }
    // Two random orders of three words agree one time in six, so the check would fail by chance;
    // for ten words there are 3,628,800 orders.
    if (c.order == 10) {
      EXPECT_NE(orders[0], orders[1]) << "each order is drawn anew";
    }
    TearDown();
  }
}

TEST_F(HangmanTest, EachLanguageHasItsKeyGrid) {
  const std::vector<std::string> latin = {"q w e r t y u i o p", "a s d f g h j k l", "z x c v b n m - '"};
  auto latinWith = [&](const std::string& row) {
    std::vector<std::string> rows = latin;
    rows.push_back(row);
    return rows;
  };
  struct Case {
    std::string language;
    std::vector<std::string> rows;  // as the keys show them
    double offset;
  };
  const Case cases[] = {
      {"english", {"q w e r t y u i o p", "a s d f g h j k l", "z x c v b n m - ' é"}, 0},
      {"arabic", {"ض ص ث ق ف غ ع ه خ ح ج", "ش س ي ب ل ا ت ن م ك ط د", "ئ ء ؤ ر ذ ى ة و ز ظ", "/ إ أ آ"}, -92},
      {"chinese_pinyin",
       {"b c d f g l h j k m", "n p q r s t w x y z", "ā ē ī ō ū ǖ", "á é í ó ú ǘ", "ǎ ě ǐ ǒ ǔ ǚ", "à è ì ò ù ǜ",
        "a e i o u ü"},
       0},
      {"french",
       {"q w e r t y u i o p", "a s d f g h j k l", "z x c v b n m - '", "à â é è ê ë ï î ô", "ù û ü ÿ æ œ ç"},
       0},
      {"gaelic", latinWith("à è ì ò ù"), 0},
      {"german", latinWith("ä ö ü ß"), 0},
      {"italian", latinWith("à è é ì ò ó ù"), 0},
      {"spanish", latinWith("¿ ¡ á é í ñ ó ú ü"), 0},
      {"welsh", latinWith("â ê î ô û ŷ ŵ ï"), 0},
      {"maori", {"a ā e ē g h i ī k m", "n o ō p r t u ū w", "- '"}, 0},
      {"russian", {"й ц у к е н г ш щ з х ъ", "ф ы в а п р о л д ж э", "я ч с м и т ь б ю - ' ё"}, -92},
  };
  // English is the first case, so its positions are known before the other languages are compared
  // with them.
  double englishGallows = 0, englishKeyboard = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    writeWords(c.language, {"x"});
    Hangman& a = play();
    // Rebuilds the rows from the keys' positions: a key at x 184, y 80 is row 1, column 2. Both
    // maps are sorted, so rows and columns come out in screen order.
    std::map<int, std::map<int, std::string>> grid;
    for (platform::Sprite* key : a.keyClips) {
      EXPECT_EQ(static_cast<int>(key->x()) % 92, 0);
      EXPECT_EQ(static_cast<int>(key->y()) % 80, 0);
      grid[static_cast<int>(key->y()) / 80][static_cast<int>(key->x()) / 92] =
          static_cast<platform::TextField*>(key->getChildByName("tx"))->text();
    }
    std::vector<std::string> rows;
    for (const auto& [row, keys] : grid) {
      std::string line;
      int column = 0;
      for (const auto& [x, label] : keys) {
        EXPECT_EQ(x, column++) << "rows start at the left edge, without gaps";
        line += (line.empty() ? "" : " ") + label;
      }
      rows.push_back(line);
    }
    EXPECT_EQ(rows, c.rows);
    // The Arabic and Russian grids have rows of up to 12 keys where the others stop at 10, and the
    // whole board moves one key width, 92 px, to the left.
    EXPECT_EQ(a._keyboardOffset, c.offset);
    if (c.language == "english") {
      englishGallows = a.gallows->x();
      englishKeyboard = a.keyboard->x();
    }
    if (englishGallows != 0) {
      EXPECT_EQ(a.gallows->x(), englishGallows + c.offset);
      EXPECT_EQ(a.keyboard->x(), englishKeyboard + c.offset);
      // The gallows are 368 x 0.73 = 268.64 px wide, so the panel of 245 px starts 11.82 px in
      // from their left edge, whatever the offset.
      EXPECT_NEAR(a.imageBox->x() - a.gallows->x(), (368 * 0.73 - 245) / 2, 1e-9);
      EXPECT_NEAR(a.hangmanStages[1]->x() - a.gallows->x(), 146, 1e-9);
    }
    // Every key the learner sees lies on the stage.
    for (platform::Sprite* key : a.keyClips) {
      // The point is the centre of the key in stage coordinates, so half of a key might still hang
      // over the edge.
      const platform::Point corner = stage->centerOf(*key);
      EXPECT_GT(corner.x, 0);
      EXPECT_LT(corner.x, STAGE_WIDTH);
      EXPECT_LT(corner.y, STAGE_HEIGHT);
    }
    TearDown();
  }
}

TEST_F(HangmanTest, MaoriKeysAreStoredInCapitalsAndShownInLowerCase) {
  writeWords("maori", {"Āporo"});
  Hangman& a = play();
  // "NL" ends a row and is no key. Comparing a typed letter with this array needs the case to be
  // evened out first.
  const std::vector<std::string> capitals = {"A", "Ā", "E", "Ē", "G", "H", "I", "Ī", "K", "M", "NL",
                                             "N", "O", "Ō", "P", "R", "T", "U", "Ū", "W", "NL", "-", "'"};
  EXPECT_EQ(a._keysArray, capitals);
  press("ā");
  EXPECT_EQ(shown(a), "Ā----") << "the letter shows as the word writes it";
}

TEST_F(HangmanTest, ArabicBlanksRunRightToLeft) {
  writeWords("arabic", {"سمكة"});
  Hangman& a = play("arabic", &app);
  const std::vector<std::string> reversed = {"ة", "ك", "م", "س"};
  // The letters are stored from left to right as they stand on the screen, so the first letter of
  // the word is the last entry and the last field.
  EXPECT_EQ(a.letters, reversed);
  press("س");
  EXPECT_EQ(shown(a), "---س") << "the first letter stands at the right end";
  EXPECT_FALSE(a.textFields.front()->embedFonts()) << "Arabic draws in device fonts";

  miss(6);
  EXPECT_EQ(colourOf(*a._tfCorrectAnswer), LOST_COLOUR);
  EXPECT_EQ(app.texts.back(), "سمكة") << "inside the application the whole word is shaped by the app";
}

TEST_F(HangmanTest, ALanguageWithoutKeysGetsTheLettersOfItsWords) {
  struct Case {
    std::string language;
    std::vector<std::string> words;
    std::vector<std::string> rows;
  };
  // The grid is made of the different letters of all words, in lower case and code point order,
  // ten to a row. Portuguese has 13, so x, á and ã go to a second row. Spaces and the marks in
  // "pies-ok, tak!" get no key.
  const Case cases[] = {
      {"polish", {"Żaba", "kot", "pies-ok, tak!"}, {"a b e i k o p s t ż"}},
      {"portuguese", {"o cão", "gato", "peixe", "pássaro"}, {"a c e g i o p r s t", "x á ã"}},
      {"chinese_hanzi", {"狗", "猫", "兔子"}, {"兔 子 狗 猫"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    writeWords(c.language, c.words);
    Hangman& a = play();
    std::vector<std::string> expected;
    for (const std::string& row : c.rows) {
      if (!expected.empty()) expected.push_back("NL");
      for (const std::string& label : split(row)) expected.push_back(label);
    }
    EXPECT_EQ(a._keysArray, expected);
    EXPECT_EQ(a._keyboardOffset, 0);

    // Every word can be won on this grid.
    for (std::size_t w = 0; w < c.words.size(); ++w) {
      // The words come in random order, so the letters are taken from _correctAnswer. The grid is
      // searched first because keyOf throws for a space or a mark; enabled() then skips letters
      // already pressed.
      for (const std::string& letter : Unicode::codePoints(Unicode::toLower(a._correctAnswer)))
        if (a._keysArray.end() != std::find(a._keysArray.begin(), a._keysArray.end(), letter) &&
            enabled(keyOf(letter)))
          click(keyOf(letter));
      EXPECT_EQ(colourOf(*a._tfCorrectAnswer), WON_COLOUR) << a._correctAnswer;
      advance(NEXT_WAIT_MS);
      click(*a.btnNext);
    }
    TearDown();
  }
}

TEST_F(HangmanTest, ATopicWithoutWordsShowsAnEmptyBoard) {
  writeTopic({}, {"spanish"});
  Hangman& a = play("spanish");
  // With no word there is no answer field and no key, but the band is drawn and the top bar's
  // pop-up must still open and close.
  EXPECT_TRUE(a.keyClips.empty());
  EXPECT_EQ(a.answer, nullptr);
  EXPECT_TRUE(a.answerBand->visible());
  EXPECT_FALSE(a.btnNext->visible());
  pressBar("vocab");
  advance(200);
  pressPopupButton();
}

TEST_F(HangmanTest, FreezingKeepsThePressedKeysAndWakesOnlyTheOthers) {
  writeWords("spanish", {"el gato"});
  Hangman& a = play();
  press("gz");
  pressBar("vocab");
  for (platform::Sprite* key : a.keyClips) EXPECT_FALSE(enabled(*key));
  EXPECT_FALSE(a.soundChannel->playing()) << "the last sound stops";
  advance(500);
  pressPopupButton();
  // Waking goes by keysUsed, so g and z stay off. Enabling all keys would let a used key count a
  // second time.
  for (std::size_t k = 0; k < a.keyClips.size(); ++k) EXPECT_EQ(enabled(*a.keyClips[k]), !a.keysUsed[k]) << k;
  EXPECT_FALSE(enabled(keyOf("g")));
  EXPECT_FALSE(enabled(keyOf("z")));
  EXPECT_EQ(keyOf("g").getChildByName("green")->alpha(), 1);
  EXPECT_EQ(keyOf("z").getChildByName("red")->alpha(), 1);
  EXPECT_TRUE(enabled(keyOf("q")));
  EXPECT_EQ(shown(a), "-- g---");
}

TEST_F(HangmanTest, AFinishedWordWakesNoKeyAfterAPopUp) {
  writeWords("spanish", {"el gato"});
  Hangman& a = play();
  miss(6);
  // The pop-up opens while the word is already lost but "next >" has not come yet. The keys sleep
  // until the next word resets keysUsed.
  pressBar("instructions");
  advance(200);
  pressPopupButton();
  for (platform::Sprite* key : a.keyClips) EXPECT_FALSE(enabled(*key));
  advance(NEXT_WAIT_MS);
  ASSERT_TRUE(a.btnNext->visible());
  click(*a.btnNext);
  EXPECT_TRUE(enabled(keyOf("q")));
}

TEST_F(HangmanTest, FreezeAndDisposeBeforeTheBoardTouchNothing) {
  writeWords("spanish", {"el gato"});
  Hangman& made = create<Hangman>("Hangman", "spanish");
  // The game is built but has no board yet, so freezing and waking must cope with an empty key
  // list and an answer that is still null.
  made.freeze(true);
  made.freeze(false);
  expectNothingRunning();
  TearDown();

  Hangman& a = start<Hangman>("Hangman", "spanish");
  pressBar("vocab");  // within the start delay
  // The delay runs on under the pop-up, so the keys are made while the game is frozen and must
  // start out disabled.
  advance(START_DELAY_MS);
  ASSERT_FALSE(a.keyClips.empty()) << "the board comes under the pop-up";
  for (platform::Sprite* key : a.keyClips) EXPECT_FALSE(enabled(*key)) << "and waits for it";
  pressPopupButton();
  for (platform::Sprite* key : a.keyClips) EXPECT_TRUE(enabled(*key));
}

TEST_F(HangmanTest, NothingRunsOnAfterLeavingAtAnyMoment) {
  // The order matters: the comparison with RESULT_WAIT below also takes in NEXT_SHOWN and POP_UP,
  // so a new moment in mid-word belongs before it.
  enum Moment { LOADING, INSTRUCTIONS, START_DELAY, MID_WORD, FADING, RESULT_WAIT, NEXT_SHOWN, POP_UP };
  const std::pair<Moment, std::string> moments[] = {
      {LOADING, "loading"},         {INSTRUCTIONS, "instructions"},       {START_DELAY, "start delay"},
      {MID_WORD, "mid-word"},       {FADING, "a key fading"},             {RESULT_WAIT, "waiting for next"},
      {NEXT_SHOWN, "next shown"},   {POP_UP, "under a top-bar pop-up"},
  };
  for (const auto& [moment, name] : moments) {
    SCOPED_TRACE(name);
    writeWords("spanish", {"el gato", "el perro"});
    if (moment == LOADING) {
      create<Hangman>("Hangman", "spanish");
    } else if (moment == INSTRUCTIONS) {
      load<Hangman>("Hangman", "spanish");
    } else if (moment == START_DELAY) {
      start<Hangman>("Hangman", "spanish");
    } else {
      Hangman& a = play();
      press("e");
      // FADING gets no time after the press, so the mark of the key is still fading; MID_WORD
      // waits 500 ms until it is done.
      if (moment == MID_WORD) advance(500);
      if (moment >= RESULT_WAIT) {
        miss(6);
        // 300 ms is inside both the 800 ms fade of the panel and the wait of 1000 ms, so both are
        // still under way.
        advance(moment == RESULT_WAIT ? 300 : NEXT_WAIT_MS);
      }
      if (moment == NEXT_SHOWN) {
        EXPECT_TRUE(a.btnNext->visible());
      }
      if (moment == POP_UP) pressBar("vocab");
    }
    expectNothingRunning();
    TearDown();
  }
}

}  // namespace
}  // namespace hangman_test
