#pragma once

namespace platform {

// The pointer the stage wants shown: BUTTON and HAND are the hand, IBEAM the text cursor.
enum class MouseCursor { AUTO, ARROW, BUTTON, HAND, IBEAM };

}  // namespace platform
