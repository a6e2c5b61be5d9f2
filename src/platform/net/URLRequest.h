#pragma once

#include <string>

namespace platform {

// What a URLLoader fetches: an absolute http(s) URL, a file: URL inside the application's folder,
// or a URL relative to that folder. A query string travels as given.
class URLRequest {
 public:
  URLRequest() = default;
  explicit URLRequest(std::string url) : url(std::move(url)) {}

  std::string url;
};

}  // namespace platform
