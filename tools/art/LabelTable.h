#pragma once

#include <map>
#include <string>
#include <vector>

namespace art {

// A table of labels kept as readable text: one row per key, cells separated by "|", blanks around
// a cell trimmed, lines starting with "#" ignored, the first other line naming the columns.
// Every row has every column filled and keys are unique; anything else is an error naming the
// source and the line, so a missing translation stops the build instead of drawing an empty label.
class LabelTable {
 public:
  static LabelTable read(const std::string& path);
  static LabelTable parse(const std::string& text, const std::string& source);

  const std::vector<std::string>& keys() const { return _keys; }
  const std::vector<std::string>& columns() const { return _columns; }
  // Throws when the key or the column is unknown.
  const std::string& cell(const std::string& key, const std::string& column) const;

 private:
  std::string _source;
  std::vector<std::string> _columns;
  std::vector<std::string> _keys;
  std::map<std::string, std::map<std::string, std::string>> _rows;
};

}  // namespace art
