/*
 * Checks with fontconfig that the packaged fonts contain the letters of the texts they show, and
 * that device font names lead to the intended families. The first two tests query font files
 * directly, without any configuration. The last one loads the system's configuration, adds the
 * packaged rules on top and asks for matches, so its result also depends on the fonts installed on
 * the machine. Strings and character sets obtained from a pattern belong to that pattern, so they
 * are copied or compared before it is destroyed.
 */
#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>
#include <glib.h>

#include <string>
#include <vector>

#include "PackagedFiles.h"

namespace {

// The letters each kind of text needs.
const std::string LATIN =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,;:!?'’-()¿¡«»"
    "àâçéèêëîïôùûüÿœæÀÂÇÉÈÊËÎÏÔÙÛÜŸŒäöüßÄÖÜìòíóúÌÒñáÁÍÓÚÑãõÃÕ";
const std::string WELSH_MAORI = "ŵŷŴŶâêîôû āēīōūĀĒĪŌŪ";
const std::string POLISH = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
const std::string GAELIC = "àèìòùÀÈÌÒÙ";
const std::string CYRILLIC = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
const std::string PINYIN = "āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü";
const std::string HANZI = "你好我是学生老师颜色数字宠物家庭天气房子动物园水果蔬菜早餐圣诞节礼物复活节万圣节情人节"
                          "介绍听力记忆游戏配对井字棋选择题模糊图片找单词少了什么猜发音贴标签写攻击测试练习";
const std::string ARABIC = "ابتثجحخدذرزسشصضطظعغفقكلمنهويىةءأإآؤئ؟٠١٢٣٤٥٦٧٨٩";

// Returns the letters the first face of the file lacks, in their order in the text, or an empty
// string when it has them all.
std::string missingLetters(const std::string& file, const std::string& letters) {
  int count = 0;
  FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count);
  // A text that is not empty, so an unreadable file fails the comparison instead of looking
  // complete.
  if (!pattern) return "(unreadable font)";
  FcCharSet* charset = nullptr;
  // The set is borrowed from the pattern and must not be freed here. If the font lists none, the
  // pointer stays null and every letter other than a space counts as missing.
  FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset);
  std::string missing;
  // Steps by whole UTF-8 characters, since most of these letters take more than one byte. The text
  // must be valid UTF-8.
  for (const char* p = letters.c_str(); *p; p = g_utf8_next_char(p)) {
    gunichar c = g_utf8_get_char(p);
    if (c != ' ' && !(charset && FcCharSetHasChar(charset, c))) missing.append(p, g_utf8_next_char(p) - p);
  }
  FcPatternDestroy(pattern);
  return missing;
}

struct FontCase {
  std::string file;
  std::string letters;
};

TEST(PackagedFonts, EachFontDrawsEveryLetterOfTheTextsItShows) {
  const std::vector<FontCase> cases = {
      {"fonts/comicbd.ttf", LATIN + WELSH_MAORI + POLISH + GAELIC + CYRILLIC + PINYIN},
      {"fonts/KOMIKAX_.ttf", LATIN + WELSH_MAORI + POLISH + GAELIC + CYRILLIC},
      {"fonts/ARIALBD.ttf", "ABCabc0123456789 .,!?" + PINYIN + CYRILLIC + HANZI},
      {"fonts/AdobeArabic.ttf", ARABIC},
      {"fonts/ComicSans_bold_font.ttf", "Back"},
  };
  for (const FontCase& c : cases) {
    // Comparing with an empty string makes a failure print exactly the letters that are missing.
    EXPECT_EQ(missingLetters(packaged::path(c.file), c.letters), "") << c.file;
  }
}

TEST(PackagedFonts, ChineseFontHoldsOnlyTheSimplifiedChineseFace) {
  int faces = 0;
  std::string file = packaged::path("fonts/ARIALBD.ttf");
  // Besides describing face 0, the query stores the number of faces in the file; a font collection
  // would give more than one.
  FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &faces);
  ASSERT_NE(pattern, nullptr);
  // A family of its own, so that the installed collection never stands in for it.
  FcChar8* family = nullptr;
  ASSERT_EQ(FcPatternGetString(pattern, FC_FAMILY, 0, &family), FcResultMatch);
  // Converted to a string while the pattern still exists, because the pointer leads into its
  // memory.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(family)), "Tolvina Chinese");
  FcChar8* fullName = nullptr;
  ASSERT_EQ(FcPatternGetString(pattern, FC_FULLNAME, 0, &fullName), FcResultMatch);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(fullName)), "Noto Sans CJK SC Bold");
  EXPECT_EQ(faces, 1);
  FcPatternDestroy(pattern);
}

// The family fontconfig picks first for a name, or an empty string if there is no match.
std::string matchedFamily(FcConfig* config, const char* asked) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(asked));
  // The configured rules, including name replacements, are applied first and the defaults for
  // whatever is still unset come second. Matching expects both to be done.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string family;
  FcChar8* name = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) family = reinterpret_cast<char*>(name);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

// The family that draws a letter the asked family lacks: the first font of the fallback list
// that has it.
std::string fallbackFamily(FcConfig* config, const char* asked, FcChar32 letter) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(asked));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  // Lists the fonts from best to worst match. FcFalse keeps those that add no new characters to
  // the ones before them.
  FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
  std::string family;
  for (int i = 0; sorted && i < sorted->nfont && family.empty(); ++i) {
    FcCharSet* charset = nullptr;
    FcChar8* name = nullptr;
    // The order of the conditions matters: the character set is used only after it was found, and
    // the name is read only for a font that has the letter.
    if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch &&
        FcCharSetHasChar(charset, letter) &&
        FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch) {
      family = reinterpret_cast<char*>(name);
    }
  }
  if (sorted) FcFontSetDestroy(sorted);
  FcPatternDestroy(pattern);
  return family;
}

TEST(PackagedFonts, DeviceFontNamesResolveToTheirFreeFonts) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  ASSERT_NE(config, nullptr);
  // Must come before the lookups, as these rules map the device names. It adds to the
  // configuration already loaded and does not replace it.
  ASSERT_TRUE(FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(packaged::path("fonts/fonts.conf").c_str()), FcTrue));
  struct Case {
    const char* asked;
    FcChar32 letter;  // 0: the family that draws Latin letters
    const char* family;
  };
  const Case cases[] = {
      {"Arial", 0, "Liberation Sans"},
      {"Arial:bold", 0, "Liberation Sans"},
      {"Comic Sans MS", 0, "Comic Neue"},
      {"Times New Roman", 0, "Liberation Serif"},
      {"Times New Roman:bold", 0, "Liberation Serif"},
      {"Times New Roman:italic", 0, "Liberation Serif"},
      // Chinese words in a device font take the simplified Chinese forms, not the Japanese ones.
      {"Arial", 0x5B66, "Noto Sans CJK SC"},
      {"Comic Sans MS", 0x5B66, "Noto Sans CJK SC"},
      {"Times New Roman", 0x5B66, "Noto Sans CJK SC"},
      // Russian letters, which the comic font lacks, come from the literacy font.
      {"Comic Sans MS", 0x0416, "Andika"},
      {"Times New Roman", 0x0416, "Liberation Serif"},
      {"Times New Roman", 0x0628, "Noto Sans Arabic"},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message; the letter appears in decimal, so 0x0416 is shown as
    // 1046.
    SCOPED_TRACE(std::string(c.asked) + " " + std::to_string(c.letter));
    // A letter of 0 asks for the best match of the name itself; any other value searches the
    // fallback list for the first font with that letter.
    EXPECT_EQ(c.letter ? fallbackFamily(config, c.asked, c.letter) : matchedFamily(config, c.asked), c.family);
  }
  FcConfigDestroy(config);
}

}  // namespace
