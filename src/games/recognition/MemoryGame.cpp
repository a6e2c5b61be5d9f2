/*
 * Runs a memory game in which a pair is the picture and the written word of an item. initGame
 * builds the cards face down, and startGame deals items onto them in random places and opens the
 * board. Each press turns a card and adds it to _pair_picked; the second one closes the board, and
 * judgeAttempt shows the lights, counts and starts the timer. When that runs out, a wrong pair is
 * turned back and the board opens again, or the game ends with a score. A card's name carries its
 * item, and a visible label marks it as a word card.
 */
#include "games/recognition/MemoryGame.h"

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
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* TITLE = "MEMORY GAME";
constexpr const char* SHEET = "memorygame/img/memorygame_spritesheet";
constexpr const char* COVER_FRAME = "closed_box_number.png";
constexpr const char* FACE_FRAME = "open_box.png";
constexpr const char* RED_FRAME = "red_light.png";
constexpr const char* GREEN_FRAME = "green_light.png";

constexpr int COLUMNS = 6;
constexpr double CARD_SCALE = 0.9, LIGHT_SCALE = 0.9 * 0.94;
constexpr double GAP = 20;
constexpr double BOARD_CENTRE_X = CorvessaActivity::_STAGE_WIDTH / 2, BOARD_Y = 230;
// Pictures are shrunk to this share of the card's square.
constexpr double PICTURE_SHARE = 0.9;
constexpr double LABEL_WIDTH_SHARE = 0.9;

constexpr int LETTER_SIZE = 50, LABEL_SIZE = 20, ARABIC_LABEL_SIZE = 30;
constexpr int FIT_STEPS = 30, FIT_MAX_SIZE = 28, ARABIC_FIT_MAX_SIZE = 35;
constexpr char FIRST_LETTER = 'A';

constexpr double LIGHT_ALPHA = 0.9;
// The light is gone 0.75 seconds after the judgement.
constexpr double LIGHT_FADE_DELAY = 0.25, LIGHT_FADE_SECONDS = 0.5;

constexpr double LOG_SIDE = 400;

const char* const INSTRUCTIONS =
    "\nTurn the cards over one by one to reveal words and images. Try to turn over matching pairs to clear the "
    "board.\n ";
const char* const START_BUTTON = "Click here to start!";
const char* const WELL_DONE = " Well Done!";
const char* const NOT_BAD = " Not Bad!";
const char* const SCORE_BEFORE = "\nYour accuracy score is\n\n";
const char* const SCORE_AFTER = "%\n ";
const char* const REPLAY_BUTTON = "click here to play again!";
// A score above this earns the well-done pop-up.
constexpr double WELL_DONE_ABOVE = 50;

platform::TextFormat centred(const std::string& font, int size) {
  platform::TextFormat format(font, size);
  format.align = platform::TextFormatAlign::CENTER;
  return format;
}

std::shared_ptr<platform::Bitmap> scaled(std::shared_ptr<platform::Bitmap> bitmap, double scale,
                                         const std::string& name = "") {
  bitmap->setSmoothing(true);
  bitmap->setScaleX(scale);
  bitmap->setScaleY(scale);
  if (!name.empty()) bitmap->setName(name);
  return bitmap;
}

}  // namespace

MemoryGame::MemoryGame(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app) {
  _next_attempt_timer = std::make_unique<platform::Timer>(ATTEMPT_MS, 1);

  Logger::get_instance().setLogText(Logger::newLogField(LOG_SIDE));

  _komica_font = KOMICA_FONT;
  _chalk_font = isChinese() ? ARIAL_BOLD_FONT : CHALK_FONT;
  _game_font = wordsInDeviceFonts() ? ARIAL_BOLD_FONT : CHALK_FONT;

  _game_instructions = INSTRUCTIONS;
  _gameAssetsLoader->hasToLoadTopicSounds = true;
  _gameAssetsLoader->hasToLoadTopicImages = true;
  loadAssets(std::nullopt, "phrase", {"text", "pic", "altpic1", "altpic2"},
             wordsInDeviceFonts() ? _game_font : _chalk_font, TITLE);

  _next_attempt_timer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this,
                                        &MemoryGame::onAttemptTimerComplete);
}

MemoryGame::~MemoryGame() = default;

// The sheet must be loaded before initGraphics, which draws every card from its frames. The board
// is built here but stays hidden and undealt until startGame.
void MemoryGame::initGame() {
  _gameSpritesheetLoader = std::make_unique<SpritesheetLoader>();
  _gameSpritesheetLoader->loadSpritesheet(SHEET, true);
  initGraphics();
  initFirstClickSound();
  showInstructions(START_BUTTON);
  content_layer->setVisible(false);
  activateTopBar(true);
}

void MemoryGame::initGraphics() {
  initBoxes();
  activateBoxes(false);
}

// Serves for a replay too: gameOver turns the layer's presses off, so they are turned on again
// here. The cards are dealt before the board opens.
void MemoryGame::startGame() {
  content_layer->setMouseChildren(true);
  content_layer->setVisible(true);
  initFishMascot();
  shuffleBoxes();
  activateBoxes();
}

void MemoryGame::freeze(bool frozen) {
  if (content_layer) content_layer->setMouseChildren(!frozen);
}

// The timer is stopped as well as detached, so no pending attempt can reopen the board after this.
void MemoryGame::dispose() {
  CorvessaActivity::dispose();
  _motion.release();
  if (_boxes_container)
    _boxes_container->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &MemoryGame::onBoxesMouseHandler);
  if (_next_attempt_timer) {
    _next_attempt_timer->stop();
    _next_attempt_timer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this,
                                             &MemoryGame::onAttemptTimerComplete);
  }
}

// ---- the board, built once ----

void MemoryGame::initBoxes() {
  const auto face = _gameSpritesheetLoader->getBitmap(FACE_FRAME);
  // The scaled face sets the unit for everything centred on a card: a frame 200 wide gives 180. It
  // has to be known before initLights, which places the glows by it.
  BOX_SIZE = face->width() * CARD_SCALE;

  const platform::TextFormat letters = centred(_chalk_font, LETTER_SIZE);
  const platform::TextFormat labels =
      _language == "arabic" ? centred(_game_font, ARABIC_LABEL_SIZE) : centred(_chalk_font, LABEL_SIZE);

  auto container = std::make_shared<platform::Sprite>();
  _boxes_container = container.get();
  _boxes.clear();
  for (int i = 0; i < TOTAL_BOXES; ++i) _boxes.push_back(_boxes_container->addChild(buildCard(i, letters, labels)));
  initLights();

  content_layer->addChild(std::move(container));
  // The width is read once all cards are in, and the lights are not attached yet, so the row of
  // cards alone decides the centring.
  _boxes_container->setX(BOARD_CENTRE_X - _boxes_container->width() / 2);
  _boxes_container->setY(BOARD_Y);
}

// Stacks a card from the bottom up: face, picture holder, label, cover. showLights inserts a light
// at index 1 and counts on the face being at 0. The child names are how the other methods find
// these parts.
std::shared_ptr<platform::Sprite> MemoryGame::buildCard(int i, const platform::TextFormat& letters,
                                                        const platform::TextFormat& labels) {
  auto card = std::make_shared<platform::Sprite>();
  card->setName("box_" + std::to_string(i));

  auto* face = card->addChild(scaled(_gameSpritesheetLoader->getBitmap(FACE_FRAME), CARD_SCALE, "open"));
  const double width = face->width(), height = face->height();

  auto holder = std::make_shared<platform::Sprite>();
  holder->setName("image");
  card->addChild(std::move(holder));

  auto label = std::make_shared<platform::TextField>();
  label->setName("label");
  label->setWidth(LABEL_WIDTH_SHARE * width);
  label->setHeight(height);
  label->setDefaultTextFormat(labels);
  label->setMultiline(true);
  label->setWordWrap(true);
  label->setSelectable(false);
  label->setMouseEnabled(false);
  label->setEmbedFonts(!wordsInDeviceFonts());
  label->setX(width / 2 - label->width() / 2);
  label->setY(height / 2 - label->textHeight() / 2);
  card->addChild(std::move(label));

  auto cover = std::make_shared<platform::Sprite>();
  cover->setName("close");
  cover->setMouseChildren(false);
  auto* back = cover->addChild(scaled(_gameSpritesheetLoader->getBitmap(COVER_FRAME), CARD_SCALE));
  auto letter = std::make_shared<platform::TextField>();
  letter->setName("number");
  letter->setWidth(back->width());
  letter->setHeight(back->height());
  letter->setDefaultTextFormat(letters);
  letter->setEmbedFonts(true);
  letter->setMultiline(true);
  letter->setWordWrap(true);
  letter->setSelectable(false);
  letter->setMouseEnabled(false);
  // Card 0 gets "A" and card 3 "D"; the letter belongs to the place and stays the same from deal
  // to deal.
  letter->setText(std::string(1, static_cast<char>(FIRST_LETTER + i)));
  letter->setY(back->height() / 2 - letter->textHeight() / 2);
  cover->addChild(std::move(letter));
  card->addChild(std::move(cover));

  // With a face of 180 by 180, card 8 falls in column 2 and row 1 and stands at 400, 200.
  card->setX((i % COLUMNS) * (width + GAP));
  card->setY(static_cast<double>(i / COLUMNS) * (height + GAP));
  // With its children shut off, a press has the card itself as target, which is what
  // onBoxesMouseHandler expects.
  card->setMouseChildren(false);
  card->setButtonMode(true);
  return card;
}

// Each light is centred on the card's square, red under green.
void MemoryGame::initLights() {
  _pair_lights.clear();
  // One light for each card of an attempt. They are shared by all cards and move to the picked
  // ones, while _pair_lights keeps them alive in between.
  for (int n = 0; n < 2; ++n) {
    auto light = std::make_shared<platform::Sprite>();
    for (const auto& [frame, name] : {std::pair{RED_FRAME, "red"}, std::pair{GREEN_FRAME, "green"}}) {
      auto* glow = light->addChild(scaled(_gameSpritesheetLoader->getBitmap(frame), LIGHT_SCALE, name));
      // A glow wider than the card reaches out evenly: 200 on a card of 180 starts at -10.
      glow->setX(-(glow->width() - BOX_SIZE) / 2);
      glow->setY(-(glow->height() - BOX_SIZE) / 2);
    }
    light->setVisible(false);
    light->setMouseEnabled(false);
    light->setMouseChildren(false);
    _pair_lights.push_back(std::move(light));
  }
}

// ---- a deal, at every start ----

void MemoryGame::shuffleBoxes() {
  // Deals onto the existing cards. A topic with fewer than WIN_SCORE words gives fewer pairs, and
  // _pairs_dealt is then what the end of the game is measured by.
  const int words = _gameAssetsLoader->getVocabDataLenght();
  _random_images_sequence = Random::getRandomizedSequence(words);
  _random_box_sequence = Random::getRandomizedSequence(TOTAL_BOXES);
  _pairs_dealt = std::min(words, WIN_SCORE);

  // k counts pairs and moves on only after the word: j = 0 and 1 are picture and word of the first
  // item drawn, j = 2 and 3 those of the second. The random card sequence decides where each one
  // lands.
  int k = 0;
  for (int j = 0; j < TOTAL_BOXES; ++j) {
    platform::Sprite& card = *_boxes[_random_box_sequence[j]];
    card.setMouseEnabled(true);
    // Cards matched in the last game are still open and hold old content, so each is covered,
    // emptied and made pressable before the new deal.
    openBox(card, false);
    static_cast<platform::Sprite*>(card.getChildByName("image"))->removeChildren();
    // Only dealWord shows the label again; its visibility later tells a word card from a picture
    // card.
    card.getChildByName("label")->setVisible(false);
    // A small topic leaves the cards it has no pair for out of the game.
    const bool used = j < 2 * _pairs_dealt;
    card.setVisible(used);
    if (!used) {
      card.setMouseEnabled(false);
      continue;
    }
    // Picture and word turns alternate, starting with a picture.
    if (j % 2 == 0) {
      dealPicture(card, _random_images_sequence[k]);
    } else {
      dealWord(card, _random_images_sequence[k]);
      ++k;
    }
  }
  _boxes_picked_list.clear();
}

void MemoryGame::dealPicture(platform::Sprite& card, int index) {
  const double side = BOX_SIZE;
  auto picture = _gameAssetsLoader->getTopicImageByIndex(index);
  picture->setSmoothing(true);
  // The longer side decides the scale. On a card of 180, a picture 300 long gets 0.9 * 180 / 300 =
  // 0.54 and ends at 162; one 100 long gets 0.5 and ends at 50.
  const double longest = picture->width() > picture->height() ? picture->width() : picture->height();
  // A picture smaller than the card is shrunk further, never enlarged.
  const double f = longest > 0 ? PICTURE_SHARE * std::min(side, longest) / std::max(side, longest) : 0;
  picture->setScaleX(f);
  picture->setScaleY(f);
  auto* holder = static_cast<platform::Sprite*>(card.getChildByName("image"));
  holder->setX(side / 2 - picture->width() / 2);
  holder->setY(side / 2 - picture->height() / 2);
  holder->addChild(std::move(picture));
  // The number is read back when the card is turned, and the prefix keeps the two cards of an item
  // apart in seen: "image_4" and "label_4" are different cards.
  card.setName("image_" + std::to_string(index));
}

void MemoryGame::dealWord(platform::Sprite& card, int index) {
  const double side = BOX_SIZE;
  auto& label = static_cast<platform::TextField&>(*card.getChildByName("label"));
  label.setVisible(true);
  label.setText(_gameAssetsLoader->getVocabData(index, "value"));
  shapeArabic(label);
  // The text is fitted before it is centred, since the height used below depends on the size
  // chosen.
  TextUtils::fitTextInField(label, FIT_STEPS, _language == "arabic" ? ARABIC_FIT_MAX_SIZE : FIT_MAX_SIZE);
  label.setX(side / 2 - label.width() / 2);
  label.setY(side / 2 - label.textHeight() / 2);
  card.setName("label_" + std::to_string(index));
}

// ---- play ----

void MemoryGame::activateBoxes(bool on) {
  // The container is never a target itself; presses reach its cards and bubble up to the one
  // listener added here.
  _boxes_container->setMouseEnabled(false);
  _boxes_container->setMouseChildren(on);
  if (on)
    _boxes_container->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &MemoryGame::onBoxesMouseHandler);
  else
    _boxes_container->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &MemoryGame::onBoxesMouseHandler);
}

void MemoryGame::openBox(platform::Sprite& card, bool open) { card.getChildByName("close")->setVisible(!open); }

void MemoryGame::onBoxesMouseHandler(platform::MouseEvent& event) {
  auto* card = dynamic_cast<platform::Sprite*>(event.target());
  // Anything that is not a card lying directly in the container is ignored.
  if (!card || card->parent() != _boxes_container) return;
  // An open card takes no presses, so it cannot be picked twice and paired with itself.
  card->setMouseEnabled(false);
  openBox(*card);

  const int index = VisualUtils::indexInName(*card);
  _pair_picked.emplace_back(card, index);
  // A word card is spoken when it turns; a picture card turns without its word.
  if (card->getChildByName("label")->visible()) {
    if (auto recording = _gameAssetsLoader->getSoundByIndex(index)) playSound(*recording);
  }
  if (_pair_picked.size() == 2) judgeAttempt();
}

// Closes the board first, so no third card can join while the timer runs. The written words are
// compared, not the indexes, so two items spelled alike also make a pair.
void MemoryGame::judgeAttempt() {
  activateBoxes(false);
  const BoxData& first = _pair_picked[0];
  const BoxData& second = _pair_picked[1];
  const bool right = _gameAssetsLoader->getVocabData(first.index, "value") ==
                     _gameAssetsLoader->getVocabData(second.index, "value");
  if (right) {
    // The lights are placed on the cards in _pair_picked, so this must come before the list is
    // cleared.
    showLights(true, true);
    ++_correct_count;
    ++_total_attempts;
  } else {
    showLights(true, false);
    // Two cards never turned before give nothing to remember: that attempt is free.
    if (seen(first.box->name()) || seen(second.box->name())) ++_total_attempts;
  }
  // first and second refer into _pair_picked, so the names are saved before the clear below ends
  // them. Clearing a right pair leaves its cards open and unpressable; a wrong pair stays listed
  // for the timer to turn back.
  _boxes_picked_list.push_back(first.box->name());
  _boxes_picked_list.push_back(second.box->name());
  if (right) _pair_picked.clear();

  _next_attempt_timer->reset();
  _next_attempt_timer->start();
}

// The list holds the names of all cards judged since the deal, so a card counts as seen only from
// the attempt after its first.
bool MemoryGame::seen(const std::string& name) const {
  return std::find(_boxes_picked_list.begin(), _boxes_picked_list.end(), name) != _boxes_picked_list.end();
}

void MemoryGame::showLights(bool show, bool right) {
  playResultSound(right);
  for (std::size_t n = 0; n < _pair_lights.size(); ++n) {
    platform::Sprite& light = *_pair_lights[n];
    light.setVisible(show);
    if (!show) continue;
    // The last fade left the light at alpha 0, so it is raised again before each new one. Green
    // lies over red, so switching green alone chooses the colour.
    light.setAlpha(LIGHT_ALPHA);
    light.getChildByName("green")->setVisible(right);
    // Over the face, under the picture, the word and the cover.
    if (n < _pair_picked.size()) _pair_picked[n].box->addChildAt(_pair_lights[n], 1);
    platform::TweenOptions options;
    options.delay = LIGHT_FADE_DELAY;
    options.owner = &_motion;
    platform::Tween::to(light, LIGHT_FADE_SECONDS, {{"alpha", 0.0}}, options);
  }
}

void MemoryGame::onAttemptTimerComplete(platform::TimerEvent&) {
  // Two cards are still listed only after a wrong attempt, since judgeAttempt has already cleared
  // a right one.
  if (_pair_picked.size() == 2) {
    for (const BoxData& picked : _pair_picked) {
      openBox(*picked.box, false);
      picked.box->setMouseEnabled(true);
    }
    _pair_picked.clear();
  }
  if (_correct_count >= _pairs_dealt)
    gameOver();
  else
    activateBoxes(true);
}

void MemoryGame::gameOver() {
  content_layer->setMouseChildren(false);
  _is_game_over = true;
  // Right pairs over counted attempts, rounded down: 6 pairs in 9 attempts give 66. A right pair
  // adds to both counts, so the score cannot pass 100, and the last pair guarantees at least one
  // attempt to divide by. Exactly 50 earns the lesser pop-up.
  _score = std::floor(static_cast<double>(_correct_count) / _total_attempts * 100);
  const bool wellDone = _score > WELL_DONE_ABOVE;
  setPopupAspect(wellDone ? POPUP_WELLDONE : POPUP_NOTBAD);
  setPopupText(wellDone ? WELL_DONE : NOT_BAD,
               SCORE_BEFORE + std::to_string(static_cast<int>(_score)) + SCORE_AFTER, REPLAY_BUTTON, true, true);
  // The counts are cleared after the pop-up text is made, because startGame does not reset them
  // for a replay.
  _score = 0;
  _total_attempts = 0;
  _correct_count = 0;
}
