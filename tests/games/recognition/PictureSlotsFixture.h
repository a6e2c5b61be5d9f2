#pragma once

// Listening or Matchup on the game fixture, with a ten-word topic in four scripts, and ways to
// drag its tiles into its slots.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/CorvessaPopupCreator.h"
#include "games/GameFixture.h"
#include "games/recognition/Listening.h"
#include "games/recognition/Matchup.h"
#include "platform/anim/AnimatedSprite.h"
#include "platform/display/Bitmap.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/TextField.h"

namespace picture_slots_test {

using game_test::scriptLanguages;
using game_test::textsUnder;
using game_test::Word;
using game_test::words;

constexpr double LOCK_MS = 400;
constexpr double RESULT_MS = 4000;

template <class Game>
const char* classNameOf();
template <>
inline const char* classNameOf<Listening>() { return "Listening"; }
template <>
inline const char* classNameOf<Matchup>() { return "Matchup"; }

template <class Game>
class PictureSlotsTest : public game_test::GameFixture {
 public:
  void SetUp() override {
    GameFixture::SetUp();
    useWords(words(10));
  }

  void useWords(const std::vector<Word>& topicWords) { writeTopic(topicWords, scriptLanguages()); }

  Game& game() const { return static_cast<Game&>(*activity); }
  Game& create(const std::string& language = "french", AppCaller* app = nullptr) {
    return GameFixture::create<Game>(classNameOf<Game>(), language, app);
  }
  Game& load(const std::string& language = "french", AppCaller* app = nullptr) {
    return GameFixture::load<Game>(classNameOf<Game>(), language, app);
  }
  // Started from the instructions' button, the board dealt and its words faded in.
  Game& start(const std::string& language = "french", AppCaller* app = nullptr) {
    GameFixture::start<Game>(classNameOf<Game>(), language, app);
    advance(400);
    return game();
  }

  platform::Sprite& tile(int t) const { return *game()._drags.at(t); }
  platform::Sprite& slot(int g) const { return *game()._targets.at(g); }
  // The first slot showing the item of tile t that holds nothing yet.
  int homeSlotOf(int t) const {
    const int item = game().arrIndexesDrags.at(t);
    for (int g = 0; g < 10; ++g)
      if (game().arrIndexesDrops[g] == item && !game().arrSlots[g]) return g;
    return -1;
  }
  std::string wordOf(int item) const { return activity->_gameAssetsLoader->getVocabData(item, "value"); }

  // Grabs tile t at its middle and lets go over the middle of slot g, then waits.
  void dropOn(int t, int g, double waitMs = LOCK_MS + 100) {
    drag(tile(t), slot(g));
    advance(waitMs);
  }
  void dropAt(int t, double x, double y, double waitMs = LOCK_MS + 100) {
    drag(tile(t), x, y);
    advance(waitMs);
  }
  // Every tile not yet seated into a free slot of its own word.
  void solve() {
    for (int t = 0; t < 10; ++t)
      if (!seated(t)) dropOn(t, homeSlotOf(t));
  }
  // Every tile into a slot of its word but the last two, which are swapped: a full board with two
  // reds. The last drop waits `waitMs`.
  void swapLastTwo(double waitMs) {
    for (int t = 0; t < 10; ++t) dropOn(t, homeSlotOf(t == 8 ? 9 : t == 9 ? 8 : t), t == 9 ? waitMs : LOCK_MS + 100);
  }
  bool seated(int t) const {
    return std::find(game().arrSlots.begin(), game().arrSlots.end(), &tile(t)) != game().arrSlots.end();
  }
  double mark(int t, const char* name) const { return tile(t).getChildByName(name)->alpha(); }

  // The answers' sounds played so far, and the words' recordings.
  std::vector<std::string> answerSounds() const { return playsWhere(true); }
  std::vector<std::string> recordings() const { return playsWhere(false); }
  std::vector<std::string> playsWhere(bool packaged) const {
    std::vector<std::string> found;
    for (const std::string& source : plays())
      if (source.starts_with("common/") == packaged) found.push_back(source);
    return found;
  }
  // Where tile t's word is recorded.
  std::string recordingOf(int t) const {
    return recordingUrl(activity->_gameAssetsLoader->getVocabData(game().arrIndexesDrags.at(t), "key"));
  }
  int playsOf(const std::string& source) const {
    return static_cast<int>(std::count(plays().begin(), plays().end(), source));
  }
  // The mascot's animation: "fish_good_mc" after a right answer, "fish_sad_mc" or
  // "fish_tongue_mc" after a wrong one; empty before the mascot comes.
  std::string fishAnimation() const {
    for (const auto& child : activity->children())
      if (auto* fish = dynamic_cast<const platform::AnimatedSprite*>(child.get())) return fish->currentAnimation();
    return "";
  }
};

}  // namespace picture_slots_test
