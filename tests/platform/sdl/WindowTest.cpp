/*
 * Drives a Window over a Stage through SDL's own event queue and checks what arrives at the other
 * end. A test builds the window on the fixture's stage, pushes SDL events, lets the Runtime take a
 * turn, and then reads either a log filled by stage listeners or the pixels of the window's
 * surface. The Runtime is one instance shared by the tests, with a virtual clock, while the stage
 * is new for each test. Nothing pushed is expected to show before the next turn or run.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/sdl/Window.h"
#include "platform/tween/Tween.h"

using platform::Event;
using platform::KeyboardEvent;
using platform::MouseEvent;
using platform::Runtime;
using platform::Stage;
using platform::StageDisplayState;
using platform::Window;

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already set in the environment, so the tests can also run
    // on a real display. SDL reads the variable when video starts, so it has to be set before the
    // first Window.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    rt.useVirtualClock();
  }
  // SDL copies the event into its queue, so a parameter that dies here is enough. A failed
  // assertion leaves only this helper; the calling test goes on.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  Runtime& rt = Runtime::instance();
  // As a fixture member the stage outlives the Window, which is a local of the test body and holds
  // on to the stage.
  Stage stage;
};

// SDL_Event is a union, so the fields filled must be those that belong to the type: motion for a
// move, button for a press or release.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// Touch positions are fractions of the window's size, unlike the pixels of mouse events.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// What the window shows at a pixel, as 0xRRGGBB: read from its surface, which frames are shown through.
Uint32 pixelAt(SDL_Window* window, int x, int y) {
  // Without a surface, or outside it, the answer is 0, which is also black. The tests therefore
  // look for colours other than black.
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  if (!shown || x < 0 || y < 0 || x >= shown->w || y >= shown->h) return 0;
  // A row may be padded, so rows are stepped by the pitch in bytes and not by width times pixel
  // size.
  const auto* row = static_cast<const Uint8*>(shown->pixels) + y * shown->pitch;
  Uint32 pixel = 0;
  std::memcpy(&pixel, row + x * shown->format->BytesPerPixel, shown->format->BytesPerPixel);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(pixel, shown->format, &r, &g, &b);
  return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
}

}  // namespace

TEST_F(WindowTest, ShowsTheStageAndEndsTheLoopWhenClosed) {
  stage.setColor(0x336699);
  Window window(stage, 320, 200);
  EXPECT_EQ(stage.stageWidth(), 320);
  EXPECT_EQ(stage.stageHeight(), 200);
  EXPECT_FALSE(window.isFullScreen());

  // The quit event is queued before run(), so the loop ends by itself instead of blocking the
  // test. The pixel checks then prove that a frame was still shown.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  rt.run();

  EXPECT_TRUE(rt.quitting());
  EXPECT_FALSE(stage.hasDirty());
  EXPECT_EQ(pixelAt(window.sdlWindow(), 10, 10), 0x336699u);
  // The last pixel of a 320 by 200 surface, so the colour reaches the far corner.
  EXPECT_EQ(pixelAt(window.sdlWindow(), 319, 199), 0x336699u);
}

TEST_F(WindowTest, ChangesShowOnTheNextFrame) {
  stage.setColor(0xFFFFFF);
  Window window(stage, 320, 200);
  // Shows the plain white stage first, so that the red box can only come from the turn after it.
  rt.turn();
  auto* box = stage.addChild(std::make_shared<platform::Sprite>());
  box->graphics().beginFill(0xFF0000);
  box->graphics().drawRect(0, 0, 20, 20);
  box->setX(100);
  box->setY(50);
  rt.turn();
  EXPECT_EQ(pixelAt(window.sdlWindow(), 110, 60), 0xFF0000u);
  EXPECT_EQ(pixelAt(window.sdlWindow(), 10, 10), 0xFFFFFFu);

  // The tween lasts 0.5 seconds and the clock moves 600 ms, past its end. The box then covers x
  // 200 to 219, so 210 is red and 110, inside its old place, must have been painted white again.
  platform::Tween::to(*box, 0.5, {{"x", 200.0}});
  rt.advance(600);
  EXPECT_EQ(pixelAt(window.sdlWindow(), 110, 60), 0xFFFFFFu);
  EXPECT_EQ(pixelAt(window.sdlWindow(), 210, 60), 0xFF0000u);
}

TEST_F(WindowTest, PointerAndTouchReachTheStage) {
  Window window(stage, 320, 200);
  std::vector<std::string> log;
  // Declared after the log, so it is destroyed before the log that the listeners hold by
  // reference.
  platform::Scope listening;
  for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP}) {
    stage.on(type, listening, [&log](Event& e) {
      auto& m = *e.as<MouseEvent>();
      log.push_back(e.type() + " " + std::to_string(static_cast<int>(m.stageX)) + "," +
                    std::to_string(static_cast<int>(m.stageY)));
    });
  }

  struct Case {
    std::string name;
    std::vector<SDL_Event> events;
    std::vector<std::string> log;
  };
  // In the finger case 0.5 of 320 and 0.25 of 200 give the press at 160,50. Finger 8 goes down and
  // up meanwhile without a trace, finger 7 lifts at 240,100, and only then does finger 8 press, at
  // 32,20.
  const std::vector<Case> cases = {
      {"left button",
       {mouse(SDL_MOUSEBUTTONDOWN, 30, 40), mouse(SDL_MOUSEBUTTONUP, 35, 45)},
       {"mouseDown 30,40", "mouseUp 35,45"}},
      {"other buttons are not presses",
       {mouse(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEBUTTONUP, 30, 40, SDL_BUTTON_RIGHT)},
       {}},
      {"SDL's own mouse made of touch is not a second press",
       {mouse(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
       {}},
      {"the first finger is the mouse; others wait until it lifts",
       {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), finger(SDL_FINGERUP, 8, 0.1f, 0.1f),
        finger(SDL_FINGERUP, 7, 0.75f, 0.5f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), finger(SDL_FINGERUP, 8, 0.1f, 0.1f)},
       {"mouseDown 160,50", "mouseUp 240,100", "mouseDown 32,20", "mouseUp 32,20"}},
  };
  // The cases share one window, so each has to end with nothing held down, or the next would start
  // in the middle of a press.
  for (const auto& c : cases) {
    log.clear();
    for (const auto& e : c.events) push(e);
    rt.turn();
    EXPECT_EQ(log, c.log) << c.name;
  }
}

TEST_F(WindowTest, LosingTheFocusOrThePointerMidPressReleasesIt) {
  Window window(stage, 320, 200);
  std::vector<std::string> log;
  platform::Scope listening;
  for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK})
    stage.on(type, listening, [&log](Event& e) { log.push_back(e.type()); });
  auto windowEvent = [](SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
  };
  for (const SDL_WindowEventID lost : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_LEAVE}) {
    SCOPED_TRACE(lost);
    log.clear();
    push(mouse(SDL_MOUSEBUTTONDOWN, 30, 40));
    push(windowEvent(lost));
    rt.turn();
    // CLICK is listened to only to show that it stays away: a release forced by the window is no
    // click.
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown", "mouseUp"}));
    EXPECT_FALSE(stage.mouseIsDown());

    // A finger lost the same way leaves room for the next one.
    log.clear();
    // Finger 7 gets no lift event. If the window event did not end its press, finger 8 would be
    // kept waiting.
    push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    push(windowEvent(lost));
    push(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
    rt.turn();
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown", "mouseUp", "mouseDown"}));
    // Lifts the second finger so that the next round starts with nothing pressed.
    push(finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    rt.turn();
  }
}

TEST_F(WindowTest, TypedKeysReachTheStageWithTheirCharacters) {
  Window window(stage, 320, 200);
  std::vector<std::string> log;
  platform::Scope listening;
  for (const char* type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP}) {
    stage.on(type, listening, [&log](Event& e) {
      auto& k = *e.as<KeyboardEvent>();
      log.push_back(e.type() + " " + std::to_string(k.keyCode) + "/" + std::to_string(k.charCode));
    });
  }
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = SDLK_a;
  down.key.keysym.scancode = SDL_SCANCODE_A;
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  // In UTF-8 this letter takes two bytes and decodes to 233. It differs from the key's own "a", so
  // the 233 in the log can only come from the text event. The release logs it too, although SDL
  // sends no text with a key-up.
  std::strcpy(typed.text.text, "é");
  SDL_Event up = down;
  up.type = SDL_KEYUP;
  SDL_Event dead = down;
  dead.key.keysym.sym = 0xB4;
  // The place of the left bracket, for which key code 219 is expected.
  dead.key.keysym.scancode = SDL_SCANCODE_LEFTBRACKET;
  for (const auto& e : {down, typed, up, dead}) push(e);
  rt.turn();
  // The dead key got no text by the end of the turn's events: it goes down without a character.
  EXPECT_EQ(log, (std::vector<std::string>{"keyDown 65/233", "keyUp 65/233", "keyDown 219/0"}));
}

TEST_F(WindowTest, FullScreenFollowsTheStageAndTheOtherWayRound) {
  Window window(stage, 320, 200);
  window.setFullScreen(true);
  EXPECT_TRUE(window.isFullScreen());
  EXPECT_EQ(stage.displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
  // No turn runs between the calls and the checks, so both directions must take effect at once.
  stage.setDisplayState(StageDisplayState::NORMAL);
  EXPECT_FALSE(window.isFullScreen());
  stage.setDisplayState(StageDisplayState::FULL_SCREEN);
  EXPECT_TRUE(window.isFullScreen());
}

TEST_F(WindowTest, WithoutASizeTheWindowFillsTheDisplay) {
  // The desktop mode is asked for before a Window exists, so video is started here. SDL counts
  // these starts; the matching quit comes after the inner block has destroyed the window.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  SDL_DisplayMode mode;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
  {
    Window window(stage);
    // True although the system has not been asked yet: this reports the state wanted, while SDL's
    // flags show the state reached.
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_EQ(stage.displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_EQ(stage.stageWidth(), mode.w);
    EXPECT_EQ(stage.stageHeight(), mode.h);
    // The system is asked for full screen once the first frame is on the display.
    EXPECT_FALSE(SDL_GetWindowFlags(window.sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    window.present();
    // The constant has more than one bit and contains SDL_WINDOW_FULLSCREEN, so the masked flags
    // are compared with the whole of it and not just with zero.
    EXPECT_EQ(SDL_GetWindowFlags(window.sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdlWindow(), &w, &h);
    EXPECT_EQ(w, mode.w);
    EXPECT_EQ(h, mode.h);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
