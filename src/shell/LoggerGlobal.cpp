/*
 * Builds each line once and also shows it in the held field while that field exists.
 */
#include "shell/LoggerGlobal.h"

#include "platform/text/TextField.h"

namespace {

// The name of the framework that writes the lines; the shell's has none.
const std::string FRAMEWORK = "";

std::weak_ptr<platform::TextField>& logField() {
  static std::weak_ptr<platform::TextField> field;
  return field;
}

}  // namespace

// Level "INFO", tag "net" and message "up" give "[: INFO] net: up"; without a tag its colon goes
// too.
std::string LoggerGlobal::traceLog(const std::string& message, const std::string& level,
                                   const std::optional<std::string>& tag) {
  std::string line = "[" + FRAMEWORK + ": " + level + "] ";
  if (tag) line += *tag + ": ";
  line += message;
  if (auto field = logField().lock()) {
    field->appendText("\n " + line);
    field->setScrollV(field->numLines());
  }
  return line;
}

void LoggerGlobal::setLogTextfield(const std::shared_ptr<platform::TextField>& field) { logField() = field; }
