#pragma once

#include <array>
#include <string_view>

namespace democontent {

// A language of the demo content: its identifier (the element name in the vocabulary file and
// the folder of its recordings) and the espeak-ng voice that speaks it.
struct ContentLanguage {
  std::string_view id;
  std::string_view voice;
};

// In the order of the elements of a word in the vocabulary file. Chinese comes twice, as
// characters and as pinyin; both share one recording, spoken from the pinyin, since the engine
// picks the wrong reading of many characters that have several. The Mandarin voice that reads
// tone-marked pinyin (and characters) is "cmn-latn-pinyin" (the plain "cmn" voice spells
// characters out in English).
inline constexpr std::array<ContentLanguage, 14> CONTENT_LANGUAGES = {{
    {"english", "en"},
    {"french", "fr"},
    {"german", "de"},
    {"italian", "it"},
    {"spanish", "es"},
    {"russian", "ru"},
    {"maori", "mi"},
    {"arabic", "ar"},
    {"welsh", "cy"},
    {"gaelic", "gd"},
    {"polish", "pl"},
    {"portuguese", "pt"},
    {"chinese_hanzi", "cmn-latn-pinyin"},
    {"chinese_pinyin", "cmn-latn-pinyin"},
}};

inline constexpr std::string_view ENGLISH = "english";
inline constexpr std::string_view ARABIC = "arabic";
inline constexpr std::string_view CHINESE_HANZI = "chinese_hanzi";
inline constexpr std::string_view CHINESE_PINYIN = "chinese_pinyin";

// The topic whose words differ by language: its picture sheets are one per language.
inline constexpr std::string_view CULTURE = "culture";

}  // namespace democontent
