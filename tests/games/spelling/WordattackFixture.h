#pragma once

// The word attack on the shared game fixture: a topic of nine words (French values of at most ten
// characters), drops steered into chosen columns with chosen pictures, the world run frame by
// frame until the pit is still, and words handed to the field or typed on the physical keyboard.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GravityBox2DFixture.h"
#include "activity/Random.h"
#include "games/GameFixture.h"
#include "games/spelling/GravityBox2D.h"
#include "games/spelling/Wordattack.h"
#include "games/spelling/keyboard/KeyboardManager.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/text/TextField.h"
#include "platform/time/Timer.h"

namespace wordattack_test {

using game_test::Word;

inline constexpr std::uint32_t ENTER = 13, DOWN_ARROW = 40;

// A word with its French form, the tests' language.
inline Word word(const std::string& key, const std::string& french) {
  return Word{key, {{"english", key}, {"french", french}}};
}

class WordattackTest : public game_test::GameFixture {
 protected:
  static constexpr int TOPIC_WORDS = 9;
  static constexpr int MOST_FRAMES = 600;

  void SetUp() override {
    GameFixture::SetUp();
    topicWords = game_test::words(TOPIC_WORDS);
    writeTopic(topicWords);
  }
  void useWords(std::vector<Word> words) {
    topicWords = std::move(words);
    writeTopic(topicWords);
  }

  Wordattack& game() const { return static_cast<Wordattack&>(*activity); }
  Wordattack& load(const std::string& language = "french", AppCaller* app = nullptr) {
    return GameFixture::load<Wordattack>("Wordattack", language, app);
  }
  // Started with the instructions' button; the first box is item `item`, in column `column`.
  Wordattack& start(int item = 0, int column = 0, const std::string& language = "french", AppCaller* app = nullptr) {
    load(language, app);
    nextDrop(item, column);
    pressPopupButton();
    return game();
  }

  // The next drop shows item `item` in column `column`.
  void nextDrop(int item, int column) {
    const int count = static_cast<int>(topicWords.size());
    ASSERT_TRUE(gravity_test::seedFor([&] {
      const int drawnItem = static_cast<int>(std::floor(Random::random() * count));
      return drawnItem == item && gravity_test::columnOf(Random::random()) == column;
    }));
  }
  // A drop as the drop timer makes it, once the boxes in the pit have fallen below the line (a
  // box just dropped stands above it).
  void drop(int item, int column) {
    for (int frame = 0; frame < MOST_FRAMES && pit().checkLimit() < Wordattack::LIMIT; ++frame)
      advance(platform::Runtime::FRAME_MS);
    nextDrop(item, column);
    game().onFallingTimerTick();
  }
  // Frames go by until every box in the pit is static.
  void settle() {
    for (int frame = 0; frame < MOST_FRAMES; ++frame) {
      advance(platform::Runtime::FRAME_MS);
      bool still = true;
      for (const auto& box : pit()._boxBodyArray) still = still && box.body->type() == platform::BodyType::Static;
      if (still) return;
    }
    ADD_FAILURE() << "the pit did not come to rest in " << MOST_FRAMES << " frames";
  }

  // The text put into the field (the keyboard's caret at its end), then Enter on the physical
  // keyboard.
  void enter(const std::string& text) {
    field().setText(text);
    game()._keyboardManager->focusIn(field());
    key(ENTER);
  }
  std::string value(int item, const std::string& language = "french") const {
    return topicWords.at(item).forms.at(language);
  }

  GravityBox2D& pit() const { return *game()._gravityBox; }
  platform::TextField& field() const { return *game()._inputText; }
  std::vector<int> ids() const {
    std::vector<int> all;
    for (const auto& box : pit()._boxBodyArray) all.push_back(box.id);
    return all;
  }
  int boxesOf(int item) const {
    const std::vector<int> all = ids();
    return static_cast<int>(std::count(all.begin(), all.end(), item));
  }
  int plusOnes() const {
    int shown = 0;
    for (const auto& child : pit().children()) shown += child->name() == "plusOne";
    return shown;
  }
  double dropDelay() const { return game()._falling_timer->delay(); }
  bool dropping() const { return game()._falling_timer->running(); }

  // What was played but the silent sound of the first click.
  std::vector<std::string> answerSounds() const {
    std::vector<std::string> played = plays();
    std::erase(played, "common/empty.mp3");
    return played;
  }
  // The kind the pop-up was given last.
  int popupKind() const {
    for (auto line = trace.lines.rbegin(); line != trace.lines.rend(); ++line)
      if (line->rfind("setPopupAspect: ", 0) == 0) return std::stoi(line->substr(16));
    return -1;
  }

  std::vector<Word> topicWords;
};

}  // namespace wordattack_test
