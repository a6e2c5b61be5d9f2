// The frame after a key press on the full French keyboard of an activity shown at 1920 x 1080:
// the keys' faces are composed once when the keyboard is built, so a press only lights a face
// (an opacity) and types into the field. Target: the frame in under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "games/spelling/keyboard/KeyboardManager.h"
#include "games/spelling/keyboard/KeyboardManagerSettingsDictation.h"
#include "platform/core/Runtime.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextField.h"

namespace {

constexpr int WIDTH = 1920, HEIGHT = 1080;
constexpr double ACTIVITY_WIDTH = 1450, ACTIVITY_HEIGHT = 860;

struct Board {
  platform::Stage stage{WIDTH, HEIGHT};
  std::unique_ptr<KeyboardManager> manager;
  platform::Sprite* key = nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT);
  platform::Renderer renderer;

  Board() {
    platform::Runtime::instance().useVirtualClock();
    if (!std::getenv("TOLVINA_ASSETS")) setenv("TOLVINA_ASSETS", TOLVINA_BUILD_APP, 1);
    platform::Fonts::registerPackagedFonts(std::getenv("TOLVINA_ASSETS"));
    auto* activity = stage.addChild(std::make_shared<platform::Sprite>());
    const double scale = std::min(WIDTH / ACTIVITY_WIDTH, HEIGHT / ACTIVITY_HEIGHT);
    activity->setScaleX(scale);
    activity->setScaleY(scale);
    auto* keyboard = activity->addChild(std::make_shared<platform::Sprite>());
    keyboard->setX(-70);
    keyboard->setY(505);
    manager = std::make_unique<KeyboardManager>(stage);
    manager->createKeyboard(*keyboard, KeyboardManagerSettingsDictation::getKeysArray("french"), "fonts/comicbd.ttf",
                            true, false, true);
    auto* field = activity->addChild(
        manager->createInputTextField("", 30, 400, 200, 600, 60, "fonts/comicbd.ttf", false));
    manager->setTextFitting(true);
    manager->declareZoomingContainer(*activity);
    manager->setZoomingAndMovement(1, false);
    auto* tf = dynamic_cast<platform::TextField*>(field->getChildByName("tf"));
    manager->setActiveTextfield(tf);
    manager->focusIn(*tf);
    manager->openKeyboard();
    manager->changeText();
    key = manager->keys()[20].get();
    renderer.render(stage, surface);
  }
  ~Board() { cairo_surface_destroy(surface); }

  void pressKey() {
    const platform::Rectangle at = key->getBounds(&stage);
    stage.mouseDown(at.x + at.width / 2, at.y + at.height / 2);
    stage.mouseUp(at.x + at.width / 2, at.y + at.height / 2);
    // Keep the field short, so that every press types.
    if (manager->caretPosition > 10) manager->clearActiveTextfield();
  }
};

void BM_FrameAfterKeyPress(benchmark::State& state) {
  Board board;
  double redrawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.pressKey();
    state.ResumeTiming();
    for (const auto& area : board.renderer.render(board.stage, board.surface)) redrawn += area.width * area.height;
  }
  // The pixels a frame redrew: the key's face and the field, not the keyboard.
  state.counters["redrawn_px"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
}

void BM_KeyPressWithItsFrame(benchmark::State& state) {
  Board board;
  for (auto _ : state) {
    board.pressKey();
    board.renderer.render(board.stage, board.surface);
  }
}

}  // namespace

BENCHMARK(BM_FrameAfterKeyPress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyPressWithItsFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
