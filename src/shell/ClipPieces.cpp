/*
 * Loads clip pictures from PNG files and keeps the results in a map for the rest of the run. Each
 * bitmap() call wraps the shared pixels in a display object of its own, so position can differ per
 * clip.
 */
#include "shell/ClipPieces.h"

#include <map>

#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"
#include "platform/net/PackagedFiles.h"

std::shared_ptr<platform::BitmapData> ClipPieces::pixels(const std::string& clip, const std::string& piece) {
  // Keyed by the full path, so that a test pointing the application's folder elsewhere reads its own.
  static std::map<std::string, std::shared_ptr<platform::BitmapData>> decoded;
  const std::string path = platform::PackagedFiles::folder() + "/clips/" + clip + "/" + piece + ".png";
  auto found = decoded.find(path);
  if (found != decoded.end()) return found->second;
  platform::ImageDecoder::Result image = platform::ImageDecoder::decodeFile(path);
  if (!image.ok()) platform::Trace::line("ClipPieces: " + path + ": " + image.error);
  // A failed decode is stored too, so a missing file is tried and traced once, and later calls
  // return the stored result.
  return decoded[path] = image.bitmapData;
}

std::shared_ptr<platform::Bitmap> ClipPieces::bitmap(const std::string& clip, const std::string& piece, double x,
                                                     double y) {
  auto shown = std::make_shared<platform::Bitmap>(pixels(clip, piece), true);
  shown->setX(x);
  shown->setY(y);
  return shown;
}
