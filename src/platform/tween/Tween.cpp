/*
 * Runs tweens as shared records in one list, each driven by its own frame listener. Tween::to and
 * Tween::call build a record with make() and hand it to add(), which stamps the start time and
 * registers the listener. From then on update() runs per frame: it checks lifetimes, pause and
 * delay, reads the start values once, writes the eased values and ends the tween. Code that may
 * end tweens walks a copy of the list, because end() erases from the list itself.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "platform/core/LiveRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"

namespace platform {

namespace {

struct Property {
  std::string name;
  double from = 0;
  double to = 0;
};

// One tween of either kind: a property tween has key, target and properties, a function tween has
// argument and a null key.
struct Running {
  const NumericProperties* key = nullptr;  // null for a function's argument
  NumericProperties* target = nullptr;
  Scope::Token targetLife;
  std::vector<Scope::Token> owners;  // the tween ends with the first of them
  double created = 0;  // ms
  double delay = 0;    // ms
  double duration = 0; // ms
  // Clock time at which the current pause began; negative while not paused.
  double pausedAt = -1;
  // Sum of the finished pauses in ms, taken off the elapsed time.
  double pausedFor = 0;
  Ease curve = Ease::ExpoOut;
  Elastic elastic;
  std::vector<Property> properties;
  std::function<void(double)> argument;
  double argumentFrom = 0;
  double argumentTo = 0;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  bool begun = false;
  bool ended = false;
  Scope frames;  // holds the frame listener that drives this tween
};

using RunningPtr = std::shared_ptr<Running>;

void reportLive(const LiveOwners& owners, std::vector<std::string>& lines);

// The first use also registers reportLive, so live reporting starts together with the list.
std::vector<RunningPtr>& tweens() {
  static std::vector<RunningPtr> all;
  static LiveItem live;
  if (!live.started()) live.start(reportLive);
  return all;
}

// An empty owner list counts as alive.
bool ownersAlive(const Running& t) {
  return std::none_of(t.owners.begin(), t.owners.end(), [](const Scope::Token& o) { return o.expired(); });
}

// A function tween has no target, so its unset targetLife is not consulted.
bool alive(const Running& t) {
  if (t.ended) return false;
  if (t.key && t.targetLife.expired()) return false;
  return ownersAlive(t);
}

// "tween of alpha on box_3", "tween of volume on SoundChannel, owned by Game", "tween of a value, owned by Game".
std::string describe(const Running& t, const LiveOwners& owners) {
  const std::string* target = t.key ? owners.find(t.targetLife) : nullptr;
  const std::string* owner = nullptr;
  for (const auto& o : t.owners)
    if (!owner) owner = owners.find(o);
  // With neither name known the text stays empty, and reportLive leaves the tween out.
  if (!target && !owner) return {};
  std::string line = "tween of ";
  if (t.key) {
    for (size_t i = 0; i < t.properties.size(); ++i) line += (i ? ", " : "") + t.properties[i].name;
    const std::string name = t.key->reportName();
    line += " on " + (target ? *target : !name.empty() ? name : LiveRegistry::className(typeid(*t.key)));
  } else {
    line += "a value";
  }
  if (owner && (!target || *owner != *target)) line += ", owned by " + *owner;
  if (t.pausedAt >= 0) line += " (paused)";
  return line;
}

// The pointer passed in must not be an element of tweens() itself: std::erase shifts elements
// while it compares with it. Callers pass one from a copy or one they hold.
void end(const RunningPtr& t) {
  t->ended = true;
  t->frames.release();
  std::erase(tweens(), t);
}

void dropReleased() {
  auto stale = tweens();
  for (auto& t : stale)
    if (!alive(*t)) end(t);
}

// Reads the start values; a property the target does not have is left out.
void begin(Running& t) {
  t.begun = true;
  if (!t.target) return;
  std::erase_if(t.properties, [&](Property& p) {
    auto value = t.target->getNumber(p.name);
    if (!value) Trace::line("Tween: the target has no property \"" + p.name + "\"");
    p.from = value.value_or(0);
    return !value;
  });
}

// One frame of one tween. The caller holds a strong pointer, so the record outlives callbacks that
// kill it.
void update(const RunningPtr& t) {
  if (!alive(*t)) return end(t);
  if (t->pausedAt >= 0) return;
  // Created at 1000 with a delay of 500 and 200 of finished pauses, at 1900 the tween is 200 ms
  // in. With a duration of 400, k is 0.5 and ExpoOut gives 0.96875, so a move from 0 to 100 stands
  // at 96.875.
  const double elapsed = Runtime::instance().now() - t->created - t->pausedFor - t->delay;
  if (elapsed < 0) return;
  if (!t->begun) begin(*t);

  // A zero duration jumps to the end on the first update after the delay. k may pass 1; ease()
  // pins it.
  const double k = t->duration > 0 ? elapsed / t->duration : 1;
  const double e = ease(t->curve, k, t->elastic);
  for (auto& p : t->properties) t->target->setNumber(p.name, p.from + (p.to - p.from) * e);
  if (t->argument) t->argument(t->argumentFrom + (t->argumentTo - t->argumentFrom) * e);
  // The setters and the argument function may have killed the tween, hence the second check.
  if (t->onUpdate && alive(*t)) t->onUpdate();

  if (k < 1 || !alive(*t)) return;
  // Ended before its completion runs, so that the completion may start a new tween of the same
  // properties.
  end(t);
  // alive() would be false here, since end() has set the ended flag, so the owners are checked
  // alone.
  if (t->onComplete && ownersAlive(*t)) t->onComplete();
}

void add(RunningPtr t) {
  dropReleased();
  t->created = Runtime::instance().now();
  // The listener is held by the record's own scope; a strong pointer in it would form a cycle and
  // keep the record forever.
  std::weak_ptr<Running> weak = t;
  Runtime::instance().addFrameListener(t->frames, [weak] {
    // Held for the update: a callback may kill this tween.
    if (auto held = weak.lock()) update(held);
  });
  tweens().push_back(std::move(t));
}

// Takes the named properties from every other tween of the target; one left with none is killed.
void overwrite(const NumericProperties* key, const TweenProperties& properties) {
  auto others = tweens();
  for (auto& t : others) {
    if (t->key != key) continue;
    const auto taken = std::erase_if(t->properties, [&](const Property& p) {
      return std::any_of(properties.begin(), properties.end(), [&](const auto& q) { return q.first == p.name; });
    });
    if (taken && t->properties.empty()) end(t);
  }
}

template <class F>
void forTweensOf(const NumericProperties& target, F f) {
  auto matching = tweens();
  for (auto& t : matching)
    if (t->key == &target && alive(*t)) f(t);
}

// Converts seconds to ms, with negative times counted as 0, and moves the callbacks out of
// options. The owner's token is taken here, so the pointer needs to be valid just for this call.
RunningPtr make(double seconds, TweenOptions& options) {
  auto t = std::make_shared<Running>();
  t->delay = std::max(0.0, options.delay) * 1000;
  t->duration = std::max(0.0, seconds) * 1000;
  t->curve = options.ease;
  t->elastic = options.elastic;
  t->onUpdate = std::move(options.onUpdate);
  t->onComplete = std::move(options.onComplete);
  if (options.owner) t->owners.push_back(options.owner->token());
  return t;
}

void reportLive(const LiveOwners& owners, std::vector<std::string>& lines) {
  for (const auto& t : tweens())
    if (alive(*t))
      if (std::string line = describe(*t, owners); !line.empty()) lines.push_back(std::move(line));
}

}  // namespace

void Tween::to(NumericProperties& target, const Scope& targetLife, double seconds, TweenProperties properties,
               TweenOptions options) {
  // Must come before add(), or the new tween would lose its own properties.
  if (options.overwrite) overwrite(&target, properties);
  auto t = make(seconds, options);
  t->key = &target;
  t->target = &target;
  t->targetLife = targetLife.token();
  for (auto& [name, value] : properties) t->properties.push_back(Property{name, 0, value});
  add(std::move(t));
}

// Without a key this tween is not found by the per-target calls; it ends by running out, with an
// owner, or through killAll().
void Tween::call(const Scope& owner, double from, double to, double seconds, std::function<void(double)> fn,
                 TweenOptions options) {
  auto t = make(seconds, options);
  t->owners.push_back(owner.token());
  t->argument = std::move(fn);
  t->argumentFrom = from;
  t->argumentTo = to;
  add(std::move(t));
}

void Tween::killTweensOf(const NumericProperties& target) { forTweensOf(target, [](const RunningPtr& t) { end(t); }); }

void Tween::killTweenOf(const NumericProperties& target, std::string_view property) {
  forTweensOf(target, [&](const RunningPtr& t) {
    if (std::erase_if(t->properties, [&](const Property& p) { return p.name == property; }) && t->properties.empty())
      end(t);
  });
}

void Tween::killAll() {
  auto all = tweens();
  for (auto& t : all) end(t);
}

void Tween::pauseTweensOf(const NumericProperties& target) {
  const double now = Runtime::instance().now();
  forTweensOf(target, [&](const RunningPtr& t) {
    // A second pause keeps the first time, so the whole wait is counted.
    if (t->pausedAt < 0) t->pausedAt = now;
  });
}

void Tween::resumeTweensOf(const NumericProperties& target) {
  const double now = Runtime::instance().now();
  forTweensOf(target, [&](const RunningPtr& t) {
    if (t->pausedAt < 0) return;
    // Paused at 1200 and resumed at 1500, the tween goes on as if 300 ms had not passed.
    t->pausedFor += now - t->pausedAt;
    t->pausedAt = -1;
  });
}

bool Tween::isTweening(const NumericProperties& target) {
  bool found = false;
  forTweensOf(target, [&](const RunningPtr&) { found = true; });
  return found;
}

}  // namespace platform
