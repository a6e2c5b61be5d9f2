#pragma once

#include <string>
#include <vector>

namespace platform {

class DisplayObject;
class Scope;

// What is still running for an owner: timers, tweens, delayed calls, frame listeners, stage
// listeners, playing channels, loads in flight and drags, one readable line each ("timer 1000 ms
// owned by Introduction"). Empty once the owner has released everything it started.
// For a display object, everything owned by the object, its descendants, and scopes tied to them.
std::vector<std::string> liveWorkOf(const DisplayObject& root);
std::vector<std::string> liveWorkOf(const Scope& scope);

}  // namespace platform
