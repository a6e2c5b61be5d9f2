#pragma once

namespace platform {

// Which edge of an auto-sized field stays put while its width follows the text.
enum class TextFieldAutoSize { NONE, LEFT, CENTER, RIGHT };

}  // namespace platform
