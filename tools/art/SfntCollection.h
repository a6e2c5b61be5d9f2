#pragma once

#include <string>
#include <vector>

namespace art {

// Reads an OpenType font collection (.ttc) and writes one of its faces as a font file of its
// own, so that a packaged font file holds exactly the face its users mean.
class SfntCollection {
 public:
  // Throws when the file is no font collection.
  explicit SfntCollection(const std::string& path);

  size_t faceCount() const { return _faceOffsets.size(); }
  // The bytes of a stand-alone font file of face `index`, with its checksums made right.
  std::vector<unsigned char> extractFace(size_t index) const;

 private:
  std::vector<unsigned char> _bytes;
  std::vector<uint32_t> _faceOffsets;
};

}  // namespace art
