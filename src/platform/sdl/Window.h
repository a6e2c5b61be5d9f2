#pragma once

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/host/FullScreenTarget.h"

struct SDL_Window;

namespace platform {

class Stage;

// The application's window: shows the frames the renderer draws of the stage, turns SDL input
// into the stage's pointer and key input, and sleeps in SDL between the runtime's deadlines.
// Closing it quits the runtime. The stage must outlive the window.
class Window : public Poller, public FullScreenTarget {
 public:
  // A window of width x height pixels; 0 x 0 fills the screen at the display's size. The stage
  // takes the window's size. Throws std::runtime_error when SDL cannot open it.
  explicit Window(Stage& stage, int width = 0, int height = 0);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool isFullScreen() const override;
  void setFullScreen(bool on) override;

  // Draws what changed on the stage, uploads that area and shows the frame. The runtime calls it
  // after a turn that asked for a render.
  void present();

  SDL_Window* sdlWindow() const;

  void poll() override;
  bool busy() const override { return false; }
  bool wait(double ms) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
