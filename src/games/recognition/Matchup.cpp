/*
 * Supplies what a word-to-picture exercise adds to PictureSlotsGame: the settings, a tile face
 * with the item's written word, the tiles' homes and a test that compares items instead of
 * spellings.
 */
#include "games/recognition/Matchup.h"

#include "activity/VisualUtils.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"

namespace {

constexpr int WORD_SIZE = 28, WORD_WIDTH = 250, WORD_HEIGHT = 50;
constexpr double WORD_X = 5, WORD_FADE_SECONDS = 0.4;
// Homes: two rows under the columns of the boxes.
constexpr double HOME_STEP_X = 280, HOME_STEP_Y = 60;

}  // namespace

Matchup::Matchup(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : PictureSlotsGame({.title = "MATCHUP",
                        .instructions = "\nDrag and drop the labels beneath the matching images. \n ",
                        .loadsRecordings = false,
                        .arabicInArial = true,
                        .tileWidth = 260,
                        .tileColour = 0xFFFFFF,
                        .slotX = 0,
                        .slotWidth = 260,
                        .dragWidth = 1150,
                        .boardOnActivity = false,
                        .tilesAfterBoxes = false},
                       std::move(topic), std::move(language), app) {}

Matchup::~Matchup() = default;

// The tile is there at once and only its word fades in. The tween belongs to _motion, and the tile
// takes over the word after the tween has started, which leaves the animated object the same.
void Matchup::addTileFace(platform::Sprite& tile, int, int item) {
  const bool device = wordsInDeviceFonts();
  auto word = vu->createTextField(wordOf(item), WORD_SIZE, _chalk_font, WORD_WIDTH, WORD_HEIGHT, 0x000000, !device);
  word->setX(WORD_X);
  shapeArabic(*word);
  word->setAlpha(0);
  platform::TweenOptions options;
  options.owner = &_motion;
  platform::Tween::to(*word, WORD_FADE_SECONDS, {{"alpha", 1.0}}, options);
  tile.addChild(std::move(word));
}

// Fills a row before starting the next: tile _columns is the first of the second row, at x =
// offsetX and 60 below dragsOffsetY.
platform::Point Matchup::tileHome(int t) const {
  return {(t % _columns) * HOME_STEP_X + offsetX, dragsOffsetY + (t / _columns) * HOME_STEP_Y};
}

bool Matchup::isRightTile(int tileItem, int slotItem) const { return tileItem == slotItem; }
