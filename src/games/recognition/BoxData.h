#pragma once

namespace platform {
class Sprite;
}

// One open card of the memory game's current attempt, with the word it carries.
struct BoxData {
  BoxData(platform::Sprite* box, int index) : box(box), index(index) {}

  platform::Sprite* box;
  // The vocabulary index of the word the card shows, as picture or as written form.
  int index;
};
