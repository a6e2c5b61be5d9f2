#pragma once

namespace platform {
class Bitmap;
class Sprite;
class TextField;
}  // namespace platform

// One entry of the word list beside the grid: its white box, the word as shown, and the tick that
// shows once the word is found.
struct WordBox {
  platform::Sprite* box = nullptr;
  platform::TextField* label = nullptr;
  platform::Bitmap* check = nullptr;
};
