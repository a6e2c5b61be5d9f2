/*
 * Picks the rows for the language, adds keys for characters the word list needs, and places them
 * all in one group centred in the area. Added characters go on the fourth row, or for Russian at
 * the end of the third. Each key reports its press to one handler, which knows shift and delete by
 * pointer and sends any other key's current letter as a code. Shift rewrites the letters inside
 * the keys, so the code sent follows the case on show.
 */
#include "test/WritingQuestionKeyboard.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/display/MouseEvent.h"
#include "platform/text/Unicode.h"
#include "test/WritingQuestionKeyboardEvent.h"
#include "test/WritingQuestionKeyboardKey.h"

namespace {

using Characters = std::vector<std::string>;

// Each string is split into code points, one key for each, from left to right. The fourth string
// is sorted by code later, so its order here does not show.
struct Layout {
  std::string row1, row2, row3, fourth;
};

const Layout LATIN = {"qwertyuiop", "asdfghjkl", "zxcvbnm'- ", ""};

// The letters of each language; a language not listed types on the Latin rows alone.
const std::map<std::string, Layout>& layouts() {
  // Built on the first call and shared by later keyboards.
  static const std::map<std::string, Layout> table = {
      {"french", {LATIN.row1, LATIN.row2, LATIN.row3, "àèùéçâêîôûëïü"}},
      {"gaelic", {LATIN.row1, LATIN.row2, LATIN.row3, "àèìòù"}},
      {"german", {LATIN.row1, LATIN.row2, LATIN.row3, "äöüß"}},
      {"italian", {LATIN.row1, LATIN.row2, LATIN.row3, "àèìòùáéíóú"}},
      {"spanish", {LATIN.row1, LATIN.row2, LATIN.row3, "áéíóúñ"}},
      {"maori", {"aeghi", "kmnop", "rtuw", "āēīōū"}},
      {"russian", {"йцукенгшщзхъ", "фывапролджэ", "ячсмитьбю", ""}},
      {"arabic", {"ضصثقفغعهخحج", "شسيبلاتنمكطد", "ئءؤرذىةوزظأإآ", ""}},
  };
  return table;
}

// Latin letters and these neighbours never get a key of their own on the fourth row.
constexpr char32_t FIRST_PLAIN = 65, LAST_PLAIN = 123;
// Row offsets from the left, and how much lower every Russian row stands (in row pitch bases).
constexpr double ROW_OFFSETS[] = {20, 80, 140};
constexpr double RUSSIAN_DROP = 1.1;
// "del" of the Maori keyboard stands this much further right, clear of its short first row.
constexpr double MAORI_DELETE_SHIFT = 90;

// The code point of the first character, or 0 for an empty text. A surrogate pair is joined: D83D
// DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
char32_t codeOf(const std::string& character) {
  const std::u16string units = platform::Unicode::toUtf16(character);
  if (units.empty()) return 0;
  if (units[0] >= 0xD800 && units[0] < 0xDC00 && units.size() > 1)
    return 0x10000 + ((char32_t(units[0]) - 0xD800) << 10) + (char32_t(units[1]) - 0xDC00);
  return units[0];
}

bool has(const Characters& list, const std::string& c) { return std::find(list.begin(), list.end(), c) != list.end(); }

void sortByCode(Characters& characters) {
  std::stable_sort(characters.begin(), characters.end(),
                   [](const std::string& a, const std::string& b) { return codeOf(a) < codeOf(b); });
}

// The language's extra letters with every other character the words hold that is no plain Latin
// letter, no space and not there already, in code order.
Characters latinFourthRow(const std::string& extras, const std::vector<std::string>& words) {
  Characters row = platform::Unicode::codePoints(extras);
  const Characters own = row;
  for (const std::string& word : words)
    for (const std::string& c : platform::Unicode::codePoints(word)) {
      const char32_t code = codeOf(c);
      // For Spanish, "¿qué?" adds "¿" and "?": "q" and "u" are plain and "é" is among the extras.
      // Sorted, the row reads ? ¿ á é í ñ ó ú.
      if ((code < FIRST_PLAIN || code > LAST_PLAIN) && !has(own, c) && !has(row, c) && c != " ") row.push_back(c);
    }
  sortByCode(row);
  return row;
}

// The words' characters, in lower case, that stand on none of the rows (a space included).
Characters missingFromRows(const std::vector<Characters>& rows, const std::vector<std::string>& words) {
  Characters missing;
  for (const std::string& word : words)
    for (const std::string& c : platform::Unicode::codePoints(word)) {
      // The rows hold lower case only, so a capital must be lowered before the search or it would
      // get a second key.
      const std::string lower = platform::Unicode::toLower(c);
      const bool onRows = std::any_of(rows.begin(), rows.end(), [&](const Characters& r) { return has(r, lower); });
      if (!onRows && !has(missing, lower)) missing.push_back(lower);
    }
  sortByCode(missing);
  return missing;
}

std::string joined(const Characters& characters) {
  std::string text;
  for (const std::string& c : characters) text += c;
  return text;
}

}  // namespace

WritingQuestionKeyboard::WritingQuestionKeyboard(double width, double height, const platform::TextFormat& format,
                                                 std::shared_ptr<platform::Bitmap> keyBack, std::string language,
                                                 std::optional<std::vector<std::string>> wordList)
    : myWidth(width),
      myHeight(height),
      myTextFormat(format),
      myKeyBack(std::move(keyBack)),
      myLanguage(std::move(language)),
      myWordList(std::move(wordList)) {
  graphics().beginFill(0x000000, 0);
  graphics().drawRect(0, 0, myWidth, myHeight);
  graphics().endFill();

  const auto found = layouts().find(myLanguage);
  const Layout& layout = found == layouts().end() ? LATIN : found->second;
  std::vector<Characters> rows = {platform::Unicode::codePoints(layout.row1), platform::Unicode::codePoints(layout.row2),
                                  platform::Unicode::codePoints(layout.row3)};
  // Without a word list only the layout's own letters get keys.
  const std::vector<std::string> words = myWordList.value_or(std::vector<std::string>{});
  Characters fourthRow;
  if (myLanguage == "arabic") {
    fourthRow = missingFromRows(rows, words);
  } else if (myLanguage == "russian") {
    // The missing characters are all found before the first is added, so the rows do not change
    // while they are searched. "два ёжа" adds a space and then "ё". The fourth row, and with it
    // mySpecialChars, stays empty.
    for (const std::string& c : missingFromRows(rows, words)) rows[2].push_back(c);
  } else {
    fourthRow = latinFourthRow(layout.fourth, words);
  }
  mySpecialChars = joined(fourthRow);
  layOut(std::move(rows), fourthRow);
}

// The order of steps matters: the fourth row is centred by the width of the three rows already
// placed, "del" by the width of all keys before it, and the group is centred last.
void WritingQuestionKeyboard::layOut(std::vector<Characters> rows, const Characters& fourthRow) {
  keyGroup = addChild(std::make_shared<platform::Sprite>());
  keyGroup->setName("keys");
  const bool arabic = myLanguage == "arabic", russian = myLanguage == "russian";
  const double drop = russian ? RUSSIAN_DROP * KEY_HEIGHT : 0;
  const double rowPitch = PITCH * KEY_HEIGHT;
  double w = KEY_WIDTH;

  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The offsets cover three rows, so no more may be passed in.
    const double offset = arabic ? 0 : ROW_OFFSETS[r];
    for (std::size_t i = 0; i < rows[r].size(); ++i)
      allKeys.push_back(addKey(rows[r][i], w, offset + static_cast<double>(i) * PITCH * w,
                               static_cast<double>(r) * rowPitch + drop));
  }

  const auto n = static_cast<double>(fourthRow.size());
  // Width of n keys with n - 1 gaps of 5% of a key. The 13 French extras at width 80 take 13 * 80
  // + 12 * 4 = 1088; in an area 1000 wide the loop stops at about 73.5. The narrowed width also
  // goes to "^" and "del" below.
  auto rowWidth = [&] { return n * w + (n - 1) * (PITCH - 1) * w; };
  if (n > 0) {
    while (rowWidth() > myWidth) w -= WIDTH_STEP;
    // A row wider than the three above starts at 0, not left of the group.
    const double offset = arabic ? 0 : std::max(0.0, keyGroup->width() / 2 - rowWidth() / 2);
    for (std::size_t i = 0; i < fourthRow.size(); ++i)
      allKeys.push_back(addKey(fourthRow[i], w, offset + static_cast<double>(i) * PITCH * w, 3 * rowPitch + drop));
  }

  if (!arabic) shiftKey = addKey(SHIFT_KEY, w, ROW_OFFSETS[0], (russian ? 3 : 2) * rowPitch);
  // Added at the left first, so that its own place does not widen the group measured on the next
  // line.
  deleteKey = addKey(DELETE_KEY, w, 0, 0);
  deleteKey->setX(keyGroup->width() - deleteKey->width() + (myLanguage == "maori" ? MAORI_DELETE_SHIFT : 0));

  keyGroup->setX((myWidth - keyGroup->width()) / 2);
  keyGroup->setY((myHeight - keyGroup->height()) / 2);
}

WritingQuestionKeyboardKey* WritingQuestionKeyboard::addKey(const std::string& letter, double width, double x,
                                                            double y) {
  auto key = std::make_shared<WritingQuestionKeyboardKey>(width, width, letter, myTextFormat, myKeyBack);
  // The name keeps the letter as laid out; a later shift changes only the key's letter.
  key->setName("key_" + letter);
  key->setX(x);
  key->setY(y);
  key->originalPosition = {x, y};
  key->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &WritingQuestionKeyboard::keyPressed);
  // The group keeps the key alive; the pointers held in allKeys, shiftKey and deleteKey do not own
  // it.
  return keyGroup->addChild(std::move(key));
}

void WritingQuestionKeyboard::shift() {
  shiftOn = !shiftOn;
  // Each key flips its own state and ignores the value passed, so keys stay in step with shiftOn
  // only while they are flipped together here.
  for (WritingQuestionKeyboardKey* key : allKeys) key->shift(shiftOn);
}

void WritingQuestionKeyboard::keyPressed(platform::MouseEvent& event) {
  auto* key = dynamic_cast<WritingQuestionKeyboardKey*>(event.currentTarget());
  if (!key) return;
  // On the Arabic keyboard shiftKey is null and no key matches it.
  if (key == shiftKey) {
    shift();
  } else if (key == deleteKey) {
    WritingQuestionKeyboardEvent backspace(WritingQuestionKeyboardEvent::BACKSPACE);
    dispatchEvent(backspace);
  } else {
    // Read at the press: "q" sends 113, and after a shift "Q" sends 81. The event does not bubble,
    // so owners must listen on the keyboard itself.
    const char32_t code = codeOf(key->letter);
    WritingQuestionKeyboardEvent down(WritingQuestionKeyboardEvent::KEY_DOWN, false, false, code, code);
    dispatchEvent(down);
  }
}
