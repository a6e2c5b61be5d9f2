/*
 * Builds a URL by appending parts to one string, as given or percent-encoded, and marks a refused
 * one with a prefix.
 */
#include "platform/net/ContentUrl.h"

namespace platform {

namespace {
bool unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}
}  // namespace

std::string ContentUrl::encodeSegment(std::string_view segment) {
  // Dots are unreserved, so the loop below would leave these two names unchanged.
  if (segment == ".") return "%2E";
  if (segment == "..") return "%2E%2E";
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(segment.size());
  // Unsigned, so bytes above 127 index hex correctly: 0xC3 gives "%C3".
  for (unsigned char c : segment) {
    if (unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

ContentUrl& ContentUrl::path(std::string_view fixed) {
  _url += fixed;
  return *this;
}

ContentUrl& ContentUrl::segment(std::string_view fromData) {
  // The flag keeps the prefix from being inserted twice; a name such as "..a" passes.
  if ((fromData == "." || fromData == "..") && !_refused) {
    _refused = true;
    _url.insert(0, REFUSED_SCHEME);
  }
  _url += encodeSegment(fromData);
  return *this;
}

ContentUrl& ContentUrl::query(std::string_view query) {
  _url += '?';
  _url += query;
  return *this;
}

}  // namespace platform
