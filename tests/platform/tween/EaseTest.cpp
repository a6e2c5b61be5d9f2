/*
 * Compares the easing curves with values worked out by hand, then checks what holds for the listed
 * curves together: 0 at the start, exactly 1 at the end and after it, and no visible jump near
 * either. The elastic curve is tested once more with its own amplitude and period.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/Ease.h"

using platform::Ease;

namespace {
// Listed by hand, so a new curve must be added here to be covered by the test of the ends.
const std::vector<Ease> ALL = {Ease::ExpoOut,   Ease::ExpoIn, Ease::ExpoInOut, Ease::QuadOut,   Ease::QuadIn,
                               Ease::QuadInOut, Ease::Linear, Ease::BounceOut, Ease::ElasticOut,
                               Ease::BounceIn,  Ease::BounceInOut};
}

TEST(Ease, ValuesAlongTheCurves) {
  struct Case {
    Ease curve;
    double k;
    double expected;
  };
  // ExpoOut is 1 - 2^(-10k), so 0.1 gives 1 - 1/2 and 0.2 gives 1 - 1/4. BounceIn mirrors
  // BounceOut: 1 - 0.765625 = 0.234375, and half of that is BounceInOut at 0.25.
  const std::vector<Case> cases = {
      {Ease::ExpoOut, 0.1, 0.5},     {Ease::ExpoOut, 0.2, 0.75},    {Ease::ExpoIn, 0.9, 0.5},
      {Ease::ExpoInOut, 0.5, 0.5},   {Ease::ExpoInOut, 0.55, 0.75}, {Ease::QuadOut, 0.5, 0.75},
      {Ease::QuadIn, 0.5, 0.25},     {Ease::QuadInOut, 0.25, 0.125}, {Ease::Linear, 0.3, 0.3},
      {Ease::BounceOut, 0.5, 0.765625}, {Ease::ElasticOut, 0.1, 1.25},
      {Ease::BounceIn, 0.5, 0.234375},  {Ease::BounceIn, 0.2, 0.06},
      {Ease::BounceInOut, 0.25, 0.1171875}, {Ease::BounceInOut, 0.5, 0.5}, {Ease::BounceInOut, 0.75, 0.8828125},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "curve " << static_cast<int>(c.curve) << " at " << c.k);
    EXPECT_NEAR(platform::ease(c.curve, c.k), c.expected, 1e-12);
  }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOneWithoutAJump) {
  for (Ease curve : ALL) {
    SCOPED_TRACE(static_cast<int>(curve));
    EXPECT_EQ(platform::ease(curve, 0), 0);
    EXPECT_EQ(platform::ease(curve, 1), 1);
    EXPECT_EQ(platform::ease(curve, 1.5), 1);
    // Exponential curves miss their ends by 2^-10, about 0.001, so the exact ends make a tiny
    // step. The tolerance of 0.002 admits that and nothing larger.
    EXPECT_NEAR(platform::ease(curve, 1e-9), 0, 2e-3);
    EXPECT_NEAR(platform::ease(curve, 1 - 1e-9), 1, 2e-3);
  }
}

TEST(Ease, ElasticOutSwingsWithTheAmplitudeAndPeriodAsked) {
  struct Case {
    platform::Elastic shape;
    double k;
    double expected;
  };
  const std::vector<Case> cases = {
      {{1, 0.3}, 0.1, 1.25},
      {{2, 0.4}, 0.1, 1 + std::sqrt(3.0) / 2},  // a quarter of 2^-10k * 2, a phase of pi/3
      {{2, 0.4}, 0.2, 1.25},
      {{0.5, 0.3}, 0.1, 1.25},  // an amplitude below 1 swings as 1 does
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "amplitude " << c.shape.amplitude << ", period " << c.shape.period << " at " << c.k);
    EXPECT_NEAR(platform::ease(Ease::ElasticOut, c.k, c.shape), c.expected, 1e-12);
  }
  const platform::Elastic wide{3, 0.5};
  EXPECT_EQ(platform::ease(Ease::ElasticOut, 0, wide), 0);
  EXPECT_EQ(platform::ease(Ease::ElasticOut, 1, wide), 1);
  // A larger amplitude must not move the start: the phase has to make up for it, or the curve
  // would jump away from 0.
  EXPECT_NEAR(platform::ease(Ease::ElasticOut, 1e-9, wide), 0, 2e-3);
}
