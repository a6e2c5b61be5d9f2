#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Scope.h"
#include "platform/text/TextFormat.h"

class ButtonStrip;

namespace platform {
class Bitmap;
class Sprite;
class TextField;
}  // namespace platform

// The activity's one message panel: a rounded frame in the colour of its kind with the title on
// its top band, a white panel with the word-wrapped body, an optional icon over the top-right
// corner and an optional bottom button. With auto-size on its height follows the body. A press on
// the button makes the pop-up's sprite send a plain event named after the button; the pop-up never
// hides itself. The sprite's origin is the centre of the frame.
class CorvessaPopupCreator {
 public:
  CorvessaPopupCreator();
  ~CorvessaPopupCreator();
  CorvessaPopupCreator(const CorvessaPopupCreator&) = delete;
  CorvessaPopupCreator& operator=(const CorvessaPopupCreator&) = delete;

  void setPopupTextFormat(const std::optional<platform::TextFormat>& titleFormat = std::nullopt,
                          const std::optional<platform::TextFormat>& bodyFormat = std::nullopt,
                          bool embedBodyFonts = true);
  // labelHeight takes no part in the layout. Without a format the label is size 30, black, centred.
  void addBottomButton(const std::string& name, double labelWidth, double labelHeight,
                       const std::string& label = "label",
                       const std::optional<platform::TextFormat>& labelFormat = std::nullopt);
  void setPopupSize(double width, double height, double corner, double border = 10, double titleBand = 60);
  void setAutoSize(bool on);
  void setPosition(double x, double y);
  void setPopupColours(std::uint32_t inner, std::uint32_t frame);
  void setTopRightIcon(std::shared_ptr<platform::Bitmap> icon);
  // No redraw: the next redraw lays the title out.
  void setTitleText(const std::string& text);
  void setBodyText(const std::string& text);
  // Does nothing before a button exists; changes neither the button's height nor the pop-up's.
  void setBottomButtonLabelText(const std::string& text);
  void activateBottomButton(bool enabled, bool visible = true);
  void showTextBorders(bool on);

  const std::shared_ptr<platform::Sprite>& getPopupSprite() const { return _popup; }
  platform::TextField& getBodyText() const { return *_body_text; }

  // Redraws and places everything for the current values.
  void refresh();

 private:
  void onBottomButtonPressed();

  std::shared_ptr<platform::Sprite> _popup;
  double _width = 300, _height = 300;
  double _round_corner_value = 35;
  double _border_margin = 30;
  double _title_margin = 40;
  std::uint32_t _in_color = 0xFFFFFF;
  std::uint32_t _out_color = 0x008C44;
  bool _autoSize = false;
  platform::TextField* _title_text = nullptr;
  platform::TextField* _body_text = nullptr;
  platform::Sprite* _top_right_icon = nullptr;
  ButtonStrip* _bottomButton = nullptr;
  platform::Scope _scope;
};
