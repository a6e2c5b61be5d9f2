/*
 * Splits a font collection into stand-alone fonts. The constructor loads the whole file and notes
 * where each face's table directory starts; extractFace copies one directory with the tables it
 * names and rewrites their offsets for the new buffer. SfntFont supplies the checked big-endian
 * access and the final checksums.
 */
#include "SfntCollection.h"

#include "SfntFont.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace art {

SfntCollection::SfntCollection(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  _bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (_bytes.size() < 12 || SfntFont::read32(_bytes, 0) != 0x74746366) {  // "ttcf"
    throw std::runtime_error(path + ": not a font collection");
  }
  // The face count sits at byte 8 and the offsets follow from byte 12, so face 2 is read at 20. A
  // count larger than the file can hold ends in read32's throw.
  uint32_t count = SfntFont::read32(_bytes, 8);
  for (uint32_t i = 0; i < count; ++i) _faceOffsets.push_back(SfntFont::read32(_bytes, 12 + 4 * i));
}

std::vector<unsigned char> SfntCollection::extractFace(size_t index) const {
  if (index >= _faceOffsets.size()) throw std::runtime_error("no face " + std::to_string(index));
  const size_t face = _faceOffsets[index];
  const uint16_t tables = SfntFont::read16(_bytes, face + 4);
  const size_t directory = 12 + 16 * size_t(tables);

  std::vector<unsigned char> out(_bytes.begin() + face, _bytes.begin() + face + directory);
  for (uint16_t t = 0; t < tables; ++t) {
    size_t record = face + 12 + 16 * t;
    uint32_t offset = SfntFont::read32(_bytes, record + 8), length = SfntFont::read32(_bytes, record + 12);
    if (size_t(offset) + length > _bytes.size()) throw std::runtime_error("a table lies outside the file");
    while (out.size() % 4) out.push_back(0);
    // Taken after the padding, so each table starts at a multiple of four.
    size_t at = out.size();
    out.insert(out.end(), _bytes.begin() + offset, _bytes.begin() + offset + length);
    SfntFont::put32(out, 12 + 16 * t + 8, static_cast<uint32_t>(at));
  }
  while (out.size() % 4) out.push_back(0);
  SfntFont::fixChecksums(out);
  return out;
}

}  // namespace art
