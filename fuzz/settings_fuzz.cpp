// libFuzzer target for the reader of the settings file: any document ends in settings read or
// the form error the assets loader reports, never a crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzInput.h"
#include "activity/GlobalSettings.h"
#include "platform/xml/XmlDocument.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::silenceTrace(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto document = platform::XmlDocument::parse(fuzz::asText(data, size));
  if (!document.ok()) return 0;
  GlobalSettings::resetForTests();
  GlobalSettings& settings = GlobalSettings::get_instance();
  try {
    settings.parseXmlSettings(document);
  } catch (const std::runtime_error&) {
    // A form error: what was read before it stays, and is read below as well.
  }
  (void)settings.get_assets_root_url();
  (void)settings.get_assets_version();
  (void)settings.getAssetsVersionByTopic("pets");
  (void)settings.getCorrection("Komika Axis");
  (void)settings.get_browser_name();
  return 0;
}
