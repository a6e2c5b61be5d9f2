#pragma once

#include <string>
#include <vector>

// The seventeen activities in menu order, as button picture names and as class names (entries of
// one index belong together), and the 55 topic keys in the order of the topics atlas. Every call
// returns a fresh list the caller may change.
class GamesDataList {
 public:
  GamesDataList() = delete;

  static std::vector<std::string> getGameShortNames();
  static std::vector<std::string> getGameFileNames();
  static std::vector<std::string> getTopicsList();
};
