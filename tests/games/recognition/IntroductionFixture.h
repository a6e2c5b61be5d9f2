/*
 * Prepares content on disk, creates the activity through the registry and drives it with clicks
 * and a clock that the tests move on. SetUp clears the process-wide singletons and writes
 * vocabulary, pictures, sounds and settings; load() creates the activity and waits for its loads;
 * start() also closes the instructions, which leaves the grid showing. The press helpers click the
 * stage, and the query helpers translate a place on the grid into the word, label or recording
 * that belongs there. Tests that go through several cases call TearDown() after each one and then
 * start() again on the same content.
 */
#pragma once

// A ten-word topic served on the loopback address, the packaged art of the presentation, and an
// Introduction on a headless stage of the activity's own size.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activity/AppCaller.h"
#include "activity/ArabicTextShaper.h"
#include "activity/CorvessaAssetsLoader.h"
#include "activity/CorvessaAssetsLoaderFixture.h"
#include "activity/CorvessaPopupCreator.h"
#include "activity/GlobalSettings.h"
#include "activity/Logger.h"
#include "activity/Random.h"
#include "activity/SoundsManager.h"
#include "games/recognition/Introduction.h"
#include "games/recognition/RecognitionGames.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/host/LaunchParameters.h"
#include "platform/image/PngWriter.h"
#include "platform/media/Sound.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStage.h"

namespace introduction_test {

using activity_test::ContentFolder;
using activity_test::TraceCapture;
using activity_test::Word;

// A language added here also needs a form for each word in tenPets(), since SetUp writes sounds
// for it and the picture test shows it.
inline const std::vector<std::string>& languages() {
  static const std::vector<std::string> all = {"french", "arabic", "chinese_hanzi", "russian"};
  return all;
}

// The order matters: a word's place here is its index in the topic, and the test of a short topic
// takes the first three. Keys name the picture frames and recordings, so they differ from the
// shown text where that has a space, as in guinea_pig.
inline std::vector<Word> tenPets() {
  auto word = [](std::string key, std::string english, std::string french, std::string arabic, std::string hanzi,
                 std::string russian) {
    return Word{std::move(key),
                {{"english", std::move(english)},
                 {"french", std::move(french)},
                 {"arabic", std::move(arabic)},
                 {"chinese_hanzi", std::move(hanzi)},
                 {"russian", std::move(russian)}}};
  };
  return {
      word("dog", "dog", "le chien", "كلب", "狗", "собака"),
      word("cat", "cat", "le chat", "قطة", "猫", "кошка"),
      word("rabbit", "rabbit", "le lapin", "أرنب", "兔子", "кролик"),
      word("fish", "fish", "le poisson", "سمكة", "鱼", "рыба"),
      word("bird", "bird", "l'oiseau", "طائر", "鸟", "птица"),
      word("horse", "horse", "le cheval", "حصان", "马", "лошадь"),
      word("mouse", "mouse", "la souris", "فأر", "老鼠", "мышь"),
      word("hamster", "hamster", "le hamster", "هامستر", "仓鼠", "хомяк"),
      word("tortoise", "tortoise", "la tortue", "سلحفاة", "乌龟", "черепаха"),
      word("guinea_pig", "guinea pig", "le cochon d'Inde", "خنزير غينيا", "豚鼠", "морская свинка"),
  };
}

// Draws a sprite's drawing into a sheet at (x, y).
inline void stamp(platform::BitmapData& sheet, platform::Sprite& drawing, double x, double y) {
  // The matrix moves the drawing's own origin to (x, y), so each drawing can be made around (0,
  // 0).
  platform::Matrix at;
  at.translate(x, y);
  sheet.draw(drawing, at);
}

// The presentation's own packaged sheet: the toggle's faces "grid" and "single" and the arrows.
inline void writeIntroductionSheet(const ContentFolder& content) {
  // The sheet is 2 * 100 + 2 * 80 = 360 pixels wide and starts transparent. The frames in the XML
  // below are written by hand, so a change of these sizes or of the stamps must be repeated there:
  // the faces start at 0 and 100, the arrows at 200 and 280.
  constexpr int FACE = 100, ARROW = 80;
  platform::BitmapData sheet(2 * FACE + 2 * ARROW, FACE, true, 0x00000000);
  platform::Sprite grid, single, next, prev;
  grid.graphics().beginFill(0x2E7D32);
  grid.graphics().drawRoundRect(0, 0, FACE, FACE, 20, 20);
  grid.graphics().beginFill(0xFFFFFF);
  // Two rows of three cells: columns start at 14, 40 and 66 and rows at 24 and 52, so the last
  // cell ends at (86, 74), inside the face.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) grid.graphics().drawRect(14 + c * 26, 24 + r * 28, 20, 22);
  single.graphics().beginFill(0x1565C0);
  single.graphics().drawRoundRect(0, 0, FACE, FACE, 20, 20);
  single.graphics().beginFill(0xFFFFFF);
  single.graphics().drawRect(25, 20, 50, 60);
  // One outline serves both arrows by swapping the ends: next has its back at 8 and its tip at 76,
  // prev its back at 72 and its tip at 4.
  for (auto [arrow, dir] : {std::pair{&next, 1}, std::pair{&prev, -1}}) {
    platform::Graphics& g = arrow->graphics();
    g.beginFill(0xF57C00);
    const double tip = dir > 0 ? ARROW - 4 : 4, back = dir > 0 ? 8 : ARROW - 8;
    g.moveTo(back, 6);
    g.lineTo(tip, ARROW / 2.0);
    g.lineTo(back, ARROW - 6);
    g.lineTo(back, 6);
    g.endFill();
  }
  stamp(sheet, grid, 0, 0);
  stamp(sheet, single, FACE, 0);
  stamp(sheet, next, 2 * FACE, 0);
  stamp(sheet, prev, 2 * FACE + ARROW, 0);

  const std::string folder = (content.root() / "app" / "introduction" / "img").string();
  std::filesystem::create_directories(folder);
  platform::PngWriter::write(sheet, folder + "/introduction_assets.png");
  content.writePackaged("introduction/img/introduction_assets.xml",
                        "<?xml version=\"1.0\"?>\n<data>\n"
                        "  <settings imagePath=\"introduction_assets.png\"/>\n"
                        "  <image name=\"grid\" x=\"0\" y=\"0\" width=\"100\" height=\"100\"/>\n"
                        "  <image name=\"single\" x=\"100\" y=\"0\" width=\"100\" height=\"100\"/>\n"
                        "  <image name=\"next\" x=\"200\" y=\"0\" width=\"80\" height=\"80\"/>\n"
                        "  <image name=\"prev\" x=\"280\" y=\"0\" width=\"80\" height=\"80\"/>\n"
                        "</data>\n");
}

// The topic's picture sheet: a 200 x 200 frame per word, a disc of its own colour on white.
inline void writePictureSheet(const ContentFolder& content, const std::string& topic, const std::vector<Word>& words) {
  // The activity's tests expect pictures of 200 pixels: the offsets of 30 in the grid and 60 in
  // the single view follow from this size.
  constexpr int SIDE = 200;
  platform::BitmapData sheet(SIDE * static_cast<int>(words.size()), SIDE, true, 0xFFFFFFFF);
  std::string xml = "<?xml version=\"1.0\"?>\n<data>\n";
  for (std::size_t i = 0; i < words.size(); ++i) {
    platform::Sprite disc;
    // Each word's colour is a fixed step from the one before, so pictures can be told apart by
    // eye: the first is 0x3355AA and the second 0x5260AA.
    const std::uint32_t colour = 0x3355AA + 0x1F0B00 * static_cast<std::uint32_t>(i);
    disc.graphics().beginFill(colour);
    disc.graphics().drawCircle(SIDE / 2.0, SIDE / 2.0, SIDE * 0.4);
    disc.graphics().endFill();
    stamp(sheet, disc, static_cast<double>(SIDE * i), 0);
    // The frame's name is the word's key, and its x is the same SIDE * i at which the disc was
    // stamped; the two must stay in step.
    xml += "  <image name=\"" + words[i].key + "\" x=\"" + std::to_string(SIDE * i) + "\" y=\"0\" width=\"" +
           std::to_string(SIDE) + "\" height=\"" + std::to_string(SIDE) + "\"/>\n";
  }
  content.write("media/images/" + topic + ".xml", xml + "</data>\n");
  platform::PngWriter::write(sheet, (content.root() / "content" / "media" / "images" / (topic + ".png")).string());
}

// The application's Arabic callback, as the shell answers it.
class ShapingApp : public AppCaller {
 public:
  // Counts the request and then runs the real shaper, so a test sees both the shaped text and how
  // often it was asked for.
  std::string getArabicMobile(const std::string& text, platform::TextField& field,
                              const platform::TextFormat& format) override {
    ++shaped;
    return ArabicTextShaper().parse(text, field, &format);
  }
  // Leaves the field as it is, so a width measured in a test is not the result of any fitting by
  // the application.
  void fitText(platform::TextField&) override {}
  // Grows until a test sets it back; the picture test does so for each language.
  int shaped = 0;
};

class IntroductionTest : public ::testing::Test {
 protected:
  static constexpr const char* TOPIC = "pets";

  void SetUp() override {
    // These singletons outlive a test, so whatever an earlier one left in them has to go before
    // the new content is written and loaded.
    GlobalSettings::resetForTests();
    SoundsManager::resetForTests();
    Logger::resetForTests();
    platform::LaunchParameters::setCurrent({});
    // A fixed seed makes the order of the words the same on each run of a test. It is set once per
    // test, not per case, so later cases in a loop may see another order.
    Random::seed(11);
    registerRecognitionGames();
    content.write("vocab.xml", activity_test::vocabXml(activity_test::topicXml(TOPIC, tenPets())));
    writePictureSheet(content, TOPIC, tenPets());
    for (const std::string& language : languages()) content.writeSounds(language, TOPIC, tenPets());
    content.writeSettings("4", {{TOPIC, "2"}});
    writeIntroductionSheet(content);
  }
  // Also called by hand between the cases of a test, and then once more by the test framework, so
  // it must cope with an activity that is already gone. The activity leaves the stage before its
  // last reference here is dropped; the stage check skips one that a test has removed itself.
  void TearDown() override {
    if (activity && activity->stage()) stage->stage().removeChild(activity.get());
    activity.reset();
    GlobalSettings::resetForTests();
    SoundsManager::resetForTests();
  }

  // The activity as the shell creates it, on the stage, with its instructions shown.
  Introduction& load(const std::string& language = "french", AppCaller* app = nullptr) {
    auto created = ActivityRegistry::instance().create("Introduction", TOPIC, language, app);
    activity = std::dynamic_pointer_cast<Introduction>(created);
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. The cast gives
    // null if the registry made some other type.
    EXPECT_TRUE(activity);
    stage->stage().addChild(activity);
    // The content arrives through the main loop, so the loop is run until the top bar exists; only
    // then does the test's own clock move on.
    EXPECT_TRUE(activity_test::pumpUntil([&] { return activity->getTopBarSprite() != nullptr; }));
    stage->advance(200);
    return *activity;
  }
  // Loaded and started with the instructions' button: the grid is shown.
  Introduction& start(const std::string& language = "french", AppCaller* app = nullptr) {
    load(language, app);
    // The activity opens on its instructions; until they are closed the grid is not in play.
    pressPopupButton();
    stage->advance(100);
    return *activity;
  }

  // Clicks the stage at the object's centre instead of calling a handler, so the press takes the
  // same way as a user's and can be ignored, as the tests of locks and freezing need.
  void pressAt(const platform::DisplayObject& object) {
    const platform::Point p = stage->centerOf(object);
    stage->click(p.x, p.y);
  }
  // The same pop-up member serves the instructions and the vocabulary opened from the bar, so this
  // closes either.
  void pressPopupButton() { pressAt(*activity->_vocab_instr_popup->getPopupSprite()->getChildByName("exit")); }
  void pressBar(const std::string& name) { pressAt(*activity->getTopBarSprite()->getChildByName(name)); }
  void pressBox(int g) { pressAt(*activity->_boxes.at(g)); }
  void pressToggle() { pressAt(*activity->btn_grid_single); }

  platform::DisplayObject& label(int g) const { return *activity->_boxes.at(g)->getChildByName("label"); }
  // The text field is the last child of the label's plate. The cast is unchecked, so this must
  // follow any change in how the plate is put together.
  std::string labelText(int g) const {
    auto& plate = static_cast<platform::Sprite&>(label(g));
    return static_cast<platform::TextField*>(plate.getChildAt(plate.numChildren() - 1))->text();
  }
  // Takes a position on the grid, not an index into the topic: arrRandomIndexes leads from the one
  // to the other.
  std::string wordAt(int position) const {
    return activity->_gameAssetsLoader->getVocabData(activity->arrRandomIndexes.at(position), "value");
  }
  // Builds the address from the key, not from the shown word: a dog at this position gives
  // media/sounds/french/pets/dog.mp3 on the test's server. The language must match the one given
  // to load().
  std::string recordingAt(int position, const std::string& language = "french") const {
    const std::string key = activity->_gameAssetsLoader->getVocabData(activity->arrRandomIndexes.at(position), "key");
    return content.server->url("media/sounds/" + language + "/" + TOPIC + "/" + key + ".mp3");
  }
  // The recordings started so far, in order.
  std::vector<std::string> plays() const {
    // Playback is read from the log: each line that begins with the mark ends in the address of
    // the recording. Clearing trace.lines starts a new count, which tests do just before the
    // presses they want to judge.
    std::vector<std::string> urls;
    const std::string mark = "SoundsManager --> play: ";
    // Searching backwards from position 0 can match only there, so this tests for a prefix.
    for (const std::string& line : trace.lines)
      if (line.rfind(mark, 0) == 0) urls.push_back(line.substr(mark.size()));
    return urls;
  }
  // Measured on the topic's first word and used by the tests as the waiting time for whichever
  // word is playing.
  double wordLength() const { return activity->_gameAssetsLoader->getSoundByIndex(0)->length(); }

  // Members are destroyed in reverse order, so the content and its server outlast the stage and
  // the activity that load from them.
  ContentFolder content;
  std::unique_ptr<platform::HeadlessStage> stage = std::make_unique<platform::HeadlessStage>(1450, 860);
  TraceCapture trace;
  std::shared_ptr<Introduction> activity;
};

}  // namespace introduction_test
