/*
 * Checks that font files can be registered under an id, that a text field then draws with them,
 * and that device font names and foreign scripts find usable faces. The suite copies an installed
 * monospaced font into a temporary folder under another file name, next to a file that is no font.
 * Faces are recognised by their effects: letter widths in a text field, the family Pango reports,
 * and the count of missing glyphs in a layout. Registrations are held by `Fonts` itself, so they
 * are shared by the tests of one process.
 */
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <fstream>

#include "platform/text/Fonts.h"
#include "platform/text/TextField.h"
#include "platform/text/TextLayout.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The suite depends on this installed file: copy_file throws if it is absent, and the setup fails.
const char* MONO_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The folder is made once for the suite. The process id in its name keeps test processes running
// side by side apart.
class FontsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("text_fonts_" + std::to_string(::getpid()));
    fs::create_directories(dir / "fonts");
    // The new file name does not resemble the family name, so the family reported later must come
    // from the font data.
    fs::copy_file(MONO_FILE, dir / "fonts" / "packaged_mono.ttf", fs::copy_options::overwrite_existing);
    std::ofstream(dir / "fonts" / "garbage.ttf") << "this is not a font";
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }
  static fs::path dir;
};
// A static member that is not inline needs this one definition outside the class.
fs::path FontsTest::dir;

TEST_F(FontsTest, AFontThatCannotBeRegisteredIsAnError) {
  // The three failures are a path that does not exist, a file with the wrong content, and a
  // folder. The error must quote the id, not just the path, and a failed id must remain unknown
  // afterwards.
  struct Case {
    const char* id;
    fs::path path;
  } cases[] = {
      {"fonts/missing.ttf", dir / "fonts" / "missing.ttf"},
      {"fonts/garbage.ttf", dir / "fonts" / "garbage.ttf"},
      {"fonts/", dir / "fonts"},
  };
  for (const Case& c : cases) {
    FontResult result = Fonts::registerFile(c.id, c.path.string());
    EXPECT_FALSE(result) << c.id;
    EXPECT_NE(result.error.find(c.id), std::string::npos) << result.error;
    EXPECT_EQ(Fonts::familyOf(c.id), "") << c.id;
    EXPECT_FALSE(Fonts::isRegistered(c.id)) << c.id;
  }
}

TEST_F(FontsTest, ARegisteredFontIsDrawnByItsId) {
  FontResult result = Fonts::registerFile("fonts/mono.ttf", (dir / "fonts" / "packaged_mono.ttf").string());
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.family, "DejaVu Sans Mono");
  EXPECT_EQ(Fonts::familyOf("fonts/mono.ttf"), "DejaVu Sans Mono");

  // In the packaged monospaced face narrow and wide letters take the same room; in the default
  // face they do not.
  auto widthOf = [](const std::string& text, const std::string& font, bool embed) {
    // The format is set before the text because a default format applies to text set after it.
    TextField f;
    f.setEmbedFonts(embed);
    f.setDefaultTextFormat(TextFormat(font, 20));
    f.setText(text);
    return f.textWidth();
  };
  // Four narrow letters against four wide ones: equal advances are the sign of the monospaced
  // face, so a silent fallback to a proportional face would fail here.
  EXPECT_NEAR(widthOf("iiii", "fonts/mono.ttf", true), widthOf("WWWW", "fonts/mono.ttf", true), 0.01);
  EXPECT_LT(widthOf("iiii", "Times New Roman", false), widthOf("WWWW", "Times New Roman", false) - 10);
  // A field with device fonts that names a packaged id still gets that face.
  EXPECT_NEAR(widthOf("iiii", "fonts/mono.ttf", false), widthOf("WWWW", "fonts/mono.ttf", false), 0.01);
}

TEST_F(FontsTest, DeviceFontNamesResolveToInstalledFaces) {
  // The first three names have to be mapped to a substitute, while the last is an installed family
  // and must come through unchanged.
  struct Case {
    const char* name;
    const char* family;
  } cases[] = {
      {"Arial", "Liberation Sans"},
      {"Comic Sans MS", "Comic Neue"},
      {"Times New Roman", "Liberation Serif"},
      {"DejaVu Sans", "DejaVu Sans"},
  };
  PangoContext* context = pango_font_map_create_context(Fonts::fontMap());
  for (const Case& c : cases) {
    PangoFontDescription* wanted = pango_font_description_new();
    pango_font_description_set_family(wanted, Fonts::resolve(c.name, false).c_str());
    // An absolute size is given in device units times PANGO_SCALE, so the result does not depend
    // on the screen resolution.
    pango_font_description_set_absolute_size(wanted, 20 * PANGO_SCALE);
    PangoFont* font = pango_font_map_load_font(Fonts::fontMap(), context, wanted);
    ASSERT_NE(font, nullptr) << c.name;
    PangoFontDescription* got = pango_font_describe(font);
    // The returned name belongs to the description, so it is compared before the description is
    // freed.
    EXPECT_STREQ(pango_font_description_get_family(got), c.family) << c.name;
    pango_font_description_free(got);
    g_object_unref(font);
    pango_font_description_free(wanted);
  }
  g_object_unref(context);
}

TEST_F(FontsTest, ArabicAndChineseFindGlyphsWhateverTheFace) {
  // Registering again lets this test run alone; after the earlier test in the same process, a
  // repeated registration must succeed too.
  ASSERT_TRUE(Fonts::registerFile("fonts/mono.ttf", (dir / "fonts" / "packaged_mono.ttf").string()));
  // The texts are Latin, Arabic, Chinese and a mixture of all three, which needs several faces
  // within one line.
  const char* texts[] = {"Hello", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "\xE4\xBD\xA0\xE5\xA5\xBD",
                         "\xD8\xA7\xD9\x84\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 hello \xE4\xB8\xAD\xE6\x96\x87"};
  // The last name matches no installed family, so even an unresolvable font must end in a face
  // that can draw every text.
  const char* fonts[] = {"Arial", "Comic Sans MS", "fonts/mono.ttf", "No Such Family"};
  for (const char* font : fonts) {
    for (const char* text : texts) {
      StyledText styled;
      styled.assign(text, TextFormat(font, 24));
      TextLayout layout;
      layout.layout(styled, 400, false, false);
      EXPECT_EQ(layout.missingGlyphs(), 0) << font << ": " << text;
      EXPECT_GT(layout.textWidth(), 10) << font << ": " << text;
    }
  }
}

}  // namespace
}  // namespace platform
