#pragma once

#include <string>
#include <string_view>

namespace platform {

// Builds a content URL from fixed parts written in code and segments taken from data (topic keys,
// word keys, language identifiers). A segment is percent-encoded whole, so whatever it holds ("/",
// "?", spaces, any other letters) it names one file or folder and never another folder:
//   ContentUrl(root).path("media/sounds/").segment(language).path("/").segment(topic)
//       .path("/").segment(key).path(".mp3").str()
// A segment that is a whole "." or ".." is refused: a server that normalises its paths would take
// even the encoded forms for the current or the parent folder. The URL then names no file at all
// (see refused()), and a load of it fails as that of a missing file does.
class ContentUrl {
 public:
  // The start of the URL, kept as given (a root ending in "/", or empty for a relative URL).
  explicit ContentUrl(std::string start = "") : _url(std::move(start)) {}

  // A part written in code, kept as given.
  ContentUrl& path(std::string_view fixed);
  // A part taken from data, percent-encoded; a whole "." or ".." refuses the URL.
  ContentUrl& segment(std::string_view fromData);
  // "?" and the query, kept as given.
  ContentUrl& query(std::string_view query);

  // A refused URL starts with REFUSED_SCHEME, which no loader fetches, whatever follows it.
  const std::string& str() const { return _url; }
  bool refused() const { return _refused; }

  static constexpr std::string_view REFUSED_SCHEME = "refused:";
  // Whether a URL was made by a refused ContentUrl (and whatever was appended to it after).
  static bool isRefused(std::string_view url) { return url.substr(0, REFUSED_SCHEME.size()) == REFUSED_SCHEME; }

  // A value percent-encoded for a segment or a query: letters, digits and "-._~" stay; every other
  // byte becomes %XX; "." and ".." become "%2E" and "%2E%2E".
  static std::string encodeSegment(std::string_view segment);

 private:
  std::string _url;
  bool _refused = false;
};

}  // namespace platform
