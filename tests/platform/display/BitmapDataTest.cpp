/*
 * Checks bitmap pixels by exact value: single reads and writes, block copies, views onto part of a
 * bitmap, and display objects drawn into one. Most source pixels come from a pattern in which
 * position can be told from colour, so a copy that is off by one shows as a wrong value. Views
 * share storage with the bitmap they were cut from, so writes and the version count are seen from
 * both sides, whereas a clone keeps its own pixels. Drawing applies the given matrix and leaves
 * out the drawn object's own transform.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

// A bitmap whose every pixel differs: alpha falls to the right, colour follows the position.
std::shared_ptr<BitmapData> pattern(int w, int h) {
  // At x = 3, y = 2 the alpha is 255 - 24 = 231, green 32 and blue 24, giving 0xE7FF2018. Each
  // part stays within its byte as long as w is at most 32 and h at most 16.
  auto b = std::make_shared<BitmapData>(w, h, true, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b->setPixel32(x, y, std::uint32_t(255 - x * 8) << 24 | 0xFF0000 | (y * 16) << 8 | x * 8);
  return b;
}

}  // namespace

TEST(BitmapDataTest, PixelsReadBackAsWritten) {
  BitmapData b(4, 4, true, 0x00000000);
  struct Case {
    std::uint32_t argb;
  } cases[] = {{0xFF123456}, {0x80FF0000}, {0x00000000}, {0xFFFFFFFF}};
  for (const auto& c : cases) {
    b.setPixel32(1, 2, c.argb);
    EXPECT_EQ(b.getPixel32(1, 2), c.argb) << std::hex << c.argb;
  }
  // Column 4 is just past the last one, 3; reading there gives 0.
  EXPECT_EQ(b.getPixel32(4, 0), 0u) << "outside";
  // Without transparency the alpha given is ignored, both in the fill colour here and in the later
  // write, and reads back as FF.
  BitmapData opaque(2, 2, false, 0x00FF0000);
  EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFFF0000u) << "an opaque bitmap stays opaque";
  opaque.setPixel32(1, 1, 0x10ABCDEF);
  EXPECT_EQ(opaque.getPixel32(1, 1), 0xFFABCDEFu);
}

TEST(BitmapDataTest, ASizeTooLargeForThePixelsGivesAnEmptyBitmap) {
  // The constructor does not fail on such a size but leaves a bitmap of 0 by 0.
  BitmapData huge(40000, 2, true, 0xFF00FF00);
  EXPECT_EQ(huge.width(), 0);
  EXPECT_EQ(huge.height(), 0);
  // Writes to the empty bitmap do nothing, and copying from it leaves the target as it was.
  huge.setPixel32(1, 1, 0xFF123456);
  huge.fillRect({0, 0, 100, 2}, 0xFF123456);
  EXPECT_EQ(huge.getPixel32(1, 1), 0u);
  BitmapData target(4, 4, true, 0);
  target.copyPixels(huge, {0, 0, 4, 4}, {0, 0});
  EXPECT_EQ(target.getPixel32(0, 0), 0u);
}

TEST(BitmapDataTest, CopyPixelsCopiesExactlyAndClips) {
  auto source = pattern(16, 8);
  struct Case {
    const char* what;
    Rectangle from;
    Point to;
    int checkX, checkY;       // a destination pixel
    int sourceX, sourceY;     // the source pixel it must equal, or -1 for untouched
  } cases[] = {
      {"inner block", {2, 1, 5, 4}, {10, 10}, 12, 11, 4, 2},
      {"first pixel of the block", {2, 1, 5, 4}, {10, 10}, 10, 10, 2, 1},
      {"past the block", {2, 1, 5, 4}, {10, 10}, 15, 10, -1, -1},
      {"source clipped at its left edge", {-3, 0, 6, 2}, {0, 0}, 3, 0, 0, 0},
      {"destination clipped at its edge", {0, 0, 16, 8}, {-5, -2}, 0, 0, 5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BitmapData dest(20, 20, true, 0xFF223344);
    dest.copyPixels(*source, c.from, c.to);
    const std::uint32_t expected = c.sourceX < 0 ? 0xFF223344 : source->getPixel32(c.sourceX, c.sourceY);
    EXPECT_EQ(dest.getPixel32(c.checkX, c.checkY), expected);
  }
}

TEST(BitmapDataTest, CopyPixelsKeepsAlphaUnlessMerging) {
  BitmapData half(1, 1, true, 0x80FF0000);
  BitmapData dest(1, 1, true, 0xFF0000FF);
  dest.copyPixels(half, half.rect(), {0, 0});
  EXPECT_EQ(dest.getPixel32(0, 0), 0x80FF0000u) << "alpha replaced, not blended";
  BitmapData under(1, 1, true, 0xFF0000FF);
  // Merging puts red at alpha 0x80, about half, over solid blue: red becomes about 128, blue 127,
  // and the result stays opaque. The tolerance of 1 leaves room for rounding.
  under.copyPixels(half, half.rect(), {0, 0}, true);
  const std::uint32_t merged = under.getPixel32(0, 0);
  EXPECT_EQ(merged >> 24, 0xFFu);
  EXPECT_NEAR(int(merged >> 16 & 0xFF), 128, 1);
  EXPECT_NEAR(int(merged & 0xFF), 127, 1);
}

TEST(BitmapDataTest, SubRectanglesShareThePixels) {
  auto sheet = pattern(16, 8);
  // View coordinates count from (4, 2) in the sheet, so the view's last pixel (7, 3) is the
  // sheet's (11, 5).
  auto frame = sheet->subRect({4, 2, 8, 4});
  ASSERT_EQ(frame->width(), 8);
  ASSERT_EQ(frame->height(), 4);
  EXPECT_EQ(frame->getPixel32(0, 0), sheet->getPixel32(4, 2));
  EXPECT_EQ(frame->getPixel32(7, 3), sheet->getPixel32(11, 5));

  frame->setPixel32(1, 1, 0xFF00FF00);
  EXPECT_EQ(sheet->getPixel32(5, 3), 0xFF00FF00u) << "writes through the view reach the sheet";
  sheet->fillRect({0, 0, 16, 8}, 0xFFFFFFFF);
  EXPECT_EQ(frame->getPixel32(3, 3), 0xFFFFFFFFu) << "and the other way round";
  // A cache that compares versions can thus notice a change made through either object.
  EXPECT_EQ(frame->version(), sheet->version());

  // Only 16 - 12 = 4 columns and 8 - 6 = 2 rows remain inside the sheet, so the view shrinks to
  // them.
  auto clipped = sheet->subRect({12, 6, 10, 10});
  EXPECT_EQ(clipped->width(), 4);
  EXPECT_EQ(clipped->height(), 2);

  // The sheet disposed: the view keeps the pixels alive and readable.
  sheet->dispose();
  EXPECT_TRUE(sheet->disposed());
  EXPECT_EQ(sheet->width(), 0);
  EXPECT_EQ(frame->getPixel32(0, 0), 0xFFFFFFFFu);
}

TEST(BitmapDataTest, CopyWithinTheSamePixelsOverlapping) {
  auto b = pattern(16, 8);
  auto before = b->clone();
  // Columns 0..9 move to 3..12, so columns 3..9 are both read and written. A plain copy from left
  // to right would read pixels it had already overwritten; the clone holds the values expected.
  b->copyPixels(*b, {0, 0, 10, 8}, {3, 0});
  for (int x = 0; x < 10; ++x) EXPECT_EQ(b->getPixel32(x + 3, 4), before->getPixel32(x, 4)) << x;
}

TEST(BitmapDataTest, DrawRendersAnObjectUnderAMatrixIgnoringItsOwnTransform) {
  auto sprite = std::make_shared<Sprite>();
  sprite->graphics().beginFill(0xFF0000);
  sprite->graphics().drawRect(0, 0, 10, 10);
  auto* inner = sprite->addChild(std::make_shared<Shape>());
  inner->graphics().beginFill(0x0000FF);
  inner->graphics().drawRect(0, 0, 5, 5);
  // The child's own position does count, unlike that of the object passed to draw.
  inner->setX(10);
  // The sprite's own place and fading are not part of a snapshot.
  sprite->setX(500);
  sprite->setAlpha(0.1);
  sprite->setVisible(false);

  BitmapData target(40, 40, true, 0);
  Matrix m;
  // Scaling comes first, so a point lands at (2x + 4, 2y + 6). The red square covers x from 4 up
  // to 24, and the child from 24 up to 34.
  m.scale(2, 2);
  m.translate(4, 6);
  target.draw(*sprite, m);
  struct Case {
    int x, y;
    std::uint32_t argb;
  } cases[] = {
      {4, 6, 0xFFFF0000},    // the red square's first pixel
      {23, 25, 0xFFFF0000},  // its last
      {24, 6, 0xFF0000FF},   // the child, twice as large at 10 * 2 + 4
      {33, 15, 0xFF0000FF},
      {34, 6, 0x00000000},   // right of the child
      {3, 6, 0x00000000},
  };
  for (const auto& c : cases) EXPECT_EQ(target.getPixel32(c.x, c.y), c.argb) << c.x << "," << c.y;

  // The clip is measured in target pixels, not in the sprite's coordinates: (9, 9) is the last
  // pixel inside it.
  const Rectangle clip{0, 0, 10, 10};
  BitmapData clipped(40, 40, true, 0);
  clipped.draw(*sprite, m, nullptr, &clip);
  EXPECT_EQ(clipped.getPixel32(9, 9), 0xFFFF0000u);
  EXPECT_EQ(clipped.getPixel32(10, 10), 0u);

  // The transform replaces the colour and keeps the alpha, so the blue child comes out as opaque
  // white.
  ColorTransform white;
  white.setColor(0xFFFFFF);
  BitmapData tinted(40, 40, true, 0);
  tinted.draw(*sprite, m, &white);
  EXPECT_EQ(tinted.getPixel32(24, 6), 0xFFFFFFFFu);
}
