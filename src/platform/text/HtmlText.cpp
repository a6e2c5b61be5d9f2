/*
 * Turns the HTML subset of text fields into StyledText and back. parse() normalises the input and
 * runs a Parser over it, which keeps a stack of open tags with the full format in force at each
 * level and appends text to the end of its result in the top format. Paragraph ends are held back
 * until something follows, so the last paragraph leaves no trailing line break. write() goes the
 * other way, with one <P> for each line and one <FONT> for each run, and relies on escape() to
 * keep markup characters out of text and attributes.
 */
#include "platform/text/HtmlText.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

namespace platform {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Gives an empty string for zero, surrogates and values above 0x10FFFF, none of which may enter
// the text. The entity that named them is still consumed, so "&#0;" vanishes.
std::string utf8Of(char32_t code) {
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  char buffer[8];
  int n = g_unichar_to_utf8(static_cast<gunichar>(code), buffer);
  return std::string(buffer, static_cast<size_t>(n));
}

// Decodes the entity starting at s[i] == '&'; on success appends it and moves i past the ';'.
bool decodeEntity(const std::string& s, size_t& i, std::string& out) {
  size_t semi = s.find(';', i);
  // The limit stops a stray '&' from pairing with a distant ';'. The longest useful form still
  // fits: in "&#x10FFFF;" the semicolon is 9 places after the '&'.
  if (semi == std::string::npos || semi - i > 10) return false;
  std::string name = s.substr(i + 1, semi - i - 1);
  static const std::map<std::string, std::string> named = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
  std::string decoded;
  if (name.size() > 1 && name[0] == '#') {
    bool hex = name[1] == 'x' || name[1] == 'X';
    const char* first = name.data() + (hex ? 2 : 1);
    const char* last = name.data() + name.size();
    unsigned long code = 0;
    auto [end, ec] = std::from_chars(first, last, code, hex ? 16 : 10);
    // All characters must be digits of the chosen base, and there must be at least one: "&#12z;"
    // and "&#x;" fail and stay in the text as written.
    if (ec != std::errc() || end != last || first == last) return false;
    decoded = code <= 0x10FFFF ? utf8Of(static_cast<char32_t>(code)) : std::string();
  } else {
    auto it = named.find(lower(name));
    if (it == named.end()) return false;
    decoded = it->second;
  }
  out += decoded;
  i = semi + 1;
  return true;
}

std::string decodeEntities(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    // When decoding fails, i has not moved and nothing was appended, so the '&' is copied like any
    // other character.
    if (s[i] == '&' && decodeEntity(s, i, out)) continue;
    out += s[i++];
  }
  return out;
}

struct Tag {
  std::string name;  // lower case, without the slash
  bool closing = false;
  std::map<std::string, std::string> attributes;  // lower-case names, decoded values
};

// Reads the tag between s[i] == '<' and the next '>'; moves i past it.
Tag readTag(const std::string& s, size_t& i) {
  size_t close = s.find('>', i);
  // Without a '>' the rest of the input is taken as the tag, and the min() below keeps i from
  // passing the end.
  if (close == std::string::npos) close = s.size();
  std::string body = s.substr(i + 1, close - i - 1);
  i = std::min(close + 1, s.size());

  Tag tag;
  size_t p = 0;
  auto skipSpace = [&] { while (p < body.size() && std::isspace(static_cast<unsigned char>(body[p]))) ++p; };
  auto readName = [&] {
    size_t start = p;
    while (p < body.size() && !std::isspace(static_cast<unsigned char>(body[p])) && body[p] != '=' &&
           body[p] != '/' && body[p] != '>')
      ++p;
    return lower(body.substr(start, p - start));
  };
  skipSpace();
  if (p < body.size() && body[p] == '/') {
    tag.closing = true;
    ++p;
  }
  tag.name = readName();
  while (p < body.size()) {
    skipSpace();
    // A slash between attributes is skipped, so "<br/>" reads as "br" with no attributes.
    if (p < body.size() && body[p] == '/') {
      ++p;
      continue;
    }
    std::string name = readName();
    // No name could start here, as with a stray '='. Stepping over one character guarantees that
    // the loop moves on; at the end of the body it simply ends the loop.
    if (name.empty()) {
      ++p;
      continue;
    }
    skipSpace();
    std::string value;
    if (p < body.size() && body[p] == '=') {
      ++p;
      skipSpace();
      if (p < body.size() && (body[p] == '"' || body[p] == '\'')) {
        char quote = body[p++];
        size_t end = body.find(quote, p);
        // A missing closing quote makes the value run to the end of the tag.
        if (end == std::string::npos) end = body.size();
        value = body.substr(p, end - p);
        p = std::min(end + 1, body.size());
      } else {
        size_t start = p;
        while (p < body.size() && !std::isspace(static_cast<unsigned char>(body[p]))) ++p;
        value = body.substr(start, p - start);
      }
    }
    // An attribute without '=' is stored with an empty value, and a repeated one keeps its last
    // value.
    tag.attributes[name] = decodeEntities(value);
  }
  return tag;
}

std::optional<double> parseNumber(const std::string& text) {
  std::string t = text;
  // from_chars does not accept a leading '+', so it is removed here; applyFontTag() looks for the
  // sign in the original text.
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  double value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // Only the start has to be a number: "12px" gives 12, while "px" gives nothing.
  if (ec != std::errc() || end == t.data()) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> parseColor(std::string text) {
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  else if (text.size() > 2 && (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0)) text.erase(0, 2);
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // Keeps the low 24 bits, so "#80FF0000" gives 0xFF0000.
  return value & 0xFFFFFF;
}

std::optional<TextFormatAlign> parseAlign(const std::string& text) {
  std::string a = lower(text);
  if (a == "left") return TextFormatAlign::LEFT;
  if (a == "center" || a == "centre") return TextFormatAlign::CENTER;
  if (a == "right") return TextFormatAlign::RIGHT;
  if (a == "justify") return TextFormatAlign::JUSTIFY;
  return std::nullopt;
}

// Changes only what the tag names. A number or colour that cannot be read leaves the enclosing
// value in place.
void applyFontTag(const Tag& tag, TextFormat& format) {
  auto attr = [&](const char* name) -> const std::string* {
    auto it = tag.attributes.find(name);
    return it == tag.attributes.end() ? nullptr : &it->second;
  };
  if (auto* face = attr("face")) format.font = *face;
  if (auto* size = attr("size")) {
    // "+2" and "-2" are relative to the enclosing size; a plain number replaces it.
    if (auto value = parseNumber(*size)) {
      bool relative = !size->empty() && ((*size)[0] == '+' || (*size)[0] == '-');
      // Inside size 14, "+2" gives 16 and "-2" gives 12; with no enclosing size the sum starts
      // from 12.
      format.size = relative ? format.size.value_or(12) + *value : *value;
    }
  }
  if (auto* color = attr("color"))
    if (auto value = parseColor(*color)) format.color = value;
  if (auto* spacing = attr("letterspacing"))
    if (auto value = parseNumber(*spacing)) format.letterSpacing = value;
}

class Parser {
 public:
  // The bottom level holds the base format and has no tag. It is never removed, so current()
  // always has a level to read.
  explicit Parser(const TextFormat& base) { _stack.push_back({"", base}); }

  StyledText run(const std::string& html) {
    for (size_t i = 0; i < html.size();) {
      char c = html[i];
      if (c == '<') {
        onTag(readTag(html, i));
      } else if (c == '&') {
        std::string decoded;
        // An '&' that starts no known entity is kept as a plain character, and scanning goes on
        // right behind it.
        if (!decodeEntity(html, i, decoded)) {
          decoded = "&";
          ++i;
        }
        addText(decoded);
      } else {
        size_t next = html.find_first_of("<&", i);
        if (next == std::string::npos) next = html.size();
        addText(html.substr(i, next - i));
        i = next;
      }
    }
    return std::move(_out);
  }

 private:
  struct Level {
    std::string tag;
    TextFormat format;
  };

  const TextFormat& current() const { return _stack.back().format; }

  void addText(const std::string& text) {
    if (text.empty()) return;
    // Text after a closed paragraph belongs to a new line, so the pending break goes in first.
    // Empty text returns above and leaves the break pending.
    endClosedParagraph();
    _out.replace(_out.length(), _out.length(), text, current());
  }

  void breakLine(const TextFormat& format) { _out.replace(_out.length(), _out.length(), "\n", format); }
  void breakLine() { breakLine(current()); }

  // The line break that ends a closed paragraph carries the format of the paragraph's last character.
  void endClosedParagraph() {
    if (!_paragraphClosed) return;
    _paragraphClosed = false;
    int last = _out.length() - 1;
    breakLine(last >= 0 ? _out.formatOf(last, last + 1, current()) : current());
  }

  bool endsWithBreak() const { return _out.length() == 0 || _out.charAt(_out.length() - 1) == U'\n'; }

  void onTag(const Tag& tag) {
    if (tag.name == "br") {
      // A break pending from </p> comes before the one of the tag itself: "<p>a</p><br>b" becomes
      // "a", an empty line, then "b".
      endClosedParagraph();
      breakLine();
      return;
    }
    if (tag.closing) {
      close(tag.name);
      return;
    }
    // Each level starts as a copy of the enclosing format, so nested tags add up and closing one
    // needs no undo.
    TextFormat format = current();
    if (tag.name == "font") {
      applyFontTag(tag, format);
    } else if (tag.name == "b") {
      format.bold = true;
    } else if (tag.name == "p") {
      // Each closed paragraph ends its line, an empty one too; text before an open <p> ends its own.
      if (_paragraphClosed) endClosedParagraph();
      else if (!endsWithBreak()) breakLine();
      auto align = tag.attributes.find("align");
      if (align != tag.attributes.end())
        if (auto value = parseAlign(align->second)) format.align = value;
    } else {
      // Unknown tags are not pushed, so their closing tags match nothing in close() and the text
      // between keeps the current format.
      return;
    }
    _stack.push_back({tag.name, format});
  }

  void close(const std::string& name) {
    // Searches from the innermost level down and stops above level 0, the base. Levels opened
    // inside the closed tag go with it: in "<b><font>x</b>" the </b> ends the font too. A closing
    // tag with no match does nothing.
    for (size_t i = _stack.size(); i-- > 1;) {
      if (_stack[i].tag != name) continue;
      _stack.resize(i);
      // Only marks the end; the break is added when more text, a <br> or another <p> follows.
      // "<p>a</p><p>b</p>" therefore gives two lines with a single break between them.
      if (name == "p") _paragraphClosed = true;
      return;
    }
  }

  std::vector<Level> _stack;
  StyledText _out;
  bool _paragraphClosed = false;
};

std::string number(double value) {
  // Whole numbers take this path because to_chars picks the shortest form, which for 100000 is
  // "1e+05".
  if (value == std::floor(value) && std::fabs(value) < 1e9) return std::to_string(static_cast<long long>(value));
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  return std::string(buffer, end);
}

std::string colorText(std::uint32_t color) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "#";
  // Six hex digits from the highest to the lowest, with zeros kept: 255 becomes "#0000FF".
  for (int shift = 20; shift >= 0; shift -= 4) out += digits[(color >> shift) & 0xF];
  return out;
}

const char* alignText(TextFormatAlign align) {
  switch (align) {
    case TextFormatAlign::CENTER: return "CENTER";
    case TextFormatAlign::RIGHT: return "RIGHT";
    case TextFormatAlign::JUSTIFY: return "JUSTIFY";
    case TextFormatAlign::LEFT: break;
  }
  return "LEFT";
}

// Spells out every attribute, with a default for one that is unset, so the result does not depend
// on the base format it is parsed with. closeFont() must close the same tags in reverse order.
std::string openFont(const TextFormat& f) {
  std::string out = "<FONT FACE=\"" + HtmlText::escape(f.font.value_or("")) + "\" SIZE=\"" +
                    number(f.size.value_or(12)) + "\" COLOR=\"" + colorText(f.color.value_or(0)) +
                    "\" LETTERSPACING=\"" + number(f.letterSpacing.value_or(0)) + "\">";
  if (f.bold.value_or(false)) out += "<B>";
  return out;
}

std::string closeFont(const TextFormat& f) { return f.bold.value_or(false) ? "</B></FONT>" : "</FONT>"; }

}  // namespace

StyledText HtmlText::parse(const std::string& html, const TextFormat& base) {
  // Normalising first leaves the parser with valid UTF-8 and "\n" as the only line break.
  return Parser(base).run(StyledText::normalize(html));
}

std::string HtmlText::escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string HtmlText::write(const StyledText& text) {
  // One <P> per line; inside it one <FONT> per run of equal format.
  std::string out;
  int length = text.length();
  int lineStart = 0;
  while (true) {
    int lineEnd = lineStart;
    while (lineEnd < length && text.charAt(lineEnd) != U'\n') ++lineEnd;
    // On an empty line this position is the line break itself, so its format is used. After the
    // last character there is nothing to read and the defaults apply.
    TextFormat first = text.formatOf(lineStart, lineStart + 1, TextFormat::defaults());
    out += "<P ALIGN=\"" + std::string(alignText(first.align.value_or(TextFormatAlign::LEFT))) + "\">";
    bool wrote = false;
    for (const StyledText::Run& run : text.runs()) {
      // Cuts the run to the current line; a run that spans several lines is written once in each,
      // and the line break itself is in none of them.
      int from = std::max(run.begin, lineStart);
      int to = std::min(run.end, lineEnd);
      if (from >= to) continue;
      out += openFont(run.format) + escape(text.substring(from, to)) + closeFont(run.format);
      wrote = true;
    }
    // An empty line still gets an empty <FONT>, which records its format in the markup.
    if (!wrote) out += openFont(first) + closeFont(first);
    out += "</P>";
    // The test comes after writing, so empty text gives one empty paragraph, and text ending in a
    // line break gives an empty last one.
    if (lineEnd >= length) break;
    lineStart = lineEnd + 1;
  }
  return out;
}

}  // namespace platform
