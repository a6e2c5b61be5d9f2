#include "platform/display/LiveWork.h"

namespace platform {

// Not tracked yet: nothing is reported.
std::vector<std::string> liveWorkOf(const DisplayObject&) { return {}; }
std::vector<std::string> liveWorkOf(const Scope&) { return {}; }

}  // namespace platform
