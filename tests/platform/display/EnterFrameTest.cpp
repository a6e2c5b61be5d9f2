/*
 * Counts ENTER_FRAME calls while frames are advanced by hand, and checks when the shared Runtime
 * holds a frame listener at all. A listener ends with its Scope or with the object it was put on,
 * and both ways are tried. The Runtime is one instance for all the tests here, so each test relies
 * on no frame listener being left over from another.
 */
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "support/HeadlessStage.h"

using namespace platform;

TEST(EnterFrameTest, ReachesEveryListenerOncePerFrameOnStageOrNot) {
  HeadlessStage h(100, 100);
  auto onStage = h.add(std::make_shared<Sprite>());
  auto offStage = std::make_shared<Shape>();
  int a = 0, b = 0;
  Scope scope;
  onStage->on(Event::ENTER_FRAME, scope, [&](Event&) { ++a; });
  offStage->on(Event::ENTER_FRAME, scope, [&](Event&) { ++b; });
  // This first frame stays outside the exact count. Each of the five in the loop must add exactly
  // one, hence the lower bound of 6 at the end.
  h.advanceFrames(1);
  for (int frame = 1; frame <= 5; ++frame) {
    const int before = a;
    h.advanceFrames(1);
    EXPECT_EQ(a, before + 1) << "frame " << frame;
  }
  // The shape was never added to the stage, yet it hears as many frames as the sprite that was.
  EXPECT_EQ(a, b);
  EXPECT_GE(a, 6);
}

TEST(EnterFrameTest, TheFrameListenerExistsOnlyWhileSomeoneListens) {
  HeadlessStage h(100, 100);
  auto sprite = std::make_shared<Sprite>();
  EXPECT_FALSE(Runtime::instance().hasFrameListeners());
  int frames = 0;
  {
    // Leaving this block destroys the owner and so its listener, while the sprite lives on.
    Scope owner;
    sprite->on(Event::ENTER_FRAME, owner, [&](Event&) { ++frames; });
    EXPECT_TRUE(Runtime::instance().hasFrameListeners());
    h.advanceFrames(3);
  }
  const int heard = frames;
  EXPECT_GT(heard, 0);
  h.advanceFrames(3);
  EXPECT_EQ(frames, heard) << "the owner's release ends the listener";
  EXPECT_FALSE(Runtime::instance().hasFrameListeners()) << "an idle screen costs no frames";

  // Listening again after the runtime dropped everything starts the frames again.
  Runtime::instance().useVirtualClock();
  Scope again;
  sprite->on(Event::ENTER_FRAME, again, [&](Event&) { ++frames; });
  h.advanceFrames(2);
  EXPECT_GT(frames, heard);
}

TEST(EnterFrameTest, ADestroyedObjectHearsNothingAndRemovalDuringTheFrameIsSafe) {
  HeadlessStage h(100, 100);
  auto first = std::make_shared<Sprite>();
  auto second = std::make_shared<Sprite>();
  int firstFrames = 0, secondFrames = 0;
  Scope scope;
  // The first one's listener destroys the second one within the same frame.
  first->on(Event::ENTER_FRAME, scope, [&](Event&) {
    ++firstFrames;
    // Drops the only reference to second before its turn in this frame, so its counter must stay
    // at zero.
    second.reset();
  });
  second->on(Event::ENTER_FRAME, scope, [&](Event&) { ++secondFrames; });
  h.advanceFrames(2);
  EXPECT_GT(firstFrames, 0);
  EXPECT_EQ(secondFrames, 0);
  first.reset();
  h.advanceFrames(1);
  // The scope is still alive here, so it is the destruction of both objects that ended the
  // listening.
  EXPECT_FALSE(Runtime::instance().hasFrameListeners());
}
