/*
 * Builds the word attack keyboard of a language from row strings, chosen by comparing the
 * identifier with literals, and returns the token list KeyboardLayout::fromRows makes of them.
 * latin() puts the shared rows around a language's own; Arabic, pinyin, Maori and Russian, whose
 * letters don't fit QWERTY_ROW, list their rows themselves. Calls share no state.
 */
#include "games/spelling/keyboard/KeyboardManagerSettingsWordattack.h"

#include "games/spelling/keyboard/KeyboardLayout.h"

namespace {

constexpr const char* EDIT_ROW = "CapsLock ½ _ BackSpace ½ Delete";
constexpr const char* DIGITS_ROW = "1 2 3 4 5 6 7 8 9 0";
constexpr const char* QWERTY_ROW = "q w e r t y u i o p";
constexpr const char* HOME_ROW = "½ a s d f g h j k l _";
constexpr const char* BOTTOM_ROW = "- z x c v b n m '";
constexpr const char* SPACE_ROW = "_ Space Prev Next";
// For Gaelic and Welsh, whose bottom row also starts with _ and has neither the hyphen nor the
// apostrophe of BOTTOM_ROW.
constexpr const char* INDENTED_HOME_ROW = "_ a s d f g h j k l";

// A Latin keyboard: the edit keys, the digits, the QWERTY row and the home row, then the
// language's own rows and the space bar.
std::vector<std::string> latin(const char* homeRow, std::vector<std::string> ownRows) {
  // The language's own rows go between these four and SPACE_ROW, so two of them make seven rows,
  // as for German, and three make eight, as for English.
  std::vector<std::string> rows = {EDIT_ROW, DIGITS_ROW, QWERTY_ROW, homeRow};
  rows.insert(rows.end(), ownRows.begin(), ownRows.end());
  rows.push_back(SPACE_ROW);
  return KeyboardLayout::fromRows(rows);
}

}  // namespace

std::vector<std::string> KeyboardManagerSettingsWordattack::getSmallKeysArray(const std::string& language) {
  if (language == "arabic")
    return KeyboardLayout::fromRows({
        "_ Prev Next BackSpace Delete",
        "_ 1 2 3 4 5 6 7 8 9 0",
        "\u0636 \u0635 \u062B \u0642 \u0641 \u063A \u0639 \u0647 \u062E \u062D \u062C",
        "\u0634 \u0633 \u064A \u0628 \u0644 \u0627 \u062A \u0646 \u0645 \u0643 \u0637 \u062F",
        "\u0626 \u0621 \u0624 \u0631 \u0630 \u0649 \u0629 \u0648 \u0632 \u0638",
        "_ Space / \u0625 \u0623 \u0622 .",
    });
  // The four rows of marked vowels are the four tones in order, with the plain vowels below. All
  // five keep the order a e i o u ü, so a vowel has the same place in each.
  if (language == "chinese_pinyin")
    return KeyboardLayout::fromRows({
        "b c d f g l h j k m",
        "n p q r s t w x y z",
        "_ ā ē ī ō ū ǖ",
        "_ á é í ó ú ǘ",
        "_ ǎ ě ǐ ǒ ǔ ǚ",
        "_ à è ì ò ù ǜ",
        "_ a e i o u ü",
        "_ Space _ BackSpace",
    });
  // English and French have the hyphen in their last own row, so they write out a bottom row
  // without it instead of taking BOTTOM_ROW.
  if (language == "english")
    return latin(HOME_ROW, {"_ z x c v b n m '", "_ á à â é è ë ê î", "_ _ - ï ù ÿ ç ½"});
  if (language == "french")
    return latin(HOME_ROW, {"_ z x c v b n m '", "_ ç é à è ù â ê î", "_ - ½ ô û ë ï ü ½"});
  if (language == "gaelic")
    return latin(INDENTED_HOME_ROW, {"_ z x c v b n m", "_ _ à è ì ò ù"});
  if (language == "german")
    return latin(HOME_ROW, {BOTTOM_ROW, "_ ä ö ü ß"});
  if (language == "italian")
    return latin(HOME_ROW, {BOTTOM_ROW, "_ à è ì ò ù á é í", "_ _ _ ó ú ÿ ç ½"});
  if (language == "maori")
    return KeyboardLayout::fromRows({
        "",
        EDIT_ROW,
        DIGITS_ROW,
        "A Ā E Ē G H I Ī K M",
        "N O Ō P R T U Ū W",
        "_ _ _ - ' .",
        SPACE_ROW,
    });
  // The letter tokens are capitals, as for Maori; the Latin rows use small letters.
  if (language == "russian")
    return KeyboardLayout::fromRows({
        EDIT_ROW,
        DIGITS_ROW,
        "Й Ц У К Е Н Г Ш Щ З Х Ъ",
        "½ Ф Ы В А П Р О Л Д Ж Э _",
        "- Я Ч С М И Т Ь Б Ю Ё",
        SPACE_ROW,
    });
  if (language == "spanish")
    return latin(HOME_ROW, {BOTTOM_ROW, "_ á é í ó ú ñ ê î", "_ _ _ ï ù ÿ ç ½"});
  if (language == "welsh")
    return latin(INDENTED_HOME_ROW, {"_ z x c v b n m", "_ â ê î ô û ŷ ŵ ï"});
  return {};
}
