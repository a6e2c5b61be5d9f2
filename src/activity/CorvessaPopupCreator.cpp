/*
 * Draws a message pop-up around its sprite's centre and keeps the title, body, icon and button
 * placed inside it. Size and colour setters store their values and call refresh, the one place
 * that draws the frame and lays out the two texts. Body text goes through setBodyText, which under
 * auto-size first derives the height from the text and then redraws. A press on the button comes
 * back out as an event on the sprite, so users listen there and not on the button.
 */
#include "activity/CorvessaPopupCreator.h"

#include "activity/ButtonStrip.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

const std::string INITIAL_TITLE = "     Title goes here ...";
const std::string INITIAL_BODY = "\nbody text goes here ...";
// Each redraw leaves the title ending in a line break and a blank.
const std::string TITLE_TAIL = "\n ";
constexpr double INITIAL_TITLE_SIZE = 40;
constexpr double INITIAL_BODY_SIZE = 30;
constexpr std::uint32_t BLACK = 0x000000;

// Both factors multiply the measured text height to give the fields some slack: 100 of text makes
// a title field 150 high or a body field 130 high.
constexpr double TITLE_HEIGHT_FACTOR = 1.5;
constexpr double BODY_HEIGHT_FACTOR = 1.3;
// The body's height while its whole text is laid out to measure it.
constexpr double MEASURING_HEIGHT = 1000;
// How much lower the body sits while the button is hidden.
constexpr double BODY_DROP_WITHOUT_BUTTON = 40;
constexpr double BUTTON_RAISE = 0.6;
// The first two are shares of the icon's own width and height; the third is a plain distance that
// only refresh adds.
constexpr double ICON_LEFT = 1.1, ICON_RISE = 0.4, ICON_DROP = 5;


platform::TextFormat centredBlack(double size) {
  platform::TextFormat format({}, size, BLACK);
  format.align = platform::TextFormatAlign::CENTER;
  return format;
}

}  // namespace

CorvessaPopupCreator::CorvessaPopupCreator() : _popup(std::make_shared<platform::Sprite>()) {
  // Its work counts as the pop-up's, and so as the work of whatever shows the pop-up.
  _scope.tieTo(&_popup->scope());
  auto title = std::make_shared<platform::TextField>();
  title->setDefaultTextFormat(platform::TextFormat({}, INITIAL_TITLE_SIZE));
  title->setText(INITIAL_TITLE);
  title->setSelectable(false);
  title->setMouseEnabled(false);
  _title_text = _popup->addChild(std::move(title));

  auto body = std::make_shared<platform::TextField>();
  body->setWordWrap(true);
  body->setMultiline(true);
  body->setSelectable(false);
  // The body is raised above the button on each redraw, so if it took the mouse it could catch
  // presses meant for the button.
  body->setMouseEnabled(false);
  body->setDefaultTextFormat(centredBlack(INITIAL_BODY_SIZE));
  body->setText(INITIAL_BODY);
  _body_text = _popup->addChild(std::move(body));

  refresh();
}

CorvessaPopupCreator::~CorvessaPopupCreator() = default;

void CorvessaPopupCreator::setPopupTextFormat(const std::optional<platform::TextFormat>& titleFormat,
                                              const std::optional<platform::TextFormat>& bodyFormat,
                                              bool embedBodyFonts) {
  if (titleFormat) _title_text->setDefaultTextFormat(*titleFormat);
  if (bodyFormat) _body_text->setDefaultTextFormat(*bodyFormat);
  _title_text->setEmbedFonts(true);
  _body_text->setEmbedFonts(embedBodyFonts);
  // A default format acts on text set after it, so both texts are set again to take it on. Field
  // sizes and positions stay as they are until the next refresh.
  _title_text->setText(_title_text->text());
  _body_text->setText(_body_text->text());
}

void CorvessaPopupCreator::addBottomButton(const std::string& name, double labelWidth, double labelHeight,
                                           const std::string& label,
                                           const std::optional<platform::TextFormat>& labelFormat) {
  (void)labelHeight;
  // The strip is made for the width of this moment and refresh later changes only its y, so
  // setPopupSize belongs before this call.
  auto button = ButtonStrip::centred(_width);
  button->setName(name);
  _bottomButton = _popup->addChild(std::move(button));
  _bottomButton->addLabel(label, labelWidth, labelFormat);

  // With auto-size on the pop-up grows by the button's height.
  setBodyText(_body_text->text());

  // This overrides the place refresh may just have chosen, and without auto-size it is the only
  // placement so far. With a height of 300 and a button 50 high, y is 150 - 50 = 100; the next
  // refresh moves a visible button to 150 - 0.6 * 50 = 120.
  _bottomButton->setY(_height / 2 - _bottomButton->height());
  _bottomButton->setMouseEnabled(true);
  _bottomButton->setName(name);
  // The handler captures this while the sprite is shared and may outlive this object, hence the
  // registration under _scope.
  _bottomButton->on(platform::MouseEvent::MOUSE_DOWN, _scope, [this](platform::Event&) { onBottomButtonPressed(); });
}

void CorvessaPopupCreator::onBottomButtonPressed() {
  platform::Event pressed(_bottomButton->name());
  _popup->dispatchEvent(pressed);
}

// With auto-size on, the height given here lasts only until the body text is next set, which
// computes it anew.
void CorvessaPopupCreator::setPopupSize(double width, double height, double corner, double border, double titleBand) {
  _width = width;
  _height = height;
  _round_corner_value = corner;
  _border_margin = border;
  _title_margin = titleBand;
  refresh();
}

void CorvessaPopupCreator::setAutoSize(bool on) {
  _autoSize = on;
  setBodyText(_body_text->text());
}

void CorvessaPopupCreator::setPosition(double x, double y) {
  _popup->setX(x);
  _popup->setY(y);
}

void CorvessaPopupCreator::setPopupColours(std::uint32_t inner, std::uint32_t frame) {
  _in_color = inner;
  _out_color = frame;
  refresh();
}

void CorvessaPopupCreator::setTopRightIcon(std::shared_ptr<platform::Bitmap> icon) {
  if (!_top_right_icon) _top_right_icon = _popup->addChild(std::make_shared<platform::Sprite>());
  _top_right_icon->removeChildren();
  if (icon) _top_right_icon->addChild(std::move(icon));
  // Adding the holder again brings it to the front, where it stays until the next refresh raises
  // the title and body over it. A null icon leaves the holder empty.
  _popup->addChild(static_cast<platform::DisplayObject*>(_top_right_icon));
  _top_right_icon->setX(_width / 2 - ICON_LEFT * _top_right_icon->width());
  _top_right_icon->setY(-_height / 2 - ICON_RISE * _top_right_icon->height());
}

void CorvessaPopupCreator::setTitleText(const std::string& text) { _title_text->setText(text); }

void CorvessaPopupCreator::setBodyText(const std::string& text) {
  _body_text->setText(text);
  if (!_autoSize) return;
  _body_text->setVisible(false);
  // The text is measured in a tall, hidden field, wrapped at the width the last refresh gave it.
  _body_text->setHeight(MEASURING_HEIGHT);
  _body_text->setText(text);
  // For a text height of 120, a title band of 40 and a border of 30 this gives 120 + 40 + 60 =
  // 220. A button 50 high makes it 270, even while the button is hidden.
  _height = _body_text->textHeight() + _title_margin + 2 * _border_margin;
  if (_bottomButton) _height += _bottomButton->height();
  _body_text->setVisible(true);
  refresh();
}

void CorvessaPopupCreator::setBottomButtonLabelText(const std::string& text) {
  if (_bottomButton) _bottomButton->setLabelText(text);
}

void CorvessaPopupCreator::activateBottomButton(bool enabled, bool visible) {
  if (!_bottomButton) return;
  _bottomButton->setMouseEnabled(enabled);
  _bottomButton->setMouseChildren(false);
  _bottomButton->setVisible(visible);
}

void CorvessaPopupCreator::showTextBorders(bool on) {
  _title_text->setBorder(on);
  _body_text->setBorder(on);
  if (_bottomButton && _bottomButton->label()) _bottomButton->label()->setBorder(on);
}

void CorvessaPopupCreator::refresh() {
  const double w = _width, h = _height, b = _border_margin, t = _title_margin, c = _round_corner_value;

  platform::Graphics& g = _popup->graphics();
  g.clear();
  g.beginFill(_out_color);
  g.drawRoundRect(-w / 2, -h / 2, w, h, c);
  g.endFill();
  g.beginFill(_in_color);
  // The border shows at the left, right and bottom, the title band at the top. At 300 by 300 with
  // border 30 and band 40, the panel is 240 by 230 from (-120, -110).
  g.drawRoundRect(-w / 2 + b, -h / 2 + t, w - 2 * b, h - b - t, c);
  g.endFill();

  _title_text->setWidth(w - 2 * b);
  _title_text->setHeight(TITLE_HEIGHT_FACTOR * _title_text->textHeight());
  _title_text->setX(-w / 2 + b);
  _title_text->setY(-h / 2 + t / 2 - _title_text->height() / 2);
  _title_text->appendText(TITLE_TAIL);

  const double bodyWidth = w - 4 * b + 10;
  // The width comes before the height is measured, because word wrap makes the text height depend
  // on it.
  _body_text->setWidth(bodyWidth);
  _body_text->setText(_body_text->text());
  _body_text->setHeight(BODY_HEIGHT_FACTOR * _body_text->textHeight());
  _body_text->setX(-bodyWidth / 2);
  const bool buttonHidden = _bottomButton && !_bottomButton->visible();
  // With the same numbers the body starts at -150 + 30 + 40 = -80, or at -40 while the button is
  // hidden. Since activateBottomButton does not redraw, the shift appears at the next refresh.
  _body_text->setY(-h / 2 + b + t + (buttonHidden ? BODY_DROP_WITHOUT_BUTTON : 0));

  if (_bottomButton && _bottomButton->visible()) _bottomButton->setY(h / 2 - BUTTON_RAISE * _bottomButton->height());

  if (_top_right_icon) {
    _top_right_icon->setX(w / 2 - ICON_LEFT * _top_right_icon->width());
    _top_right_icon->setY(-h / 2 - ICON_RISE * _top_right_icon->height() + ICON_DROP);
  }

  // Title and body lie above the button and the icon.
  _popup->addChild(static_cast<platform::DisplayObject*>(_title_text));
  _popup->addChild(static_cast<platform::DisplayObject*>(_body_text));
}
