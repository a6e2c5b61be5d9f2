#pragma once

#include <string>

class AppCaller;

namespace platform {
class TextField;
class TextFormat;
}  // namespace platform

// Placing text fields, fitting their text, copying formats, and Arabic shaping through the app.
class TextUtils {
 public:
  TextUtils() = delete;

  static void setTextPosition(platform::TextField& field, double x, double y);

  // Lowers the font size of the field's default format one point at a time, at most maxSteps
  // times, until the text is no wider than the field and no taller than its height less 10. With
  // maxSize > 0 the search starts at maxSize + 1. Returns the size reached, which the field keeps.
  static double fitTextInField(platform::TextField& field, int maxSteps = 20, int maxSize = -1);

  // A format with only the font, size and colour of `format`.
  static platform::TextFormat cloneTF(const platform::TextFormat& format);

  static platform::TextField& resizeFixForMultilineText(platform::TextField& field);

  // The app's shaping of `text` for the field, as HTML text. Without an app the text comes back
  // as HTML unchanged.
  static std::string getArabicMobile(const std::string& text, platform::TextField& field,
                                     const platform::TextFormat& format, AppCaller* app);
};
