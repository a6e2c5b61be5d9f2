/*
 * Turns bar-separated text into a lookup by key and column name. Reading a file only loads its
 * text and hands it to the parser, with the path as the name used in errors. The parser takes the
 * first line that is neither blank nor a comment as the header and checks each later row against
 * it, so a lookup fails only on an unknown key or column.
 */
#include "LabelTable.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace art {

namespace {

std::string trim(const std::string& s) {
  // The carriage return counts as a blank because files are read in binary mode, where CRLF line
  // ends keep it.
  const char* blanks = " \t\r";
  size_t a = s.find_first_not_of(blanks);
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(blanks);
  return s.substr(a, b - a + 1);
}

// Whatever follows the last bar is a cell, even when empty: "a|b|" gives the three cells "a", "b"
// and "".
std::vector<std::string> splitCells(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    size_t bar = line.find('|', start);
    cells.push_back(trim(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return cells;
}

}  // namespace

LabelTable LabelTable::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path);
}

LabelTable LabelTable::parse(const std::string& text, const std::string& source) {
  LabelTable table;
  table._source = source;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Skipped lines are counted too, so errors give the line number as an editor shows it,
    // starting from 1.
    ++number;
    std::string content = trim(line);
    if (content.empty() || content[0] == '#') continue;
    auto where = [&] { return source + ":" + std::to_string(number) + ": "; };
    std::vector<std::string> cells = splitCells(content);
    if (table._columns.empty()) {
      table._columns = cells;
      if (cells.empty() || cells[0] != "key") throw std::runtime_error(where() + "the first column must be \"key\"");
      continue;
    }
    if (cells.size() != table._columns.size()) {
      throw std::runtime_error(where() + "row \"" + cells[0] + "\" has " + std::to_string(cells.size()) +
                               " cells for " + std::to_string(table._columns.size()) + " columns");
    }
    const std::string& key = cells[0];
    if (key.empty()) throw std::runtime_error(where() + "a row has no key");
    if (table._rows.count(key)) throw std::runtime_error(where() + "key \"" + key + "\" appears twice");
    auto& row = table._rows[key];
    for (size_t i = 1; i < cells.size(); ++i) {
      if (cells[i].empty()) {
        throw std::runtime_error(where() + "row \"" + key + "\" has no " + table._columns[i]);
      }
      row[table._columns[i]] = cells[i];
    }
    // The row map is sorted by key, so this list is what keeps the order of the text.
    table._keys.push_back(key);
  }
  if (table._columns.empty()) throw std::runtime_error(source + ": no header line");
  return table;
}

const std::string& LabelTable::cell(const std::string& key, const std::string& column) const {
  auto row = _rows.find(key);
  if (row == _rows.end()) throw std::runtime_error(_source + ": no row \"" + key + "\"");
  auto value = row->second.find(column);
  if (value == row->second.end()) throw std::runtime_error(_source + ": no column \"" + column + "\"");
  return value->second;
}

}  // namespace art
