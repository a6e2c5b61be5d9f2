/*
 * Checks that the one Logger instance appends lines to the text field set last, and traces a line
 * only when asked to. The instance outlives a test, so the fixture resets it on both sides and
 * gathers the trace lines in between.
 */
#include "activity/Logger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

class LoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Logger::resetForTests();
    platform::Trace::setSink([this](const std::string& line) { trace.push_back(line); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture and must go before the fixture does.
    platform::Trace::setSink({});
    Logger::resetForTests();
  }
  std::vector<std::string> trace;
};

TEST_F(LoggerTest, IsASingleton) {
  EXPECT_EQ(&Logger::get_instance(), &Logger::get_instance());
  try {
    Logger other;
    FAIL() << "a second Logger was made";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Error: Logger is a singleton! ... call instance() instead.");
  }
}

TEST_F(LoggerTest, TheGamesDebugFieldWaitsUnseenInItsOwnFace) {
  const auto field = Logger::createDebugField(platform::TextFormat("Arial", 20));
  EXPECT_EQ(field->text(), "init debug session ...");
  EXPECT_EQ(field->width(), 400);
  EXPECT_EQ(field->height(), 400);
  EXPECT_TRUE(field->border());
  EXPECT_TRUE(field->background());
  EXPECT_DOUBLE_EQ(field->alpha(), 0.8);
  EXPECT_FALSE(field->selectable());
  EXPECT_FALSE(field->mouseEnabled());
  EXPECT_EQ(field->defaultTextFormat().font, "Arial");
  EXPECT_EQ(field->defaultTextFormat().size, 20);
}

TEST_F(LoggerTest, WithoutAFieldOnlyTheAskedTraceHappens) {
  Logger::get_instance().traceLog("quiet");
  Logger::get_instance().traceLog("loud", true);
  EXPECT_EQ(Logger::get_instance().getLogText(), nullptr);
  EXPECT_EQ(trace, std::vector<std::string>{"loud"});
}

TEST_F(LoggerTest, AppendsLinesToTheLatestFieldAndScrollsToTheEnd) {
  auto first = std::make_shared<platform::TextField>();
  auto second = std::make_shared<platform::TextField>();
  // Too low for twelve lines, so that the text has to scroll.
  second->setHeight(40);
  Logger& logger = Logger::get_instance();
  logger.setLogText(first);
  logger.traceLog("one");
  logger.setLogText(second);
  EXPECT_TRUE(second->multiline());
  EXPECT_TRUE(second->wordWrap());
  for (int i = 0; i < 12; ++i) logger.traceLog("line " + std::to_string(i));

  EXPECT_EQ(first->text(), "\none");
  // The searched text is 8 characters long, so finding its last occurrence 8 from the end means
  // that the field ends with it.
  EXPECT_EQ(second->text().rfind("\nline 11"), second->text().size() - 8);
  // If everything fitted, the position and its maximum would agree without any scrolling, and the
  // next check would prove nothing.
  ASSERT_GT(second->maxScrollV(), 1);
  EXPECT_EQ(second->scrollV(), second->maxScrollV());
  EXPECT_TRUE(trace.empty());
}

TEST_F(LoggerTest, KeepsItsFieldAliveAfterItsMakerDropsIt) {
  // A weak pointer watches the field without owning it. Once the block below ends, the logger's
  // reference is what keeps the field alive.
  std::weak_ptr<platform::TextField> seen;
  {
    auto field = std::make_shared<platform::TextField>();
    seen = field;
    Logger::get_instance().setLogText(field);
  }
  Logger::get_instance().traceLog("still here");
  ASSERT_FALSE(seen.expired());
  EXPECT_EQ(seen.lock()->text(), "\nstill here");
}

}  // namespace
