#pragma once

// The running value of one count of a score badge: whole points only.
struct ScoreObject {
  unsigned score = 0;
};
