#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/media/DecodedAudio.h"

namespace platform {

// Decodes a whole sound file in memory (MP3, WAV, Ogg and what else SDL_mixer reads). A file that
// is cut short, not a sound, or empty is an error, never a shorter sound.
class AudioDecoder {
 public:
  struct Result {
    std::shared_ptr<const DecodedAudio> audio;  // null on error
    std::string error;
  };
  static Result decode(std::span<const std::uint8_t> bytes);
};

}  // namespace platform
