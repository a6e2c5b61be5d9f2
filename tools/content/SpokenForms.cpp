/*
 * Parses the tab-separated list of spoken forms into a map and answers lookups from it. Parsing is
 * strict: the first row that is neither blank nor a comment must be the header, and a malformed or
 * repeated row throws with its row number. Lookups are lenient and give back the word itself when
 * it isn't listed.
 */
#include "content/SpokenForms.h"

#include <sstream>

#include "content/WordTable.h"

namespace democontent {

namespace {

// Stripping "\r" as well lets files with Windows line ends parse the same.
std::string trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(" \t\r") - first + 1));
}

}  // namespace

SpokenForms SpokenForms::parse(const std::string& name, std::string_view text) {
  SpokenForms forms;
  bool header = true;
  int row = 0;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    ++row;
    const std::string content = trim(line);
    if (content.empty() || content[0] == '#') continue;
    const auto fail = [&](const std::string& what) {
      throw TableError(name + ", row " + std::to_string(row) + ": " + what);
    };
    // Splits the untrimmed line, so a row that starts with a tab has an empty written form and is
    // refused instead of shifting its cells.
    const auto tab = line.find('\t');
    const std::string written = trim(std::string_view(line).substr(0, tab));
    const std::string spoken = tab == std::string::npos ? "" : trim(std::string_view(line).substr(tab + 1));
    if (header) {
      if (written != "word" || spoken != "spoken") fail("the header must be \"word\", \"spoken\"");
      header = false;
      continue;
    }
    if (written.empty() || spoken.empty() || spoken.find('\t') != std::string::npos)
      fail("a row needs a written word and its spoken form");
    if (!forms._spoken.emplace(written, spoken).second) fail("\"" + written + "\" is listed twice");
  }
  // Reached with the flag still set when the text holds nothing but blank lines and comments.
  if (header) throw TableError(name + ": no header row");
  return forms;
}

SpokenForms SpokenForms::read(const std::filesystem::path& file) {
  return parse(file.filename().string(), WordTable::textOf(file));
}

std::string SpokenForms::spoken(const std::string& written) const {
  const auto found = _spoken.find(written);
  return found == _spoken.end() ? written : found->second;
}

}  // namespace democontent
