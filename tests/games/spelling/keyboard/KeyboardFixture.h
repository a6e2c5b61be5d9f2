#pragma once

// A keyboard on the game fixture's stage: the game's board with a keyboard container and one input
// field, the manager's events as they came, presses on keys found by their labels, and the check
// that nothing of the keyboard runs once it is disposed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/spelling/keyboard/KeyboardManager.h"
#include "platform/core/Event.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "games/GameFixture.h"
#include "platform/display/LiveWork.h"
#include "platform/display/Stage.h"
#include "support/HeadlessStage.h"

namespace keyboard_test {

inline constexpr const char* FONT = "fonts/comicbd.ttf";
inline const std::vector<std::string> ALL_EVENTS = {
    KeyboardManager::KEY_EVENT,           KeyboardManager::TEXT_CHANGE_EVENT,     KeyboardManager::TAB_KEY_PRESSED,
    KeyboardManager::KEYBOARD_VISIBLE_EVENT, KeyboardManager::KEYBOARD_HIDING_EVENT, KeyboardManager::KEYBOARD_HIDDEN_EVENT};

// Windows-style key codes of the stage's key events.
inline constexpr std::uint32_t BACKSPACE = 8, TAB = 9, SHIFT = 16, CAPS_LOCK = 20, SPACE = 32, LEFT = 37,
                               RIGHT = 39, DELETE = 46;

class KeyboardFixture : public game_test::GameFixture {
 public:
  using GameFixture::advance;
  using GameFixture::app;
  using GameFixture::key;
  using GameFixture::stage;
  using GameFixture::type;
  static constexpr double KEYBOARD_Y = 300;
  static constexpr double FIELD_X = 32, FIELD_Y = 100, FIELD_WIDTH = 400, FIELD_HEIGHT = 60;
  static constexpr int FIELD_FONT = 30;

  void SetUp() override {
    GameFixture::SetUp();
    fresh();
  }

  // A new board and a new manager, the old ones gone.
  void fresh() {
    manager.reset();
    if (board) stage->stage().removeChild(board);
    events.clear();
    board = stage->add(std::make_shared<platform::Sprite>());
    board->setName("board");
    zooming = board->addChild(std::make_shared<platform::Sprite>());
    zooming->setName("zooming");
    keyboardBox = board->addChild(std::make_shared<platform::Sprite>());
    keyboardBox->setName("keyboard");
    keyboardBox->setY(KEYBOARD_Y);
    manager = std::make_unique<KeyboardManager>(stage->stage());
    for (const std::string& type : ALL_EVENTS)
      manager->on(type, listening, [this, type](platform::Event&) { events.push_back(type); });
  }

  // A keyboard of the layout and one field in the zooming container, active, the keys on.
  void build(const std::vector<std::string>& layout, bool canBeHidden = false, bool hideable = false) {
    manager->createKeyboard(*keyboardBox, layout, FONT, canBeHidden, hideable, false, false);
    fieldBox = zooming->addChild(manager->createInputTextField("", FIELD_FONT, FIELD_X, FIELD_Y, FIELD_WIDTH,
                                                               FIELD_HEIGHT, FONT, false));
    field = dynamic_cast<platform::TextField*>(fieldBox->getChildByName("tf"));
    manager->setTextFitting(true);
    manager->declareZoomingContainer(*zooming);
    manager->declareKeyboardContainer(*board);
    manager->setActiveTextfield(field);
    manager->focusIn(*field);
    manager->openKeyboard();
    manager->changeText();
    events.clear();
  }

  // The first key whose label reads `label`.
  platform::Sprite& keyOf(const std::string& label) {
    for (const auto& k : manager->keys())
      if (labelOf(*k) == label) return *k;
    ADD_FAILURE() << "no key " << label;
    return *manager->keys().front();
  }
  static std::string labelOf(const platform::Sprite& key) {
    return dynamic_cast<platform::TextField*>(key.getChildByName("tx"))->text();
  }
  static double faceAlpha(const platform::Sprite& key, const char* face) { return key.getChildByName(face)->alpha(); }
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (const auto& k : manager->keys()) out.push_back(labelOf(*k));
    return out;
  }

  void press(const std::string& label) {
    const platform::Point at = stage->centerOf(keyOf(label));
    stage->press(at.x, at.y);
    stage->release(at.x, at.y);
  }
  void pressAll(const std::vector<std::string>& labels) {
    for (const auto& label : labels) press(label);
  }
  // A physical key that typed `character` (UTF-8), with no key code of its own.
  void typeCharacter(const std::string& character, std::uint32_t keyCode = 0) {
    stage->key(keyCode, codeOf(character));
  }
  static std::uint32_t codeOf(const std::string& character) {
    const auto* p = reinterpret_cast<const unsigned char*>(character.c_str());
    if (p[0] < 0x80) return p[0];
    if (p[0] < 0xE0) return ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    if (p[0] < 0xF0) return ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    return ((p[0] & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
  }
  void keyDown(std::uint32_t keyCode, std::uint32_t charCode = 0) {
    stage->stage().keyDown(platform::KeyboardEvent(platform::KeyboardEvent::KEY_DOWN, charCode, keyCode));
  }
  void keyUp(std::uint32_t keyCode, std::uint32_t charCode = 0) {
    stage->stage().keyUp(platform::KeyboardEvent(platform::KeyboardEvent::KEY_UP, charCode, keyCode));
  }

  // Writes the field's text and puts the caret after its first `caret` characters.
  void setText(const std::string& text, int caret) {
    field->setText(text);
    manager->focusIn(*field);
    for (int i = manager->caretPosition; i > caret; --i) press("Prev");
    events.clear();
  }

  // Disposes the keyboard and fails with whatever of it still runs: timers, tweens, stage listeners.
  void expectKeyboardStopped() {
    manager->disposeKeyboard();
    for (const std::string& work : platform::liveWorkOf(manager->scope())) ADD_FAILURE() << "still running: " << work;
    for (const std::string& work : platform::liveWorkOf(*board)) ADD_FAILURE() << "still running: " << work;
  }

  int count(const std::string& type) const { return int(std::count(events.begin(), events.end(), type)); }

  platform::Sprite* board = nullptr;
  platform::Sprite* zooming = nullptr;
  platform::Sprite* keyboardBox = nullptr;
  platform::Sprite* fieldBox = nullptr;
  platform::TextField* field = nullptr;
  platform::Scope listening;
  std::unique_ptr<KeyboardManager> manager;
  std::vector<std::string> events;
};

}  // namespace keyboard_test
