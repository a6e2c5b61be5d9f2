/*
 * Edits a font through its table directory: a 12-byte header, then 16-byte records that hold tag,
 * checksum, offset and length at 0, 4, 8 and 12. Both edits find their tables there, change bytes
 * and end in fixChecksums, because a changed byte invalidates its table's sum and the whole-file
 * sum. setLineMetrics overwrites fields where they are, while setFamily appends a rebuilt table
 * and so makes the buffer longer.
 */
#include "SfntFont.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace art {

namespace {

constexpr uint32_t HEAD = 0x68656164, HHEA = 0x68686561, OS2 = 0x4F532F32, NAME = 0x6E616D65;  // "head" ... "name"
// The name records of the family: the family, the typographic family and the WWS family.
constexpr uint16_t FAMILY_NAMES[] = {1, 16, 21};
// Platform id whose names are written here with one byte per character; the other platforms get
// two.
constexpr uint16_t MACINTOSH = 1;
// Bit 7 of the OS/2 table's selection flags.
constexpr uint16_t USE_TYPO_METRICS = 1 << 7;

void put16(std::vector<unsigned char>& b, size_t at, uint16_t v) {
  if (at + 2 > b.size()) throw std::runtime_error("font file is cut short");
  b[at] = v >> 8;
  b[at + 1] = v & 0xFF;
}

// Adds the bytes as big-endian 32-bit words, wrapping on overflow. Bytes missing from the last
// word count as zero: a length of 6 gives a second word of bytes 4 and 5 followed by two zeros.
uint32_t checksum(const std::vector<unsigned char>& b, size_t from, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i < length; i += 4) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k) word = (word << 8) | (i + k < length && from + i + k < b.size() ? b[from + i + k] : 0);
    sum += word;
  }
  return sum;
}

// The directory record of the table `tag`, or 0 when the font has none.
size_t recordOf(const std::vector<unsigned char>& font, uint32_t tag) {
  const uint16_t tables = SfntFont::read16(font, 4);
  for (uint16_t t = 0; t < tables; ++t)
    if (SfntFont::read32(font, 12 + 16 * size_t(t)) == tag) return 12 + 16 * size_t(t);
  // Zero cannot be mistaken for a record, as the first one starts at byte 12.
  return 0;
}

size_t tableOf(const std::vector<unsigned char>& font, uint32_t tag, const char* name) {
  const size_t record = recordOf(font, tag);
  if (!record) throw std::runtime_error(std::string("the font has no ") + name + " table");
  return SfntFont::read32(font, record + 8);
}

}  // namespace

uint32_t SfntFont::read32(const std::vector<unsigned char>& b, size_t at) {
  if (at + 4 > b.size()) throw std::runtime_error("font file is cut short");
  return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

uint16_t SfntFont::read16(const std::vector<unsigned char>& b, size_t at) {
  if (at + 2 > b.size()) throw std::runtime_error("font file is cut short");
  return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}

void SfntFont::put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  put16(b, at, static_cast<uint16_t>(v >> 16));
  put16(b, at + 2, static_cast<uint16_t>(v & 0xFFFF));
}

void SfntFont::setLineMetrics(std::vector<unsigned char>& font, int ascender, int descender) {
  // All three tables are looked up before the first write, so a font that lacks one is left
  // unchanged when this throws.
  const size_t head = tableOf(font, HEAD, "head"), hhea = tableOf(font, HHEA, "hhea"), os2 = tableOf(font, OS2, "OS/2");
  const double unitsPerEm = read16(font, head + 18);
  // Scales to the font's own units: 750 thousandths in a font of 2048 units per em become 1536.
  const auto units = [&](int thousandths) { return static_cast<int>(std::lround(thousandths * unitsPerEm / 1000)); };
  const int up = units(ascender), down = units(descender);
  put16(font, hhea + 4, static_cast<uint16_t>(up));
  // This field is signed and counts upwards, so a depth is stored negative: 512 units down become
  // 0xFE00.
  put16(font, hhea + 6, static_cast<uint16_t>(-down));
  put16(font, hhea + 8, 0);
  // The flag is merged in, which keeps the other selection bits.
  put16(font, os2 + 62, read16(font, os2 + 62) | USE_TYPO_METRICS);
  put16(font, os2 + 68, static_cast<uint16_t>(up));
  put16(font, os2 + 70, static_cast<uint16_t>(-down));
  put16(font, os2 + 72, 0);
  put16(font, os2 + 74, static_cast<uint16_t>(up));
  // The Windows descent counts downwards, so it stays positive, unlike the typographic one written
  // at 70.
  put16(font, os2 + 76, static_cast<uint16_t>(down));
  fixChecksums(font);
}

void SfntFont::setFamily(std::vector<unsigned char>& font, const std::string& family) {
  const size_t record = recordOf(font, NAME);
  if (!record) throw std::runtime_error("the font has no name table");
  const size_t table = read32(font, record + 8);
  const uint16_t count = read16(font, table + 2);
  const size_t storage = table + read16(font, table + 4);

  // Six header bytes and twelve per record. The format field at 0 is left at zero.
  std::vector<unsigned char> names(6 + 12 * size_t(count));
  std::vector<unsigned char> strings;
  put16(names, 2, count);
  // The strings follow straight after the records, so their storage starts at the present size of
  // the header and records.
  put16(names, 4, static_cast<uint16_t>(names.size()));
  for (uint16_t i = 0; i < count; ++i) {
    const size_t from = table + 6 + 12 * size_t(i), to = 6 + 12 * size_t(i);
    std::copy(font.begin() + from, font.begin() + from + 8, names.begin() + to);  // platform ... name id
    const uint16_t nameId = read16(font, from + 6);
    std::vector<unsigned char> text;
    if (std::find(std::begin(FAMILY_NAMES), std::end(FAMILY_NAMES), nameId) != std::end(FAMILY_NAMES)) {
      const bool oneByte = read16(font, from) == MACINTOSH;
      for (const char c : family) {
        // Two-byte names are big-endian UTF-16, in which an ASCII letter is a zero byte and then
        // the letter: "Ab" becomes 00 41 00 62.
        if (!oneByte) text.push_back(0);
        text.push_back(static_cast<unsigned char>(c));
      }
    } else {
      const size_t at = storage + read16(font, from + 10), length = read16(font, from + 8);
      if (at + length > font.size()) throw std::runtime_error("a name lies outside the font");
      text.assign(font.begin() + at, font.begin() + at + length);
    }
    put16(names, to + 8, static_cast<uint16_t>(text.size()));
    // Offsets count from the start of the storage, so this must be taken before the text is
    // appended.
    put16(names, to + 10, static_cast<uint16_t>(strings.size()));
    strings.insert(strings.end(), text.begin(), text.end());
  }
  names.insert(names.end(), strings.begin(), strings.end());

  // The new table goes at the end of the file; the old one stays unreferenced.
  while (font.size() % 4) font.push_back(0);
  // The directory stays at the front, so the record is still valid after the padding. The offset
  // has to be read off before the table is inserted, and the length leaves out the padding that
  // follows it.
  put32(font, record + 8, static_cast<uint32_t>(font.size()));
  put32(font, record + 12, static_cast<uint32_t>(names.size()));
  font.insert(font.end(), names.begin(), names.end());
  while (font.size() % 4) font.push_back(0);
  fixChecksums(font);
}

void SfntFont::fixChecksums(std::vector<unsigned char>& font) {
  const uint16_t tables = read16(font, 4);
  size_t headRecord = 0;
  for (uint16_t t = 0; t < tables; ++t) {
    const size_t record = 12 + 16 * size_t(t);
    if (read32(font, record) == HEAD) {
      headRecord = record;
      // The head table's own checksum is taken with the whole-file adjustment set to zero.
      put32(font, read32(font, record + 8) + 8, 0);
    }
    put32(font, record + 4, checksum(font, read32(font, record + 8), read32(font, record + 12)));
  }
  // The whole-file sum covers the directory too, so it comes after every table's checksum is
  // stored. The adjustment is still zero here, and storing the difference makes the file add up to
  // the constant: a sum of 0xB1B0AFB0 would store 0xA.
  if (headRecord) put32(font, read32(font, headRecord + 8) + 8, 0xB1B0AFBA - checksum(font, 0, font.size()));
}

}  // namespace art
