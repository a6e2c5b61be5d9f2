/*
 * Runs a matching game on two cards, one with a word and one with a picture, that flip on separate
 * timers with randomly drawn delays. startGame collects the playable entries, resetGame sets the
 * counters, and main builds the screen once and starts both timers. A tick counts the flip,
 * redraws its card and restarts its timer; a press on SNAP compares the two entries on show. The
 * entries in play are the first _number_of_images_left of arrId, and a right snap shrinks both.
 * The round ends when none is left or the lives are gone.
 */
#include "games/recognition/Snap.h"

#include <algorithm>
#include <cmath>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/Random.h"
#include "activity/SpritesheetLoader.h"
#include "activity/Stopwatch.h"
#include "activity/TextUtils.h"
#include "activity/VisualUtils.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* ASSETS_SHEET = "snap/img/snap_assets";
constexpr const char* TITLE = "SNAP!";
constexpr const char* GAME_OVER_TITLE = " Game Over";
constexpr const char* TRY_AGAIN = "try again";
constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000;

// The three lives, and the cross that covers each.
constexpr double LIFE_X[] = {600, 685, 770};
constexpr double LIFE_Y = 200;
// Offsets from the life's own position: the first cross lands at (590, 208).
constexpr double CROSS_DX = -10, CROSS_DY = 8;

constexpr double SCORE_PANEL_X = 160, SCORE_PANEL_Y = 130;
constexpr double SCORE_X = 182, SCORE_Y = 185, SCORE_SIDE = 100, SCORE_SIZE = 30;
constexpr int SCORE_FIT_STEPS = 30;

constexpr double SNAP_X = 560, SNAP_Y = 700, SNAP_SCALE = 0.7;
constexpr double SNAP_OFF_ALPHA = 0.3;

constexpr double STOPWATCH_X = 1120, STOPWATCH_Y = 130, STOPWATCH_SIZE = 26;

// The cards turn about their containers' origins, on which they are centred.
constexpr double CARD_SIDE = 260, CARD_CORNER = 20;
constexpr double WORD_CARD_X = 560, PICTURE_CARD_X = 880, CARD_Y = 480;

constexpr int WORD_SIZE = 28, WORD_WIDTH = 250, WORD_HEIGHT = 100;
constexpr double WORD_TOP = 100;
// Arabic and Chinese words are centred on this line of the card and fitted.
constexpr double WORD_MIDDLE = 125;
constexpr int WORD_FIT_STEPS = 20, WORD_FIT_MAX_SIZE = 40;

constexpr double FLIP_SCALE = 0.1, FLIP_SECONDS = 0.4;
constexpr double FLASH_SECONDS = 1;

// Flips since the last right snap before SNAP takes presses again.
constexpr int FLIPS_TO_REARM = 2;

}  // namespace

Snap::Snap(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app) {
  _komica_font = KOMICA_FONT;
  // _chalk_font turns to Arial for Chinese alone, while _game_font, which draws the words, does so
  // whenever wordsInDeviceFonts() holds, so the two can differ.
  _chalk_font = isChinese() ? ARIAL_BOLD_FONT : CHALK_FONT;
  _game_font = wordsInDeviceFonts() ? ARIAL_BOLD_FONT : CHALK_FONT;

  _game_instructions =
      "\nWatch the cards change until you see a pair that match. Click SNAP as soon as you spot each match. Try to "
      "get to ten matches! \n ";
  // Both flags are set before loadAssets is called; displayImage later takes its pictures from
  // this loader.
  _gameAssetsLoader->hasToLoadTopicSounds = true;
  _gameAssetsLoader->hasToLoadTopicImages = true;

  loadAssets("vocab.xml", "word", {"picture", "trans", "mot", "son"},
             wordsInDeviceFonts() ? _game_font : _chalk_font, TITLE);

  sl = std::make_unique<SpritesheetLoader>();
  sl->loadSpritesheet(ASSETS_SHEET, true);
}

// Defined here, where Timer and SpritesheetLoader are complete types, as their unique_ptr members
// need for deletion.
Snap::~Snap() = default;

// Both ends are included: for 1 to 10, a random value of 0.5 gives floor(0.5 * 10) + 1 = 6.
int Snap::randomRange(int a, int b) { return static_cast<int>(std::floor(Random::random() * (b - a + 1))) + a; }

// The minimum is a floor, not an offset. With minimum 1000 and range 3000, a random 0.2 gives 600,
// raised to 1000, and 0.9 gives 2700; short draws therefore pile up at the minimum.
int Snap::getInteger(int minimum, int range) {
  return std::max(minimum, static_cast<int>(std::floor(Random::random() * range)));
}

// Has to run before startGame, because buildScreen draws the cards with the `vu` made here.
void Snap::initGame() {
  initGraphics();
  showInstructions("start");
  activateTopBar(true);
}

void Snap::initGraphics() { vu = std::make_shared<VisualUtils>(); }

void Snap::startGame() {
  arrId.clear();
  // arrId holds loader indexes, not words, in the loader's order; entries with an empty value are
  // left out.
  for (int i = 0; i < _gameAssetsLoader->getVocabDataLenght(); ++i)
    if (!_gameAssetsLoader->getVocabData(i, "value").empty()) arrId.push_back(i);
  // Nothing to snap: the board stays empty.
  if (arrId.empty()) return;

  // gameOver turns presses off for the whole layer, so a new round must turn them on again.
  content_layer->setMouseChildren(true);
  initFishMascot();
  resetGame();
  main();
}

// On the first round this runs before buildScreen, so the crosses, score field, stopwatch and
// button are still null and are skipped. buildScreen gives them their starting state itself.
void Snap::resetGame() {
  for (platform::Sprite* cross : {sp_score_cross1, sp_score_cross2, sp_score_cross3})
    if (cross) cross->setVisible(false);

  _pairs_in_game = std::min(PAIRS_TO_SNAP, static_cast<int>(arrId.size()));
  _number_of_images_left = _pairs_in_game;
  // main calls displayImage before displayWord, and a forced picture reads this position, so it
  // must already be valid for the new arrId.
  _left_arr_nr = randomRange(0, _number_of_images_left - 1);

  _score = 0;
  showScore();
  if (stopwatch) {
    stopwatch->reset();
    stopwatch->start();
  }
  _number_of_wrong_answers = 0;
  _number_of_uncovered_labels = 0;
  _waiting_for_flips = false;
  activateBtnSnap();
}

void Snap::main() {
  // Later rounds reuse the same sprites; building again would lay a second set over them.
  if (_game_runs_for_the_first_time) buildScreen();
  displayImage();
  displayWord();
  delayLeft();
  delayRight();
  _game_runs_for_the_first_time = false;
}

void Snap::buildScreen() {
  // Pointers to the members, so that the loop can store each new cross in its own field.
  platform::Sprite** crosses[] = {&sp_score_cross1, &sp_score_cross2, &sp_score_cross3};
  for (int life = 0; life < LIVES; ++life) {
    createSprite(std::make_shared<platform::Sprite>(), "score_fish", LIFE_X[life], LIFE_Y);
    *crosses[life] = createSprite(std::make_shared<platform::Sprite>(), "cross", LIFE_X[life] + CROSS_DX,
                                  LIFE_Y + CROSS_DY);
    (*crosses[life])->setVisible(false);
  }

  createSprite(std::make_shared<platform::Sprite>(), "score_screen", SCORE_PANEL_X, SCORE_PANEL_Y);

  _btn_snap = createSprite(std::make_shared<platform::Sprite>(), "snap_btn", SNAP_X, SNAP_Y);
  _btn_snap->setScaleX(SNAP_SCALE);
  _btn_snap->setScaleY(SNAP_SCALE);
  // activateBtnSnap returns at once when the flag is set, so it is cleared for the new button to
  // get its listener.
  _btn_snap_on = false;
  activateBtnSnap();

  auto background = std::make_shared<platform::Sprite>();
  background->addChild(sl->getBitmap("stopwatch_bg"));
  platform::TextFormat clockFormat(_komica_font, STOPWATCH_SIZE, WHITE, {}, platform::TextFormatAlign::CENTER);
  auto clock = std::make_shared<Stopwatch>(std::move(background), clockFormat);
  clock->setX(STOPWATCH_X);
  clock->setY(STOPWATCH_Y);
  stopwatch = content_layer->addChild(std::move(clock));
  stopwatch->start();

  auto score = std::make_shared<platform::TextField>();
  score->setWidth(SCORE_SIDE);
  score->setHeight(SCORE_SIDE);
  score->setX(SCORE_X);
  score->setY(SCORE_Y);
  score->setDefaultTextFormat(platform::TextFormat(_komica_font, SCORE_SIZE, WHITE, {}, platform::TextFormatAlign::CENTER));
  score->setEmbedFonts(true);
  score->setMultiline(false);
  score->setWordWrap(false);
  score->setSelectable(false);
  score->setMouseEnabled(false);
  score->setText(std::to_string(_score));
  TextUtils::fitTextInField(*score, SCORE_FIT_STEPS, -1);
  _tf_score = content_layer->addChild(std::move(score));

  // The container sits at the card's centre and the box is shifted back by 130, half its side. The
  // word card therefore spans x 430 to 690 and the picture card 750 to 1010.
  auto placeCard = [&](double x, platform::Sprite*& container, platform::Sprite*& card) {
    auto holder = std::make_shared<platform::Sprite>();
    holder->setX(x);
    holder->setY(CARD_Y);
    container = content_layer->addChild(std::move(holder));
    auto box = vu->drawEmptyBoxWithBlackOutline(CARD_SIDE, CARD_SIDE, CARD_CORNER);
    box->setX(-CARD_SIDE / 2);
    box->setY(-CARD_SIDE / 2);
    card = container->addChild(std::move(box));
  };
  placeCard(WORD_CARD_X, _leftBoxContainer, _leftBox);
  placeCard(PICTURE_CARD_X, _rightBoxContainer, _rightBox);
  getPictureBox(*_rightBox, CARD_SIDE);

  auto word = vu->createTextField("", WORD_SIZE, _game_font, WORD_WIDTH, WORD_HEIGHT, BLACK, _language != "arabic");
  word->setMultiline(true);
  word->setWordWrap(true);
  word->setMouseEnabled(false);
  word->setX(0);
  word->setY(WORD_TOP);
  _label_text_field_single = _leftBox->addChild(std::move(word));
}

// content_layer owns the sprite; the pointer returned is valid only while the sprite stays there.
platform::Sprite* Snap::createSprite(std::shared_ptr<platform::Sprite> sprite, const std::string& frame, double x,
                                     double y) {
  sprite->setName(frame);
  sprite->addChild(sl->getBitmap(frame, true));
  sprite->setX(x);
  sprite->setY(y);
  return content_layer->addChild(std::move(sprite));
}

// The empty bitmap is named "content" because displayImage looks it up by that name and casts it
// to Bitmap. The size argument is not used.
platform::Sprite& Snap::getPictureBox(platform::Sprite& box, double) {
  auto picture = std::make_shared<platform::Bitmap>(nullptr, true);
  picture->setName("content");
  box.addChild(std::move(picture));
  return box;
}

void Snap::displayWord() {
  // Picks a position among the entries in play; _word_nr then keeps the loader index, which stays
  // meaningful after arrId changes.
  _left_arr_nr = randomRange(0, _number_of_images_left - 1);
  _word_nr = arrId[_left_arr_nr];

  platform::TextField& field = *_label_text_field_single;
  field.setText(_gameAssetsLoader->getVocabData(_word_nr, "value"));
  shapeArabic(field);
  if (!wordsInDeviceFonts()) return;
  field.setEmbedFonts(true);
  // Centres the word on the line at 125: a text height of 40 gives y = 105.
  TextUtils::setTextPosition(field, 0, WORD_MIDDLE - field.textHeight() / 2);
  TextUtils::fitTextInField(field, WORD_FIT_STEPS, WORD_FIT_MAX_SIZE);
  field.setEmbedFonts(false);
}

// The chance of a forced match is hardnessScale1to10 in ten: a value of 4 accepts draws 1 to 4, or
// 40%. With one entry left no forcing is needed, since any draw gives that entry.
bool Snap::getProbability() const {
  if (_number_of_images_left <= 1) return false;
  return randomRange(1, 10) <= hardnessScale1to10;
}

void Snap::displayImage() {
  // A forced flip shows the word on show; a snapped word is no longer in the pool to be shown.
  const bool forced = getProbability() && _left_arr_nr != NO_POSITION;
  // An unforced draw can still hit the word on show by chance.
  if (forced) {
    _image_nr = arrId[_left_arr_nr];
  } else {
    _right_arr_nr = randomRange(0, _number_of_images_left - 1);
    _image_nr = arrId[_right_arr_nr];
  }

  auto* content = static_cast<platform::Bitmap*>(_rightBox->getChildByName("content"));
  auto picture = _gameAssetsLoader->getTopicImageByIndex(_image_nr);
  // An entry without a picture clears the bitmap, so the previous picture does not stay on the
  // card.
  content->setBitmapData(picture ? picture->bitmapData() : nullptr);
  content->setSmoothing(true);
  // Coordinates are relative to the box's top-left corner: a picture 200 wide gets x = 30. Nothing
  // is scaled, so one wider than 260 overhangs both sides equally.
  content->setX((CARD_SIDE - content->width()) / 2);
  content->setY((CARD_SIDE - content->height()) / 2);
}

void Snap::delayLeft() { startCardTimer(_myTimerLeft, &Snap::timerLeftListener); }

void Snap::delayRight() { startCardTimer(_myTimerRight, &Snap::timerRightListener); }

// A card's timer ticks every getInteger() ms from now, with a fresh delay at every start.
void Snap::startCardTimer(std::unique_ptr<platform::Timer>& timer, void (Snap::*listener)(platform::TimerEvent&)) {
  // The listener is added only when the timer is made; later detaching and attaching go through
  // attachCardTimers. The delay given here is replaced before the timer starts.
  if (!timer) {
    timer = std::make_unique<platform::Timer>(FLIP_MINIMUM_MS);
    timer->addEventListener(platform::TimerEvent::TIMER, this, listener);
  }
  timer->reset();
  timer->setDelay(getInteger());
  timer->start();
}

// The timer is stopped and started again by delayLeft, so each gap gets its own random length
// instead of repeating the last one.
void Snap::timerLeftListener(platform::TimerEvent&) {
  countFlip();
  _myTimerLeft->stop();
  flip(*_leftBoxContainer);
  displayWord();
  delayLeft();
}

void Snap::timerRightListener(platform::TimerEvent&) {
  countFlip();
  _myTimerRight->stop();
  flip(*_rightBoxContainer);
  displayImage();
  delayRight();
}

// Flips of both cards share one count, so two flips of the same card re-arm SNAP as well as one of
// each. Past two the count has no effect until a right snap or a new round sets it to zero.
void Snap::countFlip() {
  ++_number_of_uncovered_labels;
  if (_number_of_uncovered_labels == FLIPS_TO_REARM) {
    _waiting_for_flips = false;
    activateBtnSnap();
  }
}

void Snap::flip(platform::Sprite& container) {
  // The card jumps to a tenth of its width and widens again; the caller changes the face right
  // after, so the new one is seen opening.
  container.setScaleX(FLIP_SCALE);
  platform::TweenOptions options;
  options.owner = &_motion;
  platform::Tween::to(container, FLIP_SECONDS, {{"scaleX", 1.0}}, options);
}

void Snap::fnSnap(platform::MouseEvent&) {
  // Texts are compared, not indexes, so two entries with the same word count as a match.
  const bool right =
      _gameAssetsLoader->getVocabData(_image_nr, "value") == _gameAssetsLoader->getVocabData(_word_nr, "value");
  if (right) {
    _number_of_uncovered_labels = 0;
    // The word on show is spent; when it was already (two flips of the picture alone), the
    // picture's own entry is the pair snapped.
    const int snapped = _left_arr_nr != NO_POSITION ? _word_nr : _image_nr;
    if (auto spent = std::find(arrId.begin(), arrId.end(), snapped); spent != arrId.end()) arrId.erase(spent);
    // Erasing moves later entries down, so the old position could now point at another word. It
    // stays unset until displayWord draws again, and displayImage forces no match meanwhile.
    _left_arr_nr = NO_POSITION;
    _score += RIGHT_POINTS;
    showScore();
    flashCards("bg_green");
    playResultSound(true);
    // Goes together with the erase. With 15 entries and 10 in play, removing position 3 moves
    // entry 10 to position 9, just outside the new range 0 to 8, so no extra word enters the
    // round.
    --_number_of_images_left;
    // Without this the same pair could be snapped again while it is still on show.
    deactivateBtnSnap();
    _waiting_for_flips = true;
    if (_number_of_images_left == 0) gameOver();
    return;
  }

  // Nothing clamps the score at zero. SNAP stays active after a wrong press, so pressing again on
  // the same pair costs another life.
  _score -= WRONG_POINTS;
  showScore();
  flashCards("bg_red");
  playResultSound(false);
  platform::Sprite* crosses[] = {sp_score_cross1, sp_score_cross2, sp_score_cross3};
  // The count before this mistake is the index of the next cross. It stays within the array
  // because the last life leads to gameOver, which shuts off presses.
  crosses[_number_of_wrong_answers]->setVisible(true);
  ++_number_of_wrong_answers;
  if (_number_of_wrong_answers == LIVES) gameOver();
}

void Snap::flashCards(const char* overlay) {
  platform::TweenOptions options;
  options.owner = &_motion;
  for (platform::Sprite* card : {_leftBox, _rightBox}) {
    // The overlay is found by name inside the card and used unchecked, so both cards must carry
    // children called "bg_green" and "bg_red".
    platform::DisplayObject* layer = card->getChildByName(overlay);
    layer->setAlpha(1);
    platform::Tween::to(*layer, FLASH_SECONDS, {{"alpha", 0.0}}, options);
  }
}

void Snap::showScore() {
  if (_tf_score) _tf_score->setText(std::to_string(_score));
}

void Snap::activateBtnSnap() {
  // The flag keeps repeated calls, from flips, resets and unfreezing, from adding the press
  // listener again.
  if (!_btn_snap || _btn_snap_on) return;
  _btn_snap_on = true;
  _btn_snap->setButtonMode(true);
  _btn_snap->setAlpha(1);
  _btn_snap->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Snap::fnSnap);
}

void Snap::deactivateBtnSnap() {
  if (!_btn_snap) return;
  _btn_snap_on = false;
  _btn_snap->setButtonMode(false);
  _btn_snap->setAlpha(SNAP_OFF_ALPHA);
  _btn_snap->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Snap::fnSnap);
}

// Serves both endings, told apart by the number of wrong answers. The stopwatch is stopped before
// its time is read for the message.
void Snap::gameOver() {
  stopwatch->stop();
  content_layer->setMouseChildren(false);
  _is_game_over = true;
  stopCardTimers();

  const std::string time = stopwatch->getTimeString();
  if (_number_of_wrong_answers == LIVES)
    setPopupText(GAME_OVER_TITLE,
                 "\nSorry - you lost all three lives! \nUp to that point you had scored " + std::to_string(_score) +
                     " points\nin " + time + "\n ",
                 TRY_AGAIN, true, true);
  else
    setPopupText(GAME_OVER_TITLE,
                 "\nBrilliant, you snapped all " + std::to_string(_pairs_in_game) + " pairs!\nYou matched them in " +
                     time + "\n ",
                 TRY_AGAIN, true, true);
}

// Skips a timer that has not been made yet, as when the activity is frozen or disposed before a
// round has started.
void Snap::attachCardTimers(bool on) {
  auto attach = [&](platform::Timer* timer, void (Snap::*listener)(platform::TimerEvent&)) {
    if (!timer) return;
    if (on)
      timer->addEventListener(platform::TimerEvent::TIMER, this, listener);
    else
      timer->removeEventListener(platform::TimerEvent::TIMER, this, listener);
  };
  attach(_myTimerLeft.get(), &Snap::timerLeftListener);
  attach(_myTimerRight.get(), &Snap::timerRightListener);
}

void Snap::stopCardTimers() {
  if (_myTimerLeft) _myTimerLeft->stop();
  if (_myTimerRight) _myTimerRight->stop();
  attachCardTimers(false);
}

void Snap::freeze(bool frozen) {
  if (frozen) {
    if (stopwatch) stopwatch->stop();
    deactivateBtnSnap();
    // The timers run on; their ticks meanwhile flip nothing and count no flip.
    attachCardTimers(false);
    return;
  }
  // Undoes the freeze: the clock goes on and the card listeners come back, so the next tick flips
  // its card as usual.
  if (stopwatch) stopwatch->start();
  // A pair already snapped stays spent: SNAP still waits for its two flips.
  if (!_waiting_for_flips) activateBtnSnap();
  attachCardTimers(true);
}

// Tweens, timers and the button all refer to this object or its sprites, so each is ended or
// detached here. The null checks cover disposal before the screen was built.
void Snap::dispose() {
  CorvessaActivity::dispose();
  _motion.release();
  stopCardTimers();
  if (_btn_snap) _btn_snap->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Snap::fnSnap);
  if (stopwatch) stopwatch->dispose();
}
