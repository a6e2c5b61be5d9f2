/*
 * Loads a font collection and turns one of its faces into a font of its own. The constructor keeps
 * the whole file in memory and notes where each face starts; extraction copies that face's
 * directory, appends its tables and rewrites their offsets. The head table's checksums come last,
 * since they depend on the finished bytes.
 */
#include "SfntCollection.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace art {

namespace {

uint32_t read32(const std::vector<unsigned char>& b, size_t at) {
  if (at + 4 > b.size()) throw std::runtime_error("font collection is cut short");
  return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

uint16_t read16(const std::vector<unsigned char>& b, size_t at) {
  if (at + 2 > b.size()) throw std::runtime_error("font collection is cut short");
  return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}

void put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  b[at] = v >> 24;
  b[at + 1] = (v >> 16) & 0xFF;
  b[at + 2] = (v >> 8) & 0xFF;
  b[at + 3] = v & 0xFF;
}

// Adds big-endian words modulo 2^32, filling a short last word with zeros: 01 02 03 04 05 gives
// 0x01020304 + 0x05000000 = 0x06020304.
uint32_t checksum(const std::vector<unsigned char>& b, size_t from, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i < length; i += 4) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k) word = (word << 8) | (i + k < length ? b[from + i + k] : 0);
    sum += word;
  }
  return sum;
}

}  // namespace

SfntCollection::SfntCollection(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  _bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (_bytes.size() < 12 || read32(_bytes, 0) != 0x74746366) {  // "ttcf"
    throw std::runtime_error(path + ": not a font collection");
  }
  uint32_t count = read32(_bytes, 8);
  for (uint32_t i = 0; i < count; ++i) _faceOffsets.push_back(read32(_bytes, 12 + 4 * i));
}

std::vector<unsigned char> SfntCollection::extractFace(size_t index) const {
  if (index >= _faceOffsets.size()) throw std::runtime_error("no face " + std::to_string(index));
  const size_t face = _faceOffsets[index];
  const uint16_t tables = read16(_bytes, face + 4);
  const size_t directory = 12 + 16 * size_t(tables);

  // Header and directory keep their layout, so record t lies equally far from the start in both
  // fonts.
  std::vector<unsigned char> out(_bytes.begin() + face, _bytes.begin() + face + directory);
  size_t headRecord = 0;
  for (uint16_t t = 0; t < tables; ++t) {
    size_t record = face + 12 + 16 * t;
    uint32_t tag = read32(_bytes, record);
    uint32_t offset = read32(_bytes, record + 8), length = read32(_bytes, record + 12);
    if (size_t(offset) + length > _bytes.size()) throw std::runtime_error("a table lies outside the file");
    while (out.size() % 4) out.push_back(0);
    size_t at = out.size();
    out.insert(out.end(), _bytes.begin() + offset, _bytes.begin() + offset + length);
    // Offsets in the collection count from the start of its file, so each is replaced by the
    // table's place in the new font.
    put32(out, 12 + 16 * t + 8, static_cast<uint32_t>(at));
    if (tag == 0x68656164) headRecord = 12 + 16 * t;  // "head"
  }
  while (out.size() % 4) out.push_back(0);
  // Records start at byte 12 or later, so 0 can mean that there is no head table.
  if (headRecord) {
    // The whole-file checksum lives in the head table and is computed with itself set to zero.
    size_t head = read32(out, headRecord + 8);
    put32(out, head + 8, 0);
    // The directory is part of the whole-file sum, so the head's own checksum has to be stored
    // there first.
    put32(out, headRecord + 4, checksum(out, head, read32(out, headRecord + 12)));
    put32(out, head + 8, 0xB1B0AFBA - checksum(out, 0, out.size()));
  }
  return out;
}

}  // namespace art
