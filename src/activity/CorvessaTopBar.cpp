/*
 * Builds the display tree of an activity's top bar in the constructor; the setters then adjust the
 * children made there. The add helpers hang a new object on its parent and hand back a plain
 * pointer for later changes, while the tree owns the object. Vertical placement works from the
 * measured height of a text or picture around the bar's middle line, and the two icon buttons are
 * placed from the right end. The format setters put the format in before the text, because the
 * height in the new format decides the new y.
 */
#include "activity/CorvessaTopBar.h"

#include <algorithm>

#include "activity/CorvessaCommonAssets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

// Layout of the bar, in its own coordinates.
constexpr double MIDDLE_Y = CorvessaTopBar::BAR_HEIGHT / 2;
constexpr double BAR_X = 184, BAR_Y = 7;
constexpr double VOCAB_WIDTH = 120;
constexpr double BUTTON_GAP = 14;
constexpr double INSTRUCTIONS_WIDTH = 180;
constexpr double ICON_BUTTON_WIDTH = 100;
constexpr double ICON_BUTTON_GAP = 10;
// The separator stands in the gap after the vocab button: it covers x 120 to 124, and the
// instructions button starts at 120 + 14 = 134. With 7 above it and a height of 48, 7 are left
// below in the bar's 62.
constexpr double SEPARATOR_X = 120, SEPARATOR_Y = 7, SEPARATOR_WIDTH = 4, SEPARATOR_HEIGHT = 48;
constexpr double LABEL_SIZE = 30;
constexpr double VOCAB_LABEL_HEIGHT = CorvessaTopBar::BAR_HEIGHT - 20;
constexpr double TITLE_WIDTH = 800, TITLE_HEIGHT = 64;
// Centres the title field on the nominal bar width: 1428 / 2 - 800 / 2 = 314.
constexpr double TITLE_X = CorvessaTopBar::BAR_WIDTH / 2 - TITLE_WIDTH / 2;
constexpr double TITLE_RAISE = 5;
constexpr double TITLE_LETTER_SPACING = 1.2;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0x000000;

const std::string VOCAB_TEXT = "Vocab";
const std::string INSTRUCTIONS_TEXT = "Instructions";
// Each text ends in a line break and a blank once placed, as the bar has always shown them.
const std::string TEXT_TAIL = "\n ";

platform::TextFormat whiteCentred() {
  platform::TextFormat format({}, LABEL_SIZE, WHITE);
  format.align = platform::TextFormatAlign::CENTER;
  return format;
}

// Centres the text on the middle line, then lifts it by raise. The height is taken from the bare
// text, because the extra line in TEXT_TAIL would count towards it and push the text up. With a
// height of 40 and a raise of 5, y is 31 - 20 - 5 = 6.
void placeText(platform::TextField& field, const std::string& text, double x, double raise) {
  field.setText(text);
  field.setX(x);
  field.setY(MIDDLE_Y - field.textHeight() / 2 - raise);
  field.setText(text + TEXT_TAIL);
}

}  // namespace

CorvessaTopBar::CorvessaTopBar(double hitAreaOpacity)
    : _hitAreaOpacity(hitAreaOpacity), _topBarSprite(std::make_shared<platform::Sprite>()) {
  platform::Sprite& bar = *_topBarSprite;
  bar.setMouseEnabled(false);

  auto background = CorvessaCommonAssets::get_instance().getBitmap("topbar_background");
  bar.addChild(background ? background : std::make_shared<platform::Bitmap>());

  _vocabButton = addButton("vocab", VOCAB_WIDTH, 0);
  // The label has no text yet; setLabelsTextFormat writes it and works out y again.
  _vocabButtonLabel = addLabel(*_vocabButton, "vocab_label", VOCAB_WIDTH, VOCAB_LABEL_HEIGHT);
  _vocabButtonLabel->setY(MIDDLE_Y - _vocabButtonLabel->textHeight() / 2);

  bar.graphics().beginFill(BLACK, _hitAreaOpacity);
  bar.graphics().drawRect(0, 0, BAR_WIDTH, BAR_HEIGHT);
  bar.graphics().endFill();
  bar.graphics().beginFill(WHITE, 1);
  bar.graphics().drawRect(SEPARATOR_X, SEPARATOR_Y, SEPARATOR_WIDTH, SEPARATOR_HEIGHT);
  bar.graphics().endFill();

  bar.setX(BAR_X);
  bar.setY(BAR_Y);

  _instructionsButton = addButton("instructions", INSTRUCTIONS_WIDTH, VOCAB_WIDTH + BUTTON_GAP);
  _instructionsButtonLabel = addLabel(*_instructionsButton, "instr_label", INSTRUCTIONS_WIDTH, BAR_HEIGHT);
  _instructionsButtonLabel->setText(INSTRUCTIONS_TEXT + TEXT_TAIL);
  _instructionsButtonLabel->setY(MIDDLE_Y - _instructionsButtonLabel->textHeight() / 2);

  // Both icon buttons count back from the right end: at a width of 1428, mute sits at 1428 - 200 -
  // 10 = 1218 and full screen at 1428 - 100 = 1328.
  _muteButton = addButton("mute", ICON_BUTTON_WIDTH, barWidth() - 2 * ICON_BUTTON_WIDTH - ICON_BUTTON_GAP);
  // Both icons lie in the same button and take turns: setMuteButton shows one and hides the other,
  // and the bar starts with "on".
  _muteOnIcon = addIcon(*_muteButton, "mute_button", "on");
  _muteOffIcon = addIcon(*_muteButton, "mute_button_off", "off");
  _muteOffIcon->setVisible(false);

  _fullscreenButton = addButton("fullscreen", ICON_BUTTON_WIDTH, barWidth() - ICON_BUTTON_WIDTH);
  addIcon(*_fullscreenButton, "fullscreen_button", "icon");

  auto title = std::make_shared<platform::TextField>();
  title->setName("title_text");
  platform::TextFormat titleFormat = whiteCentred();
  titleFormat.letterSpacing = TITLE_LETTER_SPACING;
  title->setDefaultTextFormat(titleFormat);
  title->setWidth(TITLE_WIDTH);
  title->setHeight(TITLE_HEIGHT);
  title->setSelectable(false);
  title->setMouseEnabled(false);
  title->setEmbedFonts(true);
  _titleText = bar.addChild(std::move(title));
  placeText(*_titleText, "GAME TITLE", TITLE_X, TITLE_RAISE);
}

CorvessaTopBar::~CorvessaTopBar() = default;

// The sprite can measure wider than BAR_WIDTH when a child such as the background picture reaches
// further, and the icon buttons then move right with it. The result depends on the children
// present at the call, so the background has to be added before the buttons are placed.
double CorvessaTopBar::barWidth() const { return std::max(BAR_WIDTH, _topBarSprite->width()); }

platform::Sprite* CorvessaTopBar::addButton(const std::string& name, double width, double x) {
  auto button = std::make_shared<platform::Sprite>();
  button->setName(name);
  button->setButtonMode(true);
  button->setUseHandCursor(true);
  // A press anywhere on the button reports the button, never its label or icon.
  button->setMouseChildren(false);
  // The hit area gives the button a surface of its full width by 62, whatever the size of its
  // label or icon. It is added first, so those lie above it.
  button->addChild(getBitmapHitArea(static_cast<int>(width), static_cast<int>(BAR_HEIGHT), _hitAreaOpacity));
  button->setX(x);
  return _topBarSprite->addChild(std::move(button));
}

platform::Bitmap* CorvessaTopBar::addIcon(platform::Sprite& button, const std::string& frame, const std::string& name) {
  auto icon = CorvessaCommonAssets::get_instance().getBitmap(frame);
  // An empty bitmap takes the place of a missing picture, so there is still an object to name and
  // place, and setMuteButton needs no null test.
  if (!icon) icon = std::make_shared<platform::Bitmap>();
  icon->setName(name);
  // Centres the icon in the button's own coordinates: a picture 60 wide gets x = 100 / 2 - 60 / 2
  // = 20.
  icon->setX(ICON_BUTTON_WIDTH / 2 - icon->width() / 2);
  icon->setY(MIDDLE_Y - icon->height() / 2);
  return button.addChild(std::move(icon));
}

platform::TextField* CorvessaTopBar::addLabel(platform::Sprite& button, const std::string& name, double width,
                                              double height) {
  auto label = std::make_shared<platform::TextField>();
  label->setName(name);
  label->setDefaultTextFormat(whiteCentred());
  label->setWidth(width);
  label->setHeight(height);
  label->setEmbedFonts(true);
  label->setSelectable(false);
  label->setMouseEnabled(false);
  return button.addChild(std::move(label));
}

// Each field is as wide as its button and starts at x 0, so the alignment in the given format
// decides where the words stand across it.
void CorvessaTopBar::setLabelsTextFormat(const platform::TextFormat& format) {
  _vocabButtonLabel->setDefaultTextFormat(format);
  placeText(*_vocabButtonLabel, VOCAB_TEXT, 0, 0);
  _instructionsButtonLabel->setDefaultTextFormat(format);
  placeText(*_instructionsButtonLabel, INSTRUCTIONS_TEXT, 0, 0);
}

// The text is replaced on each call: a caller who wants only a new format must pass the current
// title again, since leaving it out shows an empty one.
void CorvessaTopBar::setTitleTextFormat(const platform::TextFormat& format, const std::string& title) {
  _titleText->setDefaultTextFormat(format);
  placeText(*_titleText, title, TITLE_X, TITLE_RAISE);
}

void CorvessaTopBar::setMuteButton(bool muted) {
  _muteOffIcon->setVisible(muted);
  _muteOnIcon->setVisible(!muted);
}

// Mute takes over the hidden button's x, so a second call changes nothing more. No method here
// moves it back.
void CorvessaTopBar::hideFullScreenButton() {
  _fullscreenButton->setVisible(false);
  _muteButton->setX(_fullscreenButton->x());
}

void CorvessaTopBar::showTextBorders(bool on) {
  _vocabButtonLabel->setBorder(on);
  _instructionsButtonLabel->setBorder(on);
  _titleText->setBorder(on);
}

std::shared_ptr<platform::Bitmap> CorvessaTopBar::getBitmapHitArea(int width, int height, double opacity) {
  auto hitArea = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(width, height, true, 0xFFFFFFFF));
  hitArea->setAlpha(opacity);
  return hitArea;
}
