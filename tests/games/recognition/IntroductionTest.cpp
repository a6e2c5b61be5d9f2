/*
 * Checks Introduction's two views, a grid of ten pictures and a single large picture, by pressing
 * them and comparing alphas, positions and the list of sounds started. Both views keep their
 * latest word in the one soundChannel, so tests copy that pointer before a press that may replace
 * it. The grid is held by a lock of fixed length, the single view by its playing word, and most
 * waits serve to get past one of these. Tests with a table call TearDown() after each case, and
 * the last ones check that nothing stays behind on the main loop.
 */
#include "games/recognition/Introduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "IntroductionFixture.h"
#include "activity/CorvessaAssetsLoader.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/tween/Tween.h"

namespace introduction_test {
namespace {

// For this long after a press that counts, the grid ignores further presses. A press exactly at
// the end counts again.
constexpr double GRID_LOCK_MS = 500;

std::string counterOf(const Introduction& a) { return a._single_number->text(); }

TEST_F(IntroductionTest, TheGridShowsTenPicturesWithTheirWordsHidden) {
  Introduction& a = start();

  ASSERT_EQ(a._boxes.size(), 10u);
  std::set<int> items(a.arrRandomIndexes.begin(), a.arrRandomIndexes.end());
  EXPECT_EQ(items.size(), 10u) << "each word of a ten-word topic shows once";
  for (int g = 0; g < 10; ++g) {
    SCOPED_TRACE("box " + std::to_string(g));
    platform::Sprite& box = *a._boxes[g];
    EXPECT_EQ(box.name(), "box_" + std::to_string(g));
    // Five boxes to a row: box 7 stands in column 2 of row 1, at x = 2 * 280 + 32 = 592 and y =
    // 330 + 90 = 420.
    EXPECT_EQ(box.x(), (g % 5) * 280 + 32);
    EXPECT_EQ(box.y(), (g / 5) * 330 + 90);
    EXPECT_TRUE(box.visible());

    auto* picture = dynamic_cast<platform::Bitmap*>(box.getChildByName("content"));
    ASSERT_NE(picture, nullptr);
    const int item = a.arrRandomIndexes[g];
    // Compares pointers, not pixels: the box shows the loader's own bitmap data and holds no copy.
    EXPECT_EQ(picture->bitmapData(), a._gameAssetsLoader->getTopicImageByIndex(item)->bitmapData());
    EXPECT_EQ(picture->x(), 30);  // a 200-pixel picture centred in the 260-pixel box
    EXPECT_EQ(picture->y(), 30);

    EXPECT_EQ(label(g).alpha(), 0);
    EXPECT_EQ(label(g).y(), 265);
    EXPECT_EQ(labelText(g), a._gameAssetsLoader->getVocabData(item, "value"));
  }
  EXPECT_FALSE(a._boxSingleView->visible());
  EXPECT_TRUE(a.btn_grid_single->getChildByName("single")->visible());
  EXPECT_FALSE(a.btn_grid_single->getChildByName("grid")->visible());
  EXPECT_TRUE(plays().empty());
}

TEST_F(IntroductionTest, GridPressesPlayTheWordAndLeaveOnlyTheLatestLabel) {
  struct Step {
    int box;
    double waitMs;  // after the press
  };
  struct Case {
    std::string name;
    std::vector<Step> steps;
    std::set<int> shown;
    std::vector<int> played;  // boxes whose words were started, in order
  };
  // In the last case label 0 starts to fade 200 ms after the press on box 1 and is still partly
  // visible at 500 ms. The press on box 0 then plays its word but does not bring the label back,
  // so label 1 alone remains. The final waits of 600 or 700 ms let the fades end, since the alphas
  // are compared as exactly 0 or 1.
  const Case cases[] = {
      {"a press uncovers its label", {{0, 600}}, {0}, {0}},
      {"the next press keeps only its own label", {{0, 600}, {3, 700}}, {3}, {0, 3}},
      {"presses within the lock are ignored", {{0, 100}, {1, 600}}, {0}, {0}},
      {"once the lock ends presses count again", {{0, GRID_LOCK_MS}, {1, 700}}, {1}, {0, 1}},
      {"a press on a shown label replays the word only", {{0, 600}, {0, 600}}, {0}, {0, 0}},
      {"a label caught fading out goes on fading out", {{0, 600}, {1, 500}, {0, 600}}, {1}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Introduction& a = start();
    clearPlays();
    for (const Step& step : c.steps) {
      auto before = a.soundChannel;
      // A new channel is the sign that the press counted. A press within the lock leaves the old
      // one in place, and its word may go on playing.
      pressBox(step.box);
      // A press that counts stops the word before it.
      if (before && a.soundChannel != before) {
        EXPECT_FALSE(before->playing());
      }
      advance(step.waitMs);
    }
    for (int g = 0; g < 10; ++g) EXPECT_EQ(label(g).alpha(), c.shown.count(g) ? 1.0 : 0.0) << "label " << g;
    std::vector<std::string> expected;
    for (int g : c.played) expected.push_back(recordingAt(g));
    EXPECT_EQ(plays(), expected);
    // Ends this case's activity so that the next start() builds a new one. The test framework
    // calls TearDown again after the body, so it has to bear a second call.
    TearDown();
  }
}

// Opening the single view puts its own word into soundChannel without stopping the one there. From
// then on the grid's word can be reached only through the copy taken before the switch.
TEST_F(IntroductionTest, AGridPressStopsTheWordBeforeItButOpeningTheSingleViewDoesNot) {
  Introduction& a = start();
  pressBox(2);
  auto first = a.soundChannel;
  advance(GRID_LOCK_MS);
  pressBox(4);
  EXPECT_FALSE(first->playing());
  auto fromGrid = a.soundChannel;
  advance(100);
  pressToggle();
  EXPECT_TRUE(fromGrid->playing()) << "the two words are heard together";
  EXPECT_TRUE(a.soundChannel->playing());
  EXPECT_NE(a.soundChannel, fromGrid);
}

TEST_F(IntroductionTest, TheSingleViewCountsOutOfTenAndItsArrowsWrap) {
  enum Press { PREV, NEXT, TOGGLE };
  struct Case {
    std::string name;
    std::vector<Press> presses;  // after the first opening
    int position;
  };
  const Case cases[] = {
      {"it opens on the first word", {}, 0},
      {"prev on the first goes to the tenth", {PREV}, 9},
      {"next on the tenth goes to the first", {PREV, NEXT}, 0},
      {"next goes one on", {NEXT, NEXT}, 2},
      {"the position is kept across switches", {NEXT, NEXT, TOGGLE, TOGGLE}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Introduction& a = start();
    // Uncovers a label on the grid first, so that the end of each case can tell whether switching
    // views has changed it.
    pressBox(5);
    advance(600);
    const double shownAlpha = label(5).alpha();
    pressToggle();
    for (Press press : c.presses) {
      // The view takes no presses while its word plays.
      advance(wordLength() + 50);
      // Cleared before each press, so that plays() ends up holding only what the last one started.
      // With no presses the list still has the grid's word and the opening one, which is why only
      // its last entry is checked for every case.
      clearPlays();
      click(press == PREV ? *a.sp_prev : press == NEXT ? *a.sp_next : *a.btn_grid_single);
    }
    advance(500);

    EXPECT_EQ(counterOf(a), std::to_string(c.position + 1) + " / 10");
    EXPECT_EQ(a.currentImage, c.position);
    EXPECT_EQ(a._label_text_field_single->text(), wordAt(c.position));
    EXPECT_EQ(a._label_text_field_single->alpha(), 1);
    EXPECT_EQ(a.bmp_content_single->bitmapData(),
              a._gameAssetsLoader->getTopicImageByIndex(a.arrRandomIndexes[c.position])->bitmapData());
    EXPECT_EQ(a.bmp_content_single->x(), 60);  // twice 200 pixels centred in the 520-pixel square
    EXPECT_EQ(a.single_bg->scaleX(), 1);
    EXPECT_TRUE(a._boxSingleView->visible());
    EXPECT_FALSE(a._allBoxesGrid->visible());
    EXPECT_TRUE(a.btn_grid_single->getChildByName("grid")->visible());
    EXPECT_FALSE(a.btn_grid_single->getChildByName("single")->visible());
    ASSERT_FALSE(plays().empty());
    EXPECT_EQ(plays().back(), recordingAt(c.position));
    if (!c.presses.empty() && c.presses.back() != TOGGLE) {
      // The arrow shows the word and starts it; the view's own press starts it again.
      EXPECT_EQ(plays(), std::vector<std::string>(2, recordingAt(c.position)));
    }
    EXPECT_EQ(label(5).alpha(), shownAlpha) << "the grid keeps its label across switches";
    TearDown();
  }
}

// A word that is stopped does not play to its end, so the view cannot rely on completion alone to
// take presses again. Each case ends the word in a different way and then expects one press on the
// picture to start exactly one word.
TEST_F(IntroductionTest, TheSingleViewWaitsForItsWordAndIsFreedWhenTheWordIsStopped) {
  enum Release { COMPLETION, FREEZE, GRID_PRESS };
  struct Case {
    std::string name;
    Release release;
  };
  const Case cases[] = {
      {"the word ends", COMPLETION},
      {"the word is stopped by freeze", FREEZE},
      {"the word is stopped by a press on the grid", GRID_PRESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Introduction& a = start();
    pressToggle();
    advance(500);
    click(*a.bmp_content_single);
    auto blocking = a.soundChannel;
    ASSERT_TRUE(blocking && blocking->playing());

    clearPlays();
    click(*a.bmp_content_single);
    click(*a.sp_next);
    EXPECT_TRUE(plays().empty()) << "neither the picture nor the arrows take presses while the word plays";
    EXPECT_EQ(counterOf(a), "1 / 10");

    switch (c.release) {
      case COMPLETION: advance(wordLength() + 50); break;
      case FREEZE:
        pressBar("vocab");
        EXPECT_FALSE(blocking->playing());
        advance(200);
        pressPopupButton();
        break;
      case GRID_PRESS:
        // Goes back to the grid while the word still plays, stops it there by starting another,
        // and opens the single view again.
        pressToggle();
        pressBox(0);
        EXPECT_FALSE(blocking->playing());
        pressToggle();
        break;
    }
    clearPlays();
    click(*a.bmp_content_single);
    EXPECT_EQ(plays(), std::vector<std::string>{recordingAt(a.currentImage)});
    TearDown();
  }
}

TEST_F(IntroductionTest, FreezeTakesThePresentationOutOfReachAndStopsItsWord) {
  Introduction& a = start();
  pressBox(0);
  auto word = a.soundChannel;
  pressBar("instructions");
  EXPECT_FALSE(word->playing());
  // Outlasts the lock left by the press on box 0. Otherwise the press on box 1 would be ignored
  // for that reason and would prove nothing about the freeze.
  advance(GRID_LOCK_MS + 100);

  clearPlays();
  pressBox(1);
  pressToggle();
  EXPECT_TRUE(plays().empty());
  EXPECT_TRUE(a._allBoxesGrid->visible());

  pressPopupButton();
  pressBox(1);
  EXPECT_EQ(plays(), std::vector<std::string>{recordingAt(1)});
  EXPECT_FALSE(a._is_game_over) << "closing the pop-up resumes, it does not start again";
}

TEST_F(IntroductionTest, RemovalAtEveryStageLeavesNoWordTimerOrTweenRunning) {
  enum At { LOADING, INSTRUCTIONS, GRID, SINGLE_VIEW, BOTH_WORDS };
  struct Case {
    std::string name;
    At at;
  };
  const Case cases[] = {
      {"while loading", LOADING},
      {"on the instructions", INSTRUCTIONS},
      {"with a label fading in, another about to fade out and the grid locked", GRID},
      {"with the single view popping and waiting for its word", SINGLE_VIEW},
      {"with a word from the grid and one from the single view playing", BOTH_WORDS},
  };
  for (const Case& c : cases) {
    for (const bool frozenFirst : {false, true}) {
      SCOPED_TRACE(c.name + (frozenFirst ? ", frozen and unfrozen first" : ""));
      std::vector<std::shared_ptr<platform::SoundChannel>> words;
      // Keeps a pointer to each word started, because soundChannel holds only the latest. In
      // BOTH_WORDS it is called before and after the switch, and both words must have stopped at
      // the end.
      auto heard = [&] {
        if (intro().soundChannel) words.push_back(intro().soundChannel);
      };
      switch (c.at) {
        case LOADING:
          create();
          activity_test::pumpFor(0.05);
          break;
        case INSTRUCTIONS: load(); break;
        case GRID:
          start();
          pressBox(0);
          advance(GRID_LOCK_MS);
          pressBox(1);  // uncovers label 1; label 0 fades out 200 ms later
          heard();
          advance(100);
          break;
        case SINGLE_VIEW:
          start();
          pressToggle();
          advance(100);
          click(*intro().bmp_content_single);
          heard();
          break;
        case BOTH_WORDS:
          start();
          pressBox(3);
          heard();
          advance(100);
          pressToggle();
          heard();
          break;
      }
      Introduction& a = intro();
      // Taken before anything is stopped. After a further 1000 ms the alphas must be the same, so
      // a fade has to halt where it is; neither finishing it nor starting the one still due would
      // pass. While loading there may be no boxes and no single_bg yet, and those checks then have
      // nothing to do.
      std::vector<double> alphas;
      for (platform::Sprite* box : a._boxes) alphas.push_back(box->getChildByName("label")->alpha());
      const double pop = a.single_bg ? a.single_bg->scaleX() : 1;

      // Unfreezing must not bring back a tween, timer or word that the removal would then miss.
      if (frozenFirst) {
        a.freeze(true);
        a.freeze(false);
      }
      expectNothingRunning();
      for (const auto& word : words) EXPECT_FALSE(word->playing());
      advance(1000);
      for (std::size_t g = 0; g < alphas.size(); ++g)
        EXPECT_EQ(a._boxes[g]->getChildByName("label")->alpha(), alphas[g]) << "label " << g;
      if (a.single_bg) {
        EXPECT_EQ(a.single_bg->scaleX(), pop);
      }

      activity.reset();
      if (c.at == LOADING) activity_test::pumpFor(0.3);  // transfers in flight end without effect
      advance(3000);
      EXPECT_LT(platform::Runtime::instance().turn(), 0) << "nothing is left on the main loop";
    }
  }
}

// Three words fill three places and the other seven repeat item 0, which therefore shows 1 + 7 = 8
// times. The topic is written before start(), which loads it.
TEST_F(IntroductionTest, ATopicOfFewerThanTenWordsFillsTheRestWithItsFirstWord) {
  const std::vector<Word> trio = words(3);
  writeTopic(trio, scriptLanguages());
  Introduction& a = start();

  std::multiset<int> items(a.arrRandomIndexes.begin(), a.arrRandomIndexes.end());
  EXPECT_EQ(items.count(0), 8u);
  EXPECT_EQ(items.count(1), 1u);
  EXPECT_EQ(items.count(2), 1u);
  for (int g = 0; g < 10; ++g) EXPECT_EQ(labelText(g), trio[a.arrRandomIndexes[g]].forms.at("french"));
}

// The constructor path fails after some loads have begun, so the exception alone is not enough:
// once those loads have arrived, the main loop must be empty too.
TEST_F(IntroductionTest, WithoutItsPackagedSheetTheCreationFailsAndLeavesNothingBehind) {
  std::filesystem::remove_all(content.root() / "app" / "introduction");
  EXPECT_THROW(ActivityRegistry::instance().create("Introduction", TOPIC, "french", nullptr), std::runtime_error);
  activity_test::pumpFor(0.3);  // the loads it had started arrive for nobody
  advance(1000);
  EXPECT_LT(platform::Runtime::instance().turn(), 0);
}

// Both views in each language, as PNG files beside the test for a look; every word is drawn whole
// in its box.
TEST_F(IntroductionTest, PicturesOfBothViewsInEachScript) {
  const std::filesystem::path folder = std::filesystem::current_path() / "introduction_pngs";
  std::filesystem::create_directories(folder);
  for (const std::string& language : scriptLanguages()) {
    SCOPED_TRACE(language);
    app.texts.clear();
    Introduction& a = start(language, &app);
    for (int g = 0; g < 10; ++g) {
      // Labels are normally uncovered one at a time by presses. Setting the alpha directly shows
      // all ten in one picture without starting words or the lock.
      label(g).setAlpha(1);
      auto& plate = static_cast<platform::Sprite&>(label(g));
      auto& field = static_cast<platform::TextField&>(*plate.getChildAt(plate.numChildren() - 1));
      EXPECT_EQ(field.text(), wordAt(g));
      EXPECT_GT(field.textWidth(), 0);
      // The limits leave a margin inside the frames: 250 of the 260 pixels of a grid box here, and
      // 500 of the 520 of the single view below.
      EXPECT_LE(field.textWidth(), 250) << field.text();
      EXPECT_EQ(field.embedFonts(), language == "french" || language == "russian");
    }
    EXPECT_EQ(app.shaped(), language == "arabic" ? 11 : 0) << "ten labels and the single view's word";
    advance(100);
    EXPECT_EQ(stage->writePng((folder / (language + "_grid.png")).string()), "");

    pressToggle();
    advance(600);
    EXPECT_EQ(a._label_text_field_single->text(), wordAt(0));
    EXPECT_LE(a._label_text_field_single->textWidth(), 500);
    EXPECT_EQ(stage->writePng((folder / (language + "_single.png")).string()), "");
    TearDown();
  }
}

}  // namespace
}  // namespace introduction_test
