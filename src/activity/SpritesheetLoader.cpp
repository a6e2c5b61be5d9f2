/*
 * Turns an XML list of rectangles and a PNG into frames that getBitmap finds by name. An embedded
 * sheet is read and cut inside loadSpritesheet, which reports failure by exception. A remote one
 * goes through the same readEntries and cutFrames from load events: the XML's arrival starts the
 * PNG request, the PNG's arrival cuts the frames, and the outcome is dispatched as COMPLETE or
 * IO_ERROR. Entries and frames are matched by index, so both lists must keep the same order.
 */
#include "activity/SpritesheetLoader.h"

#include <cctype>
#include <stdexcept>

#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/net/PackagedFiles.h"
#include "platform/net/URLLoader.h"
#include "platform/xml/XmlDocument.h"

namespace {

constexpr std::uint32_t OPAQUE_WHITE = 0xFFFFFFFF;
// The order must match Entry's fields, since readEntries fills an Entry by position from these
// five.
const char* const ENTRY_ATTRIBUTES[] = {"name", "x", "y", "width", "height"};

// The leading integer of a text, as the sheets write their numbers; 0 for a text that is none.
int leadingInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  // Reading stops at the first character that is no digit: " -12.7" gives -12 and "wide" gives 0.
  // cutFrames rejects 0 as a width or height, but takes it as a valid x or y.
  bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 1'000'000'000; ++i)
    value = value * 10 + (text[i] - '0');
  return static_cast<int>(negative ? -value : value);
}

std::string readPackaged(const std::string& path) {
  platform::PackagedFiles::Read file = platform::PackagedFiles::read(path);
  if (!file.ok) throw std::runtime_error("sprite sheet " + path + ": " + file.error);
  // A member of a local is not moved by itself on return; without std::move the file's bytes would
  // be copied.
  return std::move(file.data);
}

}  // namespace

// Both are defined here because the header only declares URLLoader, and destroying a unique_ptr
// needs the complete type.
SpritesheetLoader::SpritesheetLoader() = default;
SpritesheetLoader::~SpritesheetLoader() = default;

void SpritesheetLoader::loadSpritesheet(const std::string& path, bool embedded, const std::string& version) {
  // Ends an earlier remote load first, so that its events cannot be taken for the new sheet's. The
  // earlier entries and frames stay until readEntries runs.
  stopLoading();
  _spriteSheetName = path;
  _version = version;

  if (embedded) {
    platform::XmlDocument document = platform::XmlDocument::parse(readPackaged(path + ".xml"));
    if (!document.ok()) throw std::runtime_error("sprite sheet " + path + ".xml: " + document.error());
    readEntries(document);
    platform::ImageDecoder::Result image = platform::ImageDecoder::decode(readPackaged(path + ".png"));
    if (!image.ok()) throw std::runtime_error("sprite sheet " + path + ".png: " + image.error);
    // No event follows an embedded load: the frames are ready when the call returns.
    cutFrames(*image.bitmapData);
    return;
  }

  _xmlLoader = std::make_unique<platform::URLLoader>();
  _xmlLoader->addEventListener(platform::Event::COMPLETE, this, &SpritesheetLoader::onSpritesheetXmlLoaded);
  _xmlLoader->addEventListener(platform::IOErrorEvent::IO_ERROR, this, &SpritesheetLoader::onSpritesheetXmlLoadError);
  // Another version makes another URL, so a cache keyed by URL does not answer with the old sheet.
  // An empty version leaves a bare "?" at the end.
  _xmlLoader->load(platform::URLRequest(path + ".xml?" + version));
}

std::shared_ptr<platform::Bitmap> SpritesheetLoader::getBitmap(const std::string& name, bool smoothing) const {
  platform::Trace::line("getBitmap: " + name);
  // The second bound matters while entries are read but not yet cut: with three entries and no
  // frames the loop does not run, and the caller gets the empty bitmap.
  for (std::size_t i = 0; i < _spritesheetData.size() && i < _spritesheetFrames.size(); ++i) {
    if (_spritesheetData[i].name == name) return std::make_shared<platform::Bitmap>(_spritesheetFrames[i], smoothing);
  }
  platform::Trace::line("Error: Bitmap " + name + " was not found.");
  return std::make_shared<platform::Bitmap>();
}

void SpritesheetLoader::readEntries(const platform::XmlDocument& document) {
  _spritesheetData.clear();
  // Old frames must go together with the old entries, or a new name would find an old picture at
  // its index.
  _spritesheetFrames.clear();
  for (const platform::XmlNode& image : document.root().children("image")) {
    std::string values[5];
    for (int a = 0; a < 5; ++a) {
      auto value = image.attribute(ENTRY_ATTRIBUTES[a]);
      // One incomplete image rejects the whole sheet. Entries stored before it remain, but without
      // frames getBitmap cannot return them.
      if (!value) throw std::runtime_error(std::string("sprite sheet image without ") + ENTRY_ATTRIBUTES[a]);
      values[a] = *value;
      platform::Trace::line(std::string("element --> ") + ENTRY_ATTRIBUTES[a] + ": " + values[a]);
    }
    _spritesheetData.push_back({values[0], values[1], values[2], values[3], values[4]});
  }
}

void SpritesheetLoader::cutFrames(const platform::BitmapData& sheet) {
  _spritesheetFrames.clear();
  for (const Entry& entry : _spritesheetData) {
    int width = leadingInt(entry.width), height = leadingInt(entry.height);
    // Frames cut before the failing entry are kept: if the second of three has width "0",
    // getBitmap still finds the first.
    if (width <= 0 || height <= 0)
      throw std::runtime_error("sprite sheet frame " + entry.name + " has no size: " + entry.width + " x " + entry.height);
    // A rectangle reaching past the sheet is cut to the sheet; one wholly outside stays blank.
    platform::Rectangle area{double(leadingInt(entry.x)), double(leadingInt(entry.y)), double(width), double(height)};
    auto frame = sheet.copyOfArea(area, OPAQUE_WHITE);
    _spritesheetFrames.push_back(std::move(frame));
  }
}

void SpritesheetLoader::stopLoading() {
  // Closing ends the transfers and their events; the loaders themselves may be the ones whose
  // handler is running, so they are only replaced at the next load.
  if (_xmlLoader) _xmlLoader->close();
  if (_imageLoader) _imageLoader->close();
}

void SpritesheetLoader::onSpritesheetXmlLoaded(platform::Event&) {
  // Either outcome removes both listeners, here and in the three other handlers.
  _xmlLoader->removeEventListener(platform::Event::COMPLETE, this, &SpritesheetLoader::onSpritesheetXmlLoaded);
  _xmlLoader->removeEventListener(platform::IOErrorEvent::IO_ERROR, this, &SpritesheetLoader::onSpritesheetXmlLoadError);
  // This runs from an event, with no caller of loadSpritesheet left to catch an exception, so a
  // failure is turned into IO_ERROR.
  try {
    platform::XmlDocument document = platform::XmlDocument::parse(_xmlLoader->data);
    if (!document.ok()) throw std::runtime_error(document.error());
    readEntries(document);
  } catch (const std::exception& e) {
    platform::Trace::line("_____spritesheetXmlLoaded Parse Error!");
    failRemote(std::string("sprite sheet ") + _spriteSheetName + ".xml: " + e.what());
    return;
  }
  _imageLoader = std::make_unique<platform::URLLoader>();
  // Set before the load starts, because the decoder needs the PNG's bytes unchanged, not read as
  // text.
  _imageLoader->dataFormat = platform::URLLoaderDataFormat::BINARY;
  _imageLoader->addEventListener(platform::Event::COMPLETE, this, &SpritesheetLoader::onSpriteSheetImageLoaded);
  _imageLoader->addEventListener(platform::IOErrorEvent::IO_ERROR, this,
                                 &SpritesheetLoader::onSpriteSheetImageLoadError);
  _imageLoader->load(platform::URLRequest(_spriteSheetName + ".png?" + _version));
}

void SpritesheetLoader::onSpritesheetXmlLoadError(platform::IOErrorEvent& event) {
  _xmlLoader->removeEventListener(platform::Event::COMPLETE, this, &SpritesheetLoader::onSpritesheetXmlLoaded);
  _xmlLoader->removeEventListener(platform::IOErrorEvent::IO_ERROR, this, &SpritesheetLoader::onSpritesheetXmlLoadError);
  platform::Trace::line("_______spritesheetXmlLoadError ... ");
  // Listeners get a new event from this object with the same text and error ID. No PNG request
  // follows, and an earlier sheet's frames remain usable.
  platform::IOErrorEvent again(platform::IOErrorEvent::IO_ERROR, event.text, event.errorID);
  dispatchEvent(again);
}

void SpritesheetLoader::onSpriteSheetImageLoaded(platform::Event&) {
  _imageLoader->removeEventListener(platform::Event::COMPLETE, this, &SpritesheetLoader::onSpriteSheetImageLoaded);
  _imageLoader->removeEventListener(platform::IOErrorEvent::IO_ERROR, this,
                                    &SpritesheetLoader::onSpriteSheetImageLoadError);
  platform::ImageDecoder::Result image = platform::ImageDecoder::decode(_imageLoader->data);
  // The loader object lives on until a later load replaces it, so the encoded bytes are dropped
  // once decoded.
  _imageLoader->data.clear();
  if (!image.ok()) {
    platform::Trace::line("________________________onSpriteSheetImageLoadError...e: " +
                          std::to_string(platform::IOErrorEvent::STREAM_ERROR));
    failRemote("sprite sheet " + _spriteSheetName + ".png: " + image.error);
    return;
  }
  try {
    cutFrames(*image.bitmapData);
  } catch (const std::exception& e) {
    // A sheet that cannot be cut never completes; its loader hears why instead of waiting.
    platform::Trace::line(e.what());
    failRemote(e.what());
    return;
  }
  // Sent last, when each entry has its frame, so a listener can call getBitmap at once.
  platform::Event complete(platform::Event::COMPLETE);
  dispatchEvent(complete);
}

void SpritesheetLoader::onSpriteSheetImageLoadError(platform::IOErrorEvent& event) {
  _imageLoader->removeEventListener(platform::Event::COMPLETE, this, &SpritesheetLoader::onSpriteSheetImageLoaded);
  _imageLoader->removeEventListener(platform::IOErrorEvent::IO_ERROR, this,
                                    &SpritesheetLoader::onSpriteSheetImageLoadError);
  platform::Trace::line("________________________onSpriteSheetImageLoadError...e: " + std::to_string(event.errorID));
  // Unlike after a failed XML request, the entries are already the new sheet's and have no frames,
  // so getBitmap returns empty bitmaps.
  platform::IOErrorEvent again(platform::IOErrorEvent::IO_ERROR, event.text, event.errorID);
  dispatchEvent(again);
}

// For failures found in data that did arrive; a failed transfer is passed on by its own handler,
// which keeps the error ID.
void SpritesheetLoader::failRemote(const std::string& why) {
  platform::IOErrorEvent error(platform::IOErrorEvent::IO_ERROR, why);
  dispatchEvent(error);
}
