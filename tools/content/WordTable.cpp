/*
 * Parses a topic's tab-separated table into words, checking it strictly so that the generators can
 * rely on the result. The text is cut into numbered rows of cells, the header decides which of two
 * layouts applies, and both layouts produce the same Topic structure. The first problem found
 * throws a TableError, so no partial topic is returned. On success there is at least one word, and
 * each word has a form with text and picture for every content language.
 */
#include "content/WordTable.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "content/ContentLanguages.h"

namespace democontent {
namespace {

constexpr size_t MAX_KEY_LENGTH = 40;
constexpr std::string_view PICTURE_KINDS[] = {"emoji:", "swatch:", "numeral:", "drawn:"};

// The row is the 1-based line number in the file, skipped lines included, so that messages point
// to the right place in an editor.
struct Line {
  int row;
  std::vector<std::string> cells;
};

std::string trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return std::string(s.substr(first, last - first + 1));
}

// Empty cells are kept so that later cells stay under their columns: "a", tab, tab, "b" gives "a",
// "" and "b". The result has at least one cell, even for an empty line.
std::vector<std::string> splitCells(std::string_view line) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    const auto tab = line.find('\t', start);
    cells.push_back(trim(line.substr(start, tab == std::string_view::npos ? tab : tab - start)));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return cells;
}

std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  int row = 0;
  size_t start = 0;
  // With "<=", text ending in a newline yields one last empty line, which is skipped as blank.
  // Setting start past the end then stops the loop.
  while (start <= text.size()) {
    const auto end = std::min(text.find('\n', start), text.size());
    const auto line = text.substr(start, end - start);
    ++row;
    const auto content = trim(line);
    // The untrimmed line is split, because trimming would drop a leading tab and move every cell
    // one column to the left.
    if (!content.empty() && content[0] != '#') lines.push_back({row, splitCells(line)});
    start = end + 1;
  }
  return lines;
}

// Holds just the topic name for its messages; the rows are passed in, and the first of them must
// be the header.
class Reader {
 public:
  explicit Reader(const std::string& topic) : _topic(topic) {}

  [[noreturn]] void fail(int row, const std::string& what) const {
    std::ostringstream message;
    message << "topic \"" << _topic << "\", row " << row << ": " << what;
    throw TableError(message.str());
  }

  void checkKey(int row, const std::string& key) const {
    if (key.empty()) fail(row, "no key");
    if (!WordTable::isSafeKey(key))
      fail(row, "key \"" + key + "\" is not a safe file name (lower-case letters, digits, \"_\")");
  }

  void checkPicture(int row, const std::string& key, const std::string& picture) const {
    const auto kind = std::find_if(std::begin(PICTURE_KINDS), std::end(PICTURE_KINDS),
                                   [&](std::string_view k) { return picture.starts_with(k); });
    // A bare prefix such as "emoji:" is refused here, so the value below is not empty.
    if (kind == std::end(PICTURE_KINDS) || picture.size() == kind->size())
      fail(row, "word \"" + key + "\" has no picture of the form emoji:, swatch:, numeral: or drawn:");
    const std::string_view value = std::string_view(picture).substr(kind->size());
    // A swatch is "#" and six hex digits, seven characters as in "#ff8800"; a numeral is digits
    // only. Emoji and drawn names pass with any value, so an unknown one isn't noticed here.
    const bool ok = *kind == "swatch:"  ? value.size() == 7 && value[0] == '#' &&
                                             value.find_first_not_of("0123456789abcdefABCDEF", 1) ==
                                                 std::string_view::npos
                    : *kind == "numeral:" ? value.find_first_not_of("0123456789") == std::string_view::npos
                                          : true;
    if (!ok) fail(row, "word \"" + key + "\" has a malformed picture \"" + picture + "\"");
  }

  // One row gives a whole word. Rows shorter than the header are read as having empty cells, so a
  // missing text or picture is reported by name, while extra cells are refused.
  Topic wide(const std::vector<Line>& lines) const {
    const auto& header = lines.front().cells;
    const auto column = columnsOf(lines.front(), {"key", "english", "picture"}, true);
    Topic topic{_topic, {}};
    std::map<std::string, int, std::less<>> firstRow;
    for (size_t i = 1; i < lines.size(); ++i) {
      const auto& [row, cells] = lines[i];
      // Reading the first cell directly relies on columnsOf having insisted that "key" is the
      // first column.
      const std::string& key = cells[0];
      checkKey(row, key);
      if (auto seen = firstRow.find(key); seen != firstRow.end())
        fail(row, "duplicate key \"" + key + "\" (first in row " + std::to_string(seen->second) + ")");
      firstRow.emplace(key, row);
      if (cells.size() > header.size())
        fail(row, "word \"" + key + "\" has more cells than the header has columns");
      const std::string picture = cell(cells, column.at("picture"));
      checkPicture(row, key, picture);
      Word word{key, row, {}};
      for (const auto& language : CONTENT_LANGUAGES) {
        const std::string text = cell(cells, column.at(std::string(language.id)));
        if (text.empty())
          fail(row, "word \"" + key + "\" has no text in \"" + std::string(language.id) + "\"");
        // All languages share the row's picture, and the translation stays empty because the
        // word's English form serves as the pair.
        word.forms.emplace(std::string(language.id), WordForm{text, "", picture});
      }
      topic.words.push_back(std::move(word));
    }
    return topic;
  }

  // The rows of a word may be scattered through the table; words keep the order in which their
  // keys first appear.
  Topic perLanguage(const std::vector<Line>& lines) const {
    const auto column = columnsOf(lines.front(), {"key", "language", "word", "translation", "picture"}, false);
    Topic topic{_topic, {}};
    // Holds positions in topic.words, not pointers, because the vector moves its elements as it
    // grows.
    std::map<std::string, size_t, std::less<>> wordIndex;
    std::map<std::pair<std::string, std::string>, int> formRow;
    for (size_t i = 1; i < lines.size(); ++i) {
      const auto& [row, cells] = lines[i];
      const std::string key = cell(cells, column.at("key"));
      const std::string language = cell(cells, column.at("language"));
      checkKey(row, key);
      if (!isLanguage(language)) fail(row, "word \"" + key + "\" names an unknown language \"" + language + "\"");
      if (auto seen = formRow.find({key, language}); seen != formRow.end())
        fail(row, "duplicate key \"" + key + "\" in \"" + language + "\" (first in row " +
                      std::to_string(seen->second) + ")");
      formRow.emplace(std::pair{key, language}, row);
      WordForm form{cell(cells, column.at("word")), cell(cells, column.at("translation")),
                    cell(cells, column.at("picture"))};
      if (form.text.empty()) fail(row, "word \"" + key + "\" has no text in \"" + language + "\"");
      if (form.translation.empty() && language != ENGLISH)
        fail(row, "word \"" + key + "\" has no English translation in \"" + language + "\"");
      checkPicture(row, key, form.picture);
      // English needs no translation, and one given in the table is dropped.
      if (language == ENGLISH) form.translation.clear();
      // A new key gets the next free position; a known key keeps its old one and the size is
      // ignored. For rows a, b, a the positions are 0, 1, 0, so the third row adds its form to the
      // first word.
      auto [at, added] = wordIndex.emplace(key, topic.words.size());
      if (added) topic.words.push_back(Word{key, row, {}});
      topic.words[at->second].forms.emplace(language, std::move(form));
    }
    // Completeness can be judged only after the last row. The error names the row where the word
    // first appeared.
    for (const auto& word : topic.words)
      for (const auto& language : CONTENT_LANGUAGES)
        if (!word.forms.contains(language.id))
          fail(word.row, "word \"" + word.key + "\" has no row for \"" + std::string(language.id) + "\"");
    return topic;
  }

 private:
  static bool isLanguage(std::string_view id) {
    return std::any_of(CONTENT_LANGUAGES.begin(), CONTENT_LANGUAGES.end(),
                       [&](const ContentLanguage& l) { return l.id == id; });
  }

  // Gives an empty string past the end of a short row, which leaves the caller to report what is
  // missing.
  static std::string cell(const std::vector<std::string>& cells, size_t column) {
    return column < cells.size() ? cells[column] : std::string();
  }

  // Column index by name. The one-row-per-word form also needs a column per language.
  std::map<std::string, size_t, std::less<>> columnsOf(const Line& header, std::vector<std::string> required,
                                                       bool withLanguages) const {
    // English is left out because the caller's list already names its column.
    if (withLanguages)
      for (const auto& language : CONTENT_LANGUAGES)
        if (language.id != ENGLISH) required.emplace_back(language.id);
    std::map<std::string, size_t, std::less<>> column;
    for (size_t i = 0; i < header.cells.size(); ++i) {
      const auto& name = header.cells[i];
      // Unknown names are refused, not ignored, so a misspelt heading can't silently lose a
      // column.
      if (std::find(required.begin(), required.end(), name) == required.end())
        fail(header.row, "unknown column \"" + name + "\"");
      if (!column.emplace(name, i).second) fail(header.row, "column \"" + name + "\" appears twice");
    }
    for (const auto& name : required)
      if (!column.contains(name)) {
        const bool isLanguageColumn = withLanguages && isLanguage(name);
        fail(header.row, isLanguageColumn ? "no column for the language \"" + name + "\""
                                          : "no column \"" + name + "\"");
      }
    // The lookup cannot fail, as missing columns were reported just above.
    if (column.at("key") != 0) fail(header.row, "the first column must be \"key\"");
    return column;
  }

  std::string _topic;
};

}  // namespace

// Keys become file and folder names. Since "." and "/" are not accepted, a key stays a single path
// component: "ice_cream" passes, "_ice", "Ice" and "../ice" don't.
bool WordTable::isSafeKey(std::string_view key) {
  if (key.empty() || key.size() > MAX_KEY_LENGTH || key[0] == '_') return false;
  return std::all_of(key.begin(), key.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

Topic WordTable::parse(const std::string& topic, std::string_view text) {
  if (!isSafeKey(topic)) throw TableError("topic \"" + topic + "\": the topic key is not a safe file name");
  Reader reader(topic);
  const auto lines = splitLines(text);
  if (lines.empty()) reader.fail(1, "no header row");
  const auto& header = lines.front().cells;
  // The presence of a "language" column alone selects the layout. If that heading is misspelt, the
  // table is read as one row per word and fails on its header.
  const bool perLanguage = std::find(header.begin(), header.end(), "language") != header.end();
  Topic result = perLanguage ? reader.perLanguage(lines) : reader.wide(lines);
  if (result.words.empty()) reader.fail(lines.front().row, "no words");
  return result;
}

// Binary mode leaves the bytes as they are; line ends are dealt with by trimming during the parse.
std::string WordTable::textOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TableError("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The topic key comes from the file name, so "animals.tsv" gives "animals", and renaming the file
// moves its recordings.
Topic WordTable::read(const std::filesystem::path& file) { return parse(file.stem().string(), textOf(file)); }

}  // namespace democontent
