/*
 * Converts between UTF-8, UTF-16 and code points and maps case, never failing on malformed input:
 * broken parts become U+FFFD. The functions that read UTF-8 share one decoding loop, so they agree
 * on where code points begin and how many there are.
 */
#include "platform/text/Unicode.h"

#include <glib.h>

namespace platform {

namespace {

constexpr gunichar REPLACEMENT = 0xFFFD;

void append(std::string& out, gunichar c) {
  // GLib writes at most six bytes and no terminator, so the returned length decides what is
  // appended.
  char bytes[6];
  out.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(c, bytes)));
}

// Calls fn with every code point of the text, U+FFFD for each byte that starts no valid sequence.
template <class F>
void forEachCodePoint(std::string_view utf8, F fn) {
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    const gunichar c = g_utf8_get_char_validated(p, end - p);
    // GLib returns -1 for an invalid sequence and -2 for one cut off by the end of the text.
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      fn(REPLACEMENT);
      // Moving on by a single byte keeps valid text after the damage: the bytes E2 82 41 give
      // U+FFFD twice, then "A".
      ++p;
      continue;
    }
    fn(c);
    p = g_utf8_next_char(p);
  }
}

template <class Map>
std::string mapped(std::string_view utf8, Map map) {
  std::string out;
  // Only a starting size, since a mapped character may take more or fewer bytes.
  out.reserve(utf8.size());
  forEachCodePoint(utf8, [&](gunichar c) { append(out, map(c)); });
  return out;
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::vector<std::string> Unicode::codePoints(std::string_view utf8) {
  std::vector<std::string> out;
  forEachCodePoint(utf8, [&](gunichar c) {
    out.emplace_back();
    append(out.back(), c);
  });
  return out;
}

std::size_t Unicode::length(std::string_view utf8) {
  std::size_t n = 0;
  forEachCodePoint(utf8, [&](gunichar) { ++n; });
  return n;
}

// g_unichar_toupper and g_unichar_tolower give the one-code-point mapping, and the code point
// itself where the full mapping would need more.
std::string Unicode::toUpper(std::string_view utf8) { return mapped(utf8, g_unichar_toupper); }

std::string Unicode::toLower(std::string_view utf8) { return mapped(utf8, g_unichar_tolower); }

std::u16string Unicode::toUtf16(std::string_view utf8) {
  std::u16string out;
  forEachCodePoint(utf8, [&](gunichar c) {
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
      return;
    }
    // U+1F600 leaves 0xF600 here; its upper ten bits give 0xD83D and its lower ten 0xDE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  });
  return out;
}

std::string Unicode::fromUtf16(std::u16string_view utf16) {
  std::string out;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    // The bounds test must come before the look at the next unit, as a high surrogate can be the
    // last one.
    if (isHighSurrogate(u) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
      // Consumes the low half as well, so the loop does not meet it again as a stray. D83D DE00
      // becomes 0x10000 + 0xF400 + 0x200, which is U+1F600.
      append(out, 0x10000 + ((gunichar(u) - 0xD800) << 10) + (gunichar(utf16[++i]) - 0xDC00));
    } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
      append(out, REPLACEMENT);  // half of a pair
    } else {
      append(out, u);
    }
  }
  return out;
}

}  // namespace platform
