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
  SDL_Renderer* sdlRenderer = nullptr;
  SDL_Texture* texture = nullptr;
  cairo_surface_t* surface = nullptr;
  Renderer renderer;
  KeyMapper keys;
  bool fullScreen = false;
  // Touch acts as the mouse through its first finger; the others are ignored until it lifts.
  SDL_FingerID finger = 0;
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
  void uploadAll();
  void upload(const Rectangle& area);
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
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    fullScreen = true;
  }
  window = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw sdlError("window");
  }
  sdlRenderer = SDL_CreateRenderer(window, -1, 0);
  if (!sdlRenderer) {
    auto error = sdlError("renderer");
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
  if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
  if (window) SDL_DestroyWindow(window);
  sdlRenderer = nullptr;
  window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The surface the renderer draws on and the texture it is shown through, both at the size of the
// window's pixels; the stage takes that size.
void Window::Impl::makeCanvas() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdlRenderer, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
  w = std::max(1, w);
  h = std::max(1, h);
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // cairo's ARGB32 is a native-endian 32-bit word, which is what SDL calls ARGB8888.
  texture = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  stage.setSize(w, h);
  stage.invalidateAll();
  Runtime::instance().requestRender();
}

void Window::Impl::dropCanvas() {
  if (texture) SDL_DestroyTexture(texture);
  if (surface) cairo_surface_destroy(surface);
  texture = nullptr;
  surface = nullptr;
}

void Window::Impl::resized() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdlRenderer, &w, &h) == 0 && w == cairo_image_surface_get_width(surface) &&
      h == cairo_image_surface_get_height(surface))
    return;
  dropCanvas();
  makeCanvas();
}

void Window::Impl::uploadAll() {
  upload(Rectangle(0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)));
}

void Window::Impl::upload(const Rectangle& area) {
  if (!texture) return;
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int left = std::clamp(static_cast<int>(std::floor(area.x)), 0, w);
  const int top = std::clamp(static_cast<int>(std::floor(area.y)), 0, h);
  const int right = std::clamp(static_cast<int>(std::ceil(area.right())), 0, w);
  const int bottom = std::clamp(static_cast<int>(std::ceil(area.bottom())), 0, h);
  if (right <= left || bottom <= top) return;
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface) + top * stride + left * 4;
  SDL_Rect rect{left, top, right - left, bottom - top};
  SDL_UpdateTexture(texture, &rect, pixels, stride);
}

double Window::Impl::scaleX() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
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
      stage.mouseMove(x, y);
      stage.mouseDown(x, y);
      break;
    case SDL_FINGERMOTION:
      if (fingerDown && f.fingerId == finger) stage.mouseMove(x, y);
      break;
    case SDL_FINGERUP:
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
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Runtime::instance().requestRender();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_LEAVE) {
        // The release may happen where the window never hears of it.
        fingerDown = false;
        stage.pressLost();
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      // Textures were lost with the device; the surface still holds the last frame.
      if (texture) SDL_DestroyTexture(texture);
      texture = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
      uploadAll();
      Runtime::instance().requestRender();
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
  SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  stage.setDisplayState(on ? StageDisplayState::FULL_SCREEN_INTERACTIVE : StageDisplayState::NORMAL);
}

Window::Window(Stage& stage, int width, int height) : _impl(std::make_unique<Impl>(stage)) {
  _impl->open(width, height);
  auto& runtime = Runtime::instance();
  runtime.addPoller(this);
  runtime.setRenderer([this] { present(); });
  Host::setFullScreenTarget(this);
}

Window::~Window() {
  auto& runtime = Runtime::instance();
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
  for (const Rectangle& area : areas) p.upload(area);
  if (p.texture) SDL_RenderCopy(p.sdlRenderer, p.texture, nullptr, nullptr);
  SDL_RenderPresent(p.sdlRenderer);
  FrameTiming::mark("frame");
}

void Window::poll() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) _impl->handle(event);
  _impl->sendKeys(_impl->keys.flush());
  _impl->updateCursor();
}

bool Window::wait(double ms) {
  if (ms < 0)
    SDL_WaitEvent(nullptr);
  else if (ms > 0)
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(ms)));
  return true;
}

}  // namespace platform
