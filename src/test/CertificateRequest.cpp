/*
 * Builds the certificate page's address in three steps that must run in order: payload joins the
 * fields, shift raises their code units, url escapes the result. The fits checks use the same
 * offset beforehand, so that raising cannot spoil a character.
 */
#include "test/CertificateRequest.h"

#include "platform/core/Trace.h"
#include "platform/net/ContentUrl.h"
#include "platform/text/Unicode.h"

namespace {
constexpr char32_t HIGH_FIRST = 0xD800, HIGH_LAST = 0xDBFF, LOW_FIRST = 0xDC00, LOW_LAST = 0xDFFF;
constexpr char32_t LAST_UNIT = 0xFFFD;

bool isHigh(char32_t unit) { return unit >= HIGH_FIRST && unit <= HIGH_LAST; }
bool isLow(char32_t unit) { return unit >= LOW_FIRST && unit <= LOW_LAST; }

// A raised unit must still be a character, or the same half of a surrogate pair as before.
bool raisable(char16_t unit, int offset) {
  // Added in 32 bits, so an overflow shows: 0xFFFD + 5 gives 0x10002 and is refused, where 16 bits
  // would wrap to 2.
  const char32_t raised = char32_t(unit) + char32_t(offset);
  if (isHigh(unit)) return isHigh(raised);
  if (isLow(unit)) return isLow(raised);
  return raised <= LAST_UNIT && !isHigh(raised) && !isLow(raised);
}
}  // namespace

bool CertificateRequest::fits(const std::string& character, int offset) {
  if (character.empty() || character == SEPARATOR) return false;
  for (char16_t unit : platform::Unicode::toUtf16(character))
    if (!raisable(unit, offset)) return false;
  return true;
}

bool CertificateRequest::fitsWhole(const std::string& text, int offset) {
  for (const std::string& character : platform::Unicode::codePoints(text))
    if (!fits(character, offset)) return false;
  return true;
}

// Score 80, "Ana", "french" and "pain" give "80_Ana_french_pain_". The name is not checked here,
// unlike the words, so the caller must have filtered it.
std::string CertificateRequest::payload(int score, const std::string& name, const std::string& language,
                                        const std::vector<std::string>& words, int offset) {
  std::string joined = std::to_string(score) + SEPARATOR + name + SEPARATOR + language + SEPARATOR;
  for (const std::string& word : words) {
    if (!fitsWhole(word, offset)) {
      platform::Trace::line("CertificateRequest: word left out: " + word);
      continue;
    }
    joined += word + SEPARATOR;
  }
  return joined;
}

std::string CertificateRequest::shift(const std::string& payload, int offset) {
  std::u16string units = platform::Unicode::toUtf16(payload);
  for (char16_t& unit : units) unit = char16_t(unit + offset);
  return platform::Unicode::fromUtf16(units);
}

// Escaping comes after the shift, which can itself produce "&": with an offset of 3, "#" (35)
// becomes 38.
std::string CertificateRequest::url(const std::string& webRoot, const std::string& shifted) {
  return webRoot + PAGE + platform::ContentUrl::encodeSegment(shifted);
}
