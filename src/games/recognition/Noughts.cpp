/*
 * Runs noughts and crosses in which a square is won by dragging the matching word onto its
 * picture, against a second player or the computer. A move starts in pickUp, is followed frame by
 * frame and ends in drop, which sends the label home or takes the square; endOfMoveCheck then ends
 * the game or starts the timer that leads to swapPlayer. The computer's turn runs through
 * vandreloMove and moveVandrelo and joins the same path at takeSquare. Square i and label i always
 * show the same entry, and only the label's slot in the column is shuffled. The board is locked
 * between moves, and activateBoxDrag is what opens it again.
 */
#include "games/recognition/Noughts.h"

#include <algorithm>
#include <cmath>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/Logger.h"
#include "activity/Random.h"
#include "activity/SpritesheetLoader.h"
#include "activity/TextUtils.h"
#include "activity/VisualUtils.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/TextField.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* ASSETS_SHEET = "noughts/img/noughts_assets";
constexpr const char* TITLE = "NOUGHTS AND CROSSES";
constexpr const char* INSTRUCTIONS =
    "\nTake it in turns to win squares by dragging the correct label onto each picture.\n\n"
    "The first side to three in a row wins!\n ";
constexpr const char* PLAY_AGAIN = "click here to play again!";
constexpr const char* CPU_BUTTON = "cpu";
constexpr const char* REAL_BUTTON = "real";
constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000;

// These numbers index _players_names and are also what the score matrix stores, so the order of
// names set in initGame has to agree with them.
constexpr int NOUGHTS_PLAYER = 0, CROSSES_PLAYER = 1;
constexpr int SIDE = 3;

// The swap pause is longer than a label's 0.3 s flight home, so the label is back in its slot
// before the turn changes.
constexpr double SWAP_PLAYER_MS = 1000, VANDRELO_THINKING_MS = 2000, GAMEOVER_MS = 1200;
constexpr double RIGHT_VOLUME = 0.3, WRONG_VOLUME = 1;

// Layout, in the activity's 1450 x 860 space.
constexpr double SQUARE_SCALE = 0.9, SQUARE_GAP = 10;
constexpr double NUMBER_SHARE = 0.2, NUMBER_LEFT = 4, NUMBER_TOP = 4;
constexpr double LABEL_BACK_LEFT = 10, LABEL_BACK_TOP = 4, LABEL_BACK_EXTRA_HEIGHT = 5, LABEL_TEXT_MARGIN = 20;
constexpr double LABEL_TEXT_RAISE = 3;
constexpr double COLUMN_X = 700, COLUMN_SHARE = 0.45, SLOT_GAP = 15, SLOT_TOP = -55;
constexpr double BOARD_CENTRE_X = 725, BOARD_SHIFT_X = 50, BOARD_TOP = 110;
constexpr double DISPLAY_X = 100, DISPLAY_Y = 380;
constexpr double LIGHT_ALPHA = 0.7;
constexpr double LOCKED_ALPHA = 0.6;
constexpr double MODE_X = 725, MODE_Y = 430;
constexpr double MODE_FRAME = 420, MODE_PANEL = 400, MODE_CORNER = 30, MODE_TITLE_HEIGHT = 200;
constexpr double MODE_BUTTON_GAP = 20;

// Text sizes.
constexpr int LABEL_SIZE = 28, LABEL_LEADING = -5, LABEL_FIT_STEPS = 20, LABEL_FIT_MAX = 28;
constexpr int NUMBER_SIZE = 20, MODE_TITLE_SIZE = 30, POPUP_BODY_LEADING = -50;

// Motion, in seconds.
constexpr double HOME_SECONDS = 0.3, RED_FADE_SECONDS = 1;
constexpr double PULSE_SECONDS = 0.25, PULSE_SCALE = 1.1;
constexpr double VANDRELO_DELAY_SECONDS = 1, VANDRELO_FLIGHT_SECONDS = 1;

constexpr const char* LOG_TEXT = "Logger ...";
constexpr double LOG_SIDE = 400;

// Scales before positioning, because width() and height() must already be the scaled sizes for the
// bitmap to sit centred on its parent's origin.
std::shared_ptr<platform::Bitmap> centred(std::shared_ptr<platform::Bitmap> bitmap, double scale = 1) {
  bitmap->setScaleX(scale);
  bitmap->setScaleY(scale);
  bitmap->setX(-bitmap->width() / 2);
  bitmap->setY(-bitmap->height() / 2);
  return bitmap;
}

// A sprite holding the bitmap centred on its origin.
std::shared_ptr<platform::Sprite> holdingCentred(std::shared_ptr<platform::Bitmap> bitmap) {
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->addChild(centred(std::move(bitmap)));
  return sprite;
}

}  // namespace

Noughts::Noughts(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app) {
  // Each timer fires once per start, so every use resets it before starting it again.
  _swap_player_timer = std::make_unique<platform::Timer>(SWAP_PLAYER_MS, 1);
  _vandrelo_timer = std::make_unique<platform::Timer>(VANDRELO_THINKING_MS, 1);
  _gameover_timer = std::make_unique<platform::Timer>(GAMEOVER_MS, 1);

  auto log = std::make_shared<platform::TextField>();
  log->setWidth(LOG_SIDE);
  log->setHeight(LOG_SIDE);
  log->setBorder(true);
  log->setText(LOG_TEXT);
  Logger::get_instance().setLogText(std::move(log));

  _komica_font = KOMICA_FONT;
  _chalk_font = isChinese() ? ARIAL_BOLD_FONT : CHALK_FONT;
  _game_font = wordsInDeviceFonts() ? ARIAL_BOLD_FONT : CHALK_FONT;

  platform::TextFormat body = popupBodyFormat(wordsInDeviceFonts() ? ARIAL_BOLD_FONT : CHALK_FONT);
  if (!wordsInDeviceFonts()) body.leading = POPUP_BODY_LEADING;
  _boxes_textformat = platform::TextFormat(_language == "arabic" ? _game_font : _chalk_font, LABEL_SIZE, BLACK, {},
                                           platform::TextFormatAlign::CENTER, LABEL_LEADING);
  _numbers_textformat = platform::TextFormat(_chalk_font, NUMBER_SIZE, BLACK, {}, platform::TextFormatAlign::CENTER);
  _mode_title_textformat =
      platform::TextFormat(_komica_font, MODE_TITLE_SIZE, BLACK, {}, platform::TextFormatAlign::CENTER);

  _game_instructions = INSTRUCTIONS;
  _gameAssetsLoader->hasToLoadTopicSounds = true;
  _gameAssetsLoader->hasToLoadTopicImages = true;

  const platform::TextFormat labels = barLabelsFormat();
  loadAssets(std::nullopt, "phrase", {"text", "pic", "altpic1", "altpic2"}, barTitleFormat(), labels, labels, body,
             TITLE);

  _swap_player_timer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &Noughts::swapPlayer);
  _vandrelo_timer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &Noughts::vandreloMove);
  _gameover_timer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &Noughts::onGameoverTimerComplete);
}

Noughts::~Noughts() = default;

void Noughts::initGame() {
  _sl = std::make_unique<SpritesheetLoader>();
  _sl->scope().tieTo(&scope());
  _sl->loadSpritesheet(ASSETS_SHEET, true);
  // Indexed by player number, 0 for noughts and 1 for crosses. The names are also those of the
  // mark sprites in each square.
  _players_names = {NOUGHTS, CROSSES};
  _score_matrix = std::make_unique<ScoreMatrix>();
  initGraphics();
  initFirstClickSound();

  showInstructions();
  activateTopBar(true);
  content_layer->setVisible(false);
}

// The order matters: shuffleBoxes fills the squares and labels and sets the turn display, so both
// must exist by then. The board stays locked until a play mode is chosen.
void Noughts::initGraphics() {
  initBoxes();
  initPlayerDisplay();
  shuffleBoxes();
  activateBoxes(false);
  initModePopup();
}

void Noughts::initBoxes() {
  auto container = std::make_shared<platform::Sprite>();
  container->setName("boxes");
  container->setMouseEnabled(false);
  _boxes_container = content_layer->addChild(std::move(container));

  auto squareBack = _sl->getBitmap("img_box_back");
  // The size as drawn. A background 200 wide gives B = 180 and a step of 190 from square to
  // square.
  const double B = squareBack->width() * SQUARE_SCALE, H = squareBack->height() * SQUARE_SCALE;
  IMAGE_BOX_SIZE = B;
  auto plate = _sl->getBitmap("drag_box_back");
  const double w = plate->width(), h = plate->height();
  DRAG_BOX_SIZE = w;
  DRAG_BOX_HEIGHT = h;
  const double columnX = COLUMN_X + COLUMN_SHARE * _sl->getBitmap("drag_list_back")->width();

  // Added before the squares and so drawn beneath them; playWinningAnimation hides a square's
  // background to let its light show.
  _win_ligths.clear();
  for (int j = 0; j < SIDE; ++j) {
    auto light = holdingCentred(_sl->getBitmap("green_light"));
    light->setAlpha(LIGHT_ALPHA);
    // Shown on a winning line only: under a square's back its glow would edge out below the rim.
    light->setVisible(false);
    light->setMouseEnabled(false);
    light->setMouseChildren(false);
    _win_ligths.push_back(_boxes_container->addChild(std::move(light)));
  }
  // One light serves all squares: onEnterFrameHandler moves it into the square under the label.
  // The member keeps it alive whichever parent it has.
  _selection_light = centred(_sl->getBitmap("selection_light"));
  _selection_light->setAlpha(LIGHT_ALPHA);
  _selection_light->setVisible(false);
  _boxes_container->addChild(_selection_light);
  // Has no parent yet; showWrongLight puts it into the square that was missed.
  _wrong_light = centred(_sl->getBitmap("red_light"));

  _image_boxes.clear();
  _drag_boxes.clear();
  _intial_drag_positions.clear();
  for (int i = 0; i < TOTAL_BOXES; ++i) {
    auto square = std::make_shared<platform::Sprite>();
    square->setName("image_" + std::to_string(i));
    // Squares are placed by their centres. Square 5 is in column 2, row 1: with B and H both 180
    // it stands at 380, 190.
    square->setX((i % SIDE) * (B + SQUARE_GAP));
    square->setY((i / SIDE) * (H + SQUARE_GAP));
    square->setMouseEnabled(false);
    square->setMouseChildren(false);
    // The background is the square's first child, at index 0. The lights are later inserted at
    // index 1, which puts them above it but under the picture.
    auto back = centred(_sl->getBitmap("img_box_back"), SQUARE_SCALE);
    back->setName("back");
    square->addChild(std::move(back));
    auto image = std::make_shared<platform::Bitmap>(nullptr, true);
    image->setName("image");
    square->addChild(std::move(image));
    auto number = std::make_shared<platform::TextField>();
    number->setName("number");
    number->setWidth(NUMBER_SHARE * B);
    number->setHeight(NUMBER_SHARE * H);
    number->setMultiline(true);
    number->setWordWrap(true);
    number->setSelectable(false);
    number->setEmbedFonts(true);
    number->setDefaultTextFormat(_numbers_textformat);
    number->setText(std::to_string(i + 1));
    TextUtils::fitTextInField(*number);
    TextUtils::setTextPosition(*number, -B / 2 - NUMBER_LEFT, -H / 2 + NUMBER_TOP);
    square->addChild(std::move(number));
    for (const char* mark : {CROSSES, NOUGHTS}) {
      auto symbol = centred(_sl->getBitmap(std::string(mark) == CROSSES ? "cross_symbol" : "noughts_symbol"));
      // takeSquare finds the mark to show by the player's name, so the child carries the same
      // name.
      symbol->setName(mark);
      symbol->setVisible(false);
      square->addChild(std::move(symbol));
    }
    _image_boxes.push_back(_boxes_container->addChild(std::move(square)));

    auto label = std::make_shared<platform::Sprite>();
    // pickUp reads the label's number back from this name, and that number is also the square the
    // label belongs to.
    label->setName("drag_" + std::to_string(i));
    auto labelBack = _sl->getBitmap("drag_box_back");
    labelBack->setX(-w / 2 - LABEL_BACK_LEFT);
    labelBack->setY(-h / 2 - LABEL_BACK_TOP);
    labelBack->setHeight(h + LABEL_BACK_EXTRA_HEIGHT);
    label->addChild(std::move(labelBack));
    auto field = std::make_shared<platform::TextField>();
    field->setName("label");
    field->setWidth(w - LABEL_TEXT_MARGIN);
    field->setHeight(h);
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setSelectable(false);
    field->setEmbedFonts(!wordsInDeviceFonts());
    field->setDefaultTextFormat(_boxes_textformat);
    field->setText("-");
    field->setX(-w / 2);
    label->addChild(std::move(field));
    // A press on the text then has the label sprite as its target, which pickUp looks up in
    // _drag_boxes.
    label->setMouseChildren(false);
    label->setButtonMode(true);
    label->setX(columnX);
    _drag_boxes.push_back(_boxes_container->addChild(std::move(label)));
    // Slots run down the column: with plates 60 high the first three are at y = -55, 20 and 95.
    // Which label goes to which slot is settled in shuffleBoxes.
    _intial_drag_positions.emplace_back(columnX, i * (h + SLOT_GAP) + SLOT_TOP);
  }
  for (int i = 0; i < TOTAL_BOXES; ++i) _drag_boxes[i]->setY(_intial_drag_positions[i].y);

  // Measured after the labels have been put in their slots, so the column counts towards the
  // width.
  const double width = _boxes_container->getBounds(_boxes_container).width;
  // The container's origin is the centre of the first square, not the left edge of the board,
  // hence the added B / 2. A width of 1000 with B = 180 gives 725 - 500 + 90 + 50 = 365.
  _boxes_container->setX(BOARD_CENTRE_X - width / 2 + B / 2 + BOARD_SHIFT_X);
  _boxes_container->setY(BOARD_TOP + B / 2);
  // Taken in the activity's own coordinates, the ones mouseX() and mouseY() use, and only after
  // the container has reached its final place.
  _dragging_area = _boxes_container->getBounds(this);
}

// The noughts picture is added last and lies over the cross. setPlayerDisplay relies on that
// order: it shows or hides only the upper one.
void Noughts::initPlayerDisplay() {
  auto display = std::make_shared<platform::Sprite>();
  display->setName("player_display");
  auto cross = centred(_sl->getBitmap("display_cross"));
  cross->setName("cross");
  display->addChild(std::move(cross));
  auto noughts = centred(_sl->getBitmap("display_noughts"));
  noughts->setName("noughts");
  display->addChild(std::move(noughts));
  display->setX(DISPLAY_X);
  display->setY(DISPLAY_Y);
  display->setMouseEnabled(false);
  display->setMouseChildren(false);
  _player_display = content_layer->addChild(std::move(display));
}

void Noughts::initModePopup() {
  auto popup = std::make_shared<platform::Sprite>();
  popup->setName("play_mode_popup");
  // Two filled shapes make the frame: the panel of 400 drawn over the one of 420 leaves a border
  // 10 wide on each side.
  popup->graphics().beginFill(INSTRUCTIONS_COLOR);
  popup->graphics().drawRoundRect(-MODE_FRAME / 2, -MODE_FRAME / 2, MODE_FRAME, MODE_FRAME, MODE_CORNER, MODE_CORNER);
  popup->graphics().endFill();
  popup->graphics().beginFill(WHITE);
  popup->graphics().drawRoundRect(-MODE_PANEL / 2, -MODE_PANEL / 2, MODE_PANEL, MODE_PANEL, MODE_CORNER, MODE_CORNER);
  popup->graphics().endFill();
  popup->setMouseEnabled(false);

  auto title = std::make_shared<platform::TextField>();
  title->setName("title");
  title->setWidth(MODE_PANEL);
  title->setHeight(MODE_TITLE_HEIGHT);
  title->setMultiline(true);
  title->setWordWrap(true);
  title->setSelectable(false);
  title->setEmbedFonts(true);
  title->setDefaultTextFormat(_mode_title_textformat);
  title->setText("CHOOSE A PLAY MODE:");
  TextUtils::setTextPosition(*title, -MODE_PANEL / 2, -MODE_PANEL / 2 + title->textHeight());
  popup->addChild(std::move(title));

  for (const char* name : {CPU_BUTTON, REAL_BUTTON}) {
    const bool cpu = std::string(name) == CPU_BUTTON;
    auto button = holdingCentred(_sl->getBitmap(cpu ? "cpu_player" : "real_player"));
    button->setName(name);
    button->setButtonMode(true);
    // The button itself becomes the target of a press, so onModeSelectedHandler can tell the modes
    // apart by its name.
    button->setMouseChildren(false);
    const double half = button->width() / 2;
    // The buttons stand on either side of the pop-up's centre. If one is 160 wide, they are at
    // -100 and 100, with 40 between them.
    button->setX(cpu ? -half - MODE_BUTTON_GAP : half + MODE_BUTTON_GAP);
    popup->addChild(std::move(button));
  }
  popup->setX(MODE_X);
  popup->setY(MODE_Y);
  // A child of the activity and not of content_layer, so locking the board with setMouseChildren
  // does not lock the choice of mode.
  _play_mode_popup = addChild(std::move(popup));
  showPlayModePopup(false);
}

// Every game starts with the choice of mode; the deal and the opening of the board wait for
// onModeSelectedHandler.
void Noughts::startGame() {
  content_layer->setVisible(true);
  initFishMascot();
  showPlayModePopup(true);
}

void Noughts::freeze(bool frozen) {
  _frozen = frozen;
  if (content_layer) content_layer->setMouseChildren(!frozen);
  // Only a top-bar pop-up freezes the game, and it has replaced the waiting message.
  if (frozen) _thinking_shown = false;
  // The computer's thinking time ran out while the game was frozen, so its move is made now.
  if (!frozen && _vandrelo_move_pending) moveVandrelo();
}

// Ends whatever could still call back: tweens, the drag, the three timers and the listeners. The
// board and the mode pop-up are made only in initGame, which is why their pointers are tested.
void Noughts::dispose() {
  CorvessaActivity::dispose();
  _motion.release();
  endDrag();
  _vandrelo_move_pending = false;
  if (_boxes_container)
    _boxes_container->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Noughts::onBoxesMouseHandler);
  if (_play_mode_popup)
    _play_mode_popup->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Noughts::onModeSelectedHandler);
  if (_swap_player_timer) {
    _swap_player_timer->reset();
    _swap_player_timer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &Noughts::swapPlayer);
  }
  if (_vandrelo_timer) {
    _vandrelo_timer->reset();
    _vandrelo_timer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &Noughts::vandreloMove);
  }
  if (_gameover_timer) {
    _gameover_timer->reset();
    _gameover_timer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this,
                                         &Noughts::onGameoverTimerComplete);
  }
  if (_word_channel) _word_channel->stop();
}

// Resets the game and deals new words. Noughts begins, so with the computer as opponent the person
// always moves first.
void Noughts::shuffleBoxes() {
  _current_player = NOUGHTS_PLAYER;
  setPlayerDisplay(NOUGHTS);
  _is_result_spare = false;
  _picked_count = 0;
  _random_picked = -1;
  _picked_list.assign(TOTAL_BOXES, false);
  for (platform::Sprite* light : _win_ligths) light->setVisible(false);

  _random_images_sequence = Random::getRandomizedSequence(_gameAssetsLoader->getVocabDataLenght());
  // Gives each label its slot. If entry 3 of this sequence is 7, label 3 still belongs to square 3
  // but waits in slot 7 of the column. The same lookup finds its way home after a failed drag.
  _random_drag_sequence = Random::getRandomizedSequence(TOTAL_BOXES);

  for (int i = 0; i < TOTAL_BOXES; ++i) {
    platform::Sprite& square = *_image_boxes[i];
    auto* image = static_cast<platform::Bitmap*>(square.getChildByName("image"));
    const int entry = entryOf(i);
    auto picture = entry >= 0 ? _gameAssetsLoader->getTopicImageByIndex(entry) : nullptr;
    // Replaces the old picture even when the entry has none; the centring below then uses the new
    // size.
    image->setBitmapData(picture ? picture->bitmapData() : nullptr);
    image->setSmoothing(true);
    image->setX(-image->width() / 2);
    image->setY(-image->height() / 2);
    square.getChildByName(NOUGHTS)->setVisible(false);
    square.getChildByName(CROSSES)->setVisible(false);
    // playWinningAnimation hides the backgrounds of the winning line, so they have to come back
    // for the next game.
    square.getChildByName("back")->setVisible(true);

    platform::Sprite& label = *_drag_boxes[i];
    auto& field = static_cast<platform::TextField&>(*label.getChildByName("label"));
    field.setText(wordOf(i));
    shapeArabic(field);
    TextUtils::fitTextInField(field, LABEL_FIT_STEPS, LABEL_FIT_MAX);
    // The field's height is measured after shaping and fitting, since both can change it.
    TextUtils::setTextPosition(field, -DRAG_BOX_SIZE / 2, -LABEL_TEXT_RAISE - field.textHeight() / 2);
    const platform::Point home = _intial_drag_positions[_random_drag_sequence[i]];
    label.setX(home.x);
    label.setY(home.y);
    // Undoes takeSquare, which hides a used label and stops it taking the mouse.
    label.setVisible(true);
    label.setMouseEnabled(true);
  }
  _score_matrix->resetMatrix();
}

void Noughts::showPlayModePopup(bool show) {
  _play_mode_popup->setVisible(show);
  _play_mode_popup->setMouseChildren(show);
  if (show) {
    // Adding it again brings it to the front, above anything added to the activity since.
    addChild(static_cast<platform::DisplayObject*>(_play_mode_popup));
    _play_mode_popup->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Noughts::onModeSelectedHandler);
  } else {
    _play_mode_popup->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Noughts::onModeSelectedHandler);
  }
}

void Noughts::onModeSelectedHandler(platform::MouseEvent& event) {
  auto* pressed = dynamic_cast<platform::DisplayObject*>(event.target());
  const std::string name = pressed ? pressed->name() : "";
  // Presses elsewhere on the pop-up are ignored, and it stays open until a mode is chosen.
  if (name != CPU_BUTTON && name != REAL_BUTTON) return;
  showPlayModePopup(false);
  _is_opponent_vandrelo = name == CPU_BUTTON;
  // Chosen while a top-bar pop-up is open, the board waits for it to close.
  content_layer->setMouseChildren(!_frozen);
  // The first game uses the deal already made in initGraphics; later ones need a new one.
  if (_isFirstTime)
    _isFirstTime = false;
  else
    shuffleBoxes();
  activateBoxDrag();
}

// Locks or opens the whole board and dims the labels while it is locked.
void Noughts::activateBoxes(bool on) {
  _boxes_container->setMouseChildren(on);
  for (platform::Sprite* label : _drag_boxes) label->setAlpha(on ? 1 : LOCKED_ALPHA);
}

// Opens the board for a person's move. pickUp takes the listener off again, so each move, and each
// label sent home without losing the turn, needs this call.
void Noughts::activateBoxDrag() {
  activateBoxes(true);
  _boxes_container->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Noughts::onBoxesMouseHandler);
}

void Noughts::onBoxesMouseHandler(platform::MouseEvent& event) {
  if (event.type() == platform::MouseEvent::MOUSE_DOWN)
    pickUp(event);
  else
    drop();
}

// Starts a drag if the press was on a label. The stage's mouse-up and the frame handler both hang
// on _dragging, so endDrag removes them together.
void Noughts::pickUp(platform::MouseEvent& event) {
  auto* label = dynamic_cast<platform::Sprite*>(event.target());
  auto found = std::find(_drag_boxes.begin(), _drag_boxes.end(), label);
  if (found == _drag_boxes.end() || !stage()) return;

  // No second drag can start before this one has been settled.
  _boxes_container->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Noughts::onBoxesMouseHandler);
  // Heard on the stage: the pointer may be let go anywhere, also off the label it drags.
  stage()->on(platform::MouseEvent::MOUSE_UP, _dragging, [this](platform::Event&) { drop(); });
  // Adding it again lifts the label above the squares and the other labels while it moves.
  _boxes_container->addChild(static_cast<platform::DisplayObject*>(label));
  _curr_box_dragged = label;
  _curr_box_dragged_index = VisualUtils::indexInName(*label);
  label->startDrag(false, _boxes_container->getBounds(_boxes_container));
  _frame_count = 0;
  _curr_over_image = -1;
  on(platform::Event::ENTER_FRAME, _dragging, [this](platform::Event& frame) { onEnterFrameHandler(frame); });
}

// Looks at the position only once in every _check_pos_freq frames, to move the highlight and to
// notice a pointer that has left the board.
void Noughts::onEnterFrameHandler(platform::Event&) {
  if (++_frame_count < _check_pos_freq) return;
  _frame_count = 0;
  // Leaving the area ends the drag as a miss would: the label flies home, and the same player may
  // try again.
  if (!_dragging_area.contains(mouseX(), mouseY())) {
    const int index = _curr_box_dragged_index;
    endDrag();
    _selection_light->setVisible(false);
    activateBoxes(false);
    bringCurrentBoxDraggedHome(index, true);
    _curr_box_dragged_index = -1;
    return;
  }
  _new_over_image = checkBoxPosition(_curr_box_dragged_index);
  if (_new_over_image < 0) {
    _selection_light->setVisible(false);
  } else if (_new_over_image != _curr_over_image) {
    _selection_light->setVisible(true);
    _image_boxes[_new_over_image]->addChildAt(static_cast<platform::DisplayObject*>(_selection_light.get()), 1);
  }
  // Stored also when it is -1, so that a label which leaves a square and comes back to it lights
  // it up again.
  _curr_over_image = _new_over_image;
}

void Noughts::drop() {
  // Both are copied first, because endDrag clears the label pointer.
  const int index = _curr_box_dragged_index;
  platform::Sprite* label = _curr_box_dragged;
  endDrag();
  if (!label) return;
  // The board stays locked until the label is home or the turn has changed, whichever this move
  // leads to.
  activateBoxes(false);

  const int k = checkBoxPosition(index);
  if (k >= 0) _selection_light->setVisible(false);
  // Missing every square or hitting one already taken costs nothing: the player keeps the turn.
  if (k < 0 || _picked_list[k]) {
    // Passing true reopens the board when the label arrives, since no timer will do it.
    bringCurrentBoxDraggedHome(index, true);
  } else if (wordOf(index) == wordOf(k)) {
    // Compares words and not numbers. With a topic of four words, squares 1 and 5 show the same
    // entry, and either label is right on either square.
    ++_picked_count;
    playResultSound(true, RIGHT_VOLUME);
    const int entry = entryOf(k);
    if (auto recording = entry >= 0 ? _gameAssetsLoader->getSoundByIndex(entry) : nullptr) {
      // Straight to the device: the learner hears the word even with the game's sounds muted.
      if (_word_channel) _word_channel->stop();
      _word_channel = recording->play(scope());
    }
    takeSquare(k, *label);
    endOfMoveCheck();
  } else {
    playResultSound(false, WRONG_VOLUME);
    // A wrong word costs the turn. The board is not reopened on arrival, because swapPlayer
    // decides who moves next.
    bringCurrentBoxDraggedHome(index, false, true);
    showWrongLight(k);
  }
  _curr_box_dragged_index = -1;
}

// Ends the pointer's hold on the dragged label; the label stays where it is.
void Noughts::endDrag() {
  _dragging.release();
  if (_curr_box_dragged) _curr_box_dragged->stopDrag();
  _curr_box_dragged = nullptr;
}

// Returns the square whose centre is nearer to the label's centre than half a square's width, or
// -1. Both lie in the same container, so their coordinates compare directly. With a width of 180
// the limit is 90: an offset of 50, 60 is about 78 away and hits, while 70, 70 is about 99 and
// misses.
int Noughts::checkBoxPosition(int labelNumber) const {
  if (labelNumber < 0) return -1;
  const platform::Sprite& label = *_drag_boxes[labelNumber];
  for (int i = 0; i < TOTAL_BOXES; ++i) {
    const platform::Sprite& square = *_image_boxes[i];
    if (std::hypot(label.x() - square.x(), label.y() - square.y()) < IMAGE_BOX_SIZE * 0.5) return i;
  }
  return -1;
}

// Callers ask for either reactivate or passTurn. The first lets the same player go on as soon as
// the label lands; the second leaves the board locked until the swap timer has changed the turn.
void Noughts::bringCurrentBoxDraggedHome(int index, bool reactivate, bool passTurn) {
  if (passTurn) {
    _swap_player_timer->reset();
    _swap_player_timer->start();
  }
  platform::Sprite& label = *_drag_boxes[index];
  const platform::Point home = _intial_drag_positions[_random_drag_sequence[index]];
  platform::TweenOptions options;
  options.owner = &_motion;
  if (reactivate) options.onComplete = [this] { activateBoxDrag(); };
  platform::Tween::to(label, HOME_SECONDS, {{"x", home.x}, {"y", home.y}}, options);
}

// Records a won square for the current player, so it must run before the turn changes. Hiding the
// label also marks it as used, which labelForVandrelo relies on.
void Noughts::takeSquare(int square, platform::Sprite& label) {
  _picked_list[square] = true;
  label.setVisible(false);
  label.setMouseEnabled(false);
  _image_boxes[square]->getChildByName(_players_names[_current_player])->setVisible(true);
  // Turns the number into row and column: square 5 is row 1, column 2.
  _score_matrix->setScore(square / SIDE, square % SIDE, _current_player);
}

void Noughts::endOfMoveCheck() {
  // A win is tested before the full board, so a line completed with the ninth square counts as a
  // win and not as a draw. The turn does not change here, which lets gameOver read the winner from
  // _current_player.
  if (_score_matrix->checkScore(_current_player)) {
    playWinningAnimation();
    _gameover_timer->reset();
    _gameover_timer->start();
  } else if (_picked_count < TOTAL_BOXES) {
    _swap_player_timer->reset();
    _swap_player_timer->start();
  } else {
    _is_result_spare = true;
    gameOver();
  }
}

void Noughts::showWrongLight(int square) {
  _image_boxes[square]->addChildAt(static_cast<platform::DisplayObject*>(_wrong_light.get()), 1);
  // The last fade left it at zero, so it has to be made opaque before it fades again.
  _wrong_light->setAlpha(1);
  platform::TweenOptions options;
  options.owner = &_motion;
  platform::Tween::to(*_wrong_light, RED_FADE_SECONDS, {{"alpha", 0.0}}, options);
}

void Noughts::setPlayerDisplay(const std::string& name) {
  // Hiding the noughts picture uncovers the cross beneath it.
  _player_display->getChildByName("noughts")->setVisible(name == NOUGHTS);
}

// Passes the turn and then either opens the board for a person or starts the computer's thinking
// time. The computer only ever plays crosses.
void Noughts::swapPlayer(platform::TimerEvent&) {
  _current_player = (_current_player + 1) % 2;
  setPlayerDisplay(_players_names[_current_player]);
  if (_current_player == CROSSES_PLAYER && _is_opponent_vandrelo) {
    _vandrelo_timer->reset();
    _vandrelo_timer->start();
    // An open top-bar pop-up stays as it is; the computer waits for it.
    if (!_frozen) {
      setPopupAspect(POPUP_VOCAB, false);
      setPopupText("VANDRELO IS THINKING", "please wait ...", "", true, false);
      showPopUp();
      _thinking_shown = true;
    }
  } else {
    activateBoxDrag();
  }

  platform::TweenOptions grow;
  grow.owner = &_motion;
  grow.ease = platform::Ease::BounceInOut;
  platform::Tween::to(*_player_display, PULSE_SECONDS, {{"scaleX", PULSE_SCALE}, {"scaleY", PULSE_SCALE}}, grow);
  // The shrinking starts when the growing ends. With overwrite off, it does not replace the tween
  // that is still growing the same sprite.
  platform::TweenOptions shrink = grow;
  shrink.delay = PULSE_SECONDS;
  shrink.overwrite = false;
  platform::Tween::to(*_player_display, PULSE_SECONDS, {{"scaleX", 1.0}, {"scaleY", 1.0}}, shrink);
}

void Noughts::vandreloMove(platform::TimerEvent&) {
  // A move due under an open pop-up is only noted; freeze makes it when the game is released.
  if (_frozen) {
    _vandrelo_move_pending = true;
    return;
  }
  moveVandrelo();
}

// Chooses the square at once but takes it only when the label has arrived, after one second's wait
// and one of flight. The square and the label are kept in members for completeVandreloMove.
void Noughts::moveVandrelo() {
  _vandrelo_move_pending = false;
  // Closes the waiting message only if it is the one on show, so that no other pop-up is closed in
  // its place.
  if (_thinking_shown) showPopUp(false);
  _thinking_shown = false;

  const int square = chooseVandreloSquare(*_score_matrix, _picked_list);
  if (square < 0) return;
  ++_picked_count;
  _random_picked = square;
  _vandrelo_label = labelForVandrelo(square);
  platform::Sprite& label = *_drag_boxes[_vandrelo_label];
  // The locked board shows its labels dimmed, and the one that moves should stand out.
  label.setAlpha(1);
  _boxes_container->addChild(static_cast<platform::DisplayObject*>(&label));
  const platform::Point target = squareCentre(square);
  platform::TweenOptions options;
  options.owner = &_motion;
  options.delay = VANDRELO_DELAY_SECONDS;
  options.onComplete = [this] { completeVandreloMove(); };
  platform::Tween::to(label, VANDRELO_FLIGHT_SECONDS, {{"x", target.x}, {"y", target.y}}, options);
}

// Takes a square that completes a line for crosses if there is one, then one that would complete a
// line for noughts, and otherwise a random free one. The matrix answers with row and column: 1 and
// 2 become square 5.
int Noughts::chooseVandreloSquare(ScoreMatrix& board, const std::vector<bool>& taken) {
  std::vector<int> move = board.checkNextWinningMoveFor(CROSSES_PLAYER);
  if (move.empty()) move = board.checkNextWinningMoveFor(NOUGHTS_PLAYER);
  if (!move.empty()) return move[0] * SIDE + move[1];
  // With no square free, the loop below would never end.
  if (std::find(taken.begin(), taken.end(), false) == taken.end()) return -1;
  int square;
  do {
    square = Random::getRandomInt(0, TOTAL_BOXES);
  } while (taken[square]);
  return square;
}

// The square's own label; when a topic repeats words and a player has already used that one on
// another square of the same word, a free label with the same word.
int Noughts::labelForVandrelo(int square) const {
  // With a topic of four words, squares 1 and 5 share a word. If a player has put label 1 on
  // square 5, the computer taking square 1 finds label 1 hidden and uses label 5.
  if (_drag_boxes[square]->visible()) return square;
  for (int i = 0; i < TOTAL_BOXES; ++i)
    if (_drag_boxes[i]->visible() && wordOf(i) == wordOf(square)) return i;
  // Each word has as many labels as squares, and a taken square uses up one label of its word, so
  // for a free square the search above finds one.
  return square;
}

void Noughts::completeVandreloMove() {
  playResultSound(true, RIGHT_VOLUME);
  takeSquare(_random_picked, *_drag_boxes[_vandrelo_label]);
  endOfMoveCheck();
}

// Translates the winning line into three squares. Index 1 means 3, 4, 5 as a row, 1, 4, 7 as a
// column and 0, 4, 8 as a diagonal; the other diagonal is 2, 4, 6.
void Noughts::playWinningAnimation() {
  const ScoreMatrix::WinningLine& found = _score_matrix->getWinningLine();
  const int index = found.index;
  std::vector<int> squares;
  if (found.line == ScoreMatrix::LINE_TYPE_ROW)
    squares = {index * SIDE, index * SIDE + 1, index * SIDE + 2};
  else if (found.line == ScoreMatrix::LINE_TYPE_COL)
    squares = {index, index + SIDE, index + 2 * SIDE};
  else if (index == 1)
    squares = {0, 4, 8};
  else
    squares = {2, 4, 6};
  for (int j = 0; j < SIDE; ++j) {
    platform::Sprite& square = *_image_boxes[squares[j]];
    square.getChildByName("back")->setVisible(false);
    _win_ligths[j]->setVisible(true);
    _win_ligths[j]->setX(square.x());
    _win_ligths[j]->setY(square.y());
  }
}

void Noughts::onGameoverTimerComplete(platform::TimerEvent&) { gameOver(); }

// Reached straight from the last move of a draw, or after the pause that shows a winning line. The
// draw is tested first, because _current_player then names only whoever moved last.
void Noughts::gameOver() {
  content_layer->setMouseChildren(false);
  _is_game_over = true;
  if (_is_result_spare) {
    setPopupAspect(POPUP_NOTBAD);
    setPopupText(" IT'S A DRAW!", "Nobody won that game!", PLAY_AGAIN, true, true);
  } else if (_is_opponent_vandrelo && _current_player == CROSSES_PLAYER) {
    setPopupAspect(POPUP_BAD);
    setPopupText(" You Lose!", "computer wins!", PLAY_AGAIN, true, true);
  } else if (_is_opponent_vandrelo) {
    setPopupAspect(POPUP_WELLDONE);
    setPopupText(" Well Done!", "You win!", PLAY_AGAIN, true, true);
  } else {
    setPopupAspect(POPUP_WELLDONE);
    setPopupText(" Well Done!", _players_names[_current_player] + " wins!", PLAY_AGAIN, true, true);
  }
}

// Square i and label i show the entry at position i of the deal; a topic of fewer than nine
// words repeats them in order. -1 for a topic without words.
int Noughts::entryOf(int position) const {
  // With five words, position 7 shows the entry at place 2 of the order. The test for zero also
  // keeps the remainder from dividing by it.
  const int count = static_cast<int>(_random_images_sequence.size());
  return count == 0 ? -1 : _random_images_sequence[position % count];
}

std::string Noughts::wordOf(int position) const {
  // An entry of -1 must not reach the vocabulary lookup, so a topic without words gives empty
  // text.
  const int entry = entryOf(position);
  return entry < 0 ? "" : _gameAssetsLoader->getVocabData(entry, "value");
}

platform::Point Noughts::squareCentre(int square) const {
  // The square's background is centred on its origin, so its position is already its centre, and a
  // label's position is measured the same way.
  return {_image_boxes[square]->x(), _image_boxes[square]->y()};
}
