/*
 * Writes benchmark marks to the trace, reading the environment once, at the first query; an empty
 * value counts as unset.
 */
#include "platform/core/FrameTiming.h"

#include <cstdlib>

#include "platform/core/Trace.h"

namespace platform {

bool FrameTiming::on() {
  static const bool set = [] {
    const char* value = std::getenv("TOLVINA_TIMING");
    return value && *value;
  }();
  return set;
}

void FrameTiming::mark(const std::string& what) {
  if (on()) Trace::line("timing: " + what);
}

}  // namespace platform
