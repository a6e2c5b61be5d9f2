#pragma once

#include <array>
#include <string>

// The language identifiers and the order of the language page. Never instantiated.
class Languages {
 public:
  Languages() = delete;

  static inline const std::string ENGLISH = "english";
  static inline const std::string FRENCH = "french";
  static inline const std::string GERMAN = "german";
  static inline const std::string SPANISH = "spanish";
  static inline const std::string ITALIAN = "italian";
  static inline const std::string MAORI = "maori";
  static inline const std::string ARABIC = "arabic";
  static inline const std::string CHINESE = "chinese";
  static inline const std::string WELSH = "welsh";
  static inline const std::string GAELIC = "gaelic";
  static inline const std::string POLISH = "polish";
  static inline const std::string PORTUGUESE = "portuguese";

  // Also the names of the flag bar's flags. "russian" has no constant of its own.
  static inline const std::array<std::string, 13> LANGUAGES_LIST = {
      "french", "german", "italian", "spanish", "english", "russian", "maori",
      "arabic", "chinese", "welsh", "gaelic", "polish", "portuguese"};
};
