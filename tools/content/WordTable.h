#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace democontent {

// One word in one language. `translation` is set only where the English text to pair with this
// form is not the word's English form (the topic "culture").
struct WordForm {
  std::string text;
  std::string translation;
  std::string picture;  // "emoji:<text>" or "emoji:<main>+<mark>", "swatch:#rrggbb", "numeral:<digits>" or "drawn:<name>"
};

struct Word {
  std::string key;
  int row = 0;  // line of the table where the word is (first) given
  std::map<std::string, WordForm, std::less<>> forms;  // by language identifier, english included
};

struct Topic {
  std::string key;
  std::vector<Word> words;
};

// A table the generators refuse. The message names the topic and the row.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the source table of one topic. Two forms, told apart by the header row:
// - one row per word: key, english, picture, then one column per other language;
// - one row per word and language (a header with "language"): key, language, word,
//   translation, picture; every word needs a row for every language.
// Blank lines and lines starting with "#" are skipped. Throws TableError.
class WordTable {
 public:
  // The topic key is the file name without ".tsv".
  static Topic read(const std::filesystem::path& file);
  static Topic parse(const std::string& topic, std::string_view text);

  // The whole text of a table file; throws TableError when it cannot be read.
  static std::string textOf(const std::filesystem::path& file);

  // Lower-case letters, digits and "_", starting with a letter or digit: usable as a file name
  // and in a URL without escaping.
  static bool isSafeKey(std::string_view key);
};

}  // namespace democontent
