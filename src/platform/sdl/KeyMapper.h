#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace platform {

// One key going down or up, with Windows-style key codes (Backspace 8, Enter 13, Shift 16,
// arrows 37-40, Delete 46, digits 48-57, letters 65-90) and the character typed (0 for none).
struct KeyStroke {
  bool down = true;
  std::uint32_t keyCode = 0;
  std::uint32_t charCode = 0;
  bool shift = false, ctrl = false, alt = false;
  bool operator==(const KeyStroke&) const = default;
};

// Turns SDL key and text events into key strokes, one key-down per typed character. A key that
// types holds its key-down back until SDL's text event says which character it typed, so that
// accented, shifted and non-Latin characters come with their own code; characters that arrive
// without a key (an input method's commit) come with key code 0. Input method pre-edit text is
// not typed.
class KeyMapper {
 public:
  std::vector<KeyStroke> feed(const SDL_Event& event);
  // Sends a held key-down that got no text (a dead key, say) without a character. Call once the
  // queue of SDL events is empty.
  std::vector<KeyStroke> flush();

  static std::uint32_t keyCodeOf(const SDL_Keysym& key);

 private:
  void keyDown(const SDL_KeyboardEvent& key, std::vector<KeyStroke>& out);
  void keyUp(const SDL_KeyboardEvent& key, std::vector<KeyStroke>& out);
  void text(const char* utf8, std::vector<KeyStroke>& out);
  void emitDown(KeyStroke stroke, SDL_Scancode scancode, std::vector<KeyStroke>& out);

  struct Held {
    KeyStroke stroke;
    SDL_Scancode scancode;
  };
  std::optional<Held> _held;
  // The character each key typed when it went down, for its key-up.
  std::map<SDL_Scancode, std::uint32_t> _typed;
};

}  // namespace platform
