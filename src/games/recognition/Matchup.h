#pragma once

#include <optional>
#include <string>

#include "games/recognition/PictureSlotsGame.h"

// Ten pictures and their written words on white tiles: the learner drags each word into the slot
// under its picture. Only the tile of the very item is right, even when two items are written
// alike.
class Matchup : public PictureSlotsGame {
 public:
  explicit Matchup(std::optional<std::string> topic = std::nullopt, std::optional<std::string> language = std::nullopt,
                   AppCaller* app = nullptr);
  ~Matchup() override;

 protected:
  void addTileFace(platform::Sprite& tile, int t, int item) override;
  platform::Point tileHome(int t) const override;
  bool isRightTile(int tileItem, int slotItem) const override;
};
