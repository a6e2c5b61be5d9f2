#include "ListenButton.h"

#include "Canvas.h"
#include "Paint.h"

namespace art {

namespace {

// The icon stands at (-10, -10) of a 100 x 50 tile, left of the tile's letter at x 65: 70 wide,
// it ends 5 px before the letter and juts out over the tile's top left corner.
constexpr int SIZE = 70;
constexpr uint32_t BLUE = 0x1E8FE0;

}  // namespace

void ListenButton::write(const std::string& path) {
  Canvas canvas(SIZE, SIZE);
  cairo_t* cr = canvas.cr();
  const double c = SIZE / 2.0;
  glossyBall(cr, c, c - 4, BLUE, {-10, -13, 4, 3.5, 1.75, 1.2, 0.55, 0.58, 0.26, 0.28});
  // The mute button's speaker with its waves (ink from (8, 8) to (47, 40)), centred on the ball.
  constexpr double SCALE = 1.05;
  cairo_translate(cr, c + 1 - 27.5 * SCALE, c - 24 * SCALE);
  cairo_scale(cr, SCALE, SCALE);
  speaker(cr, true);
  canvas.savePng(path);
}

}  // namespace art
