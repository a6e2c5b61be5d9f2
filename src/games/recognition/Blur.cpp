/*
 * Runs the game as a chain of timer steps, presses and tween callbacks. initGame deals the first
 * round out of sight and startGame opens it; each step then sharpens the mosaic and lowers the
 * prize. A press closes the boxes: a wrong one reopens them when its flash ends, while a right one
 * stops the steps and either gathers the boxes, the last arrival dealing the next round, or ends
 * the game. Box 0 holds the answer in every round; only its place changes.
 */
#include "games/recognition/Blur.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/Random.h"
#include "activity/SpritesheetLoader.h"
#include "activity/TextUtils.h"
#include "activity/VisualUtils.h"
#include "games/recognition/RoundBoard.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/TextField.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* TITLE = "BLUR";
constexpr const char* SHEET = "blur/img/blur_spritesheet";
constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000;

constexpr double IMG_BOX_TOP = 390;

// The ellipse of word places round (725, 530), starting at the right-hand point and running
// clockwise in steps of 36 degrees; places 2 and 8 are moved out, 3 and 7 in.
constexpr double ELLIPSE_X = 725, ELLIPSE_Y = CorvessaActivity::_STAGE_HEIGHT / 2 + 100;
constexpr double ELLIPSE_RX = 400, ELLIPSE_RY = 400 - 140, PLACE_DEGREES = 36, PLACE_NUDGE = 100;

constexpr int BOX_TEXT_SIZE = 33, ARABIC_EXTRA_SIZE = 8, FIT_STEPS = 20;
constexpr double ARABIC_RAISE = 3, LABEL_HEIGHT_FACTOR = 1.2;

constexpr double SCORE_HEIGHT = 70;
constexpr double ROUND_WIDTH = 150, ROUND_X = 650, ROUND_Y = 330;
constexpr double PRIZE_SIDE = 50, PRIZE_X = -25, PRIZE_RISE = 40;
constexpr double CUP_MARGIN = 30, CUP_Y = 200, CUP_SHRINK = 0.005;

constexpr int MAX_PRIZE = 100;
// Just below 1, so that blurImageUpdate still draws once more: 0.999 * 1.02 is capped at 1, the
// full picture.
constexpr double ANSWER_SCALE = 0.999;
constexpr double WRONG_ALPHA = 0.3;

constexpr double MOVE_SECONDS = 0.5, GATHER_SECONDS = 1, COUNT_SECONDS = 1;
constexpr double FLASH_SECONDS = 0.5, DIM_SECONDS = 0.1, CUP_DELAY = 0.5, CUP_SECONDS = 0.5;

// Grades by the score: above half of the highest score, above a fifth of it, or less.
constexpr int WELL_DONE_PER_ROUND = 50, NOT_BAD_PER_ROUND = 20;

}  // namespace

Blur::Blur(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app) {
  _blur_timer = std::make_unique<platform::Timer>(STEP_MS);

  _komica_font = KOMICA_FONT;
  _chalk_font = CHALK_FONT;
  _game_font = CHALK_FONT;
  if (_language == "arabic") _game_font = ARIAL_BOLD_FONT;
  // Chinese replaces the chalk font as well, so the title, the boxes and the rest share one font.
  // Arabic leaves _chalk_font as it is, which is why the loadAssets call below chooses the font by
  // language.
  if (isChinese()) _game_font = _chalk_font = ARIAL_BOLD_FONT;

  _game_instructions =
      "\nCan you recognise the pictures before they come into focus? Try to beat the clock to gain points!";
  _gameAssetsLoader->hasToLoadTopicSounds = true;
  _gameAssetsLoader->hasToLoadTopicImages = true;
  loadAssets(std::nullopt, "phrase", {"text", "pic", "altpic1", "altpic2"},
             _language == "arabic" ? ARIAL_BOLD_FONT : _chalk_font, TITLE);
}

Blur::~Blur() = default;

// 12 words give 10 boxes and 10 rounds, 8 words give 8 boxes and 7 rounds. A single word gives no
// rounds and so no boxes, as there would be no wrong answer to offer.
int Blur::boxCount() const {
  const int words = _gameAssetsLoader ? _gameAssetsLoader->getVocabDataLenght() : 0;
  return roundCount() > 0 ? std::min(words, TOTAL_BOXES) : 0;
}

int Blur::roundCount() const {
  const int words = _gameAssetsLoader ? _gameAssetsLoader->getVocabDataLenght() : 0;
  // The max keeps an empty topic at 0 rounds instead of -1.
  return words >= TOTAL_BOXES ? TOTAL_ROUNDS : std::max(0, words - 1);
}

// The order matters: initGraphics takes its pictures from the spritesheet, resetGame writes to the
// text fields and boxes that initGraphics makes, and shuffleBoxes reads the round sequence that
// resetGame draws.
void Blur::initGame() {
  _gameSpritesheetLoader = std::make_unique<SpritesheetLoader>();
  _gameSpritesheetLoader->scope().tieTo(&scope());
  _gameSpritesheetLoader->loadSpritesheet(SHEET, true);
  initFirstClickSound();

  initGraphics();

  showInstructions();

  setBoardPressable(false);
  resetGame();
  if (roundCount() > 0) shuffleBoxes(_randomRoundSequence[_round], false);
  content_layer->setVisible(false);
  activateTopBar(true);
}

void Blur::initGraphics() {
  _round_image_container = RoundBoard::addPictureFrame(*content_layer, ELLIPSE_X - IMG_BOX_SIZE / 2, IMG_BOX_TOP);

  _boxes_textformat = platform::TextFormat(_chalk_font, BOX_TEXT_SIZE, BLACK);
  if (isChinese()) _boxes_textformat.font = _game_font;
  if (_language == "arabic") {
    _boxes_textformat.font = _game_font;
    _boxes_textformat.size = BOX_TEXT_SIZE + ARABIC_EXTRA_SIZE;
  }
  _boxes_textformat.align = platform::TextFormatAlign::CENTER;

  _scoreTxt = RoundBoard::addScorePanel(*content_layer, *_gameSpritesheetLoader, _komica_font);

  auto round = RoundBoard::scoreField(_komica_font, WHITE, ROUND_WIDTH, SCORE_HEIGHT, "");
  round->setX(ROUND_X);
  round->setY(ROUND_Y);
  // The layer's child list keeps the field alive; the member is a plain pointer for later updates.
  // The same holds for the other display members and for _boxes.
  _roundTxt = content_layer->addChild(std::move(round));
  updateRoundText();

  auto cup = std::make_shared<platform::Sprite>();
  auto cupPicture = _gameSpritesheetLoader->getBitmap("cup.png");
  // Centred on the sprite's origin, so that the cup shrinks and grows about its middle instead of
  // its corner.
  cupPicture->setX(-cupPicture->width() / 2);
  cupPicture->setY(-cupPicture->height() / 2);
  cup->addChild(std::move(cupPicture));
  auto prize = RoundBoard::scoreField(_komica_font, BLACK, PRIZE_SIDE, PRIZE_SIDE, std::to_string(MAX_PRIZE));
  prize->setX(PRIZE_X);
  prize->setY(-prize->textHeight() / 2 - PRIZE_RISE);
  _prize_txt = cup->addChild(std::move(prize));
  // Read after the children are in, as they give the cup its width.
  cup->setX(_STAGE_WIDTH - cup->width() / 2 - CUP_MARGIN);
  cup->setY(CUP_Y);
  _cup_prize_container = content_layer->addChild(std::move(cup));

  initBoxes();
}

void Blur::initBoxes() {
  _boxes.clear();
  for (int i = 0; i < boxCount(); ++i) {
    auto box = getTextBox();
    // onBoxMouseHanlder gets the index back from this name through VisualUtils::indexInName, so
    // the number has to match the position in _boxes.
    box->setName("box_" + std::to_string(i));
    box->setMouseChildren(false);
    box->setButtonMode(true);
    _boxes.push_back(content_layer->addChild(std::move(box)));
  }
  // The answer's box lies above the others, also when they gather.
  if (!_boxes.empty()) content_layer->addChild(_boxes[0]);
  // Kept the same length as _boxes, since both are indexed by box number.
  _boxes_selectable.assign(_boxes.size(), true);
}

std::shared_ptr<platform::Sprite> Blur::getTextBox() {
  auto box = std::make_shared<platform::Sprite>();
  box->addChild(_gameSpritesheetLoader->getBitmap("box_back.png"));
  // Measured while the box holds only its background, before the label and the tick can widen it.
  // The layout on the ellipse and the gathering in the centre use these sizes.
  BOX_TEXT_WIDTH = box->width();
  BOX_TEXT_HEIGHT = box->height();

  auto label = std::make_shared<platform::TextField>();
  label->setName("label");
  label->setDefaultTextFormat(_boxes_textformat);
  label->setEmbedFonts(!wordsInDeviceFonts());
  label->setSelectable(false);
  label->setText("-");
  label->setX(0);
  label->setY(BOX_TEXT_HEIGHT / 2 - label->textHeight() / 2);
  TextUtils::fitTextInField(*label);
  label->setWidth(BOX_TEXT_WIDTH);
  label->setHeight(LABEL_HEIGHT_FACTOR * BOX_TEXT_HEIGHT);
  label->setBorder(_TEXT_BORDERS_TESTING);
  box->addChild(std::move(label));

  RoundBoard::addTick(*box, *_gameSpritesheetLoader, BOX_TEXT_WIDTH);
  return box;
}

// Deals one round: the answer goes to box 0, other words to the rest, and then the boxes are
// spread over the places. With `movement` the boxes glide and their arrival opens the round;
// without it they jump, and the caller has to open the round through onBoxInPosition.
void Blur::shuffleBoxes(int answer, bool movement) {
  fillBoxWithPicture(answer);
  setBoxText(0, answer);

  const int boxes = static_cast<int>(_boxes.size());
  // The words come in random order and the answer is skipped, so no word is dealt twice. With 8
  // words and 8 boxes the 7 others just fill boxes 1 to 7.
  const std::vector<int> others = Random::getRandomizedSequence(_gameAssetsLoader->getVocabDataLenght());
  int box = 1;
  for (int word : others) {
    if (box >= boxes) break;
    if (word == answer) continue;
    setBoxText(box++, word);
  }

  // Every deal spreads the boxes over the ten places; a smaller board leaves some of them empty.
  const std::vector<int> order = Random::getRandomizedSequence(TOTAL_BOXES, 0);
  for (int k = 0; k < TOTAL_BOXES; ++k) {
    // Here k is a box number, while below it is a place. The flag is set before the skip because
    // an empty place k says nothing about box k.
    if (k < boxes) _boxes_selectable[k] = true;
    // order[k] is the box that goes to place k. With 8 boxes, the values 8 and 9 stand for no box
    // and leave their places empty.
    if (order[k] >= boxes) continue;
    const double angle = PLACE_DEGREES * k * std::numbers::pi / 180;
    // Places 2 and 8 go 100 to the right, 3 and 7 go 100 to the left. Place 2 lies at 72 degrees,
    // so its box is centred on 725 + 400 * 0.309 + 100, about 949; place 3, at 108 degrees, comes
    // to about 501. That widens the gap between them from about 247 to 447.
    const double nudge = (k == 2 || k == 8) ? PLACE_NUDGE : (k == 3 || k == 7) ? -PLACE_NUDGE : 0;
    const double x = ELLIPSE_X + ELLIPSE_RX * std::cos(angle) - BOX_TEXT_WIDTH / 2 + nudge;
    const double y = ELLIPSE_Y + ELLIPSE_RY * std::sin(angle) - BOX_TEXT_HEIGHT;
    platform::Sprite& placed = *_boxes[order[k]];
    if (movement) {
      platform::TweenOptions options;
      options.owner = &_motion;
      // Runs once for every box that arrives; the first arrival opens the round and the later ones
      // change nothing.
      options.onComplete = [this] { onBoxInPosition(); };
      platform::Tween::to(placed, MOVE_SECONDS, {{"x", x}, {"y", y}}, options);
    } else {
      placed.setX(x);
      placed.setY(y);
    }
  }
}

// Only sets the start values and draws nothing: the first timer step draws the first mosaic, at
// 0.02 * 1.02 = 0.0204.
void Blur::fillBoxWithPicture(int word) {
  _current_image = _gameAssetsLoader->getTopicImageByIndex(word);
  _current_score = MAX_PRIZE;
  updatePrizeToMax();
  _current_scale_value = INITIAL_SCALE_VALUE;
}

void Blur::setBoxText(int box, int word) {
  auto* label = static_cast<platform::TextField*>(_boxes[box]->getChildByName("label"));
  label->setText(_gameAssetsLoader->getVocabData(word, "value"));
  shapeArabic(*label);
  // The size is optional in a TextFormat; initGraphics sets it before a box gets its text.
  TextUtils::fitTextInField(*label, FIT_STEPS, static_cast<int>(*_boxes_textformat.size));
  const double raise = _language == "arabic" ? ARABIC_RAISE : 0;
  label->setX(0);
  // Worked out anew for every word, because the fitting can change the text's height.
  label->setY(BOX_TEXT_HEIGHT / 2 - label->textHeight() / 2 - raise);
}

// Opens a round. startGame calls it directly, as the deal there has no movement to wait for.
void Blur::onBoxInPosition() {
  activateBoxes();
  _roundOpen = true;
  // Adding the listener twice leaves one; a running timer goes on as it was.
  _blur_timer->addEventListener(platform::TimerEvent::TIMER, this, &Blur::onBlurTimer);
  // If the boxes arrive during a freeze, the round opens but its steps wait until freeze(false)
  // starts them.
  if (!_frozen) _blur_timer->start();
}

// _boxes_selectable goes along with the boxes, as it marks those already pressed wrongly in this
// round.
void Blur::activateBoxes(bool on) { RoundBoard::activateBoxes(_boxes, _boxes_selectable, on, this, &Blur::onBoxMouseHanlder); }

void Blur::finish() { activateBoxes(); }

void Blur::onBlurTimer(platform::TimerEvent&) { blurImageUpdate(); }

void Blur::blurImageUpdate() {
  // From 0.02 the scale reaches 1 after 198 steps, about 40 seconds. The prize is down to 1 after
  // 99 steps, about 20 seconds, when the scale is only about 0.14.
  if (_current_scale_value < 1) {
    _current_scale_value = std::min(_current_scale_value * BLUR_STEP_MULTIPLIER, 1.0);
    drawMosaic();
  } else if (_blur_image) {
    _blur_image->setSmoothing(true);
  }
  // The prize stops at 1, so a late right answer still earns a point. The cup loses 0.005 of its
  // scale with each point, which takes it from 1 to 0.505 over the 99 steps.
  if (_current_score > 1) {
    --_current_score;
    _prize_txt->setText(std::to_string(_current_score));
    const double scale = _cup_prize_container->scaleY() - CUP_SHRINK;
    _cup_prize_container->setScaleY(scale);
    _cup_prize_container->setScaleX(scale);
  }
}

// The picture drawn reduced into a bitmap of a few pixels and shown enlarged back to its size
// without smoothing, so that every pixel shows as a block. A picture too small for the scale is
// drawn at the coarsest scale that still leaves it a pixel each way.
void Blur::drawMosaic() {
  if (_blur_image) {
    // Every step makes a new bitmap, so the old one is freed first. It is the mosaic's own data
    // even at full scale, never the topic picture's, which later games need again.
    if (_blur_image->bitmapData()) _blur_image->bitmapData()->dispose();
    // Cleared before the check below, so that a word without a picture leaves the frame empty
    // instead of showing the last one.
    _blur_image->setBitmapData(nullptr);
  }
  const std::shared_ptr<platform::BitmapData> picture = _current_image ? _current_image->bitmapData() : nullptr;
  if (!picture || picture->width() == 0 || picture->height() == 0) return;

  // A picture 200 wide at scale 0.0204 becomes 4 pixels, each shown about 49 wide.
  const double scale = std::max({_current_scale_value, 1.0 / picture->width(), 1.0 / picture->height()});
  auto mosaic = std::make_shared<platform::BitmapData>(static_cast<int>(std::floor(picture->width() * scale)),
                                                       static_cast<int>(std::floor(picture->height() * scale)),
                                                       true, 0x00FFFFFF);
  platform::Matrix reduced;
  reduced.scale(scale, scale);
  mosaic->draw(*_current_image, reduced);

  if (!_blur_image) {
    auto shown = std::make_shared<platform::Bitmap>();
    shown->setName("mosaic");
    // Made once and reused; later steps only exchange its bitmap data.
    _blur_image = _round_image_container->addChild(std::move(shown));
  }
  _blur_image->setBitmapData(std::move(mosaic));
  _blur_image->setSmoothing(false);
  _blur_image->setScaleX(1 / scale);
  _blur_image->setScaleY(1 / scale);
  // The width is read after the scaling, so it is the enlarged size that gets centred in the
  // frame.
  _blur_image->setX(IMG_BOX_SIZE / 2 - _blur_image->width() / 2);
  _blur_image->setY(IMG_BOX_SIZE / 2 - _blur_image->height() / 2);
}

void Blur::onBoxMouseHanlder(platform::MouseEvent& event) {
  auto* box = dynamic_cast<platform::Sprite*>(event.currentTarget());
  if (!box) return;
  const int pressed = VisualUtils::indexInName(*box);
  // Closed at once, so that a second press can't count while the answer is being shown.
  activateBoxes(false);

  auto* label = static_cast<platform::TextField*>(_boxes[pressed]->getChildByName("label"));
  std::string expected = _gameAssetsLoader->getVocabData(_randomRoundSequence[_round], "value");
  // The label holds shaped text, so the expected word needs the same shaping before the two can
  // match.
  if (shapesArabic()) expected = shapeArabicText(expected, *label);
  // Compares the texts and not the box numbers, so if two words share a value, either box counts
  // as right. The tick still goes to box 0.
  const bool right = label->text() == expected;
  playResultSound(right);

  const int before = _score;
  if (right) {
    // Added before blurImageUpdate runs below, because that call takes one more point off
    // _current_score.
    _score += _current_score;
    countScoreTo(before, _score);
    setBoxToState(0, "correct");

    stopSteps();
    _current_scale_value = ANSWER_SCALE;
    blurImageUpdate();
    if (_blur_image) _blur_image->setSmoothing(true);

    platform::TweenOptions grow;
    // Delay and growth take 1 second together, as long as the boxes need to gather, so the cup is
    // back at full size before the next deal.
    grow.owner = &_motion;
    grow.delay = CUP_DELAY;
    grow.onComplete = [this] { updatePrizeToMax(); };
    platform::Tween::to(*_cup_prize_container, CUP_SECONDS, {{"scaleX", 1.0}, {"scaleY", 1.0}}, grow);

    if (_round < roundCount() - 1)
      tweenBoxesToTheCenter();
    else
      gameOver(true);
  } else {
    // Never falls below 0: a score of 30 with a prize of 80 ends at 0. The steps go on after a
    // wrong answer, so the prize keeps falling during the flash.
    _score = std::max(0, _score - _current_score);
    countScoreTo(before, _score);
    setBoxToState(pressed, "wrong");
    _boxes_selectable[pressed] = false;
  }
}

void Blur::countScoreTo(int from, int to) {
  // Ends a count still running, as two at once would write different numbers to the same field.
  // The new one starts from the real score, not from the number last shown.
  _scoreCount.release();
  platform::Tween::call(_scoreCount, from, to, COUNT_SECONDS,
                        [this](double value) { updateScoreText(static_cast<int>(std::floor(value))); });
}

void Blur::updateScoreText(int value) { _scoreTxt->setText(std::to_string(value)); }

void Blur::updatePrizeToMax() { _prize_txt->setText(std::to_string(MAX_PRIZE)); }

void Blur::updateRoundText() {
  const int rounds = roundCount();
  // The round is counted from 1 for display. The min makes a topic without rounds read "0 / 0".
  _roundTxt->setText(std::to_string(std::min(_round + 1, rounds)) + " / " + std::to_string(rounds));
}

// Any state but "correct" and "wrong" hides the tick. It doesn't bring back a dimmed box's alpha:
// gathering the boxes or resetGame does that.
void Blur::setBoxToState(int box, const std::string& state) {
  RoundBoard::showFrameState(*_round_image_container, state);
  platform::Sprite& target = *_boxes[box];
  platform::TweenOptions options;
  options.owner = &_motion;
  if (state == "correct") {
    platform::Tween::to(*_round_image_container->getChildByName("correct"), FLASH_SECONDS, {{"alpha", 0.0}},
                        options);
    target.getChildByName("tick")->setVisible(true);
  } else if (state == "wrong") {
    // The boxes open again only when the flash has faded, without the one just pressed, which is
    // marked as not selectable by then.
    options.onComplete = [this] { finish(); };
    platform::Tween::to(*_round_image_container->getChildByName("wrong"), FLASH_SECONDS, {{"alpha", 0.0}}, options);
    if (!_is_game_over) {
      platform::TweenOptions dim;
      dim.owner = &_motion;
      platform::Tween::to(target, DIM_SECONDS, {{"alpha", WRONG_ALPHA}}, dim);
    }
  } else {
    target.getChildByName("tick")->setVisible(false);
  }
}

void Blur::tweenBoxesToTheCenter() {
  _tween_end_count = 0;
  platform::TweenOptions options;
  options.owner = &_motion;
  options.onComplete = [this] { showNextRound(); };
  for (platform::Sprite* box : _boxes)
    platform::Tween::to(*box, GATHER_SECONDS,
                        {{"alpha", 1.0}, {"x", ELLIPSE_X - BOX_TEXT_WIDTH / 2}, {"y", BOXES_CENTRAL_Y}}, options);
}

void Blur::showNextRound() {
  // Each box calls this when it reaches the centre. With ten boxes the first nine calls return
  // here and the tenth deals the round.
  if (++_tween_end_count < static_cast<int>(_boxes.size())) return;
  _tween_end_count = 0;
  ++_round;
  updateRoundText();
  for (std::size_t k = 0; k < _boxes.size(); ++k) setBoxToState(static_cast<int>(k), "normal");
  // _round stays in range: boxes gather only while another round is left, and there are never more
  // rounds than words in the sequence.
  shuffleBoxes(_randomRoundSequence[_round]);
}

void Blur::resetGame() {
  _round = 0;
  _score = 0;
  _scoreCount.release();
  _scoreTxt->setText("0");
  updateRoundText();
  // Holds every word once, so no word is the answer twice in a game.
  _randomRoundSequence = Random::getRandomizedSequence(_gameAssetsLoader->getVocabDataLenght());
  for (std::size_t k = 0; k < _boxes.size(); ++k) {
    _boxes[k]->setAlpha(1);
    _boxes_selectable[k] = true;
    setBoxToState(static_cast<int>(k), "normal");
  }
}

void Blur::startGame() {
  content_layer->setVisible(true);
  setBoardPressable(true);
  activateTopBar(true);
  if (roundCount() == 0) return;
  // The first game was already dealt in initGame; a later one needs a new sequence and a new deal.
  if (!_isFirstTime) {
    resetGame();
    shuffleBoxes(_randomRoundSequence[_round], false);
  }
  _isFirstTime = false;
  onBoxInPosition();
}

void Blur::gameOver(bool youWin, bool timeUp) {
  (void)youWin;
  (void)timeUp;
  stopSteps();
  setBoardPressable(false);
  _is_game_over = true;
  activateBoxes(false);

  const int rounds = roundCount();
  const std::string score = std::to_string(_score);
  const std::string tryAgain = "\nYour score is " + score + "\nDon't give up, you can do better!\n ";
  // With 10 rounds the most is 1000 points. 501 or more is well done, 201 to 500 is not bad, and
  // 200 or less gets the last grade.
  if (_score > WELL_DONE_PER_ROUND * rounds) {
    setPopupAspect(POPUP_WELLDONE);
    setPopupText(" WELL DONE!", "\nYour score is " + score + "\n ", "Click here to start!", true, true);
  } else if (_score > NOT_BAD_PER_ROUND * rounds) {
    setPopupAspect(POPUP_NOTBAD);
    setPopupText(" NOT BAD!", tryAgain, "Click here to play again!", true, true);
  } else {
    setPopupAspect(POPUP_BAD);
    setPopupText(" NOT THAT GOOD!", tryAgain, "Click here to play again!", true, true);
  }
}

void Blur::stopSteps() {
  // Cleared along with the timer, so that unfreezing while the boxes gather, or after the game,
  // doesn't start the steps.
  _roundOpen = false;
  if (_blur_timer) _blur_timer->stop();
}

void Blur::freeze(bool frozen) {
  _frozen = frozen;
  if (!content_layer) return;
  setBoardPressable(!frozen);
  // dispose drops the timer, so a later call has nothing to stop or start.
  if (!_blur_timer) return;
  if (frozen)
    _blur_timer->stop();
  else if (_roundOpen)
    _blur_timer->start();
}

void Blur::dispose() {
  activateBoxes(false);
  stopSteps();
  if (_blur_timer) {
    _blur_timer->removeEventListener(platform::TimerEvent::TIMER, this, &Blur::onBlurTimer);
    _blur_timer.reset();
  }
  // Both scopes are released before the base class is disposed, so that no tween callback runs on
  // a board already taken down.
  _motion.release();
  _scoreCount.release();
  CorvessaActivity::dispose();
}
