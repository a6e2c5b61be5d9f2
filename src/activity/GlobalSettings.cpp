/*
 * Builds the run's one settings object and fills it from a parsed XML document. parseXmlSettings
 * first asks the hosting page for its browser text, matches that against the names under
 * <browsers>, then reads the matched name's corrections, the content root and the asset versions.
 * The lookups by font and topic read the stored maps, so they find nothing before a parse. The
 * port, web root and certificate offset don't come from the document: the constructor sets them.
 */
#include "activity/GlobalSettings.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "activity/Logger.h"
#include "platform/core/Trace.h"
#include "platform/host/ExternalInterface.h"
#include "platform/xml/XmlDocument.h"

#ifndef TOLVINA_CONTENT_PORT
#error "TOLVINA_CONTENT_PORT comes from the build, which also writes it into the packaged settings file"
#endif

namespace {

constexpr int CERTIFICATE_CODE_OFFSET = 5;

const std::string DEFAULT_BROWSER = "default";

std::string trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  auto begin = text.find_first_not_of(blanks);
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

// A decimal number as the settings file writes it; NaN for a text that is none.
double decimal(const std::string& text) {
  std::string value = trimmed(text);
  char* end = nullptr;
  double number = std::strtod(value.c_str(), &end);
  // strtod stops at the first character it cannot use, so "3.5px" leaves end on "p" and gives NaN,
  // not 3.5. Empty text needs its own test, because there end already points at the terminator and
  // the result would be 0.
  return (value.empty() || *end != '\0') ? NAN : number;
}

std::string requiredAttribute(const platform::XmlNode& node, const std::string& name) {
  auto value = node.attribute(name);
  if (!value) throw std::runtime_error("settings: <" + node.name() + "> has no attribute " + name);
  return *value;
}

std::string requiredText(const platform::XmlNode& node) {
  std::string text = trimmed(node.text());
  if (text.empty()) throw std::runtime_error("settings: <" + node.name() + "> is empty");
  return text;
}

}  // namespace

GlobalSettings& GlobalSettings::get_instance() {
  // Built on the first call. The private Key selects the constructor that does not throw, and code
  // outside the class cannot name it.
  static GlobalSettings settings{Key{}};
  return settings;
}

GlobalSettings::GlobalSettings() {
  throw std::logic_error("Error: GlobalSettings is a singleton! ... call instance() instead.");
}

GlobalSettings::GlobalSettings(Key)
    : CONTENT_PORT(TOLVINA_CONTENT_PORT),
      WEB_ROOT_URL(webRootUrlForPort(TOLVINA_CONTENT_PORT)),
      CERTIFICATE_OFFSET(CERTIFICATE_CODE_OFFSET) {}

std::string GlobalSettings::webRootUrlForPort(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

void GlobalSettings::resetForTests() {
  GlobalSettings& settings = get_instance();
  // Assigning into the existing object keeps its address, so references taken earlier stay valid
  // and see the starting values.
  settings = GlobalSettings{Key{}};
}

std::optional<std::string> GlobalSettings::getAssetsVersionByTopic(const std::string& topic) const {
  auto found = _topicsVersionList.find(topic);
  if (found == _topicsVersionList.end()) return std::nullopt;
  return found->second;
}

std::optional<std::pair<double, double>> GlobalSettings::getCorrection(const std::string& font) const {
  auto found = _correctionsList.find(font);
  if (found == _correctionsList.end()) return std::nullopt;
  return found->second;
}

void GlobalSettings::parseXmlSettings(const platform::XmlDocument& document) {
  platform::XmlNode root = document.root();
  _correctionsList.clear();
  platform::XmlNode browsers = root.child("browsers");
  if (!browsers) throw std::runtime_error("settings: no <browsers> element");

  // Must come before the loop below, which searches the text this call stores.
  detectBrowser();
  // The first browser of the file found in the page's text wins, so the file's order matters.
  for (const platform::XmlNode& browser : browsers.children()) {
    // The search is case-sensitive and matches anywhere: for "Chrome/1 Safari/1", a file listing
    // Safari before Chrome gives "Safari". Without a match the name keeps its earlier value.
    if (_browser_info_string.find(browser.name()) != std::string::npos) {
      _browser_name = browser.name();
      break;
    }
  }
  platform::Trace::line("__________________BROWSER DETECTED: " + _browser_name);

  if (_browser_name == DEFAULT_BROWSER && !platform::ExternalInterface::call("addCanvasClickListener").ok)
    platform::Trace::line("addCanvasClickListener doesn't exist...");

  // With the name still "default", a <default> element can supply the corrections.
  if (platform::XmlNode browser = browsers.child(_browser_name)) {
    for (const platform::XmlNode& correction : browser.children("correction")) {
      std::string font = requiredAttribute(correction, "font");
      double x = decimal(requiredAttribute(correction, "txt_offset_x"));
      double y = decimal(requiredAttribute(correction, "txt_offset_y"));
      // An offset that is no number is stored as NaN, not rejected; a font listed twice keeps its
      // last pair.
      _correctionsList[font] = {x, y};
    }
  }

  // A missing element leaves the earlier value in place, while a blank one throws.
  if (platform::XmlNode url = root.child("assets_root_url")) _assets_root_url = requiredText(url);

  _topicsVersionList.clear();
  if (platform::XmlNode version = root.child("global_assets_version")) _assets_version = requiredText(version);

  if (platform::XmlNode topics = root.child("topics_assets_version")) {
    for (const platform::XmlNode& topic : topics.children("topic"))
      _topicsVersionList[requiredAttribute(topic, "name")] = requiredText(topic);
  }
}

void GlobalSettings::detectBrowser() {
  platform::Trace::line("detectBrowser ...");
  platform::ExternalResult answer = platform::ExternalInterface::call("browserDetect");
  if (!answer.ok) {
    platform::Trace::line("Browser not detected...");
    return;
  }
  // An empty answer does not wipe out browser text already held.
  if (!answer.text.empty()) _browser_info_string = answer.text;
  Logger::get_instance().traceLog("browser_info_string: \n\n" + answer.text);
}
