/*
 * Deals a labelling round in which tiles are dragged into slots that sit on picture boxes, and
 * marks the board once each slot is filled. The vocabulary item index ties it together: deal picks
 * the items, the names of tiles and slots carry them, and itemOf reads them back for homes and
 * marking. A press starts a drag; its release locks the tiles, updates arrSlots and recounts it,
 * and a full board is then judged. The _design settings vary sizes, layering and fonts. initGame
 * must run before startGame, because it creates the drawing helper the board is built with.
 */
#include "games/recognition/PictureSlotsGame.h"

#include <algorithm>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/Random.h"
#include "activity/VisualUtils.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/TextField.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/Tween.h"

namespace {

constexpr int PLACES = PictureSlotsGame::_rows * PictureSlotsGame::_columns;

// Steps and SLOT_Y are used as they stand, while the pieces are drawn at these sizes and then
// scaled by SCALE_VALUE. At scale 1 a slot spans 235 to 285, hanging 25 below its 260 box and
// ending 20 above the next row at 305.
constexpr double BOX_SIDE = 260, BOX_STEP_X = 280, BOX_STEP_Y = 305, CORNER = 20;
constexpr double SLOT_Y = 235, SLOT_HEIGHT = 50, TILE_HEIGHT = 50;
constexpr std::uint32_t SLOT_RIM = 0x0BA5DF, SLOT_FIELD = 0x105C9C;

// A dragged tile's top-left corner stays inside this area, whose width each game sets.
constexpr double DRAG_LEFT = 10, DRAG_TOP = 70, DRAG_HEIGHT = 690;

constexpr double MOVE_SECONDS = 0.4;
constexpr double SHADOW_ALPHA = 0.15;
// Matches MOVE_SECONDS (0.4 s = 400 ms), so tiles stay locked while one is flying; change the two
// together.
constexpr double LOCK_MS = 400;
constexpr double RESULT_DELAY_MS = 4000;

// A tile's or slot's name is this long a prefix ("drg_", "trg_") and then its item index.
constexpr std::size_t NAME_PREFIX = 4;

const char* const WIN_TITLE = " Well done!";
const char* const WIN_BODY = "\nWell done! You labelled all of the images correctly. \n ";
const char* const WIN_BUTTON = "play again";

}  // namespace

PictureSlotsGame::PictureSlotsGame(Design design, std::optional<std::string> topic,
                                   std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app), _design(std::move(design)) {
  _komica_font = KOMICA_FONT;
  // The two fonts differ in one case: Arabic in a design with arabicInArial uses Arial for
  // _chalk_font, while the pop-up font stays chalk.
  const std::string popupFont = isChinese() ? ARIAL_BOLD_FONT : CHALK_FONT;
  _chalk_font = isChinese() || (_design.arabicInArial && _language == "arabic") ? ARIAL_BOLD_FONT : CHALK_FONT;

  _game_instructions = _design.instructions;
  _gameAssetsLoader->hasToLoadTopicSounds = _design.loadsRecordings;
  _gameAssetsLoader->hasToLoadTopicImages = true;

  loadAssets("vocab.xml", "word", {"picture", "trans", "mot", "son"}, popupFont, _design.title);
}

// Defined here, where Timer.h is included, because destroying the owned timers needs the complete
// type.
PictureSlotsGame::~PictureSlotsGame() = default;

void PictureSlotsGame::initGame() {
  initGraphics();
  showInstructions("start");
  resetGame();
  activateTopBar(true);
}

void PictureSlotsGame::initGraphics() { vu = std::make_shared<VisualUtils>(); }

// Also starts a replay, so it first undoes the setBoardPressable(false) left by gameOver.
void PictureSlotsGame::startGame() {
  setBoardPressable(true);
  resetGame();
  main();
}

void PictureSlotsGame::resetGame() { numberOfCorrectAnswers = 0; }

void PictureSlotsGame::freeze(bool frozen) {
  // Recorded even when there is no layer yet; completeTweeningTimer reads it so that a lock
  // running out under a pop-up does not wake the tiles.
  _frozen = frozen;
  if (!content_layer) return;
  setBoardPressable(!frozen);
  if (frozen && soundChannel) soundChannel->stop();
  setTilesAnswer(!frozen);
}

void PictureSlotsGame::dispose() {
  CorvessaActivity::dispose();
  // Every tween started in this class names _motion as its owner, so this one call covers them
  // all.
  _motion.release();
  if (_dragged) _dragged->stopDrag();
  _dragged = nullptr;
  for (platform::Sprite* tile : _drags) {
    tile->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &PictureSlotsGame::startDragging);
    tile->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &PictureSlotsGame::stopDragging);
  }
  tweeningTimer.clear();
  stopResultTimer();
  if (soundChannel) soundChannel->stop();
}

void PictureSlotsGame::main() {
  // A result still waiting belongs to the round that is being replaced.
  stopResultTimer();
  const int words = _gameAssetsLoader ? _gameAssetsLoader->getVocabDataLenght() : 0;
  // A topic without words has nothing to deal: the board stays empty.
  if (words > 0) {
    deal(words);
    initBoxes();
  }
  initFishMascot();
}

// Chooses the items for the tiles, then shuffles those same items over the boxes. With 4 words and
// perm {2, 0, 3, 1}, tiles 0 to 3 take those items and any later tile keeps item 0.
void PictureSlotsGame::deal(int words) {
  const std::vector<int> perm = Random::getRandomizedSequence(words, 0);
  // Places past the topic's words take its first word.
  arrIndexesDrags.assign(PLACES, 0);
  for (int t = 0; t < PLACES && t < words; ++t) arrIndexesDrags[t] = perm[t];

  // Boxes draw from the tiles' list, not from the vocabulary, so each box has a matching tile even
  // when items repeat. Continuing the example, if p begins {3, 0}, box 0 gets item 1 and box 1
  // gets item 2.
  const std::vector<int> p = Random::getRandomizedSequence(PLACES, 0);
  arrIndexesDrops.assign(PLACES, 0);
  for (int g = 0; g < PLACES; ++g) arrIndexesDrops[g] = arrIndexesDrags[p[g]];
}

void PictureSlotsGame::initBoxes() {
  removeBoard();
  // Indexed by place: the tile seated in that slot, or null while it is empty.
  arrSlots.assign(PLACES, nullptr);
  arrAnswers.assign(PLACES, false);
  numberOfAnswers = 0;
  arrStartingX.clear();
  arrStartingY.clear();

  // Build order is stacking order. Building the tiles last puts them all above the boxes;
  // otherwise a later box lies over an earlier tile until that tile is pressed.
  if (_design.tilesAfterBoxes) {
    for (int g = 0; g < PLACES; ++g) buildBox(g);
    for (int t = 0; t < PLACES; ++t) buildTile(t);
  } else {
    for (int g = 0; g < PLACES; ++g) {
      buildBox(g);
      buildTile(g);
    }
  }
}

void PictureSlotsGame::removeBoard() {
  if (_dragged) _dragged->stopDrag();
  _dragged = nullptr;
  // The locks of the old board's releases have nothing left to unlock.
  tweeningTimer.clear();
  // The lists hold plain pointers and the layer holds the ownership, so each list is emptied as
  // soon as its elements are removed.
  platform::DisplayObjectContainer& layer = boardLayer();
  for (auto* list : {&_boxes, &_targets, &_drags}) {
    for (platform::Sprite* element : *list)
      if (element->parent() == &layer) layer.removeChild(element);
    list->clear();
  }
}

void PictureSlotsGame::buildBox(int g) {
  // Places run row by row, so place _columns is the first box of the second row.
  const int row = g / _columns, column = g % _columns;
  const int item = arrIndexesDrops[g];

  auto box = vu->drawEmptyBoxWithBlackOutline(BOX_SIDE, BOX_SIDE, CORNER);
  box->setName("box_" + std::to_string(g));
  box->setScaleX(SCALE_VALUE);
  box->setScaleY(SCALE_VALUE);
  box->setX(column * BOX_STEP_X + offsetX);
  box->setY(row * BOX_STEP_Y + offsetY);
  getPictureBox(*box);
  auto* picture = static_cast<platform::Bitmap*>(box->getChildByName("content"));
  if (auto frame = _gameAssetsLoader->getTopicImageByIndex(item)) picture->setBitmapData(frame->bitmapData());
  picture->setSmoothing(true);
  // The picture is a child of the scaled box, so it is centred in unscaled units: a width of 200
  // gives x = 30. The bitmap data must be set first, since the size comes from it.
  picture->setX((BOX_SIDE - picture->width()) / 2);
  picture->setY((BOX_SIDE - picture->height()) / 2);
  addBoxFace(*box, g);
  // Boxes and slots ignore the mouse; stopDragging finds a drop by comparing bounds instead.
  box->setMouseEnabled(false);
  box->setMouseChildren(false);

  auto slot = vu->drawEmptyBoxWithGradientOutline(_design.slotWidth, SLOT_HEIGHT, CORNER, SLOT_RIM, SLOT_FIELD);
  slot->setName("trg_" + std::to_string(item));
  slot->setScaleX(SCALE_VALUE);
  slot->setScaleY(SCALE_VALUE);
  // The slot is a sibling of the box, not its child, so its x and y can serve directly as a seated
  // tile's position.
  slot->setX(box->x() + _design.slotX);
  slot->setY(box->y() + SLOT_Y);
  slot->setMouseEnabled(false);
  slot->setMouseChildren(false);

  // Each element is listed before it is added, because addToBoard works out its depth from the
  // list sizes.
  _boxes.push_back(box.get());
  addToBoard(std::move(box));
  _targets.push_back(slot.get());
  addToBoard(std::move(slot));
}

void PictureSlotsGame::buildTile(int t) {
  const int item = arrIndexesDrags[t];
  // The plate must have children named bg_shadow, bg_green and bg_red: the drag and marking code
  // looks them up and uses them without a check.
  auto tile = vu->createDrag(_design.tileWidth, TILE_HEIGHT, CORNER, _design.tileColour);
  tile->setName("drg_" + std::to_string(item));
  tile->setScaleX(SCALE_VALUE);
  tile->setScaleY(SCALE_VALUE);
  addTileFace(*tile, t, item);
  tile->setButtonMode(true);

  const platform::Point home = tileHome(t);
  tile->setX(home.x);
  tile->setY(home.y);
  arrStartingX[item] = home.x;
  arrStartingY[item] = home.y;
  tile->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &PictureSlotsGame::startDragging);
  tile->addEventListener(platform::MouseEvent::MOUSE_UP, this, &PictureSlotsGame::stopDragging);

  _drags.push_back(tile.get());
  addToBoard(std::move(tile));
}

// buildBox casts the child named "content" to a Bitmap unchecked, so a Bitmap must be added under
// that name.
void PictureSlotsGame::getPictureBox(platform::Sprite& box) {
  auto picture = std::make_shared<platform::Bitmap>(nullptr, true);
  picture->setName("content");
  box.addChild(std::move(picture));
}

void PictureSlotsGame::addBoxFace(platform::Sprite&, int) {}

// Receives the pressed tile's item index, before the drag begins.
void PictureSlotsGame::onTilePressed(int) {}

platform::DisplayObjectContainer& PictureSlotsGame::boardLayer() {
  if (_design.boardOnActivity) return *this;
  return *content_layer;
}

void PictureSlotsGame::addToBoard(std::shared_ptr<platform::Sprite> element) {
  if (!_design.boardOnActivity) {
    content_layer->addChild(std::move(element));
    return;
  }
  // On the activity the board keeps its place between content_layer and what lies above it.
  const int built = static_cast<int>(_boxes.size() + _targets.size() + _drags.size()) - 1;
  // The new element is already counted, hence the -1 above. With content_layer at index 3, the
  // first element goes to 4 and the second to 5.
  addChildAt(std::move(element), getChildIndex(content_layer) + 1 + built);
}

// Raises the tile only to the highest index held by a board element, so whatever lies above the
// board stays above it.
void PictureSlotsGame::bringToFront(platform::Sprite& tile) {
  platform::DisplayObjectContainer& layer = boardLayer();
  int top = layer.getChildIndex(&tile);
  for (auto* list : {&_boxes, &_targets, &_drags})
    for (platform::Sprite* element : *list) top = std::max(top, layer.getChildIndex(element));
  layer.setChildIndex(&tile, top);
}

void PictureSlotsGame::startDragging(platform::MouseEvent& event) {
  auto* tile = dynamic_cast<platform::Sprite*>(event.currentTarget());
  if (!tile) return;
  onTilePressed(itemOf(*tile));
  bringToFront(*tile);
  _dragged = tile;
  tile->startDrag(false, platform::Rectangle(DRAG_LEFT, DRAG_TOP, _design.dragWidth, DRAG_HEIGHT));
  platform::TweenOptions options;
  options.owner = &_motion;
  platform::Tween::to(*tile->getChildByName("bg_shadow"), MOVE_SECONDS, {{"alpha", SHADOW_ALPHA}}, options);
}

// The pointer's release ends the drag wherever it is: the stage sends it to the pressed tile.
// A release over a tile that was not pressed (the press closed a pop-up above it) is no drop.
void PictureSlotsGame::stopDragging(platform::MouseEvent& event) {
  auto* tile = dynamic_cast<platform::Sprite*>(event.currentTarget());
  if (!tile || tile != _dragged) return;
  lockOtherDragsWhileTweenning();
  tile->stopDrag();
  _dragged = nullptr;

  // The tile leaves its old slot before the search. Otherwise a drop back on the same slot would
  // find the tile itself as the occupant, and a move elsewhere would leave it seated twice.
  auto seated = std::find(arrSlots.begin(), arrSlots.end(), tile);
  if (seated != arrSlots.end()) *seated = nullptr;

  const platform::Rectangle bounds = tileBounds(*tile);
  bool docked = false;
  // The first overlapping slot wins, so a tile lying across slots 2 and 3 docks in 2.
  for (int g = 0; g < PLACES && !docked; ++g) {
    if (!_targets[g]->getBounds(&boardLayer()).intersects(bounds)) continue;
    seat(*tile, g);
    docked = true;
  }
  if (!docked) sendHome(*tile);

  // Recounted rather than adjusted, since seating can also evict: a loose tile dropped on a filled
  // slot leaves the total unchanged.
  numberOfAnswers = static_cast<int>(std::count_if(arrSlots.begin(), arrSlots.end(), [](auto* t) { return t; }));
  changeBackgroundsColors(numberOfAnswers == PLACES);
}

void PictureSlotsGame::seat(platform::Sprite& tile, int g) {
  if (platform::Sprite* occupant = arrSlots[g]) sendHome(*occupant);
  moveTile(tile, _targets[g]->x(), _targets[g]->y(), 0);
  arrSlots[g] = &tile;
}

// Leaves arrSlots alone: stopDragging has already cleared the tile's own slot, and seat overwrites
// an evicted tile's entry.
void PictureSlotsGame::sendHome(platform::Sprite& tile) {
  const int item = itemOf(tile);
  moveTile(tile, arrStartingX[item], arrStartingY[item], SHADOW_ALPHA);
}

void PictureSlotsGame::moveTile(platform::Sprite& tile, double x, double y, double shadowAlpha) {
  platform::TweenOptions options;
  options.owner = &_motion;
  platform::Tween::to(tile, MOVE_SECONDS, {{"x", x}, {"y", y}}, options);
  platform::Tween::to(*tile.getChildByName("bg_shadow"), MOVE_SECONDS, {{"alpha", shadowAlpha}}, options);
}

// The plate, its shadow and any picture on it; the words' fields do not count.
platform::Rectangle PictureSlotsGame::tileBounds(platform::Sprite& tile) {
  platform::Rectangle bounds;
  // Counting a text field wider than the plate would let a tile dock in a slot that the plate does
  // not touch.
  for (int i = 0; i < tile.numChildren(); ++i) {
    platform::DisplayObject* part = tile.getChildAt(i);
    if (dynamic_cast<platform::TextField*>(part)) continue;
    bounds = bounds.unionWith(part->getBounds(&boardLayer()));
  }
  return bounds;
}

void PictureSlotsGame::lockOtherDragsWhileTweenning() {
  setTilesAnswer(false);
  auto lock = std::make_unique<platform::Timer>(LOCK_MS, 1);
  lock->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &PictureSlotsGame::completeTweeningTimer);
  lock->start();
  // Finished locks stay in the list after completing and are dropped here, on a later release.
  std::erase_if(tweeningTimer, [](const auto& timer) { return !timer->running(); });
  tweeningTimer.push_back(std::move(lock));
}

// The winning drop starts a lock too. It ends after 400 ms, long before the 4000 ms result delay,
// and must not wake the tiles gameOver switched off.
void PictureSlotsGame::completeTweeningTimer(platform::TimerEvent&) {
  // A pop-up over the board keeps it still until the pop-up closes.
  if (_is_game_over || _frozen) return;
  setTilesAnswer(true);
}

void PictureSlotsGame::setTilesAnswer(bool on) {
  for (platform::Sprite* tile : _drags) {
    tile->setMouseEnabled(on);
    tile->setButtonMode(on);
  }
}

// Runs after each accepted release. Moving a tile off a full board, even onto another filled slot,
// leaves one slot empty, so the old marks fade before the next verdict.
void PictureSlotsGame::changeBackgroundsColors(bool allPlaced) {
  platform::TweenOptions options;
  options.owner = &_motion;
  if (!allPlaced) {
    for (platform::Sprite* tile : _drags)
      for (const char* mark : {"bg_green", "bg_red"})
        platform::Tween::to(*tile->getChildByName(mark), MOVE_SECONDS, {{"alpha", 0.0}}, options);
    return;
  }

  numberOfCorrectAnswers = 0;
  for (int g = 0; g < PLACES; ++g) {
    // A full board means no entry of arrSlots is null, so the dereference relies on allPlaced
    // being true.
    platform::Sprite& tile = *arrSlots[g];
    const bool right = isRightTile(itemOf(tile), itemOf(*_targets[g]));
    arrAnswers[g] = right;
    if (right) ++numberOfCorrectAnswers;
    platform::DisplayObject& mark = *tile.getChildByName(right ? "bg_green" : "bg_red");
    mark.setVisible(true);
    platform::Tween::to(mark, MOVE_SECONDS, {{"alpha", 1.0}}, options);
  }
  if (numberOfCorrectAnswers == PLACES) {
    gameOver();
    return;
  }
  // A wrong board does not end the round: the tiles answer again when the release's lock runs out,
  // and the learner can rearrange them.
  soundChannel = playResultSound(false);
}

void PictureSlotsGame::gameOver() {
  soundChannel = playResultSound(true);
  setBoardPressable(false);
  _is_game_over = true;
  setTilesAnswer(false);

  myTimer = std::make_unique<platform::Timer>(RESULT_DELAY_MS, 1);
  myTimer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &PictureSlotsGame::completeHandler);
  myTimer->start();
}

void PictureSlotsGame::completeHandler(platform::TimerEvent&) { setPopupText(WIN_TITLE, WIN_BODY, WIN_BUTTON, true, true); }

// Drops the listener as well as stopping, so a replaced round cannot open its win pop-up. Before
// the first win there is no timer and nothing happens.
void PictureSlotsGame::stopResultTimer() {
  if (!myTimer) return;
  myTimer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &PictureSlotsGame::completeHandler);
  myTimer->stop();
}

std::string PictureSlotsGame::wordOf(int item) const { return _gameAssetsLoader->getVocabData(item, "value"); }

// "drg_12" and "trg_12" both give 12. Pass only tiles and slots: a box's name has the same prefix
// length but carries its place, so "box_3" would read as item 3.
int PictureSlotsGame::itemOf(const platform::DisplayObject& tileOrSlot) {
  return std::stoi(tileOrSlot.name().substr(NAME_PREFIX));
}
