#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/HeadlessStage.h"

class TolvinaAppMainPurchases;

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class TextField;
}  // namespace platform

struct MonkeyOptions {
  std::uint64_t seed = 1;
  long events = 3000;
  // The topics it chooses on the topic page (a small set keeps the run fast); others only rarely.
  std::vector<std::string> topics;
  // Prints every event as it runs.
  bool verbose = false;
};

struct MonkeyResult {
  long events = 0;
  // Every registered activity, with the number of times it was started and shown.
  std::map<std::string, long> reached;
  // Registered activities that had a button on some activity page.
  std::vector<std::string> offered;
  std::map<std::string, long> kinds;
  // "ERROR: can't load the game: ..." lines, by activity name.
  std::map<std::string, long> launchErrors;
  long removalsChecked = 0;
  double virtualSeconds = 0;
  // Empty when the run passed; otherwise what went wrong, with the events before it.
  std::string failure;
};

// Runs the whole application (the shell on a headless stage, with every registered activity) on
// the virtual clock and drives it with seeded random input: presses, clicks, drags and keys on what
// is on screen, Back, flags, language, topic and activity buttons. The activity page's buttons are
// picked so that every registered activity is started often, the least started first. After every
// removal of an activity (Back, a flag, a new launch) the removed object, still alive, must have
// nothing running. An exception out of the input or the clock ends the run as a failure.
class Monkey {
 public:
  explicit Monkey(MonkeyOptions options);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  MonkeyResult run();

 private:
  using Action = std::function<std::string()>;
  struct Choice {
    double weight;
    Action act;
  };

  void step();
  std::string act();
  std::string onLanguagePage();
  std::string onTopicPage();
  std::string onActivityPage();
  std::string inActivity();
  std::string pick(const std::vector<Choice>& choices);

  // Input.
  std::string tap(platform::DisplayObject& object, const std::string& kind);
  std::string tapAt(double x, double y, const std::string& kind);
  std::string dragFrom(double x, double y, double toX, double toY);
  std::string pressKey();
  std::string typeWord();
  std::string pressBack();
  std::string pressFlag();
  std::string pressActivityButton(bool leastStarted);
  std::string launch(platform::DisplayObject& button);
  std::string pressAnywhere();
  std::string pressTarget(platform::DisplayObject& area);
  std::string dragIn(platform::DisplayObject& area);
  std::string wait(double minMs, double maxMs);

  // Time: the network's answers, then the virtual clock.
  void settleNetwork();
  void advance(double ms);

  // What the tree shows.
  platform::DisplayObjectContainer& pageArea() const;
  std::shared_ptr<platform::DisplayObject> activityOnShow() const;
  std::vector<platform::DisplayObject*> pageButtons(const std::string& page) const;
  std::vector<platform::DisplayObject*> targetsIn(platform::DisplayObject& root) const;
  bool shown(const platform::DisplayObject& object) const;
  // The activity on show came with this event or the one before.
  bool justStarted() const;

  // Checks.
  void observe();
  void checkRemoved(const std::shared_ptr<platform::DisplayObject>& removed, const std::string& when);
  void readLog();
  [[noreturn]] void fail(const std::string& what);

  double uniform(double min, double max);
  bool chance(double p);
  std::size_t below(std::size_t n);
  template <class T>
  T any(const std::vector<T>& items);

  MonkeyOptions _options;
  MonkeyResult _result;
  std::mt19937_64 _random;
  platform::HeadlessStage _stage;
  std::shared_ptr<platform::TextField> _log;
  std::shared_ptr<TolvinaAppMainPurchases> _app;

  // The activity in the page area, and the one removed last, checked again one step later.
  std::shared_ptr<platform::DisplayObject> _running;
  std::string _runningName;
  long _shownAt = 0;  // the event that showed it
  std::shared_ptr<platform::DisplayObject> _removed;
  std::string _removedName;
  int _removedLooks = 0;
  // The name on the activity button pressed last, or the running one a flag restarts.
  std::string _launching;

  std::deque<std::string> _history;
  std::deque<std::string> _traceTail;
};
