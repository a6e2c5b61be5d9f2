#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// Where the build generated the demo content, and what it holds.
namespace content_tree {

inline const std::filesystem::path ROOT = CONTENT_ROOT;

// The language elements of every word, as the activities and the shell ask for them.
inline const std::vector<std::string> LANGUAGES = {
    "french", "german", "italian", "spanish", "english", "russian", "maori", "arabic",
    "welsh", "gaelic", "polish", "portuguese", "chinese_hanzi", "chinese_pinyin"};

// The topics the build drew and spoke (all of them unless CONTENT_TOPICS picks some).
inline std::vector<std::string> mediaTopics() {
  std::vector<std::string> topics;
  std::istringstream list(CONTENT_MEDIA_TOPICS);
  for (std::string topic; std::getline(list, topic, ',');) topics.push_back(topic);
  return topics;
}

}  // namespace content_tree
