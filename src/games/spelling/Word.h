#pragma once

#include <optional>
#include <string>

#include "games/spelling/GridCell.h"

// One hidden word: as the vocabulary writes it, and where its first and last letters lie once
// placed.
struct Word {
  std::string translation;
  std::optional<GridCell> start;
  std::optional<GridCell> end;
};
