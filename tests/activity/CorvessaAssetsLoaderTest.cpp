/*
 * Runs CorvessaAssetsLoader against a loopback HTTP server and checks the URLs it asks for, when
 * it completes, how failures end and what dispose leaves behind. A test writes its content into
 * temporary folders, describes a load with a Start and hands that to a Load, which starts the
 * loader and counts its events. Server rules and files have to be in place before the Load is
 * built; pumpUntil and pumpFor then turn the main loop so that answers can arrive. Outcomes are
 * read from the Load's counters, the server's request list and the lines in TraceCapture, which
 * must exist before the Load because the loader already traces while starting.
 */
#include "activity/CorvessaAssetsLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "CorvessaAssetsLoaderFixture.h"
#include "activity/GlobalSettings.h"
#include "activity/Logger.h"
#include "platform/display/Bitmap.h"
#include "platform/media/Sound.h"
#include "platform/net/IOErrorEvent.h"

namespace {

using activity_test::ContentFolder;
using activity_test::TraceCapture;
using activity_test::Word;
using activity_test::pumpFor;
using activity_test::pumpUntil;

// Default attribute list for game XML records. A record of the game element that lacks a listed
// attribute is a parse error, as the "phrase" case in the failure test shows.
const std::vector<std::string> GAME_ATTRIBUTES = {"picture", "trans", "mot", "son"};

// What a load is asked for, as the activities ask.
struct Start {
  std::string topic = "pets";
  std::string language = "french";
  // No value means no game XML is requested, so the loader waits for one part fewer.
  std::optional<std::string> gameXml;
  bool sounds = true;
  bool images = true;
  // Goes into the picture sheet's name only: topic "culture" with "_french" asks for
  // culture_french.xml, while the recordings stay under culture.
  std::string suffix;
  std::vector<std::string> gameAttributes = GAME_ATTRIBUTES;
  std::string gameRootKey = "word";
  // Root URL given to the loader before it starts. It matters when the settings file cannot be
  // fetched; otherwise the root written in that file is the one the requests go to.
  std::string rootBeforeStart;

  // The setters return the object itself, so a temporary Start() can be chained and then copied
  // into a case table or passed to Load within the same expression.
  Start& withTopic(std::string v) { topic = std::move(v); return *this; }
  Start& withLanguage(std::string v) { language = std::move(v); return *this; }
  Start& withGameXml(std::optional<std::string> v) { gameXml = std::move(v); return *this; }
  Start& withSounds(bool v) { sounds = v; return *this; }
  Start& withImages(bool v) { images = v; return *this; }
  Start& withSuffix(std::string v) { suffix = std::move(v); return *this; }
  // Element name and attribute list are set together because the attributes are looked up on
  // records of that element.
  Start& withGameElement(std::string key, std::vector<std::string> attributes) {
    gameRootKey = std::move(key);
    gameAttributes = std::move(attributes);
    return *this;
  }
  Start& withRoot(std::string v) { rootBeforeStart = std::move(v); return *this; }
};

// A rule that holds the answer back, used to decide which part arrives last or is still under way
// when dispose is called.
LoopbackServer::Rule delayed(int ms) {
  LoopbackServer::Rule rule;
  rule.delayMs = ms;
  return rule;
}

// A rule that answers with the given HTTP status, to make one path fail while the others are
// served as usual.
LoopbackServer::Rule failing(int status) {
  LoopbackServer::Rule rule;
  rule.status = status;
  return rule;
}

// A loader and what it has sent.
struct Load {
  std::unique_ptr<CorvessaAssetsLoader> loader = std::make_unique<CorvessaAssetsLoader>();
  // Declared after the loader, so it is destroyed before it, while the object the handlers were
  // registered on still exists.
  platform::Scope scope;
  int completes = 0;
  int ioErrors = 0;
  std::function<void()> onComplete;

  // The handlers capture this, so a Load must stay at the address where it was built.
  explicit Load(const Start& start) {
    // The two flags and the root are plain members that loadAssets does not take as arguments, so
    // they have to be set before the call.
    loader->hasToLoadTopicSounds = start.sounds;
    loader->hasToLoadTopicImages = start.images;
    loader->_assets_root_url = start.rootBeforeStart;
    loader->loadAssets(start.topic, start.language, start.gameXml, start.gameRootKey, start.gameAttributes, true,
                       start.suffix);
    // Handlers are attached after loadAssets has returned. The counts therefore rely on the events
    // coming later, from the main loop; one sent during the call itself would not be counted.
    loader->on(platform::Event::COMPLETE, scope, [this](platform::Event&) {
      ++completes;
      // Looked up when the event comes, so a test can set onComplete after building the Load, as
      // long as it has not pumped yet.
      if (onComplete) onComplete();
    });
    loader->on(platform::IOErrorEvent::IO_ERROR, scope, [this](platform::Event&) { ++ioErrors; });
  }
};

// Sorted because parallel requests reach the server in no fixed order. Duplicates are kept, so a
// file fetched twice is listed twice.
std::vector<std::string> targets(const LoopbackServer& server) {
  std::vector<std::string> out;
  for (const auto& request : server.requests()) out.push_back(request.target);
  std::sort(out.begin(), out.end());
  return out;
}

bool anySoundRequested(const LoopbackServer& server) {
  auto all = targets(server);
  // Compares with position 0 so that the path has to begin with the sounds folder, not just
  // contain it.
  return std::any_of(all.begin(), all.end(), [](const std::string& t) { return t.find("/media/sounds/") == 0; });
}

class CorvessaAssetsLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The runtime's time then moves by the advance calls in pumpUntil, while the waiting limits
    // there use the real steady clock.
    platform::Runtime::instance().useVirtualClock();
    // Settings are held in a singleton, so values read by an earlier test would otherwise carry
    // over into this one.
    GlobalSettings::resetForTests();
    Logger::resetForTests();
  }
  void TearDown() override { GlobalSettings::resetForTests(); }

  // Built anew with the fixture for each test, before SetUp runs, so the environment variables
  // already point at its folders.
  ContentFolder content;
};

TEST_F(CorvessaAssetsLoaderTest, RequestsEveryPartAtItsExactUrl) {
  content.writePets();
  const std::vector<Word> culture = {{"france", {{"english", "France"}, {"french", "la France"}}},
                                     {"paris", {{"english", "Paris"}, {"french", "Paris"}}}};
  // Keys that would change the path if they were pasted into a URL as they are: one climbs a
  // folder, one has a space and one is empty.
  const std::vector<Word> odd = {{"../up", {{"english", "up"}}}, {"a b", {{"english", "a b"}}}, {"", {{"english", "none"}}}};
  // Replaces the vocab.xml from writePets; pets is repeated here because the first case still
  // needs it.
  content.write("vocab.xml", activity_test::vocabXml(activity_test::topicXml("pets", activity_test::petWords()) +
                                                     activity_test::topicXml("culture", culture) +
                                                     activity_test::topicXml("odd/..", odd)));
  content.writeSheet("culture_french", culture);

  struct Case {
    std::string name;
    Start start;
    std::vector<std::string> expected;
  };
  // The settings written below give global version 6 and list pets with version 3. Topics that are
  // not listed there, such as culture, get tv=0.
  const std::string v = "?gv=6&tv=3", v0 = "?gv=6&tv=0";
  // The first case expects vocab.xml twice, once as game XML and once as vocabulary. The last has
  // no picture sheet on the server, so its XML is requested and fails, and no PNG follows. Slashes
  // in data become %2F: topic "odd/.." and key "../up" give odd%2F../..%2Fup.mp3. Recordings carry
  // no version query.
  const std::vector<Case> cases = {
      {"a game XML, pictures and recordings",
       Start().withGameXml("vocab.xml"),
       {"/media/images/pets.png" + v, "/media/images/pets.xml" + v, "/media/sounds/french/pets/cat.mp3",
        "/media/sounds/french/pets/dog.mp3", "/media/sounds/french/pets/rabbit.mp3", "/vocab.xml" + v,
        "/vocab.xml" + v}},
      {"culture: one sheet per language, a topic without its own version",
       Start().withTopic("culture").withSuffix("_french"),
       {"/media/images/culture_french.png" + v0, "/media/images/culture_french.xml" + v0,
        "/media/sounds/french/culture/france.mp3", "/media/sounds/french/culture/paris.mp3", "/vocab.xml" + v0}},
      {"keys from data stay inside their folder",
       Start().withTopic("odd/..").withLanguage("fr/../x"),
       {"/media/images/odd%2F...xml" + v0, "/media/sounds/fr%2F..%2Fx/odd%2F../.mp3",
        "/media/sounds/fr%2F..%2Fx/odd%2F../..%2Fup.mp3", "/media/sounds/fr%2F..%2Fx/odd%2F../a%20b.mp3",
        "/vocab.xml" + v0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new server starts with an empty request list, so the comparison sees this case alone.
    content.server = std::make_unique<LoopbackServer>((content.root() / "content").string());
    // The settings hold the server's URL, so they must be written again after the server is
    // replaced.
    content.writeSettings("6", {{"pets", "3"}});
    TraceCapture trace;
    Load load(c.start);
    ASSERT_TRUE(pumpUntil([&] { return targets(*content.server).size() >= c.expected.size(); }));
    // The wait above ends as soon as enough requests are in; this extra time lets a surplus one
    // show up and fail the comparison.
    pumpFor(0.2);
    std::vector<std::string> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(targets(*content.server), expected);

    // The settings file is packaged, fetched with a fresh random query each time.
    ASSERT_EQ(trace.count("load: global_settings.xml?"), 1);
    auto line = std::find_if(trace.lines.begin(), trace.lines.end(),
                             [](const std::string& l) { return l.find("load: global_settings.xml?") == 0; });
    // Accepts a plain decimal starting with 0, such as 0.4821, or a bare 0.
    EXPECT_TRUE(std::regex_match(*line, std::regex(R"(load: global_settings\.xml\?0(\.[0-9]+)?)"))) << *line;
  }
}

TEST_F(CorvessaAssetsLoaderTest, TheSettingsQueryDiffersFromOneStartToTheNext) {
  content.writePets();
  TraceCapture trace;
  // The extra parentheses keep these from being parsed as function declarations. No pumping is
  // needed, because the settings line is traced during loadAssets.
  Load first((Start())), second((Start()));
  std::set<std::string> queries;
  for (const std::string& line : trace.lines)
    if (line.find("load: global_settings.xml?") == 0) queries.insert(line);
  // The set drops equal lines, so two entries mean that both loads traced a line and that their
  // queries differ.
  EXPECT_EQ(queries.size(), 2u);
}

TEST_F(CorvessaAssetsLoaderTest, CompletesOnceForEveryCombinationWhateverTheOrderOfArrival) {
  content.writePets();
  struct Combination {
    std::string name;
    std::optional<std::string> gameXml;
    bool sounds, images;
    // The vocabulary counts 1, the game XML 1, all recordings together 1, and the pictures 2 (XML
    // and PNG). With everything wanted that is 1 + 1 + 1 + 2 = 5.
    int expectedParts;
  };
  const Combination combinations[] = {
      {"game XML, recordings, pictures", "vocab.xml", true, true, 5},
      {"game XML, pictures", "vocab.xml", false, true, 4},
      {"recordings, pictures", std::nullopt, true, true, 4},
      {"pictures only", std::nullopt, false, true, 3},
      {"vocabulary only", std::nullopt, false, false, 1},
  };
  // One path per kind of part. Where a combination does not ask for the path, the delay has no
  // effect and the round simply runs undelayed.
  const std::string slowPaths[] = {"/vocab.xml", "/media/images/pets.xml", "/media/images/pets.png",
                                   "/media/sounds/french/pets/rabbit.mp3"};
  for (const Combination& c : combinations) {
    for (const std::string& slow : slowPaths) {
      SCOPED_TRACE(c.name + ", last to arrive: " + slow);
      // Clears the delay left by the previous round, so that a single path is slow at a time.
      for (const std::string& path : slowPaths) content.server->setRule(path, {});
      content.server->setRule(slow, delayed(80));

      TraceCapture trace;
      Load load(Start().withGameXml(c.gameXml).withSounds(c.sounds).withImages(c.images));
      // Filled in inside the handler: the data must be there at the moment "complete" is sent, not
      // merely some time later.
      bool everythingIn = false;
      load.onComplete = [&] {
        const CorvessaAssetsLoader& l = *load.loader;
        // The pets topic has 3 words, and gameData must hold a value exactly when a game XML was
        // asked for.
        everythingIn = l.vocabData && l.vocabData->size() == 3 && l.gameData.has_value() == c.gameXml.has_value();
        if (c.images) everythingIn = everythingIn && l.getTopicImageByIndex(2)->bitmapData();
        // c.sounds is part of the loop condition, so the recordings are not looked at when none
        // were wanted.
        for (int i = 0; c.sounds && i < 3; ++i) everythingIn = everythingIn && l.getSoundByIndex(i)->length() > 0;
      };
      ASSERT_TRUE(pumpUntil([&] { return load.completes > 0; }));
      // Leaves time for a second "complete", which the next check would count.
      pumpFor(0.05);
      EXPECT_EQ(load.completes, 1);
      EXPECT_TRUE(everythingIn);
      const std::string parts = std::to_string(c.expectedParts);
      // The full count, such as "5 of 5", may be traced once; a second time would mean the loader
      // found itself ready twice.
      EXPECT_EQ(trace.count("checkIfReady...." + parts + " of " + parts), 1);
    }
  }
}

TEST_F(CorvessaAssetsLoaderTest, EveryFailureStopsOrGoesOnAsItShould) {
  struct Case {
    std::string name;
    // Applied to a complete, working content folder just before the load, so each case differs
    // from a good load by what it breaks or asks for.
    std::function<void(ContentFolder&)> breakIt;
    Start start;
    // Text that must appear in the trace; it tells which step ended the load, since several
    // failures give the same event counts.
    std::string traced;
    int ioErrors;
    bool completes;
    // Recordings are requested once the vocabulary has been read, so false means that the load did
    // not get that far or had no words to fetch.
    bool recordingsRequested;
  };
  const std::string dogOnlyFrench = "<word key=\"dog\"><french>le chien</french></word>";
  // Failures end differently by kind. Parse errors and picture failures send an IO error; an
  // unfetched game XML or vocabulary sends no event and the load never completes. Failed
  // recordings count as loaded. With recordings wanted, an unknown topic stays at 1 of 2, while a
  // topic listed without words reaches 2 of 2.
  const std::vector<Case> cases = {
      {"settings file cannot be fetched: the loader's own root and versions 0",
       [](ContentFolder& c) { std::filesystem::remove(c.root() / "app" / "global_settings.xml"); },
       Start().withRoot("SERVER"),
       "_______settingsXmlLoadError ... default settings will be used ... ioError", 0, true, true},
      {"settings file not XML", [](ContentFolder& c) { c.writePackaged("global_settings.xml", "<data><browsers>"); },
       Start(), "settingsXmlLoaded Parse Error!", 1, false, false},
      {"settings file refused: no browsers",
       [](ContentFolder& c) { c.writePackaged("global_settings.xml", "<data><global_assets_version>1</global_assets_version></data>"); },
       Start(), "settingsXmlLoaded Parse Error!", 1, false, false},
      {"game XML cannot be fetched", [](ContentFolder&) {}, Start().withGameXml("missing.xml"), "_____gameXmlLoadError", 0,
       false, true},
      {"game XML record without a listed attribute",
       [](ContentFolder& c) { c.write("game.xml", "<data><phrase text=\"a\" pic=\"b\"/></data>"); },
       Start().withGameXml("game.xml").withGameElement("phrase", {"text", "pic", "altpic1"}),
       "gameXmlLoaded Parse Error!", 1, false, true},
      {"vocabulary cannot be fetched", [](ContentFolder& c) { c.server->setRule("/vocab.xml", failing(500)); }, Start(),
       "__________vocabXmlLoadError", 0, false, false},
      {"vocabulary not XML", [](ContentFolder& c) { c.write("vocab.xml", "<data><topic title=\"pets\">"); }, Start(),
       "vocabXmlLoaded Parse Error!", 1, false, false},
      {"a word without key",
       [](ContentFolder& c) { c.write("vocab.xml", "<data><topic title=\"pets\"><word><english>dog</english></word></topic></data>"); },
       Start(), "vocabXmlLoaded Parse Error!", 1, false, false},
      {"a topic without title before the match",
       [](ContentFolder& c) { c.write("vocab.xml", activity_test::vocabXml("<topic/>" + activity_test::topicXml("pets", activity_test::petWords()))); },
       Start(), "vocabXmlLoaded Parse Error!", 1, false, false},
      {"no English text for the translation",
       [=](ContentFolder& c) { c.write("vocab.xml", "<data><topic title=\"pets\">" + dogOnlyFrench + "</topic></data>"); },
       Start(), "vocabXmlLoaded Parse Error!", 1, false, false},
      {"picture sheet XML cannot be fetched",
       [](ContentFolder& c) { c.server->setRule("/media/images/pets.xml", failing(404)); }, Start(),
       "_______spritesheetXmlLoadError", 1, false, true},
      {"picture sheet PNG cannot be fetched",
       [](ContentFolder& c) { c.server->setRule("/media/images/pets.png", failing(404)); }, Start(),
       "onSpriteSheetImageLoadError...e: 404", 1, false, true},
      {"a recording cannot be fetched: it counts as loaded",
       [](ContentFolder& c) { c.server->setRule("/media/sounds/french/pets/dog.mp3", failing(404)); }, Start(),
       "dog.mp3--- error: 404", 0, true, true},
      {"every recording fails",
       [](ContentFolder& c) { std::filesystem::remove_all(c.root() / "content" / "media" / "sounds"); }, Start(),
       "all sounds successfully loaded!", 0, true, true},
      {"topic not in the vocabulary, recordings wanted", [](ContentFolder&) {},
       Start().withTopic("birds").withImages(false),
       "checkIfReady....1 of 2", 0, false, false},
      {"topic listed without words, recordings wanted: none to wait for",
       [](ContentFolder& c) { c.write("vocab.xml", activity_test::vocabXml(activity_test::topicXml("pets", {}))); },
       Start().withImages(false), "checkIfReady....2 of 2", 0, true, false},
      {"topic not in the vocabulary, nothing else wanted", [](ContentFolder&) {},
       Start().withTopic("birds").withSounds(false).withImages(false), "checkIfReady....1 of 1", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder of its own per case, since breakIt damages it. It takes over the environment
    // variables from the fixture's folder and gives them back when the case ends.
    ContentFolder folder;
    folder.writePets();
    c.breakIt(folder);
    Start start = c.start;
    // "SERVER" is a marker: the URL is not known when the table is built, because the case's
    // server starts just above.
    if (start.rootBeforeStart == "SERVER") start.rootBeforeStart = folder.server->url();
    TraceCapture trace;
    Load load(start);
    // Settled: the reason is written and, where it comes, "complete" has come.
    pumpUntil([&] { return trace.has(c.traced) && (!c.completes || load.completes > 0); });
    // Catches events that should not come, such as a "complete" after a failure.
    pumpFor(0.1);
    EXPECT_TRUE(trace.has(c.traced));
    EXPECT_EQ(load.ioErrors, c.ioErrors);
    EXPECT_EQ(load.completes, c.completes ? 1 : 0);
    EXPECT_EQ(anySoundRequested(*folder.server), c.recordingsRequested);
  }
}

TEST_F(CorvessaAssetsLoaderTest, WithoutSettingsTheVersionsAreZero) {
  content.writePets();
  std::filesystem::remove(content.root() / "app" / "global_settings.xml");
  // With no settings file there is no root from it, so the server's URL has to be handed to the
  // loader directly.
  Load load(Start().withSounds(false).withImages(false).withRoot(content.server->url()));
  ASSERT_TRUE(pumpUntil([&] { return load.completes > 0; }));
  // writePets had set versions 6 and 3; with its settings file removed, both fall back to 0.
  EXPECT_EQ(targets(*content.server), std::vector<std::string>{"/vocab.xml?gv=0&tv=0"});
}

TEST_F(CorvessaAssetsLoaderTest, AFailedRecordingStaysInItsSlot) {
  content.writePets();
  content.server->setRule("/media/sounds/french/pets/cat.mp3", failing(404));
  Load load(Start().withImages(false));
  ASSERT_TRUE(pumpUntil([&] { return load.completes > 0; }));
  // Index 1 is cat, the second of dog, cat, rabbit. The failed recording keeps its place, so
  // indexes of words and recordings still match; index 3 lies past the end and gives nothing.
  ASSERT_TRUE(load.loader->getSoundByIndex(1));
  EXPECT_TRUE(load.loader->getSoundByIndex(1)->failed());
  EXPECT_GT(load.loader->getSoundByIndex(0)->length(), 0);
  EXPECT_FALSE(load.loader->getSoundByIndex(3));
}

// A whole "." or ".." from the vocabulary or the launch parameters is no folder and no file name:
// nothing is asked of the server for it, and the part fails as a missing file does.
TEST_F(CorvessaAssetsLoaderTest, AWholeDotSegmentFromDataLoadsAsAMissingFile) {
  const std::vector<Word> words = {{"cat", {{"english", "cat"}, {"french", "le chat"}}},
                                   {"..", {{"english", "up"}, {"french", "en haut"}}},
                                   {".", {{"english", "here"}, {"french", "ici"}}}};
  // The same words stand under a topic called "..", so that the topic case finds its vocabulary
  // and differs from the others in its name alone.
  content.write("vocab.xml", activity_test::vocabXml(activity_test::topicXml("pets", words) +
                                                     activity_test::topicXml("..", words)));
  content.writeSheet("pets", words);
  // Only cat gets a recording, so the two dot keys are expected to fail.
  content.writeSounds("french", "pets", {words[0]});
  content.writeSettings();
  struct Case {
    std::string name;
    Start start;
    std::vector<bool> recorded;  // per word
    int ioErrors;                // the picture sheet's failure
  };
  // With ".." as language every recording fails, yet the load completes, because failed recordings
  // count as loaded. With ".." as topic the picture sheet fails too, and that ends in an IO error.
  const std::vector<Case> cases = {
      {"word keys", Start(), {true, false, false}, 0},
      {"the language", Start().withLanguage(".."), {false, false, false}, 0},
      {"the topic", Start().withTopic(".."), {false, false, false}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one server whose request list keeps growing, so the checks below start at
    // this index.
    const std::size_t before = content.server->requests().size();
    Load load(c.start);
    // Either outcome ends the wait, since the topic case never completes.
    ASSERT_TRUE(pumpUntil([&] { return load.completes > 0 || load.ioErrors > 0; }));
    pumpFor(0.2);
    EXPECT_EQ(load.ioErrors, c.ioErrors);
    if (c.ioErrors == 0) {
      EXPECT_EQ(load.completes, 1);
      for (std::size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(load.loader->getSoundByIndex(static_cast<int>(i))->failed(), !c.recorded[i]) << words[i].key;
    }
    const auto requests = content.server->requests();
    for (std::size_t i = before; i < requests.size(); ++i) {
      // Looks for the dot in encoded form as well as for whole plain segments, so neither spelling
      // may reach the server.
      EXPECT_EQ(requests[i].target.find("%2E"), std::string::npos) << requests[i].target;
      EXPECT_EQ(requests[i].target.find("/./"), std::string::npos) << requests[i].target;
      EXPECT_EQ(requests[i].target.find("/../"), std::string::npos) << requests[i].target;
    }
  }
}

TEST_F(CorvessaAssetsLoaderTest, ReadsTheTopicsWordsInTheActivitysLanguage) {
  content.writeSettings();
  // The first pets topic is the one read; the later one with the same title is ignored, and the
  // untitled topic after the match does no harm. A translation attribute ("doggy") replaces the
  // English text as translation. A word whose French holds an element instead of text is stored as
  // "error", and spaces around text are kept.
  content.write("vocab.xml",
                "<data><topic title=\"colours\"><word key=\"red\"><english>red</english></word></topic>"
                "<topic title=\"pets\">"
                "<word key=\"dog\"><english>dog</english><french translation=\"doggy\">le chien</french>"
                "<chinese><pinyin>gǒu</pinyin><hanzi>狗</hanzi></chinese><chinese_hanzi>狗|犬</chinese_hanzi></word>"
                "<word key=\"fish\"><english> fish &amp; chips </english><french><b>x</b></french>"
                "<chinese>yú|鱼</chinese><chinese_hanzi>鱼</chinese_hanzi></word>"
                "</topic><topic title=\"pets\"><word key=\"later\"><english>later</english></word></topic><topic/>"
                "</data>");
  struct Case {
    std::string language;
    std::vector<VocabEntry> stored;
    std::vector<std::string> values;       // getVocabData(i, "value")
    std::vector<std::string> firstParts;   // getVocabData(i, "value", true)
    bool tracesAnError;
  };
  // For chinese, the pinyin and hanzi children are stored joined by a bar, as in "gǒu|狗";
  // getVocabData gives the part after the bar, or the part before it when its last argument is
  // true. For chinese_hanzi the bar is ordinary text, so "狗|犬" comes back whole either way.
  const Case cases[] = {
      {"french", {{"dog", "le chien", "doggy"}, {"fish", "error", " fish & chips "}}, {"le chien", "error"},
       {"le chien", "error"}, true},
      {"english", {{"dog", "dog", "dog"}, {"fish", " fish & chips ", " fish & chips "}}, {"dog", " fish & chips "},
       {"dog", " fish & chips "}, false},
      {"chinese", {{"dog", "gǒu|狗", "dog"}, {"fish", "yú|鱼", " fish & chips "}}, {"狗", "鱼"}, {"gǒu", "yú"}, true},
      {"chinese_hanzi", {{"dog", "狗|犬", "dog"}, {"fish", "鱼", " fish & chips "}}, {"狗|犬", "鱼"}, {"狗|犬", "鱼"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    TraceCapture trace;
    Load load(Start().withLanguage(c.language).withSounds(false).withImages(false));
    ASSERT_TRUE(pumpUntil([&] { return load.completes > 0; }));
    const CorvessaAssetsLoader& l = *load.loader;
    // Asserted rather than expected, because the loop below indexes two entries without further
    // checks.
    ASSERT_EQ(l.getVocabDataLenght(), 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ((*l.vocabData)[i].key, c.stored[i].key);
      EXPECT_EQ((*l.vocabData)[i].value, c.stored[i].value);
      EXPECT_EQ((*l.vocabData)[i].translation, c.stored[i].translation);
      EXPECT_EQ(l.getVocabData(i, "value"), c.values[i]);
      EXPECT_EQ(l.getVocabData(i, "value", true), c.firstParts[i]);
    }
    EXPECT_EQ(trace.has("error: "), c.tracesAnError);
    EXPECT_TRUE(trace.has("element --> dog : " + c.stored[0].value + " --> " + c.stored[0].translation));
  }
}

TEST_F(CorvessaAssetsLoaderTest, GetVocabDataThrowsClassCastErrorForWhatIsNoText) {
  content.writePets();
  Load load(Start().withSounds(false).withImages(false));
  struct Case {
    int index;
    std::string field;
  };
  // Catches std::runtime_error and compares the message; an exception of another type is not
  // caught here and fails the test.
  auto expectCastError = [&](const Case& c) {
    try {
      load.loader->getVocabData(c.index, c.field);
      ADD_FAILURE() << c.index << " " << c.field << " did not throw";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Class cast error");
    }
  };
  // Must come before any pumping, while the vocabulary has not arrived.
  expectCastError({0, "key"});  // nothing read yet
  ASSERT_TRUE(pumpUntil([&] { return load.completes > 0; }));
  // A valid read of the last word, to show that the errors below come from the arguments and not
  // from a failed load.
  EXPECT_EQ(load.loader->getVocabData(2, "key"), "rabbit");
  // Among these are a field that entries do not have, the index just past the last entry (3, with
  // 3 words) and a negative index.
  for (const Case& c : {Case{0, "picture"}, Case{3, "key"}, Case{-1, "value"}, Case{0, ""}}) expectCastError(c);
}

TEST_F(CorvessaAssetsLoaderTest, AfterDisposeAVocabularyThatArrivesStartsNoRecordings) {
  content.writePets();
  content.server->setRule("/vocab.xml", delayed(250));
  TraceCapture trace;
  Load load((Start()));
  // Waits until the load has reached the server; the 250 ms delay keeps the vocabulary's answer
  // outstanding when dispose is called.
  ASSERT_TRUE(pumpUntil([&] { return !content.server->requests().empty(); }));
  load.loader->dispose();
  // Longer than the 250 ms delay, so the late answer would have had time to start recordings or
  // complete the load.
  pumpFor(0.5);
  EXPECT_FALSE(anySoundRequested(*content.server));
  EXPECT_EQ(load.completes, 0);
  EXPECT_EQ(trace.count("Assets dispose ..."), 1);
  EXPECT_FALSE(load.loader->vocabData);
}

TEST_F(CorvessaAssetsLoaderTest, DisposeClosesTheRecordingsStillLoadingAndKeepsTheOthers) {
  content.writePets();
  // Two seconds keep cat and rabbit loading while dog, which has no delay, arrives first.
  content.server->setRule("/media/sounds/french/pets/cat.mp3", delayed(2000));
  content.server->setRule("/media/sounds/french/pets/rabbit.mp3", delayed(2000));
  TraceCapture trace;
  Load load(Start().withImages(false));
  // Disposing on this trace line fixes the state at one recording loaded and two under way.
  ASSERT_TRUE(pumpUntil([&] { return trace.has("onSoundLoadedHandler: dog.mp3 ---> 1 of 3"); }));
  load.loader->dispose();
  // The finished recording stays available after dispose, while the slots of the two unfinished
  // ones give nothing.
  EXPECT_TRUE(load.loader->getSoundByIndex(0));
  EXPECT_FALSE(load.loader->getSoundByIndex(1));
  EXPECT_FALSE(load.loader->getSoundByIndex(2));
  // One "Error: " line is expected in all, although two recordings were still loading.
  EXPECT_EQ(trace.count("Error: "), 1);
  EXPECT_EQ(load.completes, 0);
}

}  // namespace
