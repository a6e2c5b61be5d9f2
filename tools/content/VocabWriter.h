#pragma once

#include <filesystem>
#include <vector>

#include "content/WordTable.h"

namespace democontent {

// Writes the vocabulary file that the activities and the shell read: a root element holding one
// `topic` (attribute `title`) per topic, one `word` (attribute `key`) per word, and one element
// per language named by its identifier, whose text is the word in that language.
class VocabWriter {
 public:
  // Replaces the file whole, so that a reader never sees half of it. Throws std::runtime_error.
  static void write(const std::vector<Topic>& topics, const std::filesystem::path& file);
};

}  // namespace democontent
