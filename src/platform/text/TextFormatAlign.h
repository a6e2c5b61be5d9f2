/*
 * Names the four horizontal alignments that a text format can carry.
 */
#pragma once

namespace platform {

enum class TextFormatAlign { LEFT, CENTER, RIGHT, JUSTIFY };

}  // namespace platform
