/*
 * Records vector drawing commands and replays them through cairo, both to paint and to test
 * points. Commands collect in items, each with one fill and the strokes drawn over it; a new fill
 * or endFill closes the current item, and the next command opens another. The pen position and
 * line style carry over between items. Bounds grow as commands arrive, so asking for them needs no
 * replay, and changes that show are announced to the owner before the data is edited.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <optional>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

namespace {

// Control points of a quarter ellipse drawn as one cubic curve.
constexpr double KAPPA = 0.5522847498307936;
// The unit gradient of beginGradientFill runs along x over this span.
constexpr double GRADIENT_HALF_SPAN = 819.2;

// MOVE and LINE use only x1, y1. CURVE uses two control points and then its end point x3, y3.
// CLOSE uses none.
struct Op {
  enum Kind { MOVE, LINE, CURVE, CLOSE } kind;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};
using Path = std::vector<Op>;

struct FillStyle {
  enum Kind { NONE, SOLID, GRADIENT, BITMAP } kind = NONE;
  std::uint32_t color = 0;
  double alpha = 1;
  std::shared_ptr<cairo_pattern_t> gradient;
  std::shared_ptr<BitmapData> bitmap;
  Matrix matrix;
  bool repeat = true, smooth = false;
};

struct LineStyle {
  double thickness = 0;
  std::uint32_t color = 0;
  double alpha = 1;
};

struct Stroke {
  LineStyle style;
  Path path;
};

struct Item {
  FillStyle fill;
  Path fillPath;
  std::vector<Stroke> strokes;
};

// Bounds grown point by point.
struct Extent {
  double l = 0, t = 0, r = 0, b = 0;
  // False until the first point, so that the zero edges are not taken for a real point at the
  // origin.
  bool any = false;
  void add(double x, double y, double pad = 0) {
    if (!any) {
      l = x - pad, t = y - pad, r = x + pad, b = y + pad;
      any = true;
      return;
    }
    l = std::min(l, x - pad), t = std::min(t, y - pad), r = std::max(r, x + pad), b = std::max(b, y + pad);
  }
  Rectangle rect() const { return any ? Rectangle::fromEdges(l, t, r, b) : Rectangle(); }
};

void setRgba(cairo_t* cr, std::uint32_t rgb, double alpha) {
  // Splits 0xRRGGBB into parts from 0 to 1: 0xFF8000 gives 1, about 0.502 and 0.
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

// cairo's field order is xx, yx, xy, yy, x0, y0, so a point maps to x' = a*x + c*y + tx.
cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

void replay(cairo_t* cr, const Path& path) {
  cairo_new_path(cr);
  for (const Op& op : path) switch (op.kind) {
      case Op::MOVE: cairo_move_to(cr, op.x1, op.y1); break;
      case Op::LINE: cairo_line_to(cr, op.x1, op.y1); break;
      case Op::CURVE: cairo_curve_to(cr, op.x1, op.y1, op.x2, op.y2, op.x3, op.y3); break;
      case Op::CLOSE: cairo_close_path(cr); break;
    }
}

// A path of moves alone has nothing to paint. A line style set just before a moveTo can leave such
// a stroke behind.
bool draws(const Path& path) {
  return std::any_of(path.begin(), path.end(), [](const Op& op) { return op.kind == Op::LINE || op.kind == Op::CURVE; });
}

void setLine(cairo_t* cr, const LineStyle& style) {
  double width = style.thickness;
  if (width <= 0) {  // a hairline is one device pixel at any scale
    double dx = 1, dy = 0;
    // Turns one device pixel into user units under the current transform: at scale 2 the width
    // becomes 0.5. The transform must therefore be set before this call.
    cairo_device_to_user_distance(cr, &dx, &dy);
    width = std::hypot(dx, dy);
  }
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// Sets the fill as the source; false when there is nothing to fill with.
bool setFill(cairo_t* cr, const FillStyle& fill) {
  switch (fill.kind) {
    case FillStyle::NONE: return false;
    case FillStyle::SOLID: setRgba(cr, fill.color, fill.alpha); return true;
    case FillStyle::GRADIENT: cairo_set_source(cr, fill.gradient.get()); return true;
    case FillStyle::BITMAP: {
      // The surface is fetched at each draw from the shared bitmap; without one the fill is
      // skipped.
      if (!fill.bitmap || !fill.bitmap->surface()) return false;
      cairo_pattern_t* p = cairo_pattern_create_for_surface(fill.bitmap->surface());
      // A cairo pattern matrix maps from drawing to pattern coordinates, the opposite of the fill
      // matrix. A bitmap shown at double size needs a pattern scale of 0.5.
      const cairo_matrix_t m = toCairo(fill.matrix.inverted());
      cairo_pattern_set_matrix(p, &m);
      cairo_pattern_set_extend(p, fill.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
      cairo_pattern_set_filter(p, fill.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
      cairo_set_source(cr, p);
      // The context took its own reference when the source was set, so this releases only ours.
      cairo_pattern_destroy(p);
      return true;
    }
  }
  return false;
}

// A context for asking whether points are inside paths.
cairo_t* scratch() {
  // Made once and kept for the life of the process. One pixel is enough, because cairo's point
  // tests ignore the size of the surface. The path and line settings of the last test stay on it,
  // so each use must set its own.
  static cairo_t* cr = [] {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* c = cairo_create(s);
    cairo_surface_destroy(s);
    return c;
  }();
  return cr;
}

}  // namespace

// The recorded drawing and the state for the next command. While an item is open and a line style
// is set, the last stroke of that item has the current style; add() relies on this when it appends
// to strokes.back().
struct Graphics::Data {
  std::vector<Item> items;
  bool open = false;  // whether drawing goes on into items.back()
  std::optional<LineStyle> line;
  double penX = 0, penY = 0;
  Extent withLines, withoutLines;
  bool bitmapFill = false;

  Item& item() {
    if (!open) {
      items.emplace_back();
      open = true;
      if (line) startStroke();
    }
    return items.back();
  }
  // Begins at the pen, so a line that goes on after a change of style or fill joins up with the
  // earlier part.
  void startStroke() { items.back().strokes.push_back({*line, {{Op::MOVE, penX, penY}}}); }
  bool filling() { return item().fill.kind != FillStyle::NONE; }

  // Adds a point the drawing reaches: to the filled area and, when lines are drawn, to the lines.
  void reach(double x, double y) {
    if (filling()) {
      withLines.add(x, y);
      withoutLines.add(x, y);
    }
    if (line) {
      // The pad is half the line width, with a hairline counted as 1. A line from (0,0) to (10,0)
      // of thickness 4 gives edges -2, -2, 12, 2 with lines, and 0, 0, 10, 0 without.
      withLines.add(x, y, std::max(line->thickness, 1.0) / 2);
      withoutLines.add(x, y);
    }
  }
  void add(const Op& op) {
    Item& it = item();
    // A fill path needs a start point. If drawing begins without a moveTo, the pen position
    // becomes the start, as startStroke does for strokes.
    if (op.kind != Op::MOVE && it.fillPath.empty()) it.fillPath.push_back({Op::MOVE, penX, penY});
    it.fillPath.push_back(op);
    if (line) it.strokes.back().path.push_back(op);
  }
  void beginFill(FillStyle fill) {
    // Forces a new item, so shapes drawn earlier keep their own fill.
    open = false;
    item().fill = std::move(fill);
  }
  // A closed outline (rectangle, ellipse) whose exact box is known.
  void addOutline(const Path& outline, const Rectangle& box) {
    for (const Op& op : outline) add(op);
    // Two opposite corners are enough to cover the box. Passing them in place of the curve control
    // points keeps the bounds exact.
    reach(box.left(), box.top());
    reach(box.right(), box.bottom());
    // The pen ends at the outline's first point: the given corner for a rectangle, the middle of
    // the right side for an ellipse of positive size.
    penX = outline.front().x1;
    penY = outline.front().y1;
  }
};

Graphics::Graphics(DisplayObject* owner) : _owner(owner), _data(std::make_unique<Data>()) {}

Graphics::~Graphics() = default;

// Called before the data is edited, while bounds() still tells the old area. A drawing without an
// owner has nothing to notify.
void Graphics::changing() {
  if (_owner) _owner->invalidate();
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
  changing();
  FillStyle f;
  f.kind = FillStyle::SOLID;
  f.color = color & 0xFFFFFF;
  f.alpha = std::clamp(alpha, 0.0, 1.0);
  _data->beginFill(std::move(f));
}

void Graphics::beginGradientFill(GradientType type, std::vector<std::uint32_t> colors, std::vector<double> alphas,
                                 std::vector<double> ratios, const Matrix& matrix) {
  (void)type;  // linear is the only kind
  changing();
  cairo_pattern_t* p = cairo_pattern_create_linear(-GRADIENT_HALF_SPAN, 0, GRADIENT_HALF_SPAN, 0);
  // Entries beyond the shortest of the three lists are ignored.
  const size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
  for (size_t i = 0; i < n; ++i) {
    const std::uint32_t c = colors[i];
    // Ratios run from 0 to 255 along the gradient, so 51 puts a stop at 0.2.
    cairo_pattern_add_color_stop_rgba(p, std::clamp(ratios[i], 0.0, 255.0) / 255.0, ((c >> 16) & 0xFF) / 255.0,
                                      ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, std::clamp(alphas[i], 0.0, 1.0));
  }
  const cairo_matrix_t m = toCairo(matrix.inverted());
  cairo_pattern_set_matrix(p, &m);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  FillStyle f;
  f.kind = FillStyle::GRADIENT;
  // Copies of the style share the pattern, and the last one to go destroys it.
  f.gradient = std::shared_ptr<cairo_pattern_t>(p, cairo_pattern_destroy);
  f.matrix = matrix;
  _data->beginFill(std::move(f));
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix, bool repeat, bool smooth) {
  changing();
  FillStyle f;
  f.kind = FillStyle::BITMAP;
  f.bitmap = std::move(bitmap);
  f.matrix = matrix;
  f.repeat = repeat;
  f.smooth = smooth;
  _data->beginFill(std::move(f));
  // Stays set until clear(), even if later fills are plain colours.
  _data->bitmapFill = true;
}

// The line style stays. The next command opens an item without a fill, which can still have
// strokes.
void Graphics::endFill() { _data->open = false; }

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
  // NaN turns lines off, while 0 or a negative value gives a hairline.
  if (std::isnan(thickness)) {
    _data->line.reset();
    return;
  }
  _data->line = LineStyle{std::max(0.0, thickness), color & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0)};
  // Finished strokes keep the style they were drawn with. With no item open, item() starts the
  // stroke later.
  if (_data->open) _data->startStroke();
}

// Asks for no redraw and leaves the bounds alone, since a move paints nothing.
void Graphics::moveTo(double x, double y) {
  _data->add({Op::MOVE, x, y});
  _data->penX = x;
  _data->penY = y;
}

void Graphics::lineTo(double x, double y) {
  changing();
  Data& d = *_data;
  d.add({Op::LINE, x, y});
  // The start point is added here because moveTo did not count it.
  d.reach(d.penX, d.penY);
  d.reach(x, y);
  d.penX = x;
  d.penY = y;
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
  changing();
  Data& d = *_data;
  const double x0 = d.penX, y0 = d.penY;
  // Turns the one-control-point curve into cairo's cubic form, each control point lying two thirds
  // of the way from an end to the given one. From (0,0) by (50,100) to (100,0) they are about
  // (33.3,66.7) and (66.7,66.7).
  d.add({Op::CURVE, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), ax + 2.0 / 3 * (cx - ax),
         ay + 2.0 / 3 * (cy - ay), ax, ay});
  d.reach(x0, y0);
  d.reach(ax, ay);
  // The curve's turning points on each axis.
  auto extreme = [](double p0, double c, double p1) -> std::optional<double> {
    // Zero where the slope is zero: t = (p0 - c) / (p0 - 2c + p1). For y values 0, 100, 0 this is
    // -100 / -200 = 0.5, where y is 50, so the bounds reach 50 and not the control point's 100. A
    // zero denominator means steady movement on this axis, and a t outside 0 to 1 is not on the
    // curve.
    const double denom = p0 - 2 * c + p1;
    if (denom == 0) return std::nullopt;
    const double t = (p0 - c) / denom;
    if (t <= 0 || t >= 1) return std::nullopt;
    return t;
  };
  auto at = [](double p0, double c, double p1, double t) { return (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * c + t * t * p1; };
  if (auto t = extreme(x0, cx, ax)) d.reach(at(x0, cx, ax, *t), at(y0, cy, ay, *t));
  if (auto t = extreme(y0, cy, ay)) d.reach(at(x0, cx, ax, *t), at(y0, cy, ay, *t));
  d.penX = ax;
  d.penY = ay;
}

void Graphics::drawRect(double x, double y, double width, double height) {
  changing();
  // A negative size is drawn as given, but the box needs ordered edges: x 10 with width -4 gives 6
  // to 10.
  _data->addOutline({{Op::MOVE, x, y},
                     {Op::LINE, x + width, y},
                     {Op::LINE, x + width, y + height},
                     {Op::LINE, x, y + height},
                     {Op::CLOSE}},
                    Rectangle::fromEdges(std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
                                         std::max(y, y + height)));
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
  if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
  // The arguments are full corner diameters, and a radius is at most half the side. With width
  // 100, an ellipse width of 20 gives 10 and one of 300 gives 50.
  const double rx = std::min(std::abs(width) / 2, std::max(0.0, ellipseWidth / 2));
  const double ry = std::min(std::abs(height) / 2, std::max(0.0, ellipseHeight / 2));
  // Without round corners, or with a size that is not positive, the plain rectangle takes over and
  // does its own notifying.
  if (rx <= 0 || ry <= 0 || width <= 0 || height <= 0) {
    drawRect(x, y, width, height);
    return;
  }
  changing();
  const double r = x + width, b = y + height, kx = rx * KAPPA, ky = ry * KAPPA;
  _data->addOutline({{Op::MOVE, x + rx, y},
                     {Op::LINE, r - rx, y},
                     {Op::CURVE, r - rx + kx, y, r, y + ry - ky, r, y + ry},
                     {Op::LINE, r, b - ry},
                     {Op::CURVE, r, b - ry + ky, r - rx + kx, b, r - rx, b},
                     {Op::LINE, x + rx, b},
                     {Op::CURVE, x + rx - kx, b, x, b - ry + ky, x, b - ry},
                     {Op::LINE, x, y + ry},
                     {Op::CURVE, x, y + ry - ky, x + rx - kx, y, x + rx, y},
                     {Op::CLOSE}},
                    {x, y, width, height});
}

void Graphics::drawCircle(double x, double y, double radius) { drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius); }

void Graphics::drawEllipse(double x, double y, double width, double height) {
  changing();
  const double rx = width / 2, ry = height / 2, cx = x + rx, cy = y + ry, kx = rx * KAPPA, ky = ry * KAPPA;
  // Four quarter curves from the right through the bottom, left and top when both sizes are
  // positive, with y pointing down.
  _data->addOutline({{Op::MOVE, cx + rx, cy},
                     {Op::CURVE, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry},
                     {Op::CURVE, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy},
                     {Op::CURVE, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry},
                     {Op::CURVE, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy},
                     {Op::CLOSE}},
                    Rectangle::fromEdges(std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
                                         std::max(y, y + height)));
}

// Also resets the pen, line style and bounds. An empty drawing asks for no redraw.
void Graphics::clear() {
  if (!empty()) changing();
  *_data = Data();
}

bool Graphics::empty() const { return _data->items.empty(); }

Rectangle Graphics::bounds() const { return _data->withLines.rect(); }

Rectangle Graphics::rect() const { return _data->withoutLines.rect(); }

bool Graphics::hasBitmapFill() const { return _data->bitmapFill; }

// Later items cover earlier ones, and within an item the strokes lie over the fill.
void Graphics::draw(cairo_t* cr) const {
  for (const Item& item : _data->items) {
    if (draws(item.fillPath) && setFill(cr, item.fill)) {
      replay(cr, item.fillPath);
      // Areas covered twice within one fill are left out, so a small rectangle inside a larger one
      // cuts a hole.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
    }
    for (const Stroke& stroke : item.strokes) {
      if (!draws(stroke.path)) continue;
      replay(cr, stroke.path);
      setLine(cr, stroke.style);
      setRgba(cr, stroke.style.color, stroke.style.alpha);
      cairo_stroke(cr);
    }
  }
}

bool Graphics::hits(double x, double y) const {
  // A cheap first test with line widths included, which spares the replay for far points.
  if (!bounds().contains(x, y)) return false;
  cairo_t* cr = scratch();
  for (const Item& item : _data->items) {
    // Follows the same paths and fill rule as draw(), so a hole is not hit. Alpha plays no part: a
    // fill with alpha 0 still counts.
    if (item.fill.kind != FillStyle::NONE && draws(item.fillPath)) {
      replay(cr, item.fillPath);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      if (cairo_in_fill(cr, x, y)) return true;
    }
    for (const Stroke& stroke : item.strokes) {
      if (!draws(stroke.path)) continue;
      replay(cr, stroke.path);
      // The scratch context has no scaling, so a hairline is tested as one local unit wide.
      setLine(cr, stroke.style);
      if (cairo_in_stroke(cr, x, y)) return true;
    }
  }
  return false;
}

}  // namespace platform
