#include "content/PictureRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using democontent::PictureError;
using democontent::PictureRenderer;

constexpr int SIZE = 120;

// Share of the pixels of the square's quarter (column, row: 0 or 1) that are painted.
double paintedQuarter(const democontent::Surface& picture, int column, int row) {
  cairo_surface_flush(picture.get());
  const unsigned char* data = cairo_image_surface_get_data(picture.get());
  const int stride = cairo_image_surface_get_stride(picture.get());
  const int half = SIZE / 2;
  int painted = 0;
  for (int y = row * half; y < (row + 1) * half; ++y)
    for (int x = column * half; x < (column + 1) * half; ++x)
      painted += (reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24) != 0;
  return static_cast<double>(painted) / (half * half);
}

TEST(PictureRenderer, AComposedPictureAddsItsMarkInTheLowerRightCorner) {
  // A pointing finger leaves the lower right corner nearly empty; the composed one has its mark there.
  const auto plain = PictureRenderer::render("emoji:☝️", SIZE);
  const auto marked = PictureRenderer::render("emoji:☝️+🇫🇷", SIZE);
  EXPECT_GT(paintedQuarter(marked, 1, 1), paintedQuarter(plain, 1, 1) + 0.1);
  EXPECT_GT(paintedQuarter(marked, 0, 0), 0.1);
}

TEST(PictureRenderer, RefusesAComposedPictureWithoutBothParts) {
  for (const char* picture : {"emoji:👂+", "emoji:+💢", "emoji:👂+💢+🇫🇷"})
    EXPECT_THROW(PictureRenderer::render(picture, SIZE), PictureError) << picture;
}

// The pictures no emoji shows are drawn in every quarter of the square; an unknown name is refused.
TEST(PictureRenderer, DrawsTheWordsNoEmojiShowsAndRefusesOtherNames) {
  for (const char* picture : {"drawn:kiwi", "drawn:dates", "drawn:moustache"}) {
    const auto drawn = PictureRenderer::render(picture, SIZE);
    for (int quarter = 0; quarter < 4; ++quarter)
      EXPECT_GT(paintedQuarter(drawn, quarter % 2, quarter / 2), 0.05) << picture << " quarter " << quarter;
    if (const char* folder = std::getenv("TOLVINA_SNAPSHOTS"))
      PictureRenderer::save(drawn, std::filesystem::path(folder) / (std::string(picture + 6) + ".png"));
  }
  EXPECT_THROW(PictureRenderer::render("drawn:unicorn", SIZE), PictureError);
}

}  // namespace
