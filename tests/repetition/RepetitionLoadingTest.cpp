// Start-up and loading of the pronunciation exercise: its ten items, the pictures and recordings
// loaded one by one behind the bar, the standalone start, and leaving while it loads.
#include <regex>
#include <set>

#include "RepetitionFixture.h"
#include "activity/Random.h"
#include "platform/host/LaunchParameters.h"
#include "platform/media/Sound.h"
#include "repetition/PieceClip.h"
#include "repetition/RepetitionGames.h"
#include "shell/ActivityLauncher.h"

namespace repetition_test {
namespace {

class RepetitionLoadingTest : public RepetitionFixture {};

// Two to four pairs of a consonant and a vowel, then at most one closing consonant. Since sh and
// sp count as one consonant, the shortest word has 2 * 2 = 4 letters and the longest 4 * 3 + 2 =
// 14, the bounds checked below.
const std::regex PSEUDO_WORD("((b|d|f|g|j|k|l|m|n|p|r|s|sh|sp|t|v|w|z)[aeiou]){2,4}(b|d|f|g|j|k|l|m|n|p|r|s|sh|sp|t|v|w|z)?");

TEST_F(RepetitionLoadingTest, PseudoWordsAreTwoToFourSyllablesWithAnOptionalLastConsonant) {
  std::set<int> syllableCounts;
  // Enough draws for each of the three lengths to turn up, which the set comparison at the end
  // depends on.
  for (int i = 0; i < 400; ++i) {
    const std::string word = RepetitionMain::createWord();
    EXPECT_TRUE(std::regex_match(word, PSEUDO_WORD)) << word;
    EXPECT_GE(word.size(), 4u);
    EXPECT_LE(word.size(), 14u);
    // Each syllable holds exactly one vowel and no consonant contains one, so counting vowels
    // counts syllables.
    syllableCounts.insert(static_cast<int>(std::count_if(word.begin(), word.end(), [](char c) {
      return std::string("aeiou").find(c) != std::string::npos;
    })));
  }
  // Equality fails both when a length is missing and when a fourth one appears.
  EXPECT_EQ(syllableCounts, (std::set<int>{2, 3, 4}));
}

TEST_F(RepetitionLoadingTest, TenItemsComeFromTheParametersAndMadeUpWordsFillAShortTopic) {
  writeExerciseTopic(words(8));
  const GameParameters p = parameters(words(8));
  RepetitionMain& e = show(&p);
  ASSERT_EQ(e.vocab().size(), 10u);
  const std::string root = content.server->url();
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const RepetitionItem& item = e.vocab()[i];
    // Items 8 and 9 have no parameters behind them. Their key becomes the text undefined, which
    // also goes into both paths, so they point at files the topic does not have.
    const std::string key = i < 8 ? words(8)[i].key : "undefined";
    EXPECT_EQ(item.key, key);
    EXPECT_EQ(item.imagePath, root + "secure/media/images/tolvina/x2/pets/" + key + ".png");
    EXPECT_EQ(item.soundPath, root + "media/sounds/french/pets/" + key + ".mp3");
    if (i < 8) {
      EXPECT_EQ(item.word, words(8)[i].forms.at("french"));
      EXPECT_EQ(item.translation, words(8)[i].forms.at("english"));
    } else {
      EXPECT_TRUE(std::regex_match(item.word, PSEUDO_WORD)) << item.word;
      EXPECT_TRUE(std::regex_match(item.translation, PSEUDO_WORD)) << item.translation;
    }
  }
  EXPECT_EQ(e.currentLabel(), "load");
  // The title clip stands at its english label although the exercise runs in french. A missing
  // clip yields an empty string and fails the comparison.
  EXPECT_EQ(e.getChildByName("titleClip") ? static_cast<platform::MovieClip*>(e.getChildByName("titleClip"))->currentLabel() : "",
            "english");
  // The two items without files must not keep the loading from reaching its end.
  ASSERT_TRUE(activity_test::pumpUntil([&] { return e.currentFrame() == RepetitionMain::PRACTICE_FRAME; }));
}

TEST_F(RepetitionLoadingTest, TheRegistrarInstallsTheExerciseForTheShell) {
  registerRepetitionGames();
  const ActivityLauncher::Exercise& installed = ActivityLauncher::installedExercise();
  ASSERT_TRUE(installed.create && installed.fetchVars);
  auto made = installed.create();
  // Kept in the fixture's member so that TearDown checks this exercise for running work and
  // releases it.
  exercise = std::dynamic_pointer_cast<RepetitionMain>(made);
  ASSERT_TRUE(exercise) << "the shell makes a RepetitionMain";
  stage->stage().addChild(made);
  // The items are built without a microphone too, but no file is requested, so this test writes no
  // topic.
  noMicrophone();
  installed.fetchVars(*made, parameters(words(10)));
  EXPECT_EQ(exercise->vocab().at(0).word, "le chien");
  // The installed exercise belongs to the whole process; the empty one keeps it from reaching
  // later tests.
  ActivityLauncher::installExercise({});
}

TEST_F(RepetitionLoadingTest, AnEmptyWordStaysEmpty) {
  noMicrophone();
  GameParameters p = parameters(words(10));
  // An empty string is a value that was given. A made-up word stands in for a missing parameter,
  // not for this one.
  p.set("word4", std::string());
  p.set("translation4", std::string());
  RepetitionMain& e = show(&p);
  EXPECT_EQ(e.vocab()[4].word, "");
  EXPECT_EQ(e.vocab()[4].translation, "");
}

TEST_F(RepetitionLoadingTest, ATopicOfTwelveWordsGivesItsFirstTen) {
  writeExerciseTopic(words(12));
  const GameParameters p = parameters(words(12));
  RepetitionMain& e = show(&p);
  ASSERT_EQ(e.vocab().size(), 10u);
  // The parameters run from word0 to word11; the items take 0 to 9 and ignore the rest.
  EXPECT_EQ(e.vocab()[9].key, words(12)[9].key);
  ASSERT_TRUE(activity_test::pumpUntil([&] { return e.currentFrame() == RepetitionMain::PRACTICE_FRAME; }));
}

TEST_F(RepetitionLoadingTest, WithoutFolderAndTypeThePicturesAreJpgUnderTheTopic) {
  GameParameters p = parameters(words(10));
  // Rebuilt entry by entry without the two names, so that they are absent rather than empty.
  GameParameters bare;
  for (const auto& [key, value] : p.values())
    if (key != "imgResFolder" && key != "imgType") bare.set(key, value);
  noMicrophone();
  RepetitionMain& e = show(&bare);
  // The folder's part of the path goes together with its slash: tolvina/x2/pets/dog.png becomes
  // tolvina/pets/dog.jpg.
  EXPECT_EQ(e.vocab()[0].imagePath, content.server->url("secure/media/images/tolvina/pets/dog.jpg"));
}

TEST_F(RepetitionLoadingTest, LanguageAndShapingFollowTheParameters) {
  noMicrophone();
  struct Case {
    std::string language;
    bool withApp;
    // Expected value of specialLanguageMobile. It takes both an app object and a language that
    // needs it: arabic without the app is false, and so are english and french with it.
    bool special;
  };
  for (const Case& c : {Case{"english", true, false}, Case{"arabic", false, false}, Case{"arabic", true, true},
                        Case{"chinese_pinyin", true, true}, Case{"french", true, false}}) {
    SCOPED_TRACE(c.language);
    const GameParameters p = parameters(words(10), c.language, c.withApp ? &app : nullptr);
    RepetitionMain& e = show(&p);
    EXPECT_EQ(e.specialLanguageMobile(), c.special);
    EXPECT_EQ(e.language(), c.language);
  }
  GameParameters noLanguage = parameters(words(10));
  GameParameters without;
  for (const auto& [key, value] : noLanguage.values())
    if (key != "language") without.set(key, value);
  EXPECT_EQ(show(&without).language(), "english") << "taken once the items are built";
}

TEST_F(RepetitionLoadingTest, ParametersThatCannotBeReadGiveNoCellsAndTheFullBar) {
  RepetitionMain& e = show(nullptr);
  EXPECT_TRUE(e.vocab().empty());
  EXPECT_EQ(e.language(), "english");
  // Reached inside show, with no pumping: without items there is nothing to wait for.
  EXPECT_EQ(e.currentFrame(), RepetitionMain::PRACTICE_FRAME);
  EXPECT_TRUE(e.holders().empty());
}

TEST_F(RepetitionLoadingTest, WithoutAMicrophoneNothingIsRequestedAndTheStartScreenStays) {
  writeExerciseTopic(words(10));
  noMicrophone();
  const GameParameters p = parameters(words(10));
  RepetitionMain& e = show(&p);
  // A missing request can be checked only after a pause in which it would have arrived.
  activity_test::pumpFor(0.3);
  EXPECT_EQ(e.currentFrame(), 1);
  EXPECT_TRUE(content.server->requests().empty());
}

TEST_F(RepetitionLoadingTest, PicturesThenRecordingsLoadOneByOneInItemOrderBehindTheBar) {
  // Eight words leave two items without files, so the bar is also watched across failed loads.
  auto topic = words(8);
  writeExerciseTopic(topic);
  const GameParameters p = parameters(topic);
  RepetitionMain& e = show(&p);
  auto* loadbar = e.child<platform::Sprite>("loadbar");
  ASSERT_TRUE(loadbar && loadbar->visible());
  auto* goo = loadbar->getChildByName("goo");
  auto* text = dynamic_cast<platform::TextField*>(loadbar->getChildByName("text_txt"));
  ASSERT_TRUE(goo && text);

  // Every value the bar shows, as it changes: during the pictures 0 to 50, during the recordings
  // 50 to 100, never going back; the fill at -195 + 2p.
  std::vector<int> shown;
  ASSERT_TRUE(activity_test::pumpUntil([&] {
    // The predicate runs at every poll. Only a text that differs from the last one recorded is
    // checked and stored, so shown holds one entry per change seen.
    if (!text->text().empty() && (shown.empty() || std::to_string(shown.back()) + "%" != text->text())) {
      const int p = std::stoi(text->text());
      EXPECT_EQ(text->text(), std::to_string(p) + "%");
      // For example, 50% puts the fill at -195 + 100 = -95 and 100% at 5.
      EXPECT_DOUBLE_EQ(goo->x(), -195 + 2.0 * p) << text->text();
      // The two indexes tell which half of the loading is under way. Both bounds include 50, the
      // value at which the pictures hand over to the recordings.
      if (e.currentPicLoading() < 10) EXPECT_LE(p, 50);
      if (e.currentSoundLoading() > 0) EXPECT_GE(p, 50);
      if (!shown.empty()) EXPECT_GE(p, shown.back());
      shown.push_back(p);
    }
    return e.currentFrame() == RepetitionMain::PRACTICE_FRAME;
  }));
  EXPECT_EQ(text->text(), "100%");
  EXPECT_EQ(goo->x(), 5);
  EXPECT_FALSE(shown.empty());
  EXPECT_TRUE(traced("ALL LOADED!"));

  std::vector<std::string> paths;
  for (const auto& request : content.server->requests()) paths.push_back(request.path);
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i)
    expected.push_back("/secure/media/images/tolvina/x2/pets/" + (i < 8 ? topic[i].key : "undefined") + ".png");
  for (int i = 0; i < 10; ++i)
    expected.push_back("/media/sounds/french/pets/" + (i < 8 ? topic[i].key : "undefined") + ".mp3");
  // Comparing whole lists fixes the order as well as the count: twenty requests, no repeats, and
  // the undefined files asked for in their turn like the others.
  EXPECT_EQ(paths, expected);

  EXPECT_EQ(e.currentPicLoading(), 10);
  EXPECT_EQ(e.currentSoundLoading(), 10);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const RepetitionItem& item = e.vocab()[i];
    // A failed load leaves an object behind as well, so the practice screen can use each item
    // without asking whether its files arrived.
    ASSERT_TRUE(item.image && item.sound);
    EXPECT_EQ(dynamic_cast<PieceClip*>(item.image.get()) != nullptr, i >= 8) << "the substitute picture";
    // The fixture writes pictures 200 wide and passes an imgScale of 0.5, which gives 100. The
    // substitute has a size of its own and is left out.
    if (i < 8) EXPECT_DOUBLE_EQ(item.image->width(), 100) << "a picture scaled by imgScale";
  }
  EXPECT_EQ(tracedCount("picError: image file not found"), 2);
  EXPECT_EQ(tracedCount("sound file not found"), 2);

  // The missing ones play the click; the loaded ones their recording.
  clearPlays();
  press(9, "nativeplay");
  press(0, "nativeplay");
  EXPECT_EQ(plays(), (std::vector<std::string>{"clips/click_snd/click.mp3", recordingUrl(topic[0].key)}));
  // The substitute picture and the loaded ones are shown 96 by 96.
  for (int i : {0, 9}) {
    auto* image = static_cast<platform::Sprite*>(&cellPart(i, "image"));
    EXPECT_NEAR(image->getChildAt(0)->width(), 96, 0.01);
    EXPECT_NEAR(image->getChildAt(0)->height(), 96, 0.01);
  }
}

TEST_F(RepetitionLoadingTest, AFileOfUnannouncedSizeShowsTheBarWithoutAPercentage) {
  writeExerciseTopic(words(10));
  // A chunked reply carries no Content-Length, so the total size is unknown while the picture
  // loads. A percentage worked out as loaded over total could then be 0 / 0.
  content.server->setRule("/secure/media/images/tolvina/x2/pets/dog.png", {.delayMs = 0, .chunked = true});
  const GameParameters p = parameters(words(10));
  RepetitionMain& e = show(&p);
  auto* text = dynamic_cast<platform::TextField*>(e.child<platform::Sprite>("loadbar")->getChildByName("text_txt"));
  ASSERT_TRUE(activity_test::pumpUntil([&] {
    // Both spellings are looked for, since the text depends on how the number was formatted.
    EXPECT_EQ(text->text().find("NaN"), std::string::npos);
    EXPECT_EQ(text->text().find("nan"), std::string::npos);
    return e.currentFrame() == RepetitionMain::PRACTICE_FRAME;
  }));
  EXPECT_FALSE(dynamic_cast<PieceClip*>(e.vocab()[0].image.get())) << "the chunked picture loaded";
}

TEST_F(RepetitionLoadingTest, LeavingWhileAPictureOrARecordingLoadsEndsTheLoading) {
  writeExerciseTopic(words(10));
  // The cat is item 1, so one file of its kind has already loaded when the exercise is removed.
  // The first case never gets as far as the recordings, so the second case's request can only be
  // its own.
  for (const std::string slow : {"/secure/media/images/tolvina/x2/pets/cat.png", "/media/sounds/french/pets/cat.mp3"}) {
    SCOPED_TRACE(slow);
    content.server->setRule(slow, {.delayMs = 400});
    const GameParameters p = parameters(words(10));
    RepetitionMain& e = show(&p);
    // Waiting until the server has seen the request makes sure that the removal falls within the
    // load.
    ASSERT_TRUE(activity_test::pumpUntil([&] {
      const auto requests = content.server->requests();
      return std::any_of(requests.begin(), requests.end(), [&](const auto& r) { return r.path == slow; });
    }));
    expectNothingRunningOf();
    // Longer than the 400 ms the reply is held back, so a late arrival would show its effect here.
    activity_test::pumpFor(0.6);
    EXPECT_NE(e.currentFrame(), RepetitionMain::PRACTICE_FRAME) << "nothing goes on after the removal";
    EXPECT_TRUE(traced("Repetition dispose ..."));
    content.server->setRule(slow, {});
  }
}

class RepetitionStandaloneTest : public RepetitionFixture {
 protected:
  void TearDown() override {
    platform::LaunchParameters::setCurrent({});
    RepetitionFixture::TearDown();
  }
  // fetchVars is not called on this path: the exercise reads the launch parameters itself, so they
  // have to be set before it is made and put on the stage.
  RepetitionMain& startAlone(std::vector<std::string> args) {
    args.insert(args.begin(), {"--activity", "RepetitionMain"});
    platform::LaunchParameters::setCurrent(platform::LaunchParameters::parse(args));
    exercise = std::make_shared<RepetitionMain>();
    stage->stage().addChild(exercise);
    return *exercise;
  }
};

TEST_F(RepetitionStandaloneTest, ItReadsItsWordsFromTheVocabularyAndTheHouseIsTheRooms) {
  content.write("secure/students/tolvina/vocab.xml",
                activity_test::vocabXml(activity_test::topicXml("rooms", words(3)) +
                                        activity_test::topicXml("house", words(1))));
  RepetitionMain& e = startAlone({"--topic", "house", "--language", "german"});
  // The vocabulary comes from the server, so the items do not exist yet when the start returns.
  ASSERT_TRUE(activity_test::pumpUntil([&] { return !e.vocab().empty(); }));
  EXPECT_TRUE(traced("topic --> rooms"));
  // The rooms topic has three words and the house topic one. A third word taken from the
  // vocabulary therefore shows that rooms was read.
  EXPECT_EQ(e.vocab()[2].word, "das Kaninchen");
  EXPECT_EQ(e.vocab()[2].translation, "rabbit");
  EXPECT_TRUE(std::regex_match(e.vocab()[3].word, PSEUDO_WORD));
  const std::string root = content.server->url();
  EXPECT_EQ(e.vocab()[0].imagePath, root + "secure/media/images/tolvina/rooms/dog.jpg");
  // Started alone, the recordings come from test/assets/sounds instead of the media prefix that
  // the shell passes.
  EXPECT_EQ(e.vocab()[0].soundPath, root + "test/assets/sounds/german/rooms/dog.mp3");
  EXPECT_TRUE(traced("_key: dog --> target: der Hund --> translation: dog"));
  // Nothing but the vocabulary was written to the server, so the screen is reached with
  // substitutes for all pictures and recordings.
  ASSERT_TRUE(activity_test::pumpUntil([&] { return e.currentFrame() == RepetitionMain::PRACTICE_FRAME; }));
}

TEST_F(RepetitionStandaloneTest, WithoutTopicOrLanguageOrVocabularyTheStartScreenStays) {
  struct Case {
    std::vector<std::string> args;
    bool vocabulary;
    std::string line;
  };
  for (const Case& c : {Case{{"--language", "french"}, true, "topic is missing from the launch parameters"},
                        Case{{"--topic", "pets"}, true, "language is missing from the launch parameters"},
                        Case{{"--topic", "pets", "--language", "french"}, false, "loadingErrorHandler: ioError"}}) {
    SCOPED_TRACE(c.line);
    // Removes what the case before may have written; remove reports a file that does not exist by
    // returning false, not by throwing.
    std::filesystem::remove(content.root() / "content/secure/students/tolvina/vocab.xml");
    if (c.vocabulary)
      content.write("secure/students/tolvina/vocab.xml", activity_test::vocabXml(activity_test::topicXml("pets", words(3))));
    // Lines traced by an earlier case must not end this case's wait.
    trace.lines.clear();
    RepetitionMain& e = startAlone(c.args);
    ASSERT_TRUE(activity_test::pumpUntil([&] { return traced(c.line); })) << ::testing::PrintToString(trace.lines);
    EXPECT_EQ(e.currentFrame(), 1);
    EXPECT_TRUE(e.vocab().empty());
    expectNothingRunningOf();
  }
}

}  // namespace
}  // namespace repetition_test
