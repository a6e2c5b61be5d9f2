#pragma once

namespace platform {

// What shows the application full screen or in a window: the SDL window implements it and hands
// itself to Host::setFullScreenTarget.
class FullScreenTarget {
 public:
  virtual ~FullScreenTarget() = default;
  virtual bool isFullScreen() const = 0;
  virtual void setFullScreen(bool on) = 0;
};

}  // namespace platform
