#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/text/TextFormat.h"

namespace platform {
class TextField;
}

// The activities' debug log: lines appended to a text field that an activity shows only when a
// build switches it on. One for the whole run.
class Logger {
 public:
  static Logger& get_instance();

  // Throws std::logic_error: the log has one object, made by get_instance().
  Logger();

  // The field becomes the display from now on, multi-line with word wrap. The log keeps it
  // alive, also after the activity that made it is gone.
  void setLogText(std::shared_ptr<platform::TextField> field);
  const std::shared_ptr<platform::TextField>& getLogText() const { return _logText; }
  // A new field of side by side, bordered, holding "Logger ...": what the games hand to setLogText.
  static std::shared_ptr<platform::TextField> newLogField(double side);

  // Appends a line break and the message to the field (when there is one) and scrolls to the end;
  // with alsoTrace the message also goes to the developer trace.
  void traceLog(const std::string& message, bool alsoTrace = false);

  // The field a game hands to setLogText: 400 x 400 with border and background, at alpha 0.8, not
  // selectable, deaf to the pointer, holding "init debug session ..." in the format given.
  static std::shared_ptr<platform::TextField> createDebugField(
      const std::optional<platform::TextFormat>& format = std::nullopt);

  // Tests only: forgets the field, as at the start of a run.
  static void resetForTests();

 private:
  struct Key {};
  explicit Logger(Key);

  std::shared_ptr<platform::TextField> _logText;
};
