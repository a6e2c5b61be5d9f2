/*
 * Reads GlobalSettings afresh on each call and caches nothing, so a changed language shows in the
 * next answer.
 */
#include "test/TestLanguage.h"

#include "activity/GlobalSettings.h"

bool TestLanguage::shapesArabic() {
  const GlobalSettings& settings = GlobalSettings::get_instance();
  return settings.IS_APP_EMBEDDED && settings.CURRENT_LANGUAGE == "arabic";
}

bool TestLanguage::wordsInDeviceFonts(const std::string& language) {
  // rfind with position 0 matches only a prefix.
  return language == "arabic" || language.rfind("chinese", 0) == 0;
}

bool TestLanguage::wordsInDeviceFonts() { return wordsInDeviceFonts(GlobalSettings::get_instance().CURRENT_LANGUAGE); }
