#include "platform/image/ImageDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <list>
#include <optional>
#include <string>
#include <system_error>

#include "platform/display/BitmapData.h"

namespace platform {

namespace {

enum class Kind { UNKNOWN, PNG, JPEG };

Kind kindOf(const unsigned char* b, std::size_t n) {
  static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (n >= sizeof png && std::memcmp(b, png, sizeof png) == 0) return Kind::PNG;
  if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Kind::JPEG;
  return Kind::UNKNOWN;
}

// The decoders can make up the missing rest of a cut-off file instead of failing, so a file is
// only taken whole. A JPEG needs its end-of-image marker after the start of the scan data; inside
// the scan data every 0xFF byte is followed by 0x00 or a restart marker, so the first 0xFF 0xD9
// there is the end.
bool jpegComplete(const unsigned char* b, std::size_t n) {
  std::size_t i = 2;
  while (i + 4 <= n) {  // marker segments up to the start of scan
    if (b[i] != 0xFF) return false;
    const unsigned char marker = b[i + 1];
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    const std::size_t length = std::size_t(b[i + 2]) << 8 | b[i + 3];
    i += 2 + length;
    if (marker == 0xDA) break;
  }
  for (; i + 1 < n; ++i)
    if (b[i] == 0xFF && b[i + 1] == 0xD9) return true;
  return false;
}

// Only a file that reaches its end chunk is whole; chunks must fit in the file.
bool pngComplete(const unsigned char* b, std::size_t n) {
  std::size_t i = 8;
  while (i + 12 <= n) {
    const std::size_t length = std::size_t(b[i]) << 24 | std::size_t(b[i + 1]) << 16 | std::size_t(b[i + 2]) << 8 | b[i + 3];
    if (std::memcmp(b + i + 4, "IEND", 4) == 0) return true;
    if (length > n - i - 12) return false;
    i += 12 + length;
  }
  return false;
}

std::uint64_t largest = ImageDecoder::LARGEST_PICTURE;

std::uint32_t bigEndian(const unsigned char* b, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | b[i];
  return v;
}

// The size the file's header announces, as width * height; nothing when no header says. A PNG
// starts with its IHDR chunk. In a JPEG the first start-of-frame marker (0xC0 to 0xCF but the
// 0xC4, 0xC8 and 0xCC tables) gives height and width; bytes between markers are passed over, as
// the decoder passes them.
std::optional<std::uint64_t> announcedPixels(Kind kind, const unsigned char* b, std::size_t n) {
  if (kind == Kind::PNG) {
    if (n < 24 || std::memcmp(b + 12, "IHDR", 4) != 0) return std::nullopt;
    return std::uint64_t(bigEndian(b + 16, 4)) * bigEndian(b + 20, 4);
  }
  std::size_t i = 2;
  while (i + 4 <= n) {
    const unsigned char marker = b[i + 1];
    if (b[i] != 0xFF || marker == 0xFF) {
      ++i;
      continue;
    }
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return i + 9 <= n ? std::optional(std::uint64_t(bigEndian(b + i + 5, 2)) * bigEndian(b + i + 7, 2)) : std::nullopt;
    if (marker == 0xDA) return std::nullopt;
    const bool standalone = marker == 0x01 || marker == 0x00 || (marker >= 0xD0 && marker <= 0xD9);
    i += standalone ? 2 : 2 + bigEndian(b + i + 2, 2);
  }
  return std::nullopt;
}

ImageDecoder::Result failure(std::string message) { return {nullptr, std::move(message)}; }

std::optional<std::string> readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A picture decoding on a worker thread: its file's size is known at once, its bytes and result
// when the worker ends.
struct DecodingAhead {
  std::uintmax_t size = 0;
  std::future<std::pair<std::string, ImageDecoder::Result>> done;
};

std::list<DecodingAhead>& decodingAhead() {
  static std::list<DecodingAhead> pictures;
  return pictures;
}

// The result decoded ahead from exactly these bytes, if any. Only a picture of the same size is
// waited for; once compared it is dropped either way, as the file it was read from is spent.
std::optional<ImageDecoder::Result> takeDecodedAhead(const unsigned char* b, std::size_t size) {
  auto& pictures = decodingAhead();
  for (auto it = pictures.begin(); it != pictures.end();) {
    if (it->size != size) {
      ++it;
      continue;
    }
    auto [bytes, result] = it->done.get();
    it = pictures.erase(it);
    if (bytes.size() == size && std::memcmp(bytes.data(), b, size) == 0) return std::move(result);
  }
  return std::nullopt;
}

// cairo's ARGB32: one native 32-bit word per pixel, alpha, red, green, blue from the top, the
// colours premultiplied by alpha.
std::uint32_t premultiplied(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  if (a == 255) return a << 24 | r << 16 | g << 8 | b;
  auto c = [a](std::uint32_t v) { return (v * a + 127) / 255; };
  return a << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// The pixels of a 32-bit surface without a colour key, whatever the order of its channels, read
// straight into the picture: no converted copy of the whole picture is made on the way.
void copyWords(SDL_Surface* from, unsigned char* out, int stride) {
  const SDL_PixelFormat& f = *from->format;
  for (int y = 0; y < from->h; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(from->pixels) + y * from->pitch);
    auto* row = reinterpret_cast<std::uint32_t*>(out + std::size_t(y) * stride);
    for (int x = 0; x < from->w; ++x) {
      const std::uint32_t p = in[x];
      const std::uint32_t a = f.Amask ? (p & f.Amask) >> f.Ashift : 255;
      row[x] = premultiplied(a, (p & f.Rmask) >> f.Rshift, (p & f.Gmask) >> f.Gshift, (p & f.Bmask) >> f.Bshift);
    }
  }
}

bool isPlainWords(SDL_Surface* s) {
  const SDL_PixelFormat& f = *s->format;
  return f.BytesPerPixel == 4 && !f.palette && !SDL_HasColorKey(s) && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 &&
         (!f.Amask || f.Aloss == 0);
}

std::shared_ptr<BitmapData> toBitmap(SDL_Surface* decoded) {
  const bool transparent = decoded->format->Amask != 0 || SDL_HasColorKey(decoded);
  // Other layouts (24-bit, palettes, colour keys) go through SDL's ARGB8888 first.
  SDL_Surface* words = isPlainWords(decoded) ? decoded : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!words) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, words->w, words->h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    if (words != decoded) SDL_FreeSurface(words);
    return nullptr;
  }
  SDL_LockSurface(words);
  copyWords(words, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
  SDL_UnlockSurface(words);
  if (words != decoded) SDL_FreeSurface(words);
  cairo_surface_mark_dirty(surface);
  return BitmapData::adopt(surface, transparent);
}


// Safe on any thread: it reads nothing shared but the largest size allowed.
ImageDecoder::Result decodeBytes(const unsigned char* b, std::size_t size) {
  const Kind kind = b ? kindOf(b, size) : Kind::UNKNOWN;
  if (kind == Kind::UNKNOWN) return failure("not a PNG or JPEG picture");
  if (size > std::size_t(INT_MAX)) return failure("the picture file is too large");
  if (kind == Kind::JPEG && !jpegComplete(b, size)) return failure("the JPEG picture is cut off");
  if (kind == Kind::PNG && !pngComplete(b, size)) return failure("the PNG picture is cut off");
  const std::optional<std::uint64_t> pixels = announcedPixels(kind, b, size);
  if (!pixels) return failure("the picture does not say its size");
  if (*pixels > largest)
    return failure("the picture is too large: " + std::to_string(*pixels) + " pixels, at most " + std::to_string(largest));

  static const int ready = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  (void)ready;
  SDL_RWops* rw = SDL_RWFromConstMem(b, int(size));
  if (!rw) return failure(std::string("cannot read the picture: ") + SDL_GetError());
  SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, kind == Kind::PNG ? "PNG" : "JPG");
  if (!decoded) return failure(std::string("the picture cannot be decoded: ") + IMG_GetError());
  auto bitmap = toBitmap(decoded);
  SDL_FreeSurface(decoded);
  if (!bitmap) return failure("the picture is too large");
  return {bitmap, {}};
}

}  // namespace

ImageDecoder::Result ImageDecoder::decode(const void* bytes, std::size_t size) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  if (b && !decodingAhead().empty())
    if (auto ahead = takeDecodedAhead(b, size)) return std::move(*ahead);
  return decodeBytes(b, size);
}

std::uint64_t ImageDecoder::largestPicture() { return largest; }

void ImageDecoder::setLargestPicture(std::uint64_t pixels) { largest = pixels; }

ImageDecoder::Result ImageDecoder::decodeFile(const std::string& path) {
  const std::optional<std::string> bytes = readWhole(path);
  if (!bytes) return failure("cannot open " + path);
  Result r = decode(*bytes);
  if (!r.ok()) r.error = path + ": " + r.error;
  return r;
}

void ImageDecoder::decodeAhead(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return;
  DecodingAhead picture;
  picture.size = size;
  picture.done = std::async(std::launch::async, [path] {
    std::optional<std::string> bytes = readWhole(path);
    if (!bytes) return std::pair<std::string, Result>{};
    Result result = decodeBytes(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
    return std::pair{std::move(*bytes), std::move(result)};
  });
  decodingAhead().push_back(std::move(picture));
}

}  // namespace platform
