#include "activity/ArabicTextShaper.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "platform/text/HtmlText.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

// Each side of a field keeps this much room between its box and its text.
constexpr double FIELD_GUTTERS = 4;

bool isDiacritic(char32_t c) {
  return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
         (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
         (c >= 0x06EA && c <= 0x06ED) || (c >= 0x08D3 && c <= 0x08FF && c != 0x08E2);
}

// Decodes one UTF-8 sequence at `i`, moving `i` past it; a broken byte reads as itself.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (i + extra >= s.size()) extra = 0;
  char32_t c = extra ? lead & (0x3F >> extra) : lead;
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return lead;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  i += 1 + extra;
  return c;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  std::string part;
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// Breaks one paragraph at blanks into lines no wider than `width` as `measure` finds them; a word
// wider than the field stands alone on its line.
std::vector<std::string> breakLines(const std::string& paragraph, double width, platform::TextField& measure) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& word : split(paragraph, ' ')) {
    if (word.empty()) continue;
    std::string candidate = line.empty() ? word : line + " " + word;
    measure.setText(candidate);
    if (line.empty() || measure.textWidth() <= width) {
      line = candidate;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  lines.push_back(line);
  return lines;
}

}  // namespace

std::string ArabicTextShaper::removeDiacritics(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    if (!isDiacritic(nextCodePoint(text, i))) out.append(text, start, i - start);
  }
  return out;
}

std::string ArabicTextShaper::parse(const std::string& text, const platform::TextField& field,
                                    const platform::TextFormat* format) const {
  platform::TextFormat chosen = field.defaultTextFormat();
  if (format) format->applyTo(chosen);
  std::string plain = removeDiacritics(text);
  for (char& c : plain)
    if (c == '\r') c = '\n';

  std::vector<std::string> lines;
  if (field.multiline() || field.wordWrap()) {
    platform::TextField measure;
    measure.setEmbedFonts(field.embedFonts());
    measure.setDefaultTextFormat(chosen);
    double scale = std::fabs(field.scaleX()) > 0 ? std::fabs(field.scaleX()) : 1;
    double width = field.width() / scale - FIELD_GUTTERS;
    for (const std::string& paragraph : split(plain, '\n'))
      for (std::string& line : breakLines(paragraph, width, measure)) lines.push_back(std::move(line));
  } else {
    // One line: the text's own breaks become blanks, so that words stay apart.
    for (char& c : plain)
      if (c == '\n') c = ' ';
    lines.push_back(plain);
  }

  std::string html = "<font face=\"" + platform::HtmlText::escape(chosen.font.value_or("")) + "\">";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) html += "<br>";
    html += platform::HtmlText::escape(lines[i]);
  }
  return html + "</font>";
}
