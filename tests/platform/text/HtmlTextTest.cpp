/*
 * Checks the conversion between simple HTML and styled text: which characters remain, which
 * formats the tags give to which ranges, and whether written HTML parses back to the same result.
 * Three tests set HTML on a text field and read back its text and formats. The last one calls the
 * parser and writer directly and compares the format runs one by one. The default format of the
 * field, or the base passed to the parser, fills in whatever the tags leave open.
 */
#include <gtest/gtest.h>

#include "platform/text/HtmlText.h"
#include "platform/text/TextField.h"

namespace platform {
namespace {

TEST(HtmlText, PlainTextReadsBackWithoutMarkup) {
  // Paragraphs are separated, not terminated: two paragraphs give one line break, and an empty one
  // between "a" and "b" gives two. Numeric references may be decimal or hexadecimal, so 65, 66 and
  // x43 become "ABC" and 1605 becomes the two bytes of U+0645. Unknown or empty references stay as
  // typed, and unknown tags vanish while their content is kept.
  struct Case {
    const char* html;
    const char* text;
  } cases[] = {
      {"hello", "hello"},
      {"<b>bold</b> and <font face=\"Arial\">face</font>", "bold and face"},
      {"a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;", "a & b <c> \"d\" 'e'"},
      {"&#65;&#66;&#x43;&#1605;", "ABC\xD9\x85"},
      {"one<br>two<BR/>three", "one\ntwo\nthree"},
      {"<p>first</p><p>second</p>", "first\nsecond"},
      {"<P ALIGN=\"CENTER\">a</P><P></P><P>b</P>", "a\n\nb"},
      {"before<p>para</p>after", "before\npara\nafter"},
      {"<i>kept</i> <u>content</u> <unknown x=1>of tags</unknown>", "kept content of tags"},
      {"a & b &bogus; &#;", "a & b &bogus; &#;"},
      {"line\r\nbreaks\rnormalised", "line\nbreaks\nnormalised"},
      {"", ""},
  };
  for (const Case& c : cases) {
    TextField field;
    field.setHtmlText(c.html);
    EXPECT_EQ(field.text(), c.text) << c.html;
  }
}

TEST(HtmlText, FontAndBoldTagsFormatTheirRanges) {
  TextField field;
  field.setDefaultTextFormat(TextFormat("Arial", 12, 0x000000));
  // The inner size "+2" is relative to the enclosing font tag, so "gh" gets 30 + 2 = 32 and
  // inherits face and colour. Closing the outer tag brings "ij" back to the default format.
  field.setHtmlText(
      "ab<font face=\"Comic Sans MS\" size=\"30\" color=\"#FF0000\">cd<b>ef</b>"
      "<font size=\"+2\" letterspacing=\"3\">gh</font></font>ij");
  ASSERT_EQ(field.text(), "abcdefghij");

  // Ranges run from begin up to but not including end. An empty optional means that the characters
  // in the range disagree: 2..6 covers plain "cd" and bold "ef", so only `bold` is unset there.
  struct Case {
    int begin, end;
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color;
    std::optional<bool> bold;
    std::optional<double> letterSpacing;
  } cases[] = {
      {0, 2, "Arial", 12, 0x000000, false, 0},
      {2, 4, "Comic Sans MS", 30, 0xFF0000, false, 0},
      {4, 6, "Comic Sans MS", 30, 0xFF0000, true, 0},
      {6, 8, "Comic Sans MS", 32, 0xFF0000, false, 3},
      {8, 10, "Arial", 12, 0x000000, false, 0},
      // A range across runs keeps only what they share.
      {2, 6, "Comic Sans MS", 30, 0xFF0000, std::nullopt, 0},
      {0, 10, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    TextFormat f = field.getTextFormat(c.begin, c.end);
    EXPECT_EQ(f.font, c.font) << c.begin << ".." << c.end;
    EXPECT_EQ(f.size, c.size) << c.begin << ".." << c.end;
    EXPECT_EQ(f.color, c.color) << c.begin << ".." << c.end;
    EXPECT_EQ(f.bold, c.bold) << c.begin << ".." << c.end;
    EXPECT_EQ(f.letterSpacing, c.letterSpacing) << c.begin << ".." << c.end;
  }
}

TEST(HtmlText, ParagraphAlignAppliesToItsLine) {
  TextField field;
  field.setHtmlText("<p align=\"right\">r</p><p align=\"center\">c</p><p>l</p>");
  // The text is "r\nc\nl", so the letters sit at 0, 2 and 4 with the breaks between them. The last
  // paragraph names no alignment and must not inherit the centring before it.
  EXPECT_EQ(field.getTextFormat(0).align, TextFormatAlign::RIGHT);
  EXPECT_EQ(field.getTextFormat(2).align, TextFormatAlign::CENTER);
  EXPECT_EQ(field.getTextFormat(4).align, TextFormatAlign::LEFT);
}

TEST(HtmlText, WrittenHtmlParsesBackToTheSameTextAndFormats) {
  // The sources cover escaped characters in an attribute and in text, a break inside an aligned
  // paragraph, an empty line and empty input.
  const char* sources[] = {
      "plain",
      "<font face=\"A &amp; B\" size=\"17\" color=\"#00ff80\">x&lt;y</font> <b>z</b>",
      "<p align=\"center\">one</p><p align=\"right\">two<br>three</p>",
      "a\n\nb",
      "",
  };
  TextFormat base("Arial", 14, 0x123456);
  for (const char* html : sources) {
    // The first parse is the reference, not the source string, because the writer is free to spell
    // the same content differently. Both parses need the same base, or unset attributes would
    // differ.
    StyledText once = HtmlText::parse(html, base);
    StyledText twice = HtmlText::parse(HtmlText::write(once), base);
    EXPECT_EQ(twice.utf8(), once.utf8()) << html;
    // A mismatch stops the test here, since the loop indexes both run lists by the length of one.
    ASSERT_EQ(twice.runs().size(), once.runs().size()) << html;
    for (size_t i = 0; i < once.runs().size(); ++i) {
      EXPECT_EQ(twice.runs()[i].begin, once.runs()[i].begin) << html;
      EXPECT_EQ(twice.runs()[i].end, once.runs()[i].end) << html;
      EXPECT_EQ(twice.runs()[i].format, once.runs()[i].format) << html;
    }
  }
}

}  // namespace
}  // namespace platform
