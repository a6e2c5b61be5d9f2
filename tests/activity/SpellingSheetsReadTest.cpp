#include <gtest/gtest.h>

#include <string>

#include "activity/SpritesheetLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"
#include "platform/net/PackagedFiles.h"

namespace {

// The spelling games read their packaged sheets with the activities' sheet reader: each sheet
// must be read whole at once, one frame of each here standing for the rest.
TEST(SpellingSheetsRead, TheReaderCutsEachPackagedSheet) {
  const struct {
    std::string sheet, frame;
    int width, height;
  } cases[] = {
      {"common/spritesheet_keyboard", "ky_b", 1, 120},
      {"common/spritesheet_keyboard", "background", 1450, 860},
      {"wordsearch/img/wordsearch_spritesheet", "matrix_back.png", 1060, 765},
      {"dictation/img/dictation_assets", "time", 163, 163},
      {"wordattack/img/wordtetris_spritesheet", "plusOne", 100, 60},
      {"hangman/img/spritesheet_hangman", "key_red", 85, 72},
      {"jumbledwords/img/_test_assets", "listening_play_mc0000", 90, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet + " " + c.frame);
    SpritesheetLoader loader;
    ASSERT_NO_THROW(loader.loadSpritesheet(c.sheet, true));
    auto bitmap = loader.getBitmap(c.frame);
    ASSERT_TRUE(bitmap && bitmap->bitmapData());
    EXPECT_EQ(bitmap->bitmapData()->width(), c.width);
    EXPECT_EQ(bitmap->bitmapData()->height(), c.height);
  }
}

// The labelling game's mask is a JPEG that the platform's decoder reads.
TEST(SpellingSheetsRead, TheLabellingMaskDecodes) {
  platform::PackagedFiles::Read file = platform::PackagedFiles::read("common/mask.jpg");
  ASSERT_TRUE(file.ok) << file.error;
  platform::ImageDecoder::Result image = platform::ImageDecoder::decode(file.data);
  ASSERT_TRUE(image.ok()) << image.error;
  EXPECT_EQ(image.bitmapData->width(), 1450);
  EXPECT_EQ(image.bitmapData->height(), 785);
}

}  // namespace
