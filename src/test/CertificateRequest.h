#pragma once

#include <string>
#include <vector>

// The query the certificate page reads: score, name, language and the topic's words, each
// followed by "_", every UTF-16 code unit raised by the certificate offset, as UTF-8 and
// percent-encoded. So that neither a typed name nor a word can shift the fields, the name takes no
// "_" and no character whose raised code is no character, and words holding one are left out.
class CertificateRequest {
 public:
  CertificateRequest() = delete;

  static constexpr const char* PAGE = "secure/students/tolvina/certificate/certificate.php?vars=";
  static constexpr const char* SEPARATOR = "_";

  // Whether one character (UTF-8) may stand in a field.
  static bool fits(const std::string& character, int offset);
  static bool fitsWhole(const std::string& text, int offset);

  static std::string payload(int score, const std::string& name, const std::string& language,
                             const std::vector<std::string>& words, int offset);
  // Every UTF-16 code unit raised by the offset, back as UTF-8.
  static std::string shift(const std::string& payload, int offset);
  // The page's address under the web server's root (ending in "/") with the shifted text escaped.
  static std::string url(const std::string& webRoot, const std::string& shifted);
};
