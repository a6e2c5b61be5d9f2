#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace democontent {

// How the recordings speak words that the engine misreads as they are written: for Arabic, the
// word with its vowel marks (content/spoken/arabic.tsv: a header row "word", "spoken", then one
// written word and its spoken form a row; blank lines and lines starting with "#" are skipped).
class SpokenForms {
 public:
  SpokenForms() = default;

  // Throws TableError naming the file and row of a malformed or repeated row.
  static SpokenForms read(const std::filesystem::path& file);
  static SpokenForms parse(const std::string& name, std::string_view text);

  // The spoken form of `written`, or `written` itself when it has none.
  std::string spoken(const std::string& written) const;

 private:
  std::map<std::string, std::string, std::less<>> _spoken;
};

}  // namespace democontent
