#pragma once

#include <functional>
#include <string>

namespace platform {

class FullScreenTarget;

// The application's services from its host: full-screen display, quitting, opening a page in the
// learner's browser.
class Host {
 public:
  // Returns false when the URL was refused or the browser could not be started.
  using UrlOpener = std::function<bool(const std::string& url)>;

  // The window that switches full screen; null leaves the state fixed at "not full screen".
  static void setFullScreenTarget(FullScreenTarget* target);
  static bool isFullScreen();
  static void setFullScreen(bool on);

  // Ends the main loop; the program exits once the current turn is over.
  static void exitApplication();

  // Opens an http or https URL in a new browser window ("_blank"). Any other scheme, or a URL with
  // blanks or control characters, is refused with a trace line: the text may come from data.
  static bool navigateToURL(const std::string& url);
  // Replaces the browser (tests record the URLs); an empty opener restores the system browser.
  static void setUrlOpener(UrlOpener opener);
};

}  // namespace platform
