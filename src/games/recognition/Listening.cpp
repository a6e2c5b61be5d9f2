/*
 * Supplies what a listening exercise adds to PictureSlotsGame: the settings, the faces of tiles
 * and boxes, the tiles' homes, the test for a right tile and the sound of a press. Letters and
 * numbers follow the place on the board, while sounds and the test follow the item. Channels
 * started by presses are collected in _recordings, so that dispose can stop them.
 */
#include "games/recognition/Listening.h"

#include <algorithm>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/PackagedPicture.h"
#include "activity/VisualUtils.h"
#include "platform/display/Bitmap.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/TextField.h"

namespace {

constexpr double ICON_X = -10, ICON_Y = -10;
constexpr int LETTER_SIZE = 28, LETTER_WIDTH = 25, LETTER_HEIGHT = 50;
constexpr double LETTER_X = 65;
constexpr int NUMBER_SIZE = 20, NUMBER_WIDTH = 35, NUMBER_HEIGHT = 50;
constexpr double NUMBER_X = 215;
// Homes: one row under the boxes.
constexpr double HOME_X = 90, HOME_STEP_X = 130, HOME_Y = 750;

}  // namespace

Listening::Listening(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : PictureSlotsGame({.title = "LISTENING",
                        .instructions = "\nClick the sound icons to listen to each clip. Drag the corresponding "
                                        "letter to the matching picture above them. \n ",
                        .loadsRecordings = true,
                        .arabicInArial = false,
                        .tileWidth = 100,
                        .tileColour = 0xCEEBF7,
                        .slotX = 85,
                        .slotWidth = 100,
                        .dragWidth = 1300,
                        .boardOnActivity = true,
                        .tilesAfterBoxes = true},
                       std::move(topic), std::move(language), app) {}

Listening::~Listening() = default;

void Listening::dispose() {
  PictureSlotsGame::dispose();
  for (const auto& channel : _recordings) channel->stop();
  _recordings.clear();
}

// The letter goes by the tile's place t, not by its item, so it gives no hint of the answer.
// alphabet holds ten letters, so t must stay within 0 to 9.
void Listening::addTileFace(platform::Sprite& tile, int t, int) {
  auto icon = std::make_shared<platform::Bitmap>(PackagedPicture::load(LISTEN_BUTTON), true);
  icon->setName("icon");
  icon->setX(ICON_X);
  icon->setY(ICON_Y);
  tile.addChild(std::move(icon));

  auto letter = vu->createTextField(alphabet[t], LETTER_SIZE, _chalk_font, LETTER_WIDTH, LETTER_HEIGHT);
  letter->setX(LETTER_X);
  tile.addChild(std::move(letter));
}

// Places count from 0 and the printed numbers from 1, so box 0 shows "1".
void Listening::addBoxFace(platform::Sprite& box, int g) {
  auto number = vu->createTextField(std::to_string(g + 1), NUMBER_SIZE, _chalk_font, NUMBER_WIDTH, NUMBER_HEIGHT);
  number->setName("number");
  number->setX(NUMBER_X);
  box.addChild(std::move(number));
}

// Tile 9, the last, rests at x = 90 + 9 * 130 = 1260.
platform::Point Listening::tileHome(int t) const { return {HOME_X + t * HOME_STEP_X, HOME_Y}; }

// Compares the written words, so two different items with the same spelling are interchangeable.
bool Listening::isRightTile(int tileItem, int slotItem) const { return wordOf(tileItem) == wordOf(slotItem); }

// A recording still playing from an earlier press goes on under the new one.
void Listening::onTilePressed(int item) {
  std::shared_ptr<platform::Sound> recording = _gameAssetsLoader->getSoundByIndex(item);
  if (!recording) return;
  // Finished channels are dropped at each press, so the list holds only what dispose may still
  // have to stop.
  std::erase_if(_recordings, [](const auto& channel) { return !channel->playing(); });
  if (auto channel = recording->play()) _recordings.push_back(std::move(channel));
}
