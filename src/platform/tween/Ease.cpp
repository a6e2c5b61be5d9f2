#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

// 2^(-10 k) never reaches 0: the ends are pinned in ease().
double expoOut(double k) { return 1 - std::pow(2.0, -10 * k); }
double expoIn(double k) { return std::pow(2.0, 10 * (k - 1)); }

double bounceOut(double k) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (k < 1 / d) return n * k * k;
  if (k < 2 / d) {
    k -= 1.5 / d;
    return n * k * k + 0.75;
  }
  if (k < 2.5 / d) {
    k -= 2.25 / d;
    return n * k * k + 0.9375;
  }
  k -= 2.625 / d;
  return n * k * k + 0.984375;
}

// A bounce into the start: the out-bounce mirrored in time and value.
double bounceIn(double k) { return 1 - bounceOut(1 - k); }

// The overshoot phase follows from the amplitude: sin reaches 1/a when the curve crosses 1, so an
// amplitude of 1 starts a quarter period in.
double elasticOut(double k, Elastic shape) {
  const double period = shape.period > 0 ? shape.period : Elastic{}.period;
  const double amplitude = shape.amplitude < 1 ? 1 : shape.amplitude;
  const double shift = period / (2 * std::numbers::pi) * std::asin(1 / amplitude);
  return amplitude * std::pow(2.0, -10 * k) * std::sin((k - shift) * (2 * std::numbers::pi) / period) + 1;
}

}  // namespace

double ease(Ease curve, double k, Elastic elastic) {
  // Pinned, so that a finished tween lands exactly on its end value whatever the curve's rounding.
  if (k <= 0) return 0;
  if (k >= 1) return 1;
  switch (curve) {
    case Ease::ExpoOut: return expoOut(k);
    case Ease::ExpoIn: return expoIn(k);
    case Ease::ExpoInOut: return k < 0.5 ? expoIn(2 * k) / 2 : 0.5 + expoOut(2 * k - 1) / 2;
    case Ease::QuadOut: return k * (2 - k);
    case Ease::QuadIn: return k * k;
    case Ease::QuadInOut: return k < 0.5 ? 2 * k * k : 1 - 2 * (1 - k) * (1 - k);
    case Ease::Linear: return k;
    case Ease::BounceOut: return bounceOut(k);
    case Ease::ElasticOut: return elasticOut(k, elastic);
    case Ease::BounceIn: return bounceIn(k);
    case Ease::BounceInOut: return k < 0.5 ? bounceIn(2 * k) / 2 : 0.5 + bounceOut(2 * k - 1) / 2;
  }
  return k;
}

}  // namespace platform
