/*
 * Turns a packaged file into pixels in two steps, read then decode; a failure of either gives the
 * caller null and not an exception, so the result needs a check before use.
 */
#include "activity/PackagedPicture.h"

#include "platform/core/Trace.h"
#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"
#include "platform/net/PackagedFiles.h"

std::shared_ptr<platform::BitmapData> PackagedPicture::load(const std::string& path) {
  platform::PackagedFiles::Read file = platform::PackagedFiles::read(path);
  if (!file.ok) return nullptr;  // the read has traced why
  platform::ImageDecoder::Result image = platform::ImageDecoder::decode(file.data);
  if (!image.ok()) {
    platform::Trace::line("PackagedPicture: " + path + " --> " + image.error);
    return nullptr;
  }
  return image.bitmapData;
}
