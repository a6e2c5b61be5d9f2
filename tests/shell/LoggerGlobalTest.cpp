/*
 * Checks the lines that traceLog returns and how they reach a text field. The first test compares
 * returned strings alone; the second sets a field, fills it beyond its height and then drops it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/text/TextField.h"
#include "shell/LoggerGlobal.h"

namespace {

TEST(LoggerGlobal, BuildsLinesFromLevelTagAndMessage) {
  struct Case {
    std::string message;
    std::optional<std::string> level;
    std::optional<std::string> tag;
    std::string line;
  };
  const Case cases[] = {
      {"x", std::nullopt, std::nullopt, "[: INFO] x"},
      {"x", LoggerGlobal::ERROR, "T", "[: ERROR] T: x"},
      {"DEBUG INFO", "", std::nullopt, "[: ] DEBUG INFO"},
      {"careful", LoggerGlobal::WARNING, std::nullopt, "[: WARNING] careful"},
      {"", LoggerGlobal::DEBUG, "", "[: DEBUG] : "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The tag is passed only along with a level, so a case with a tag needs a level too. An empty
    // tag differs from none: it still brings its colon.
    const std::string line =
        c.level ? LoggerGlobal::traceLog(c.message, *c.level, c.tag) : LoggerGlobal::traceLog(c.message);
    EXPECT_EQ(line, c.line);
  }
}

TEST(LoggerGlobal, AppendsToTheFieldAndScrollsToItsEnd) {
  auto field = std::make_shared<platform::TextField>();
  field->setWidth(300);
  field->setHeight(60);
  field->setWordWrap(true);
  LoggerGlobal::setLogTextfield(field);

  LoggerGlobal::traceLog("DEBUG INFO", "");
  EXPECT_EQ(field->text(), "\n [: ] DEBUG INFO");
  for (int i = 0; i < 30; ++i) LoggerGlobal::traceLog("line " + std::to_string(i));
  EXPECT_NE(field->text().find("\n [: INFO] line 0\n [: INFO] line 1\n"), std::string::npos);
  // If all lines fitted, the scroll checks below would hold even without any scrolling.
  ASSERT_GT(field->maxScrollV(), 1) << "the field must be too small for its lines";
  EXPECT_EQ(field->scrollV(), field->maxScrollV());
  EXPECT_EQ(field->bottomScrollV(), field->numLines());

  // Once its owner drops the field the lines are built and dropped.
  std::weak_ptr<platform::TextField> watch = field;
  // The test holds the only owning reference, so expiry here proves that the logger keeps none.
  field.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(LoggerGlobal::traceLog("after"), "[: INFO] after");
}

}  // namespace
