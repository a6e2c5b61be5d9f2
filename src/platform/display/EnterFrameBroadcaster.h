#pragma once

namespace platform {

class DisplayObject;

// Sends "enterFrame" once a frame to every display object that listens for it, on stage or not.
// Its frame listener on the runtime exists only while some object listens, so an idle screen
// costs nothing.
class EnterFrameBroadcaster {
 public:
  static void watch(DisplayObject* object);
};

}  // namespace platform
