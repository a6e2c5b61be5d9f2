/*
 * Plays the application with random input until the event budget is spent or something goes wrong.
 * run() puts the app on the stage and repeats step(), which picks an input for the page on show,
 * performs it, and then lets the network and the virtual clock move on. observe() runs before and
 * after the clock moves; it follows which activity is in the page area and has checkRemoved()
 * inspect one that has left. Problems travel as a Failure from fail() through step() to run(),
 * which stores the text in the result. The input choices draw on one generator seeded from the
 * options.
 */
#include "Monkey.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "activity/CorvessaActivity.h"
#include "activity/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/LiveWork.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpTransfers.h"
#include "platform/text/TextField.h"
#include "shell/Content.h"
#include "shell/Languages.h"
#include "shell/LoggerGlobal.h"
#include "shell/TolvinaAppMainPurchases.h"
#include "shell/TopicMenuHandler.h"

namespace {

constexpr int STAGE_WIDTH = 1024, STAGE_HEIGHT = 768;
// These paths begin with "app", the name the constructor gives the application, so the two must
// change together.
const char* const PAGE_AREA = "app/appContainer/gameContainer";
const char* const FLAGS = "app/appContainer/flagsContainer";
const char* const BACK = "app/topLayer/backButton";
// readLog() takes the text that follows this prefix as the activity's name, so it has to match the
// log line exactly, trailing space included.
const std::string LAUNCH_ERROR = "ERROR: can't load the game: ";

// How long the network may take to answer everything asked, in real time, before the run goes on.
constexpr auto NETWORK_PATIENCE = std::chrono::seconds(5);
// Events and trace lines shown with a failure.
constexpr std::size_t HISTORY = 40, TRACE_TAIL = 60;
// observe() runs twice an event: a removed activity is held through the event after its removal's.
constexpr int REMOVED_LOOKS = 3;

// Key codes as the window layer reports them.
constexpr std::uint32_t BACKSPACE = 8, TAB = 9, ENTER = 13, ESCAPE = 27, SPACE = 32, LEFT = 37, DELETE = 46;

// A type of its own lets step() pass on a report that is already complete, while other exceptions
// are first given the event history by fail().
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Cuts coordinates to whole pixels for the history only, so 12.9 and 40.2 read "12,40"; the input
// itself uses the exact values.
std::string point(double x, double y) {
  std::ostringstream out;
  out << static_cast<int>(x) << "," << static_cast<int>(y);
  return out.str();
}

std::string label(const platform::DisplayObject& object) {
  return object.name().empty() ? std::string("(unnamed)") : object.name();
}

}  // namespace

// The generator reads its seed from _options, not from the parameter, which has been moved from by
// then; _options must stay declared before _random. The seeding, the trace sink and the log all
// come before the application is built, so that its construction is already covered by them.
Monkey::Monkey(MonkeyOptions options)
    : _options(std::move(options)), _random(_options.seed), _stage(STAGE_WIDTH, STAGE_HEIGHT) {
  Random::seed(static_cast<unsigned>(_options.seed));
  platform::Trace::setSink([this](const std::string& line) {
    _traceTail.push_back(line);
    if (_traceTail.size() > TRACE_TAIL) _traceTail.pop_front();
  });
  // The shell's log, read and emptied after every event.
  _log = std::make_shared<platform::TextField>();
  LoggerGlobal::setLogTextfield(_log);
  // Starts every registered activity at zero, so one that was never started still appears in the
  // result.
  for (const std::string& name : ActivityRegistry::instance().names()) _result.reached[name] = 0;
  _app = std::make_shared<TolvinaAppMainPurchases>(STAGE_WIDTH, STAGE_HEIGHT);
  _app->setName("app");
}

// The application may still be on the stage when a run ended in a failure, so it is taken off
// here. The trace sink captures this object and must be replaced before it goes; doing it last
// keeps lines traced during the teardown going to a deque that still exists.
Monkey::~Monkey() {
  _running.reset();
  _removed.reset();
  if (_app && _app->stage()) _stage->removeChild(_app.get());
  _app.reset();
  platform::Trace::setSink({});
}

// Failures do not leave this method as exceptions; they come back as text in the result, next to
// the counts gathered so far.
MonkeyResult Monkey::run() {
  try {
    _stage.add(_app);
    settleNetwork();
    advance(1000);
    while (_result.events < _options.events) step();
    // Leaving the application removes the activity on show like any other removal.
    _stage->removeChild(_app.get());
    // With the app off the stage activityOnShow() returns null, so a running activity is treated
    // as removed and gets its check here.
    observe();
  } catch (const Failure& failure) {
    // This text already carries the event history. The branch below serves exceptions thrown
    // outside step(), such as while the application starts, and has only the message.
    _result.failure = failure.what();
  } catch (const std::exception& e) {
    _result.failure = std::string("an exception escaped the main loop: ") + e.what();
  }
  _result.virtualSeconds = platform::Runtime::instance().now() / 1000;
  return _result;
}

// One event: act, look, let time pass, look again. Everything that runs application code before
// the log is read sits inside the try block, so an exception from a timer, a load or drawing is
// reported with the history too.
void Monkey::step() {
  ++_result.events;
  // Named before it runs, so that a failure inside it shows where it happened.
  _history.push_back(std::to_string(_result.events) + " " + _app->currentContent() + ": ");
  if (_history.size() > HISTORY) _history.pop_front();
  try {
    const std::string what = act();
    // Completes the entry pushed above. If act() throws, the entry keeps just its number and page,
    // which marks it as the event that failed.
    _history.back() += what;
    if (_options.verbose) std::cout << _history.back() << std::endl;
    // What a removal left running shows at once, before the clock moves on.
    observe();
    // Most events wait for what the network was asked; the rest, and half of those that just
    // started an activity, go on while loads are in flight.
    if (chance(justStarted() ? 0.5 : 0.8)) settleNetwork();
    // Mostly the pace of quick hands; now and then long enough for timers of a few seconds.
    const double r = uniform(0, 1);
    // Of all events about 35% advance one frame, 50% advance 50 to 400 ms, 13% advance 400 to 2000
    // ms and 2% advance 2 to 8 seconds. A draw of 0.9, for instance, falls in the third band.
    advance(r < 0.35 ? platform::Runtime::FRAME_MS : r < 0.85 ? uniform(50, 400) : r < 0.98 ? uniform(400, 2000)
                                                                                           : uniform(2000, 8000));
    // Catches removals and starts that came from timers or loads during the advance, not directly
    // from the input.
    observe();
    if (chance(0.1)) _stage.renderFrame();
  } catch (const Failure&) {
    // Rethrown as it is; passing it to fail() would wrap one full report inside another.
    throw;
  } catch (const std::exception& e) {
    fail(std::string("an exception escaped the main loop: ") + e.what());
  } catch (...) {
    fail("an exception of no known type escaped the main loop");
  }
  // Launch errors are counted in the result and do not end the run.
  readLog();
}

// The page on show decides which set of inputs is possible. Any other content gets a wait, which
// still uses up one event.
std::string Monkey::act() {
  const std::string& page = _app->currentContent();
  if (page == Content::LANGUAGE_PAGE) return onLanguagePage();
  if (page == Content::TOPIC_PAGE) return onTopicPage();
  if (page == Content::ACTIVITY_PAGE) return onActivityPage();
  if (page == Content::DISPLAY_GAME) return inActivity();
  return wait(100, 1000);
}

// Weights are relative and need not add up to 100. On the language page without buttons they are
// 0, 40, 8 and 7, so r is drawn below 55; a draw of 45 passes the first two, is reduced to 5 and
// picks the key press. A weight of 0 cannot win in the loop, since r is not below 0, and callers
// rely on this to keep any() away from empty lists.
std::string Monkey::pick(const std::vector<Choice>& choices) {
  double total = 0;
  for (const Choice& c : choices) total += c.weight;
  double r = uniform(0, total);
  for (const Choice& c : choices) {
    if (r < c.weight) return c.act();
    r -= c.weight;
  }
  // Rounding in the subtractions can leave r just at or above the last weight. The last choice
  // must therefore be one that can always run, even with a weight of 0.
  return choices.back().act();
}

// The actions capture local lists by reference, which holds because pick() runs the chosen one
// before this method returns.
std::string Monkey::onLanguagePage() {
  const auto buttons = pageButtons("enterPage");
  return pick({
      {buttons.empty() ? 0.0 : 75, [&] { return tap(*any(buttons), "language"); }},
      {buttons.empty() ? 40.0 : 10, [&] { return pressAnywhere(); }},
      {8, [&] { return pressKey(); }},
      {7, [&] { return wait(100, 2000); }},
  });
}

// Sorts the reachable objects by name. Families are tested first, so a name that is both a family
// and a wanted topic counts as a tab; unnamed objects are dropped.
std::string Monkey::onTopicPage() {
  std::vector<platform::DisplayObject*> wanted, others, tabs;
  for (platform::DisplayObject* object : targetsIn(pageArea())) {
    const std::string& name = object->name();
    if (std::find(TopicMenuHandler::FAMILIES.begin(), TopicMenuHandler::FAMILIES.end(), name) !=
        TopicMenuHandler::FAMILIES.end())
      tabs.push_back(object);
    else if (std::find(_options.topics.begin(), _options.topics.end(), name) != _options.topics.end())
      wanted.push_back(object);
    else if (!name.empty())
      others.push_back(object);
  }
  // When no wanted topic is within reach, the weight of the family tabs rises from 8 to 60, so
  // that the run soon turns to another family instead of staying on this one.
  return pick({
      {wanted.empty() ? 0.0 : 60, [&] { return tap(*any(wanted), "topic"); }},
      {tabs.empty() ? 0.0 : (wanted.empty() ? 60 : 8), [&] { return tap(*any(tabs), "family"); }},
      {others.empty() ? 0.0 : 3, [&] { return tap(*any(others), "other topic"); }},
      {8, [&] { return pressBack(); }},
      {3, [&] { return pressFlag(); }},
      {5, [&] { return pressAnywhere(); }},
      {4, [&] { return pressKey(); }},
      {4, [&] { return wait(100, 2000); }},
  });
}

// Most presses go to the least started activities, some to any registered one, and a few to any
// button at all, registered or not. Without buttons the wait holds 20 of the remaining 28, so the
// page mostly gets time to fill.
std::string Monkey::onActivityPage() {
  const auto buttons = pageButtons("activityPage");
  return pick({
      {buttons.empty() ? 0.0 : 70, [&] { return pressActivityButton(true); }},
      {buttons.empty() ? 0.0 : 15, [&] { return pressActivityButton(false); }},
      {buttons.empty() ? 0.0 : 5, [&] { return launch(*any(buttons)); }},
      {4, [&] { return pressBack(); }},
      {2, [&] { return pressFlag(); }},
      {2, [&] { return pressKey(); }},
      {buttons.empty() ? 20.0 : 0, [&] { return wait(100, 1000); }},
  });
}

std::string Monkey::inActivity() {
  platform::DisplayObject& area = pageArea();
  return pick({
      {30, [&] { return pressTarget(area); }},
      {15, [&] { return dragIn(area); }},
      {5, [&] { return pressAnywhere(); }},
      {17, [&] { return pressKey(); }},
      {4, [&] { return typeWord(); }},
      {10, [&] { return wait(100, 2000); }},
      {2, [&] { return wait(3000, 15000); }},
      // Leaving while it still loads, more often than later.
      {justStarted() ? 12.0 : 3.0, [&] { return pressBack(); }},
      {justStarted() ? 4.0 : 1.5, [&] { return pressFlag(); }},
  });
}

// Presses the middle of the object. One wholly outside the stage's width gets a short wait
// instead, so a tap does not always produce a press.
std::string Monkey::tap(platform::DisplayObject& object, const std::string& kind) {
  // A flag bar still sliding in has its flags off the screen.
  if (object.getBounds(object.stage()).intersection({0, 0, STAGE_WIDTH, STAGE_HEIGHT}).width <= 0)
    return wait(16, 200);
  const platform::Point p = _stage.centerOf(object);
  return tapAt(p.x, p.y, kind) + " " + label(object);
}

// Without the hold, press and release happen at the same virtual time; with it, timers and frames
// run while the button is down.
std::string Monkey::tapAt(double x, double y, const std::string& kind) {
  ++_result.kinds[kind];
  _stage.press(x, y);
  // Now and then a press held for a while.
  if (chance(0.2)) advance(uniform(20, 600));
  _stage.release(x, y);
  return kind + " at " + point(x, y);
}

// Moves in 2 to 10 equal steps, one frame apart, so that handlers see movement over time. From x
// 100 to 200 in four steps the pointer visits 125, 150, 175 and 200; the last move already reaches
// the point of release.
std::string Monkey::dragFrom(double x, double y, double toX, double toY) {
  ++_result.kinds["drag"];
  _stage.press(x, y);
  const int steps = 2 + static_cast<int>(below(9));
  for (int i = 1; i <= steps; ++i) {
    _stage.moveTo(x + (toX - x) * i / steps, y + (toY - y) * i / steps);
    advance(platform::Runtime::FRAME_MS);
  }
  _stage.release(toX, toY);
  return "drag from " + point(x, y) + " to " + point(toX, toY);
}

std::string Monkey::pressKey() {
  ++_result.kinds["key"];
  struct Key {
    std::uint32_t keyCode, charCode;
    const char* name;
  };
  // The last three entries have key code 0 and only a character, for text that a handler must take
  // from charCode. The arrows are the reverse: a key code and no character.
  static const std::array<Key, 13> specials = {{{BACKSPACE, 8, "Backspace"},
                                                {DELETE, 127, "Delete"},
                                                {ENTER, 13, "Enter"},
                                                {TAB, 9, "Tab"},
                                                {LEFT, 0, "Left"},
                                                {LEFT + 1, 0, "Up"},
                                                {LEFT + 2, 0, "Right"},
                                                {LEFT + 3, 0, "Down"},
                                                {ESCAPE, 27, "Escape"},
                                                {SPACE, ' ', "Space"},
                                                {0, 0xDF, "ß"},
                                                {0, 0xE9, "é"},
                                                {0, 0x0628, "Arabic beh"}}};
  // A little over half of the presses are plain letters; the rest are spread evenly over the table
  // above.
  if (chance(0.55)) {
    const auto letter = static_cast<std::uint32_t>(below(26));
    const bool shift = chance(0.1);
    // The key code is that of the capital letter in both cases and only the character follows
    // shift: "a" is sent as 65 with 97, "A" as 65 with 65.
    _stage.key('A' + letter, (shift ? 'A' : 'a') + letter, shift);
    return std::string("key ") + static_cast<char>((shift ? 'A' : 'a') + letter);
  }
  const Key& key = specials[below(specials.size())];
  _stage.key(key.keyCode, key.charCode);
  return std::string("key ") + key.name;
}

// Types one to eight lower-case letters as a single event; this method does not advance the clock
// between them.
std::string Monkey::typeWord() {
  ++_result.kinds["typing"];
  std::string word;
  const int length = 1 + static_cast<int>(below(8));
  for (int i = 0; i < length; ++i) word += static_cast<char>('a' + below(26));
  _stage.type(word);
  return "typing " + word;
}

std::string Monkey::pressBack() {
  auto* back = _stage.find(BACK);
  if (!shown(*back)) return wait(16, 200);
  return tap(*back, "back");
}

// The language is drawn from the whole list, so it can be the one already in use. A flag pressed
// during an activity starts the same activity again, and observe() will ask for the name of the
// new object, so the running name is put in _launching before the tap.
std::string Monkey::pressFlag() {
  auto* bar = _stage.find(FLAGS);
  if (!shown(*bar)) return wait(16, 200);
  const std::string& language = Languages::LANGUAGES_LIST[below(Languages::LANGUAGES_LIST.size())];
  if (_app->currentContent() == Content::DISPLAY_GAME) _launching = _runningName;
  return tap(*_stage.find(std::string(FLAGS) + "/" + language), "flag");
}

// Also records which registered activities had a button, whichever kind of press follows.
std::string Monkey::pressActivityButton(bool leastStarted) {
  std::vector<platform::DisplayObject*> registered;
  for (platform::DisplayObject* button : pageButtons("activityPage")) {
    if (!ActivityRegistry::instance().hasClass(button->name())) continue;
    registered.push_back(button);
    if (std::find(_result.offered.begin(), _result.offered.end(), button->name()) == _result.offered.end())
      _result.offered.push_back(button->name());
  }
  if (registered.empty()) return wait(16, 500);
  std::vector<platform::DisplayObject*> chosen = registered;
  if (leastStarted) {
    // The value -1 means no count has been seen yet. With counts of 3, 1 and 1 the fewest is 1,
    // the first button is dropped and one of the other two is drawn at random, so ties do not
    // always go to the same activity.
    long fewest = -1;
    for (auto* button : registered) {
      const long n = _result.reached[button->name()];
      if (fewest < 0 || n < fewest) fewest = n;
    }
    std::erase_if(chosen, [&](auto* button) { return _result.reached[button->name()] != fewest; });
  }
  return launch(*any(chosen));
}

// The name must be noted before the press: observe() sees only the object that appears in the page
// area and takes its name from _launching.
std::string Monkey::launch(platform::DisplayObject& button) {
  _launching = button.name();
  return tap(button, "activity");
}

std::string Monkey::pressAnywhere() {
  return tapAt(uniform(0, STAGE_WIDTH), uniform(0, STAGE_HEIGHT), "press");
}

std::string Monkey::pressTarget(platform::DisplayObject& area) {
  const auto targets = targetsIn(area);
  if (targets.empty()) return pressAnywhere();
  return tap(*any(targets), "press");
}

// Both ends are drawn separately, so they can be the same target, which gives a drag that stays in
// place. Without targets both ends are random points inside the area's bounds.
std::string Monkey::dragIn(platform::DisplayObject& area) {
  const auto targets = targetsIn(area);
  const platform::Rectangle bounds = area.getBounds(&_stage.stage());
  const platform::Point from = targets.empty() ? platform::Point{uniform(bounds.left(), bounds.right()),
                                                                 uniform(bounds.top(), bounds.bottom())}
                                               : _stage.centerOf(*any(targets));
  // Onto another target as often as anywhere.
  const platform::Point to = !targets.empty() && chance(0.5)
                                 ? _stage.centerOf(*any(targets))
                                 : platform::Point{uniform(bounds.left(), bounds.right()),
                                                   uniform(bounds.top(), bounds.bottom())};
  return dragFrom(from.x, from.y, to.x, to.y);
}

std::string Monkey::wait(double minMs, double maxMs) {
  ++_result.kinds["wait"];
  const double ms = uniform(minMs, maxMs);
  advance(ms);
  return "wait " + std::to_string(static_cast<int>(ms)) + " ms";
}

// The limit is real time, because transfers do not follow the virtual clock. Reaching it is no
// failure: the run goes on with loads still in flight. The runtime gets one more turn after the
// loop, even if nothing was busy.
void Monkey::settleNetwork() {
  auto& runtime = platform::Runtime::instance();
  const auto end = std::chrono::steady_clock::now() + NETWORK_PATIENCE;
  while (platform::HttpTransfers::instance().busy() && std::chrono::steady_clock::now() < end) {
    runtime.turn();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  runtime.turn();
}

void Monkey::advance(double ms) { _stage.advance(ms); }

// The cast to a reference throws std::bad_cast if the object is of another type, which ends the
// run as a failure.
platform::DisplayObjectContainer& Monkey::pageArea() const {
  return dynamic_cast<platform::DisplayObjectContainer&>(*_stage.find(PAGE_AREA));
}

// Returns shared ownership, which is what keeps a removed activity alive for its later checks. The
// first child of the page area is taken as the activity; null means the app is off the stage,
// another page is on show or the area is empty.
std::shared_ptr<platform::DisplayObject> Monkey::activityOnShow() const {
  if (!_app->stage() || _app->currentContent() != Content::DISPLAY_GAME) return nullptr;
  const auto& children = pageArea().children();
  return children.empty() ? nullptr : children.front();
}

// Looks at direct children only. A page that is absent, hidden or not a container gives an empty
// list, which callers turn into a weight of 0 or a wait.
std::vector<platform::DisplayObject*> Monkey::pageButtons(const std::string& page) const {
  std::vector<platform::DisplayObject*> buttons;
  auto* container = dynamic_cast<platform::DisplayObjectContainer*>(pageArea().getChildByName(page));
  if (!container || !shown(*container)) return buttons;
  for (const auto& child : container->children())
    if (shown(*child)) buttons.push_back(child.get());
  return buttons;
}

// What a press can reach: shown objects on the stage's area that listen for the mouse, are buttons
// or input fields, or are named and inside a container that listens for its children. Nothing
// below a container that keeps presses from its children.
std::vector<platform::DisplayObject*> Monkey::targetsIn(platform::DisplayObject& root) const {
  std::vector<platform::DisplayObject*> found;
  const platform::Rectangle screen(0, 0, STAGE_WIDTH, STAGE_HEIGHT);
  // The flag heard becomes true below any listening ancestor. It starts as false at root, so
  // listeners further up the tree do not turn every named child into a target.
  std::function<void(platform::DisplayObject&, bool)> visit = [&](platform::DisplayObject& object, bool heard) {
    // A hidden or fully transparent object ends its whole branch, since its children cannot be
    // seen either.
    if (!object.visible() || object.alpha() <= 0) return;
    const auto* interactive = dynamic_cast<const platform::InteractiveObject*>(&object);
    const auto* sprite = dynamic_cast<const platform::Sprite*>(&object);
    const auto* field = dynamic_cast<const platform::TextField*>(&object);
    const bool listens = object.hasEventListener(platform::MouseEvent::MOUSE_DOWN) ||
                         object.hasEventListener(platform::MouseEvent::CLICK) ||
                         object.hasEventListener(platform::MouseEvent::MOUSE_UP);
    const bool target = listens || (sprite && sprite->buttonMode()) ||
                        (field && field->type() == platform::TextFieldType::INPUT) ||
                        (heard && !object.name().empty());
    // An object that fails this test, or lies off the screen, is left out, but the walk still goes
    // on to its children.
    if (interactive && target) {
      const platform::Rectangle bounds = object.getBounds(object.stage()).intersection(screen);
      if (bounds.width > 0 && bounds.height > 0) found.push_back(&object);
    }
    auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object);
    if (!container || !container->mouseChildren()) return;
    for (const auto& child : container->children()) visit(*child, heard || listens);
  };
  visit(root, false);
  return found;
}

// An object counts as shown only if it and all its ancestors are visible and it is on the stage.
// Unlike targetsIn(), this ignores alpha.
bool Monkey::shown(const platform::DisplayObject& object) const {
  for (const platform::DisplayObject* at = &object; at; at = at->parent())
    if (!at->visible()) return false;
  return object.stage() != nullptr;
}

// An activity removed by the input of event 10 is checked at once, again at the end of event 10,
// and twice in event 11; the third repeat reaches REMOVED_LOOKS and lets it go. Looking at the
// earlier removal first keeps a new one from being checked twice in one call.
void Monkey::observe() {
  const auto onShow = activityOnShow();
  // An activity removed earlier is looked at again until the end of the event after its removal.
  if (_removed) {
    checkRemoved(_removed, "after its removal");
    if (++_removedLooks >= REMOVED_LOOKS) _removed.reset();
  }
  // A second removal inside that time takes the place of the earlier one, whose remaining looks
  // are dropped.
  if (_running && onShow != _running) {
    _removed = std::move(_running);
    _removedName = _runningName;
    _removedLooks = 0;
    _running.reset();
    checkRemoved(_removed, "at its removal");
  }
  // When one activity directly replaces another, this block and the one above both run in the same
  // call, so a restart counts as a removal and a new start.
  if (onShow && onShow != _running) {
    _running = onShow;
    _runningName = _launching;
    _shownAt = _result.events;
    ++_result.reached[_runningName];
  }
}

// The counter goes up with each look, so a single removal can add up to four.
void Monkey::checkRemoved(const std::shared_ptr<platform::DisplayObject>& removed, const std::string& when) {
  ++_result.removalsChecked;
  const std::vector<std::string> live = platform::liveWorkOf(*removed);
  if (live.empty()) return;
  std::string text = "a removed " + _removedName + " still has work running " + when + ":";
  for (const std::string& line : live) text += "\n  " + line;
  fail(text);
}

// A line with the prefix followed by "Foo --> reason" is counted under "Foo"; without the arrow
// the rest of the log becomes the name. The log is emptied at the end so that the next event does
// not count the same lines again.
void Monkey::readLog() {
  const std::string text = _log->text();
  for (std::size_t at = text.find(LAUNCH_ERROR); at != std::string::npos; at = text.find(LAUNCH_ERROR, at + 1)) {
    const std::size_t start = at + LAUNCH_ERROR.size();
    const std::size_t end = text.find(" --> ", start);
    ++_result.launchErrors[text.substr(start, end == std::string::npos ? std::string::npos : end - start)];
  }
  _log->setText("");
}

// Adds the event number, the seed, the recent events and the last trace lines, so that the report
// can be read without the run's output.
void Monkey::fail(const std::string& what) {
  std::string text = what + "\nafter event " + std::to_string(_result.events) + " of seed " +
                     std::to_string(_options.seed) + "; the events before it:";
  for (const std::string& line : _history) text += "\n  " + line;
  text += "\nthe last trace lines:";
  for (const std::string& line : _traceTail) text += "\n  " + line;
  throw Failure(text);
}

double Monkey::uniform(double min, double max) { return std::uniform_real_distribution<double>(min, max)(_random); }

// An activity shown in event 10 counts as just started in events 10 and 11, but no longer in 12.
bool Monkey::justStarted() const { return _running && _result.events - _shownAt <= 1; }

bool Monkey::chance(double p) { return uniform(0, 1) < p; }

// The distribution includes both of its ends, hence n - 1. n must be at least 1, because 0 would
// wrap round to the largest value.
std::size_t Monkey::below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(_random); }

// The list must not be empty. Callers see to that with a check or with a weight of 0 in pick().
template <class T>
T Monkey::any(const std::vector<T>& items) {
  return items[below(items.size())];
}
