#pragma once

#include <functional>
#include <string>

namespace platform {

// The developer trace: lines no learner sees, written to standard error. Tests capture them.
class Trace {
 public:
  static void line(const std::string& text);
  // Replaces the output (a test's capture); an empty sink restores standard error.
  static void setSink(std::function<void(const std::string&)> sink);
};

}  // namespace platform
