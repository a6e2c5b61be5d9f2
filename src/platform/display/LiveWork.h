#pragma once

#include <string>
#include <vector>

namespace platform {

class DisplayObject;
class Scope;

// What is still running for an owner, one readable line each: running timers ("timer 1000 ms,
// listener owned by Introduction"), tweens ("tween of alpha on box_3"), pending delayed calls,
// frame listeners and enterFrame listeners, listeners put on a stage's tree outside the owner
// ("keyDown listener on the stage, owned by Introduction"), playing sound channels, loads in flight
// and drags. Empty once the owner has ended everything it started.
//
// Work belongs to an owner through the scopes it was registered with: a listener's owner, a
// tween's target or owner, a delayed call's owner, a channel played for a scope (Sound::play with
// an owner) or a channel whose listener the owner holds, a timer or loader whose listener the owner
// holds. Scopes tied to an owner's scope (Scope::tieTo) count as the owner's.
// For a display object: the object, every descendant, and the scopes tied to any of them; listeners
// on its own subtree are its own business and not reported (they cannot fire once it is removed).
// For a scope: the scope and those tied to it; every listener of it on a stage's tree is reported.
std::vector<std::string> liveWorkOf(const DisplayObject& root);
std::vector<std::string> liveWorkOf(const Scope& scope);

// How the lines name an object: its name, or its class when it has none.
std::string liveNameOf(const DisplayObject& object);

}  // namespace platform
