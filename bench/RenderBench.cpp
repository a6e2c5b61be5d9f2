// Frame times of a busy screen: a gradient background, 30 scaled pictures, 30 text fields and 30
// rounded boxes, drawn whole and after one small change.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextField.h"

using namespace platform;

namespace {

// Six columns by five rows make the 30 cards. On a 1024 by 768 screen a cell is about 170.7 wide
// and 153.6 high.
constexpr int COLUMNS = 6, ROWS = 5;

// A picture with smooth colour changes, as photographs have.
std::shared_ptr<BitmapData> picture(int w, int h, int seed) {
  auto data = std::make_shared<BitmapData>(w, h, true, 0xFFFFFFFF);
  cairo_t* cr = cairo_create(data->surface());
  cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.3, h * 0.3, 4, w * 0.5, h * 0.5, w * 0.7);
  // The seed shifts both end colours a little, so each card gets a picture of its own. Cairo takes
  // colour parts from 0 to 1: seed 29 gives a blue of 0.2 + 0.58 = 0.78, and a seed above 40 would
  // pass 1.
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.9, 0.2 + 0.02 * seed);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.1, 0.3 + 0.01 * seed, 0.6);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  // The context holds its own reference to the pattern, so this only gives up the one made here.
  cairo_pattern_destroy(p);
  cairo_destroy(cr);
  // The painting went straight to the cairo surface, past the bitmap data, which is therefore told
  // once the drawing is finished.
  data->changed();
  return data;
}

// The scene and its target, with one frame already drawn. `fields` holds plain pointers to objects
// that live in the stage's tree, so they are good only while their cards stay there.
struct Screen {
  Stage stage;
  std::vector<TextField*> fields;
  cairo_surface_t* surface;
  Renderer renderer;

  Screen(int width, int height) : stage(width, height) {
    Runtime::instance().useVirtualClock();
    auto background = std::make_shared<Shape>();
    Matrix box;
    box.createGradientBox(width, height, M_PI / 2, 0, 0);
    background->graphics().beginGradientFill(GradientType::LINEAR, {0x26518D, 0xA2DDF7}, {1, 1}, {0, 255}, box);
    background->graphics().drawRect(0, 0, width, height);
    stage.addChild(background);

    const double cellW = double(width) / COLUMNS, cellH = double(height) / ROWS;
    for (int i = 0; i < COLUMNS * ROWS; ++i) {
      auto card = stage.addChild(std::make_shared<Sprite>());
      // The remainder picks the column and the quotient the row: card 13 is in column 1 of row 2,
      // which at 1024 by 768 puts it at about (176.7, 313.2).
      card->setX((i % COLUMNS) * cellW + 6);
      card->setY((i / COLUMNS) * cellH + 6);
      // A box whose rim shades from blue to white around a white inside, as drop targets are.
      auto* frame = card->addChild(std::make_shared<Shape>());
      Matrix rim;
      rim.createGradientBox(cellW - 12, cellH - 12, M_PI / 2);
      frame->graphics().beginGradientFill(GradientType::LINEAR, {0x0BA5DF, 0xFFFFFF}, {1, 1}, {0, 255}, rim);
      frame->graphics().drawRoundRect(0, 0, cellW - 12, cellH - 12, 20);
      frame->graphics().beginFill(0xFFFFFF);
      // Inset by 4 and 8 smaller each way, the white box leaves a rim 4 wide on each side.
      frame->graphics().drawRoundRect(4, 4, cellW - 20, cellH - 20, 12);

      auto* pic = card->addChild(std::make_shared<Bitmap>(picture(400, 300, i), true));
      pic->setX(8);
      pic->setY(8);
      // The 400 by 300 source is drawn at about 142.7 by 85 on the small screen and 292 by 122.4
      // on the large one, so drawing it involves scaling.
      pic->setWidth(cellW - 28);
      pic->setHeight((cellH - 12) * 0.6);

      auto* field = card->addChild(std::make_shared<TextField>());
      TextFormat format;
      format.size = 20;
      format.color = 0x105C9C;
      field->setDefaultTextFormat(format);
      field->setText("word " + std::to_string(i));
      field->setX(8);
      // The picture ends at 8 plus its height, which leaves a gap of 6 above the text.
      field->setY((cellH - 12) * 0.6 + 14);
      field->setWidth(cellW - 28);
      field->setHeight(30);
      fields.push_back(field);
    }
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    renderer.render(stage, surface);  // first frame: caches fill
  }
  ~Screen() { cairo_surface_destroy(surface); }
};

void BM_FullFrame(benchmark::State& state) {
  Screen screen(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    // Asked for in each pass, since otherwise nothing on the stage would have changed after the
    // first frame.
    screen.stage.invalidateAll();
    screen.renderer.render(screen.stage, screen.surface);
  }
}

void BM_OneTextFieldChanged(benchmark::State& state) {
  Screen screen(int(state.range(0)), int(state.range(1)));
  int n = 0;
  for (auto _ : state) {
    // The words alternate, "question" first, so each pass sets a text that differs from the one
    // before.
    screen.fields[7]->setText(n++ % 2 ? "answer" : "question");
    screen.renderer.render(screen.stage, screen.surface);
  }
}

void BM_OneBoxMoved(benchmark::State& state) {
  Screen screen(int(state.range(0)), int(state.range(1)));
  // Child 0 is the background, so child 12 is card 11, the last one in the second row.
  DisplayObject* card = screen.stage.getChildAt(12);
  int n = 0;
  for (auto _ : state) {
    // Steps of -3 and +3 take turns, so the card swings between two places and does not drift
    // however many passes run.
    card->setX(card->x() + (n++ % 2 ? 3 : -3));
    screen.renderer.render(screen.stage, screen.surface);
  }
}

}  // namespace

BENCHMARK(BM_FullFrame)->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneTextFieldChanged)->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneBoxMoved)->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
