#pragma once

#include <string>

namespace art {

// The listening game's tile icon: a blue ball with a white speaker, one picture.
class ListenButton {
 public:
  static void write(const std::string& path);
};

}  // namespace art
