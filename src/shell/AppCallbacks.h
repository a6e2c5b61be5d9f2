#pragma once

#include <memory>
#include <string>

class ArabicTextShaper;

namespace platform {
class TextField;
class TextFormat;
}  // namespace platform

// What the app object answers when an activity calls it: Arabic text shaped for a field, and a
// field's text fitted to its box. The shell's main class forwards its two callbacks here.
class AppCallbacks {
 public:
  AppCallbacks();
  ~AppCallbacks();

  // HTML text for the field, inside one font element of the format's font; one log line each.
  std::string getArabicMobile(const std::string& text, platform::TextField& field, const platform::TextFormat& format);
  // Shrinks the field's font by whole points until its text fits, at most 20 times.
  void fitText(platform::TextField& field);

 private:
  // Made at the first shaping, kept for the run.
  std::unique_ptr<ArabicTextShaper> _arabic_utils;
};
