/*
 * Checks that liveWorkOf reports, as lines of text, the timers, tweens, calls, listeners, sounds,
 * loads and drags that can still run on behalf of an object or scope. A table pairs ways of
 * starting work with ways of ending it, and one test takes each row through a fresh World: nothing
 * live, exactly one line, nothing live again. The other tests cover objects removed from the
 * stage, chains of tied scopes and queries made on a scope itself. Expected lines are compared in
 * full, so a change in the wording of a report must be made here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/LiveWork.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/MediaTestSupport.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/net/URLLoader.h"
#include "platform/time/DelayedCall.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/Tween.h"
#include "support/HeadlessStage.h"

using namespace platform;

namespace {

// Used for assertion messages; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += "  " + l + "\n";
  return all;
}

// A game with a child box, and a sibling beside it on the stage.
struct World {
  // Declared first and so destroyed last: the timers, loaders and scopes below go away while the
  // stage still exists.
  HeadlessStage h{400, 300};
  // Plain pointers into the display tree, which owns the objects; they hold only while the object
  // stays in the tree or someone else keeps it.
  Sprite* game = nullptr;
  Sprite* box = nullptr;
  Sprite* other = nullptr;
  std::shared_ptr<Sprite> loose = std::make_shared<Sprite>();  // on no stage
  // What a case started, kept until it ends.
  std::unique_ptr<Timer> timer;
  std::unique_ptr<URLLoader> loader;
  std::shared_ptr<Sound> sound;
  std::shared_ptr<SoundChannel> channel;
  DelayedCall call;
  Runtime::TaskId frame = 0;
  ListenerId listener = 0;
  // A scope that a row ties to an object and then releases, to show work ending with its scope
  // while the object itself lives on.
  std::unique_ptr<Scope> member;

  World() {
    // The output is shared through instance(), so the mode set here reaches beyond this World; the
    // destructor sets Automatic again for whatever runs next.
    AudioOutput::instance().setMode(AudioOutput::Mode::Silent);
    game = h.add(std::make_shared<Sprite>());
    game->setName("game");
    box = game->addChild(std::make_shared<Sprite>());
    box->setName("box_3");
    box->graphics().beginFill(0xFF0000);
    box->graphics().drawRect(0, 0, 50, 50);
    other = h.add(std::make_shared<Sprite>());
    other->setName("other");
    loose->setName("loose");
  }
  ~World() { AudioOutput::instance().setMode(AudioOutput::Mode::Automatic); }

  // A second of tone, decoded, played for `owner` when given.
  void playTone(const Scope* owner) {
    sound = std::make_shared<Sound>();
    const auto bytes = mediatest::wav(1000);
    ASSERT_TRUE(sound->loadCompressedData(bytes));
    // With an owner the channel itself counts as that owner's work. Without one, only a listener
    // added later can link it to the game.
    channel = owner ? sound->play(*owner) : sound->play();
    ASSERT_TRUE(channel);
  }
};

// One way of starting work and one way of ending it. The same kind appears in several rows,
// because stopping, finishing and destruction each have to clear the report.
struct Case {
  const char* kind;
  const char* ends;  // how the work ends
  std::function<void(World&)> start;
  std::function<void(World&)> end;
  std::string line;  // the line reported for the game while it runs
};

// Built once, on first use. The functions capture nothing and work on the World passed in, so the
// rows share no state between runs.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"timer", "stop",
       [](World& w) {
         // A timer has no owner of its own; it is the scope of its listener that makes it the
         // game's work.
         w.timer = std::make_unique<Timer>(1000);
         w.timer->on(TimerEvent::TIMER, w.game->scope(), [](Event&) {});
         w.timer->start();
       },
       [](World& w) { w.timer->stop(); }, "timer 1000 ms, listener owned by game"},
      {"timer", "its last tick",
       [](World& w) {
         // Two ticks, due at 250 and 500 ms, so advancing 600 ms runs the timer out. The listener
         // belongs to the child box, which shows that work of descendants counts for the game
         // under the child's name.
         w.timer = std::make_unique<Timer>(250, 2);
         w.timer->on(TimerEvent::TIMER, w.box->scope(), [](Event&) {});
         w.timer->start();
       },
       [](World& w) { w.h.advance(600); }, "timer 250 ms, listener owned by box_3"},
      {"timer", "destruction",
       [](World& w) {
         w.timer = std::make_unique<Timer>(40);
         w.timer->on(TimerEvent::TIMER, w.game->scope(), [](Event&) {});
         w.timer->start();
       },
       [](World& w) { w.timer.reset(); }, "timer 40 ms, listener owned by game"},
      {"tween of a child", "kill",
       [](World& w) { Tween::to(*w.box, 1, {{"alpha", 0.0}}); },
       [](World& w) { Tween::killTweensOf(*w.box); }, "tween of alpha on box_3"},
      {"tween of a child", "completion",
       [](World& w) { Tween::to(*w.box, 0.5, {{"x", 10.0}, {"y", 20.0}}); },
       [](World& w) { w.h.advance(600); }, "tween of x, y on box_3"},
      {"tween of another object, owned", "the owner's release",
       [](World& w) {
         // The tween's target is on no stage and not part of the game, so only the owner option
         // connects them. The report names the game, the object the scope is tied to.
         w.member = std::make_unique<Scope>(*w.game);
         Tween::to(*w.loose, 1, {{"alpha", 0.0}}, {.owner = w.member.get()});
       },
       [](World& w) { w.member->release(); }, "tween of alpha on loose, owned by game"},
      {"tween of a value", "completion",
       [](World& w) { Tween::call(w.game->scope(), 0, 1, 0.2, [](double) {}); },
       [](World& w) { w.h.advance(300); }, "tween of a value, owned by game"},
      {"delayed call", "cancel",
       [](World& w) { w.call = delayedCall(w.game->scope(), 0.5, [] {}); },
       [](World& w) { w.call.cancel(); }, "delayed call in 500 ms, owned by game"},
      {"delayed call", "running",
       [](World& w) { w.call = delayedCall(w.box->scope(), 0.25, [] {}); },
       [](World& w) { w.h.advance(300); }, "delayed call in 250 ms, owned by box_3"},
      {"delayed call of a tied scope", "the scope's release",
       [](World& w) {
         // Delays are given in seconds and reported in milliseconds: 2 becomes 2000 ms.
         w.member = std::make_unique<Scope>(*w.game);
         w.call = delayedCall(*w.member, 2, [] {});
       },
       [](World& w) { w.member->release(); }, "delayed call in 2000 ms, owned by game"},
      {"frame listener", "removal",
       [](World& w) { w.frame = Runtime::instance().addFrameListener(w.box->scope(), [] {}); },
       [](World& w) { Runtime::instance().removeFrameListener(w.frame); }, "frame listener, owned by box_3"},
      {"enterFrame listener", "removal",
       [](World& w) { w.listener = w.box->on(Event::ENTER_FRAME, w.game->scope(), [](Event&) {}); },
       [](World& w) { w.box->off(w.listener); }, "enterFrame listener on box_3, owned by game"},
      {"stage listener", "removal",
       [](World& w) { w.listener = w.h.stage().on(KeyboardEvent::KEY_DOWN, w.game->scope(), [](Event&) {}); },
       [](World& w) { w.h.stage().off(w.listener); }, "keyDown listener on the stage, owned by game"},
      {"listener on an object outside", "the owner's release",
       [](World& w) {
         // The listener sits on the sibling but belongs to a scope tied to the box. It must be
         // reported for the game and not for the sibling, which the test checks separately.
         w.member = std::make_unique<Scope>(*w.box);
         w.other->on(MouseEvent::CLICK, *w.member, [](Event&) {});
       },
       [](World& w) { w.member->release(); }, "click listener on other, owned by box_3"},
      {"channel played for the game", "stop",
       [](World& w) { w.playTone(&w.game->scope()); },
       [](World& w) { w.channel->stop(); }, "sound channel playing a sound, owned by game"},
      {"channel played for the game", "its end",
       [](World& w) { w.playTone(&w.box->scope()); },
       [](World& w) { w.h.advance(1100); }, "sound channel playing a sound, owned by box_3"},
      {"channel with the game's completion listener", "stop",
       [](World& w) {
         // Played without an owner, so the completion listener is the only link to the game, and
         // the line says "listener owned by" instead of "owned by".
         w.playTone(nullptr);
         w.channel->on(Event::SOUND_COMPLETE, w.game->scope(), [](Event&) {});
       },
       [](World& w) { w.channel->stop(); }, "sound channel playing a sound, listener owned by game"},
      {"load", "close",
       [](World& w) {
         // The load is still pending when the report is taken, since the clock has not moved; here
         // close ends it before it can fail.
         w.loader = std::make_unique<URLLoader>();
         w.loader->on(Event::COMPLETE, w.game->scope(), [](Event&) {});
         w.loader->load(URLRequest("nowhere:words.xml"));
       },
       [](World& w) { w.loader->close(); }, "load of nowhere:words.xml, listener owned by game"},
      {"load", "its failure",
       [](World& w) {
         // The same load left alone: moving the clock by 10 ms lets it fail, and a failed load
         // must drop out of the report although only COMPLETE is listened for.
         w.loader = std::make_unique<URLLoader>();
         w.loader->on(Event::COMPLETE, w.box->scope(), [](Event&) {});
         w.loader->load(URLRequest("nowhere:words.xml"));
       },
       [](World& w) { w.h.advance(10); }, "load of nowhere:words.xml, listener owned by box_3"},
      {"sound load", "close",
       [](World& w) {
         w.sound = std::make_shared<Sound>();
         w.sound->on(Event::COMPLETE, w.game->scope(), [](Event&) {});
         w.sound->load(URLRequest("nowhere:cat.mp3"));
       },
       [](World& w) { w.sound->close(); }, "load of nowhere:cat.mp3, listener owned by game"},
      {"drag", "stopDrag",
       [](World& w) {
         // The press at 10, 10 lands inside the 50 x 50 box, so the drag starts with the button
         // down. The report names the dragged object, and no scope is involved.
         w.h.press(10, 10);
         w.box->startDrag();
       },
       [](World& w) { w.box->stopDrag(); }, "drag of box_3"},
  };
  return all;
}

}  // namespace

// A new World for each row keeps leftovers of one row out of the next. The first check is an
// ASSERT because a report that is not empty at the start would make the later comparisons
// meaningless.
TEST(LiveWorkTest, EachKindIsLiveWhileRunningOnlyForItsOwnerAndGoneOnceEnded) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(std::string(c.kind) + ", ended by " + c.ends);
    World w;
    ASSERT_TRUE(liveWorkOf(*w.game).empty()) << joined(liveWorkOf(*w.game));
    c.start(w);
    const auto running = liveWorkOf(*w.game);
    // Comparing the whole list, not just searching it, also catches work reported twice or under a
    // second heading.
    EXPECT_EQ(running, std::vector<std::string>{c.line}) << joined(running);
    // The sibling shares the stage with the game, so this catches work being credited to
    // everything on the stage.
    EXPECT_TRUE(liveWorkOf(*w.other).empty()) << "the sibling:\n" << joined(liveWorkOf(*w.other));
    c.end(w);
    EXPECT_TRUE(liveWorkOf(*w.game).empty()) << joined(liveWorkOf(*w.game));
  }
}

TEST(LiveWorkTest, ARemovedObjectStillAliveShowsOnlyWhatCanStillRun) {
  World w;
  // The returned pointer keeps the game, and the box inside it, alive after the removal; w.game
  // still points to the same object.
  auto game = w.game->parent()->removeChild(w.game);
  // Listeners on its own children can no longer fire, nor can a stopped timer's.
  w.box->on(MouseEvent::CLICK, game->scope(), [](Event&) {});
  // The timer has run and been stopped, yet its listener is still attached: an attached listener
  // alone is not live work.
  Timer stopped(100);
  stopped.on(TimerEvent::TIMER, game->scope(), [](Event&) {});
  stopped.start();
  stopped.stop();
  EXPECT_TRUE(liveWorkOf(*game).empty()) << joined(liveWorkOf(*game));

  // A stage listener still fires, and frame events reach objects off stage.
  const ListenerId resize = w.h.stage().on(Event::RESIZE, game->scope(), [](Event&) {});
  const ListenerId frames = w.box->on(Event::ENTER_FRAME, game->scope(), [](Event&) {});
  auto live = liveWorkOf(*game);
  // Sorted so that the comparison does not depend on the order in which the two listeners are
  // found.
  std::sort(live.begin(), live.end());
  EXPECT_EQ(live, (std::vector<std::string>{"enterFrame listener on box_3, owned by game",
                                            "resize listener on the stage, owned by game"}));
  w.h.stage().off(resize);
  w.box->off(frames);
  EXPECT_TRUE(liveWorkOf(*game).empty()) << joined(liveWorkOf(*game));
}

// The ties form a chain from helper to part to box to game. Asked of the game, the call is named
// after the box, the object the chain reaches first; asked of part, a scope without a name, it is
// "the scope".
TEST(LiveWorkTest, TiedScopesCountForTheirOwnerUntilUntied) {
  World w;
  Scope helper;
  Scope part(*w.box);  // tied to the box, and so part of the game
  helper.tieTo(&part);
  auto call = delayedCall(helper, 1, [] {});
  EXPECT_EQ(liveWorkOf(*w.game), std::vector<std::string>{"delayed call in 1000 ms, owned by box_3"});
  EXPECT_EQ(liveWorkOf(part), std::vector<std::string>{"delayed call in 1000 ms, owned by the scope"});
  EXPECT_TRUE(liveWorkOf(*w.other).empty());
  // Untying moves the call out of the game's report but does not end it: helper itself still has
  // one piece of live work.
  helper.tieTo(nullptr);
  EXPECT_TRUE(liveWorkOf(*w.game).empty()) << joined(liveWorkOf(*w.game));
  EXPECT_EQ(liveWorkOf(helper).size(), 1u);

  // A tie ends with the owner: nothing dangles.
  auto owner = std::make_unique<Scope>();
  Scope orphan;
  orphan.tieTo(owner.get());
  // The owner goes first while the tied scope lives on, so the tie has to be cleared from the
  // owner's side.
  owner.reset();
  EXPECT_EQ(orphan.tiedTo(), nullptr);
}

// The click listener counts because its box is on the stage, while the timer that was never
// started does not. Compare the removed game above, where a click listener on its own child is
// left out.
TEST(LiveWorkTest, AScopeQueryNamesEveryListenerItHasOnTheStageTree) {
  World w;
  Scope page;
  w.box->on(MouseEvent::CLICK, page, [](Event&) {});
  Timer idle(100);
  idle.on(TimerEvent::TIMER, page, [](Event&) {});
  EXPECT_EQ(liveWorkOf(page), std::vector<std::string>{"click listener on box_3, owned by the scope"});
  // Releasing the scope removes its listeners, so the box no longer has anything to report for it.
  page.release();
  EXPECT_TRUE(liveWorkOf(page).empty()) << joined(liveWorkOf(page));
}
