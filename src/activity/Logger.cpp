#include "activity/Logger.h"

#include <stdexcept>

#include "platform/core/Trace.h"
#include "platform/text/TextField.h"

Logger& Logger::get_instance() {
  static Logger logger{Key{}};
  return logger;
}

Logger::Logger() { throw std::logic_error("Error: Logger is a singleton! ... call instance() instead."); }

Logger::Logger(Key) {}

void Logger::setLogText(std::shared_ptr<platform::TextField> field) {
  _logText = std::move(field);
  if (!_logText) return;
  _logText->setMultiline(true);
  _logText->setWordWrap(true);
}

void Logger::traceLog(const std::string& message, bool alsoTrace) {
  if (_logText) {
    _logText->appendText("\n" + message);
    _logText->setScrollV(_logText->maxScrollV());
  }
  if (alsoTrace) platform::Trace::line(message);
}

void Logger::resetForTests() { get_instance()._logText.reset(); }

std::shared_ptr<platform::TextField> Logger::newLogField(double side) {
  auto field = std::make_shared<platform::TextField>();
  field->setWidth(side);
  field->setHeight(side);
  field->setBorder(true);
  field->setText("Logger ...");
  return field;
}
