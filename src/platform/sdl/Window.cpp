#include "platform/sdl/Window.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/FrameTiming.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/host/Host.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/KeyMapper.h"

namespace platform {

namespace {

constexpr const char* TITLE = "Tolvina";

std::runtime_error sdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

struct Window::Impl {
  Stage& stage;
  SDL_Window* window = nullptr;
  // The window's own pixels, drawn into directly when they are laid out as cairo's; otherwise the
  // frame is drawn on a canvas of its own and converted into them.
  SDL_Surface* windowPixels = nullptr;
  SDL_Surface* canvasPixels = nullptr;
  cairo_surface_t* surface = nullptr;
  Renderer renderer;
  KeyMapper keys;
  bool fullScreen = false;
  // A window opened full screen starts as a borderless window covering the display and asks for
  // full screen once its first frame is shown: without a window manager to answer, asking at once
  // would hold the first frame back for SDL's wait on one.
  bool fullScreenAsked = false;
  // Touch acts as the mouse through its first finger; the others are ignored until it lifts.
  SDL_FingerID finger = 0;
  // While this is false, the value of finger means nothing.
  bool fingerDown = false;
  MouseCursor shownCursor = MouseCursor::ARROW;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;
  SDL_Cursor* ibeam = nullptr;
  Scope scope;

  explicit Impl(Stage& stage) : stage(stage) {}

  void open(int width, int height);
  void close();
  void makeCanvas();
  void dropCanvas();
  void resized();
  void show(const std::vector<Rectangle>& areas);
  void handle(const SDL_Event& event);
  void pointer(const SDL_Event& event);
  void touch(const SDL_Event& event);
  void sendKeys(const std::vector<KeyStroke>& strokes);
  void updateCursor();
  void setFullScreen(bool on);
  // Stage pixels per window coordinate (more than 1 on a high-density screen).
  double scaleX() const;
  double scaleY() const;
};

void Window::Impl::open(int width, int height) {
  // Touch is mapped here, one finger as the mouse; SDL's own mapping would send it twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Frames are drawn in memory and shown through the window surface: no GL stack is loaded.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdlError("SDL video");

  Uint32 flags = SDL_WINDOW_SHOWN;
  if (width <= 0 || height <= 0) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw sdlError("display mode");
    }
    width = mode.w;
    height = mode.h;
    flags |= SDL_WINDOW_BORDERLESS;
    fullScreen = true;
    fullScreenAsked = true;
  }
  const int at = fullScreen ? 0 : SDL_WINDOWPOS_CENTERED;
  window = SDL_CreateWindow(TITLE, at, at, width, height, flags);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw sdlError("window");
  }
  if (!SDL_GetWindowSurface(window)) {
    auto error = sdlError("window surface");
    close();
    throw error;
  }
  arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  ibeam = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
  makeCanvas();
  if (fullScreen) stage.setDisplayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
  stage.on(Event::FULLSCREEN, scope, [this](Event&) {
    setFullScreen(stage.displayState() != StageDisplayState::NORMAL);
  });
}

void Window::Impl::close() {
  scope.release();
  dropCanvas();
  for (SDL_Cursor* c : {arrow, hand, ibeam})
    if (c) SDL_FreeCursor(c);
  arrow = hand = ibeam = nullptr;
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The surface the renderer draws on, at the size of the window's pixels: the window surface
// itself when its pixels are 32-bit words with red above green above blue (cairo's ARGB32 and
// SDL's ARGB8888 or RGB888), else a canvas converted into it. The stage takes that size.
void Window::Impl::makeCanvas() {
  windowPixels = SDL_GetWindowSurface(window);
  int w = 1, h = 1;
  if (windowPixels) {
    w = std::max(1, windowPixels->w);
    h = std::max(1, windowPixels->h);
  }
  const Uint32 format = windowPixels ? windowPixels->format->format : 0;
  if (windowPixels && (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888)) {
    surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(windowPixels->pixels),
                                                  CAIRO_FORMAT_ARGB32, w, h, windowPixels->pitch);
  } else {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    canvasPixels = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface), w, h, 32,
                                                      cairo_image_surface_get_stride(surface),
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (canvasPixels) SDL_SetSurfaceBlendMode(canvasPixels, SDL_BLENDMODE_NONE);
  }
  stage.setSize(w, h);
  stage.invalidateAll();
  Runtime::instance().requestRender();
}

void Window::Impl::dropCanvas() {
  if (canvasPixels) SDL_FreeSurface(canvasPixels);
  if (surface) cairo_surface_destroy(surface);
  canvasPixels = nullptr;
  surface = nullptr;
  windowPixels = nullptr;
}

void Window::Impl::resized() {
  // A new size makes a new window surface; the old one's pixels are gone.
  SDL_Surface* now = SDL_GetWindowSurface(window);
  if (now && now == windowPixels && now->w == cairo_image_surface_get_width(surface) &&
      now->h == cairo_image_surface_get_height(surface))
    return;
  dropCanvas();
  makeCanvas();
}

void Window::Impl::show(const std::vector<Rectangle>& areas) {
  if (!windowPixels || areas.empty()) return;
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  std::vector<SDL_Rect> rects;
  for (const Rectangle& area : areas) {
    const int left = std::clamp(static_cast<int>(std::floor(area.x)), 0, w);
    const int top = std::clamp(static_cast<int>(std::floor(area.y)), 0, h);
    const int right = std::clamp(static_cast<int>(std::ceil(area.right())), 0, w);
    const int bottom = std::clamp(static_cast<int>(std::ceil(area.bottom())), 0, h);
    if (right <= left || bottom <= top) continue;
    SDL_Rect rect{left, top, right - left, bottom - top};
    if (canvasPixels) {
      SDL_Rect into = rect;
      SDL_BlitSurface(canvasPixels, &rect, windowPixels, &into);
    }
    rects.push_back(rect);
  }
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
}

double Window::Impl::scaleX() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  // A surface 2560 wide in a window of 1280 gives 2, so a mouse at 100 lands on stage pixel 200.
  return ww > 0 ? cairo_image_surface_get_width(surface) / static_cast<double>(ww) : 1;
}

double Window::Impl::scaleY() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  return wh > 0 ? cairo_image_surface_get_height(surface) / static_cast<double>(wh) : 1;
}

void Window::Impl::pointer(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // Mouse events that SDL derives from touch are dropped, since touch() already sends them.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      stage.mouseMove(event.motion.x * scaleX(), event.motion.y * scaleY());
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      const double x = event.button.x * scaleX(), y = event.button.y * scaleY();
      if (event.type == SDL_MOUSEBUTTONDOWN)
        stage.mouseDown(x, y);
      else
        stage.mouseUp(x, y);
      break;
    }
    default: break;
  }
}

void Window::Impl::touch(const SDL_Event& event) {
  const auto& f = event.tfinger;
  // Finger positions are fractions of the window.
  const double x = f.x * cairo_image_surface_get_width(surface);
  const double y = f.y * cairo_image_surface_get_height(surface);
  switch (event.type) {
    case SDL_FINGERDOWN:
      if (fingerDown) return;
      fingerDown = true;
      finger = f.fingerId;
      // A finger does not hover before it presses, so the stage is first told where the pointer
      // is.
      stage.mouseMove(x, y);
      stage.mouseDown(x, y);
      break;
    case SDL_FINGERMOTION:
      if (fingerDown && f.fingerId == finger) stage.mouseMove(x, y);
      break;
    case SDL_FINGERUP:
      // Only the finger that pressed can release; lifting another one leaves the button down.
      if (!fingerDown || f.fingerId != finger) return;
      fingerDown = false;
      stage.mouseUp(x, y);
      break;
    default: break;
  }
}

void Window::Impl::sendKeys(const std::vector<KeyStroke>& strokes) {
  for (const auto& s : strokes) {
    KeyboardEvent event(s.down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, s.charCode, s.keyCode, s.shift,
                        s.ctrl, s.alt);
    if (s.down)
      stage.keyDown(event);
    else
      stage.keyUp(event);
  }
}

void Window::Impl::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: Runtime::instance().quit(); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
      // What was uncovered is shown again from the last frame, which the window surface keeps.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED && windowPixels) SDL_UpdateWindowSurface(window);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_LEAVE) {
        // The release may happen where the window never hears of it.
        fingerDown = false;
        stage.pressLost();
      }
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: pointer(event); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: touch(event); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING: sendKeys(keys.feed(event)); break;
    default: break;
  }
}

void Window::Impl::updateCursor() {
  MouseCursor wanted = stage.cursor();
  // Reduced to the three shapes SDL cursors were made for before comparing, so going from BUTTON
  // to HAND makes no SDL call.
  if (wanted == MouseCursor::BUTTON) wanted = MouseCursor::HAND;
  if (wanted == MouseCursor::AUTO) wanted = MouseCursor::ARROW;
  if (wanted == shownCursor) return;
  shownCursor = wanted;
  SDL_Cursor* cursor = wanted == MouseCursor::HAND ? hand : wanted == MouseCursor::IBEAM ? ibeam : arrow;
  if (cursor) SDL_SetCursor(cursor);
}

void Window::Impl::setFullScreen(bool on) {
  if (on == fullScreen) return;
  fullScreen = on;
  if (fullScreenAsked) {
    fullScreenAsked = false;
    SDL_SetWindowBordered(window, SDL_TRUE);
  }
  SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  stage.setDisplayState(on ? StageDisplayState::FULL_SCREEN_INTERACTIVE : StageDisplayState::NORMAL);
}

Window::Window(Stage& stage, int width, int height) : _impl(std::make_unique<Impl>(stage)) {
  // Comes first because it may throw; at that point nothing outside refers to this window yet.
  _impl->open(width, height);
  auto& runtime = Runtime::instance();
  runtime.addPoller(this);
  runtime.setRenderer([this] { present(); });
  Host::setFullScreenTarget(this);
}

Window::~Window() {
  auto& runtime = Runtime::instance();
  // The runtime and the host hold pointers to this window, so they let go before its SDL objects
  // are destroyed.
  runtime.removePoller(this);
  runtime.setRenderer({});
  Host::setFullScreenTarget(nullptr);
  _impl->close();
}

bool Window::isFullScreen() const { return _impl->fullScreen; }

void Window::setFullScreen(bool on) { _impl->setFullScreen(on); }

SDL_Window* Window::sdlWindow() const { return _impl->window; }

void Window::present() {
  auto& p = *_impl;
  const auto areas = p.renderer.render(p.stage, p.surface);
  cairo_surface_flush(p.surface);
  p.show(areas);
  FrameTiming::mark("frame");
  if (p.fullScreenAsked) {
    p.fullScreenAsked = false;
    SDL_SetWindowFullscreen(p.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

void Window::poll() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) _impl->handle(event);
  // Waits for the empty queue, since the text of a parked key may come right after it; flushing
  // earlier would split one stroke in two.
  _impl->sendKeys(_impl->keys.flush());
  // Last, so that it reflects whatever the events above changed on the stage.
  _impl->updateCursor();
}

// Passing null leaves the event in the queue for poll() to read. A negative time waits without
// limit and 0 returns at once. Rounding up turns 0.4 ms into 1; cut to 0, it would make the caller
// spin until the deadline.
bool Window::wait(double ms) {
  if (ms < 0)
    SDL_WaitEvent(nullptr);
  else if (ms > 0)
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(ms)));
  return true;
}

}  // namespace platform
