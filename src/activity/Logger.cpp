/*
 * Keeps one shared text field as the log's display and appends messages to it. A field from
 * createDebugField or newLogField shows messages only after setLogText receives it; until then
 * traceLog drops a message unless alsoTrace is set.
 */
#include "activity/Logger.h"

#include <stdexcept>

#include "platform/core/Trace.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

constexpr double DEBUG_FIELD_SIDE = 400, DEBUG_FIELD_ALPHA = 0.8;

}  // namespace

Logger& Logger::get_instance() {
  static Logger logger{Key{}};
  return logger;
}

Logger::Logger() { throw std::logic_error("Error: Logger is a singleton! ... call instance() instead."); }

Logger::Logger(Key) {}

void Logger::setLogText(std::shared_ptr<platform::TextField> field) {
  // Passing null releases the current field and returns the log to having no display.
  _logText = std::move(field);
  if (!_logText) return;
  _logText->setMultiline(true);
  _logText->setWordWrap(true);
}

void Logger::traceLog(const std::string& message, bool alsoTrace) {
  if (_logText) {
    _logText->appendText("\n" + message);
    // The maximum is read after the append, so it takes in the new lines.
    _logText->setScrollV(_logText->maxScrollV());
  }
  if (alsoTrace) platform::Trace::line(message);
}

std::shared_ptr<platform::TextField> Logger::createDebugField(const std::optional<platform::TextFormat>& format) {
  auto field = std::make_shared<platform::TextField>();
  // The format is set before the text below, so that the opening line is laid out in it.
  if (format) field->setDefaultTextFormat(*format);
  field->setWidth(DEBUG_FIELD_SIDE);
  field->setHeight(DEBUG_FIELD_SIDE);
  field->setBorder(true);
  field->setBackground(true);
  field->setAlpha(DEBUG_FIELD_ALPHA);
  field->setSelectable(false);
  field->setMouseEnabled(false);
  field->setText("init debug session ...");
  return field;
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
