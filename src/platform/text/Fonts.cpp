/*
 * Registers font files with fontconfig and supplies the pango font map and context that text is
 * laid out with. The registry, the fontconfig configuration and the context are created on first
 * use and last for the whole process. registerFile() adds a file, records its family under the id
 * and calls fontsChanged(), which raises the generation, drops the old font map and puts a new one
 * on the same context. resolve() then turns an id into its family and passes other names through
 * for fontconfig to match. Nothing here takes a lock.
 */
#include "platform/text/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <map>
#include <set>

#include "platform/core/Trace.h"

namespace platform {

namespace {

// Device font names the content asks for, mapped to free faces that stand in for them. Fontconfig
// skips a preferred family that is not installed and goes on down the list.
constexpr const char* ALIASES = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>Arial</family>
    <prefer><family>Liberation Sans</family><family>DejaVu Sans</family></prefer>
  </alias>
  <alias binding="same">
    <family>Comic Sans MS</family>
    <prefer><family>Comic Neue</family><family>DejaVu Sans</family></prefer>
  </alias>
  <alias binding="same">
    <family>Times New Roman</family>
    <prefer><family>Liberation Serif</family><family>DejaVu Serif</family></prefer>
  </alias>
</fontconfig>
)";

// `map` is null until fontMap() builds it and again for a moment inside fontsChanged(); the
// registry owns one reference to it. `warnedMissing` holds the names already traced, so that each
// is reported once.
struct Registry {
  std::map<std::string, std::string> familyById;
  std::set<std::string> warnedMissing;
  unsigned generation = 0;
  PangoFontMap* map = nullptr;
};

Registry& registry() {
  static Registry r;
  return r;
}

// The initialiser of the static runs once, so the alias table is loaded a single time, before any
// caller gets the configuration. A table that does not load is only traced, and fonts still work
// without the aliases.
FcConfig* config() {
  static FcConfig* cfg = [] {
    FcInit();
    FcConfig* c = FcConfigGetCurrent();
    if (!FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(ALIASES), FcTrue))
      Trace::line("Fonts: the device font alias table did not load");
    return c;
  }();
  return cfg;
}

// The family fontconfig read from the application font at `path`.
std::string familyOfFile(const std::string& path) {
  FcFontSet* set = FcConfigGetFonts(config(), FcSetApplication);
  if (!set) return {};
  // Goes from the newest entry to the oldest. The path must equal the stored one character for
  // character, which is why registerFile() makes it absolute and normal first.
  for (int i = set->nfont - 1; i >= 0; --i) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    if (path != reinterpret_cast<const char*>(file)) continue;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
      return reinterpret_cast<const char*>(family);
  }
  return {};
}

// A font map lists the fonts once; one made after a registration also lists the new file.
void fontsChanged() {
  Registry& r = registry();
  ++r.generation;
  // This gives up only the registry's reference; the context holds its own to the old map until it
  // receives the new one below.
  if (r.map) g_object_unref(r.map);
  r.map = nullptr;
  pango_context_set_font_map(Fonts::context(), Fonts::fontMap());
}

}  // namespace

FontResult Fonts::registerFile(const std::string& id, const std::string& path) {
  FontResult result;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    result.error = "font file not found: " + path + " (id " + id + ")";
    return result;
  }
  // Different spellings of one path, such as "a/../b.ttf" and "b.ttf", become the same string
  // here, so the lookup below recognises a file that was added before.
  std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
  std::string family = familyOfFile(absolute);
  // A file fontconfig already has is not added twice; a second id for it just maps to the same
  // family.
  if (family.empty()) {
    if (!FcConfigAppFontAddFile(config(), reinterpret_cast<const FcChar8*>(absolute.c_str()))) {
      result.error = "not a font fontconfig can read: " + path + " (id " + id + ")";
      return result;
    }
    family = familyOfFile(absolute);
    if (family.empty()) {
      result.error = "font without a family name: " + path + " (id " + id + ")";
      return result;
    }
  }
  // Registering an id again replaces its family. The entry is made only after every check has
  // passed, so a failed call leaves the ids as they were.
  registry().familyById[id] = family;
  fontsChanged();
  result.ok = true;
  result.family = family;
  return result;
}

std::vector<std::string> Fonts::registerPackagedFonts(const std::string& assetsFolder) {
  namespace fs = std::filesystem;
  std::vector<std::string> errors;
  const fs::path folder = fs::path(assetsFolder) / "fonts";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return {"no packaged fonts folder: " + folder.string()};
  const fs::path table = folder / "fonts.conf";
  // The table is optional: its absence is no error, and one that fails to load is reported while
  // the fonts are still registered.
  if (fs::is_regular_file(table, ec) &&
      !FcConfigParseAndLoad(config(), reinterpret_cast<const FcChar8*>(table.c_str()), FcTrue))
    errors.push_back("the packaged device font table did not load: " + table.string());
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".ttf" && ext != ".otf") continue;
    auto result = registerFile("fonts/" + entry.path().filename().string(), entry.path().string());
    if (!result) errors.push_back(result.error);
  }
  // Needed even though registerFile() does the same: the table loaded above can change how names
  // resolve when no font file was registered at all.
  fontsChanged();
  return errors;
}

std::string Fonts::familyOf(const std::string& id) {
  auto& byId = registry().familyById;
  auto it = byId.find(id);
  return it == byId.end() ? std::string() : it->second;
}

bool Fonts::isRegistered(const std::string& id) { return registry().familyById.count(id) > 0; }

// A registered id wins whatever `embedFonts` says; the flag only decides whether an unknown name
// is worth a trace.
std::string Fonts::resolve(const std::string& name, bool embedFonts) {
  Registry& r = registry();
  auto it = r.familyById.find(name);
  if (it != r.familyById.end()) return it->second;
  // A field that asks for a packaged font nobody registered still shows its text, in the device
  // face of that name or fontconfig's fallback; the trace says once which font was missing.
  if (embedFonts && r.warnedMissing.insert(name).second)
    Trace::line("Fonts: no packaged font \"" + name + "\"; drawing with a device font");
  return name;
}

PangoFontMap* Fonts::fontMap() {
  Registry& r = registry();
  if (!r.map) {
    // Makes sure the alias table is loaded before a font map starts to look up fonts.
    config();
    r.map = pango_cairo_font_map_new();
  }
  return r.map;
}

PangoContext* Fonts::context() {
  // There is one context for the whole process. Callers may keep the pointer, because
  // fontsChanged() swaps the map inside it and does not build another context.
  static PangoContext* context = [] {
    PangoContext* c = pango_font_map_create_context(fontMap());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(c, options);
    // Pango keeps its own copy of the options, so this one can be freed at once.
    cairo_font_options_destroy(options);
    pango_context_set_base_dir(c, PANGO_DIRECTION_LTR);
    return c;
  }();
  return context;
}

unsigned Fonts::generation() { return registry().generation; }

}  // namespace platform
