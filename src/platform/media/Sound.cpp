/*
 * Turns sound files into decoded audio and starts playing it through AudioOutput. Bytes come from
 * a package, from memory or from a URLLoader; AudioDecoder either fills _audio or the sound ends
 * up Failed. Both play() overloads pass through start(), which picks the decoded audio or a
 * generator fed by "sampleData" listeners.
 */
#include "platform/media/Sound.h"

#include "platform/core/Trace.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/PlayLog.h"
#include "platform/media/SampleDataEvent.h"
#include "platform/media/SoundChannel.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/net/PackagedFiles.h"
#include "platform/net/ProgressEvent.h"
#include "platform/net/URLLoader.h"

namespace platform {

namespace {
// A view, not a copy: the string must outlive its use.
std::span<const std::uint8_t> bytesOf(const std::string& data) {
  return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}
}  // namespace

Sound::Sound() = default;
Sound::~Sound() = default;

std::shared_ptr<Sound> Sound::fromPackage(std::string_view path) {
  auto sound = std::make_shared<Sound>();
  sound->_packagedPath = path;
  const auto file = PackagedFiles::read(path);
  if (!file.ok) {
    Trace::line("Sound: packaged sound " + std::string(path) + ": " + file.error);
    sound->_state = State::Failed;
    return sound;
  }
  sound->decode(bytesOf(file.data), "packaged sound " + std::string(path));
  return sound;
}

void Sound::load(const URLRequest& request) {
  _url = request.url;
  // Dropped at once, so a play during the load is silent instead of repeating the previous sound.
  _audio.reset();
  _state = State::Loading;
  _bytesLoaded = _bytesTotal = 0;
  // The loader is kept for later loads, so its listeners are attached once and events are not
  // forwarded twice.
  if (!_loader) {
    _loader = std::make_unique<URLLoader>();
    _loader->dataFormat = URLLoaderDataFormat::BINARY;
    _loader->_loadsFor = this;
    _loader->on(ProgressEvent::PROGRESS, scope(), [this](Event& e) {
      auto& progress = *e.as<ProgressEvent>();
      _bytesLoaded = progress.bytesLoaded;
      _bytesTotal = progress.bytesTotal;
      ProgressEvent forwarded(ProgressEvent::PROGRESS, progress.bytesLoaded, progress.bytesTotal);
      dispatchEvent(forwarded);
    });
    _loader->on(Event::COMPLETE, scope(), [this](Event&) { loaded(); });
    _loader->on(IOErrorEvent::IO_ERROR, scope(), [this](Event& e) {
      auto& error = *e.as<IOErrorEvent>();
      failLoad(error.text, error.errorID);
    });
  }
  _loader->load(request);
}

void Sound::close() {
  // Outside a load this does nothing, so a decoded sound keeps its audio.
  if (_state != State::Loading) return;
  _loader->close();
  _state = State::Failed;
}

void Sound::loaded() {
  const std::string body = std::move(_loader->data);
  // A moved-from string has unspecified contents, so it is emptied explicitly.
  _loader->data.clear();
  auto decoded = AudioDecoder::decode(bytesOf(body));
  if (!decoded.audio) {
    failLoad(_url + ": " + decoded.error, IOErrorEvent::STREAM_ERROR);
    return;
  }
  _audio = std::move(decoded.audio);
  _state = State::Loaded;
  _bytesLoaded = _bytesTotal = body.size();
  // State and audio are set before this is sent, so a listener can call play() or length()
  // straight away.
  Event complete(Event::COMPLETE);
  dispatchEvent(complete);
}

void Sound::failLoad(const std::string& why, int errorID) {
  Trace::line("Sound: " + why);
  _state = State::Failed;
  IOErrorEvent error(IOErrorEvent::IO_ERROR, why, errorID);
  dispatchEvent(error);
}

bool Sound::loadCompressedData(std::span<const std::uint8_t> bytes) {
  // A load still in flight must not finish later and replace the audio decoded here.
  if (_loader) _loader->close();
  return decode(bytes, _url.empty() ? std::string("sound data") : _url);
}

bool Sound::decode(std::span<const std::uint8_t> bytes, const std::string& what) {
  auto decoded = AudioDecoder::decode(bytes);
  if (!decoded.audio) {
    Trace::line("Sound: " + what + ": " + decoded.error);
    _audio.reset();
    _state = State::Failed;
    return false;
  }
  _audio = std::move(decoded.audio);
  _state = State::Loaded;
  return true;
}

// For example, 88200 samples are 44100 stereo frames, which gives 1000 ms.
double Sound::length() const { return _audio ? _audio->lengthMs() : 0; }

std::shared_ptr<SoundChannel> Sound::play(const Scope& owner, double startMs, int loops,
                                          const SoundTransform& transform) {
  auto channel = play(startMs, loops, transform);
  if (channel) channel->_owner = owner.token();
  return channel;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, const SoundTransform& transform) {
  // Reported before a channel is sought, so a play that returns null is logged too.
  PlayLog::played(_url.empty() ? _packagedPath : _url);
  auto channel = start(startMs, loops, transform);
  if (channel) channel->_source = _url;
  return channel;
}

std::shared_ptr<SoundChannel> Sound::start(double startMs, int loops, const SoundTransform& transform) {
  // Any load or decode attempt leaves Empty, so a failed sound plays as silence even with
  // "sampleData" listeners.
  if (_state == State::Empty && _url.empty() && hasEventListener(SampleDataEvent::SAMPLE_DATA)) {
    auto generator = [this, life = scope().token()](double position) {
      // The channel can outlive this sound, so the token is tested before `this` is touched; the
      // empty answer, being under MIN_FRAMES, ends the playing.
      if (life.expired()) return std::vector<float>{};
      SampleDataEvent request(position);
      dispatchEvent(request);
      return std::move(request.data);
    };
    return AudioOutput::instance().play(std::move(generator), transform);
  }
  return AudioOutput::instance().play(_audio, startMs, loops, transform);
}

}  // namespace platform
