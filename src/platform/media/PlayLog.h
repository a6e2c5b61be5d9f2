#pragma once

#include <functional>
#include <string>

namespace platform {

// Where tests watch what is played: every Sound::play reports its source (the URL it was loaded
// from, or the packaged path of a packaged sound) to the observer, if one is set. The application
// sets none.
class PlayLog {
 public:
  using Observer = std::function<void(const std::string& source)>;

  // An empty observer stops the reports.
  static void setObserver(Observer observer);
  static void played(const std::string& source);
};

}  // namespace platform
