#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace platform {
class Bitmap;
class BitmapData;
class Event;
class IOErrorEvent;
class URLLoader;
class XmlDocument;
}  // namespace platform

// A sprite sheet: an XML list of named rectangles (`image` elements) and the PNG that holds them,
// with one base path. Every rectangle is cut once into a frame of its own; getBitmap hands out
// light bitmaps that share a frame's pixels.
// A remote sheet sends "complete" when its frames are cut, or "ioError" when the XML or the PNG
// cannot be fetched or read.
class SpritesheetLoader : public platform::EventDispatcher {
 public:
  SpritesheetLoader();
  ~SpritesheetLoader() override;

  // embedded: reads the packaged path + ".xml" and path + ".png" at once, and throws
  // std::runtime_error when either is missing or unreadable. Otherwise requests
  // path + ".xml?" + version, then path + ".png?" + version.
  void loadSpritesheet(const std::string& path, bool embedded = false, const std::string& version = "");

  // A new bitmap on the first frame of that name; an empty bitmap (and a trace line) when the
  // sheet has none.
  std::shared_ptr<platform::Bitmap> getBitmap(const std::string& name, bool smoothing = true) const;

 private:
  struct Entry {
    std::string name, x, y, width, height;
  };

  void readEntries(const platform::XmlDocument& document);
  void cutFrames(const platform::BitmapData& sheet);
  void stopLoading();

  void onSpritesheetXmlLoaded(platform::Event& event);
  void onSpritesheetXmlLoadError(platform::IOErrorEvent& event);
  void onSpriteSheetImageLoaded(platform::Event& event);
  void onSpriteSheetImageLoadError(platform::IOErrorEvent& event);
  void failRemote(const std::string& why);

  std::string _spriteSheetName;
  std::string _version;
  std::vector<Entry> _spritesheetData;
  std::vector<std::shared_ptr<platform::BitmapData>> _spritesheetFrames;
  std::unique_ptr<platform::URLLoader> _xmlLoader;
  std::unique_ptr<platform::URLLoader> _imageLoader;
};
