#pragma once

#include <memory>
#include <string>

namespace platform {
class Bitmap;
class Sprite;
class TextField;
class TextFormat;
}  // namespace platform

// The strip across the top of an activity: "Vocab" and "Instructions" buttons, the title, a mute
// button and a full-screen button. It only draws and names its buttons ("vocab", "instructions",
// "mute", "fullscreen"); a press on one reports the button itself, and the bar and its title take
// no presses, so the activity acts on the name of what was pressed.
class CorvessaTopBar {
 public:
  static constexpr double BAR_WIDTH = 1428;
  static constexpr double BAR_HEIGHT = 62;

  // hitAreaOpacity: how visible the buttons' hit areas and the bar's black backing are (0: not
  // at all, though they still take presses).
  explicit CorvessaTopBar(double hitAreaOpacity = 0);
  ~CorvessaTopBar();

  // Both labels take the format and show "Vocab" and "Instructions".
  void setLabelsTextFormat(const platform::TextFormat& format);
  void setTitleTextFormat(const platform::TextFormat& format, const std::string& title = "");
  // The "off" icon when muted, else the "on" icon.
  void setMuteButton(bool muted = true);
  // Hides the full-screen button and puts the mute button in its place at the right end.
  void hideFullScreenButton();
  void showTextBorders(bool on);

  const std::shared_ptr<platform::Sprite>& getTopBarSprite() const { return _topBarSprite; }

  // An image of that size, opaque white, shown at `opacity`.
  static std::shared_ptr<platform::Bitmap> getBitmapHitArea(int width, int height, double opacity = 0);

 private:
  platform::Sprite* addButton(const std::string& name, double width, double x);
  platform::Bitmap* addIcon(platform::Sprite& button, const std::string& frame, const std::string& name);
  platform::TextField* addLabel(platform::Sprite& button, const std::string& name, double width, double height);
  double barWidth() const;

  double _hitAreaOpacity;
  std::shared_ptr<platform::Sprite> _topBarSprite;
  platform::Sprite* _vocabButton = nullptr;
  platform::Sprite* _instructionsButton = nullptr;
  platform::Sprite* _muteButton = nullptr;
  platform::Sprite* _fullscreenButton = nullptr;
  platform::Bitmap* _muteOnIcon = nullptr;
  platform::Bitmap* _muteOffIcon = nullptr;
  platform::TextField* _vocabButtonLabel = nullptr;
  platform::TextField* _instructionsButtonLabel = nullptr;
  platform::TextField* _titleText = nullptr;
};
