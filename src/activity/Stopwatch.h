#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/text/TextFormat.h"

namespace platform {
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// The time played, as minutes and seconds over a background of the game's choosing. Created
// stopped at "00:00"; one tick a second while started.
class Stopwatch : public platform::Sprite {
 public:
  // Sets the format's alignment to left, in the caller's format too. `textYOffset` moves the time
  // text down.
  Stopwatch(std::shared_ptr<platform::DisplayObject> background, platform::TextFormat& format,
            double textYOffset = 0);
  ~Stopwatch() override;

  // Starts, or resumes with the seconds counted so far.
  void start();
  // Keeps the seconds counted.
  void stop();
  // Stops and shows "00:00".
  void reset();
  // Two-digit minutes (shown as 00 from 100 minutes on), ":", two-digit seconds.
  const std::string& getTimeString() const { return timeString; }
  // Ends the clock for good: start, stop and reset do nothing afterwards.
  void dispose();
  // Centres the time text on the background, shifted by (dx, dy).
  void adjustTextPosition(double dx, double dy, bool border = false);

 private:
  void onTick(platform::TimerEvent& event);
  void update();

  platform::DisplayObject* bg = nullptr;
  platform::TextFormat textFormat;
  double myTextYOffset = 0;
  std::unique_ptr<platform::Timer> timer;
  platform::TextField* displayTF = nullptr;
  std::string timeString = "00:00";
};
