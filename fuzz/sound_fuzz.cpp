// libFuzzer target for the decoding of sound files, which come from the content server:
// any bytes end in a decoded sound or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Trace.h"
#include "platform/media/AudioDecoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Decoding needs an open mixer, not a sound card.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::Trace::setSink([](const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto result = platform::AudioDecoder::decode({data, size});
  // A decoded sound is whole stereo frames.
  if (result.audio && result.audio->samples.size() % 2 != 0) std::abort();
  return 0;
}
