/*
 * Checks the key lists behind the on-screen keyboards at two levels. The first tests turn tables
 * of readable rows into tokens with tokensOf() and compare them with what the two settings classes
 * return. The later ones hand the same lists to a KeyboardManager and check what gets built: rows,
 * widths, special keys, letter case, and which physical keys are refused. The tables share one
 * token form with the settings: "NL" starts a new row, an empty string is a gap of one pitch,
 * "0.5" is half a gap, and other tokens are keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "games/spelling/keyboard/KeyboardManagerSettingsDictation.h"
#include "games/spelling/keyboard/KeyboardManagerSettingsWordattack.h"
#include "games/spelling/keyboard/KeyboardFixture.h"

namespace keyboard_test {
namespace {

// The layouts as the learners' keyboards are drawn up, one row a line from the top: "[n]" stands
// for n empty pitches, "[½]" for half a pitch, "U+XXXX" for that character, "(empty)" for a row
// without keys.
using Rows = std::vector<std::string>;

// Expected full layouts by language identifier. The map is built on the first call and handed out
// by reference, so callers share it unchanged. The order of words in a row is the order of the
// tokens, while the amount of space between them does not matter.
const std::map<std::string, Rows>& fullRows() {
  static const std::map<std::string, Rows> rows = {
      {"arabic",
       {"Tab 1 2 3 4 5 6 7 8 9 0 BackSpace Delete",
        "U+0636 U+0635 U+062B U+0642 U+0641 U+063A U+0639 U+0647 U+062E U+062D U+062C [1] Prev Next",
        "U+0634 U+0633 U+064A U+0628 U+0644 U+0627 U+062A U+0646 U+0645 U+0643 U+0637 U+062F",
        "U+0626 U+0621 U+0624 U+0631 U+0630 U+0649 U+0629 U+0648 U+0632 U+0638 [1]",
        "[3] Space / U+0625 U+0623 U+0622"}},
      {"chinese_pinyin",
       {"[2] b c d f g l h j k m BackSpace", "[3] n p q r s t w x y z", "[4] ā ē ī ō ū ǖ á é í ó ú ǘ",
        "[5] ǎ ě ǐ ǒ ǔ ǚ à è ì ò ù ǜ", "[5] - a e i o u ü Space"}},
      {"english",
       {"Tab 1 2 3 4 5 6 7 8 9 0 BackSpace Delete", "[2] q w e r t y u i o p Prev Next",
        "CapsLock a s d f g h j k l [1] é -", "[3] z x c v b n m [2] ' .", "[4] Space"}},
      {"french",
       {"Tab 1 2 3 4 5 6 7 8 9 0 BackSpace Delete", "[2] q w e r t y u i o p [1] - ' . Prev Next",
        "CapsLock a s d f g h j k l [1] ù û ü ÿ à", "[3] z x c v b n m [2] â æ ç é è",
        "[4] Space [2] ê ë ï î ô œ"}},
      {"gaelic",
       {"Tab 1 2 3 4 5 6 7 8 9 0 BackSpace Delete", "[2] q w e r t y u i o p Prev Next",
        "CapsLock a s d f g h j k l [1] é -", "[3] z x c v b n m [2] ' .", "[4] à è ì ò ù [1] Space"}},
      {"german",
       {"Tab 1 2 3 4 5 6 7 8 9 0 BackSpace Delete", "[2] q w e r t y u i o p Prev Next",
        "CapsLock a s d f g h j k l", "[3] z x c v b n m [2] - ' .", "[4] Space [2] ä ö ü ß"}},
      {"italian",
       {"Tab 1 2 3 4 5 6 7 8 9 0 BackSpace Delete", "[2] q w e r t y u i o p Prev Next",
        "CapsLock a s d f g h j k l [1] - ' .", "[3] z x c v b n m [2] à è é", "[4] Space [2] ì ò ó ù"}},
      {"maori",
       {"Tab 1 2 3 4 5 6 7 8 9 0 BackSpace Delete", "[2] A Ā E Ē G H I Ī K M Prev Next",
        "CapsLock N O Ō P R T U Ū W", "[4] Space [2] ' ."}},
      {"russian",
       {"Tab 1 2 3 4 5 6 7 8 9 0 BackSpace Delete", "[2] й ц у к е н г ш щ з х ъ Prev Next",
        "CapsLock ф ы в а п р о л д ж э", "[3] я ч с м и т ь б ю ё", "[4] Space [2] - ' ."}},
      {"spanish",
       {"Tab 1 2 3 4 5 6 7 8 9 0 BackSpace Delete", "[2] q w e r t y u i o p Prev Next",
        "CapsLock a s d f g h j k l [1] - ' .", "[3] z x c v b n m [2] ¿ ¡ á é", "[4] Space [2] í ñ ó ú ü"}},
      {"welsh",
       {"Tab 1 2 3 4 5 6 7 8 9 0 BackSpace Delete", "[2] q w e r t y u i o p Prev Next",
        "CapsLock a s d f g h j k l [1] é -", "[3] z x c v b n m [2] ' .", "[2] â ê î ô û ŷ ŵ ï [1] Space"}},
  };
  return rows;
}

// Expected small layouts, in the same notation. A first row such as "CapsLock [½] [1] BackSpace
// [½] Delete" stands for six tokens: CapsLock, 0.5, an empty string, BackSpace, 0.5 and Delete.
// The Russian letters are capitals here and small in the full layout, because the comparison is
// made with the raw tokens and not with the labels on the built keys.
const std::map<std::string, Rows>& smallRows() {
  static const std::map<std::string, Rows> rows = {
      {"arabic",
       {"[1] Prev Next BackSpace Delete", "[1] 1 2 3 4 5 6 7 8 9 0",
        "U+0636 U+0635 U+062B U+0642 U+0641 U+063A U+0639 U+0647 U+062E U+062D U+062C",
        "U+0634 U+0633 U+064A U+0628 U+0644 U+0627 U+062A U+0646 U+0645 U+0643 U+0637 U+062F",
        "U+0626 U+0621 U+0624 U+0631 U+0630 U+0649 U+0629 U+0648 U+0632 U+0638",
        "[1] Space / U+0625 U+0623 U+0622 ."}},
      {"chinese_pinyin",
       {"b c d f g l h j k m", "n p q r s t w x y z", "[1] ā ē ī ō ū ǖ", "[1] á é í ó ú ǘ", "[1] ǎ ě ǐ ǒ ǔ ǚ",
        "[1] à è ì ò ù ǜ", "[1] a e i o u ü", "[1] Space [1] BackSpace"}},
      {"english",
       {"CapsLock [½] [1] BackSpace [½] Delete", "1 2 3 4 5 6 7 8 9 0", "q w e r t y u i o p",
        "[½] a s d f g h j k l [1]", "[1] z x c v b n m '", "[1] á à â é è ë ê î", "[2] - ï ù ÿ ç [½]",
        "[1] Space Prev Next"}},
      {"french",
       {"CapsLock [½] [1] BackSpace [½] Delete", "1 2 3 4 5 6 7 8 9 0", "q w e r t y u i o p",
        "[½] a s d f g h j k l [1]", "[1] z x c v b n m '", "[1] ç é à è ù â ê î", "[1] - [½] ô û ë ï ü [½]",
        "[1] Space Prev Next"}},
      {"gaelic",
       {"CapsLock [½] [1] BackSpace [½] Delete", "1 2 3 4 5 6 7 8 9 0", "q w e r t y u i o p",
        "[1] a s d f g h j k l", "[1] z x c v b n m", "[2] à è ì ò ù", "[1] Space Prev Next"}},
      {"german",
       {"CapsLock [½] [1] BackSpace [½] Delete", "1 2 3 4 5 6 7 8 9 0", "q w e r t y u i o p",
        "[½] a s d f g h j k l [1]", "- z x c v b n m '", "[1] ä ö ü ß", "[1] Space Prev Next"}},
      {"italian",
       {"CapsLock [½] [1] BackSpace [½] Delete", "1 2 3 4 5 6 7 8 9 0", "q w e r t y u i o p",
        "[½] a s d f g h j k l [1]", "- z x c v b n m '", "[1] à è ì ò ù á é í", "[3] ó ú ÿ ç [½]",
        "[1] Space Prev Next"}},
      {"maori",
       {"(empty)", "CapsLock [½] [1] BackSpace [½] Delete", "1 2 3 4 5 6 7 8 9 0", "A Ā E Ē G H I Ī K M",
        "N O Ō P R T U Ū W", "[3] - ' .", "[1] Space Prev Next"}},
      {"russian",
       {"CapsLock [½] [1] BackSpace [½] Delete", "1 2 3 4 5 6 7 8 9 0", "Й Ц У К Е Н Г Ш Щ З Х Ъ",
        "[½] Ф Ы В А П Р О Л Д Ж Э [1]", "- Я Ч С М И Т Ь Б Ю Ё", "[1] Space Prev Next"}},
      {"spanish",
       {"CapsLock [½] [1] BackSpace [½] Delete", "1 2 3 4 5 6 7 8 9 0", "q w e r t y u i o p",
        "[½] a s d f g h j k l [1]", "- z x c v b n m '", "[1] á é í ó ú ñ ê î", "[3] ï ù ÿ ç [½]",
        "[1] Space Prev Next"}},
      {"welsh",
       {"CapsLock [½] [1] BackSpace [½] Delete", "1 2 3 4 5 6 7 8 9 0", "q w e r t y u i o p",
        "[1] a s d f g h j k l", "[1] z x c v b n m", "[1] â ê î ô û ŷ ŵ ï", "[1] Space Prev Next"}},
  };
  return rows;
}

// Encodes one code point as UTF-8 in one, two or three bytes, which reaches up to U+FFFF; larger
// codes would need a fourth byte. The codes in the tables, U+0621 to U+064A, take the two-byte
// branch.
std::string utf8(std::uint32_t code) {
  std::string out;
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    // The lead byte carries the upper bits and the next byte the lower six. For U+0636, 0x636 >> 6
    // is 0x18, giving 0xD8, and the low bits 0x36 give 0xB6.
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
  return out;
}

// Turns readable rows into the flat list that the settings return. The rows "[2] q" and "(empty)"
// followed by "a" become "", "", "q", "NL", "NL", "a".
std::vector<std::string> tokensOf(const Rows& rows) {
  std::vector<std::string> tokens;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The row break goes between rows, so there is none before the first or after the last.
    if (r > 0) tokens.push_back("NL");
    std::istringstream words(rows[r]);
    for (std::string word; words >> word;) {
      // Adds no token, yet the row still counts for the breaks. That is how the small Maori layout
      // comes to begin with "NL".
      if (word == "(empty)") continue;
      // Has to come before the general bracket case, where std::stoul would throw on "½" because
      // it is not a number.
      if (word == "[½]") {
        tokens.push_back("0.5");
      } else if (word.size() >= 3 && word.front() == '[' && word.back() == ']') {
        // Adds as many empty strings as the number in the brackets says, so "[3]" becomes three
        // separate gaps and not one wide one.
        tokens.insert(tokens.end(), std::stoul(word.substr(1, word.size() - 2)), "");
      } else if (word.rfind("U+", 0) == 0) {
        // The digits after "U+" are read as hexadecimal.
        tokens.push_back(utf8(std::stoul(word.substr(2), nullptr, 16)));
      } else {
        // What remains stands for itself: letters, digits, punctuation, and key names such as
        // BackSpace.
        tokens.push_back(word);
      }
    }
  }
  return tokens;
}

TEST(KeyboardLayouts, FullLayoutsHoldExactlyTheirRows) {
  // Vectors are compared whole, so a missing gap, an extra row break or two swapped keys fails the
  // language named in the message.
  for (const auto& [language, rows] : fullRows())
    EXPECT_EQ(KeyboardManagerSettingsDictation::getKeysArray(language), tokensOf(rows)) << language;
}

TEST(KeyboardLayouts, SmallLayoutsHoldExactlyTheirRows) {
  for (const auto& [language, rows] : smallRows())
    EXPECT_EQ(KeyboardManagerSettingsWordattack::getSmallKeysArray(language), tokensOf(rows)) << language;
}

// Identifiers have to match exactly, capitals included: "french" has a layout and "French" has
// none. An unknown identifier gives an empty list in both classes and not some default layout.
TEST(KeyboardLayouts, OtherIdentifiersGiveNoKeys) {
  for (const std::string language :
       {"chinese_hanzi", "polish", "portuguese", "chinese", "French", "Arabic", "Chinese_pinyin", "Welsh", ""}) {
    EXPECT_TRUE(KeyboardManagerSettingsDictation::getKeysArray(language).empty()) << language;
    EXPECT_TRUE(KeyboardManagerSettingsWordattack::getSmallKeysArray(language).empty()) << language;
  }
}

// Guards against a shared list: if a call handed out the stored tokens themselves, clearing or
// changing one result would spoil the next one.
TEST(KeyboardLayouts, EveryCallGivesANewListOfTheSameTokens) {
  auto first = KeyboardManagerSettingsDictation::getKeysArray("german");
  // Copied before the list is cleared, so the second call is compared with the untouched tokens.
  const auto pristine = first;
  first.clear();
  EXPECT_EQ(KeyboardManagerSettingsDictation::getKeysArray("german"), pristine);
  auto small = KeyboardManagerSettingsWordattack::getSmallKeysArray("maori");
  small.front() = "changed";
  // The first token is a row break because the small Maori layout has an empty top row.
  EXPECT_EQ(KeyboardManagerSettingsWordattack::getSmallKeysArray("maori").front(), "NL");
}

// Rows, keys, the right edge of the widest row and the special keys, as built on the keyboard.
struct Measure {
  std::string language;
  bool small;
  // Rows are counted down to the lowest key, so an empty row above it is included. Keys include
  // the special ones but not the gaps: full English has 13 + 12 + 12 + 9 + 1 = 47.
  int rows, keys;
  // In pixels from the left of the keyboard's container, measured to the far side of the key that
  // reaches furthest.
  double rightEdge;
  std::set<std::string> specials;
};

// Besides being the expected set for many layouts, this is the list by which the measuring test
// tells special keys from ordinary ones. A new special key has to be added here to be noticed at
// all.
const std::set<std::string> ALL_SEVEN = {"Tab", "Prev", "Next", "BackSpace", "Delete", "Space", "CapsLock"};
// The set for most small layouts, which have no Tab key.
const std::set<std::string> BUT_TAB = {"Prev", "Next", "BackSpace", "Delete", "Space", "CapsLock"};
const std::set<std::string> PINYIN = {"BackSpace", "Space"};

// Gives these tests a suite name of their own on the keyboard fixture, whose SetUp() makes a new
// board and manager for each test.
class BuiltLayouts : public KeyboardFixture {};

// Builds every layout in turn with one manager and measures the keys it then holds. Each
// createKeyboard() call has to replace the keys of the one before, or the counts would grow from
// line to line.
TEST_F(BuiltLayouts, MeasureAsDrawnUp) {
  const std::vector<Measure> table = {
      {"arabic", false, 5, 53, 1294, {"Tab", "Prev", "Next", "BackSpace", "Delete", "Space"}},
      {"chinese_pinyin", false, 5, 53, 1336, PINYIN},
      {"english", false, 5, 47, 1294, ALL_SEVEN},
      {"french", false, 5, 62, 1484, ALL_SEVEN},
      {"gaelic", false, 5, 52, 1294, ALL_SEVEN},
      {"german", false, 5, 50, 1294, ALL_SEVEN},
      {"italian", false, 5, 53, 1294, ALL_SEVEN},
      {"maori", false, 4, 38, 1294, ALL_SEVEN},
      {"russian", false, 5, 53, 1340, ALL_SEVEN},
      {"spanish", false, 5, 55, 1294, ALL_SEVEN},
      {"welsh", false, 5, 55, 1294, ALL_SEVEN},
      {"arabic", true, 6, 53, 952, {"Prev", "Next", "BackSpace", "Delete", "Space"}},
      {"chinese_pinyin", true, 8, 52, 838, PINYIN},
      {"english", true, 8, 56, 818, BUT_TAB},
      {"french", true, 8, 57, 818, BUT_TAB},
      {"gaelic", true, 7, 47, 818, BUT_TAB},
      {"german", true, 7, 48, 818, BUT_TAB},
      {"italian", true, 8, 56, 818, BUT_TAB},
      {"maori", true, 7, 38, 818, BUT_TAB},
      {"russian", true, 6, 50, 952, BUT_TAB},
      {"spanish", true, 8, 56, 818, BUT_TAB},
      {"welsh", true, 7, 50, 818, BUT_TAB},
  };
  for (const Measure& m : table) {
    // The container need not be on the stage, since positions and sizes are read from the keys and
    // nothing is pressed.
    auto container = std::make_shared<platform::Sprite>();
    manager->createKeyboard(*container,
                            m.small ? KeyboardManagerSettingsWordattack::getSmallKeysArray(m.language)
                                    : KeyboardManagerSettingsDictation::getKeysArray(m.language),
                            FONT, false, false, false, false);
    double right = 0, lowest = 0;
    std::set<std::string> specials;
    for (const auto& key : manager->keys()) {
      // The widest row differs between layouts and need not be the first, so the maximum is taken
      // over all the keys.
      right = std::max(right, key->x() + key->width());
      lowest = std::max(lowest, key->y());
      const std::string label = labelOf(*key);
      // Letters and digits are passed over; a special key that appears twice would still count
      // once in the set, though the number of keys would give it away.
      if (ALL_SEVEN.count(label)) specials.insert(label);
    }
    SCOPED_TRACE(m.language + (m.small ? " small" : " full"));
    // Rows lie 68 px apart, starting at 0. In a layout of five rows the lowest keys are at 272,
    // and 272 / 68 + 1 = 5.
    EXPECT_EQ(int(lowest / 68) + 1, m.rows);
    EXPECT_EQ(int(manager->keys().size()), m.keys);
    EXPECT_DOUBLE_EQ(right, m.rightEdge);
    EXPECT_EQ(specials, m.specials);
  }
}

TEST_F(BuiltLayouts, MaoriSmallKeysStartOnTheSecondRow) {
  auto container = std::make_shared<platform::Sprite>();
  manager->createKeyboard(*container, KeyboardManagerSettingsWordattack::getSmallKeysArray("maori"), FONT, false,
                          false, false, false);
  // Starts above any real position, so the first key compared replaces it.
  double highest = 1e9;
  for (const auto& key : manager->keys()) highest = std::min(highest, key->y());
  // One row pitch down: the leading "NL" moves the keys although no key stands in the row above.
  EXPECT_EQ(highest, 68);
}

// The tokens of this layout are capitals, but the keys start out with small letters, and CapsLock
// switches the labels as well as what is typed.
TEST_F(BuiltLayouts, CapitalTokensGiveSmallLetterKeysUntilCapsLock) {
  build(KeyboardManagerSettingsWordattack::getSmallKeysArray("russian"));
  // Three special keys and ten digits take indices 0 to 12. The gaps in the first row make no keys
  // and so do not shift the index.
  EXPECT_EQ(labels()[13], "й");  // after CapsLock, BackSpace, Delete and the digits
  // press() looks a key up by its current label, so this also fails if the key reads "Ж" before
  // CapsLock.
  press("ж");
  EXPECT_EQ(field->text(), "ж");
  press("CapsLock");
  press("Ж");
  EXPECT_EQ(field->text(), "жЖ");
}

// Sends physical keys whose counterpart is not on the built keyboard, and expects no text, no
// change of case and no event from them.
TEST_F(BuiltLayouts, WhatALayoutLacksCannotBeTypedFromThePhysicalKeyboard) {
  struct Case {
    std::string language;
    bool small;
    std::uint32_t keyCode, charCode;
  };
  // Each language is paired with a key that its table above leaves out: Tab, CapsLock, the
  // apostrophe, or ç (U+00E7) for full German. A key added to one of these layouts makes its case
  // here invalid.
  const std::vector<Case> cases = {
      {"english", true, TAB, 0},         {"arabic", false, CAPS_LOCK, 0}, {"chinese_pinyin", true, CAPS_LOCK, 0},
      {"arabic", false, 222, '\''},      {"chinese_pinyin", false, 222, '\''}, {"gaelic", true, 222, '\''},
      {"russian", true, 222, '\''},      {"welsh", true, 222, '\''},      {"german", false, 0, 0xE7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    auto container = std::make_shared<platform::Sprite>();
    board->addChild(container);
    manager->createKeyboard(*container,
                            c.small ? KeyboardManagerSettingsWordattack::getSmallKeysArray(c.language)
                                    : KeyboardManagerSettingsDictation::getKeysArray(c.language),
                            FONT, false, false, false, false);
    auto box = manager->createInputTextField("ab", FIELD_FONT, 0, 0, FIELD_WIDTH, FIELD_HEIGHT, FONT, false);
    auto* tf = dynamic_cast<platform::TextField*>(box->getChildByName("tf"));
    // The field gets the focus and the keyboard is opened first, so that a refusal comes from the
    // layout and not from a keyboard that was not listening.
    manager->focusIn(*tf);
    manager->openKeyboard();
    manager->changeText();
    // Building and focusing can raise events of their own; they are dropped so that the last check
    // sees those of the key press alone.
    events.clear();
    // Remembered because CapsLock leaves the text alone: for those cases, a change of this flag is
    // what would show that the key got through.
    const bool wasLower = manager->isLowerCase;
    stage->key(c.keyCode, c.charCode);
    EXPECT_EQ(tf->text(), "ab");
    EXPECT_EQ(manager->isLowerCase, wasLower);
    EXPECT_TRUE(events.empty());
  }
}

}  // namespace
}  // namespace keyboard_test
