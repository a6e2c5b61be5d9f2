/*
 * Checks sprite animation by reading the colours of the frames shown. A small sheet is painted so
 * that each tile's colour carries its number, and the shown bitmap is turned back into that number
 * and compared with the sprite's own report of entry and frame. The sprite is stepped by hand with
 * exact milliseconds, then driven by runtime frames on a virtual clock, where the lifetimes of the
 * owning scope and of the sprite decide when the stepping ends. An entry is a position in an
 * animation's list, while a frame is the tile number stored there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatedSprite.h"
#include "platform/anim/SpriteSheet.h"
#include "platform/core/Runtime.h"
#include "platform/display/BitmapData.h"

using platform::AnimatedSprite;
using platform::BitmapData;
using platform::Runtime;
using platform::Scope;
using platform::SpriteSheet;

namespace {

// Columns differ from rows and width from height, so swapping either pair would cut out the wrong
// pixels and show in the tests.
constexpr int COLUMNS = 4;
constexpr int ROWS = 2;
constexpr int TILE_W = 6;
constexpr int TILE_H = 5;

// Tile n is filled with the colour 0xFF0000nn, so a shown frame tells which tile it is.
std::shared_ptr<SpriteSheet> numberedSheet() {
  auto image = std::make_shared<BitmapData>(COLUMNS * TILE_W, ROWS * TILE_H, true, 0);
  // Tile 5, for example, is column 5 % 4 = 1 and row 5 / 4 = 1, so its rectangle starts at x = 6,
  // y = 5.
  for (int n = 0; n < COLUMNS * ROWS; ++n)
    image->fillRect({double(TILE_W * (n % COLUMNS)), double(TILE_H * (n / COLUMNS)), TILE_W, TILE_H},
                    0xFF000000u | static_cast<std::uint32_t>(n));
  auto sheet = std::make_shared<SpriteSheet>(image, COLUMNS, ROWS, TILE_W, TILE_H);
  // Entries 0 and 1 both hold tile 5, so a step between them moves the entry and leaves the
  // picture unchanged.
  sheet->addAnimation("idle", {5, 5, 6, 7}, true, 10);  // an entry every 100 ms, 400 ms a loop
  // Twenty entries a second make 50 ms each.
  sheet->addAnimation("once", {1, 2, 3}, false, 20);
  return sheet;
}

// The tile the sprite shows, read from its pixels (-1 when it shows nothing).
int shownTile(const AnimatedSprite& sprite) {
  const auto& data = sprite.bitmapData();
  // A sprite that has not played anything yet has no bitmap, which the table test expects before
  // its first step.
  if (!data) return -1;
  EXPECT_EQ(data->width(), TILE_W);
  EXPECT_EQ(data->height(), TILE_H);
  const std::uint32_t corner = data->getPixel32(0, 0);
  // Opposite corners are compared because a frame cut one pixel off would take in a neighbouring
  // tile's colour at one of them.
  EXPECT_EQ(data->getPixel32(TILE_W - 1, TILE_H - 1), corner) << "a frame is one whole tile";
  return static_cast<int>(corner & 0xFF);
}

}  // namespace

TEST(SpriteSheet, TilesAreNumberedRowByRow) {
  auto sheet = numberedSheet();
  EXPECT_EQ(sheet->frameCount(), COLUMNS * ROWS);
  for (int n = 0; n < sheet->frameCount(); ++n) EXPECT_EQ(sheet->frame(n)->getPixel32(2, 2), 0xFF000000u | n) << n;
  EXPECT_EQ(sheet->frame(-1), nullptr);
  EXPECT_EQ(sheet->frame(COLUMNS * ROWS), nullptr);
  // Four entries at 10 a second last 4 * 100 = 400 ms.
  EXPECT_NEAR(sheet->animation("idle")->durationMs(), 400, 1e-9);
  EXPECT_EQ(sheet->animation("walk"), nullptr);
}

TEST(AnimatedSprite, AdvancesThroughItsFramesAndLoops) {
  struct Step {
    const char* action;  // "play NAME" or "advance"
    double ms;
    int entry;
    int tile;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // Elapsed time adds up across steps within a case. In "idle", 1330 ms is three loops of 400 and
  // 130 more, so entry 1; a further 4000 ms is ten whole loops and changes nothing. In "once", 50
  // + 60 = 110 ms is past the start of entry 2 at 100 ms, and it stays there.
  const std::vector<Case> cases = {
      {"the first entry shows at once", {{"play idle", 0, 0, 5}}},
      {"entries by elapsed time",
       {{"play idle", 0, 0, 5}, {"advance", 99, 0, 5}, {"advance", 1, 1, 5}, {"advance", 100, 2, 6}, {"advance", 100, 3, 7}}},
      {"a looping animation wraps around",
       {{"play idle", 0, 0, 5}, {"advance", 400, 0, 5}, {"advance", 250, 2, 6}, {"advance", 4000, 2, 6}}},
      {"one long step lands where many small ones would", {{"play idle", 0, 0, 5}, {"advance", 1330, 1, 5}}},
      {"another animation stops on its last entry",
       {{"play once", 0, 0, 1}, {"advance", 50, 1, 2}, {"advance", 60, 2, 3}, {"advance", 5000, 2, 3}}},
      {"playing again starts from the first entry",
       {{"play idle", 0, 0, 5}, {"advance", 250, 2, 6}, {"play idle", 0, 0, 5}, {"advance", 100, 1, 5}}},
      {"an unknown name changes nothing", {{"play once", 0, 0, 1}, {"advance", 60, 1, 2}, {"play walk", 0, 1, 2}}},
  };
  auto sheet = numberedSheet();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AnimatedSprite sprite(sheet);
    EXPECT_TRUE(sprite.smoothing());
    EXPECT_EQ(shownTile(sprite), -1);
    for (const auto& s : c.steps) {
      const std::string action = s.action;
      // The name follows the five characters of "play ". Any other action text counts as an
      // advance, and ms is read only then.
      if (action.rfind("play ", 0) == 0) sprite.play(action.substr(5));
      else sprite.advance(s.ms);
      EXPECT_EQ(sprite.currentEntry(), s.entry) << action << " " << s.ms;
      EXPECT_EQ(sprite.currentFrame(), s.tile);
      EXPECT_EQ(shownTile(sprite), s.tile);
    }
  }
}

TEST(AnimatedSprite, FramesDriveItUntilItsOwnerIsReleased) {
  Runtime& rt = Runtime::instance();
  rt.useVirtualClock();
  auto sheet = numberedSheet();
  auto owner = std::make_unique<Scope>();
  AnimatedSprite sprite(sheet);
  sprite.play("idle");
  // The scope given here bounds the stepping: the sprite outlives it below, yet must stop moving.
  sprite.startAutoAdvance(*owner);
  // 250 ms of frames reach entry 2, which covers 200 to 300 ms, so the uneven length of single
  // frames does not matter.
  rt.advance(250);
  EXPECT_EQ(sprite.currentEntry(), 2);
  EXPECT_EQ(shownTile(sprite), 6);
  owner.reset();
  rt.advance(100);  // the listener notices on its next frame
  EXPECT_FALSE(rt.hasFrameListeners());
  // The entry is read after the listener has gone, so the check does not depend on whether that
  // last frame still moved the sprite.
  const int stoppedAt = sprite.currentEntry();
  rt.advance(300);
  EXPECT_EQ(sprite.currentEntry(), stoppedAt);

  Scope again;
  sprite.startAutoAdvance(again);
  // An explicit stop takes the listener away at once, with the scope still alive and no frame
  // needed in between.
  sprite.stopAutoAdvance();
  EXPECT_FALSE(rt.hasFrameListeners());
  {
    // Here the scope outlives the sprite, so the sprite's own destruction has to end the stepping.
    AnimatedSprite gone(sheet);
    gone.play("idle");
    gone.startAutoAdvance(again);
  }
  rt.advance(100);  // a destroyed sprite's frames never run
  EXPECT_FALSE(rt.hasFrameListeners());
}

TEST(AnimatedSprite, AnAnimationReplacedWhilePlayingShowsOnlyItsOwnFrames) {
  auto sheet = numberedSheet();
  AnimatedSprite sprite(sheet);
  sprite.play("idle");
  sprite.advance(350);
  ASSERT_EQ(sprite.currentEntry(), 3);
  // The sprite stands on entry 3, past the end of the new one-entry list. The current frame must
  // be valid even before the next advance, so the old position cannot be used as an index
  // unchecked.
  sheet->addAnimation("idle", {4}, true, 10);
  EXPECT_EQ(sprite.currentFrame(), 4);
  sprite.advance(100);
  EXPECT_EQ(sprite.currentFrame(), 4);
  EXPECT_EQ(shownTile(sprite), 4);
}
