#pragma once

#include "platform/core/Event.h"

namespace platform {

class InteractiveObject;

// A pointer event. localX/localY are in the target's coordinates, stageX/stageY in the stage's.
class MouseEvent : public Event {
 public:
  static constexpr const char* CLICK = "click";
  static constexpr const char* DOUBLE_CLICK = "doubleClick";
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* MOUSE_OVER = "mouseOver";  // bubbles
  static constexpr const char* MOUSE_OUT = "mouseOut";    // bubbles
  static constexpr const char* ROLL_OVER = "rollOver";    // to each object the pointer enters
  static constexpr const char* ROLL_OUT = "rollOut";      // to each object the pointer leaves

  explicit MouseEvent(std::string type, bool bubbles = true, double localX = 0, double localY = 0,
                      InteractiveObject* relatedObject = nullptr)
      : Event(std::move(type), bubbles), localX(localX), localY(localY), relatedObject(relatedObject) {}

  double localX = 0, localY = 0;
  double stageX = 0, stageY = 0;
  // For over/out and roll events: the object the pointer comes from or goes to.
  InteractiveObject* relatedObject = nullptr;
  bool buttonDown = false;
  bool shiftKey = false, ctrlKey = false, altKey = false;
};

}  // namespace platform
