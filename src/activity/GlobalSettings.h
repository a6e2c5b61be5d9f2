#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

class AppCaller;

namespace platform {
class XmlDocument;
}

// The activities' settings for the whole run: what the packaged settings file gives (content
// root, asset versions, per-browser font corrections), the hosting page's browser text, three
// values shared with classes that have no reference to their activity, and the build settings
// that the shell and the activities share (the web server's root and the certificate offset).
class GlobalSettings {
 public:
  static GlobalSettings& get_instance();

  // Throws std::logic_error: the settings have one object, made by get_instance().
  GlobalSettings();

  // Reads a parsed settings file. Throws std::runtime_error when the document breaks the file's
  // form; what the steps before the failure set stays set.
  void parseXmlSettings(const platform::XmlDocument& document);

  const std::optional<std::string>& get_assets_root_url() const { return _assets_root_url; }
  const std::optional<std::string>& get_assets_version() const { return _assets_version; }
  // None when the last settings file read did not list the topic.
  std::optional<std::string> getAssetsVersionByTopic(const std::string& topic) const;

  // The settings file's name for the browser in use ("default" until one matches).
  const std::string& get_browser_name() const { return _browser_name; }
  // The (x, y) text offset held for a font, or none.
  std::optional<std::pair<double, double>> getCorrection(const std::string& font) const;

  bool IS_APP_EMBEDDED = false;
  std::string CURRENT_LANGUAGE = "english";
  // The application object, which outlives every activity; null outside the application.
  AppCaller* APP_CALLER = nullptr;
  std::string _browser_info_string;

  // The demo content server's port, the one the packaged settings file's root was written with.
  int CONTENT_PORT;
  // The web server's root URL, ending in "/": the base of the all-topics vocabulary, of the
  // pronunciation exercise's media and of the certificate page. On the content server's port.
  std::string WEB_ROOT_URL;
  // The certificate request raises every UTF-16 code unit by this; the certificate page lowers
  // them back by the same.
  int CERTIFICATE_OFFSET;
  // The root URL of the web server on a port of this machine.
  static std::string webRootUrlForPort(int port);

  // Tests only: every field back to its value at the start of a run.
  static void resetForTests();

 private:
  struct Key {};
  explicit GlobalSettings(Key);

  void detectBrowser();

  std::optional<std::string> _assets_root_url;
  std::optional<std::string> _assets_version;
  std::map<std::string, std::string> _topicsVersionList;
  std::map<std::string, std::pair<double, double>> _correctionsList;
  std::string _browser_name = "default";
};
