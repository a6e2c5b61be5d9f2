#pragma once

#include <string>

namespace platform {
class TextField;
class TextFormat;
}  // namespace platform

// The two callbacks an activity may make on the application that hosts it. The shell's main
// object implements them; a standalone activity has no such object.
class AppCaller {
 public:
  virtual ~AppCaller() = default;

  // HTML text for `field`: `text` shaped as Arabic for that field, inside one font element.
  virtual std::string getArabicMobile(const std::string& text, platform::TextField& field,
                                      const platform::TextFormat& format) = 0;
  // Shrinks the field's font until its text fits.
  virtual void fitText(platform::TextField& field) = 0;
};
