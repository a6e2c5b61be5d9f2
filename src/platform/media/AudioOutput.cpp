/*
 * Plays decoded sounds and generated sample streams through SDL_mixer, or lets them run on timers
 * alone when no real device is to be used. The mixer opens on the first call that needs it, and
 * the outcome of that one attempt stands from then on. A sound on the device holds a voice slot
 * from its start until its end has been delivered. The audio thread runs the two mixer callbacks,
 * which touch only state guarded by a lock or atomic. Ends are queued there and delivered by
 * poll() on the main thread, which also calls the generators, so listeners run on the main thread.
 */
#include "platform/media/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>

#include "platform/core/Trace.h"
#include "platform/media/DecodedAudio.h"
#include "platform/media/SampleDataEvent.h"
#include "platform/media/SoundChannel.h"

namespace platform {

// The samples of a generated sound on their way from the main thread to the audio thread.
struct GeneratedStream {
  AudioOutput::Generator request;  // main thread only
  double position = 0;             // frames asked for so far; main thread only
  bool ended = false;              // main thread only: the last answer has come

  std::mutex lock;
  std::deque<float> buffer;  // guarded by lock
  bool last = false;         // guarded by lock: nothing follows what is in the buffer
  // Set by the audio thread once it has taken the last sample, and read by the main thread without
  // the lock.
  std::atomic<bool> drained{false};
};

namespace {

constexpr int MIXER_CHANNELS = 32;
// About 23 ms of sound for each mix at 44.1 kHz.
constexpr int CHUNK_FRAMES = 1024;
constexpr std::size_t SILENCE_FRAMES = 1024;
constexpr const char* DUMMY_DRIVER = "dummy";

double clockNow() { return Runtime::instance().now(); }

double framesToMs(std::size_t frames) { return frames * 1000.0 / DecodedAudio::RATE; }

// Audio thread: writes the generated samples in place of the silent chunk the channel loops over.
void fillGenerated(int, void* out, int bytes, void* udata) {
  auto* stream = static_cast<GeneratedStream*>(udata);
  float* samples = static_cast<float*>(out);
  const std::size_t wanted = static_cast<std::size_t>(bytes) / sizeof(float);
  std::lock_guard<std::mutex> hold(stream->lock);
  // A mix of 8192 bytes wants 2048 floats; if the buffer holds 1500, those are copied and the
  // other 548 are set to zero. Running short does not end the sound: only an empty buffer with
  // `last` set does, so a late generator causes a gap and playing goes on.
  const std::size_t taken = std::min(wanted, stream->buffer.size());
  std::copy_n(stream->buffer.begin(), taken, samples);
  stream->buffer.erase(stream->buffer.begin(), stream->buffer.begin() + static_cast<std::ptrdiff_t>(taken));
  std::fill(samples + taken, samples + wanted, 0.0f);
  if (stream->last && stream->buffer.empty()) stream->drained = true;
}

}  // namespace

struct AudioOutput::Device {
  struct Voice {
    std::shared_ptr<SoundChannel> channel;
    Mix_Chunk* chunk = nullptr;  // a view on the channel's decoded samples; null for a generated sound
  };
  // Indexed by mixer channel number. A slot stays taken after the sound stops, until deliverEnds()
  // has handled the queued end.
  std::vector<Voice> voices = std::vector<Voice>(MIXER_CHANNELS);
  std::vector<float> silenceSamples = std::vector<float>(SILENCE_FRAMES * DecodedAudio::CHANNELS, 0.0f);
  Mix_Chunk* silence = nullptr;

  std::mutex endedLock;
  std::vector<int> ended;  // mixer channels that stopped, guarded by endedLock
};

namespace {
AudioOutput::Device* openDevice = nullptr;

// Audio thread, or the main thread inside Mix_HaltChannel: exactly once per play of a channel.
void onChannelFinished(int mixerChannel) {
  // Only the number is queued here, because SDL_mixer forbids calling its functions from this
  // callback and listeners must run on the main thread.
  if (!openDevice) return;
  std::lock_guard<std::mutex> hold(openDevice->endedLock);
  openDevice->ended.push_back(mixerChannel);
}
}  // namespace

AudioOutput& AudioOutput::instance() {
  static AudioOutput output;
  return output;
}

AudioOutput::AudioOutput() {
  _live.start([this](const LiveOwners& owners, std::vector<std::string>& lines) { reportLive(owners, lines); });
}

// Adds a line for each playing channel that `owners` can tie to an owner, either directly or
// through attribution(). Channels without one are left out. Sounds running on timers are in
// `_silent`, those on the mixer in the voice table.
void AudioOutput::reportLive(const LiveOwners& owners, std::vector<std::string>& lines) const {
  auto report = [&](const std::shared_ptr<SoundChannel>& channel) {
    if (!channel || !channel->playing()) return;
    std::string owner;
    if (const std::string* own = owners.find(channel->_owner))
      owner = ", owned by " + *own;
    else
      owner = owners.attribution(*channel);
    if (owner.empty()) return;
    const std::string what = channel->_source.empty() ? std::string("a sound") : channel->_source;
    lines.push_back("sound channel playing " + what + owner);
  };
  for (const auto& channel : _silent) report(channel);
  if (_device)
    for (const auto& voice : _device->voices) report(voice.channel);
}

AudioOutput::~AudioOutput() {
  if (!_open) return;
  // The audio thread must be gone before the streams it reads are.
  Mix_ChannelFinished(nullptr);
  // The callback is unhooked and this pointer cleared before the halt below, which would otherwise
  // queue ends that nobody delivers.
  openDevice = nullptr;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  // Frees only the chunk headers: chunks made by Mix_QuickLoad_RAW do not own their samples.
  for (auto& voice : _device->voices)
    if (voice.chunk) Mix_FreeChunk(voice.chunk);
  if (_device->silence) Mix_FreeChunk(_device->silence);
}

bool AudioOutput::openForDecoding() {
  // One attempt only: later calls repeat its outcome, so a device plugged in afterwards is not
  // noticed.
  if (_openTried) return _open;
  _openTried = true;
  // A WAV file cut short is an error rather than a shorter sound.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
  auto openMixer = [this] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      _openError = SDL_GetError();
      return false;
    }
    // No format changes allowed: SDL converts for the hardware, so decoded sounds and generated
    // samples are always float stereo at 44.1 kHz.
    if (Mix_OpenAudioDevice(DecodedAudio::RATE, AUDIO_F32SYS, DecodedAudio::CHANNELS, CHUNK_FRAMES, nullptr, 0) != 0) {
      _openError = Mix_GetError();
      // Undoes the init above, so that the second attempt starts the audio subsystem afresh and
      // picks the dummy driver.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    return true;
  };
  if (!openMixer()) {
    // Copied because the second attempt overwrites `_openError` if it fails too.
    const std::string deviceError = _openError;
    // Decoding still needs an open mixer; the dummy driver gives one that plays nowhere.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, DUMMY_DRIVER, SDL_HINT_OVERRIDE);
    if (!openMixer()) {
      Trace::line("sound: no audio output and no decoder: " + _openError);
      return false;
    }
    Trace::line("sound: no audio device (" + deviceError + "); sounds play in silence");
  }
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) Trace::line(std::string("sound: no MP3 decoder: ") + Mix_GetError());
  const char* driver = SDL_GetCurrentAudioDriver();
  _dummyDriver = driver && std::strcmp(driver, DUMMY_DRIVER) == 0;
  _device = std::make_unique<Device>();
  // The mixer reads this memory in place, so `silenceSamples` must be neither resized nor freed
  // while the mixer is open.
  _device->silence = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(_device->silenceSamples.data()),
                                       static_cast<Uint32>(_device->silenceSamples.size() * sizeof(float)));
  Mix_AllocateChannels(MIXER_CHANNELS);
  // Must be set before the callback is registered, since the callback finds its queue through it.
  openDevice = _device.get();
  Mix_ChannelFinished(onChannelFinished);
  _open = true;
  return true;
}

// Silent mode answers without opening the mixer. Device mode accepts the dummy driver as well,
// while Automatic turns it down and leaves the sound to timers.
bool AudioOutput::playsThroughDevice() {
  switch (_mode) {
    case Mode::Silent:
      return false;
    case Mode::Device:
      return openForDecoding();
    case Mode::Automatic:
      break;
  }
  return openForDecoding() && !_dummyDriver;
}

std::shared_ptr<SoundChannel> AudioOutput::newChannel(const SoundTransform& transform) {
  std::shared_ptr<SoundChannel> channel(new SoundChannel());
  channel->_transform = transform;
  // applyTransform() counts on these ranges: a pan of 1.5 would give a negative left level, which
  // wraps when cast to Uint8.
  channel->_transform.volume = std::clamp(transform.volume, 0.0, 1.0);
  channel->_transform.pan = std::clamp(transform.pan, -1.0, 1.0);
  channel->_startedAt = clockNow();
  return channel;
}

// Returns null when no mixer channel is free or the mixer refuses the sound. Missing audio, or a
// start at or past the end, still gives a channel, which completes through a timer of 0 ms.
std::shared_ptr<SoundChannel> AudioOutput::play(std::shared_ptr<const DecodedAudio> audio, double startMs, int loops,
                                                const SoundTransform& transform) {
  auto channel = newChannel(transform);
  loops = std::max(0, loops);
  channel->_startMs = std::max(0.0, startMs);
  channel->_audio = audio;
  if (!audio || channel->_startMs >= audio->lengthMs()) return playSilently(channel, 0);
  // Each repeat starts again at startMs, not at 0. A 5000 ms sound started at 2000 with 2 loops
  // lasts 3000 * 3 = 9000 ms.
  channel->_loopMs = audio->lengthMs() - channel->_startMs;
  if (!playsThroughDevice()) return playSilently(channel, channel->_loopMs * (loops + 1));

  const int mixerChannel = freeMixerChannel();
  if (mixerChannel < 0) {
    Trace::line("sound: every channel is playing; the sound is not started");
    return nullptr;
  }
  // A start of 1000 ms is frame 44100. The limit of frames - 1 leaves at least one frame to play
  // if rounding reaches the end.
  const auto firstFrame = std::min(audio->frames() - 1,
                                   static_cast<std::size_t>(channel->_startMs * DecodedAudio::RATE / 1000));
  // The chunk only points into the decoded samples, which the channel keeps alive.
  auto* start = const_cast<float*>(audio->samples.data() + firstFrame * DecodedAudio::CHANNELS);
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(
      reinterpret_cast<Uint8*>(start),
      static_cast<Uint32>((audio->frames() - firstFrame) * DecodedAudio::CHANNELS * sizeof(float)));
  if (!chunk) {
    Trace::line(std::string("sound: cannot start: ") + Mix_GetError());
    return nullptr;
  }
  channel->_mixerChannel = mixerChannel;
  _device->voices[mixerChannel] = {channel, chunk};
  // Set before playing starts, so that the first samples already have the right volume and pan.
  applyTransform(*channel);
  if (Mix_PlayChannel(mixerChannel, chunk, loops) < 0) {
    Trace::line(std::string("sound: cannot start: ") + Mix_GetError());
    _device->voices[mixerChannel] = {};
    Mix_FreeChunk(chunk);
    return nullptr;
  }
  Runtime::instance().addPoller(this);
  return channel;
}

// Plays what `generator` returns for each position until an answer is shorter than MIN_FRAMES. On
// timers the first request is posted rather than made here, so it does not run inside this call.
// Returns null when no mixer channel is free or the mixer refuses.
std::shared_ptr<SoundChannel> AudioOutput::play(Generator generator, const SoundTransform& transform) {
  auto channel = newChannel(transform);
  channel->_stream = std::make_shared<GeneratedStream>();
  channel->_stream->request = std::move(generator);
  if (!playsThroughDevice()) {
    _silent.push_back(channel);
    std::weak_ptr<SoundChannel> weak = channel;
    channel->_task = Runtime::instance().post(channel->scope(), [this, weak] {
      if (auto c = weak.lock()) requestSilently(c);
    });
    return channel;
  }
  const int mixerChannel = freeMixerChannel();
  if (mixerChannel < 0) {
    Trace::line("sound: every channel is playing; the sound is not started");
    return nullptr;
  }
  channel->_mixerChannel = mixerChannel;
  _device->voices[mixerChannel] = {channel, nullptr};
  // The channel loops over silence; the effect replaces it with the generated samples, which are
  // asked for from poll(). Panning, an effect too, must come after it.
  if (Mix_PlayChannel(mixerChannel, _device->silence, -1) < 0) {
    Trace::line(std::string("sound: cannot start: ") + Mix_GetError());
    _device->voices[mixerChannel] = {};
    return nullptr;
  }
  Runtime::instance().addPoller(this);
  if (Mix_RegisterEffect(mixerChannel, fillGenerated, nullptr, channel->_stream.get()) == 0) {
    Trace::line(std::string("sound: cannot start: ") + Mix_GetError());
    stop(*channel);  // the channel stays reserved until its end has come back
    return nullptr;
  }
  applyTransform(*channel);
  return channel;
}

std::shared_ptr<SoundChannel> AudioOutput::playSilently(std::shared_ptr<SoundChannel> channel, double ms) {
  // This entry keeps the channel alive, so the raw pointer in the timer stays valid: stop()
  // cancels the timer before it removes the entry.
  _silent.push_back(channel);
  SoundChannel* raw = channel.get();
  channel->_task = Runtime::instance().callLater(channel->scope(), ms, [this, raw] { endSilently(*raw); });
  return channel;
}

// Stands in for the mixer: asks for one block, then waits as long as that block would have played
// before asking for the next. 4410 frames give a wait of 100 ms. The samples themselves are
// dropped.
void AudioOutput::requestSilently(const std::shared_ptr<SoundChannel>& channel) {
  GeneratedStream& stream = *channel->_stream;
  const std::vector<float> samples = stream.request(stream.position);
  // The listener may have called stop() during the request, when there was no pending task to
  // cancel; scheduling one now would revive the sound.
  if (channel->_state != SoundChannel::State::Playing) return;  // stopped by the listener
  const std::size_t frames = std::min(samples.size() / DecodedAudio::CHANNELS, SampleDataEvent::MAX_FRAMES);
  stream.position += static_cast<double>(frames);
  SoundChannel* raw = channel.get();
  if (frames < SampleDataEvent::MIN_FRAMES) {
    stream.ended = true;
    channel->_task = Runtime::instance().callLater(channel->scope(), framesToMs(frames), [this, raw] { endSilently(*raw); });
    return;
  }
  std::weak_ptr<SoundChannel> weak = channel;
  channel->_task = Runtime::instance().callLater(channel->scope(), framesToMs(frames), [this, weak] {
    if (auto c = weak.lock()) requestSilently(c);
  });
}

void AudioOutput::endSilently(SoundChannel& channel) {
  auto found = std::find_if(_silent.begin(), _silent.end(), [&](const auto& c) { return c.get() == &channel; });
  if (found == _silent.end()) return;
  // Holds the channel through complete(), since the list may have had the last reference.
  auto keep = std::move(*found);
  _silent.erase(found);
  complete(keep);
}

void AudioOutput::complete(const std::shared_ptr<SoundChannel>& channel) {
  // Makes SOUND_COMPLETE come at most once, and not at all after stop(). The state changes before
  // the dispatch, so a listener that calls stop() finds nothing left to do.
  if (channel->_state != SoundChannel::State::Playing) return;
  channel->_state = SoundChannel::State::Ended;
  channel->_endedAt = clockNow();
  Event done(Event::SOUND_COMPLETE);
  channel->dispatchEvent(done);
}

void AudioOutput::stop(SoundChannel& channel) {
  if (channel._state != SoundChannel::State::Playing) return;
  // Set before the halt, so that the end it queues is not taken for a natural one.
  channel._state = SoundChannel::State::Stopped;
  channel._endedAt = clockNow();
  if (channel._mixerChannel >= 0) {
    Mix_HaltChannel(channel._mixerChannel);  // its end is queued and dropped in poll()
    return;
  }
  Runtime::instance().cancel(channel._task);
  auto found = std::find_if(_silent.begin(), _silent.end(), [&](const auto& c) { return c.get() == &channel; });
  if (found == _silent.end()) return;
  auto keep = std::move(*found);  // lives to the end of this call
  _silent.erase(found);
}

void AudioOutput::applyTransform(SoundChannel& channel) {
  if (channel._mixerChannel < 0 || channel._state != SoundChannel::State::Playing) return;
  const int c = channel._mixerChannel;
  Mix_Volume(c, static_cast<int>(std::lround(channel._transform.volume * MIX_MAX_VOLUME)));
  const double pan = channel._transform.pan;
  // Panning only lowers the far side: a pan of -0.5 leaves left at 255 and sets right to 128.
  const auto left = static_cast<Uint8>(std::lround(255 * (pan > 0 ? 1 - pan : 1)));
  const auto right = static_cast<Uint8>(std::lround(255 * (pan < 0 ? 1 + pan : 1)));
  Mix_SetPanning(c, left, right);
}

int AudioOutput::freeMixerChannel() const {
  // A halted channel no longer plays but may still have an end queued. Reusing it then would make
  // deliverEnds() clear the new sound's slot, so the slot must be empty too.
  for (int c = 0; c < MIXER_CHANNELS; ++c)
    if (!_device->voices[c].channel && !Mix_Playing(c)) return c;
  return -1;
}

void AudioOutput::poll() {
  if (_device) {
    // Ends go first, so their slots are free before generators are called. A halt made while
    // feeding is delivered by the next poll; its slot keeps busy() true until then.
    deliverEnds();
    feedGenerated();
  }
  if (!busy()) Runtime::instance().removePoller(this);
}

bool AudioOutput::busy() const {
  if (!_device) return false;
  return std::any_of(_device->voices.begin(), _device->voices.end(), [](const auto& v) { return v.channel != nullptr; });
}

void AudioOutput::deliverEnds() {
  std::vector<int> ended;
  {
    // The lock is released before any listener runs. A listener that calls stop() gets into
    // onChannelFinished() on this same thread, which would deadlock on a lock still held.
    std::lock_guard<std::mutex> hold(_device->endedLock);
    ended.swap(_device->ended);
  }
  for (int c : ended) {
    auto& voice = _device->voices[c];
    auto channel = std::move(voice.channel);
    Mix_Chunk* chunk = voice.chunk;
    // Emptied before complete(), so a listener can start its next sound on this mixer channel. The
    // local `channel` keeps the samples and stream alive while the effects and chunk are removed.
    voice = {};
    // Nothing of this play may reach the next one on the same mixer channel.
    Mix_UnregisterAllEffects(c);
    if (chunk) Mix_FreeChunk(chunk);
    if (channel) complete(channel);  // a stopped channel is no longer playing: nothing is sent
  }
}

void AudioOutput::feedGenerated() {
  for (int c = 0; c < MIXER_CHANNELS; ++c) {
    auto channel = _device->voices[c].channel;  // a listener below may change the table
    if (!channel || !channel->_stream || channel->_state != SoundChannel::State::Playing) continue;
    GeneratedStream& stream = *channel->_stream;
    // Tops the buffer up to MAX_FRAMES. One answer adds at most MAX_FRAMES more, so it stays below
    // twice that.
    while (!stream.ended && channel->_state == SoundChannel::State::Playing) {
      {
        std::lock_guard<std::mutex> hold(stream.lock);
        if (stream.buffer.size() >= SampleDataEvent::MAX_FRAMES * DecodedAudio::CHANNELS) break;
      }
      // Called without the lock, so that a slow generator does not hold up the audio thread.
      std::vector<float> samples = stream.request(stream.position);
      const std::size_t frames = std::min(samples.size() / DecodedAudio::CHANNELS, SampleDataEvent::MAX_FRAMES);
      stream.position += static_cast<double>(frames);
      stream.ended = frames < SampleDataEvent::MIN_FRAMES;
      std::lock_guard<std::mutex> hold(stream.lock);
      stream.buffer.insert(stream.buffer.end(), samples.begin(),
                           samples.begin() + static_cast<std::ptrdiff_t>(frames * DecodedAudio::CHANNELS));
      stream.last = stream.ended;
    }
    // The channel loops over silence without end, so it has to be halted here. The state is still
    // Playing, so the queued end leads to SOUND_COMPLETE.
    if (stream.ended && stream.drained && channel->_state == SoundChannel::State::Playing) Mix_HaltChannel(c);
  }
}

}  // namespace platform
