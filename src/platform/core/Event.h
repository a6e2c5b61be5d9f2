#pragma once

#include <string>

namespace platform {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// An event with a string type. Subclasses carry data (mouse position, key code, bytes loaded...).
class Event {
 public:
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* ADDED = "added";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* SOUND_COMPLETE = "soundComplete";
  static constexpr const char* OPEN = "open";
  static constexpr const char* CLOSE = "close";
  static constexpr const char* CANCEL = "cancel";
  static constexpr const char* SELECT = "select";
  static constexpr const char* FULLSCREEN = "fullScreen";

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
  virtual ~Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  const std::string& type() const { return _type; }
  bool bubbles() const { return _bubbles; }
  bool cancelable() const { return _cancelable; }

  EventDispatcher* target() const { return _target; }
  EventDispatcher* currentTarget() const { return _currentTarget; }
  EventPhase eventPhase() const { return _phase; }

  // No further objects on the path hear the event; the rest of the current object's listeners do.
  void stopPropagation() { _stopped = true; }
  // No further listener hears the event, on this object or any other.
  void stopImmediatePropagation() { _stopped = _stoppedNow = true; }
  void preventDefault() { if (_cancelable) _defaultPrevented = true; }
  bool isDefaultPrevented() const { return _defaultPrevented; }

  template <class T>
  T* as() { return dynamic_cast<T*>(this); }
  template <class T>
  const T* as() const { return dynamic_cast<const T*>(this); }

 private:
  friend class EventDispatcher;
  std::string _type;
  bool _bubbles;
  bool _cancelable;
  bool _stopped = false;
  bool _stoppedNow = false;
  bool _defaultPrevented = false;
  EventDispatcher* _target = nullptr;
  EventDispatcher* _currentTarget = nullptr;
  EventPhase _phase = EventPhase::None;
};

// An event that carries one string, `data`, and the text events of loaders and fields.
class DataEvent : public Event {
 public:
  DataEvent(std::string type, std::string data, bool bubbles = false)
      : Event(std::move(type), bubbles), data(std::move(data)) {}
  std::string data;
};

}  // namespace platform
