/*
 * Presents ten words of a topic in two views over one shared order: arrRandomIndexes[p] is the
 * item behind grid box p and single-view position p. initGame makes the drawing helper, then
 * startGame runs main, which deals the order, builds the grid and the hidden single view, and adds
 * the button that swaps them. A press plays a word; in the grid it also locks the boxes for a
 * moment, while in the single view it locks the view until the word's channel ends. Code that
 * silences sounds during play must call releaseSingleViewIfSilenced next, or that view could stay
 * locked.
 */
#include "games/recognition/Introduction.h"

#include <algorithm>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/Random.h"
#include "activity/SoundsManager.h"
#include "activity/SpritesheetLoader.h"
#include "activity/TextUtils.h"
#include "activity/VisualUtils.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* ASSETS_SHEET = "introduction/img/introduction_assets";
constexpr const char* TITLE = "INTRODUCTION";
constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000;

// How many words are presented, whatever the topic's size.
constexpr int WORDS_SHOWN = Introduction::_rows * Introduction::_columns;

// The grid, in content_layer.
constexpr double BOX_SIDE = 260, BOX_CORNER = 20;
// Steps run from corner to corner: 280 leaves 20 between boxes 260 wide, and 330 leaves room for
// the label, which spans 265 to 315 under its box, plus 15 before the next row.
constexpr double BOX_STEP_X = 280, BOX_STEP_Y = 330;
constexpr double LABEL_WIDTH = 260, LABEL_HEIGHT = 50, LABEL_Y = 265;
constexpr int LABEL_TEXT_WIDTH = 250, LABEL_TEXT_HEIGHT = 50, LABEL_TEXT_SIZE = 28;
constexpr double LABEL_TEXT_X = 5;

// The single view, within its container.
constexpr double SINGLE_X = 465, SINGLE_Y = 200;
constexpr double SINGLE_SIDE = 520, SINGLE_LINE = 2, SINGLE_CORNER = 20;
constexpr double SINGLE_PICTURE_SCALE = 2;
// The plate starts 10 under the 520 square and is as wide as it.
constexpr double SINGLE_LABEL_WIDTH = 520, SINGLE_LABEL_HEIGHT = 100, SINGLE_LABEL_Y = 530;
constexpr int SINGLE_TEXT_WIDTH = 500, SINGLE_TEXT_HEIGHT = 100, SINGLE_TEXT_SIZE = 56;
constexpr double SINGLE_TEXT_X = 5;
constexpr int SINGLE_FIT_STEPS = 20, SINGLE_FIT_MAX_SIZE = 44;
constexpr int COUNTER_WIDTH = 500, COUNTER_HEIGHT = 100, COUNTER_SIZE = 44;
constexpr std::uint32_t COUNTER_COLOUR = 0xA2DDF7;
constexpr double COUNTER_Y = -100;
constexpr double NEXT_X = 555, PREV_X = -105, ARROW_Y = 240;

// The words of Arabic and Chinese are drawn in device fonts, their grid labels this much larger.
constexpr int DEVICE_FONT_EXTRA = 10;

constexpr double TOGGLE_X = 1330, TOGGLE_Y = 736;

// The lock outlasts the 200 ms wait before the other labels begin to fade, but not their whole
// fade, which ends at about 600 ms.
constexpr double GRID_LOCK_MS = 500;
constexpr double LABEL_FADE_DELAY_MS = 200;
constexpr double FADE_SECONDS = 0.4;
constexpr double POP_SECONDS = 0.2, POP_SCALE = 0.9;

// Wraps a bitmap in a sprite, so that an arrow can take button mode, a name and a press listener
// as one object.
std::shared_ptr<platform::Sprite> holding(std::shared_ptr<platform::Bitmap> picture) {
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->addChild(std::move(picture));
  return sprite;
}

}  // namespace

// The topic flags are set before loadAssets is called, so that the loader already knows that
// sounds and pictures are wanted when the request is made.
Introduction::Introduction(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app) {
  _komica_font = KOMICA_FONT;
  _chalk_font = CHALK_FONT;
  if (_language == "arabic")
    _game_font = ADOBE_ARABIC_FONT;
  else if (isChinese())
    _game_font = ARIAL_BOLD_FONT;
  else
    _game_font = CHALK_FONT;

  _game_instructions = "\nClick the images and listen carefully. \n ";
  _gameAssetsLoader->hasToLoadTopicSounds = true;
  _gameAssetsLoader->hasToLoadTopicImages = true;

  loadAssets("vocab.xml", "word", {"picture", "trans", "mot", "son"},
             _language == "arabic" ? ADOBE_ARABIC_FONT : _chalk_font, TITLE);

  sl = std::make_unique<SpritesheetLoader>();
  sl->scope().tieTo(&scope());
  sl->loadSpritesheet(ASSETS_SHEET, true);
}

Introduction::~Introduction() = default;

void Introduction::initGame() {
  initGraphics();
  showInstructions("start");
  activateTopBar(true);
}

// main builds boxes, labels and the counter with vu, so initGame has to run before startGame.
void Introduction::initGraphics() { vu = std::make_shared<VisualUtils>(); }

void Introduction::startGame() {
  setBoardPressable(true);
  main();
}

// Freezing also silences the current word; unfreezing gives the presses back but does not resume
// it. The channel is stopped before the release, because the release acts only on a channel that
// no longer plays.
void Introduction::freeze(bool frozen) {
  if (!content_layer) return;
  setBoardPressable(!frozen);
  if (!frozen) return;
  if (soundChannel) soundChannel->stop();
  releaseSingleViewIfSilenced();
}

// The pointers and timers are tested because some may never have been set: a topic without words
// builds no board, and the protection timer exists only after a first grid press.
void Introduction::dispose() {
  CorvessaActivity::dispose();
  _motion.release();

  if (btn_grid_single)
    btn_grid_single->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this,
                                         &Introduction::onGridSingleClickEventHandler);
  for (platform::Sprite* box : _boxes)
    box->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Introduction::onBoxClickEventHandler);
  if (sp_prev)
    sp_prev->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Introduction::onPrevClickEventHandler);
  if (sp_next)
    sp_next->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Introduction::onNextClickEventHandler);
  // The view carries this listener only while it is the one shown, so there may be none to remove
  // here.
  if (_boxSingleView)
    _boxSingleView->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Introduction::playSingleImageSound);

  if (_myTimer) {
    _myTimer->removeEventListener(platform::TimerEvent::TIMER, this, &Introduction::timerListener);
    _myTimer.reset();
  }
  if (_snd_protection_timer) {
    _snd_protection_timer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this,
                                               &Introduction::onProtectionTimerCompleteHandler);
    _snd_protection_timer.reset();
  }
  // This can be the same channel as soundChannel. Its listener is taken off before the stop below,
  // so no completion can reach the disposed view.
  if (_singleViewChannel) {
    _singleViewChannel->removeEventListener(platform::Event::SOUND_COMPLETE, this,
                                            &Introduction::onSingleViewSoundCompleteHandler);
    _singleViewChannel.reset();
  }
  if (soundChannel) soundChannel->stop();
}

void Introduction::main() {
  // A topic without words has nothing to present: the board stays empty.
  if (!_gameAssetsLoader || _gameAssetsLoader->getVocabDataLenght() == 0) return;

  // The button carries both faces and shows the one of the view a press leads to: the grid is open
  // first, so "single" shows and "grid" is hidden. The press handler finds the faces by these
  // names.
  auto toggle = std::make_shared<platform::Sprite>();
  auto gridFace = sl->getBitmap("grid");
  gridFace->setName("grid");
  gridFace->setVisible(false);
  toggle->addChild(std::move(gridFace));
  auto singleFace = sl->getBitmap("single");
  singleFace->setName("single");
  toggle->addChild(std::move(singleFace));
  toggle->setName("btn_grid_single");
  toggle->setX(TOGGLE_X);
  toggle->setY(TOGGLE_Y);
  toggle->setButtonMode(true);
  btn_grid_single = content_layer->addChild(std::move(toggle));
  btn_grid_single->addEventListener(platform::MouseEvent::MOUSE_DOWN, this,
                                    &Introduction::onGridSingleClickEventHandler);

  // The order must be dealt first, since both views read arrRandomIndexes while they are being
  // built.
  deal();
  initBoxes();
}

// Takes the items for the ten places, then shuffles the places. With 30 words, the first ten
// entries of perm are used; with 6 words, places 6 to 9 keep item 0.
void Introduction::deal() {
  const int n = _gameAssetsLoader->getVocabDataLenght();
  const std::vector<int> perm = Random::getRandomizedSequence(n, 0);
  // A topic with fewer words than places fills the rest with its first word.
  arrIndexesDrags.assign(WORDS_SHOWN, 0);
  for (int t = 0; t < WORDS_SHOWN && t < n; ++t) arrIndexesDrags[t] = perm[t];

  // If p starts with 3, grid box 0 gets arrIndexesDrags[3]. For a small topic this second shuffle
  // spreads the repeated first word over the grid instead of leaving the repeats at its end.
  const std::vector<int> p = Random::getRandomizedSequence(WORDS_SHOWN, 0);
  arrRandomIndexes.assign(WORDS_SHOWN, 0);
  for (int g = 0; g < WORDS_SHOWN; ++g) arrRandomIndexes[g] = arrIndexesDrags[p[g]];
}

void Introduction::initBoxes() {
  initGrid();
  initSingleView();
}

// Lays the boxes out row by row. Box 7 falls in column 7 % 5 = 2 and row 7 / 5 = 1, so it stands
// at x = 2 * 280 + 32 = 592 and y = 330 + 90 = 420.
void Introduction::initGrid() {
  auto grid = std::make_shared<platform::Sprite>();
  grid->setName("grid");
  _allBoxesGrid = content_layer->addChild(std::move(grid));
  _boxes.clear();

  const bool device = wordsInDeviceFonts();
  for (int g = 0; g < WORDS_SHOWN; ++g) {
    const int item = arrRandomIndexes[g];
    auto box = vu->drawEmptyBoxWithBlackOutline(BOX_SIDE, BOX_SIDE, BOX_CORNER);
    box->setName("box_" + std::to_string(g));
    box->setX((g % _columns) * BOX_STEP_X + offsetX);
    box->setY((g / _columns) * BOX_STEP_Y + offsetY);
    box->setScaleX(SCALE_VALUE);
    box->setScaleY(SCALE_VALUE);
    box->setButtonMode(true);

    getPictureBox(*box);
    auto* picture = static_cast<platform::Bitmap*>(box->getChildByName("content"));
    // The data goes in before the size is read, because the centring depends on it: a picture 200
    // wide is placed at x = (260 - 200) / 2 = 30.
    picture->setBitmapData(pictureOf(item));
    picture->setX((BOX_SIDE - picture->width()) / 2);
    picture->setY((BOX_SIDE - picture->height()) / 2);

    auto label = vu->createDrag(LABEL_WIDTH, LABEL_HEIGHT, BOX_CORNER);
    label->setName("label");
    label->setY(LABEL_Y);
    // An alpha of exactly 0 is what marks a label as hidden for onBoxClickEventHandler, which
    // fades in no other.
    label->setAlpha(0);
    label->setScaleX(SCALE_VALUE);
    label->setScaleY(SCALE_VALUE);
    auto field = vu->createTextField(wordOf(item), LABEL_TEXT_SIZE + (device ? DEVICE_FONT_EXTRA : 0), _game_font,
                                     LABEL_TEXT_WIDTH, LABEL_TEXT_HEIGHT, BLACK, !device);
    field->setX(LABEL_TEXT_X);
    shapeArabic(*field);
    label->addChild(std::move(field));
    box->addChild(std::move(label));

    box->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Introduction::onBoxClickEventHandler);
    // Boxes are appended in the order of g, so a box's place in _boxes is also its place in
    // arrRandomIndexes. The press handler relies on this.
    _boxes.push_back(_allBoxesGrid->addChild(std::move(box)));
  }
}

// Adds an empty bitmap that the caller fills. initGrid looks it up by the name "content" and casts
// it without a check, so name and type must stay as they are.
void Introduction::getPictureBox(platform::Sprite& box) {
  auto picture = std::make_shared<platform::Bitmap>(nullptr, true);
  picture->setName("content");
  box.addChild(std::move(picture));
}

// Builds the view hidden, with the word at currentImage already in place but not spoken. Later
// changes go through showImage, which reuses the pointers kept here instead of building new
// objects.
void Introduction::initSingleView() {
  auto view = std::make_shared<platform::Sprite>();
  view->setName("single_view");
  view->setX(SINGLE_X);
  view->setY(SINGLE_Y);
  view->setVisible(false);
  _boxSingleView = content_layer->addChild(std::move(view));

  // The frame's origin is the square's centre, so that its pop grows about the middle.
  auto frame = std::make_shared<platform::Sprite>();
  frame->setName("single_bg");
  frame->setX(SINGLE_SIDE / 2);
  frame->setY(SINGLE_SIDE / 2);
  auto square = std::make_shared<platform::Sprite>();
  square->setName("single_inner_bg");
  square->graphics().lineStyle(SINGLE_LINE, BLACK);
  square->graphics().beginFill(WHITE);
  square->graphics().drawRoundRect(0, 0, SINGLE_SIDE, SINGLE_SIDE, SINGLE_CORNER, SINGLE_CORNER);
  square->graphics().endFill();
  // The frame sits at 260, 260 and the square is moved back by 260 both ways, so at full scale the
  // square's corner falls on the view's origin. The picture, a sibling of the frame, can therefore
  // be centred in plain 0 to 520 coordinates.
  square->setX(-SINGLE_SIDE / 2);
  square->setY(-SINGLE_SIDE / 2);
  single_inner_bg = frame->addChild(std::move(square));
  single_bg = _boxSingleView->addChild(std::move(frame));

  const int item = arrRandomIndexes[currentImage];
  auto picture = std::make_shared<platform::Bitmap>(pictureOf(item), true);
  picture->setName("content");
  // The scale is set before the centring, which needs the enlarged size: a picture 200 wide
  // measures 400 and goes to x = 60.
  picture->setScaleX(SINGLE_PICTURE_SCALE);
  picture->setScaleY(SINGLE_PICTURE_SCALE);
  picture->setX((SINGLE_SIDE - picture->width()) / 2);
  picture->setY((SINGLE_SIDE - picture->height()) / 2);
  bmp_content_single = _boxSingleView->addChild(std::move(picture));

  const bool device = wordsInDeviceFonts();
  auto plate = vu->createDrag(SINGLE_LABEL_WIDTH, SINGLE_LABEL_HEIGHT, BOX_CORNER);
  plate->setName("label");
  plate->setY(SINGLE_LABEL_Y);
  auto word = vu->createTextField(wordOf(item), SINGLE_TEXT_SIZE + (device ? DEVICE_FONT_EXTRA : 0), _game_font,
                                  SINGLE_TEXT_WIDTH, SINGLE_TEXT_HEIGHT, BLACK, !device);
  word->setX(SINGLE_TEXT_X);
  shapeArabic(*word);
  _label_text_field_single = plate->addChild(std::move(word));
  _boxSingleView->addChild(std::move(plate));

  auto counter = vu->createTextField(std::to_string(currentImage + 1) + " / " + std::to_string(WORDS_SHOWN),
                                     COUNTER_SIZE, _chalk_font, COUNTER_WIDTH, COUNTER_HEIGHT, COUNTER_COLOUR);
  counter->setName("counter");
  counter->setY(COUNTER_Y);
  // A press on the counter is a press on the view, like one anywhere else on it.
  counter->setMouseEnabled(true);
  _single_number = _boxSingleView->addChild(std::move(counter));

  // The arrows are children of the view, so a press on one also bubbles to the view's own
  // listener. After the arrow's handler has moved currentImage, playSingleImageSound starts the
  // same word again and, if there is a recording, locks the view with its arrows until the word
  // ends.
  auto next = holding(sl->getBitmap("next"));
  next->setName("next");
  next->setX(NEXT_X);
  next->setY(ARROW_Y);
  next->setButtonMode(true);
  sp_next = _boxSingleView->addChild(std::move(next));
  sp_next->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Introduction::onNextClickEventHandler);

  auto prev = holding(sl->getBitmap("prev"));
  prev->setName("prev");
  prev->setX(PREV_X);
  prev->setY(ARROW_Y);
  prev->setButtonMode(true);
  sp_prev = _boxSingleView->addChild(std::move(prev));
  sp_prev->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Introduction::onPrevClickEventHandler);
}

// Finds the box's place in _boxes and from it the item. Each accepted press locks the whole grid
// for 500 ms and plays the word, whether or not its label is already showing.
void Introduction::onBoxClickEventHandler(platform::MouseEvent& event) {
  auto* box = dynamic_cast<platform::Sprite*>(event.currentTarget());
  auto found = std::find(_boxes.begin(), _boxes.end(), box);
  if (found == _boxes.end()) return;
  const int g = static_cast<int>(found - _boxes.begin());

  if (!_snd_protection_timer) {
    _snd_protection_timer = std::make_unique<platform::Timer>(GRID_LOCK_MS, 1);
    _snd_protection_timer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this,
                                            &Introduction::onProtectionTimerCompleteHandler);
  }
  // The timer runs once and is used again for each press, so its count has to be reset before it
  // can start anew.
  _snd_protection_timer->reset();
  _snd_protection_timer->start();
  setGridTakesPresses(false);

  // The single view's word may still be playing after a switch to the grid. Stopping it here would
  // leave that view waiting for an end that never comes, hence the release right after.
  SoundsManager::get_instance().stopAllSounds();
  releaseSingleViewIfSilenced();
  soundChannel = playWord(arrRandomIndexes[g]);

  _lbl = static_cast<platform::Sprite*>(box->getChildByName("label"));
  // A label showing or still fading out is left alone: the press only replays the word.
  if (_lbl->alpha() == 0) {
    _lbl->setVisible(true);
    platform::TweenOptions options;
    options.owner = &_motion;
    platform::Tween::to(*_lbl, FADE_SECONDS, {{"alpha", 1.0}}, options);
    delay();
  }
}

// Assigning the new timer destroys the earlier one, so at most one fade-out is pending. No repeat
// count is given; timerListener stops the timer at its first tick.
void Introduction::delay() {
  _myTimer = std::make_unique<platform::Timer>(LABEL_FADE_DELAY_MS);
  _myTimer->addEventListener(platform::TimerEvent::TIMER, this, &Introduction::timerListener);
  _myTimer->start();
}

// Fades out every label except _lbl, so that one word stays visible. The fade runs from 200 to
// about 600 ms after the press while the boxes open again at 500: a press in between on a fading
// box finds its alpha above 0 and only replays the word.
void Introduction::timerListener(platform::TimerEvent& event) {
  if (auto* timer = dynamic_cast<platform::Timer*>(event.target())) timer->stop();
  // The label kept is the latest press's, which need not be the press that started this timer.
  platform::TweenOptions options;
  options.owner = &_motion;
  for (platform::Sprite* box : _boxes) {
    auto* label = box->getChildByName("label");
    if (label != _lbl) platform::Tween::to(*label, FADE_SECONDS, {{"alpha", 0.0}}, options);
  }
}

void Introduction::onProtectionTimerCompleteHandler(platform::TimerEvent&) { setGridTakesPresses(true); }

// Which view is shown is read once, before anything changes, and every switch follows from it.
// currentImage is left alone, so the single view comes back at the word where it was left, and
// speaks it again.
void Introduction::onGridSingleClickEventHandler(platform::MouseEvent&) {
  const bool toSingle = _allBoxesGrid->visible();
  btn_grid_single->getChildByName("grid")->setVisible(toSingle);
  btn_grid_single->getChildByName("single")->setVisible(!toSingle);
  _allBoxesGrid->setVisible(!toSingle);
  _boxSingleView->setVisible(toSingle);
  _boxSingleView->setButtonMode(toSingle);
  if (toSingle) {
    _boxSingleView->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Introduction::playSingleImageSound);
    showImage(currentImage);
  } else {
    _boxSingleView->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Introduction::playSingleImageSound);
  }
}

// The item comes from position but the counter from currentImage, so callers must update
// currentImage first and pass that same value.
void Introduction::showImage(int position) {
  const int item = arrRandomIndexes[position];
  bmp_content_single->setBitmapData(pictureOf(item));
  bmp_content_single->setSmoothing(true);

  platform::TextField& word = *_label_text_field_single;
  word.setText(wordOf(item));
  TextUtils::fitTextInField(word, SINGLE_FIT_STEPS, SINGLE_FIT_MAX_SIZE);
  // The word is fitted before it is placed, because its height depends on the size chosen. A text
  // 60 high in the field of 100 gets y = 50 - 30 = 20.
  TextUtils::setTextPosition(word, 0, SINGLE_TEXT_HEIGHT / 2.0 - word.textHeight() / 2);
  shapeArabic(word);

  // Pictures may differ in size, so the centring is worked out again for each one.
  bmp_content_single->setX((SINGLE_SIDE - bmp_content_single->width()) / 2);
  bmp_content_single->setY((SINGLE_SIDE - bmp_content_single->height()) / 2);

  platform::TweenOptions options;
  options.owner = &_motion;
  // Only the frame pops, from 468 to 520 wide; picture and word keep their size and fade in. The
  // start values are set at once, so nothing is left over from an earlier tween.
  single_bg->setScaleX(POP_SCALE);
  single_bg->setScaleY(POP_SCALE);
  platform::Tween::to(*single_bg, POP_SECONDS, {{"scaleX", 1.0}, {"scaleY", 1.0}}, options);
  bmp_content_single->setAlpha(0);
  platform::Tween::to(*bmp_content_single, FADE_SECONDS, {{"alpha", 1.0}}, options);
  word.setAlpha(0);
  platform::Tween::to(word, FADE_SECONDS, {{"alpha", 1.0}}, options);

  // A word still playing from the grid goes on: both are heard together.
  soundChannel = playWord(item);
  _single_number->setText(std::to_string(currentImage + 1) + " / " + std::to_string(WORDS_SHOWN));
}

// Steps back and wraps: from position 0 it goes to 9, and the counter changes from 1 / 10 to 10 /
// 10.
void Introduction::onPrevClickEventHandler(platform::MouseEvent&) {
  currentImage = currentImage == 0 ? WORDS_SHOWN - 1 : currentImage - 1;
  showImage(currentImage);
}

// The wrap keeps currentImage within 0 to 9, the valid range of arrRandomIndexes.
void Introduction::onNextClickEventHandler(platform::MouseEvent&) {
  currentImage = currentImage == WORDS_SHOWN - 1 ? 0 : currentImage + 1;
  showImage(currentImage);
}

// Replays the current word and closes the view until it ends, so that repeated presses cannot keep
// restarting it. Any earlier lock is released first, since its channel has just been stopped.
void Introduction::playSingleImageSound(platform::MouseEvent&) {
  SoundsManager::get_instance().stopAllSounds();
  releaseSingleViewIfSilenced();
  soundChannel = playWord(arrRandomIndexes[currentImage]);
  // Without a channel there would be no completion to open the view again, so it is not locked at
  // all.
  if (!soundChannel) return;
  // Kept apart from soundChannel, which the next word overwrites, for instance after a switch to
  // the grid. The lock must go on following the channel it was set for.
  _singleViewChannel = soundChannel;
  _singleViewChannel->addEventListener(platform::Event::SOUND_COMPLETE, this,
                                       &Introduction::onSingleViewSoundCompleteHandler);
  setSingleViewTakesPresses(false);
}

void Introduction::onSingleViewSoundCompleteHandler(platform::Event&) { endSingleViewBlock(); }

// Reached when the word ends or when it is found silenced. The listener is removed and the channel
// dropped before the view opens, so one lock is ended once.
void Introduction::endSingleViewBlock() {
  if (_singleViewChannel)
    _singleViewChannel->removeEventListener(platform::Event::SOUND_COMPLETE, this,
                                            &Introduction::onSingleViewSoundCompleteHandler);
  _singleViewChannel.reset();
  setSingleViewTakesPresses(true);
}

// A stopped channel sends no completion, so the view that waits for it is opened here instead.
void Introduction::releaseSingleViewIfSilenced() {
  // A word that is still sounding keeps its lock; with no channel held there is nothing to
  // release.
  if (_singleViewChannel && !_singleViewChannel->playing()) endSingleViewBlock();
}

void Introduction::setGridTakesPresses(bool on) {
  for (platform::Sprite* box : _boxes) box->setMouseEnabled(on);
}

// Both flags are needed: the first covers the view itself, the second its arrows and counter. The
// button that swaps the views lies outside and stays usable during the lock.
void Introduction::setSingleViewTakesPresses(bool on) {
  _boxSingleView->setMouseEnabled(on);
  _boxSingleView->setMouseChildren(on);
}

std::string Introduction::wordOf(int item) const { return _gameAssetsLoader->getVocabData(item, "value"); }

// Gives null when the topic has no picture for the item; the bitmap then simply receives no data.
std::shared_ptr<platform::BitmapData> Introduction::pictureOf(int item) const {
  auto picture = _gameAssetsLoader->getTopicImageByIndex(item);
  return picture ? picture->bitmapData() : nullptr;
}

// The result can be null, as when the item has no recording, so callers must test the channel
// before using it.
std::shared_ptr<platform::SoundChannel> Introduction::playWord(int item) {
  if (!_gameAssetsLoader) return nullptr;
  std::shared_ptr<platform::Sound> sound = _gameAssetsLoader->getSoundByIndex(item);
  if (!sound) return nullptr;
  return playSound(*sound);
}
