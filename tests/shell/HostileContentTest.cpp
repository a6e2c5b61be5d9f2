// The application against a content server that misbehaves on purpose: a picture sheet asking for
// gigabytes, a body that never ends, a body trickling in. Each load fails or is cut within the
// limits, and the application goes on answering: Back leaves the activity.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "activity/CorvessaActivity.h"
#include "activity/CorvessaAssetsLoader.h"
#include "activity/CorvessaAssetsLoaderFixture.h"
#include "activity/GlobalSettings.h"
#include "shell/GamesDataList.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextFormat.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/TransferLimits.h"

using shelltest::ShellApp;

namespace {

const std::string PROBE = "HostileContentProbe";
const std::string TOPIC = "house";
constexpr std::uint64_t LARGEST_BODY = 256 * 1024;
constexpr long TOTAL_TIME_MS = 1500;

// What the probe saw of its content; kept after the probe is gone.
struct Seen {
  bool initGame = false;
  std::vector<std::pair<int, int>> pictureSizes;
};
std::shared_ptr<Seen> seen;

// An activity that loads its topic's words, pictures and recordings as the games do.
class HostileContentProbe : public CorvessaActivity {
 public:
  HostileContentProbe(std::string topic, std::string language, AppCaller* app)
      : CorvessaActivity(topic, language, app) {
    _gameAssetsLoader->hasToLoadTopicSounds = true;
    _gameAssetsLoader->hasToLoadTopicImages = true;
    loadAssets("vocab.xml", "word", {"picture", "trans", "mot", "son"}, platform::TextFormat("fonts/KOMIKAX_.ttf", 30),
               platform::TextFormat("fonts/KOMIKAX_.ttf", 18), platform::TextFormat("fonts/KOMIKAX_.ttf"),
               platform::TextFormat("fonts/comicbd.ttf"), "HOSTILE");
  }
  void initGame() override {
    seen->initGame = true;
    for (int i = 0; i < _gameAssetsLoader->getVocabDataLenght(); ++i) {
      auto picture = _gameAssetsLoader->getTopicImageByIndex(i);
      const auto& pixels = picture->bitmapData();
      seen->pictureSizes.emplace_back(pixels ? pixels->width() : 0, pixels ? pixels->height() : 0);
    }
  }
};

class HostileContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    activity_test::resetActivityState();
    ActivityRegistry::instance().registerClass<HostileContentProbe>(PROBE);
    seen = std::make_shared<Seen>();
    // The pets' words as the topic "house", which the topic menu shows at once.
    const auto words = activity_test::petWords();
    content.write("vocab.xml", activity_test::vocabXml(activity_test::topicXml(TOPIC, words)));
    content.writeSheet(TOPIC, words);
    content.writeSounds("french", TOPIC, words);
    content.writeSettings("6", {{TOPIC, "3"}});
    GlobalSettings::get_instance().WEB_ROOT_URL = content.server->url();
  }
  void TearDown() override {
    seen.reset();
    activity_test::resetActivityState();
  }

  // The probe started from the activity page of the topic in French, its loads given `waitMs`.
  std::unique_ptr<ShellApp> runProbe(int waitMs, const std::function<bool()>& ended) {
    auto shell = std::make_unique<ShellApp>(1024, 768);
    shell->pressButton("french");
    shell->settle();
    shell->chooseTopic(TOPIC);
    shell->inPageArea("Blur").setName(PROBE);
    shell->pressButton(PROBE);
    support::pumpUntil(ended, waitMs);
    shell->settle();
    return shell;
  }

  activity_test::ContentFolder content;
};

TEST_F(HostileContentTest, ASheetFrameLargerThanItsPictureIsCutToThePicture) {
  // The sheet of 40 x 40 frames, one per word, side by side; the first frame asks for 30000 x 30000.
  const auto words = activity_test::petWords();
  std::string xml = "<?xml version=\"1.0\"?>\n<data>\n";
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string side = i == 0 ? "30000" : "40";
    xml += "  <image name=\"" + words[i].key + "\" x=\"" + std::to_string(40 * i) + "\" y=\"0\" width=\"" + side +
           "\" height=\"" + side + "\"/>\n";
  }
  content.write("media/images/" + TOPIC + ".xml", xml + "</data>\n");

  auto shell = runProbe(5000, [] { return seen->initGame; });
  ASSERT_TRUE(seen->initGame) << "the activity never loaded";
  ASSERT_EQ(seen->pictureSizes.size(), words.size());
  const int sheetWidth = 40 * static_cast<int>(words.size());
  EXPECT_EQ(seen->pictureSizes[0], std::make_pair(sheetWidth, 40)) << "cut to the sheet";
  for (std::size_t i = 1; i < words.size(); ++i) EXPECT_EQ(seen->pictureSizes[i], std::make_pair(40, 40));

  shell->pressBack();
  shell->settle();
  EXPECT_EQ(shell->app->currentContent(), "activity_page");
}

TEST_F(HostileContentTest, AnEndlessOrTricklingBodyFailsWithinTheLimitsAndBackStillWorks) {
  struct Case {
    const char* what;
    LoopbackServer::Rule rule;
  };
  const Case cases[] = {
      {"a body that never ends", {.endless = true}},
      {"a body trickling in, a byte every 20 ms", {.endless = true, .trickleMs = 20}},
  };
  const support::TransferLimits limits({.largestBody = LARGEST_BODY, .totalTimeMs = TOTAL_TIME_MS});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen = std::make_shared<Seen>();
    // The topic's words and the shell's list of every topic.
    content.server->setRule("/vocab.xml", c.rule);
    content.server->setRule("/secure/students/tolvina/vocab.xml", c.rule);
    activity_test::TraceCapture trace;
    auto shell = runProbe(4 * TOTAL_TIME_MS, [&] { return trace.has("__________vocabXmlLoadError"); });
    EXPECT_TRUE(trace.has("__________vocabXmlLoadError")) << "the load was held open";
    EXPECT_FALSE(seen->initGame);
    EXPECT_EQ(shell->app->currentContent(), "display_game");

    shell->pressBack();
    shell->settle();
    EXPECT_EQ(shell->app->currentContent(), "activity_page");
    EXPECT_EQ(shell->buttonNames().size(), GamesDataList::getGameFileNames().size());
  }
}

}  // namespace
