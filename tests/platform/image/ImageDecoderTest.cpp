/*
 * Makes small PNG and JPEG pictures at run time and checks that the decoder turns them into the
 * right pixels or into an error text. Cairo supplies the PNG bytes and SDL_image the JPEG bytes,
 * and the tests then pass them on whole, cut short or with altered headers. Other tests go through
 * files, written by the PNG writer and read back at once or decoded ahead of their use. The size
 * limit and the pictures decoded ahead are static state of the decoder, shared by the tests of one
 * process, so a test that changes the limit has to put it back.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"
#include "platform/image/PngWriter.h"

using namespace platform;

namespace {

// A 6 x 4 picture: left half opaque red, right half half-transparent blue.
cairo_surface_t* picture() {
  // A new cairo surface starts fully transparent, so the half-transparent fill lands on nothing
  // and keeps its alpha of 128. The caller owns the returned surface and must destroy it.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 6, 4);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, 1, 0, 0, 1);
  cairo_rectangle(cr, 0, 0, 3, 4);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0, 0, 1, 128 / 255.0);
  cairo_rectangle(cr, 3, 0, 3, 4);
  cairo_fill(cr);
  cairo_destroy(cr);
  return s;
}

std::string pngBytes() {
  std::string out;
  cairo_surface_t* s = picture();
  // Cairo may hand the PNG over in several pieces, so the callback appends to the string instead
  // of assigning.
  cairo_surface_write_to_png_stream(
      s,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  cairo_surface_destroy(s);
  return out;
}

std::string readFile(const std::string& path) {
  // A file that cannot be opened gives an empty string, not an error, so callers check the size.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 64 x 48 opaque JPEG, encoded through the same library that decodes it.
std::string jpegBytes() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 160, 60));
  // Test cases run side by side in separate processes: each writes its own file.
  const std::string path = ::testing::TempDir() + "decoder-test-" + std::to_string(getpid()) + ".jpg";
  IMG_SaveJPG(s, path.c_str(), 95);
  SDL_FreeSurface(s);
  std::string bytes = readFile(path);
  std::remove(path.c_str());
  return bytes;
}

}  // namespace

TEST(ImageDecoderTest, DecodesWholePicturesAndRefusesDamagedOnes) {
  const std::string png = pngBytes(), jpeg = jpegBytes();
  ASSERT_GT(png.size(), 50u);
  // Besides catching a failed encoder, the size checks guard the subtractions below: size() - 12
  // on an empty string would wrap round to a huge count.
  ASSERT_GT(jpeg.size(), 200u);
  // The cuts follow the formats. A PNG closes with an IEND chunk of 12 bytes (4 of length, 4 of
  // type, 4 of checksum) and a JPEG with the 2 bytes FF D9, so these two inputs lose their ending
  // but none of the picture data before it.
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
  } cases[] = {
      {"PNG", png, true},
      {"JPEG", jpeg, true},
      {"PNG cut in half", png.substr(0, png.size() / 2), false},
      {"PNG without its end chunk", png.substr(0, png.size() - 12), false},
      {"JPEG cut in half", jpeg.substr(0, jpeg.size() / 2), false},
      {"JPEG without its end marker", jpeg.substr(0, jpeg.size() - 2), false},
      {"PNG signature then garbage", png.substr(0, 8) + std::string(200, '\x5A'), false},
      {"JPEG signature then garbage", std::string("\xFF\xD8\xFF", 3) + std::string(200, '\x11') + "\xFF\xD9", false},
      {"text", "hello, this is not a picture", false},
      {"nothing", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ImageDecoder::Result r = ImageDecoder::decode(c.bytes);
    EXPECT_EQ(r.ok(), c.ok) << r.error;
    // A result has either a picture or an error text: the text must be empty exactly when decoding
    // succeeded.
    EXPECT_EQ(r.error.empty(), c.ok);
  }
}

TEST(ImageDecoderTest, PixelsArriveAsDrawn) {
  const ImageDecoder::Result png = ImageDecoder::decode(pngBytes());
  ASSERT_TRUE(png.ok()) << png.error;
  EXPECT_EQ(png.bitmapData->width(), 6);
  EXPECT_EQ(png.bitmapData->height(), 4);
  EXPECT_TRUE(png.bitmapData->transparent());
  EXPECT_EQ(png.bitmapData->getPixel32(1, 1), 0xFFFF0000u);
  // Cairo keeps colours multiplied by alpha, so this blue is about 0x80 in its memory. The decoder
  // must give back the plain colour, 0xFF, beside the alpha of 128 (0x80).
  EXPECT_EQ(png.bitmapData->getPixel32(4, 2), 0x800000FFu);

  const ImageDecoder::Result jpeg = ImageDecoder::decode(jpegBytes());
  ASSERT_TRUE(jpeg.ok()) << jpeg.error;
  EXPECT_EQ(jpeg.bitmapData->width(), 64);
  EXPECT_FALSE(jpeg.bitmapData->transparent());
  const std::uint32_t p = jpeg.bitmapData->getPixel32(10, 10);
  EXPECT_EQ(p >> 24, 0xFFu);
  // JPEG is lossy, so green may be a few steps away from the 160 that was drawn, while the alpha
  // above must be exact.
  EXPECT_NEAR(int(p >> 8 & 0xFF), 160, 4);
}

TEST(ImageDecoderTest, WrittenPngsDecodeBackAndMissingFilesAreErrors) {
  BitmapData b(3, 2, true, 0x40336699);
  b.setPixel32(2, 1, 0xFFABCDEF);
  const std::string path = ::testing::TempDir() + "writer-test.png";
  ASSERT_EQ(PngWriter::write(b, path), "");
  const ImageDecoder::Result back = ImageDecoder::decodeFile(path);
  std::remove(path.c_str());
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.bitmapData->getPixel32(2, 1), 0xFFABCDEFu);
  // Compared with what b itself reads back and not with the literal 0x40336699, so the check is
  // only that the trip through the file changes nothing.
  EXPECT_EQ(back.bitmapData->getPixel32(0, 0), b.getPixel32(0, 0));

  const ImageDecoder::Result missing = ImageDecoder::decodeFile("/nonexistent/picture.png");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error.find("/nonexistent/picture.png"), std::string::npos);
  // The writer reports failure through its returned text; an empty string means the file was
  // written.
  EXPECT_NE(PngWriter::write(b, "/nonexistent/dir/out.png"), "");
}

// Pictures decoded ahead from files come back to a decode of exactly their bytes; bytes of the
// same length but another picture, and files that cannot be read, are decoded as they are.
TEST(ImageDecoderTest, APictureDecodedAheadGoesOnlyToItsOwnBytes) {
  // A prefix for file names, not a folder: the process id keeps test processes that run side by
  // side off each other's files.
  const std::string folder = ::testing::TempDir() + "ahead-" + std::to_string(getpid()) + "-";
  auto written = [&](const char* name, std::uint32_t pixel) {
    BitmapData b(3, 2, true, 0xFF102030);
    b.setPixel32(2, 1, pixel);
    const std::string path = folder + name;
    EXPECT_EQ(PngWriter::write(b, path), "");
    return path;
  };
  const std::string red = written("red.png", 0xFFFF0000), green = written("green.png", 0xFF00FF00);
  const std::string redBytes = readFile(red), greenBytes = readFile(green);
  // The test needs files of equal length, so that length alone cannot tell the two pictures apart.
  // If the encoder ever makes them differ, it stops here.
  ASSERT_EQ(redBytes.size(), greenBytes.size());

  ImageDecoder::decodeAhead(red);
  ImageDecoder::decodeAhead(green);
  // Asked for in the opposite order to the calls above, so a match by order instead of by bytes
  // would swap green and red.
  const ImageDecoder::Result first = ImageDecoder::decode(greenBytes);
  const ImageDecoder::Result second = ImageDecoder::decode(redBytes);
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_EQ(first.bitmapData->getPixel32(2, 1), 0xFF00FF00u);
  EXPECT_EQ(second.bitmapData->getPixel32(2, 1), 0xFFFF0000u);
  EXPECT_EQ(second.bitmapData->getPixel32(0, 0), 0xFF102030u);

  ImageDecoder::decodeAhead(red);
  const ImageDecoder::Result other = ImageDecoder::decode(greenBytes);
  ASSERT_TRUE(other.ok());
  EXPECT_EQ(other.bitmapData->getPixel32(2, 1), 0xFF00FF00u);
  // Taken once: the same bytes again are decoded again, to a picture of their own.
  ImageDecoder::decodeAhead(red);
  const ImageDecoder::Result once = ImageDecoder::decode(redBytes), again = ImageDecoder::decode(redBytes);
  ASSERT_TRUE(once.ok() && again.ok());
  // Both results are still held here, so equal pointers could only mean one shared picture, not a
  // reused address.
  EXPECT_NE(once.bitmapData, again.bitmapData);

  ImageDecoder::decodeAhead(folder + "missing.png");
  EXPECT_FALSE(ImageDecoder::decode(std::string(redBytes.size(), 'x')).ok());
  std::remove(red.c_str());
  std::remove(green.c_str());
}

TEST(ImageDecoderTest, PicturesOverTheLargestSizeAreRefusedBeforeDecoding) {
  const std::string png = pngBytes(), jpeg = jpegBytes();  // 6 x 4 and 64 x 48
  // The same files announcing 30000 x 30000 pixels: 3.6 GB once decoded.
  auto announcing = [](std::string bytes, std::size_t at, int sideBytes) {
    // Writes 30000 (0x7530) twice, high byte first: 00 00 75 30 for a 4-byte side, 75 30 for a
    // 2-byte side. Both sides are equal, so it does not matter that PNG stores the width first and
    // JPEG the height.
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < sideBytes; ++i)
        bytes[at + side * sideBytes + i] = static_cast<char>(30000 >> (8 * (sideBytes - 1 - i)) & 0xFF);
    return bytes;
  };
  const std::size_t frame = jpeg.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  // In a PNG the width starts at byte 16, after the 8-byte signature and the length and type of
  // the first chunk. In a JPEG the sides start 5 bytes into the frame header, after the marker
  // (2), the length (2) and the sample precision (1).
  const std::string hugePng = announcing(png, 16, 4), hugeJpeg = announcing(jpeg, frame + 5, 2);
  EXPECT_EQ(ImageDecoder::largestPicture(), 4096u * 4096u);

  struct Case {
    const char* what;
    std::string bytes;
    // The limit counts pixels and is inclusive: the 6 x 4 picture passes at 24 and is refused at
    // 23.
    std::uint64_t largest;
    bool ok;
  } cases[] = {
      {"PNG at the largest size", png, 6 * 4, true},
      {"PNG one pixel over", png, 6 * 4 - 1, false},
      {"JPEG at the largest size", jpeg, 64 * 48, true},
      {"JPEG one pixel over", jpeg, 64 * 48 - 1, false},
      {"PNG announcing 30000 x 30000", hugePng, ImageDecoder::LARGEST_PICTURE, false},
      {"JPEG announcing 30000 x 30000", hugeJpeg, ImageDecoder::LARGEST_PICTURE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ImageDecoder::setLargestPicture(c.largest);
    const ImageDecoder::Result r = ImageDecoder::decode(c.bytes);
    EXPECT_EQ(r.ok(), c.ok) << r.error;
    if (!c.ok) {
      EXPECT_NE(r.error.find("too large"), std::string::npos) << r.error;
    }
  }
  // The checks in the loop are EXPECTs, which do not leave the test, so the limit is put back for
  // later tests even after a failed case.
  ImageDecoder::setLargestPicture(ImageDecoder::LARGEST_PICTURE);
}
