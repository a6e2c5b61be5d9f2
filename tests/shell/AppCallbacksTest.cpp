/*
 * Tests `AppCallbacks` directly, without a shell: the markup and log line that `getArabicMobile`
 * produces, and the font size that `fitText` settles on. The fixture points the global logger at a
 * text field of its own, from which the tests read the log back. Fields come from one helper, so
 * that two built with the same arguments can be compared.
 */
#include "shell/AppCallbacks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activity/TextUtils.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "shell/LoggerGlobal.h"

namespace {

const std::string FONT = "Arial";

std::unique_ptr<platform::TextField> field(const std::string& text, double width, double height, double size,
                                           bool multiline = false) {
  // The format is set before the text, so that the text is laid out with it. `multiline` turns on
  // word wrap as well.
  auto f = std::make_unique<platform::TextField>();
  f->setWidth(width);
  f->setHeight(height);
  f->setMultiline(multiline);
  f->setWordWrap(multiline);
  f->setDefaultTextFormat(platform::TextFormat(FONT, size, 0x000000));
  f->setText(text);
  return f;
}

class AppCallbacksTest : public ::testing::Test {
 protected:
  // The logger is global, so each test redirects it to its own new field; otherwise lines from an
  // earlier test would upset the count.
  void SetUp() override { LoggerGlobal::setLogTextfield(log); }
  std::shared_ptr<platform::TextField> log = std::make_shared<platform::TextField>();
  AppCallbacks callbacks;
};

TEST_F(AppCallbacksTest, ArabicComesBackWithoutDiacriticsInTheFormatsFontWithOneLogLineEach) {
  struct Case {
    std::string text;
    std::string letters;  // what the result holds of the text
    bool multiline;
  };
  const Case cases[] = {
      {"\xD9\x83\xD9\x90\xD8\xAA\xD9\x8E\xD8\xA7\xD8\xA8\xD9\x8C", "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8", false},  // kitabun
      {"\xD9\x82\xD8\xB7\xD8\xA9", "\xD9\x82\xD8\xB7\xD8\xA9", true},
      {"", "", false},
  };
  int lines = 0;
  for (const Case& c : cases) {
    auto f = field("", 300, 60, 30, c.multiline);
    platform::TextFormat format("Noto Naskh Arabic", 28);
    const std::string result = callbacks.getArabicMobile(c.text, *f, format);
    EXPECT_TRUE(result.starts_with("<font face=\"Noto Naskh Arabic\"")) << result;
    EXPECT_TRUE(result.ends_with("</font>")) << result;
    EXPECT_NE(result.find(c.letters), std::string::npos) << result;
    // Where text and letters are equal there are no marks to lose, and the result must contain the
    // text, so this check would fail.
    if (c.letters != c.text) {
      EXPECT_EQ(result.find(c.text), std::string::npos) << "the marks are gone";
    }
    ++lines;
    const std::string line = "APP: getArabicMobile --> original: " + c.text + " >>> result: " + result;
    EXPECT_NE(log->text().find(line), std::string::npos) << log->text();
  }
  int logged = 0;
  const std::string all = log->text();
  // Counts over the whole log after the loop, which also catches a call that logs twice; the
  // search inside the loop would miss that. Three cases must give exactly three lines.
  for (auto at = all.find("APP: getArabicMobile"); at != std::string::npos; at = all.find("APP: getArabicMobile", at + 1))
    ++logged;
  EXPECT_EQ(logged, lines);
}

TEST_F(AppCallbacksTest, FitTextShrinksTheFieldAsTextFittingDoesWithItsDefaults) {
  struct Case {
    std::string text;
    double width, height, size;
  };
  const Case cases[] = {{"Encyclopaedia", 180, 60, 40}, {"cat", 300, 80, 30}, {"Supercalifragilistic", 40, 40, 60}};
  for (const Case& c : cases) {
    auto fitted = field(c.text, c.width, c.height, c.size);
    // An identical twin, fitted by `TextUtils` directly. Its result is the expected size, so no
    // font measurements are written into the test, and a change to the defaults there is followed
    // here.
    auto expected = field(c.text, c.width, c.height, c.size);
    callbacks.fitText(*fitted);
    const double size = TextUtils::fitTextInField(*expected);
    EXPECT_EQ(fitted->defaultTextFormat().size, size) << c.text;
    EXPECT_EQ(fitted->text(), c.text);
  }
}

}  // namespace
