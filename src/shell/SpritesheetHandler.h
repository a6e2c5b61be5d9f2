#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/geom/Rectangle.h"
#include "platform/xml/XmlDocument.h"

namespace platform {
class Bitmap;
class BitmapData;
class Event;
class URLLoader;
}  // namespace platform

// One packaged texture atlas: a PNG and an XML list of its named rectangles (`SubTexture`
// elements). Both are requested together; "complete" comes once, when both have arrived, in
// whichever order. A part that cannot be read or parsed ends silently and "complete" never comes.
// One handler serves one load.
class SpritesheetHandler : public platform::EventDispatcher {
 public:
  SpritesheetHandler();
  ~SpritesheetHandler() override;

  // Both paths are relative to the application's folder.
  void loadSpritesheet(const std::string& imagePath, const std::string& descriptionPath);

  // A new bitmap owning a copy of the region's pixels; null for a name the description lacks.
  std::shared_ptr<platform::Bitmap> getSprite(const std::string& name, bool smoothing = true) const;

  // The description's document element; an empty node before it has arrived and after dispose().
  platform::XmlNode getXml() const;

  // Frees the image's pixels, drops the description and ends the loads still in flight.
  void dispose();

  // The named rectangles of a description; a later rectangle of a name replaces an earlier one.
  static std::map<std::string, platform::Rectangle> readRegions(const platform::XmlDocument& description);
  // A new bitmap owning a copy of the region's pixels, clipped to the image (a region wholly
  // outside gives a transparent one no larger than the image); null for a region without pixels.
  static std::shared_ptr<platform::Bitmap> cutRegion(const platform::BitmapData& image,
                                                     const platform::Rectangle& region, bool smoothing = true);

 private:
  void onImageLoaded(platform::Event& event);
  void onDescriptionLoaded(platform::Event& event);
  void partArrived();

  std::unique_ptr<platform::URLLoader> _imageLoader;
  std::unique_ptr<platform::URLLoader> _descriptionLoader;
  std::shared_ptr<platform::BitmapData> _image;
  std::optional<platform::XmlDocument> _description;
  std::map<std::string, platform::Rectangle> _regions;
  int _arrivals = 0;
};
