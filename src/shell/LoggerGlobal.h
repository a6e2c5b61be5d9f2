#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class TextField;
}

// The shell's log. Lines collect in an on-screen field in tester builds; without a field they are
// built, returned and dropped. Static members only.
class LoggerGlobal {
 public:
  LoggerGlobal() = delete;

  static inline const std::string INFO = "INFO";
  static inline const std::string WARNING = "WARNING";
  static inline const std::string ERROR = "ERROR";
  static inline const std::string DEBUG = "DEBUG";

  // "[: LEVEL] tag: message"; appended to the field after a line break and a blank, with the
  // field scrolled to its last line.
  static std::string traceLog(const std::string& message, const std::string& level = INFO,
                              const std::optional<std::string>& tag = std::nullopt);

  // The field that receives the lines from now on. The log does not keep it alive: once its owner
  // drops it, lines are dropped again.
  static void setLogTextfield(const std::shared_ptr<platform::TextField>& field);
};
