/*
 * Stores type and flags; the dispatch state keeps its defaults until dispatchEvent.
 */
#include "platform/core/Event.h"

#include <utility>

namespace platform {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : _type(std::move(type)), _bubbles(bubbles), _cancelable(cancelable) {}

}  // namespace platform
