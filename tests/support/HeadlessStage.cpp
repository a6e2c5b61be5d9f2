/*
 * Drives a Stage from test code: pointer and key events go in, and pixels or a text dump come out.
 * Calls that take a path turn the object into a stage point and then go the same way as calls with
 * coordinates. Timed work waits for advance(), which moves the clock of the shared Runtime. Frames
 * are drawn only on request, into one surface that the object owns and reuses.
 */
#include "HeadlessStage.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

#include "platform/core/Runtime.h"
#include "platform/image/PngWriter.h"
#include "platform/text/Fonts.h"

namespace platform {

namespace {

// typeid gives the object's real class through the base reference. The readable name is allocated
// with malloc, so it is copied and then freed; if demangling fails, the raw name serves.
// "platform::Bitmap" comes out as "Bitmap".
std::string className(const DisplayObject& object) {
  int status = 0;
  const char* mangled = typeid(object).name();
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : mangled;
  std::free(readable);
  const auto colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

// Whole numbers print without decimals, others with at most two.
std::string number(double v) {
  std::ostringstream out;
  const double rounded = std::round(v * 100) / 100;
  // A tiny negative such as -0.001 rounds to minus zero, which would print as "-0"; the comparison
  // turns it into a plain 0.
  out << (rounded == 0 ? 0.0 : rounded);
  return out.str();
}

void dumpInto(const DisplayObject& o, int depth, std::ostringstream& out) {
  if (const auto* stage = dynamic_cast<const Stage*>(&o)) {
    out << "Stage " << stage->stageWidth() << 'x' << stage->stageHeight() << '\n';
    for (const auto& child : stage->children()) dumpInto(*child, depth + 1, out);
    return;
  }
  out << std::string(depth * 2, ' ') << className(o);
  if (!o.name().empty()) out << " \"" << o.name() << '"';
  out << " x=" << number(o.x()) << " y=" << number(o.y()) << " w=" << number(o.width()) << " h=" << number(o.height());
  if (!o.visible()) out << " hidden";
  if (o.alpha() != 1) out << " alpha=" << number(o.alpha());
  if (o.mask()) out << " masked";
  const std::string extra = o.describe();
  if (!extra.empty()) out << ' ' << extra;
  out << '\n';
  if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
    for (const auto& child : c->children()) dumpInto(*child, depth + 1, out);
}

// The key code a character's key has, as the window layer reports it.
std::uint32_t keyCodeOf(std::uint32_t ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
  if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ') return ch;
  return 0;
}

// Decodes one UTF-8 character; bad bytes come out as themselves.
std::uint32_t nextChar(std::string_view s, size_t& i) {
  // The caller must pass i below the size. For the bytes C3 A9 the first asks for one more and
  // leaves 3, and 3 << 6 | 0x29 gives 0xE9. The cast keeps bytes from 0x80 up positive where char
  // is signed.
  const auto b = static_cast<unsigned char>(s[i++]);
  int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  std::uint32_t c = more == 3 ? b & 0x07 : more == 2 ? b & 0x0F : more == 1 ? b & 0x1F : b;
  for (; more > 0 && i < s.size(); --more) c = c << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return c;
}

}  // namespace

HeadlessStage::HeadlessStage(int width, int height) {
  Runtime::instance().useVirtualClock();
  registerPackagedFontsOnce();
  _stage = std::make_shared<Stage>(width, height);
}

void HeadlessStage::registerPackagedFontsOnce() {
  // The static initialiser runs once per process, however many stages are made. If the variable is
  // unset then, setting it later has no effect.
  static const bool done = [] {
    if (const char* assets = std::getenv("TOLVINA_ASSETS"); assets && *assets) Fonts::registerPackagedFonts(assets);
    return true;
  }();
  (void)done;
}

HeadlessStage::~HeadlessStage() {
  if (_frame) cairo_surface_destroy(_frame);
}

void HeadlessStage::notFound(std::string_view path, const char* why) {
  throw std::runtime_error("HeadlessStage: \"" + std::string(path) + "\" " + why);
}

DisplayObject* HeadlessStage::find(std::string_view path) const {
  DisplayObject* at = _stage.get();
  size_t start = 0;
  // Each part names a direct child of the object before it. With <=, a trailing slash still looks
  // up an empty last name instead of being ignored.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view name = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    auto* container = dynamic_cast<DisplayObjectContainer*>(at);
    at = container ? container->getChildByName(name) : nullptr;
    if (!at) notFound(path, "is not on the stage");
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return at;
}

Point HeadlessStage::centerOf(const DisplayObject& object) const {
  // Clipping to the stage keeps the point where a pointer can reach: bounds from x -100 to 100
  // give 50, not 0.
  const Rectangle visible =
      object.getBounds(_stage.get()).intersection({0, 0, double(_stage->stageWidth()), double(_stage->stageHeight())});
  return visible.center();
}

void HeadlessStage::moveTo(double x, double y) { _stage->mouseMove(x, y); }

void HeadlessStage::press(double x, double y) {
  _stage->mouseMove(x, y);
  _stage->mouseDown(x, y);
}

void HeadlessStage::release(double x, double y) {
  _stage->mouseMove(x, y);
  _stage->mouseUp(x, y);
}

void HeadlessStage::click(double x, double y) {
  press(x, y);
  release(x, y);
}

void HeadlessStage::drag(double fromX, double fromY, double toX, double toY, int steps) {
  press(fromX, fromY);
  // From 0 to 100 in 4 steps the moves go to 25, 50, 75 and 100. With no steps the loop is
  // skipped, and release() still moves to the end.
  for (int i = 1; i <= steps; ++i)
    _stage->mouseMove(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
  release(toX, toY);
}

void HeadlessStage::press(std::string_view path) {
  const Point p = centerOf(path);
  press(p.x, p.y);
}

void HeadlessStage::release(std::string_view path) {
  // The path is looked up again, so the release follows an object that the press moved, and throws
  // if it is gone. click() and drag() look it up once.
  const Point p = centerOf(path);
  release(p.x, p.y);
}

void HeadlessStage::click(std::string_view path) {
  const Point p = centerOf(path);
  click(p.x, p.y);
}

void HeadlessStage::drag(std::string_view path, double toX, double toY, int steps) {
  const Point p = centerOf(path);
  drag(p.x, p.y, toX, toY, steps);
}

void HeadlessStage::key(std::uint32_t keyCode, std::uint32_t charCode, bool shift, bool ctrl, bool alt) {
  _stage->keyDown(KeyboardEvent(KeyboardEvent::KEY_DOWN, charCode, keyCode, shift, ctrl, alt));
  _stage->keyUp(KeyboardEvent(KeyboardEvent::KEY_UP, charCode, keyCode, shift, ctrl, alt));
}

void HeadlessStage::type(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const std::uint32_t ch = nextChar(text, i);
    key(keyCodeOf(ch), ch, ch >= 'A' && ch <= 'Z');
  }
}

void HeadlessStage::advance(double ms) { Runtime::instance().advance(ms); }

void HeadlessStage::advanceFrames(int frames) { advance(frames * Runtime::FRAME_MS); }

cairo_surface_t* HeadlessStage::renderFrame() {
  const int w = _stage->stageWidth(), h = _stage->stageHeight();
  // The surface is kept while the size fits, because the renderer redraws only what changed and
  // needs the last picture beneath.
  if (!_frame || cairo_image_surface_get_width(_frame) != w || cairo_image_surface_get_height(_frame) != h) {
    if (_frame) cairo_surface_destroy(_frame);
    _frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  }
  _renderer.render(*_stage, _frame);
  return _frame;
}

std::uint32_t HeadlessStage::pixel(int x, int y) {
  cairo_surface_t* frame = renderFrame();
  if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(frame) || y >= cairo_image_surface_get_height(frame)) return 0;
  const unsigned char* data = cairo_image_surface_get_data(frame);
  // A row can take more bytes than its pixels, so rows are stepped by the stride before the cast.
  // This format stores colours premultiplied by alpha, so only opaque ones read back unchanged.
  return reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * cairo_image_surface_get_stride(frame))[x];
}

std::string HeadlessStage::writePng(const std::string& path) { return PngWriter::write(renderFrame(), path); }

std::string HeadlessStage::dump() const { return dump(*_stage); }

std::string HeadlessStage::dump(const DisplayObject& top) {
  std::ostringstream out;
  dumpInto(top, 0, out);
  return out.str();
}

}  // namespace platform
