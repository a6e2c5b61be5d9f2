#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Edits the bytes of a single OpenType font file in place.
class SfntFont {
 public:
  // Makes the face's lines `ascender` above and `descender` below the baseline (in thousandths
  // of the em), with no gap, in every table a layout engine reads them from (hhea, the OS/2
  // typographic and Windows metrics), and asks layout engines to use the typographic ones. Text
  // laid out in the face then measures the height of its letters, not the far taller lines some
  // faces keep for stacked marks. Throws when the font lacks one of these tables.
  static void setLineMetrics(std::vector<unsigned char>& font, int ascender, int descender);

  // Names the face's family `family` (an ASCII name) in every language of its name table, so that
  // the packaged face is never mistaken for the installed face it was made from.
  static void setFamily(std::vector<unsigned char>& font, const std::string& family);

  // Recomputes every table's checksum and the whole-file checksum in the head table.
  static void fixChecksums(std::vector<unsigned char>& font);

  // Big-endian numbers of font bytes; reading past the end throws.
  static uint32_t read32(const std::vector<unsigned char>& bytes, size_t at);
  static uint16_t read16(const std::vector<unsigned char>& bytes, size_t at);
  static void put32(std::vector<unsigned char>& bytes, size_t at, uint32_t value);
};

}  // namespace art
