#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/CorvessaActivity.h"
#include "platform/core/Scope.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

class VisualUtils;

namespace platform {
class SoundChannel;
class Timer;
class TimerEvent;
}  // namespace platform

// The board that Listening and Matchup share: ten of the topic's pictures in two rows of five, an
// empty slot across the lower edge of each, and ten tiles below them that the learner drags into
// the slots. Once all ten slots hold a tile every tile turns green or red; ten greens win, and 4 s
// later the result pop-up offers a new deal. No score, no clock, no limit on attempts.
// The two games differ in their tiles' faces and homes, their slots' width, what counts as right
// and a few settings, given by the subclass.
class PictureSlotsGame : public CorvessaActivity {
 public:
  static constexpr int _rows = 2;
  static constexpr int _columns = 5;
  static constexpr double offsetX = 32;
  static constexpr double offsetY = 90;
  // The first row of Matchup's tile homes.
  static constexpr double dragsOffsetY = 700;
  static constexpr double SCALE_VALUE = 1;

  ~PictureSlotsGame() override;

  void startGame() override;
  void initGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  // Item indexes (positions in the loader's words): tile t carries arrIndexesDrags[t], box g and
  // slot g show arrIndexesDrops[g]. The same ten items in two independent random orders.
  std::vector<int> arrIndexesDrags;
  std::vector<int> arrIndexesDrops;
  // The tile seated in slot g, or null.
  std::vector<platform::Sprite*> arrSlots;
  // A tile's home, by its item index: tiles of one item share the home of the last of them built.
  std::map<int, double> arrStartingX, arrStartingY;
  std::vector<platform::Sprite*> _boxes, _targets, _drags;
  int numberOfAnswers = 0;
  int numberOfCorrectAnswers = 0;
  std::vector<bool> arrAnswers;

  // The last right or wrong sound played.
  std::shared_ptr<platform::SoundChannel> soundChannel;
  // The tile locks of this round, newest last: one per release, none stopped by the next.
  std::vector<std::unique_ptr<platform::Timer>> tweeningTimer;
  // The pause between a win and the result pop-up; it belongs to its round.
  std::unique_ptr<platform::Timer> myTimer;
  std::shared_ptr<VisualUtils> vu;

  std::string _komica_font;
  std::string _chalk_font;

 protected:
  // What tells the two games apart, besides the virtual hooks below.
  struct Design {
    std::string title;
    std::string instructions;
    bool loadsRecordings = false;
    // Arabic words are drawn in the Arial face as the Chinese ones are.
    bool arabicInArial = false;
    double tileWidth = 0;
    std::uint32_t tileColour = 0xFFFFFF;
    // The slot's place across its box and its width.
    double slotX = 0;
    double slotWidth = 0;
    // The width of the area a dragged tile's top-left corner stays in.
    double dragWidth = 0;
    // The board lies on the activity itself, just above content_layer, instead of in it.
    bool boardOnActivity = false;
    // Every box and slot is built before the first tile, instead of box, slot and tile by turns.
    bool tilesAfterBoxes = false;
  };

  PictureSlotsGame(Design design, std::optional<std::string> topic, std::optional<std::string> language,
                   AppCaller* app);

  // Puts the face of tile t, which carries `item`, on its plate.
  virtual void addTileFace(platform::Sprite& tile, int t, int item) = 0;
  // Adds what a game shows on box g over its picture.
  virtual void addBoxFace(platform::Sprite& box, int g);
  virtual platform::Point tileHome(int t) const = 0;
  // Whether a tile of `tileItem` seated in a slot of `slotItem` is right.
  virtual bool isRightTile(int tileItem, int slotItem) const = 0;
  // A press on a tile of `item`, before it is dragged.
  virtual void onTilePressed(int item);

  std::string wordOf(int item) const;
  // The tweens of the board; dispose ends them.
  platform::Scope _motion{*this};

 private:
  void initGraphics();
  void main();
  void deal(int words);
  void initBoxes();
  void removeBoard();
  void buildBox(int g);
  void buildTile(int t);
  void getPictureBox(platform::Sprite& box);
  platform::DisplayObjectContainer& boardLayer();
  void addToBoard(std::shared_ptr<platform::Sprite> element);
  void bringToFront(platform::Sprite& tile);

  void startDragging(platform::MouseEvent& event);
  void stopDragging(platform::MouseEvent& event);
  void lockOtherDragsWhileTweenning();
  void completeTweeningTimer(platform::TimerEvent& event);
  void setTilesAnswer(bool on);
  void seat(platform::Sprite& tile, int g);
  void sendHome(platform::Sprite& tile);
  void moveTile(platform::Sprite& tile, double x, double y, double shadowAlpha);
  platform::Rectangle tileBounds(platform::Sprite& tile);
  void changeBackgroundsColors(bool allPlaced);
  void gameOver();
  void completeHandler(platform::TimerEvent& event);
  void stopResultTimer();
  void resetGame();

  static int itemOf(const platform::DisplayObject& tileOrSlot);

  Design _design;
  platform::Sprite* _dragged = nullptr;
  bool _frozen = false;
};
