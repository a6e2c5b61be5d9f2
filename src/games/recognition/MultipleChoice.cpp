/*
 * Runs a timed picture quiz: initGame builds the board and lays out a first round beneath the
 * instructions, and startGame shows it and starts the clock. A press goes through
 * onBoxMouseHanlder and either costs a life or sets off a chain of callbacks: the boxes gather,
 * showNextRound picks the next entry and dealNextRound deals it. Box 0 holds the answer in every
 * deal; only its place on the board is drawn by lot. Tweens and the round clock belong to _motion,
 * but the waiting deal is a separate delayed call, so code that holds or ends a game has to handle
 * both.
 */
#include "games/recognition/MultipleChoice.h"

#include <algorithm>
#include <set>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/QVUtils.h"
#include "activity/Random.h"
#include "activity/SpritesheetLoader.h"
#include "activity/TextUtils.h"
#include "activity/VisualUtils.h"
#include "games/recognition/RoundBoard.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* SHEET = "multiplechoice/img/multichoice_spritesheet";
constexpr const char* TITLE = "MULTIPLE CHOICE";
constexpr const char* START_LABEL = "Click here to start!";
constexpr const char* AGAIN_LABEL = "Click here to play again!";
constexpr std::uint32_t BLACK = 0x000000;

constexpr double CENTRE_X = 725;

constexpr double PICTURE_TOP = 250;

constexpr int BOX_TEXT_SIZE = 33, ARABIC_BOX_TEXT_SIZE = 38;
constexpr int BOX_FIT_STEPS = 20;
constexpr double LABEL_HEIGHT_OF_BOX = 1.2;
constexpr double BOX_GAP = 20, TOP_ROW_Y = 550, BOTTOM_ROW_Y = 650;

constexpr double CLOCK_Y = 200;
// The hand sweeps just under one full turn whatever the round's length; a shorter round only makes
// it turn faster.
constexpr double CLOCK_START_ROTATION = 0.1, CLOCK_END_ROTATION = 359;
constexpr double CLOCK_STEP = 0.5, CLOCK_SHORTEST = 0.1;  // s

constexpr double LIVES_GAP = 14, LIVES_Y = 130;

constexpr double DEAL_SECONDS = 0.5;
constexpr double GATHER_DELAY = 1, GATHER_SECONDS = 0.2;
constexpr double DEAL_DELAY = 0.2;
constexpr double FLASH_SECONDS = 0.5;
constexpr double DIM_SECONDS = 0.1, DIM_ALPHA = 0.3;

constexpr int WELL_DONE_SCORE = 10, NOT_BAD_SCORE = 6;

// The options keep a pointer to the owner, so the scope must outlive the tween. Callers pass
// _motion, a member, whose release stops every tween made with these options.
platform::TweenOptions linear(const platform::Scope& owner, std::function<void()> onComplete = {}) {
  platform::TweenOptions options;
  options.ease = platform::Ease::Linear;
  options.owner = &owner;
  options.onComplete = std::move(onComplete);
  return options;
}

}  // namespace

MultipleChoice::MultipleChoice(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app) {
  _komica_font = KOMICA_FONT;
  _chalk_font = isChinese() ? ARIAL_BOLD_FONT : CHALK_FONT;
  _game_font = wordsInDeviceFonts() ? ARIAL_BOLD_FONT : CHALK_FONT;

  _game_instructions = "\nFor each picture, click on the most appropriate word from the four choices.";
  _gameAssetsLoader->hasToLoadTopicSounds = true;
  _gameAssetsLoader->hasToLoadTopicImages = true;
  loadAssets(std::nullopt, "phrase", {"text", "pic", "altpic1", "altpic2"},
             wordsInDeviceFonts() ? ARIAL_BOLD_FONT : _chalk_font, TITLE);
}

MultipleChoice::~MultipleChoice() = default;

void MultipleChoice::initGame() {
  _gameSpritesheetLoader = std::make_unique<SpritesheetLoader>();
  _gameSpritesheetLoader->loadSpritesheet(SHEET, true);
  initFirstClickSound();

  // A deal needs two different words at least: a smaller topic keeps an empty board.
  const bool playable = differentWords() >= 2;
  if (playable) initGraphics();

  showInstructions(START_LABEL);

  setBoardPressable(false);
  // resetGame comes first because it draws the order from which the deal takes its answer. Nothing
  // needs to move, as the layer is hidden just below; startGame uses this deal as it is for the
  // first game.
  if (playable) {
    resetGame();
    shuffleBoxes(_randomRoundSequence[_round], false);
  }
  content_layer->setVisible(false);
  activateTopBar(true);
}

void MultipleChoice::initGraphics() {
  // The frame is 260 wide, so its left edge goes to 725 - 130 = 595.
  _round_image_container = RoundBoard::addPictureFrame(*content_layer, CENTRE_X - IMG_BOX_SIZE / 2, PICTURE_TOP);

  _boxes_textformat = platform::TextFormat(_chalk_font, BOX_TEXT_SIZE, BLACK, {}, platform::TextFormatAlign::CENTER);
  // Settled before initBoxes runs, since every label takes this format when it is made and
  // setBoxText later reads its size as the limit for fitting.
  if (_language == "arabic") {
    _boxes_textformat.font = _game_font;
    _boxes_textformat.size = ARABIC_BOX_TEXT_SIZE;
  }

  _scoreTxt = RoundBoard::addScorePanel(*content_layer, *_gameSpritesheetLoader, _komica_font);

  auto clock = std::make_shared<platform::Sprite>();
  auto dial = _gameSpritesheetLoader->getBitmap("timer_back.png", true);
  // The dial is centred on the clock's origin, where the hand's sprite also sits, so rotating that
  // sprite turns the hand about the middle of the dial.
  dial->setX(-dial->width() / 2);
  dial->setY(-dial->height() / 2);
  clock->addChild(std::move(dial));
  auto hand = std::make_shared<platform::Sprite>();
  auto pointer = _gameSpritesheetLoader->getBitmap("clock_hand.png", true);
  // The foot of the pointer on the dial's centre, about which the hand turns.
  pointer->setX(-pointer->width() / 2);
  pointer->setY(-pointer->height());
  hand->addChild(std::move(pointer));
  _clock_hand = clock->addChild(std::move(hand));
  timer_container = content_layer->addChild(std::move(clock));
  // The origin is the dial's centre, not its left edge. A clock 100 wide has its centre 100 from
  // the right of the stage, which leaves a gap of 50.
  timer_container->setX(_STAGE_WIDTH - timer_container->width());
  timer_container->setY(CLOCK_Y);

  initStarsContainer();
  initBoxes();
}

// Puts a cross over each life symbol at the same x; losing a life only makes the next cross
// visible. With symbols 50 wide they stand at 0, 64 and 128. The row is centred last, because its
// width is known only once it is filled.
void MultipleChoice::initStarsContainer() {
  auto row = std::make_shared<platform::Sprite>();
  for (int i = 0; i < LIVES; ++i) {
    auto star = _gameSpritesheetLoader->getBitmap("fish.png", true);
    star->setName("star_" + std::to_string(i));
    star->setX(i * (star->width() + LIVES_GAP));
    auto cross = _gameSpritesheetLoader->getBitmap("cross.png", true);
    cross->setName("cross_" + std::to_string(i));
    cross->setX(star->x());
    row->addChild(std::move(star));
    row->addChild(std::move(cross));
  }
  _starsContainer = content_layer->addChild(std::move(row));
  _starsContainer->setX(CENTRE_X - _starsContainer->width() / 2);
  _starsContainer->setY(LIVES_Y);
  resetStars();
}

// The count never exceeds the number of different words, so shuffleBoxes can always fill each box
// with a word of its own. The layer holds the boxes; _boxes keeps plain pointers to them, in step
// with _boxes_selectable and _boxes_final_positions.
void MultipleChoice::initBoxes() {
  const int count = std::min(BOXES, differentWords());
  _boxes.clear();
  _boxes_final_positions.clear();
  for (int i = 0; i < count; ++i) {
    auto box = getTextBox();
    // onBoxMouseHanlder reads the box's index back out of this name.
    box->setName("box_" + std::to_string(i));
    box->setMouseChildren(false);
    box->setButtonMode(true);
    // Even boxes go left, odd ones right, two to a row. With boxes 300 wide, box 0 stands at x =
    // 725 - 320 = 405 and box 1 at 725. The width is set by getTextBox, so the box has to be made
    // before its slot is worked out.
    const platform::Point slot(CENTRE_X - (1 - i % 2) * (BOX_TEXT_WIDTH + BOX_GAP), i < 2 ? TOP_ROW_Y : BOTTOM_ROW_Y);
    _boxes_final_positions.push_back(slot);
    box->setX(slot.x);
    box->setY(slot.y);
    _boxes.push_back(content_layer->addChild(std::move(box)));
  }
  _boxes_selectable.assign(count, true);
}

std::shared_ptr<platform::Sprite> MultipleChoice::getTextBox() {
  auto box = std::make_shared<platform::Sprite>();
  auto back = _gameSpritesheetLoader->getBitmap("box_back.png", true);
  const double backWidth = back->width();
  box->addChild(std::move(back));
  // Measured while the box holds only its background: the label added below is 1.2 times as tall
  // and would enlarge the height.
  BOX_TEXT_WIDTH = box->width();
  BOX_TEXT_HEIGHT = box->height();

  auto label = std::make_shared<platform::TextField>();
  label->setName("label");
  label->setDefaultTextFormat(_boxes_textformat);
  label->setEmbedFonts(!wordsInDeviceFonts());
  label->setSelectable(false);
  label->setMouseEnabled(false);
  label->setBorder(_TEXT_BORDERS_TESTING);
  label->setWidth(BOX_TEXT_WIDTH);
  label->setHeight(LABEL_HEIGHT_OF_BOX * BOX_TEXT_HEIGHT);
  label->setText("-");
  TextUtils::fitTextInField(*label);
  label->setX(0);
  label->setY(BOX_TEXT_HEIGHT / 2 - label->textHeight() / 2);
  box->addChild(std::move(label));

  RoundBoard::addTick(*box, *_gameSpritesheetLoader, backWidth);
  return box;
}

std::string MultipleChoice::valueOf(int index) const { return _gameAssetsLoader->getVocabData(index, "value"); }

// Counts by spelling, so entries that share a word count once. Both the test for a playable topic
// and the number of boxes depend on it.
int MultipleChoice::differentWords() const {
  std::set<std::string> values;
  for (int i = 0; i < _gameAssetsLoader->getVocabDataLenght(); ++i) values.insert(valueOf(i));
  return static_cast<int>(values.size());
}

// Orders entries, not words: two entries with the same word each get their own round.
std::vector<int> MultipleChoice::wordOrder() const {
  return Random::getRandomizedSequence(_gameAssetsLoader->getVocabDataLenght());
}

platform::TextField& MultipleChoice::labelOf(int box) const {
  return *static_cast<platform::TextField*>(_boxes[box]->getChildByName("label"));
}

// Sets up one round for the entry index given in answer. With movement the boxes fly out from the
// centre and can be pressed when they land; without it they are placed and made pressable at once.
void MultipleChoice::shuffleBoxes(int answer, bool movement) {
  fillBoxWithPicture(answer);
  setBoxText(0, answer);
  // The other boxes show other words: an entry written like one already shown is passed over.
  std::set<std::string> shown = {valueOf(answer)};
  int box = 1;
  // The answer's own entry turns up in this order too and is passed over, because its word is
  // already in the set.
  for (int word : wordOrder()) {
    if (box == boxCount()) break;
    if (shown.insert(valueOf(word)).second) setBoxText(box++, word);
  }

  // Box k goes to slot slots[k]. This is what hides the answer: with slots 2, 0, 3, 1 box 0 lands
  // bottom left.
  const std::vector<int> slots = Random::getRandomizedSequence(boxCount(), 0);
  for (int k = 0; k < boxCount(); ++k) {
    _boxes_selectable[k] = true;
    platform::Sprite& moving = *_boxes[k];
    const platform::Point& slot = _boxes_final_positions[slots[k]];
    if (!movement) {
      moving.setX(slot.x);
      moving.setY(slot.y);
      onBoxInPosition();
      continue;
    }
    moving.setX(CENTRE_X - BOX_TEXT_WIDTH / 2);
    moving.setY(BOXES_CENTRAL_Y);
    platform::TweenOptions options;
    options.owner = &_motion;
    // All the flights last equally long, so the last box's arrival stands for all of them and the
    // boxes are activated once.
    if (k == boxCount() - 1) options.onComplete = [this] { onBoxInPosition(); };
    platform::Tween::to(moving, DEAL_SECONDS, {{"x", slot.x}, {"y", slot.y}}, options);
  }
}

void MultipleChoice::dealNextRound(int answer) {
  // Cleared so that a later freeze finds no deal to hold.
  _dealPending = false;
  shuffleBoxes(answer);
}

void MultipleChoice::fillBoxWithPicture(int index) {
  auto* image = static_cast<platform::Bitmap*>(_round_image_container->getChildByName("image"));
  auto picture = _gameAssetsLoader->getTopicImageByIndex(index);
  // An entry without a picture clears the image, so the last round's picture does not stay. The
  // position is worked out afterwards from the new size: a picture 200 wide goes to x = 130 - 100
  // = 30.
  image->setBitmapData(picture ? picture->bitmapData() : nullptr);
  image->setSmoothing(true);
  image->setX(IMG_BOX_SIZE / 2 - image->width() / 2);
  image->setY(IMG_BOX_SIZE / 2 - image->height() / 2);
}

void MultipleChoice::setBoxText(int box, int index) {
  platform::TextField& label = labelOf(box);
  label.setText(valueOf(index));
  // Shaping comes before fitting, because the shaped text is what has to fit and what is measured
  // for the vertical centring.
  shapeArabic(label);
  TextUtils::fitTextInField(label, BOX_FIT_STEPS, static_cast<int>(_boxes_textformat.size.value_or(BOX_TEXT_SIZE)));
  TextUtils::setTextPosition(label, 0, BOX_TEXT_HEIGHT / 2 - label.textHeight() / 2);
}

void MultipleChoice::activateBoxes(bool on) {
  RoundBoard::activateBoxes(_boxes, _boxes_selectable, on, this, &MultipleChoice::onBoxMouseHanlder);
}

void MultipleChoice::onBoxInPosition() { activateBoxes(); }

void MultipleChoice::finish() { activateBoxes(); }

void MultipleChoice::onBoxMouseHanlder(platform::MouseEvent& event) {
  auto* pressed = dynamic_cast<platform::DisplayObject*>(event.currentTarget());
  if (!pressed) return;
  const int box = VisualUtils::indexInName(*pressed);
  // Locks all boxes while the answer is shown. After a wrong answer finish unlocks them when the
  // red flash has faded; after a right one the next deal does.
  activateBoxes(false);

  platform::TextField& label = labelOf(box);
  // The label holds text already shaped by setBoxText, so the expected word is shaped in the same
  // way before the two are compared.
  const std::string expected = shapeArabicText(valueOf(_randomRoundSequence[_round]), label);
  const bool right = label.text() == expected;
  playResultSound(right);

  if (right) {
    _roundChanging = true;
    // Time must not run out while the boxes gather; resetRoundTimer starts a fresh sweep for the
    // next round.
    platform::Tween::pauseTweensOf(*_clock_hand);
    ++_score;
    _scoreTxt->setText(std::to_string(_score));
    setBoxToState(0, "correct");
    tweenBoxesToTheCenter();
    return;
  }

  ++_wrongAttempts;
  _starsContainer->getChildByName("cross_" + std::to_string(_wrongAttempts - 1))->setVisible(true);
  // gameOver comes before the flash because it releases _motion, which would stop a flash already
  // begun. It also sets _is_game_over, so the last box pressed is not dimmed.
  if (_wrongAttempts == LIVES) gameOver(false);
  setBoxToState(box, "wrong");
  // Takes effect when the boxes are next activated; the box then stays out of play until the next
  // deal.
  _boxes_selectable[box] = false;
}

// The state is also the name of a child of the picture frame, so only names that exist there may
// be passed. The box index matters for the tick and the dimming; the frame is shared by all boxes.
void MultipleChoice::setBoxToState(int box, const std::string& state) {
  RoundBoard::showFrameState(*_round_image_container, state);
  platform::DisplayObject& square = *_round_image_container->getChildByName(state);
  platform::DisplayObject& tick = *_boxes[box]->getChildByName("tick");

  if (state == "correct") {
    platform::Tween::to(square, FLASH_SECONDS, {{"alpha", 0.0}}, linear(_motion));
    tick.setVisible(true);
  } else if (state == "wrong") {
    platform::Tween::to(square, FLASH_SECONDS, {{"alpha", 0.0}}, linear(_motion, [this] { finish(); }));
    if (!_is_game_over) platform::Tween::to(*_boxes[box], DIM_SECONDS, {{"alpha", DIM_ALPHA}}, linear(_motion));
  } else if (state == "normal") {
    tick.setVisible(false);
  }
}

// After a second's pause moves all boxes to the middle and brings dimmed ones back to full alpha.
// Every box reports to showNextRound, which counts them.
void MultipleChoice::tweenBoxesToTheCenter() {
  _tween_end_count = 0;
  for (platform::Sprite* box : _boxes) {
    platform::TweenOptions options = linear(_motion, [this] { showNextRound(); });
    options.delay = GATHER_DELAY;
    platform::Tween::to(*box, GATHER_SECONDS,
                        {{"alpha", 1.0}, {"x", CENTRE_X - box->width() / 2}, {"y", BOXES_CENTRAL_Y}}, options);
  }
}

void MultipleChoice::showNextRound() {
  // Called once per box; with four boxes the first three calls return here and the fourth goes on.
  if (++_tween_end_count < boxCount()) return;
  _tween_end_count = 0;
  ++_round;
  for (int k = 0; k < boxCount(); ++k) setBoxToState(k, "normal");
  if (_round >= static_cast<int>(_randomRoundSequence.size())) {
    // A new order, that does not show the picture just played twice in a row.
    const int played = _randomRoundSequence.back();
    _randomRoundSequence = wordOrder();
    // Starting at 1 leaves the repeated entry out of this pass. Index 1 exists because a playable
    // topic has at least two entries.
    _round = _randomRoundSequence.front() == played ? 1 : 0;
  }
  _dealAnswer = _randomRoundSequence[_round];
  _dealPending = true;
  // The due time is kept beside the delayed call so that holdDeal can work out how much of the
  // wait is left.
  _dealDueMs = platform::Runtime::instance().now() + DEAL_DELAY * 1000;
  _pendingDeal = QVUtils::delayCallMethod(this, &MultipleChoice::dealNextRound, DEAL_DELAY, _dealAnswer);
  // This releases _motion, but the deal just scheduled is not part of it and survives.
  resetRoundTimer();
}

// Releasing _motion first removes the old clock's sweep, so only one can ever reach roundTimeout.
void MultipleChoice::resetRoundTimer(bool isNewGame) {
  if (isNewGame) _current_timeout_value = TIMEOUT_START_VALUE;
  _motion.release();
  _roundChanging = false;
  _clock_hand->setRotation(CLOCK_START_ROTATION);
  platform::Tween::to(*_clock_hand, _current_timeout_value, {{"rotation", CLOCK_END_ROTATION}},
                      linear(_motion, [this] { roundTimeout(); }));
  // Shortens the round after this one: 15 s, then 14.5, 14 and so on. The 30th round lasts 0.5 s,
  // and from the 31st the limit of 0.1 s holds, which keeps the duration above zero.
  _current_timeout_value = std::max(_current_timeout_value - CLOCK_STEP, CLOCK_SHORTEST);
}

void MultipleChoice::roundTimeout() { gameOver(false, true); }

// Ends the game from a third wrong answer or a time-out. The message depends on the score alone:
// 10 or more is well done, 6 to 9 not bad, anything less the lowest.
void MultipleChoice::gameOver(bool youWin, bool timeUp) {
  (void)youWin;
  _motion.release();
  // A deal still waiting would show a round under the result.
  _pendingDeal.cancel();
  _dealPending = false;
  _dealHeldMs = -1;
  setBoardPressable(false);
  _is_game_over = true;
  activateBoxes(false);

  const std::string prefix = timeUp ? "\nTime is up!\n" : "";
  const std::string score = "\nYour score is " + std::to_string(_score) + "\n";
  if (_score >= WELL_DONE_SCORE) {
    setPopupAspect(POPUP_WELLDONE);
    setPopupText(" WELL DONE!", prefix + score + " ", START_LABEL, true, true);
  } else {
    setPopupAspect(_score >= NOT_BAD_SCORE ? POPUP_NOTBAD : POPUP_BAD);
    setPopupText(_score >= NOT_BAD_SCORE ? " NOT BAD!" : " NOT THAT GOOD!",
                 prefix + score + "Don't give up, you can do better!\n ", AGAIN_LABEL, true, true);
  }
}

// Prepares scores, lives and a new order but deals nothing: shuffleBoxes has to follow. The clock
// is left to resetRoundTimer.
void MultipleChoice::resetGame() {
  _round = 0;
  _wrongAttempts = 0;
  _score = 0;
  _scoreTxt->setText("0");
  resetStars();
  _randomRoundSequence = wordOrder();
  for (int k = 0; k < boxCount(); ++k) {
    _boxes[k]->setAlpha(1);
    _boxes_selectable[k] = true;
    // A red flash that a time-out cut short does not carry over into the new game.
    setBoxToState(k, "normal");
  }
}

void MultipleChoice::resetStars() {
  for (int i = 0; i < LIVES; ++i) _starsContainer->getChildByName("cross_" + std::to_string(i))->setVisible(false);
}

void MultipleChoice::startGame() {
  content_layer->setVisible(true);
  setBoardPressable(true);
  activateTopBar(true);
  if (_boxes.empty()) return;

  initFishMascot();
  // The first game plays the round initGame has dealt; later games need a reset and a deal of
  // their own.
  if (_isFirstTime) {
    _isFirstTime = false;
  } else {
    resetGame();
    shuffleBoxes(_randomRoundSequence[_round], false);
  }
  activateBoxes();
  resetRoundTimer(true);
}

void MultipleChoice::freeze(bool frozen) {
  if (!content_layer) return;
  setBoardPressable(!frozen);
  // Without a clock hand the board was never built, as happens with too small a topic, and there
  // is nothing to pause.
  if (!_clock_hand) return;
  // The change of round stands still under a pop-up: its gathering, its deal and its movements.
  for (platform::Sprite* box : _boxes) {
    if (frozen)
      platform::Tween::pauseTweensOf(*box);
    else
      platform::Tween::resumeTweensOf(*box);
  }
  if (frozen) {
    platform::Tween::pauseTweensOf(*_clock_hand);
    holdDeal();
    return;
  }
  releaseDeal();
  // The old round's clock stays stopped: the next round starts its own.
  if (!_roundChanging) platform::Tween::resumeTweensOf(*_clock_hand);
}

// Keeps the unused part of the wait. A deal due at 10200 ms and held at 10150 leaves 50 ms. A
// second freeze returns early, so it cannot overwrite that value.
void MultipleChoice::holdDeal() {
  if (!_dealPending || _dealHeldMs >= 0) return;
  _pendingDeal.cancel();
  _dealHeldMs = std::max(0.0, _dealDueMs - platform::Runtime::instance().now());
}

// Schedules the deal again with the time left: 50 ms released at 20000 makes it due at 20050. The
// due time is renewed too, so the deal can be held once more.
void MultipleChoice::releaseDeal() {
  if (!_dealPending || _dealHeldMs < 0) return;
  _dealDueMs = platform::Runtime::instance().now() + _dealHeldMs;
  _pendingDeal = QVUtils::delayCallMethod(this, &MultipleChoice::dealNextRound, _dealHeldMs / 1000, _dealAnswer);
  _dealHeldMs = -1;
}

// Stops the tweens and the waiting deal, whose callbacks would otherwise reach this object after
// it is disposed.
void MultipleChoice::dispose() {
  CorvessaActivity::dispose();
  if (!_boxes.empty()) activateBoxes(false);
  _motion.release();
  _pendingDeal.cancel();
  _dealPending = false;
}
