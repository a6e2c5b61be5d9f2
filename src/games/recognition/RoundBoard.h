#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"

class SpritesheetLoader;

namespace platform {
class TextField;
}  // namespace platform

// The pieces of the games that deal a picture and word boxes round after round (Blur and
// MultipleChoice): the framed picture, the score under its panel, and the boxes that take presses.
class RoundBoard {
 public:
  RoundBoard() = delete;

  static constexpr double PICTURE_SIDE = 260;

  // A white panel of PICTURE_SIDE with a 2.5-pixel black rim ("normal"), a green ("correct") and a
  // red ("wrong") rim over it, and the empty "image" bitmap on top.
  static std::shared_ptr<platform::Sprite> pictureFrame();
  // The frame's "correct" or "wrong" rim shown at full opacity, the other hidden; "normal" hides both.
  static void showFrameState(platform::Sprite& frame, const std::string& state);
  // The frame at (x, y) on the layer, in its "normal" state.
  static platform::Sprite* addPictureFrame(platform::Sprite& layer, double x, double y);

  // The sheet's hidden "tick.png" at the top right of a word box `boxWidth` wide, reaching
  // beyond its edge.
  static void addTick(platform::Sprite& box, const SpritesheetLoader& sheet, double boxWidth);

  // A centred figure in the Komika face at 28, leading -10, that takes no presses.
  static std::shared_ptr<platform::TextField> scoreField(const std::string& font, std::uint32_t colour, double width,
                                                         double height, const std::string& text);
  // The sheet's "scorePanel.png" at the top left of the layer, and a white "0" on it; returns the figure.
  static platform::TextField* addScorePanel(platform::Sprite& layer, const SpritesheetLoader& sheet,
                                            const std::string& font);

  // Box k takes presses, with the hand cursor, when `on` and selectable[k]; the others take none.
  template <class Game>
  static void activateBoxes(const std::vector<platform::Sprite*>& boxes, const std::vector<bool>& selectable, bool on,
                            Game* game, void (Game::*handler)(platform::MouseEvent&)) {
    for (std::size_t k = 0; k < boxes.size(); ++k) {
      platform::Sprite& box = *boxes[k];
      const bool takes = on && selectable[k];
      box.setButtonMode(takes);
      if (takes)
        box.addEventListener(platform::MouseEvent::MOUSE_DOWN, game, handler);
      else
        box.removeEventListener(platform::MouseEvent::MOUSE_DOWN, game, handler);
    }
  }
};
