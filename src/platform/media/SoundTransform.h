#pragma once

namespace platform {

// How loud a channel plays (0 silent to 1 full) and where: pan -1 left, 0 centre, 1 right.
struct SoundTransform {
  double volume = 1;
  double pan = 0;
};

}  // namespace platform
