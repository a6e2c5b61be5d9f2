#pragma once

#include <string>
#include <vector>

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;

namespace platform {

// The outcome of registering a packaged font file.
struct FontResult {
  bool ok = false;
  std::string family;  // the file's family name when ok
  std::string error;   // why not, when not ok
  explicit operator bool() const { return ok; }
};

// The fonts text fields draw with. Packaged fonts are files registered under the id the code
// names them by ("fonts/comicbd.ttf"); device fonts are family names ("Arial", "Comic Sans MS")
// that fontconfig resolves, through our alias table first, with its own fallback for any glyph the
// chosen face lacks.
class Fonts {
 public:
  // Adds the file to the fonts fields can use and remembers it under `id`. A missing or unreadable
  // file is an error and registers nothing.
  static FontResult registerFile(const std::string& id, const std::string& path);
  // The family name of a registered id, or empty when the id is unknown.
  static std::string familyOf(const std::string& id);
  static bool isRegistered(const std::string& id);

  // Registers every font file of the packaged folder `<assetsFolder>/fonts/` under the id
  // "fonts/<file name>", and loads the folder's "fonts.conf" (the device-font names the content
  // asks for) over the built-in table. Returns the errors, one per file that failed.
  static std::vector<std::string> registerPackagedFonts(const std::string& assetsFolder);

  // The family list handed to pango for a format's font name: the packaged family for a
  // registered id; for a device font the name itself, which fontconfig resolves.
  static std::string resolve(const std::string& name, bool embedFonts);

  // The font map every field lays out with; a new one after each registration.
  static PangoFontMap* fontMap();
  // The context fields lay out in, on the current font map. Metrics are not hinted, so that a text
  // measures the same at every scale the stage draws it at.
  static PangoContext* context();
  // Grows whenever the set of fonts changes, so that cached layouts know to measure again.
  static unsigned generation();
};

}  // namespace platform
