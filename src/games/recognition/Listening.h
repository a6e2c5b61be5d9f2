#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/recognition/PictureSlotsGame.h"

namespace platform {
class SoundChannel;
}

// Ten numbered pictures and ten lettered speaker tiles: a press on a tile plays its word, and the
// learner drags each tile into the slot under the picture it names. A tile is right under any
// picture whose word is written as its own.
class Listening : public PictureSlotsGame {
 public:
  static constexpr const char* LISTEN_BUTTON = "listening/img/listen_btn.png";

  explicit Listening(std::optional<std::string> topic = std::nullopt,
                     std::optional<std::string> language = std::nullopt, AppCaller* app = nullptr);
  ~Listening() override;

  void dispose() override;

  const std::vector<std::string> alphabet = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  // The tiles' recordings, played directly: neither the mute nor a pop-up stops them, leaving does.
  std::vector<std::shared_ptr<platform::SoundChannel>> _recordings;

 protected:
  void addTileFace(platform::Sprite& tile, int t, int item) override;
  void addBoxFace(platform::Sprite& box, int g) override;
  platform::Point tileHome(int t) const override;
  bool isRightTile(int tileItem, int slotItem) const override;
  void onTilePressed(int item) override;
};
