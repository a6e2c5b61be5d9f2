#pragma once

#include <string>

// What the test's text classes need to know of the test's language, which the test activity
// writes to GlobalSettings for classes that have no reference to it.
class TestLanguage {
 public:
  TestLanguage() = delete;

  // Inside the application with "arabic": typed and listed texts are shaped through the app.
  static bool shapesArabic();
  // "arabic" and the Chinese forms draw in the device's fonts, which have their glyphs.
  static bool wordsInDeviceFonts(const std::string& language);
  // The same for the test's current language.
  static bool wordsInDeviceFonts();
};
