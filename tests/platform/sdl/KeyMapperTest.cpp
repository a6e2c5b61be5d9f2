/*
 * These tests feed hand-made SDL events to a key mapper and compare the key strokes that come out,
 * each with a key code, a character code and modifiers. SDL reports a key and the text it types as
 * separate events, so the mapper has to join them. A printable key press is therefore held back
 * until its text or some later event settles it, and flush releases what is still waiting. The
 * second test checks the key code table alone, without any event sequence.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/KeyMapper.h"

using platform::KeyMapper;
using platform::KeyStroke;

namespace platform {
// Must be in the namespace of KeyStroke, because googletest finds PrintTo through the argument's
// type. A failed comparison then prints, for example, "down 65/65 shift" instead of raw bytes.
void PrintTo(const KeyStroke& s, std::ostream* os) {
  *os << (s.down ? "down " : "up ") << s.keyCode << "/" << s.charCode << (s.shift ? " shift" : "")
      << (s.ctrl ? " ctrl" : "") << (s.alt ? " alt" : "");
}
}  // namespace platform

namespace {

SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
  // Zeroing first gives every field not set here a fixed value, which also leaves `repeat` at 0
  // for the repeated presses in the table.
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  return e;
}
SDL_Event down(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
  return key(SDL_KEYDOWN, sym, scancode, mod);
}
SDL_Event up(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
  return key(SDL_KEYUP, sym, scancode, mod);
}
// Copies at most one byte less than the field holds; as the event was zeroed, the text stays
// terminated even when cut. Committed and pre-edit text live in different members of the event,
// hence the two branches.
SDL_Event textOf(Uint32 type, const char* utf8) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_TEXTINPUT)
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
  else
    std::strncpy(e.edit.text, utf8, sizeof(e.edit.text) - 1);
  return e;
}
SDL_Event text(const char* utf8) { return textOf(SDL_TEXTINPUT, utf8); }
SDL_Event editing(const char* utf8) { return textOf(SDL_TEXTEDITING, utf8); }

// Short forms for the expected table: `d` is a key going down and `u` one coming up, with the key
// code first and the character second.
KeyStroke d(std::uint32_t keyCode, std::uint32_t charCode, bool shift = false, bool ctrl = false, bool alt = false) {
  return {true, keyCode, charCode, shift, ctrl, alt};
}
KeyStroke u(std::uint32_t keyCode, std::uint32_t charCode, bool shift = false, bool ctrl = false, bool alt = false) {
  return {false, keyCode, charCode, shift, ctrl, alt};
}

}  // namespace

TEST(KeyMapper, KeySequences) {
  struct Case {
    std::string name;
    std::vector<SDL_Event> events;
    std::vector<KeyStroke> strokes;
  };
  const auto A = SDL_SCANCODE_A;
  // A release has no text of its own, so it repeats the character of its press: "a" gives d(65,
  // 'a') and later u(65, 'a'). For the dead key, the release arrives before any text, so its press
  // comes out first as d(219, 0); the following E then receives the "é" as d(69, 0xE9). Text with
  // no key waiting gives one press per character, with key code 0 and no release.
  const std::vector<Case> cases = {
      {"a letter, held and repeated",
       {down(SDLK_a, A), text("a"), down(SDLK_a, A), text("a"), up(SDLK_a, A)},
       {d(65, 'a'), d(65, 'a'), u(65, 'a')}},
      {"Shift and a letter",
       {down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), down(SDLK_a, A, KMOD_LSHIFT), text("A"),
        up(SDLK_a, A, KMOD_LSHIFT), up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT)},
       {d(16, 0, true), d(65, 'A', true), u(65, 'A', true), u(16, 0)}},
      {"an accented key of its own",
       {down(0xE9, SDL_SCANCODE_2), text("é"), up(0xE9, SDL_SCANCODE_2)},
       {d(50, 0xE9), u(50, 0xE9)}},
      {"a dead key, then the letter it accents",
       {down(0xB4, SDL_SCANCODE_LEFTBRACKET), up(0xB4, SDL_SCANCODE_LEFTBRACKET), down(SDLK_e, SDL_SCANCODE_E),
        text("é")},
       {d(219, 0), u(219, 0), d(69, 0xE9)}},
      {"a digit on a layout that prints another character there",
       {down('&', SDL_SCANCODE_1), text("&")},
       {d(49, '&')}},
      {"a letter of another alphabet", {down(0x444, A), text("ф")}, {d(65, 0x444)}},
      {"Space", {down(SDLK_SPACE, SDL_SCANCODE_SPACE), text(" ")}, {d(32, 32)}},
      {"Backspace, Enter, Tab, Delete and Escape type their control characters",
       {down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), up(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE),
        down(SDLK_RETURN, SDL_SCANCODE_RETURN), down(SDLK_TAB, SDL_SCANCODE_TAB),
        down(SDLK_DELETE, SDL_SCANCODE_DELETE), down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)},
       {d(8, 8), u(8, 8), d(13, 13), d(9, 9), d(46, 127), d(27, 27)}},
      {"arrows type nothing",
       {down(SDLK_LEFT, SDL_SCANCODE_LEFT), down(SDLK_UP, SDL_SCANCODE_UP), down(SDLK_RIGHT, SDL_SCANCODE_RIGHT),
        down(SDLK_DOWN, SDL_SCANCODE_DOWN)},
       {d(37, 0), d(38, 0), d(39, 0), d(40, 0)}},
      {"Ctrl with a letter goes down at once, naming the letter",
       {down(SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL), down(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL)},
       {d(17, 0, false, true), d(67, 'c', false, true)}},
      {"AltGr still types", {down(SDLK_e, SDL_SCANCODE_E, KMOD_RALT), text("€")}, {d(69, 0x20AC, false, false, true)}},
      {"input method: pre-edit ignored, each committed character typed",
       {editing("に"), editing("にほ"), text("日本")},
       {d(0, 0x65E5), d(0, 0x672C)}},
      {"a key whose text never came goes down without a character", {down(SDLK_a, A)}, {d(65, 0)}},
  };
  for (const auto& c : cases) {
    // The mapper remembers keys between events, so each case needs a new one.
    KeyMapper mapper;
    std::vector<KeyStroke> strokes;
    for (const auto& e : c.events) {
      auto out = mapper.feed(e);
      strokes.insert(strokes.end(), out.begin(), out.end());
    }
    // Has to follow the last event: a press still waiting for text comes out only here, as in the
    // last case, where A goes down with character 0.
    auto rest = mapper.flush();
    strokes.insert(strokes.end(), rest.begin(), rest.end());
    EXPECT_EQ(strokes, c.strokes) << c.name;
  }
}

TEST(KeyMapper, KeyCodesOfOtherKeys) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    std::uint32_t keyCode;
  };
  // Letters take their code from the symbol: Z in the place of W gives 90. Digits go by place
  // instead, as the table above shows, where the key that types "&" at the 1 position gives 49.
  const std::vector<Case> cases = {
      {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20}, {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
      {SDLK_LALT, SDL_SCANCODE_LALT, 18},         {SDLK_HOME, SDL_SCANCODE_HOME, 36},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34}, {SDLK_KP_5, SDL_SCANCODE_KP_5, 101},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13}, {SDLK_F5, SDL_SCANCODE_F5, 116},
      {SDLK_z, SDL_SCANCODE_W, 90},  // a letter follows the layout, not the place
      {SDLK_0, SDL_SCANCODE_0, 48},               {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
      {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
  };
  for (const auto& c : cases) {
    // keyCodeOf is given only a symbol and a scancode here; modifiers stay 0.
    SDL_Keysym k{};
    k.sym = c.sym;
    k.scancode = c.scancode;
    EXPECT_EQ(KeyMapper::keyCodeOf(k), c.keyCode) << SDL_GetScancodeName(c.scancode);
  }
}
