#pragma once

#include <string>

#include "platform/text/StyledText.h"
#include "platform/text/TextFormat.h"

namespace platform {

// The HTML subset of text fields: <font face size color letterspacing>, <b>, <br>, <p align>,
// and the entities &amp; &lt; &gt; &quot; &apos; &nbsp; &#NNN; &#xHH;. Other tags are dropped and
// their content kept.
class HtmlText {
 public:
  // The styled text of `html`, with `base` on every character no tag changes.
  static StyledText parse(const std::string& html, const TextFormat& base);
  // HTML that parses back to the same characters and formats.
  static std::string write(const StyledText& text);
  // Replaces the five markup characters by entities.
  static std::string escape(const std::string& text);
};

}  // namespace platform
