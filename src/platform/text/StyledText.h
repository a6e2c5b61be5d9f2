#pragma once

#include <string>
#include <vector>

#include "platform/text/TextFormat.h"

namespace platform {

// A text with a complete format on every character, kept as runs of equal format. Indices count
// characters (code points), not bytes. Line breaks are always "\n"; "\r\n" and "\r" become one.
class StyledText {
 public:
  struct Run {
    int begin;
    int end;
    TextFormat format;
  };

  const std::string& utf8() const { return _text; }
  int length() const { return static_cast<int>(_offsets.size()) - 1; }
  const std::vector<Run>& runs() const { return _runs; }

  // Byte offset in utf8() of a character index (clamped to 0..length()), and the other way.
  int byteOffset(int index) const;
  int charIndex(int byteOffset) const;
  std::string substring(int begin, int end) const;
  char32_t charAt(int index) const;

  void assign(const std::string& text, const TextFormat& format);
  // Replaces the characters begin..end-1 by `text` in `format`.
  void replace(int begin, int end, const std::string& text, const TextFormat& format);
  // Sets the properties `format` sets on the characters begin..end-1.
  void applyFormat(const TextFormat& format, int begin, int end);
  // The properties the characters begin..end-1 all share; `fallback` for an empty range.
  TextFormat formatOf(int begin, int end, const TextFormat& fallback) const;

  // Valid UTF-8 with "\n" as the only line break.
  static std::string normalize(const std::string& text);

 private:
  void reindex();
  // Makes a run start at `index` and returns that run's position in _runs.
  size_t splitAt(int index);
  void mergeRuns();

  std::string _text;
  std::vector<int> _offsets{0};  // byte offset of each character, then the text's size
  std::vector<Run> _runs;
};

}  // namespace platform
