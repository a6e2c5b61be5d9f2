/*
 * Loads a picture and its description side by side and cuts named sprites out of the picture on
 * request. Each load handler decodes its part, stores it and calls `partArrived`, which counts the
 * successes and dispatches "complete" at the second. `getSprite` takes the rectangle from one part
 * and the pixels from the other, so it gives null until both are in, and again after `dispose`.
 */
#include "shell/SpritesheetHandler.h"

#include <cmath>
#include <cstdlib>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequest.h"

namespace {

constexpr int PARTS = 2;  // the image and the description

// A rectangle attribute as a number of pixels; a missing or unreadable one counts as 0.
double pixels(const platform::XmlNode& node, const char* attribute) {
  auto text = node.attribute(attribute);
  if (!text) return 0;
  // `strtod` reads a leading number and ignores the rest: "12px" gives 12. For "abc" `end` stays
  // at the start and the result is 0; "nan" and the overflowing "1e999" fail the finite check and
  // also give 0. Negative numbers pass unchanged.
  char* end = nullptr;
  double value = std::strtod(text->c_str(), &end);
  return (end == text->c_str() || !std::isfinite(value)) ? 0 : value;
}

}  // namespace

SpritesheetHandler::SpritesheetHandler() = default;
// Defined here, where `URLLoader` is a complete type, as the `unique_ptr` members need for their
// destruction.
SpritesheetHandler::~SpritesheetHandler() = default;

void SpritesheetHandler::loadSpritesheet(const std::string& imagePath, const std::string& descriptionPath) {
  // The count starts again with the requests, since `partArrived` dispatches only on reaching
  // exactly `PARTS`.
  _arrivals = 0;
  _imageLoader = std::make_unique<platform::URLLoader>();
  _imageLoader->dataFormat = platform::URLLoaderDataFormat::BINARY;
  _imageLoader->addEventListener(platform::Event::COMPLETE, this, &SpritesheetHandler::onImageLoaded);

  _descriptionLoader = std::make_unique<platform::URLLoader>();
  _descriptionLoader->addEventListener(platform::Event::COMPLETE, this, &SpritesheetHandler::onDescriptionLoaded);
  // A part that fails to load is not listened for: it ends that part, and the atlas never completes.

  _imageLoader->load(platform::URLRequest(imagePath));
  _descriptionLoader->load(platform::URLRequest(descriptionPath));
}

std::shared_ptr<platform::Bitmap> SpritesheetHandler::getSprite(const std::string& name, bool smoothing) const {
  auto found = _regions.find(name);
  if (found == _regions.end() || !_image) return nullptr;
  return cutRegion(*_image, found->second, smoothing);
}

// The size test is written as a negated `>=` so that NaN, which fails every comparison, is refused
// too. A side of 0.5 passes and one of 0.4 gives null.
std::shared_ptr<platform::Bitmap> SpritesheetHandler::cutRegion(const platform::BitmapData& image,
                                                                const platform::Rectangle& region, bool smoothing) {
  // A side that rounds to no pixel (or is no number) makes a region without pixels.
  if (!(region.width >= 0.5 && region.height >= 0.5)) return nullptr;
  // A region reaching past the image is cut to the image; one wholly outside stays transparent.
  auto copy = image.copyOfArea(region, 0x00000000);
  return std::make_shared<platform::Bitmap>(std::move(copy), smoothing);
}

platform::XmlNode SpritesheetHandler::getXml() const {
  return _description ? _description->root() : platform::XmlNode();
}

void SpritesheetHandler::dispose() {
  if (_imageLoader) _imageLoader->close();
  if (_descriptionLoader) _descriptionLoader->close();
  // Sprites handed out earlier own copies of their pixels, so they outlast the image.
  if (_image) _image->dispose();
  _image.reset();
  _description.reset();
  _regions.clear();
}

void SpritesheetHandler::onImageLoaded(platform::Event&) {
  platform::ImageDecoder::Result decoded = platform::ImageDecoder::decode(_imageLoader->data);
  _imageLoader->data.clear();
  // Leaving without `partArrived` keeps the count below two, which is what holds "complete" back.
  if (!decoded.ok()) return;
  _image = std::move(decoded.bitmapData);
  partArrived();
}

void SpritesheetHandler::onDescriptionLoaded(platform::Event&) {
  platform::XmlDocument document = platform::XmlDocument::parse(_descriptionLoader->data);
  _descriptionLoader->data.clear();
  if (!document.ok()) return;
  // The regions are read before the document is moved into `_description`; after the move it could
  // no longer be relied on.
  _regions = readRegions(document);
  _description = std::move(document);
  partArrived();
}

std::map<std::string, platform::Rectangle> SpritesheetHandler::readRegions(const platform::XmlDocument& description) {
  std::map<std::string, platform::Rectangle> regions;
  for (const platform::XmlNode& texture : description.root().children("SubTexture")) {
    auto name = texture.attribute("name");
    // A nameless rectangle could not be asked for, so it is skipped. One with a name but no width
    // is kept with width 0, and `getSprite` then gives null for it.
    if (!name) continue;
    regions[*name] = platform::Rectangle{pixels(texture, "x"), pixels(texture, "y"), pixels(texture, "width"),
                                         pixels(texture, "height")};
  }
  return regions;
}

void SpritesheetHandler::partArrived() {
  // Testing for equality, not for at least `PARTS`, lets the event go out on the second arrival
  // alone.
  if (++_arrivals != PARTS) return;
  platform::Event complete(platform::Event::COMPLETE);
  dispatchEvent(complete);
}
