/*
 * Runs a picture-memory game as a loop of two timed phases: a look at the remaining pictures, then
 * a short gap in which the boxes gather, one is hidden and the rest get new pictures. main builds
 * the board; from there the timer handlers pass control on until a right label press starts the
 * next look or ends the game. _numberOfImagesLeft ties the steps together: it indexes the removal
 * order, counts the boxes in use and tells when to stop. _guessing and _frozen decide whether
 * labels take presses, and _motion owns the tweens, so releasing it ends them together.
 */
#include "games/recognition/Missing.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/Random.h"
#include "activity/SpritesheetLoader.h"
#include "activity/VisualUtils.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/TextField.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* TITLE = "WHAT'S MISSING?";
constexpr const char* SHEET = "missing/img/whats_missing_assets";
constexpr int MOST_PICTURES = Missing::_rows * Missing::_columns;

// Picture boxes and their labels; a box flies out from, and gathers at, the middle.
constexpr double BOX_SIDE = 260, BOX_CORNER = 20, BOX_STEP = 280;
constexpr double MIDDLE_X = 590, MIDDLE_Y = 300;
constexpr double LABEL_WIDTH = 260, LABEL_HEIGHT = 50, LABEL_STEP_Y = 60, LABEL_Y = 750, LABEL_TEXT_X = 5;
constexpr int LABEL_TEXT_WIDTH = 250, LABEL_TEXT_HEIGHT = 50, TEXT_SIZE = 28;
// Fewer pictures shift the columns in use right by this much per two pictures missing.
constexpr double SHIFT_PER_PAIR = 140;

// The progress bar, its mask and the two prompts over it.
constexpr double BAR_X = 312, BAR_Y = 92;
// The mask starts with its right edge at 315 + 900 = 1215 and ends with it at -600 + 900 = 300,
// left of the bar's 312, so the bar is fully covered when the look is over.
constexpr double MASK_X = 315, MASK_Y = 100, MASK_WIDTH = 900, MASK_HEIGHT = 150, MASK_END_X = -600;
constexpr double MEMORISE_X = 490, MISSING_X = 600, PROMPT_Y = 100;
constexpr int MEMORISE_WIDTH = 500, MISSING_WIDTH = 250, PROMPT_HEIGHT = 50;
constexpr double PULSE_SCALE = 0.8;

// GAP_MS must stay longer than FLY_SECONDS (800 ms against 400 ms): the pictures are swapped when
// the gap ends, and a shorter gap would change them before the boxes have met in the middle.
constexpr double LOOK_MS = 10000, GAP_MS = 800, RESULT_MS = 1000;
// LOOK_SECONDS is LOOK_MS in seconds, for the tween and the timer of the same phase; change both
// together or the bar runs out before or after the pictures go.
constexpr double LOOK_SECONDS = 10, FLY_SECONDS = 0.4, RED_SECONDS = 1;

// Integer division drops an odd picture: 7 shown gives (10 - 7) / 2 = 1 and a shift of 140, while
// 9 shown gives 0. With one picture left the shift is 560, which puts box 0 at x 592, next to
// MIDDLE_X.
double shiftFor(int shown) { return SHIFT_PER_PAIR * std::floor((MOST_PICTURES - shown) / 2); }
// Boxes are numbered down each column first, so the highest numbers sit in the rightmost columns.
// Box 5 is in column 2, row 1, at x 592 and y 460 before the shift.
double homeX(int b) { return (b / Missing::_rows) * BOX_STEP + Missing::offsetX; }
double homeY(int b) { return (b % Missing::_rows) * BOX_STEP + Missing::offsetY; }

}  // namespace

Missing::Missing(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app) {
  _komica_font = KOMICA_FONT;
  _chalk_font = wordsInDeviceFonts() ? ARIAL_BOLD_FONT : CHALK_FONT;

  _game_instructions =
      "\nMemorise the pictures you see. One by one, they will be removed. Each time, click the label "
      "corresponding to the missing picture. \n ";
  _gameAssetsLoader->hasToLoadTopicSounds = false;
  _gameAssetsLoader->hasToLoadTopicImages = true;
  loadAssets("vocab.xml", "word", {"picture", "trans", "mot", "son"}, CHALK_FONT, TITLE);

  sl = std::make_unique<SpritesheetLoader>();
  sl->scope().tieTo(&scope());
  sl->loadSpritesheet(SHEET, true);
}

// Defined here because the unique_ptr members point to types the header only declares; their
// deletion needs the full types included above.
Missing::~Missing() = default;

// Gives 10 for a topic of 12 words, 7 for 7 and 0 for 1. It is worked out afresh at each call, and
// resetGame, drawWords and initBoxes rely on getting the same number within a game.
int Missing::boxCount() const {
  const int words = _gameAssetsLoader ? std::min(_gameAssetsLoader->getVocabDataLenght(), MOST_PICTURES) : 0;
  return words >= 2 ? words : 0;
}

void Missing::initGame() {
  initGraphics();
  showInstructions("start");
  resetGame();
  activateTopBar(true);
}

void Missing::initGraphics() { vu = std::make_shared<VisualUtils>(); }

void Missing::startGame() {
  setBoardPressable(true);
  resetGame();
  initFishMascot();
  main();
}

void Missing::resetGame() {
  numberOfCorrectAnswers = 0;
  numberOfWrongAnswers = 0;
  _numberOfImagesLeft = boxCount();
  // Before the first board there are no labels to reset, as when initGame calls this.
  if (!allButtons) return;
  allButtons->setVisible(false);
  for (platform::Sprite* label : _buttons) label->getChildByName("bg_green")->setAlpha(0);
}

// The order matters: initBoxes reads the sequences drawWords fills, and runCountingDown moves the
// mask that initProgressBar creates. With no boxes the old board is still cleared, and allButtons
// stays null, which freeze and resetGame check for.
void Missing::main() {
  clearBoard();
  if (boxCount() == 0) return;
  initProgressBar();
  initPrompts();
  drawWords();
  initBoxes();
  runCountingDown();
}

// Every game starts from a fresh screen: nothing of the previous one stays, moves or waits.
void Missing::clearBoard() {
  // Tweens end before the objects they move are taken off the board.
  _motion.release();
  _guessing = false;
  timerCountingDown.reset();
  myTimer.reset();
  for (platform::Sprite* box : _images) removeChild(box);
  _images.clear();
  // The labels are children of allButtons and leave the display with it, so only the pointers are
  // dropped here.
  _buttons.clear();
  if (allButtons) removeChild(allButtons);
  allButtons = nullptr;
  for (platform::DisplayObject* piece : std::initializer_list<platform::DisplayObject*>{
           progress_bg, progress_bar, sqMask, _memorise_text_field, _whats_missing_text_field})
    if (piece) content_layer->removeChild(piece);
  progress_bg = progress_bar = nullptr;
  sqMask = nullptr;
  _memorise_text_field = _whats_missing_text_field = nullptr;
}

void Missing::initProgressBar() {
  auto background = sl->getBitmap("progress_bg");
  background->setX(BAR_X);
  background->setY(BAR_Y);
  progress_bg = content_layer->addChild(std::move(background));
  auto bar = sl->getBitmap("progress_bar");
  bar->setX(BAR_X);
  bar->setY(BAR_Y);
  progress_bar = content_layer->addChild(std::move(bar));

  auto mask = std::make_shared<platform::Sprite>();
  mask->graphics().beginFill(0x000000);
  mask->graphics().drawRect(0, 0, MASK_WIDTH, MASK_HEIGHT);
  mask->graphics().endFill();
  mask->setX(MASK_X);
  mask->setY(MASK_Y);
  sqMask = content_layer->addChild(std::move(mask));
  // The bar itself never moves; sliding the mask to the left uncovers less and less of it.
  progress_bar->setMask(sqMask);
}

void Missing::initPrompts() {
  auto missing = vu->createTextField("What's missing?", TEXT_SIZE, _chalk_font, MISSING_WIDTH, PROMPT_HEIGHT);
  missing->setX(MISSING_X);
  missing->setY(PROMPT_Y);
  _whats_missing_text_field = content_layer->addChild(std::move(missing));
  auto memorise =
      vu->createTextField("Watch carefully and memorise...", TEXT_SIZE, _chalk_font, MEMORISE_WIDTH, PROMPT_HEIGHT);
  memorise->setX(MEMORISE_X);
  memorise->setY(PROMPT_Y);
  _memorise_text_field = content_layer->addChild(std::move(memorise));
  showPrompt(true);
}

// Picks the words by shuffling the whole vocabulary and using the first boxCount entries of
// arrNamesImages. The labels take those in order, while the first pictures and the removals are
// two separate shuffles of the same entries. A picture's place therefore gives no hint of its
// label or of its turn to go.
void Missing::drawWords() {
  const int boxes = boxCount();
  arrNamesImages = Random::getRandomizedSequence(_gameAssetsLoader->getVocabDataLenght(), 0);
  const std::vector<int> shown = Random::getRandomizedSequence(boxes, 0);
  arrNamesButtons.assign(boxes, 0);
  for (int b = 0; b < boxes; ++b) arrNamesButtons[b] = arrNamesImages[shown[b]];
  const std::vector<int> leaving = Random::getRandomizedSequence(boxes, 0);
  arrDisappearingOrder.assign(boxes, 0);
  for (int i = 0; i < boxes; ++i) arrDisappearingOrder[i] = arrNamesImages[leaving[i]];
  arrRandomOrder.clear();
}

void Missing::initBoxes() {
  const int boxes = boxCount();
  const double shift = shiftFor(boxes);
  auto layer = std::make_shared<platform::Sprite>();
  layer->setName("allButtons");
  // Boxes and labels lie just above the content layer, under the pop-up, the top bar and the fish.
  int at = getChildIndex(content_layer) + 1;
  _images.assign(boxes, nullptr);
  _buttons.assign(boxes, nullptr);

  platform::TweenOptions options;
  options.owner = &_motion;
  for (int row = 0; row < _rows; ++row)
    for (int column = 0; column < _columns; ++column) {
      const int b = column * _rows + row;
      // A smaller topic leaves the last places empty: with 7 words, b = 7 (column 3, row 1) is
      // skipped.
      if (b >= boxes) continue;
      auto box = vu->drawEmptyBoxWithBlackOutline(BOX_SIDE, BOX_SIDE, BOX_CORNER);
      box->setName("box_" + std::to_string(b));
      box->setX(MIDDLE_X);
      box->setY(MIDDLE_Y);
      box->setScaleX(SCALE_VALUE);
      box->setScaleY(SCALE_VALUE);
      box->setMouseEnabled(false);
      getPictureBox(*box);
      showPicture(*box, arrNamesButtons[b]);
      platform::Tween::to(*box, FLY_SECONDS, {{"x", homeX(b) + shift}, {"y", homeY(b)}}, options);
      _images[b] = addChildAt(std::move(box), at++);

      const int word = arrNamesImages[b];
      auto label = vu->createDrag(LABEL_WIDTH, LABEL_HEIGHT, BOX_CORNER);
      label->setName("btn_" + std::to_string(word));
      // Labels use the shift of the full deal and keep it all game, whereas flyHome works out a
      // new one for the boxes each round.
      label->setX(column * BOX_STEP + offsetX + shift);
      label->setY(row * LABEL_STEP_Y + LABEL_Y);
      label->setScaleX(SCALE_VALUE);
      label->setScaleY(SCALE_VALUE);
      auto field = vu->createTextField(_gameAssetsLoader->getVocabData(word, "value"), TEXT_SIZE, _chalk_font,
                                       LABEL_TEXT_WIDTH, LABEL_TEXT_HEIGHT, 0x000000, !wordsInDeviceFonts());
      field->setName("tf");
      field->setX(LABEL_TEXT_X);
      shapeArabic(*field);
      field->setAlpha(0);
      platform::Tween::to(*field, FLY_SECONDS, {{"alpha", 1.0}}, options);
      label->addChild(std::move(field));
      _buttons[b] = layer->addChild(std::move(label));
      setLabelListens(*_buttons[b], true);
    }

  allButtons = addChildAt(std::move(layer), at);
  allButtons->setVisible(false);
}

// Adds one empty bitmap named "content", which showPicture looks up and refills at each deal, so
// it must run before the first showPicture on that box.
platform::Sprite& Missing::getPictureBox(platform::Sprite& box) {
  auto content = std::make_shared<platform::Bitmap>(nullptr, true);
  content->setName("content");
  box.addChild(std::move(content));
  return box;
}

void Missing::showPicture(platform::Sprite& box, int word) {
  auto* content = static_cast<platform::Bitmap*>(box.getChildByName("content"));
  auto picture = _gameAssetsLoader->getTopicImageByIndex(word);
  // The data is set before centring because the position depends on the new picture's width and
  // height. A word without a picture clears the bitmap instead of leaving the previous one in
  // view.
  content->setBitmapData(picture ? picture->bitmapData() : nullptr);
  content->setSmoothing(true);
  content->setX((BOX_SIDE - content->width()) / 2);
  content->setY((BOX_SIDE - content->height()) / 2);
}

void Missing::runCountingDown() {
  sqMask->setX(MASK_X);
  platform::TweenOptions options;
  options.owner = &_motion;
  platform::Tween::to(*sqMask, LOOK_SECONDS, {{"x", MASK_END_X}}, options);
  startPhase(LOOK_MS, &Missing::timerCountingDownFinished);
}

// Both phases share timerCountingDown, so starting one replaces the other and at most one is
// pending.
void Missing::startPhase(double ms, void (Missing::*handler)(platform::TimerEvent&)) {
  timerCountingDown = std::make_unique<platform::Timer>(ms, 1);
  timerCountingDown->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this, handler);
  timerCountingDown->start();
}

// Does nothing when no phase has been started, which lets dispose call it for both handlers
// without knowing which one is attached.
void Missing::endPhase(void (Missing::*handler)(platform::TimerEvent&)) {
  if (timerCountingDown)
    timerCountingDown->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this, handler);
}

void Missing::timerCountingDownFinished(platform::TimerEvent&) {
  endPhase(&Missing::timerCountingDownFinished);
  platform::TweenOptions options;
  options.owner = &_motion;
  progress_bg->setScaleX(PULSE_SCALE);
  progress_bg->setScaleY(PULSE_SCALE);
  platform::Tween::to(*progress_bg, FLY_SECONDS, {{"scaleX", 1.0}, {"scaleY", 1.0}}, options);
  showPrompt(false);
  for (platform::Sprite* box : _images)
    platform::Tween::to(*box, FLY_SECONDS, {{"x", MIDDLE_X}, {"y", MIDDLE_Y}}, options);
  run2CountingDown();
}

// Removals are taken from the end of arrDisappearingOrder. With 10 left, entry 9 becomes the
// missing word, the count drops to 9 and box 9 is hidden, whatever picture it shows. Entries 0 to
// 8 are the pictures still in the game, and arrRandomOrder shuffles their indexes for the coming
// deal.
void Missing::run2CountingDown() {
  imageDisappearing = arrDisappearingOrder[_numberOfImagesLeft - 1];
  const int n = --_numberOfImagesLeft;
  _images[n]->setVisible(false);
  arrRandomOrder = Random::getRandomizedSequence(n, 0);
  startPhase(GAP_MS, &Missing::timer2CountingDownFinished);
}

void Missing::timer2CountingDownFinished(platform::TimerEvent&) {
  endPhase(&Missing::timer2CountingDownFinished);
  const int n = _numberOfImagesLeft;
  platform::TweenOptions options;
  options.owner = &_motion;
  for (int k = 0; k < n; ++k) {
    // arrRandomOrder holds indexes below n only, so neither the missing picture at index n nor
    // those removed earlier, at higher indexes, can be dealt.
    showPicture(*_images[k], arrDisappearingOrder[arrRandomOrder[k]]);
    platform::DisplayObject& content = *_images[k]->getChildByName("content");
    content.setVisible(true);
    content.setAlpha(0);
    platform::Tween::to(content, FLY_SECONDS, {{"alpha", 1.0}}, options);
  }
  flyHome(n);

  allButtons->setVisible(true);
  allButtons->setAlpha(0);
  platform::Tween::to(*allButtons, FLY_SECONDS, {{"alpha", 1.0}}, options);
  _guessing = true;
  // A deal that comes while a pop-up is open waits for it to close before its labels listen.
  if (!_frozen) openLabelsIfInPlay();
}

void Missing::flyHome(int shown) {
  platform::TweenOptions options;
  options.owner = &_motion;
  const double shift = shiftFor(shown);
  // Hidden boxes fly along with the rest, but only the first ones, as many as are shown, can be
  // seen.
  for (std::size_t b = 0; b < _images.size(); ++b)
    platform::Tween::to(*_images[b], FLY_SECONDS,
                        {{"x", homeX(static_cast<int>(b)) + shift}, {"y", homeY(static_cast<int>(b))}}, options);
}

void Missing::buttonClicked(platform::MouseEvent& event) {
  auto* label = dynamic_cast<platform::Sprite*>(event.currentTarget());
  if (!label) return;
  // The word's index is read back from the name initBoxes gave: "btn_12" yields 12. std::stoi
  // throws if no number follows the prefix, so the two formats must change together.
  const int word = std::stoi(label->name().substr(std::string("btn_").size()));
  // Texts are compared, not indexes, so if two entries share the same written word, either label
  // counts as right.
  const bool right =
      _gameAssetsLoader->getVocabData(word, "value") == _gameAssetsLoader->getVocabData(imageDisappearing, "value");
  changeBackgroundsColors(word, right, *label);
}

void Missing::changeBackgroundsColors(int word, bool right, platform::Sprite& label) {
  (void)word;
  platform::TweenOptions options;
  options.owner = &_motion;
  // A wrong press costs accuracy but leaves the round open: the label keeps listening, and
  // pressing it again counts as another mistake.
  if (!right) {
    ++numberOfWrongAnswers;
    soundChannel = playResultSound(false);
    platform::DisplayObject& red = *label.getChildByName("bg_red");
    red.setAlpha(1);
    platform::Tween::to(red, RED_SECONDS, {{"alpha", 0.0}}, options);
    return;
  }

  ++numberOfCorrectAnswers;
  soundChannel = playResultSound(true);
  setLabelListens(label, false);
  platform::Tween::to(*label.getChildByName("bg_green"), FLY_SECONDS, {{"alpha", 1.0}}, options);
  _guessing = false;
  // The count was already lowered when the picture was taken away, so 1 means a single picture is
  // on show and nothing more can be removed. Ten pictures thus give nine rounds, and two give one.
  if (_numberOfImagesLeft == 1) {
    gameOver();
    return;
  }
  showPrompt(true);
  // Presses are shut off at once, since the labels stay visible and only fade; openLabelsIfInPlay
  // lets them through again at the next deal.
  allButtons->setMouseChildren(false);
  platform::Tween::to(*allButtons, FLY_SECONDS, {{"alpha", 0.0}}, options);
  runCountingDown();
}

void Missing::gameOver() {
  content_layer->setMouseChildren(false);
  _is_game_over = true;
  _guessing = false;
  for (platform::Sprite* label : _buttons) setLabelListens(*label, false);
  // The pop-up waits a second, leaving time for the last label to turn green.
  myTimer = std::make_unique<platform::Timer>(RESULT_MS, 1);
  myTimer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &Missing::completeHandler);
  myTimer->start();
}

void Missing::completeHandler(platform::TimerEvent&) {
  // The sum is at least 1, because the game ends only through a right press. The percentage is
  // rounded down: 9 right and 2 wrong give 81.8, shown as 81.
  const double share =
      static_cast<double>(numberOfCorrectAnswers) / (numberOfCorrectAnswers + numberOfWrongAnswers);
  const int score = static_cast<int>(std::floor(100 * share));
  setPopupText(" Well done!",
               "\nWell done! You have reached the end of the game. Based on your performance, you have achieved an "
               "accuracy score of " +
                   std::to_string(score) + "%! \n ",
               "play again", true, true);
}

void Missing::showPrompt(bool memorise) {
  _memorise_text_field->setVisible(memorise);
  _whats_missing_text_field->setVisible(!memorise);
}

void Missing::setLabelListens(platform::Sprite& label, bool on) {
  label.setButtonMode(on);
  if (on)
    label.addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Missing::buttonClicked);
  else
    label.removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Missing::buttonClicked);
}

// Only the labels of a deal on show that are not found yet take presses.
void Missing::openLabelsIfInPlay() {
  // Between rounds _guessing is false, so closing a pop-up during a look phase leaves the labels
  // shut until the next deal.
  allButtons->setMouseChildren(_guessing);
  for (platform::Sprite* label : _buttons) setLabelListens(*label, _guessing && !found(*label));
}

// The green background doubles as the record of a found label: it is faded in on a right press and
// set back to 0 by resetGame. Changing its alpha for any other purpose would alter which labels
// can be pressed.
bool Missing::found(const platform::Sprite& label) { return label.getChildByName("bg_green")->alpha() != 0; }

void Missing::freeze(bool frozen) {
  // Stored before the early return, so a freeze that comes before the board exists is still known
  // to a later deal.
  _frozen = frozen;
  if (!allButtons) return;
  if (frozen) {
    content_layer->setMouseChildren(false);
    allButtons->setMouseChildren(false);
    if (soundChannel) soundChannel->stop();
    for (platform::Sprite* label : _buttons) setLabelListens(*label, false);
    return;
  }
  // After the last round the content layer stays closed even when a pop-up is dismissed.
  content_layer->setMouseChildren(!_is_game_over);
  openLabelsIfInPlay();
}

void Missing::dispose() {
  CorvessaActivity::dispose();
  _motion.release();
  if (myTimer) myTimer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &Missing::completeHandler);
  myTimer.reset();
  // Either handler may be the one attached, depending on the phase in which the activity is
  // closed.
  endPhase(&Missing::timerCountingDownFinished);
  endPhase(&Missing::timer2CountingDownFinished);
  timerCountingDown.reset();
  for (platform::Sprite* label : _buttons) setLabelListens(*label, false);
  if (soundChannel) soundChannel->stop();
}
