#pragma once

// The typing games (dictation, labelling) on the shared game fixture: what their pop-up shows,
// presses on their on-screen keys found by label, and the answer sounds played.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "activity/CorvessaPopupCreator.h"
#include "games/GameFixture.h"
#include "games/spelling/keyboard/KeyboardManager.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"
#include "support/HeadlessStage.h"

namespace typing_test {

inline constexpr const char* CORRECT = "common/correct.mp3";
inline constexpr const char* WRONG = "common/wrong.mp3";
inline constexpr std::uint32_t ENTER = 13, TAB = 9, BACKSPACE = 8;

class TypingGameFixture : public game_test::GameFixture {
 protected:
  platform::Sprite& popup() const { return *activity->_vocab_instr_popup->getPopupSprite(); }
  bool popupShown() const { return popup().parent() == activity.get(); }
  std::string popupTitle() const {
    for (const auto& child : popup().children())
      if (auto* field = dynamic_cast<platform::TextField*>(child.get());
          field && field != &activity->_vocab_instr_popup->getBodyText())
        return field->text();
    return "";
  }
  std::string popupBody() const { return activity->_vocab_instr_popup->getBodyText().text(); }

  // The answer sounds played since the last clearPlays(), in order.
  std::vector<std::string> answerSounds() const {
    std::vector<std::string> out;
    for (const std::string& played : plays())
      if (played == CORRECT || played == WRONG) out.push_back(played);
    return out;
  }

  // Presses the on-screen keys that type `text`, one per character ("Space" for a blank).
  static void pressKeys(KeyboardManager& km, platform::HeadlessStage& on, const std::string& text) {
    for (const std::string& character : platform::Unicode::codePoints(text)) {
      const std::string label = character == " " ? "Space" : character;
      const platform::Sprite* found = nullptr;
      for (const auto& k : km.keys())
        if (auto* tx = dynamic_cast<platform::TextField*>(k->getChildByName("tx")); tx && tx->text() == label) {
          found = k.get();
          break;
        }
      if (!found) {
        ADD_FAILURE() << "no key " << label;
        continue;
      }
      const platform::Point at = on.centerOf(*found);
      on.press(at.x, at.y);
      on.release(at.x, at.y);
    }
  }
};

}  // namespace typing_test
