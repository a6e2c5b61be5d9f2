/*
 * Checks the shaper's two jobs: removing the vowel marks from Arabic text, and turning text into
 * one HTML font element whose lines fit the field. The expected strings are in logical order
 * throughout, so any reordering for display would fail.
 */
#include "activity/ArabicTextShaper.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

const std::string FONT = "DejaVu Sans";

// std::getline yields no extra empty line for a closing line break, so the last entry is the last
// line with text.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ArabicTextShaperTest, RemovesDiacriticsAndKeepsLogicalOrder) {
  struct Case {
    std::string text, expected;
  };
  const Case cases[] = {
      {"مَرْحَبًا", "مرحبا"},
      {"مرحبا", "مرحبا"},
      {"القُرْآن", "القرآن"},
      {"كِتَابٌ جَمِيلٌ", "كتاب جميل"},
      {"café ١٢٣", "café ١٢٣"},  // other letters and Arabic digits pass through
  };
  for (const Case& c : cases) EXPECT_EQ(ArabicTextShaper::removeDiacritics(c.text), c.expected) << c.text;
}

// The first check alone would pass if both results were wrong in the same way; the second pins the
// exact output.
TEST(ArabicTextShaperTest, TwoFormsOfOneWordShapeAlike) {
  platform::TextField field;
  field.setDefaultTextFormat(platform::TextFormat(FONT, 24));
  ArabicTextShaper shaper;
  EXPECT_EQ(shaper.parse("مَرْحَبًا", field), shaper.parse("مرحبا", field));
  EXPECT_EQ(shaper.parse("مرحبا", field), "<font face=\"DejaVu Sans\">مرحبا</font>");
}

TEST(ArabicTextShaperTest, WrapsInOneFontElementOfTheFormatsFont) {
  struct Case {
    std::string text;
    bool withFormat;
    std::string expected;
  };
  // A given format's font wins over the field's own; without one the field's default is used.
  // Empty text still gets its element, and markup characters are escaped.
  const Case cases[] = {
      {"", true, "<font face=\"fonts/ARIALBD.ttf\"></font>"},
      {"سلام\nعليكم", true, "<font face=\"fonts/ARIALBD.ttf\">سلام عليكم</font>"},  // one line
      {"a<b", false, "<font face=\"DejaVu Sans\">a&lt;b</font>"},
  };
  platform::TextField field;
  field.setWidth(400);
  field.setDefaultTextFormat(platform::TextFormat(FONT, 24));
  platform::TextFormat format("fonts/ARIALBD.ttf", 30);
  ArabicTextShaper shaper;
  for (const Case& c : cases)
    EXPECT_EQ(shaper.parse(c.text, field, c.withFormat ? &format : nullptr), c.expected) << c.text;
}

TEST(ArabicTextShaperTest, BreaksAMultilineFieldsTextIntoLinesThatFit) {
  const std::string text = "أنا أحب القطط والكلاب كثيرا في البيت\nمع عائلتي";
  platform::TextField field;
  field.setWidth(160);
  field.setMultiline(true);
  field.setDefaultTextFormat(platform::TextFormat(FONT, 20));
  std::string html = ArabicTextShaper().parse(text, field);

  // Reading the HTML back through a field removes the tags and leaves the line breaks the shaper
  // chose.
  platform::TextField shown;
  shown.setDefaultTextFormat(platform::TextFormat(FONT, 20));
  shown.setHtmlText(html);
  std::vector<std::string> lines = linesOf(shown.text());
  // The text's own break gives two lines, so a third proves that the shaper wrapped.
  ASSERT_GT(lines.size(), 2u);
  std::string rejoined;
  platform::TextField measure;
  measure.setDefaultTextFormat(platform::TextFormat(FONT, 20));
  for (const std::string& line : lines) {
    measure.setText(line);
    EXPECT_LE(measure.textWidth(), 160 - 4) << line;
    // Joining with single spaces restores the sentence only if lines were broken between words and
    // no word was lost or moved.
    rejoined += (rejoined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(rejoined, "أنا أحب القطط والكلاب كثيرا في البيت مع عائلتي") << "words stay in their order";
  EXPECT_EQ(lines.back(), "مع عائلتي") << "the text's own break starts a line";
}

}  // namespace
