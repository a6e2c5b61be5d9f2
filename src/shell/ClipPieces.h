#pragma once

#include <memory>
#include <string>

namespace platform {
class Bitmap;
class BitmapData;
}  // namespace platform

// The packaged pictures the shell's editor clips are drawn from ("clips/<Clip>/<piece>.png" in the
// application's folder). Each file is decoded once and its pixels shared by every clip that shows
// it; a missing or unreadable file gives nothing, and the clip shows nothing in its place.
class ClipPieces {
 public:
  ClipPieces() = delete;

  static std::shared_ptr<platform::BitmapData> pixels(const std::string& clip, const std::string& piece);
  // A new bitmap of the piece at (x, y), smoothed when scaled; an empty bitmap when the piece is
  // missing.
  static std::shared_ptr<platform::Bitmap> bitmap(const std::string& clip, const std::string& piece, double x = 0,
                                                  double y = 0);
};
