#include "platform/media/SdlMicrophoneSource.h"

#include <SDL.h>

#include "platform/core/Trace.h"

namespace platform {

namespace {
constexpr Uint16 DEVICE_BUFFER_FRAMES = 1024;

bool audioStarted() {
  if (SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
  Trace::line(std::string("microphone: no audio: ") + SDL_GetError());
  return false;
}
}  // namespace

SdlMicrophoneSource::~SdlMicrophoneSource() { close(); }

bool SdlMicrophoneSource::available() {
  // -1 means SDL cannot count the devices, not that there is none: the default one may still open.
  return audioStarted() && SDL_GetNumAudioDevices(1) != 0;
}

bool SdlMicrophoneSource::open(int rateHz) {
  close();
  if (!audioStarted()) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = rateHz;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = DEVICE_BUFFER_FRAMES;
  // No callback: SDL queues the samples. No changes allowed: SDL converts to this format.
  SDL_AudioSpec got{};
  _device = SDL_OpenAudioDevice(nullptr, 1, &wanted, &got, 0);
  if (_device == 0) {
    Trace::line(std::string("microphone: cannot open the capture device: ") + SDL_GetError());
    return false;
  }
  SDL_PauseAudioDevice(_device, 0);
  return true;
}

void SdlMicrophoneSource::close() {
  if (_device == 0) return;
  SDL_CloseAudioDevice(_device);
  _device = 0;
}

void SdlMicrophoneSource::read(std::vector<float>& samples) {
  if (_device == 0) return;
  const Uint32 bytes = SDL_GetQueuedAudioSize(_device);
  if (bytes < sizeof(float)) return;
  const std::size_t first = samples.size();
  samples.resize(first + bytes / sizeof(float));
  const Uint32 got = SDL_DequeueAudio(_device, samples.data() + first, static_cast<Uint32>((samples.size() - first) * sizeof(float)));
  samples.resize(first + got / sizeof(float));
}

}  // namespace platform
