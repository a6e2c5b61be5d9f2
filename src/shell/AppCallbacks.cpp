/*
 * Passes an activity's text requests on to ArabicTextShaper and TextUtils, and logs the input and
 * result of each shaping.
 */
#include "shell/AppCallbacks.h"

#include "activity/ArabicTextShaper.h"
#include "activity/TextUtils.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "shell/LoggerGlobal.h"

AppCallbacks::AppCallbacks() = default;
// Defined here, where ArabicTextShaper is a complete type, because the unique_ptr must be able to
// delete it.
AppCallbacks::~AppCallbacks() = default;

std::string AppCallbacks::getArabicMobile(const std::string& text, platform::TextField& field,
                                          const platform::TextFormat& format) {
  if (!_arabic_utils) _arabic_utils = std::make_unique<ArabicTextShaper>();
  std::string result = _arabic_utils->parse(text, field, &format);
  LoggerGlobal::traceLog("APP: getArabicMobile --> original: " + text + " >>> result: " + result);
  return result;
}

void AppCallbacks::fitText(platform::TextField& field) { TextUtils::fitTextInField(field); }
