#pragma once

#include <string>

// One word of a topic: its key (the name of its picture frame and of its recording file), the word
// in the activity's language, and its English translation.
struct VocabEntry {
  std::string key;
  std::string value;
  std::string translation;
};
