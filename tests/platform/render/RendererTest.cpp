/*
 * Draws small scenes on a headless stage and checks both the pixels and how much work the renderer
 * did for them. The common pattern is to render once so that a frame is kept, change an object,
 * then look at the dirty areas, at single pixels, or at the difference from a frame drawn from
 * nothing. Further tests cover when an opaque background spares drawing what lies beneath, how
 * enlarged pictures are sampled, and how often an object shown from a cached picture is drawn
 * again. The first render matters: without it, the additions to the stage would still be pending
 * and would hide the effect of the change under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Painter.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/render/Renderer.h"
#include "support/HeadlessStage.h"

using namespace platform;

namespace {

// The box is drawn at the shape's own origin and placed by x and y, so a later setX gives the new
// left edge on the parent, not an offset from the old one.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t color) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(color);
  s->graphics().drawRect(0, 0, w, h);
  s->setX(x);
  s->setY(y);
  return s;
}

// Channels of a premultiplied frame pixel.
int channel(std::uint32_t argb, int shift) { return int(argb >> shift & 0xFF); }

// Alpha is left out of the comparison, so an expected value may be written with or without its top
// byte. The tolerance applies to red, green and blue separately.
void expectColor(std::uint32_t actual, std::uint32_t expected, int tolerance, const std::string& where) {
  for (int shift : {16, 8, 0})
    EXPECT_NEAR(channel(actual, shift), channel(expected, shift), tolerance)
        << where << std::hex << " got " << actual << " want " << expected;
}

// Renders the whole stage afresh and compares it with the frame kept up to date by dirty areas.
int differingPixels(HeadlessStage& h) {
  // This has to come first: it applies the pending dirty areas to the kept frame, which is what
  // the comparison is about.
  cairo_surface_t* kept = h.renderFrame();
  cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, h->stageWidth(), h->stageHeight());
  // A new Renderer has no earlier frame to build on, so this result is independent of dirty-area
  // tracking.
  Renderer().renderFull(h.stage(), fresh);
  int differing = 0;
  // One stride serves both surfaces, which requires the kept frame to have the same width and
  // pixel format as the fresh one. It counts bytes, so the row offset is added before the cast to
  // 32-bit pixels.
  const int stride = cairo_image_surface_get_stride(kept);
  const unsigned char* a = cairo_image_surface_get_data(kept);
  const unsigned char* b = cairo_image_surface_get_data(fresh);
  for (int y = 0; y < h->stageHeight(); ++y)
    for (int x = 0; x < h->stageWidth(); ++x) {
      const auto pa = reinterpret_cast<const std::uint32_t*>(a + y * stride)[x];
      const auto pb = reinterpret_cast<const std::uint32_t*>(b + y * stride)[x];
      // The match must be exact; a rounding difference of one level in one channel already counts.
      if (pa != pb) ++differing;
    }
  cairo_surface_destroy(fresh);
  return differing;
}

}  // namespace

TEST(RendererTest, FramesKeptByDirtyAreasMatchFullFrames) {
  struct Case {
    const char* what;
    std::function<void(Sprite& page, Shape& a, Shape& b, Bitmap& pic)> change;
  } cases[] = {
      {"move", [](Sprite&, Shape& a, Shape&, Bitmap&) { a.setX(120); }},
      {"move the container", [](Sprite& p, Shape&, Shape&, Bitmap&) { p.setX(-30); p.setY(17); }},
      {"hide", [](Sprite&, Shape& a, Shape&, Bitmap&) { a.setVisible(false); }},
      {"show again", [](Sprite&, Shape& a, Shape&, Bitmap&) { a.setVisible(false); a.setVisible(true); a.setY(3); }},
      {"remove", [](Sprite& p, Shape& a, Shape&, Bitmap&) { p.removeChild(&a); }},
      {"fade", [](Sprite&, Shape&, Shape& b, Bitmap&) { b.setAlpha(0.3); }},
      {"redraw", [](Sprite&, Shape& a, Shape&, Bitmap&) {
         // The new circle is centred at (110, 110) on the stage with radius 30, clear of the old
         // box, which ended at (60, 50). Both the place left and the place taken have to be
         // redrawn.
         a.graphics().clear();
         a.graphics().beginFill(0x00FFFF);
         a.graphics().drawCircle(100, 100, 30);
       }},
      {"reorder", [](Sprite& p, Shape& a, Shape&, Bitmap&) { p.setChildIndex(&a, p.numChildren() - 1); }},
      {"mask", [](Sprite& p, Shape& a, Shape&, Bitmap&) { p.setMask(&a); }},
      {"move the mask", [](Sprite& p, Shape& a, Shape&, Bitmap&) { p.setMask(&a); a.setX(90); }},
      {"tint", [](Sprite&, Shape&, Shape& b, Bitmap&) { b.setColorTransform({0, 0, 0, 1, 255, 0, 0, 0}); }},
      {"pixels change", [](Sprite&, Shape&, Shape&, Bitmap& pic) { pic.bitmapData()->fillRect({0, 0, 8, 8}, 0xFF00FF00); }},
      {"scale the picture", [](Sprite&, Shape&, Shape&, Bitmap& pic) { pic.setScaleX(2.5); pic.setScaleY(0.5); }},
      {"turn", [](Sprite&, Shape&, Shape& b, Bitmap&) { b.setRotation(33); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new stage for each row keeps one change from affecting the next.
    HeadlessStage h(200, 150);
    // An opaque background: once its pixels are kept, nothing under it is drawn.
    auto* background = h.add(std::make_shared<Shape>());
    Matrix box;
    box.createGradientBox(200, 150);
    background->graphics().beginGradientFill(GradientType::LINEAR, {0x808080, 0xFFFFFF}, {1, 1}, {0, 255}, box);
    background->graphics().drawRect(0, 0, 200, 150);
    auto* page = h.add(std::make_shared<Sprite>());
    auto* a = page->addChild(rect(10, 10, 50, 40, 0xFF0000));
    auto* b = page->addChild(rect(40, 30, 60, 60, 0x0000FF));
    auto* pic = page->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(20, 20, true, 0xFFFFAA00)));
    pic->setX(130);
    pic->setY(90);
    h.renderFrame();
    // Setting x away and back marks the background as changed while leaving it where it was.
    background->setX(0.5);  // drawn directly once more, then from kept pixels
    background->setX(0);
    h.renderFrame();
    // The change comes after two finished frames, so the frame rendered inside differingPixels has
    // to be brought up to date from this change's dirty areas.
    c.change(*page, *a, *b, *pic);
    EXPECT_EQ(differingPixels(h), 0);
  }
}

TEST(RendererTest, ASmallChangeRedrawsOnlyAroundIt) {
  HeadlessStage h(400, 300);
  auto* box = h.add(rect(100, 100, 20, 10, 0xFF0000));
  h.add(rect(300, 200, 50, 50, 0x00FF00));
  h.renderFrame();
  Runtime::instance().useVirtualClock();  // forget the render requests made so far
  box->setX(110);
  EXPECT_TRUE(Runtime::instance().renderWanted());
  const std::vector<Rectangle> dirty = h->dirtyRects();
  // ASSERT rather than EXPECT, because the lines below index the first element.
  ASSERT_EQ(dirty.size(), 1u);
  // The box moved from x 100..120 to 110..130, so old and new places together span 100..130, which
  // is 30 by 10. The next check allows an area of 800 against those 300, leaving room for a margin
  // but not for a redraw of the whole stage.
  EXPECT_TRUE(dirty[0].containsRect({100, 100, 30, 10})) << dirty[0].toString();
  EXPECT_LE(dirty[0].width * dirty[0].height, 40.0 * 20) << dirty[0].toString();

  Renderer renderer;
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 300);
  // The renderer and the surface are both new here, so the small area still pending from the move
  // is not enough: the complete picture is needed, reported as one area.
  EXPECT_EQ(renderer.render(h.stage(), frame).size(), 1u) << "a new surface is drawn whole";
  EXPECT_TRUE(renderer.render(h.stage(), frame).empty()) << "nothing changed since";
  h->setSize(500, 300);
  // A new size makes everything dirty as a single area with the new dimensions, not just the strip
  // that was added.
  EXPECT_EQ(h->dirtyRects(), (std::vector<Rectangle>{{0, 0, 500, 300}}));
  cairo_surface_destroy(frame);
}

TEST(RendererTest, ChangesOffStageOrHiddenAskForNoFrame) {
  HeadlessStage h(100, 100);
  auto* hidden = h.add(rect(0, 0, 10, 10, 0));
  hidden->setVisible(false);
  auto loose = rect(0, 0, 10, 10, 0);
  // Clears the areas left by adding and hiding the object, so that anything found below comes from
  // the two moves.
  h.renderFrame();
  Runtime::instance().useVirtualClock();
  loose->setX(50);
  hidden->setX(50);
  EXPECT_EQ(h->dirtyRects(), std::vector<Rectangle>{});
}

// The scene of the rendered picture; the numbers are checked below.
struct Scene {
  HeadlessStage h{320, 240};
  // Children are drawn in the order they are added, so the gradient goes first and shows wherever
  // the later shapes leave it uncovered.
  Scene() {
    h->setColor(0xFFFFFF);
    auto background = std::make_shared<Shape>();
    Matrix box;
    // The quarter turn makes the gradient run from top to bottom; unrotated it would run from left
    // to right.
    box.createGradientBox(320, 240, M_PI / 2, 0, 0);
    background->graphics().beginGradientFill(GradientType::LINEAR, {0x26518D, 0xA2DDF7}, {1, 1}, {0, 255}, box);
    background->graphics().drawRect(0, 0, 320, 240);
    h.add(background);

    auto rounded = std::make_shared<Shape>();
    rounded->setName("rounded");
    // The outline is centred on the edge: at y 20 a width of 4 covers 18 to 22, so the pixel at
    // (80, 20) is fully black.
    rounded->graphics().lineStyle(4, 0x000000);
    rounded->graphics().beginFill(0xFFE500);
    rounded->graphics().drawRoundRect(20, 20, 120, 60, 40);
    h.add(rounded);

    // A red square seen through a circle.
    auto masked = h.add(rect(180, 20, 80, 80, 0xFF0000));
    auto circle = std::make_shared<Shape>();
    circle->graphics().beginFill(0);
    circle->graphics().drawCircle(220, 60, 30);
    // The circle is black and is added above the square, so the red expected at its centre also
    // shows that a mask is not painted itself. The point (185, 25) is in the square but about 49
    // from the centre, beyond the radius of 30, so the gradient shows there.
    masked->setMask(h.add(circle));

    // Two overlapping squares faded as one group: their overlap is no darker.
    auto group = h.add(std::make_shared<Sprite>());
    group->addChild(rect(20, 120, 60, 60, 0x000000));
    group->addChild(rect(50, 150, 60, 60, 0x000000));
    // Black at half alpha halves what lies behind. At y 160 the gradient's red is about 38 + 124 *
    // 0.67 = 121, giving the 0x3C expected below. Faded one by one, the squares would leave a
    // quarter where they overlap, x 50..80 and y 150..180.
    group->setAlpha(0.5);

    // A blue square turned green by a colour transform.
    auto tinted = h.add(rect(180, 130, 60, 60, 0x0000FF));
    // The first four values multiply red, green, blue and alpha, the last four are added. Blue is
    // multiplied by 0 and green becomes 0 + 200, which is 0xC8.
    tinted->setColorTransform({0, 0, 0, 1, 0, 200, 0, 0});
  }
};

TEST(RendererTest, GradientsRoundedBoxesMasksAndColourTransforms) {
  Scene s;
  struct Case {
    const char* what;
    int x, y;
    std::uint32_t rgb;
    // Flat colours must match exactly, while gradient points get some slack for interpolation. The
    // middle, for example, is the average of both ends: red (0x26 + 0xA2) / 2 = 0x64.
    int tolerance;
  } cases[] = {
      {"gradient top", 300, 1, 0x26518D, 3},
      {"gradient bottom", 300, 238, 0xA2DDF7, 3},
      {"gradient middle", 300, 120, 0x6497C2, 4},
      {"rounded box inside", 80, 50, 0xFFE500, 0},
      {"rounded corner cut off", 23, 23, 0x2A5690, 12},
      {"its outline", 80, 20, 0x000000, 0},
      {"masked square inside the circle", 220, 60, 0xFF0000, 0},
      {"masked square outside the circle", 185, 25, 0x2C5893, 12},
      {"group alpha: half the gradient", 30, 160, 0x3C576A, 2},
      {"tinted", 200, 150, 0x00C800, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectColor(s.h.pixel(c.x, c.y), c.rgb, c.tolerance, "");
  }
  // Where the squares overlap it is as dark as where only one is: they were faded as one group.
  expectColor(s.h.pixel(60, 160), s.h.pixel(30, 160), 1, "overlap");

  const char* dir = std::getenv("TEST_OUTPUT_DIR");
  const std::string path = std::string(dir ? dir : "/tmp") + "/renderer-scene.png";
  // An empty result counts as success, so any text returned by writePng appears in the failure
  // message.
  EXPECT_EQ(s.h.writePng(path), "");
}

TEST(RendererTest, AnOpaqueBackgroundSparesDrawingWhatIsUnderIt) {
  struct Case {
    const char* what;
    std::function<DisplayObject*(HeadlessStage&)> background;
    std::function<void(DisplayObject&)> after;  // a change after the frames were drawn
    // Whether the background hides everything beneath it over the whole 100 by 80 stage. One
    // missing column, some transparency or a cut corner is enough to say no.
    bool covers;
  } cases[] = {
      {"opaque picture", [](HeadlessStage& h) { return h.add(std::make_shared<Bitmap>(std::make_shared<BitmapData>(100, 80, false))); },
       [](DisplayObject&) {}, true},
      {"transparent picture", [](HeadlessStage& h) { return h.add(std::make_shared<Bitmap>(std::make_shared<BitmapData>(100, 80, true))); },
       [](DisplayObject&) {}, false},
      {"picture too small", [](HeadlessStage& h) { return h.add(std::make_shared<Bitmap>(std::make_shared<BitmapData>(99, 80, false))); },
       [](DisplayObject&) {}, false},
      {"faded picture", [](HeadlessStage& h) { return h.add(std::make_shared<Bitmap>(std::make_shared<BitmapData>(100, 80, false))); },
       [](DisplayObject& o) { o.setAlpha(0.5); }, false},
      {"filled box", [](HeadlessStage& h) { return h.add(rect(0, 0, 100, 80, 0x123456)); }, [](DisplayObject&) {}, true},
      {"box redrawn since", [](HeadlessStage& h) { return h.add(rect(0, 0, 100, 80, 0x123456)); },
       [](DisplayObject& o) { static_cast<Shape&>(o).graphics().drawRect(0, 0, 1, 1); }, false},
      {"box with rounded corners", [](HeadlessStage& h) {
         auto s = std::make_shared<Shape>();
         s->graphics().beginFill(0);
         s->graphics().drawRoundRect(0, 0, 100, 80, 10);
         return h.add(s);
       }, [](DisplayObject&) {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessStage h(100, 80);
    h.add(rect(0, 0, 50, 80, 0xFF0000));  // under the background
    DisplayObject* background = c.background(h);
    h.add(rect(10, 10, 20, 20, 0x00FF00));  // over it
    h.renderFrame();
    background->setY(1);  // a second frame at the same place keeps the pixels
    background->setY(0);
    h.renderFrame();
    // No frame is rendered after this change, so the query below must notice by itself that
    // earlier kept pixels no longer apply. Even a 1 by 1 addition to the box is enough.
    c.after(*background);
    // The result is a child index: the red box is 0, the background 1 and the green box 2, with -1
    // meaning that no child covers the area.
    EXPECT_EQ(Painter::coveringChild(h.stage(), {0, 0, 100, 80}), c.covers ? 1 : -1);
  }
}

TEST(RendererTest, APictureBlownUpPastTheSizeOfACopyStillDraws) {
  HeadlessStage h(200, 100);
  auto data = std::make_shared<BitmapData>(2, 2, true, 0xFF0000FF);
  data->setPixel32(1, 1, 0xFFFF0000);
  auto* pic = h.add(std::make_shared<Bitmap>(data));
  // Two pixels at 20000 times make 40000 on a side, more than the 32767 a cairo image surface can
  // have, so a scaled copy of the whole picture cannot be made. The first pixel alone fills the
  // visible stage.
  pic->setScaleX(20000);
  pic->setScaleY(20000);
  h.add(rect(150, 50, 20, 20, 0x00FF00));
  h.renderFrame();
  expectColor(h.pixel(10, 10), 0xFF0000FF, 0, "the picture's first pixel");
  // In cairo an error stays with the context and later drawing on it does nothing, so this square
  // also shows that the huge picture left the context usable.
  expectColor(h.pixel(160, 60), 0xFF00FF00, 0, "what is drawn after it");
}

TEST(RendererTest, AnEnlargedPictureShowsSharpBlocksUnlessSmoothed) {
  // A 2 x 2 picture shown 40 times its size: blue, red / red, blue.
  struct Case {
    bool smoothing;
    bool blended;  // next to the border of two pixels
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.smoothing ? "smoothed" : "not smoothed");
    HeadlessStage h(80, 80);
    auto data = std::make_shared<BitmapData>(2, 2, true, 0xFF0000FF);
    data->setPixel32(1, 0, 0xFFFF0000);
    data->setPixel32(0, 1, 0xFFFF0000);
    auto* pic = h.add(std::make_shared<Bitmap>(data, c.smoothing));
    pic->setScaleX(40);
    pic->setScaleY(40);
    h.renderFrame();
    // The border is at x 40 and the source pixels' centres at 20 and 60. Smoothed, column 38 is
    // about 46 percent red and column 41 about 54, both well within 60 of 0x7F; unsmoothed, each
    // side keeps its pure colour.
    expectColor(h.pixel(38, 20), c.blended ? 0xFF7F007F : 0xFF0000FF, c.blended ? 60 : 0, "just left of the border");
    expectColor(h.pixel(41, 20), c.blended ? 0xFF7F007F : 0xFFFF0000, c.blended ? 60 : 0, "just right of it");
    // This point lies outside the first source pixel's centre at (20, 20), so smoothing must not
    // mix in another colour or fade the edge.
    expectColor(h.pixel(5, 5), 0xFF0000FF, 0, "inside the first block");
  }
}

namespace {

// A drawing that counts how often it is drawn.
class CountedDrawing : public DisplayObject {
 public:
  // Mutable because drawContent is const yet has to count its calls.
  mutable int draws = 0;
  // No colour really changes; marking the object as changed is what should make a cached picture
  // of it outdated.
  void recolour() { invalidate(); }

 protected:
  // Must enclose what drawContent paints, here the same 40 by 20 box.
  Rectangle contentBounds() const override { return {0, 0, 40, 20}; }
  void drawContent(cairo_t* cr) const override {
    ++draws;
    cairo_set_source_rgb(cr, 0.2, 0.6, 0.2);
    cairo_rectangle(cr, 0, 0, 40, 20);
    cairo_fill(cr);
  }
};

}  // namespace

// An object shown from its picture is drawn once while it only scales, moves and fades, drawn
// again when something in it changes, and looks as it does drawn directly at the picture's scale.
TEST(RendererTest, AnObjectShownAsAPictureIsDrawnOnceWhileItOnlyScales) {
  HeadlessStage h(200, 150);
  auto* popup = h.add(std::make_shared<Sprite>());
  auto* drawing = popup->addChild(std::make_shared<CountedDrawing>());
  auto* box = popup->addChild(rect(50, 0, 30, 30, 0xAA3300));
  popup->setX(20);
  popup->setY(10);
  h.renderFrame();
  std::vector<std::uint32_t> direct;
  auto frame = [&] {
    cairo_surface_t* s = h.renderFrame();
    const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s));
    // Copies the pixels so they can be compared with a later frame. Reading 200 * 150 values in
    // one run relies on rows without padding, which holds for cairo's 32-bit format.
    return std::vector<std::uint32_t>(data, data + 200 * 150);
  };
  direct = frame();
  popup->setX(21);
  popup->setX(20);
  drawing->draws = 0;

  // The identity matrix asks for a picture at scale 1. The popup stands at whole pixels, (20, 10),
  // so showing that picture needs no resampling and can match exactly.
  popup->setCacheAsBitmapMatrix(Matrix());
  EXPECT_EQ(frame(), direct) << "at the picture's own scale and a whole pixel, the same pixels";
  for (double scale : {0.7, 0.8, 0.93, 1.0}) {
    popup->setScaleX(scale);
    popup->setScaleY(scale);
    popup->setAlpha(scale);
    h.renderFrame();
  }
  // The single draw made the picture in the frame compared above; the four scales and fades reused
  // it.
  EXPECT_EQ(drawing->draws, 1);

  box->setX(60);
  h.renderFrame();
  EXPECT_EQ(drawing->draws, 2) << "a child moved: the picture is made again";
  drawing->recolour();
  h.renderFrame();
  EXPECT_EQ(drawing->draws, 3) << "the drawing changed";

  // Drops the picture, so the two scale changes that follow cost one draw each, taking the count
  // from 3 to 5.
  popup->setCacheAsBitmapMatrix(std::nullopt);
  popup->setScaleX(0.9);
  h.renderFrame();
  popup->setScaleX(0.8);
  h.renderFrame();
  EXPECT_EQ(drawing->draws, 5) << "without a picture, drawn at every new scale";
  // Comes after the last count on purpose, since the full render in here draws the object again.
  EXPECT_EQ(differingPixels(h), 0);
}
