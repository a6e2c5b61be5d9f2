/*
 * Exercises a clip that is moved between numbered frames and labels while its named children stay
 * the same objects. A test subclass records each frame change through the virtual hook and shows
 * its title on frame 1 only. One table of moves is run in order on a single clip, so each row
 * starts from the frame the row before it left, and the recorded list keeps growing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clip/MovieClip.h"
#include "platform/core/Trace.h"
#include "platform/display/Sprite.h"

using platform::MovieClip;
using platform::Sprite;

namespace {

// Frames as an editor clip of the pronunciation exercise has them: a start screen, "load" and a
// practice screen labelled later on.
class ScreensClip : public MovieClip {
 public:
  // Frames 3 and 5 have no label of their own and report the nearest earlier one, "load" and
  // "practice".
  ScreensClip() : MovieClip(5) {
    setFrameLabel(1, "start");
    setFrameLabel(2, "load");
    setFrameLabel(4, "practice");
    auto title = std::make_shared<Sprite>();
    title->setName("titleClip");
    addChild(title);
    auto bar = std::make_shared<MovieClip>(2);
    bar->setName("loadbar");
    addChild(bar);
  }
  std::vector<int> shown;

 protected:
  // The child is used without a null check, which holds because the constructor adds it and
  // nothing here removes it. The hook has not run for the initial frame 1, as the first row
  // expects only {3}.
  void frameChanged(int frame) override {
    shown.push_back(frame);
    child<Sprite>("titleClip")->setVisible(frame == 1);
  }
};

}  // namespace

TEST(MovieClip, FramesByNumberAndLabelWithNamedChildrenThatStay) {
  struct Step {
    std::string label;  // goto this label, or the number when empty
    int number;
    bool accepted;
    int frame;
    std::string currentLabel;
    std::vector<int> shown;  // frameChanged calls so far
  };
  // Numbers outside 1..5 are clamped: 9 goes to frame 5, 0 and -4 go to frame 1. A label must
  // match in case, so "Practice" is refused and the clip stays where it was.
  const std::vector<Step> steps = {
      {"", 3, true, 3, "load", {3}},
      {"practice", 0, true, 4, "practice", {3, 4}},
      {"practice", 0, true, 4, "practice", {3, 4}},  // already there: nothing runs
      {"", 9, true, 5, "practice", {3, 4, 5}},
      {"", 0, true, 1, "start", {3, 4, 5, 1}},
      {"Practice", 0, false, 1, "start", {3, 4, 5, 1}},
      {"load", 0, true, 2, "load", {3, 4, 5, 1, 2}},
      {"", -4, true, 1, "start", {3, 4, 5, 1, 2, 1}},
  };
  std::vector<std::string> trace;
  // The sink holds a reference to the local trace list, so it is replaced before the test ends.
  platform::Trace::setSink([&](const std::string& line) { trace.push_back(line); });
  ScreensClip clip;
  EXPECT_EQ(clip.currentFrame(), 1);
  EXPECT_EQ(clip.totalFrames(), 5);
  // These pointers are compared after every move, so a child rebuilt on a frame change would be
  // noticed.
  auto* title = clip.child<Sprite>("titleClip");
  auto* bar = clip.child<MovieClip>("loadbar");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(clip.child<MovieClip>("titleClip"), nullptr) << "a child of another class";
  EXPECT_EQ(clip.child("mic_alert"), nullptr);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.label.empty() ? std::to_string(s.number) : s.label);
    // Going to a number gives no answer to check, so the comma expression counts it as accepted.
    const bool accepted = s.label.empty() ? (clip.gotoAndStop(s.number), true) : clip.gotoAndStop(s.label);
    EXPECT_EQ(accepted, s.accepted);
    EXPECT_EQ(clip.currentFrame(), s.frame);
    EXPECT_EQ(clip.currentLabel(), s.currentLabel);
    EXPECT_EQ(clip.shown, s.shown);
    EXPECT_EQ(clip.child<Sprite>("titleClip"), title);
    EXPECT_EQ(clip.child<MovieClip>("loadbar"), bar);
    EXPECT_EQ(title->visible(), s.frame == 1);
  }
  platform::Trace::setSink({});
  // The refused label is the one move that writes a trace line; clamped numbers are silent.
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_NE(trace[0].find("Practice"), std::string::npos);
  EXPECT_EQ(clip.frameOfLabel("practice"), 4);
  // Frames count from 1, which leaves 0 free to mean an unknown label.
  EXPECT_EQ(clip.frameOfLabel("english"), 0);
}

TEST(MovieClip, AClipWithoutLabelsOrFramesOfItsOwn) {
  MovieClip single;
  EXPECT_EQ(single.totalFrames(), 1);
  EXPECT_EQ(single.currentLabel(), "");
  single.gotoAndStop(2);
  EXPECT_EQ(single.currentFrame(), 1);
  // A clip has at least one frame, even when asked for none.
  MovieClip none(0);
  EXPECT_EQ(none.totalFrames(), 1);
}
