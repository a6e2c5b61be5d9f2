/*
 * Picks the dictation keyboard of a language by comparing the identifier with one literal after
 * another, and returns the tokens KeyboardLayout::fromRows makes of its row strings. Keyboards
 * that share the first two rows go through latin(); the others spell out their rows. row() appends
 * a language's own keys to a shared row. Nothing is kept between calls.
 */
#include "games/spelling/keyboard/KeyboardManagerSettingsDictation.h"

#include <utility>

#include "games/spelling/keyboard/KeyboardLayout.h"

namespace {

constexpr const char* DIGITS_ROW = "Tab 1 2 3 4 5 6 7 8 9 0 BackSpace Delete";
constexpr const char* QWERTY_ROW = "_ _ q w e r t y u i o p Prev Next";
constexpr const char* HOME_ROW = "CapsLock a s d f g h j k l";
constexpr const char* BOTTOM_LETTERS = "_ _ _ z x c v b n m _ _";
constexpr const char* SPACE_ROW = "_ _ _ _ Space";

// The added space keeps the last key of start and the first key of rest apart: row(HOME_ROW, "_ é
// -") gives "CapsLock a s d f g h j k l _ é -".
std::string row(const char* start, const char* rest) { return std::string(start) + " " + rest; }

// A Latin keyboard: Tab and the digits, the QWERTY row, then the language's own three rows.
std::vector<std::string> latin(std::string homeRow, std::string bottomRow, std::string spaceRow) {
  return KeyboardLayout::fromRows({DIGITS_ROW, QWERTY_ROW, std::move(homeRow), std::move(bottomRow), std::move(spaceRow)});
}

}  // namespace

std::vector<std::string> KeyboardManagerSettingsDictation::getKeysArray(const std::string& language) {
  if (language == "arabic")
    return KeyboardLayout::fromRows({
        DIGITS_ROW,
        "\u0636 \u0635 \u062B \u0642 \u0641 \u063A \u0639 \u0647 \u062E \u062D \u062C _ Prev Next",
        "\u0634 \u0633 \u064A \u0628 \u0644 \u0627 \u062A \u0646 \u0645 \u0643 \u0637 \u062F",
        "\u0626 \u0621 \u0624 \u0631 \u0630 \u0649 \u0629 \u0648 \u0632 \u0638 _",
        "_ _ _ Space / \u0625 \u0623 \u0622",
    });
  // The marked vowels stand by tone: first and second in the third row, third and fourth in the
  // row below, each run in the order a e i o u ü. Tab, the digits, Delete, Prev and Next are
  // absent here.
  if (language == "chinese_pinyin")
    return KeyboardLayout::fromRows({
        "_ _ b c d f g l h j k m BackSpace",
        "_ _ _ n p q r s t w x y z",
        "_ _ _ _ ā ē ī ō ū ǖ á é í ó ú ǘ",
        "_ _ _ _ _ ǎ ě ǐ ǒ ǔ ǚ à è ì ò ù ǜ",
        "_ _ _ _ _ - a e i o u ü Space",
    });
  if (language == "english")
    return latin(row(HOME_ROW, "_ é -"), row(BOTTOM_LETTERS, "' ."), SPACE_ROW);
  // Punctuation stands between p and Prev, so latin() with its fixed QWERTY_ROW doesn't fit.
  if (language == "french")
    return KeyboardLayout::fromRows({
        DIGITS_ROW,
        "_ _ q w e r t y u i o p _ - ' . Prev Next",
        row(HOME_ROW, "_ ù û ü ÿ à"),
        row(BOTTOM_LETTERS, "â æ ç é è"),
        row(SPACE_ROW, "_ _ ê ë ï î ô œ"),
    });
  // The accents come before Space in the last row, so it is written out; row(SPACE_ROW, ...) could
  // only add keys after Space.
  if (language == "gaelic")
    return latin(row(HOME_ROW, "_ é -"), row(BOTTOM_LETTERS, "' ."), "_ _ _ _ à è ì ò ù _ Space");
  if (language == "german")
    return latin(HOME_ROW, row(BOTTOM_LETTERS, "- ' ."), row(SPACE_ROW, "_ _ ä ö ü ß"));
  if (language == "italian")
    return latin(row(HOME_ROW, "_ - ' ."), row(BOTTOM_LETTERS, "à è é"), row(SPACE_ROW, "_ _ ì ò ó ù"));
  if (language == "maori")
    return KeyboardLayout::fromRows({
        DIGITS_ROW,
        "_ _ A Ā E Ē G H I Ī K M Prev Next",
        "CapsLock N O Ō P R T U Ū W",
        row(SPACE_ROW, "_ _ ' ."),
    });
  if (language == "russian")
    return KeyboardLayout::fromRows({
        DIGITS_ROW,
        "_ _ й ц у к е н г ш щ з х ъ Prev Next",
        "CapsLock ф ы в а п р о л д ж э",
        "_ _ _ я ч с м и т ь б ю ё",
        row(SPACE_ROW, "_ _ - ' ."),
    });
  if (language == "spanish")
    return latin(row(HOME_ROW, "_ - ' ."), row(BOTTOM_LETTERS, "¿ ¡ á é"), row(SPACE_ROW, "_ _ í ñ ó ú ü"));
  if (language == "welsh")
    return latin(row(HOME_ROW, "_ é -"), row(BOTTOM_LETTERS, "' ."), "_ _ â ê î ô û ŷ ŵ ï _ Space");
  // Also reached by a known language in another case, such as "English".
  return {};
}
