#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/text/TextFormat.h"

namespace platform {
class Bitmap;
class TextField;
}  // namespace platform

// A stretchable button face of three frames: a left cap, a middle frame repeated across a strip,
// and a right cap, each shown at half its drawn size. The pieces are the children "left", "middle"
// and "right"; an optional "label" lies on top. Only the strip itself takes the mouse (its children
// do not, so a press always names the strip as its target), and it shows the hand cursor.
// The pop-up's bottom button and hangman's next button are `centred` strips of the common sheet's
// yellow frames; an on-screen key lays its three faces out with `fromLeft`.
class ButtonStrip : public platform::Sprite {
 public:
  static constexpr double ART_SCALE = 0.5;

  struct Pieces {
    std::shared_ptr<platform::Bitmap> left, middle, right;
  };
  // The common sheet's "btn_left", "btn_middle" and "btn_right"; a missing frame comes back empty.
  static Pieces commonPieces();

  // A button about `width` wide centred on x = 0, the left cap's middle line on y = 0: the strip
  // is (width - 30) x 2 frame pixels, the left cap at -width / 2 + 1, the strip at -width / 2 + 15
  // and the right cap at width / 2 - 16, so that each cap overlaps the strip by one pixel.
  static std::shared_ptr<ButtonStrip> centred(double width, Pieces pieces = commonPieces());
  // A face exactly `width` wide from (0, 0): the caps side by side with a strip of 2 x width less
  // both caps' frame widths.
  static std::shared_ptr<ButtonStrip> fromLeft(double width, Pieces pieces);

  // The label, centred on the face: `width` wide, twice its text's height, its text centred on
  // the face's middle line; embedded fonts, word wrap, not selectable. Without a format: size 30,
  // black, centred. A second call replaces the text and format of the first label.
  platform::TextField& addLabel(const std::string& text, double width,
                                const std::optional<platform::TextFormat>& format = std::nullopt);
  // Replaces the label's text and centres it on the middle line again; the strip keeps its height.
  // Does nothing without a label.
  void setLabelText(const std::string& text);
  platform::TextField* label() const { return _label; }

  // The face from x = faceLeft, the strip `middleWidth` frame pixels wide, each cap moved
  // `capOverlap` onto the strip; its top at 0, or with the left cap centred on y = 0.
  enum class Top { AT_ZERO, CENTRED };
  ButtonStrip(Pieces pieces, double middleWidth, double faceLeft, double capOverlap, Top top);

 private:
  void placeLabel();

  double _centreX = 0;
  double _middleY = 0;
  platform::TextField* _label = nullptr;
};
