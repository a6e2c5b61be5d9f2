// Time from creating an activity to its instructions pop-up, against a loopback content server
// that answers every request after a fixed latency. Reported as a multiple of that latency: the
// loads that wait for each other, not the bytes, set the time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "../tests/activity/CorvessaAssetsLoaderFixture.h"
#include "activity/CorvessaActivity.h"
#include "activity/CorvessaAssetsLoader.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/text/Fonts.h"

namespace {

constexpr int LATENCY_MS = 50;
constexpr int WORDS = 10;

// An activity that wants everything a full game wants and notes when its instructions show.
class TimedActivity : public CorvessaActivity {
 public:
  TimedActivity() : CorvessaActivity(std::string("bench"), std::string("french")) {
    _gameAssetsLoader->hasToLoadTopicSounds = true;
    _gameAssetsLoader->hasToLoadTopicImages = true;
    loadAssets("vocab.xml", "word", {"picture", "trans", "mot", "son"}, platform::TextFormat("fonts/KOMIKAX_.ttf", 30),
               platform::TextFormat("fonts/KOMIKAX_.ttf", 18), platform::TextFormat("fonts/KOMIKAX_.ttf"),
               platform::TextFormat("fonts/comicbd.ttf"), "BENCH");
  }
  void initGame() override {
    setPopupAspect(POPUP_INSTRUCTIONS);
    setInstructionsText();
    showPopUp();
    activateTopBar(true);
    instructionsShown = true;
  }
  bool instructionsShown = false;
};

void ActivityToInstructions(benchmark::State& state) {
  activity_test::ContentFolder content;
  platform::Fonts::registerPackagedFonts(content.buildFolder());
  std::vector<activity_test::Word> words;
  for (int i = 0; i < WORDS; ++i) {
    const std::string key = "word" + std::to_string(i);
    words.push_back({key, {{"english", key}, {"french", "le " + key}}});
  }
  content.write("vocab.xml", activity_test::vocabXml(activity_test::topicXml("bench", words)));
  content.writeSheet("bench", words);
  content.writeSounds("french", "bench", words);
  content.writeSettings("6", {{"bench", "1"}});
  LoopbackServer::Rule slow;
  slow.delayMs = LATENCY_MS;
  for (const std::string path : {"/vocab.xml", "/media/images/bench.xml", "/media/images/bench.png"})
    content.server->setRule(path, slow);
  for (const auto& word : words) content.server->setRule("/media/sounds/french/bench/" + word.key + ".mp3", slow);

  platform::Stage stage(1450, 860);
  platform::Runtime& runtime = platform::Runtime::instance();
  double totalSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto activity = std::make_shared<TimedActivity>();
    stage.addChild(activity);
    while (!activity->instructionsShown) {
      runtime.turn();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    totalSeconds += seconds;
    stage.removeChild(activity.get());
  }
  state.counters["latencies"] = totalSeconds / state.iterations() / (LATENCY_MS / 1000.0);
}

}  // namespace

BENCHMARK(ActivityToInstructions)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
