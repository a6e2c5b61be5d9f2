#pragma once

namespace platform {

enum class Ease { ExpoOut, ExpoIn, ExpoInOut, QuadOut, QuadIn, QuadInOut, Linear, BounceOut, ElasticOut };

// The eased fraction at elapsed fraction k in [0, 1]; every easing gives 0 at 0 and 1 at 1.
double ease(Ease curve, double k);

}  // namespace platform
