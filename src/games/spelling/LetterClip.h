#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/text/TextFormat.h"

namespace platform {
class Event;
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// One place of a jumbled word: a grey tile the learner fills with a letter, or a character of the
// word that is shown as it is. The tile to fill next pulses orange; a completed word flashes green
// tile by tile. The pulse runs every frame for as long as the tile exists.
class LetterClip : public platform::Sprite {
 public:
  static constexpr std::uint32_t BACK_COLOUR = 0xEEEEEE;
  static constexpr std::uint32_t GREEN_COLOUR = 0x00FF00;
  static constexpr std::uint32_t GLOW_COLOUR = 0xFF9900;
  static constexpr double CORNER_RADIUS = 10;
  static constexpr double GLOW_STEP = 0.05;

  LetterClip(std::string letter, const platform::TextFormat& textFormat, double wid, double hei,
             double textYOffset = 0, std::uint32_t glowColour = GLOW_COLOUR, bool embedFonts = true);
  ~LetterClip() override;

  void selected(bool on = true);
  void showLetter();
  void hideLetter();
  void showBackground();
  void hideBackground();
  // Green from `delay` ms on, and, when `duration` is above 0, back off `duration` ms later.
  void green(bool on = true, double delay = 0, double duration = 0);

  const std::string& letter() const { return _letter; }
  double wid() const { return _wid; }
  double hei() const { return _hei; }

  platform::Sprite* back = nullptr;
  platform::Sprite* greenBack = nullptr;
  platform::Sprite* glowingBack = nullptr;
  platform::TextField* textField = nullptr;

 private:
  platform::Sprite* addPanel(std::uint32_t colour, bool visible);
  void turnOnGreen(platform::TimerEvent& event);
  void turnOffGreen(platform::TimerEvent& event);
  void doGlow(platform::Event& event);

  std::string _letter;
  platform::TextFormat _textFormat;
  double _wid;
  double _hei;
  bool setGreenOn = false;
  bool glowUp = true;
  std::unique_ptr<platform::Timer> _greenOnTimer;
  std::unique_ptr<platform::Timer> _greenOffTimer;
};
