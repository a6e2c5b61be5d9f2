/*
 * Checks the on-screen writing keyboard: which letter keys a language gets, where they stand, how
 * wide they are, what they send and how shift changes them. Tests put a keyboard on the stage
 * through make(), which also records its key events in sent; they then read rows back by position
 * with rowAt(), find single keys with keyOf() and click them with press(). The last test builds
 * its keyboards itself inside a white panel, shrinks and renders them, and saves pictures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"
#include "test/SectionFixture.h"
#include "test/WritingQuestionKeyboard.h"
#include "test/WritingQuestionKeyboardEvent.h"
#include "test/WritingQuestionKeyboardKey.h"

namespace {

using test_section::SectionFixture;

// The writing section's keyboard area: the section's width by half its height.
constexpr double AREA_WIDTH = 1040, AREA_HEIGHT = 330;
// Distance between the tops of two rows, and how far down the Russian letter rows start. The drop
// is 3.6 more than a pitch, so the first Russian row stands at 79.2 and the third at 2 * 75.6 +
// 79.2 = 230.4.
constexpr double ROW_PITCH = 75.6, RUSSIAN_DROP = 79.2;

// The third row ends in an apostrophe, a hyphen and a space, which count as letter keys like the
// others, so a keyboard with these rows has 10 + 9 + 10 = 29 keys before its fourth row.
const std::string LATIN_1 = "qwertyuiop", LATIN_2 = "asdfghjkl", LATIN_3 = "zxcvbnm'- ";

// GoogleTest builds a new fixture for each test, so keyboard starts null and sent starts empty.
// Within a test make() may be called repeatedly, and it keeps one keyboard on the stage at a time.
class TestKeyboard : public SectionFixture {
 protected:
  // Replaces the current keyboard. Keys found before the call belong to the old one, so look them
  // up again. Leaving words out passes no list at all, which is a different argument from an empty
  // list. sent is not cleared and keeps the events of the test's earlier keyboards.
  WritingQuestionKeyboard& make(const std::string& language,
                                std::optional<std::vector<std::string>> words = std::nullopt,
                                double areaWidth = AREA_WIDTH) {
    if (keyboard) stage->stage().removeChild(keyboard);
    keyboard = stage->add(std::make_shared<WritingQuestionKeyboard>(areaWidth, AREA_HEIGHT, keyboardFormat(language),
                                                                    keyBack(), language, std::move(words)));
    keyboard->on(WritingQuestionKeyboardEvent::KEY_DOWN, listening, [this](platform::Event& e) {
      // The listener receives the base event type, so the cast relies on this event being sent as
      // a WritingQuestionKeyboardEvent. The codes are copied out for checking after the click is
      // over.
      auto& key = static_cast<WritingQuestionKeyboardEvent&>(e);
      sent.push_back({e.type(), key.charCode, key.keyCode});
    });
    keyboard->on(WritingQuestionKeyboardEvent::BACKSPACE, listening, [this](platform::Event& e) {
      auto& key = static_cast<WritingQuestionKeyboardEvent&>(e);
      sent.push_back({e.type(), key.charCode, key.keyCode});
    });
    return *keyboard;
  }

  // The letters of the keys standing on one line, left to right.
  std::string rowAt(double y) const {
    // Matches within 0.01 because row positions are sums of fractions. Only allKeys is searched,
    // so shift and "del" do not appear in a row, and a line without letter keys gives an empty
    // string.
    std::vector<WritingQuestionKeyboardKey*> row;
    for (auto* key : keyboard->allKeys)
      if (std::abs(key->y() - y) < 0.01) row.push_back(key);
    // Sorting by x makes the result independent of the order in which the keys were created.
    std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    std::string letters;
    for (auto* key : row) letters += key->letter;
    return letters;
  }
  // nth counts matching keys only, since the right side of && runs for those alone: with two ä
  // keys, nth 1 skips the first and returns the second. The letter is the one the key has now, so
  // after shift ask for "Ö", not "ö". Returns null when nothing matches; the tests dereference the
  // result at once, so the letter must exist.
  WritingQuestionKeyboardKey* keyOf(const std::string& letter, int nth = 0) const {
    for (auto* key : keyboard->allKeys)
      if (key->letter == letter && nth-- == 0) return key;
    return nullptr;
  }
  void press(const platform::DisplayObject& key) {
    // (5, 5) is in the key's own coordinates, just inside its top left corner; the click needs
    // stage coordinates, which take in the offsets of the key and its parents.
    const platform::Point at = key.localToGlobal({5, 5});
    stage->click(at.x, at.y);
  }
  // The right edge of every key but "del", labels' reach included.
  double rightOfOtherKeys() const {
    // A label field is as wide as its key but shifted right by half the unused width, so it sticks
    // out: text 20 wide on a key of 80 puts the field at 30 to 110. Bounds count that reach; x
    // plus key width would not.
    double right = 0;
    for (int i = 0; i < keyboard->keyGroup->numChildren(); ++i) {
      auto* child = keyboard->keyGroup->getChildAt(i);
      if (child != keyboard->deleteKey) right = std::max(right, child->getBounds(keyboard->keyGroup).right());
    }
    return right;
  }

  struct Sent {
    std::string type;
    std::uint32_t charCode, keyCode;
  };
  WritingQuestionKeyboard* keyboard = nullptr;
  std::vector<Sent> sent;
};

// The strings list the keys left to right as they stand, Arabic included. An empty fourth means
// that no letter key stands on that line.
TEST_F(TestKeyboard, EveryLanguageHasItsRowsAndItsFourthRowWithoutWords) {
  struct Case {
    std::string language, row1, row2, row3, fourth;
    bool shift;
  };
  const std::vector<Case> cases = {
      {"french", LATIN_1, LATIN_2, LATIN_3, "àâçèéêëîïôùûü", true},
      {"gaelic", LATIN_1, LATIN_2, LATIN_3, "àèìòù", true},
      {"german", LATIN_1, LATIN_2, LATIN_3, "ßäöü", true},
      {"italian", LATIN_1, LATIN_2, LATIN_3, "àáèéìíòóùú", true},
      {"spanish", LATIN_1, LATIN_2, LATIN_3, "áéíñóú", true},
      {"english", LATIN_1, LATIN_2, LATIN_3, "", true},
      {"welsh", LATIN_1, LATIN_2, LATIN_3, "", true},
      {"polish", LATIN_1, LATIN_2, LATIN_3, "", true},
      {"portuguese", LATIN_1, LATIN_2, LATIN_3, "", true},
      {"chinese_hanzi", LATIN_1, LATIN_2, LATIN_3, "", true},
      {"chinese_pinyin", LATIN_1, LATIN_2, LATIN_3, "", true},
      {"maori", "aeghi", "kmnop", "rtuw", "āēīōū", true},
      {"russian", "йцукенгшщзхъ", "фывапролджэ", "ячсмитьбю", "", true},
      {"arabic", "ضصثقفغعهخحج", "شسيبلاتنمكطد", "ئءؤرذىةوزظأإآ", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    make(c.language);
    // The Russian letter rows all move down by the same amount, while "del" stays at y 0.
    const double drop = c.language == "russian" ? RUSSIAN_DROP : 0;
    EXPECT_EQ(rowAt(drop), c.row1);
    EXPECT_EQ(rowAt(ROW_PITCH + drop), c.row2);
    EXPECT_EQ(rowAt(2 * ROW_PITCH + drop), c.row3);
    EXPECT_EQ(rowAt(3 * ROW_PITCH + drop), c.fourth);
    EXPECT_EQ(keyboard->mySpecialChars, c.fourth);
    // Counts code points, not bytes, as é takes two bytes in UTF-8: French gives 29 + 13 = 42. The
    // exact total also shows that no letter key stands off the four lines and that shift and "del"
    // are not in allKeys.
    EXPECT_EQ(keyboard->allKeys.size(), platform::Unicode::length(c.row1 + c.row2 + c.row3 + c.fourth));
    EXPECT_EQ(keyboard->shiftKey != nullptr, c.shift);
    ASSERT_NE(keyboard->deleteKey, nullptr);
    EXPECT_EQ(keyboard->deleteKey->letter, "del");
    EXPECT_EQ(keyboard->deleteKey->y(), 0);
  }
}

// The row is ordered by code point, so & (0x26) comes before the apostrophe (0x27) and é (0xE9).
// The English apostrophe gets a second key although row 3 has one, and the capital Z of Zoo adds
// nothing. Arabic has no space in its three rows and gains one from the two-word entry.
TEST_F(TestKeyboard, TheFourthRowTakesTheWordsOtherCharactersInCodeOrder) {
  struct Case {
    std::string language;
    std::vector<std::string> words;
    std::string row3, fourth;
  };
  const std::vector<Case> cases = {
      // Upper case stays as in the word; plain Latin letters never get a key of their own.
      {"german", {"Äpfel"}, LATIN_3, "Äßäöü"},
      // A second hyphen, first in the row; the space is not added.
      {"french", {"arc-en-ciel"}, LATIN_3, "-àâçèéêëîïôùûü"},
      {"english", {"l'été", "rock & roll", "Zoo"}, LATIN_3, "&'é"},
      // Russian takes the missing characters, lower-cased, onto row 3: the space before ё.
      {"russian", {"Ёлка", "белый медведь"}, "ячсмитьбю ё", ""},
      // Arabic puts them on the fourth row.
      {"arabic", {"قطة", "ذئب", "كلب صغير", "ـ٣"}, "ئءؤرذىةوزظأإآ", " ـ٣"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    make(c.language, c.words);
    const double drop = c.language == "russian" ? RUSSIAN_DROP : 0;
    EXPECT_EQ(rowAt(2 * ROW_PITCH + drop), c.row3);
    EXPECT_EQ(rowAt(3 * ROW_PITCH + drop), c.fourth);
  }
}

// With keys 80 wide the pitch across is 80 * 1.05 = 84, so w stands at 20 + 84 = 104.
TEST_F(TestKeyboard, KeysStandOnAPitchOfOneAndAHalfTwentiethsOfTheirSize) {
  make("english");
  EXPECT_EQ(keyboard->allKeys[0]->bm->width(), 80);
  // Rows start 20, 80 and 140 from the left, keys 84 apart, rows 75.6 apart.
  EXPECT_DOUBLE_EQ(keyOf("q")->x(), 20);
  EXPECT_DOUBLE_EQ(keyOf("w")->x(), 104);
  EXPECT_DOUBLE_EQ(keyOf("a")->x(), 80);
  EXPECT_DOUBLE_EQ(keyOf("a")->y(), ROW_PITCH);
  EXPECT_DOUBLE_EQ(keyOf("z")->x(), 140);
  EXPECT_DOUBLE_EQ(keyOf("z")->y(), 2 * ROW_PITCH);
  // The shift key left of row 3, "del" flush with the right of everything else.
  EXPECT_DOUBLE_EQ(keyboard->shiftKey->x(), 20);
  EXPECT_DOUBLE_EQ(keyboard->shiftKey->y(), 2 * ROW_PITCH);
  EXPECT_NEAR(keyboard->deleteKey->x(), rightOfOtherKeys() - keyboard->deleteKey->width(), 0.01);
  // The key group is centred in the area.
  auto* group = keyboard->keyGroup;
  EXPECT_NEAR(group->x(), (AREA_WIDTH - group->width()) / 2, 0.01);
  EXPECT_NEAR(group->y(), (AREA_HEIGHT - group->height()) / 2, 0.01);
  // At 1040 or more, the loop in the last test, which stops at 980, has to shrink the keyboard.
  EXPECT_GE(keyboard->width(), AREA_WIDTH);

  make("russian");
  EXPECT_DOUBLE_EQ(keyOf("й")->y(), RUSSIAN_DROP);
  // This is 3 * 75.6, the fourth line without the drop, so shift stands 3.6 above the Russian
  // third row at 230.4.
  EXPECT_NEAR(keyboard->shiftKey->y(), 226.8, 1e-9);

  make("arabic");
  // Arabic has no shift key and its three rows start at the left edge without indents. The letter
  // checked next is the thirteenth of its row, hence twelve pitches along.
  for (const std::string& first : {"ض", "ش", "ئ"}) EXPECT_EQ(keyOf(first)->x(), 0) << first;
  EXPECT_DOUBLE_EQ(keyOf("آ")->x(), 12 * 84);

  make("maori");
  // Maori leaves a gap of 90 between the other keys and "del".
  EXPECT_NEAR(keyboard->deleteKey->x(), rightOfOtherKeys() - keyboard->deleteKey->width() + 90, 0.01);
}

// Thirteen keys of 80 need 13 * 80 + 12 * 4 = 1088, more than the area's 1040, while twelve need
// 1004 and keep their size. At 76.4, with gaps of 3.82, thirteen take 1039.04; at 76.5 they would
// take 1040.4. Spanish reaches the limit through its words: six characters of its own plus six or
// seven new ones.
TEST_F(TestKeyboard, ATooWideFourthRowNarrowsItsKeys) {
  struct Case {
    std::string language;
    std::vector<std::string> words;
    double keyWidth;
  };
  const std::vector<Case> cases = {
      {"french", {}, 76.4},                          // 13 keys
      {"spanish", {"ça", "où", "è", "ê", "û", "ë"}, 80},  // 12 keys
      {"spanish", {"ça", "où", "è", "ê", "û", "ë", "ï"}, 76.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language + " " + std::to_string(c.words.size()));
    make(c.language, c.words);
    const std::string fourth = rowAt(3 * ROW_PITCH);
    // Length and first letter go by code point, since these letters take more than one byte.
    const auto n = static_cast<double>(platform::Unicode::length(fourth));
    const auto* first = keyOf(platform::Unicode::codePoints(fourth)[0]);
    EXPECT_NEAR(first->bm->width(), c.keyWidth, 1e-6);
    EXPECT_NEAR(keyboard->shiftKey->bm->width(), c.keyWidth, 1e-6);
    EXPECT_NEAR(keyboard->deleteKey->bm->width(), c.keyWidth, 1e-6);
    // Rows 1 to 3 keep 80.
    EXPECT_EQ(keyOf("q")->bm->width(), 80);
    // Centred under the three rows built before it, as wide as their keys reach.
    double rowsRight = 0;
    for (auto* key : keyboard->allKeys)
      if (key->y() < 3 * ROW_PITCH) rowsRight = std::max(rowsRight, key->getBounds(keyboard->keyGroup).right());
    // The first row starts at 20, so that margin is not part of the rows' width.
    const double rowsWidth = rowsRight - 20;
    const double rowWidth = n * c.keyWidth + (n - 1) * 0.05 * c.keyWidth;
    // A row wider than those above it would start left of the group, so x is held at 0. Under rows
    // 956 wide, a row of 1039.04 gives 478 - 519.52, which is negative, and starts at 0.
    EXPECT_NEAR(first->x(), std::max(0.0, rowsWidth / 2 - rowWidth / 2), 1e-6);
  }
}

TEST_F(TestKeyboard, LetterKeysSendTheirCodeAndDelSendsBackspace) {
  make("french");
  press(*keyOf("é"));
  press(*keyOf("q"));
  press(*keyboard->deleteKey);
  // Ends the test on a wrong count, because the checks below index into sent.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].type, "key down");
  EXPECT_EQ(sent[0].charCode, 0xE9u);
  EXPECT_EQ(sent[0].keyCode, 0xE9u);
  EXPECT_EQ(sent[1].charCode, u'q');
  EXPECT_EQ(sent[2].type, "backspace");
  EXPECT_EQ(sent[2].charCode, 0u);
  EXPECT_EQ(sent[2].keyCode, 0u);
}

TEST_F(TestKeyboard, ShiftSwitchesEveryLetterButSharpS) {
  // The word adds an Ä key to the language's own ä, so the row starts as Äßäöü. Once shift has
  // been used, the two keys carry the same letter.
  make("german", std::vector<std::string>{"Äpfel"});
  press(*keyboard->shiftKey);
  EXPECT_TRUE(keyboard->shiftOn);
  EXPECT_EQ(rowAt(0), "QWERTYUIOP");
  EXPECT_EQ(rowAt(3 * ROW_PITCH), "ÄßÄÖÜ");
  // Full upper-casing turns ß into the two letters SS, which is no single key, so both letter and
  // label must stay as they are.
  EXPECT_EQ(dynamic_cast<platform::TextField*>(keyOf("ß")->tx)->text(), "ß");
  EXPECT_EQ(keyboard->shiftKey->letter, "^");
  EXPECT_EQ(keyboard->deleteKey->letter, "del");
  press(*keyOf("Ö"));
  EXPECT_EQ(sent.back().charCode, 0xD6u);
  // Twice: the word's Ä shows ä beside the other ä key.
  press(*keyboard->shiftKey);
  // Pressing Ö did not release shift; if it had, this second press would have switched it on
  // again.
  EXPECT_FALSE(keyboard->shiftOn);
  EXPECT_EQ(rowAt(3 * ROW_PITCH), "äßäöü");
  EXPECT_EQ(keyOf("ä", 0)->tx->text(), "ä");
  EXPECT_EQ(keyOf("ä", 1)->tx->text(), "ä");
  // Shift has a letter of its own, ^, but pressing it must not send that as a character.
  EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const Sent& s) { return s.charCode == u'^'; }));
}

TEST_F(TestKeyboard, AKeyCentresItsLabelThreePixelsAboveTheMiddle) {
  make("english");
  const WritingQuestionKeyboardKey& key = *keyOf("m");
  // The width is fixed and the height follows from the proportions of the background picture.
  EXPECT_NEAR(key.bm->height(), 80 * keyBack()->height() / keyBack()->width(), 1e-9);
  EXPECT_EQ(key.tx->width(), key.bm->width());
  EXPECT_EQ(key.tx->height(), key.bm->height());
  // The field covers the whole key, so centring has to go by the size of the text inside it.
  EXPECT_NEAR(key.tx->x(), (key.bm->width() - key.tx->textWidth()) / 2, 1e-9);
  EXPECT_NEAR(key.tx->y(), (key.bm->height() - key.tx->textHeight()) / 2 - 3, 1e-9);
  EXPECT_FALSE(key.tx->embedFonts());
  EXPECT_FALSE(key.tx->selectable());
}

// The keyboards as the writing section shows them: in the lower half of the section's white panel,
// scaled down until no wider than the section less 60.
TEST_F(TestKeyboard, PicturesOfTheKeyboards) {
  struct Picture {
    std::string language;
    std::vector<std::string> words;
  };
  const std::vector<Picture> pictures = {
      {"french", {"le chat", "l'éléphant", "arc-en-ciel"}},
      {"arabic", {"قطة", "كلب", "أرنب", "فأر"}},
      {"russian", {"ёлка", "кошка", "белый медведь"}},
      {"chinese_pinyin", {"māo", "gǒu", "tùzi", "lǎoshǔ"}},
  };
  // These keyboards do not go through make(), so nothing is recorded in sent and the fixture's
  // keyboard stays null.
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.language);
    auto* panel = stage->add(std::make_shared<platform::Sprite>());
    panel->setX(250);
    panel->setY(110);
    panel->graphics().beginFill(0xFFFFFF);
    panel->graphics().drawRoundRect(0, 0, 1040, 660, 20);
    panel->graphics().endFill();
    auto* made = panel->addChild(std::make_shared<WritingQuestionKeyboard>(
        AREA_WIDTH, AREA_HEIGHT, keyboardFormat(p.language), keyBack(), p.language, p.words));
    // The width changes with the scale, so it is read again after each step of 0.01. A keyboard
    // 1040 wide stops at 0.94, where it measures 977.6; at 0.95 it is still 988.
    while (made->width() > AREA_WIDTH - 60) {
      made->setScaleX(made->scaleX() - 0.01);
      made->setScaleY(made->scaleY() - 0.01);
    }
    // Centring needs the final width and so follows the loop: 977.6 gives x 31.2.
    made->setX((AREA_WIDTH - made->width()) / 2);
    made->setY(AREA_HEIGHT);
    stage->renderFrame();
    // A key has its letter even if nothing was drawn, so the label's own pixels are counted, and
    // only after the frame has been rendered.
    for (auto* key : made->allKeys) EXPECT_GT(inkedPixels(*key->tx), 10) << key->letter;
    snapshot("test_keyboard_" + p.language);
    // Takes the keyboard away with its panel, so it does not show in the next picture.
    stage->stage().removeChild(panel);
  }
}

}  // namespace
