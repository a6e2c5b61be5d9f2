#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "content/SpokenForms.h"
#include "content/WordTable.h"

namespace democontent {

// Speaks every word of a topic in every language with espeak-ng and encodes it with lame, into
// root/media/sounds/<language>/<topic>/<key>.mp3, with the same file also at the pronunciation
// exercise's path root/secure/students/tolvina/media/sounds/<language>/<topic>/<key>.mp3.
class Recordings {
 public:
  struct Programs {
    std::string espeak = "espeak-ng";
    std::string lame = "lame";
  };

  // `work` holds the intermediate files and is emptied afterwards. `arabic` gives the Arabic words
  // their spoken forms.
  Recordings(std::filesystem::path root, std::filesystem::path work, Programs programs, SpokenForms arabic = {});

  // Replaces the topic's recordings; runs `jobs` programs at a time and reports progress on
  // standard output. Throws std::runtime_error naming every recording that failed.
  void generate(const Topic& topic, int jobs) const;

  // What the engine reads aloud for the word in `language`: its written form, except that both
  // Chinese forms are spoken from the pinyin and Arabic words from their spoken forms.
  std::string spokenText(const Word& word, std::string_view language) const;

  static std::filesystem::path soundPath(const std::string& language, const std::string& topic,
                                         const std::string& key);
  static std::filesystem::path exerciseSoundPath(const std::string& language, const std::string& topic,
                                                 const std::string& key);

 private:
  std::filesystem::path _root;
  std::filesystem::path _work;
  Programs _programs;
  SpokenForms _arabic;
};

}  // namespace democontent
