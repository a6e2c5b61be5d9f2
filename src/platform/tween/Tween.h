#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/NumericProperties.h"
#include "platform/core/Scope.h"
#include "platform/tween/Ease.h"

namespace platform {

// End values by property name, e.g. {{"x", 100.0}, {"alpha", 0.0}}.
using TweenProperties = std::vector<std::pair<std::string, double>>;

struct TweenOptions {
  double delay = 0;  // seconds
  Ease ease = Ease::ExpoOut;
  Elastic elastic = {};  // the swing of Ease::ElasticOut
  std::function<void()> onUpdate = {};
  std::function<void()> onComplete = {};
  // The tween and its callbacks end with this scope as well as with the target's.
  const Scope* owner = nullptr;
  // Off: running tweens of the same properties go on beside this one (a chain of delayed steps).
  bool overwrite = true;
};

// Animates numeric properties over time on frame events. A new tween of a property replaces the
// running tween of that property of the same object (its other properties go on); start values
// are read at the tween's first update after its delay, so a tween goes on from wherever the
// property is then. Killed tweens stop where they are, without their completion.
class Tween {
 public:
  // T is a NumericProperties with a scope(), as display objects are.
  template <class T>
  static void to(T& target, double seconds, TweenProperties properties, TweenOptions options = {}) {
    to(static_cast<NumericProperties&>(target), target.scope(), seconds, std::move(properties), std::move(options));
  }
  // A target whose lifetime is `targetLife`.
  static void to(NumericProperties& target, const Scope& targetLife, double seconds, TweenProperties properties,
                 TweenOptions options = {});
  // Calls fn on every update with the value reached between `from` and `to`.
  static void call(const Scope& owner, double from, double to, double seconds, std::function<void(double)> fn,
                   TweenOptions options = {});

  static void killTweensOf(const NumericProperties& target);
  static void killTweenOf(const NumericProperties& target, std::string_view property);
  static void killAll();
  static void pauseTweensOf(const NumericProperties& target);
  static void resumeTweensOf(const NumericProperties& target);
  // Whether a tween of the target is running, waiting for its delay or paused.
  static bool isTweening(const NumericProperties& target);
};

}  // namespace platform
