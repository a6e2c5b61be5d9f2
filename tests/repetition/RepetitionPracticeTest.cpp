// The practice screen: cells and labels, listening, recording, playing back, the waveform, the two
// windows, full screen, and leaving at every stage.
#include <cmath>

#include "RepetitionFixture.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/media/SampleDataEvent.h"
#include "platform/media/Sound.h"
#include "repetition/PieceClip.h"

namespace repetition_test {
namespace {

class RepetitionPracticeTest : public RepetitionFixture {
 protected:
  // The casts in these helpers are unchecked and rely on the cell giving each named part this
  // type.
  platform::TextField& label(int index) const {
    return static_cast<platform::TextField&>(cellPart(index, "label"));
  }
  PieceClip& recordButton(int index) const { return static_cast<PieceClip&>(cellPart(index, "userrecord")); }
  // Null until a recording of the item has ended and been drawn.
  platform::DisplayObject* waveOf(int index) const {
    return static_cast<platform::Sprite&>(cellPart(index, "wave")).getChildByName("myWave");
  }
  // Text of the first text field directly inside the open window. No window and a window without a
  // field both give an empty string, so tests assert barWindow where the difference matters.
  std::string windowText() const {
    auto* window = exercise->barWindow();
    if (!window) return "";
    for (int i = 0; i < window->numChildren(); ++i)
      if (auto* field = dynamic_cast<platform::TextField*>(window->getChildAt(i))) return field->text();
    return "";
  }
};

TEST_F(RepetitionPracticeTest, TenCellsStandInFiveColumnsAndTwoRows) {
  writeExerciseTopic(words(10));
  RepetitionMain& e = practise(words(10));
  ASSERT_EQ(e.holders().size(), 10u);
  // Centres of the columns and rows. The index counts along a row first: item 7 is in column 7 % 5
  // = 2 and row 7 / 5 = 1, centred at 480, 395.
  const double xs[] = {120, 300, 480, 660, 840}, ys[] = {185, 395};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const platform::MovieClip& cell = *e.holders()[i];
    EXPECT_DOUBLE_EQ(cell.x() + cell.width() / 2, xs[i % 5]);
    EXPECT_DOUBLE_EQ(cell.y() + cell.height() / 2, ys[i / 5]);
    EXPECT_EQ(label(i).text(), words(10)[i].forms.at("french"));
    // Dim because the item has no recording to play yet.
    EXPECT_DOUBLE_EQ(cellPart(i, "userplay").alpha(), 0.2);
    EXPECT_EQ(recordButton(i).currentLabel(), "off");
  }
  for (const char* name : {"fullscreen_button", "bar_vocab", "bar_instructions"})
    EXPECT_TRUE(e.getChildByName(name)->visible()) << name;
  EXPECT_FALSE(e.getChildByName("blue_back")->visible());
}

TEST_F(RepetitionPracticeTest, LabelsShrinkOnOneLineToNineteenThenWrapAndNeverGrow) {
  // Each label starts from the size the one before ended with.
  std::vector<game_test::Word> topic = words(10);
  const std::vector<std::string> texts = {"chat",
                                          "le chat",
                                          "le hamster",                      // too wide at 22, 21 and 20: one line at 19
                                          "ab",                              // stays at what the one before ended with
                                          "das Meerschweinchenhaus am See",  // too wide at 19: wraps
                                          "x", "y", "z", "u", "v"};
  // Only the french form changes. The keys stay, so the pictures and recordings written for them
  // still match.
  for (std::size_t i = 0; i < topic.size(); ++i) topic[i].forms["french"] = texts[i];
  writeExerciseTopic(topic);
  RepetitionMain& e = practise(topic);

  std::vector<double> sizes;
  // A label without a size of its own counts as 0 and fails the comparisons below.
  for (int i = 0; i < 10; ++i) sizes.push_back(label(i).getTextFormat().size.value_or(0));
  EXPECT_EQ(sizes[0], 22);
  EXPECT_EQ(sizes[1], 22);
  EXPECT_EQ(sizes[2], 19);
  EXPECT_EQ(label(2).numLines(), 1);
  EXPECT_EQ(sizes[3], sizes[2]);
  EXPECT_GT(label(4).numLines(), 1) << "wrapped at the box's width";
  for (int i = 1; i < 10; ++i) EXPECT_LE(sizes[i], sizes[i - 1]) << i;
  const platform::DisplayObject& box = cellPart(4, "wordholder");
  // Label 2 fits by shrinking and label 4 by wrapping. Both must leave the margins of 6 in width
  // and 2 in height; the 0.01 absorbs rounding.
  for (int i : {2, 4}) {
    EXPECT_LE(label(i).width(), box.width() - 6 + 0.01) << i;
    EXPECT_LE(label(i).height(), box.height() - 2 + 0.01) << i;
  }
  EXPECT_TRUE(label(0).getTextFormat().bold.value_or(false));
  EXPECT_EQ(e.labelFormat().size, sizes[9]) << "the shared format keeps the last size";
}

TEST_F(RepetitionPracticeTest, ArabicLabelsAreFittedAndShapedByTheApp) {
  writeExerciseTopic(words(10), {"arabic"});
  RepetitionMain& e = practise(words(10), "arabic", &app);
  EXPECT_TRUE(e.specialLanguageMobile());
  EXPECT_FALSE(label(0).embedFonts());
  EXPECT_EQ(label(0).text(), words(10)[0].forms.at("arabic"));
  // app.texts holds the strings given to the app in order, and the first of them is the label of
  // item 0.
  EXPECT_EQ(app.texts.at(0), words(10)[0].forms.at("arabic")) << "shaped by the app object";

  // The vocabulary window lists the shaped words with their translations.
  pressNamed("bar_vocab");
  const std::string text = windowText();
  EXPECT_EQ(app.texts.back(), words(10)[9].forms.at("arabic"));
  // Only the translation's part is searched for, since the word in front of it has been through
  // the app's shaping.
  EXPECT_NE(text.find(" - dog"), std::string::npos) << text;
}

TEST_F(RepetitionPracticeTest, ASecondListenRestartsTheWord) {
  writeExerciseTopic(words(10));
  practise(words(10));
  clearPlays();
  press(1, "nativeplay");
  // The clock has not moved since the first press, so the word is still playing. The press must
  // start it again instead of being ignored.
  press(1, "nativeplay");
  EXPECT_EQ(plays(), (std::vector<std::string>{recordingUrl("cat"), recordingUrl("cat")}));
}

TEST_F(RepetitionPracticeTest, ThreeSecondsAreRecordedAndPlayedBackAtTheirOwnPitch) {
  writeExerciseTopic(words(10));
  RepetitionMain& e = practise(words(10));
  press(3, "userrecord");
  auto mic = platform::Microphone::getMicrophone();
  ASSERT_TRUE(mic);
  // 44 stands for 44.1 kHz, as the sample count further down bears out.
  EXPECT_EQ(mic->rate(), 44);
  EXPECT_EQ(mic->gain(), 50);
  EXPECT_EQ(mic->silenceLevel(), 0);
  EXPECT_EQ(mic->silenceTimeout(), 3000);
  EXPECT_EQ(recordButton(3).currentLabel(), "on");
  EXPECT_TRUE(traced("Recording track 3"));

  // While it records: another record press is refused, play stays dim and inert.
  play(1000);
  press(5, "userrecord");
  EXPECT_TRUE(traced("not allowed, mic is still recording ..."));
  EXPECT_EQ(recordButton(5).currentLabel(), "off");
  clearPlays();
  press(3, "userplay");
  EXPECT_TRUE(plays().empty());
  EXPECT_DOUBLE_EQ(cellPart(3, "userplay").alpha(), 0.2);

  // Together with the 1000 ms above this makes the three seconds after which a recording ends by
  // itself, with no press to stop it.
  play(2000);
  EXPECT_TRUE(traced("recording stopped"));
  EXPECT_EQ(recordButton(3).currentLabel(), "off");
  EXPECT_DOUBLE_EQ(cellPart(3, "userplay").alpha(), 1);
  const std::vector<float>& samples = e.recording(3);
  // 3 * 44100 = 132300. The tolerance of 441 samples is 10 ms of sound.
  EXPECT_NEAR(static_cast<double>(samples.size()), 132300, 441) << "three seconds at 44.1 kHz";
  EXPECT_TRUE(e.recording(5).empty()) << "the refused press recorded nothing";

  // The waveform: 160 columns of 2 units fitted into the box, zero line at mid-height.
  EXPECT_TRUE(traced("drawWaveform columns: 160"));
  platform::DisplayObject* wave = waveOf(3);
  ASSERT_TRUE(wave);
  const platform::DisplayObject& box = cellPart(3, "wave");
  // 160 columns of 2 units make 320 before fitting, so the drawing is scaled to about 0.12 of its
  // width. The height becomes 30, which puts the zero line at 15.
  EXPECT_NEAR(wave->width(), 38, 0.5);
  EXPECT_NEAR(wave->height(), 30, 0.5);
  EXPECT_DOUBLE_EQ(wave->y(), 15);
  // The width of a container covers its children, so a drawing that spilled over would make this
  // larger.
  EXPECT_NEAR(box.width(), 38, 0.5) << "the drawing stays inside its box";

  // Played back: each frame is the next sample, on both channels, up to 8192 a request.
  clearPlays();
  press(3, "userplay");
  EXPECT_EQ(plays().size(), 1u);
  auto sound = e.userSound(3);
  ASSERT_TRUE(sound);
  platform::SampleDataEvent request;
  // Sent by hand in place of the sound output, which asks for samples in this way; the listener
  // fills the event's data.
  sound->dispatchEvent(request);
  // Two floats per frame, left then right, so sample 1 lands at indexes 2 and 3. If the samples
  // were written one after another without doubling, each frame would use up two of them and the
  // voice would play at twice its pitch.
  ASSERT_EQ(request.data.size(), 2u * 8192);
  for (std::size_t i = 0; i < 8192; ++i) {
    // ASSERT ends the test at the first wrong sample instead of reporting thousands.
    ASSERT_EQ(request.data[2 * i], samples[i]) << i;
    ASSERT_EQ(request.data[2 * i + 1], samples[i]) << i;
  }
  // Pressing play again starts from the first sample.
  press(3, "userplay");
  platform::SampleDataEvent again;
  sound->dispatchEvent(again);
  // Without the return to the start this request would go on at samples[8192].
  EXPECT_EQ(again.data[0], samples[0]);
  EXPECT_EQ(again.data[2], samples[1]);
}

TEST_F(RepetitionPracticeTest, PlayingOneItemWhileAnotherRecordsLeavesBothIntact) {
  writeExerciseTopic(words(10));
  RepetitionMain& e = practise(words(10));
  press(3, "userrecord");
  play(3000);
  // A copy, because a reference would later compare the recording with itself.
  const std::vector<float> first = e.recording(3);
  press(5, "userrecord");
  play(1000);
  press(3, "userplay");
  platform::SampleDataEvent request;
  // Samples of item 3 are read while item 5 is still being recorded, which would mix the two if
  // they shared a buffer or a position.
  e.userSound(3)->dispatchEvent(request);
  // Item 5 has had 1000 ms already, so this completes its three seconds.
  play(2000);
  EXPECT_EQ(e.recording(3), first);
  EXPECT_NEAR(static_cast<double>(e.recording(5).size()), 132300, 441);

  // Recording item 3 again: its play dims at once, the old waveform stays until the new one ends.
  std::shared_ptr<platform::DisplayObject> oldWave = waveOf(3)->shared_from_this();
  press(3, "userrecord");
  EXPECT_DOUBLE_EQ(cellPart(3, "userplay").alpha(), 0.2);
  EXPECT_EQ(waveOf(3), oldWave.get());
  clearPlays();
  press(3, "userplay");
  EXPECT_TRUE(plays().empty()) << "the old recording can no longer be played";
  play(3000);
  // oldWave still owns the earlier drawing, so the new one cannot have been given the same address
  // and the pointers tell them apart.
  EXPECT_NE(waveOf(3), oldWave.get());
  EXPECT_EQ(static_cast<platform::Sprite&>(cellPart(3, "wave")).numChildren(), 2) << "the box and one drawing";
}

TEST_F(RepetitionPracticeTest, ASilentOrShortRecordingDrawsAFlatLine) {
  writeExerciseTopic(words(10));
  // Set before practise, because the practice screen takes its microphone on being reached.
  useMicrophone([] { return platform::SignalMicrophoneSource::silence(); });
  practise(words(10));
  press(0, "userrecord");
  play(3000);
  platform::DisplayObject* wave = waveOf(0);
  ASSERT_TRUE(wave);
  // Silence has a peak of zero. Fitting a drawing without height into the box by dividing by that
  // height would give an infinite or undefined scale.
  EXPECT_TRUE(std::isfinite(wave->scaleX()) && std::isfinite(wave->scaleY()));
  EXPECT_LE(wave->height(), 1.01);
  EXPECT_NEAR(wave->width(), 38, 0.5);

  // Too short for a column: the microphone delivered only a few samples.
  RepetitionPracticeTest::TearDown();
  // Setting up again by hand gives the second half a new stage and brings back the sine
  // microphone. The framework's own TearDown still runs after the test and ends this second round.
  SetUp();
  writeExerciseTopic(words(10));
  useMicrophone([] { return platform::SignalMicrophoneSource::sine(440, 0.5); });
  RepetitionMain& e = practise(words(10));
  press(1, "userrecord");
  play(400);
  // Without its listener the exercise gets no more samples, while its three seconds run on: 400 +
  // 2600 = 3000 ms. The recording ends normally, but with less than one column to draw.
  platform::Microphone::getMicrophone()->removeEventListener(platform::SampleDataEvent::SAMPLE_DATA, &e);
  play(2600);
  EXPECT_TRUE(traced("drawWaveform columns: 0"));
  ASSERT_TRUE(waveOf(1));
  EXPECT_TRUE(std::isfinite(waveOf(1)->scaleX()) && std::isfinite(waveOf(1)->scaleY()));
}

TEST_F(RepetitionPracticeTest, WithoutAMicrophoneARecordPressRecordsNothing) {
  writeExerciseTopic(words(10));
  const GameParameters p = parameters(words(10));
  // show instead of practise, so that the microphone can be taken away in between. It has to be
  // there at the start, since without one the exercise does not begin to load.
  RepetitionMain& e = show(&p);
  noMicrophone();  // gone before the practice screen takes it
  ASSERT_TRUE(activity_test::pumpUntil([&] { return e.currentFrame() == RepetitionMain::PRACTICE_FRAME; }));
  press(2, "userrecord");
  EXPECT_TRUE(traced("can't record audio... microphone not detected!"));
  EXPECT_EQ(recordButton(2).currentLabel(), "on") << "until another record press";
  // The usual length of a recording passes, and no stop may be traced because none was started.
  play(3000);
  EXPECT_FALSE(traced("recording stopped"));
  // This press is not refused as it would be during a recording, and it switches the earlier
  // button off.
  press(4, "userrecord");
  EXPECT_EQ(recordButton(2).currentLabel(), "off");
  EXPECT_EQ(recordButton(4).currentLabel(), "on");
  EXPECT_TRUE(e.recording(2).empty());
}

TEST_F(RepetitionPracticeTest, TheVocabularyWindowListsWordsWithTranslationsUnlessEnglish) {
  struct Case {
    std::string language;
    std::string firstLine;
  };
  for (const Case& c : {Case{"french", "le chien - dog"}, Case{"english", "dog"}}) {
    SCOPED_TRACE(c.language);
    writeExerciseTopic(words(10), {c.language});
    RepetitionMain& e = practise(words(10), c.language);
    pressNamed("bar_vocab");
    ASSERT_TRUE(e.barWindow());
    const std::string text = windowText();
    EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine);
    // Ten entries have nine breaks between them; a tenth would mean one after the last entry.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9) << "ten lines, no break after the last";
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), c.language == "english" ? "guinea pig" : "le cochon d'Inde - guinea pig");
    // Centred on the area, 30 lower.
    const platform::Sprite& window = *e.barWindow();
    // 450 and 245 are the middle of the 900 by 490 stage. The centring leaves 3 units of the
    // window's measured width and height out of account.
    EXPECT_DOUBLE_EQ(window.x(), 450 - (window.width() - 3) / 2);
    EXPECT_DOUBLE_EQ(window.y(), 245 - (window.height() - 3) / 2 + 30);
    // Takes this exercise off the stage before the next language puts its own there.
    expectNothingRunningOf();
  }
}

TEST_F(RepetitionPracticeTest, OneWindowAtATimeClosedByAClick) {
  writeExerciseTopic(words(10));
  RepetitionMain& e = practise(words(10));
  // Counts the windows on the display list, since barWindow gives a single one and would not
  // reveal an older window left behind.
  const auto windowsShown = [&e] {
    int windows = 0;
    for (int i = 0; i < e.numChildren(); ++i) windows += e.getChildAt(i)->name() == "window_mc";
    return windows;
  };
  pressNamed("bar_vocab");
  ASSERT_TRUE(e.barWindow());
  pressNamed("bar_instructions");
  ASSERT_TRUE(e.barWindow());
  EXPECT_EQ(windowsShown(), 1) << "the vocabulary window was replaced";
  EXPECT_EQ(windowText(),
            "Listen to the sound clips by clicking the 'listen' icon next to each picture. Then press the record "
            "button beneath each one to record yourself saying the same word or phrase. You can re-record as many "
            "times as you like.\n\nPlay your recordings back and try to get your pronunciation as close to the "
            "original as possible.");
  EXPECT_EQ(e.getChildIndex(e.barWindow()), e.numChildren() - 1) << "on top of everything";
  click(*e.barWindow());
  EXPECT_EQ(e.barWindow(), nullptr);
  EXPECT_EQ(windowsShown(), 0);
}

TEST_F(RepetitionPracticeTest, FullScreenShowsTheBackdropAndTwiceGoesBack) {
  writeExerciseTopic(words(10));
  RepetitionMain& e = practise(words(10));
  pressNamed("fullscreen_button");
  EXPECT_EQ(stage->stage().displayState(), platform::StageDisplayState::FULL_SCREEN);
  EXPECT_TRUE(e.getChildByName("blue_back")->visible());
  // The same button toggles, so a second press has to undo both the stage state and the backdrop.
  pressNamed("fullscreen_button");
  EXPECT_EQ(stage->stage().displayState(), platform::StageDisplayState::NORMAL);
  EXPECT_FALSE(e.getChildByName("blue_back")->visible());
}

TEST_F(RepetitionPracticeTest, LeavingAtEveryStageLeavesNothingRunning) {
  writeExerciseTopic(words(10));
  struct Stage {
    std::string name;
    // Brings a freshly loaded exercise to the point at which it is then removed.
    std::function<void(RepetitionMain&)> reach;
  };
  const std::vector<Stage> stages = {
      {"idle", [](RepetitionMain&) {}},
      {"a word playing", [&](RepetitionMain&) { press(0, "nativeplay"); }},
      {"recording", [&](RepetitionMain&) {
         press(0, "userrecord");
         play(1000);
       }},
      {"playing a recording", [&](RepetitionMain&) {
         press(0, "userrecord");
         // The full three seconds, because the play button stays inert until the recording has
         // ended.
         play(3000);
         press(0, "userplay");
       }},
      {"a window open", [&](RepetitionMain&) { pressNamed("bar_vocab"); }},
  };
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.name);
    // Each pass makes a new exercise; the one before has already been taken off the stage by
    // expectNothingRunningOf.
    RepetitionMain& e = practise(words(10));
    s.reach(e);
    const bool recording = s.name == "recording";
    expectNothingRunningOf();
    // A listener left on the microphone would go on receiving samples for an exercise that is no
    // longer shown.
    EXPECT_FALSE(platform::Microphone::getMicrophone()->hasEventListener(platform::SampleDataEvent::SAMPLE_DATA));
    if (recording) {
      clearPlays();
      // Goes past the moment the recording would have ended, 2000 ms after the removal, so that a
      // timer still running would stop it and draw its waveform.
      play(3000);
      EXPECT_EQ(waveOf(0), nullptr) << "an unfinished recording draws nothing";
      EXPECT_EQ(e.userSound(0), nullptr);
      EXPECT_TRUE(plays().empty());
    }
  }
}

}  // namespace
}  // namespace repetition_test
