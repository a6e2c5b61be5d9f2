/*
 * Pairs SDL key events with the text events that follow them. A key-down that should type is
 * parked in _held; text() completes it with the first character, or flush() releases it without
 * one. Both keyDown() and keyUp() flush first, so strokes leave in the order the keys moved. Each
 * key-down sent for a key passes through emitDown(), which records its character by scancode in
 * _typed, and keyUp() takes it from there.
 */
#include "platform/sdl/KeyMapper.h"

namespace platform {

namespace {

// Windows key codes of keys that are not letters.
const std::map<SDL_Keycode, std::uint32_t>& namedKeys() {
  static const std::map<SDL_Keycode, std::uint32_t> keys = {
      {SDLK_BACKSPACE, 8},  {SDLK_TAB, 9},         {SDLK_RETURN, 13},     {SDLK_KP_ENTER, 13},
      {SDLK_LSHIFT, 16},    {SDLK_RSHIFT, 16},     {SDLK_LCTRL, 17},      {SDLK_RCTRL, 17},
      {SDLK_LALT, 18},      {SDLK_RALT, 18},       {SDLK_PAUSE, 19},      {SDLK_CAPSLOCK, 20},
      {SDLK_ESCAPE, 27},    {SDLK_SPACE, 32},      {SDLK_PAGEUP, 33},     {SDLK_PAGEDOWN, 34},
      {SDLK_END, 35},       {SDLK_HOME, 36},       {SDLK_LEFT, 37},       {SDLK_UP, 38},
      {SDLK_RIGHT, 39},     {SDLK_DOWN, 40},       {SDLK_INSERT, 45},     {SDLK_DELETE, 46},
      {SDLK_LGUI, 91},      {SDLK_RGUI, 92},       {SDLK_APPLICATION, 93}, {SDLK_KP_0, 96},
      {SDLK_KP_1, 97},      {SDLK_KP_2, 98},       {SDLK_KP_3, 99},       {SDLK_KP_4, 100},
      {SDLK_KP_5, 101},     {SDLK_KP_6, 102},      {SDLK_KP_7, 103},      {SDLK_KP_8, 104},
      {SDLK_KP_9, 105},     {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109},
      {SDLK_KP_PERIOD, 110}, {SDLK_KP_DIVIDE, 111}, {SDLK_F1, 112},       {SDLK_F2, 113},
      {SDLK_F3, 114},       {SDLK_F4, 115},        {SDLK_F5, 116},        {SDLK_F6, 117},
      {SDLK_F7, 118},       {SDLK_F8, 119},        {SDLK_F9, 120},        {SDLK_F10, 121},
      {SDLK_F11, 122},      {SDLK_F12, 123},       {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145},
  };
  return keys;
}

// Keys named by their place on the keyboard, whatever the layout prints on them.
const std::map<SDL_Scancode, std::uint32_t>& placedKeys() {
  static const std::map<SDL_Scancode, std::uint32_t> keys = {
      {SDL_SCANCODE_0, 48},         {SDL_SCANCODE_1, 49},          {SDL_SCANCODE_2, 50},
      {SDL_SCANCODE_3, 51},         {SDL_SCANCODE_4, 52},          {SDL_SCANCODE_5, 53},
      {SDL_SCANCODE_6, 54},         {SDL_SCANCODE_7, 55},          {SDL_SCANCODE_8, 56},
      {SDL_SCANCODE_9, 57},         {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_EQUALS, 187},
      {SDL_SCANCODE_COMMA, 188},    {SDL_SCANCODE_MINUS, 189},     {SDL_SCANCODE_PERIOD, 190},
      {SDL_SCANCODE_SLASH, 191},    {SDL_SCANCODE_GRAVE, 192},     {SDL_SCANCODE_LEFTBRACKET, 219},
      {SDL_SCANCODE_BACKSLASH, 220}, {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222},
      {SDL_SCANCODE_NONUSBACKSLASH, 226},
  };
  return keys;
}

// The character of keys that type one without a text event.
std::uint32_t controlCharOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_DELETE: return 127;
    default: return 0;
  }
}

// Whether SDL follows the key with a text event: character keys and the keypad's characters.
bool typesText(SDL_Keycode sym) {
  // Printable ASCII lies from space up to just below Delete. Above that, symbols without the
  // scancode bit are characters too, such as é on a French layout.
  if (sym >= SDLK_SPACE && sym < SDLK_DELETE) return true;
  if (sym > SDLK_DELETE && !(sym & SDLK_SCANCODE_MASK)) return true;
  // The range from KP_1 to KP_PERIOD includes KP_0, which SDL numbers after KP_9. Keypad Enter
  // lies outside it and gets its character from controlCharOf().
  return (sym >= SDLK_KP_1 && sym <= SDLK_KP_PERIOD) || sym == SDLK_KP_DIVIDE || sym == SDLK_KP_MULTIPLY ||
         sym == SDLK_KP_MINUS || sym == SDLK_KP_PLUS;
}

// The ASCII character of a letter or digit key pressed with Ctrl or Alt, which SDL types no text
// for: shortcuts still tell which letter they are.
std::uint32_t shortcutCharOf(const SDL_Keysym& key) {
  const bool shift = key.mod & KMOD_SHIFT;
  // SDL names letter keys by their lower-case character, so Shift+A is 97 - 32 = 65. Caps Lock is
  // not considered.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<std::uint32_t>(shift ? key.sym - 32 : key.sym);
  if (key.sym >= SDLK_0 && key.sym <= SDLK_9 && !shift) return static_cast<std::uint32_t>(key.sym);
  return 0;
}

// Decodes zero-terminated UTF-8 to code points, dropping broken sequences. For é, bytes C3 A9: one
// extra byte, C3 & 1F = 3, then (3 << 6) | 29 = E9, which is 233.
std::vector<std::uint32_t> decodeUtf8(const char* text) {
  std::vector<std::uint32_t> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s) {
    std::uint32_t cp = *s;
    int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
    if (cp >= 0x80 && cp < 0xC0) {  // a stray continuation byte
      ++s;
      continue;
    }
    if (extra) cp &= 0x3F >> extra;
    ++s;
    bool whole = true;
    for (int i = 0; i < extra; ++i, ++s) {
      // The byte that breaks a sequence is not consumed, so the outer loop reads it afresh. The
      // terminating zero fails this test as well, which keeps a cut-off sequence from running past
      // the end.
      if ((*s & 0xC0) != 0x80) {
        whole = false;
        break;
      }
      cp = (cp << 6) | (*s & 0x3F);
    }
    if (whole) out.push_back(cp);
  }
  return out;
}

// Leaves charCode at 0; the callers fill it in once they know the character.
KeyStroke strokeOf(const SDL_KeyboardEvent& key, bool down) {
  KeyStroke s;
  s.down = down;
  s.keyCode = KeyMapper::keyCodeOf(key.keysym);
  s.shift = key.keysym.mod & KMOD_SHIFT;
  s.ctrl = key.keysym.mod & KMOD_CTRL;
  s.alt = key.keysym.mod & KMOD_ALT;
  return s;
}

}  // namespace

// The order of the lookups matters. On a French layout M sits at the semicolon's place: the symbol
// test gives 77 before placedKeys() could answer 186. The unshifted top-row 1 key there has the
// symbol &, matches neither of the first two tests, and gets 49 from its place. An unknown key
// gives 0.
std::uint32_t KeyMapper::keyCodeOf(const SDL_Keysym& key) {
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<std::uint32_t>(key.sym - SDLK_a + 65);
  if (auto named = namedKeys().find(key.sym); named != namedKeys().end()) return named->second;
  if (auto placed = placedKeys().find(key.scancode); placed != placedKeys().end()) return placed->second;
  // A letter of another alphabet: the Latin letter at the same place.
  if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
    return static_cast<std::uint32_t>(key.scancode - SDL_SCANCODE_A + 65);
  return 0;
}

// The result may be empty, as for a key-down that waits for its text, or hold several strokes when
// a parked key is released first.
std::vector<KeyStroke> KeyMapper::feed(const SDL_Event& event) {
  std::vector<KeyStroke> out;
  switch (event.type) {
    case SDL_KEYDOWN: keyDown(event.key, out); break;
    case SDL_KEYUP: keyUp(event.key, out); break;
    case SDL_TEXTINPUT: text(event.text.text, out); break;
    default: break;  // SDL_TEXTEDITING among them: pre-edit text is not typed yet
  }
  return out;
}

std::vector<KeyStroke> KeyMapper::flush() {
  std::vector<KeyStroke> out;
  if (_held) {
    emitDown(_held->stroke, _held->scancode, out);
    _held.reset();
  }
  return out;
}

void KeyMapper::emitDown(KeyStroke stroke, SDL_Scancode scancode, std::vector<KeyStroke>& out) {
  // A repeating key overwrites its entry, so the key-up carries the character of the last repeat.
  _typed[scancode] = stroke.charCode;
  out.push_back(stroke);
}

void KeyMapper::keyDown(const SDL_KeyboardEvent& key, std::vector<KeyStroke>& out) {
  auto flushed = flush();
  out.insert(out.end(), flushed.begin(), flushed.end());

  KeyStroke stroke = strokeOf(key, true);
  const Uint16 mod = key.keysym.mod;
  // AltGr (right Alt, or Ctrl with it) still types characters; other Ctrl and Alt chords do not.
  const bool altGr = mod & (KMOD_RALT | KMOD_MODE);
  // AltGr may arrive as Ctrl plus right Alt, so it is ruled out first; otherwise its characters
  // would be taken for shortcuts. Ctrl+C is a chord and goes out at once with key code 67 and
  // character 99.
  const bool chord = !altGr && (mod & (KMOD_CTRL | KMOD_LALT | KMOD_GUI));
  if (typesText(key.keysym.sym) && !chord) {
    _held = Held{stroke, key.keysym.scancode};
    return;
  }
  stroke.charCode = chord ? shortcutCharOf(key.keysym) : controlCharOf(key.keysym.sym);
  emitDown(stroke, key.keysym.scancode, out);
}

void KeyMapper::keyUp(const SDL_KeyboardEvent& key, std::vector<KeyStroke>& out) {
  auto flushed = flush();
  out.insert(out.end(), flushed.begin(), flushed.end());

  KeyStroke stroke = strokeOf(key, false);
  // Looked up by scancode, because the release event carries no text. A key with no recorded
  // character keeps 0.
  if (auto typed = _typed.find(key.keysym.scancode); typed != _typed.end()) {
    stroke.charCode = typed->second;
    _typed.erase(typed);
  }
  out.push_back(stroke);
}

void KeyMapper::text(const char* utf8, std::vector<KeyStroke>& out) {
  for (std::uint32_t cp : decodeUtf8(utf8)) {
    // Only the first character belongs to the parked key. If one event brings "ab", a gets the
    // key's code and b goes out with key code 0, without an entry in _typed because no key-up will
    // ask for it.
    if (_held) {
      KeyStroke stroke = _held->stroke;
      stroke.charCode = cp;
      emitDown(stroke, _held->scancode, out);
      _held.reset();
    } else {
      KeyStroke stroke;
      stroke.charCode = cp;
      out.push_back(stroke);
    }
  }
}

}  // namespace platform
