#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The files packaged with the application, in its folder: TOLVINA_ASSETS when set, else the
// folder "app" beside the executable. Nothing outside that folder is ever read through here.
class PackagedFiles {
 public:
  struct Read {
    bool ok = false;
    std::string data;
    std::string error;  // why the file could not be read, when !ok
  };

  // The application's folder, absolute, without a trailing "/".
  static std::string folder();

  // Reads an asset named by its path in the folder ("common/spritesheet_common.xml") at once; a
  // failure is also written to the developer trace.
  static Read read(std::string_view relativePath);

  // The file that a URL relative to the application's location, or a file: URL, stands for:
  // the query and fragment are dropped, "." and ".." steps are taken, each segment is
  // percent-decoded. Nothing when the URL has another scheme or the file lies outside the folder
  // (a decoded segment of ".", ".." or with "/" names no file either).
  static std::optional<std::string> fileForUrl(std::string_view url);

  // Reads a file found by fileForUrl; the caller reports a failure.
  static Read readFile(const std::string& path);
};

}  // namespace platform
