#pragma once

// The application object as the shell answers an activity's Arabic: the platform's shaper on the
// field, in one font element naming the format's font. Keeps every text it was asked to shape.

#include <string>
#include <vector>

#include "activity/AppCaller.h"
#include "activity/ArabicTextShaper.h"

namespace activity_test {

class ArabicApp : public AppCaller {
 public:
  std::string getArabicMobile(const std::string& text, platform::TextField& field,
                              const platform::TextFormat& format) override {
    texts.push_back(text);
    return ArabicTextShaper().parse(text, field, &format);
  }
  void fitText(platform::TextField&) override {}

  int shaped() const { return static_cast<int>(texts.size()); }

  std::vector<std::string> texts;
};

}  // namespace activity_test
