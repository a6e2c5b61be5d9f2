#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

namespace platform {

// A stage without a window for scenario tests: the runtime on a fresh virtual clock, input at
// stage points or on objects found by their path of names ("page/menu/button", from the stage),
// frames rendered into memory the way the window would get them (only what changed is redrawn),
// and a text dump of the tree. A missing path throws, which fails the test with the path named.
class HeadlessStage {
 public:
  explicit HeadlessStage(int width = 1024, int height = 768);
  ~HeadlessStage();
  HeadlessStage(const HeadlessStage&) = delete;
  HeadlessStage& operator=(const HeadlessStage&) = delete;

  Stage& stage() { return *_stage; }
  Stage* operator->() { return _stage.get(); }

  template <class T>
  T* add(std::shared_ptr<T> object) {
    return _stage->addChild(std::move(object));
  }

  DisplayObject* find(std::string_view path) const;
  template <class T>
  T* find(std::string_view path) const {
    auto* typed = dynamic_cast<T*>(find(path));
    if (!typed) notFound(path, "is not of the asked class");
    return typed;
  }
  // The stage point at the middle of the object's visible bounds.
  Point centerOf(const DisplayObject& object) const;
  Point centerOf(std::string_view path) const { return centerOf(*find(path)); }

  void moveTo(double x, double y);
  void press(double x, double y);
  void release(double x, double y);
  void click(double x, double y);
  // Press, a few moves on the way, release.
  void drag(double fromX, double fromY, double toX, double toY, int steps = 4);
  void press(std::string_view path);
  void release(std::string_view path);
  void click(std::string_view path);
  // Grabs the object at its middle and lets go at a stage point.
  void drag(std::string_view path, double toX, double toY, int steps = 4);

  // One key down and up. Modifiers: shift, ctrl, alt.
  void key(std::uint32_t keyCode, std::uint32_t charCode = 0, bool shift = false, bool ctrl = false, bool alt = false);
  // Types UTF-8 text one character at a time, with the key codes of letters, digits and space.
  void type(std::string_view text);

  // Moves the virtual clock, running due calls and frames.
  void advance(double ms);
  void advanceFrames(int frames);

  // Draws what changed since the last frame and returns the frame.
  cairo_surface_t* renderFrame();
  // 0xAARRGGBB of the current frame at a stage pixel.
  std::uint32_t pixel(int x, int y);
  // The current frame as a PNG file; returns an empty string or what went wrong.
  std::string writePng(const std::string& path);

  // One line per object: class, "name", position, size, and hidden, alpha, masked, the extra
  // facts of describe(); children indented below their parent. The stage line gives its size.
  std::string dump() const;
  static std::string dump(const DisplayObject& top);

 private:
  [[noreturn]] static void notFound(std::string_view path, const char* why);
  // The packaged fonts (TOLVINA_ASSETS), so that scenes draw in the application's own faces.
  static void registerPackagedFontsOnce();

  std::shared_ptr<Stage> _stage;
  Renderer _renderer;
  cairo_surface_t* _frame = nullptr;
};

}  // namespace platform
