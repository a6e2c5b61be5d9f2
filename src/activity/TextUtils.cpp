#include "activity/TextUtils.h"

#include <cmath>
#include <sstream>

#include "activity/AppCaller.h"
#include "platform/core/Trace.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

// Room the text leaves below itself in a fitted field.
constexpr double FIT_BOTTOM_MARGIN = 10;
// Below this a font draws nothing readable; fitting stops here whatever steps are left.
constexpr double SMALLEST_SIZE = 1;

std::string number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// A word cut in two by the wrap counts as too wide: a word is never split to make it fit.
bool overflows(const platform::TextField& field) {
  return field.textWidth() > field.width() || field.textHeight() > field.height() - FIT_BOTTOM_MARGIN ||
         field.breaksAWord();
}

// Lays the whole text out again in the new size: re-assigning it applies the default format.
void applySize(platform::TextField& field, platform::TextFormat& format, double size) {
  format.size = size;
  field.setDefaultTextFormat(format);
  field.setText(field.text());
}

}  // namespace

void TextUtils::setTextPosition(platform::TextField& field, double x, double y) {
  field.setX(x);
  field.setY(y);
}

double TextUtils::fitTextInField(platform::TextField& field, int maxSteps, int maxSize) {
  platform::TextFormat format = field.defaultTextFormat();
  // A format without a size of its own starts from the platform default, or from 12 if that is
  // unset too.
  double size = format.size.value_or(platform::TextFormat::defaults().size.value_or(12));
  // Without maxSize nothing is laid out anew here, so the text must already stand in the default
  // format for the first measurement to hold.
  if (maxSize > 0) {
    size = maxSize + 1;
    applySize(field, format, size);
  }
  platform::Trace::line("fitTextInField -->PRE tf.size: " + number(size));

  for (int step = 0; step < maxSteps && size > SMALLEST_SIZE && overflows(field); ++step) {
    size -= 1;
    applySize(field, format, size);
  }

  platform::Trace::line("fitTextInField -->POST tf.size: " + number(size));
  return size;
}

platform::TextFormat TextUtils::cloneTF(const platform::TextFormat& format) {
  return platform::TextFormat(format.font, format.size, format.color);
}

platform::TextField& TextUtils::resizeFixForMultilineText(platform::TextField& field) { return field; }

std::string TextUtils::getArabicMobile(const std::string& text, platform::TextField& field,
                                       const platform::TextFormat& format, AppCaller* app) {
  platform::Trace::line("getArabicMobile --> text: " + text);
  // Escaping keeps characters such as & and < as text, since the result is HTML.
  std::string result = app ? app->getArabicMobile(text, field, format) : platform::HtmlText::escape(text);
  platform::Trace::line("getArabicMobile --> result: " + result);
  return result;
}
