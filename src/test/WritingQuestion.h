#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextFormat.h"

class SimulatedInputTextField;

namespace platform {
class Bitmap;
class MouseEvent;
}  // namespace platform

// One cell of the writing section: the word's picture, a drawn box under it for the learner's
// answer and a close button at its top left, hidden until the cell opens. A press on the box sends
// "open"; the close button sends "close". The cell keeps the box's text after every edit.
class WritingQuestion : public platform::Sprite {
 public:
  static constexpr double PICTURE_TOP = 22;
  static constexpr double BOX_TOP = PICTURE_TOP + 210;
  static constexpr double BOX_HEIGHT = 55, BOX_MARGIN = 50;
  static constexpr std::uint32_t BOX_BORDER = 0x999999;
  // The close button drawn when no picture is given.
  static constexpr std::uint32_t CLOSE_COLOUR = 0xFF0000;
  static constexpr double CLOSE_SIDE = 50, CLOSE_CORNER = 20;
  // Box characters beyond the word's own length.
  static constexpr int EXTRA_CHARS = 5;

  WritingQuestion(std::string word, std::shared_ptr<platform::Bitmap> picture, double width, double height,
                  const platform::TextFormat& format, std::string language = "english",
                  std::shared_ptr<platform::Bitmap> closePicture = nullptr);

  void addCharacter(const std::string& character);
  void backSpace();
  void setOn(bool value = true);
  bool getOn() const { return on; }
  void setTextColour(std::uint32_t colour);
  // Sends "close" and hides the close button.
  void close();

  std::string myWord;
  std::string correctAnswer;
  std::string text;
  bool on = false;
  platform::Rectangle originalDimensions;
  std::string myLanguage;
  double myWidth, myHeight;
  std::shared_ptr<platform::Bitmap> myBitmapImage;
  SimulatedInputTextField* inp = nullptr;
  platform::TextFormat inpFrm;
  platform::Sprite* closeButton = nullptr;
  std::shared_ptr<platform::Bitmap> closeButtonImage;

 private:
  void settleCorrectAnswer();
  void pressBox(platform::MouseEvent& event);
  void pressClose(platform::MouseEvent& event);
};
