/*
 * Stores text as UTF-8 together with format runs, and addresses both by character index. _offsets
 * translates indexes to bytes and must be rebuilt by reindex() after each change of _text. Edits
 * cut the runs at the borders of the range with splitAt(), change the runs between, and let
 * mergeRuns() tidy up. Between calls the runs are in order, not empty, and neighbours that touch
 * differ in format.
 */
#include "platform/text/StyledText.h"

#include <glib.h>

#include <algorithm>

namespace platform {

// Turns "\r\n" and a lone "\r" into one "\n" and drops NUL characters. Invalid bytes are replaced
// first, because the g_utf8 stepping functions used elsewhere expect valid UTF-8.
std::string StyledText::normalize(const std::string& text) {
  std::string valid = text;
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    valid = fixed;
    g_free(fixed);
  }
  std::string out;
  out.reserve(valid.size());
  for (size_t i = 0; i < valid.size(); ++i) {
    char c = valid[i];
    if (c == '\r') {
      out += '\n';
      if (i + 1 < valid.size() && valid[i + 1] == '\n') ++i;
    } else if (c != '\0') {
      out += c;
    }
  }
  return out;
}

// Records where each character starts, plus the total size as a last entry, so the position after
// the last character has an offset too. "aé" gives 0, 1, 3.
void StyledText::reindex() {
  _offsets.clear();
  const char* begin = _text.c_str();
  const char* end = begin + _text.size();
  for (const char* p = begin; p < end; p = g_utf8_next_char(p)) _offsets.push_back(static_cast<int>(p - begin));
  _offsets.push_back(static_cast<int>(_text.size()));
}

int StyledText::byteOffset(int index) const {
  return _offsets[std::clamp(index, 0, length())];
}

int StyledText::charIndex(int byteOffset) const {
  // Takes the last character that starts at or before the byte, so a byte inside a character gives
  // that character: in "aé" byte 2 gives index 1.
  auto it = std::upper_bound(_offsets.begin(), _offsets.end(), byteOffset);
  return std::clamp(static_cast<int>(it - _offsets.begin()) - 1, 0, length());
}

std::string StyledText::substring(int begin, int end) const {
  int from = byteOffset(begin);
  // A reversed range gives an empty string, since the end is never taken below the beginning.
  int to = byteOffset(std::max(begin, end));
  return _text.substr(from, to - from);
}

char32_t StyledText::charAt(int index) const {
  if (index < 0 || index >= length()) return 0;
  return g_utf8_get_char(_text.c_str() + _offsets[index]);
}

void StyledText::assign(const std::string& text, const TextFormat& format) {
  _text.clear();
  _runs.clear();
  // The index has to match the emptied text before replace() uses it to clamp its range.
  reindex();
  replace(0, 0, text, format);
}

// Returns the position of the run that starts at `index`, cutting one in two if needed: a run 0 to
// 10 split at 4 becomes 0 to 4 and 4 to 10, and the result is the second. At the end of the text
// it returns the number of runs.
size_t StyledText::splitAt(int index) {
  for (size_t i = 0; i < _runs.size(); ++i) {
    Run& run = _runs[i];
    if (run.begin == index) return i;
    if (run.begin < index && index < run.end) {
      Run tail{index, run.end, run.format};
      run.end = index;
      _runs.insert(_runs.begin() + static_cast<long>(i) + 1, tail);
      return i + 1;
    }
  }
  return _runs.size();
}

void StyledText::mergeRuns() {
  std::vector<Run> merged;
  for (Run& run : _runs) {
    if (run.begin >= run.end) continue;
    if (!merged.empty() && merged.back().end == run.begin && merged.back().format == run.format)
      merged.back().end = run.end;
    else
      merged.push_back(std::move(run));
  }
  _runs = std::move(merged);
}

void StyledText::replace(int begin, int end, const std::string& text, const TextFormat& format) {
  begin = std::clamp(begin, 0, length());
  end = std::clamp(end, begin, length());
  std::string inserted = normalize(text);

  // The start is split first: the second split can only insert behind `first`, so that position
  // stays valid.
  size_t first = splitAt(begin);
  size_t last = splitAt(end);
  _runs.erase(_runs.begin() + static_cast<long>(first), _runs.begin() + static_cast<long>(last));

  // Both byte positions come from the old index, so they are needed before reindex().
  int from = byteOffset(begin);
  _text.replace(from, byteOffset(end) - from, inserted);
  int oldLength = length();
  reindex();
  int delta = length() - oldLength;
  // The length is counted after normalising. Replacing 2 to 5 in ten characters by "x" leaves 8,
  // so delta is -2, the insertion is 1 long, and a run that began at 5 now begins at 3.
  int insertedLength = delta + (end - begin);

  for (size_t i = first; i < _runs.size(); ++i) {
    _runs[i].begin += delta;
    _runs[i].end += delta;
  }
  // Laying the format over the defaults gives the new run a value for what the caller left unset.
  // If nothing was inserted, the run is empty and mergeRuns() drops it.
  TextFormat complete = TextFormat::defaults();
  format.applyTo(complete);
  _runs.insert(_runs.begin() + static_cast<long>(first), Run{begin, begin + insertedLength, complete});
  mergeRuns();
}

void StyledText::applyFormat(const TextFormat& format, int begin, int end) {
  begin = std::clamp(begin, 0, length());
  end = std::clamp(end, begin, length());
  if (begin == end) return;
  size_t first = splitAt(begin);
  size_t last = splitAt(end);
  // Only the properties set in `format` are laid over each run, and runs that become equal are
  // joined below.
  for (size_t i = first; i < last; ++i) format.applyTo(_runs[i].format);
  mergeRuns();
}

TextFormat StyledText::formatOf(int begin, int end, const TextFormat& fallback) const {
  bool found = false;
  TextFormat common;
  for (const Run& run : _runs) {
    // Both ranges exclude their end, so a run that only touches the range does not count. Each
    // further run that overlaps narrows the result through intersect().
    if (run.end <= begin || run.begin >= end) continue;
    if (!found) {
      common = run.format;
      found = true;
    } else {
      common.intersect(run.format);
    }
  }
  return found ? common : fallback;
}

}  // namespace platform
