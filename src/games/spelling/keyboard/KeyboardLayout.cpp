/*
 * Flattens keyboard rows into one token list, cutting each row at its blanks and putting a row
 * mark between rows.
 */
#include "games/spelling/keyboard/KeyboardLayout.h"

namespace {

void appendRow(std::string_view row, std::vector<std::string>& tokens) {
  std::size_t at = 0;
  while (at < row.size()) {
    // After the last blank find gives npos, and min turns that into the row's end: "a b" is cut at
    // 1, then at 3.
    const std::size_t end = std::min(row.find(' ', at), row.size());
    const std::string_view token = row.substr(at, end - at);
    if (token == "_")
      tokens.emplace_back(KeyboardLayout::EMPTY_PITCH);
    else if (token == "½")
      tokens.emplace_back(KeyboardLayout::HALF_PITCH);
    else if (!token.empty())
      tokens.emplace_back(token);
    at = end + 1;
  }
}

}  // namespace

std::vector<std::string> KeyboardLayout::fromRows(const std::vector<std::string>& rows) {
  std::vector<std::string> tokens;
  bool first = true;
  for (const std::string& row : rows) {
    if (!first) tokens.emplace_back(NEW_ROW);
    first = false;
    appendRow(row, tokens);
  }
  return tokens;
}
