#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class BitmapData;
class DisplayObject;

enum class GradientType { LINEAR };

// Vector drawing recorded as commands and replayed by the painter. Shapes between a begin*Fill
// and endFill (or the next begin*Fill) are filled together, overlaps cancelling out (even-odd);
// lines use the style set last, with round caps and joints. Colours are 0xRRGGBB.
class Graphics {
 public:
  explicit Graphics(DisplayObject* owner);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  void beginFill(std::uint32_t color, double alpha = 1.0);
  // Colours, alphas (0..1) and ratios (0..255, rising) of the stops; `matrix` maps the gradient
  // square (-819.2..819.2) onto the shape, see Matrix::createGradientBox.
  void beginGradientFill(GradientType type, std::vector<std::uint32_t> colors, std::vector<double> alphas,
                         std::vector<double> ratios, const Matrix& matrix = {});
  void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix = {}, bool repeat = true,
                       bool smooth = false);
  void endFill();
  // A thickness of NaN ends lines; 0 is a hairline of one pixel.
  void lineStyle(double thickness = NAN, std::uint32_t color = 0, double alpha = 1.0);

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  // A quadratic curve through the control point to the anchor point.
  void curveTo(double controlX, double controlY, double anchorX, double anchorY);
  void drawRect(double x, double y, double width, double height);
  // The corners are quarter ellipses of ellipseWidth x ellipseHeight (a radius of half of each).
  void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                     double ellipseHeight = NAN);
  void drawCircle(double x, double y, double radius);
  void drawEllipse(double x, double y, double width, double height);
  void clear();

  bool empty() const;
  Rectangle bounds() const;  // lines included
  Rectangle rect() const;    // lines left out
  // A bitmap's pixels may change under its fill, so such a drawing is not kept as pixels.
  bool hasBitmapFill() const;
  void draw(cairo_t* cr) const;
  bool hits(double x, double y) const;

 private:
  struct Data;
  void changing();
  DisplayObject* _owner;
  std::unique_ptr<Data> _data;
};

}  // namespace platform
