#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace platform {
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// The recurring pieces of the picture-and-word games: answer boxes and draggable label plates
// with hidden "bg_red" and "bg_green" layers that the games fade in to mark a wrong or right
// answer, centred one-line labels, buttons of three packaged pictures, and a count-up clock.
// A game keeps one for its lifetime; it is never shown itself, it makes the pieces and owns the
// clock's timer, which ends with it.
class VisualUtils : public platform::Sprite {
 public:
  static constexpr std::uint32_t RED = 0xFF4601;
  static constexpr std::uint32_t GREEN = 0xA8D330;

  VisualUtils();
  ~VisualUtils() override;

  // A white box with a 1-pixel black outline; presses target the box, not its layers. `flag` has
  // no effect.
  std::shared_ptr<platform::Sprite> drawEmptyBoxWithBlackOutline(double width, double height, double corner,
                                                                 bool flag = false);
  // A box with a 4-pixel rim shading from `outer` at the top to white, filled with `inner`.
  std::shared_ptr<platform::Sprite> drawEmptyBoxWithGradientOutline(double width, double height, double corner,
                                                                    std::uint32_t outer = 0xFF760F,
                                                                    std::uint32_t inner = 0xFFE500);
  // A label plate in `colour` over a faint shadow; presses target the plate.
  std::shared_ptr<platform::Sprite> createDrag(double width, double height, double corner,
                                               std::uint32_t colour = 0xFFFFFF);
  // A centred one-line label, shrunk to fit width x height and centred vertically in that box.
  std::shared_ptr<platform::TextField> createTextField(const std::string& text, int size, const std::string& font,
                                                       int width, int height, std::uint32_t colour = 0x000000,
                                                       bool embed = true);
  // Fills `target` with the normal picture, a "rollover" child (hidden) and an "img" child, the
  // pictures named by their packaged paths, and places it. Returns the target.
  platform::Sprite& createButton(platform::Sprite& target, const std::string& normalPicture,
                                 const std::string& rolloverPicture, const std::string& imagePicture, int x, int y,
                                 bool buttonMode, double alpha);

  // The number after the first "_" of a piece's name: 3 for "box_3".
  static int indexInName(const platform::DisplayObject& piece);

  // A new clock, counting at once in minutes and seconds up to 99:59. The counters are kept
  // across clocks: call resetTimer before making another. The controls act on the latest clock.
  std::shared_ptr<platform::Sprite> createTimer();
  void startTimer();
  void stopTimer();
  void resetTimer();
  void disposeTimer();

  // The text the clock showed last.
  const std::string& currentTime() const { return _currentTime; }

 private:
  void onClockTick(platform::TimerEvent& event);
  void showTime();

  std::unique_ptr<platform::Timer> _clockTimer;
  std::shared_ptr<platform::TextField> _clockField;
  unsigned _seconds = 0;
  unsigned _minutes = 0;
  unsigned _totalSeconds = 0;
  std::string _currentTime = "00:00";
};
