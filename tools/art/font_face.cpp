// Packages one face of a font file or collection, the one of the family asked for, as a font file
// of its own; optionally renamed to a family of its own with its lines set to the given height
// (thousandths of the em):
//   font_face FONT FAMILY OUT_FILE [NEW_FAMILY ASCENDER DESCENDER]
#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SfntCollection.h"
#include "SfntFont.h"

namespace {

// Gives the first family name that fontconfig reads from the face, or an empty string when the
// face cannot be read or has none. Further names of the same face are not looked at.
std::string familyOf(const std::string& file, int index) {
  int count = 0;
  FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), index, nullptr, &count);
  std::string family;
  FcChar8* name = nullptr;
  // The name belongs to the pattern, so it is copied into a string before the pattern is
  // destroyed.
  if (pattern && FcPatternGetString(pattern, FC_FAMILY, 0, &name) == FcResultMatch) family = reinterpret_cast<char*>(name);
  if (pattern) FcPatternDestroy(pattern);
  return family;
}

bool isCollection(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char tag[4] = {};
  in.read(tag, 4);
  return in && std::string(tag, 4) == "ttcf";
}

// The bytes of the face of `family`, or none when the file has no such face.
std::vector<unsigned char> faceOf(const std::string& file, const std::string& family) {
  if (!isCollection(file)) {
    if (familyOf(file, 0) != family) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  art::SfntCollection collection(file);
  for (size_t i = 0; i < collection.faceCount(); ++i)
    if (familyOf(file, static_cast<int>(i)) == family) return collection.extractFace(i);
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 7) {
    std::fprintf(stderr, "usage: font_face FONT FAMILY OUT_FILE [NEW_FAMILY ASCENDER DESCENDER]\n");
    return 2;
  }
  try {
    std::vector<unsigned char> bytes = faceOf(argv[1], argv[2]);
    if (bytes.empty()) {
      std::fprintf(stderr, "font_face: %s has no face of the family \"%s\"\n", argv[1], argv[2]);
      return 1;
    }
    if (argc == 7) {
      art::SfntFont::setFamily(bytes, argv[4]);
      art::SfntFont::setLineMetrics(bytes, std::atoi(argv[5]), std::atoi(argv[6]));
    }
    std::filesystem::path out(argv[3]);
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    std::ofstream file(out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error(std::string(argv[3]) + ": cannot be written");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "font_face: %s\n", e.what());
  }
  return 1;
}
