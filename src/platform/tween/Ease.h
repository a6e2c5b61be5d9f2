#pragma once

namespace platform {

enum class Ease {
  ExpoOut, ExpoIn, ExpoInOut, QuadOut, QuadIn, QuadInOut, Linear, BounceOut, ElasticOut, BounceIn, BounceInOut
};

// How the elastic curve swings: how far it overshoots (an amplitude below 1 counts as 1) and the
// length of one swing, both as fractions of the whole change and of the whole time.
struct Elastic {
  double amplitude = 1;
  double period = 0.3;
};

// The eased fraction at elapsed fraction k in [0, 1]; every easing gives 0 at 0 and 1 at 1.
double ease(Ease curve, double k, Elastic elastic = {});

}  // namespace platform
