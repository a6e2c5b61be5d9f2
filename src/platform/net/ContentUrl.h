#pragma once

#include <string>
#include <string_view>

namespace platform {

// Builds a content URL from fixed parts written in code and segments taken from data (topic keys,
// word keys, language identifiers). A segment is percent-encoded whole, so whatever it holds ("..",
// ".", "/", "?", spaces, any other letters) it names one file or folder and never another folder:
//   ContentUrl(root).path("media/sounds/").segment(language).path("/").segment(topic)
//       .path("/").segment(key).path(".mp3").str()
class ContentUrl {
 public:
  // The start of the URL, kept as given (a root ending in "/", or empty for a relative URL).
  explicit ContentUrl(std::string start = "") : _url(std::move(start)) {}

  // A part written in code, kept as given.
  ContentUrl& path(std::string_view fixed);
  // A part taken from data, percent-encoded.
  ContentUrl& segment(std::string_view fromData);
  // "?" and the query, kept as given.
  ContentUrl& query(std::string_view query);

  const std::string& str() const { return _url; }

  // Letters, digits and "-._~" stay; every other byte becomes %XX; "." and ".." become "%2E" and
  // "%2E%2E", which no server or file system takes for the current or the parent folder.
  static std::string encodeSegment(std::string_view segment);

 private:
  std::string _url;
};

}  // namespace platform
