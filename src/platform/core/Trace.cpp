/*
 * Passes each line to a sink kept in a function-local static, which is built on first use and so
 * works during static initialisation.
 */
#include "platform/core/Trace.h"

#include <cstdio>

namespace platform {

namespace {
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
}  // namespace

void Trace::line(const std::string& text) {
  if (sink()) {
    sink()(text);
    return;
  }
  std::fprintf(stderr, "%s\n", text.c_str());
}

void Trace::setSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

}  // namespace platform
