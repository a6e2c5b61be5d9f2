/*
 * Loads a small atlas and its XML description through SpritesheetHandler and checks the one
 * "complete" event, the sprites cut from it and what dispose() leaves behind. The fixture writes
 * good and broken parts into a temporary folder that also serves as the packaged-files folder, so
 * the tests load by relative name; one test fetches the same files over HTTP to control which part
 * arrives first. Loads finish only while the main loop turns, so completesOf() pumps it and counts
 * the events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"
#include "shell/SpritesheetHandler.h"
#include "support/LoopbackServer.h"

using platform::Event;
using shelltest::TempFolder;

namespace {

constexpr int IMAGE_WIDTH = 8, IMAGE_HEIGHT = 4;

// Every pixel differs, and the alphas run from opaque to clear, so a copy that loses alpha or
// shifts by one pixel shows.
std::uint32_t atlasPixel(int x, int y) {
  // Each channel stays within its byte: at x = 7 alpha is 255 - 7 * 36 = 3 and red is 210, and at
  // y = 3 green is 180.
  const std::uint32_t alpha = 0xFF - static_cast<std::uint32_t>(x) * 0x24;
  return alpha << 24 | static_cast<std::uint32_t>(x * 30) << 16 | static_cast<std::uint32_t>(y * 60) << 8 | 0x11;
}

// Holds five SubTexture elements directly under the root: one plain region, a repeated name, one
// region running past the image and one beginning outside it. The last two entries, another tag
// and a nested SubTexture, must not become sprites.
const char* const DESCRIPTION = R"(<?xml version="1.0" encoding="UTF-8"?>
<data>
  <SubTexture name="left" x="0" y="0" width="4" height="4"/>
  <SubTexture name="right" x="4" y="0" width="4" height="4"/>
  <SubTexture name="right" x="4" y="1" width="4" height="3"/>
  <SubTexture name="huge" x="4" y="2" width="30000" height="30000"/>
  <SubTexture name="outside" x="50" y="0" width="100" height="3"/>
  <image name="other" x="0" y="0" width="2" height="2"/>
  <group><SubTexture name="nested" x="0" y="0" width="2" height="2"/></group>
</data>
)";

class SpritesheetHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Runtime::instance().useVirtualClock();
    imagePath = app.writePng("sheets/atlas.png", IMAGE_WIDTH, IMAGE_HEIGHT, atlasPixel);
    app.write("sheets/atlas.xml", DESCRIPTION);
    // Cut off inside a tag, so the file exists and arrives but is not well-formed XML.
    app.write("sheets/broken.xml", "<data><SubTexture name=\"left\"");
    app.write("sheets/broken.png", "not a picture");
  }

  // Loads and counts "complete"; runs the loop until one came or `waitMs` passed, and a little
  // longer to catch a second one.
  int completesOf(SpritesheetHandler& handler, const std::string& image, const std::string& description,
                  int waitMs = 100) {
    int completes = 0;
    handler.on(Event::COMPLETE, scope, [&](Event&) { ++completes; });
    handler.loadSpritesheet(image, description);
    // When no event comes, the whole of waitMs is spent, so a case that expects 0 has really
    // waited for a late one.
    shelltest::pumpUntil([&] { return completes > 0; }, waitMs);
    shelltest::pumpFor(30);
    return completes;
  }

  // The order of these members matters: packaged reads app.path when it is built, and on
  // destruction it puts the environment variable back before app removes the folder.
  TempFolder app;
  shelltest::PackagedFolder packaged{app.path};
  std::string imagePath;
  platform::Scope scope;
};

TEST_F(SpritesheetHandlerTest, CompletesOnceWhicheverPartArrivesFirst) {
  // Serves the folder that the fixture filled, so both parts are the same files as in the other
  // tests and only their timing differs.
  LoopbackServer server(app.path.string());
  struct Case {
    const char* name;
    const char* slowPath;
  };
  const Case cases[] = {{"description first", "/sheets/atlas.png"}, {"image first", "/sheets/atlas.xml"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Holds back one part by 150 ms, so the other one is there first. The rule is cleared at the
    // end of the round, or the second round would delay both parts.
    server.setRule(c.slowPath, {.delayMs = 150});
    SpritesheetHandler handler;
    EXPECT_EQ(completesOf(handler, server.url("sheets/atlas.png"), server.url("sheets/atlas.xml"), 3000), 1);
    EXPECT_NE(handler.getSprite("left"), nullptr);
    server.setRule(c.slowPath, {});
  }
}

TEST_F(SpritesheetHandlerTest, NoCompleteWhenAPartFailsOrCannotBeRead) {
  struct Case {
    const char* name;
    const char* image;
    const char* description;
  };
  const Case cases[] = {
      {"missing image", "sheets/none.png", "sheets/atlas.xml"},
      {"missing description", "sheets/atlas.png", "sheets/none.xml"},
      {"description that does not parse", "sheets/atlas.png", "sheets/broken.xml"},
      {"image that does not decode", "sheets/broken.png", "sheets/atlas.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpritesheetHandler handler;
    EXPECT_EQ(completesOf(handler, c.image, c.description), 0);
  }
  // Loads the two good files the same way, so that the zeros above come from the bad parts and not
  // from a fixture that can never load.
  SpritesheetHandler whole;
  EXPECT_EQ(completesOf(whole, "sheets/atlas.png", "sheets/atlas.xml"), 1) << "the fixture itself loads";
}

TEST_F(SpritesheetHandlerTest, GetSpriteCopiesTheNamedRegionExactly) {
  SpritesheetHandler handler;
  ASSERT_EQ(completesOf(handler, "sheets/atlas.png", "sheets/atlas.xml"), 1);
  // The atlas as the decoder gives it, which is what each region must equal pixel for pixel.
  auto atlas = platform::ImageDecoder::decodeFile(imagePath).bitmapData;
  ASSERT_NE(atlas, nullptr);

  struct Case {
    const char* name;
    int x, y, width, height;  // the region; width 0: none
  };
  // The sizes are the expected ones after cutting, not those in the description. "huge" starts at
  // (4, 2) in an 8 x 4 image, which leaves 4 x 2 of its 30000 x 30000; "outside" keeps its height
  // of 3 while its width of 100 becomes 8.
  const Case cases[] = {
      {"left", 0, 0, 4, 4},
      {"right", 4, 1, 4, 3},  // a later element of the same name wins
      {"huge", 4, 2, 4, 2},   // cut to the image, so never larger than it
      {"outside", 50, 0, 8, 3},  // wholly outside: transparent, no wider than the image
      {"other", 0, 0, 0, 0},  // not a SubTexture
      {"nested", 0, 0, 0, 0},  // not a direct child
      {"unknown", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sprite = handler.getSprite(c.name);
    if (c.width == 0) {
      EXPECT_EQ(sprite, nullptr);
      continue;
    }
    ASSERT_NE(sprite, nullptr);
    const auto& pixels = *sprite->bitmapData();
    // The sizes are asserted first, so the pixel loop compares exactly the region and a sprite of
    // the wrong size is reported as such.
    ASSERT_EQ(pixels.width(), c.width);
    ASSERT_EQ(pixels.height(), c.height);
    // For "outside" this reads the atlas at x = 50 to 57, beyond its 8 columns, so the sprite is
    // compared with what the atlas gives for points it does not have.
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        ASSERT_EQ(pixels.getPixel32(x, y), atlas->getPixel32(c.x + x, c.y + y)) << x << "," << y;
  }
}

TEST_F(SpritesheetHandlerTest, CopiesAreIndependentAndOutliveTheAtlas) {
  SpritesheetHandler handler;
  ASSERT_EQ(completesOf(handler, "sheets/atlas.png", "sheets/atlas.xml"), 1);
  ASSERT_TRUE(handler.getXml());
  // "left", "right" twice, "huge" and "outside"; the image element and the nested SubTexture are
  // not counted.
  EXPECT_EQ(handler.getXml().children("SubTexture").size(), 5u);

  auto first = handler.getSprite("left", true);
  auto second = handler.getSprite("left", false);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Two sprites of one name must not share a bitmap, or painting on one would show in the other.
  EXPECT_NE(first->bitmapData(), second->bitmapData());
  EXPECT_TRUE(first->smoothing());
  EXPECT_FALSE(second->smoothing());

  const std::uint32_t before = second->bitmapData()->getPixel32(1, 1);
  first->setScaleX(3);
  first->setAlpha(0.2);
  // Opaque black differs from every atlas pixel, since those have 0x11 in blue, so a shared bitmap
  // would change the value read from the second sprite.
  first->bitmapData()->setPixel32(1, 1, 0xFF000000);
  EXPECT_EQ(second->scaleX(), 1);
  EXPECT_EQ(second->alpha(), 1);
  EXPECT_EQ(second->bitmapData()->getPixel32(1, 1), before);

  // Drops the description and the atlas; the sprite handed out earlier must still have its own
  // pixels and size.
  handler.dispose();
  EXPECT_FALSE(handler.getXml());
  EXPECT_EQ(second->bitmapData()->getPixel32(1, 1), before);
  EXPECT_EQ(second->bitmapData()->width(), 4);
}

TEST_F(SpritesheetHandlerTest, DisposeBeforeArrivalEndsTheLoad) {
  SpritesheetHandler handler;
  int completes = 0;
  handler.on(Event::COMPLETE, scope, [&](Event&) { ++completes; });
  handler.loadSpritesheet("sheets/atlas.png", "sheets/atlas.xml");
  // No turn of the loop runs between the load and this call, so both parts are still on their way
  // when the handler is disposed.
  handler.dispose();
  shelltest::pumpFor(50);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(handler.getXml());
}

}  // namespace
