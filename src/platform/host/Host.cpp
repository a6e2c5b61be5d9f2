/*
 * Passes full-screen, quit and link requests on to the window, the runtime and a URL opener. The
 * window and opener are process-wide and replaceable, and a URL is checked before the opener sees
 * it.
 */
#include "platform/host/Host.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/host/FullScreenTarget.h"

namespace platform {

namespace {

// Returned by reference so the setter can assign through it. The pointer is not owned, and while
// it is null the full-screen calls do nothing and report false.
FullScreenTarget*& fullScreenTarget() {
  static FullScreenTarget* target = nullptr;
  return target;
}

bool systemBrowser(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Trace::line("navigateToURL: the browser could not be started: " + std::string(SDL_GetError()));
    return false;
  }
  return true;
}

Host::UrlOpener& urlOpener() {
  static Host::UrlOpener opener = systemBrowser;
  return opener;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

// The browser is started by another program with the URL as its argument, so only web addresses
// go through: a "file:" or custom scheme could make that program open or run something local.
bool isWebAddress(const std::string& url) {
  const bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    // Without the cast, bytes above 0x7f could be negative where char is signed and be taken for
    // control characters.
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
  return web && clean && url.find("://") + 3 < url.size();
}

}  // namespace

void Host::setFullScreenTarget(FullScreenTarget* target) { fullScreenTarget() = target; }

bool Host::isFullScreen() { return fullScreenTarget() && fullScreenTarget()->isFullScreen(); }

void Host::setFullScreen(bool on) {
  if (fullScreenTarget()) fullScreenTarget()->setFullScreen(on);
}

void Host::exitApplication() { Runtime::instance().quit(); }

bool Host::navigateToURL(const std::string& url) {
  // The check also applies when the opener has been replaced.
  if (!isWebAddress(url)) {
    Trace::line("navigateToURL: refused, not a web address: " + url);
    return false;
  }
  return urlOpener()(url);
}

// An empty opener restores the system browser, as calling an empty std::function would throw.
void Host::setUrlOpener(UrlOpener opener) { urlOpener() = opener ? std::move(opener) : UrlOpener(systemBrowser); }

}  // namespace platform
