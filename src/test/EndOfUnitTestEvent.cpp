/*
 * Passes type and flags unchanged to the base event, adding nothing.
 */
#include "test/EndOfUnitTestEvent.h"

#include <utility>

EndOfUnitTestEvent::EndOfUnitTestEvent(std::string type, bool bubbles, bool cancelable)
    : platform::Event(std::move(type), bubbles, cancelable) {}
