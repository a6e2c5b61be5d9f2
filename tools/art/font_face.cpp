// Copies the face of a font collection whose family is the one asked for into a font file of
// its own: font_face COLLECTION FAMILY OUT_FILE.
#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "SfntCollection.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: font_face COLLECTION FAMILY OUT_FILE\n");
    return 2;
  }
  try {
    art::SfntCollection collection(argv[1]);
    for (size_t i = 0; i < collection.faceCount(); ++i) {
      // The match must be exact, and the first matching face wins even if others share the family,
      // as different weights can.
      if (familyOf(argv[1], static_cast<int>(i)) != argv[2]) continue;
      std::vector<unsigned char> bytes = collection.extractFace(i);
      std::filesystem::path out(argv[3]);
      // A bare file name has no parent folder to create.
      if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
      std::ofstream file(out, std::ios::binary);
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!file) throw std::runtime_error(std::string(argv[3]) + ": cannot be written");
      return 0;
    }
    std::fprintf(stderr, "font_face: %s has no face of the family \"%s\"\n", argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "font_face: %s\n", e.what());
  }
  // Reached both without a match and after an exception; wrong usage returns 2 instead.
  return 1;
}
