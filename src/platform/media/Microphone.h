#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Runtime.h"

namespace platform {

class MicrophoneSource;

// The default microphone. It captures while someone listens for "sampleData" (SampleDataEvent:
// mono 32-bit float samples, on the main thread) and stops when nobody does. Rate in kHz (44, 22,
// 11, 8 or 5; others go to the nearest), gain 0 to 100 (50 leaves the signal as it is), silence
// level 0 to 100 of full scale: samples are delivered while the microphone is active, from the
// first sound above the silence level until the sound has stayed at or under it for the silence
// timeout; "activity" events mark both changes. At level 0 it is always active.
// Permission: Linux asks nobody; a request is answered "granted" on a later turn, or "denied" when
// the environment has TOLVINA_MIC_PERMISSION=denied.
class Microphone : public EventDispatcher, public Poller {
 public:
  using SourceFactory = std::function<std::unique_ptr<MicrophoneSource>()>;

  static bool isSupported();
  // The same microphone on every call; null when the platform has none.
  static std::shared_ptr<Microphone> getMicrophone();
  // Replaces SDL capture by other sources (tests) and forgets the microphone and the permission
  // answered so far; an empty factory restores SDL capture.
  static void setSource(SourceFactory factory);

  // "granted", "denied" or "unknown" before any answer.
  static std::string permissionStatus();
  // Asks for the permission; the answer comes as a "permissionStatus" PermissionEvent. False, with
  // nothing sent, while an earlier request waits for its answer.
  bool requestPermission();

  ~Microphone() override;

  int rate() const { return _rateKHz; }
  void setRate(int kHz);
  double gain() const { return _gain; }
  void setGain(double gain);
  double silenceLevel() const { return _silenceLevel; }
  int silenceTimeout() const { return _silenceTimeoutMs; }
  // A negative timeout keeps the present one.
  void setSilenceLevel(double level, int timeoutMs = -1);
  // The loudness of the last samples, 0 to 100; -1 before any.
  double activityLevel() const { return _activityLevel; }

  void poll() override;
  bool busy() const override;

 private:
  explicit Microphone(std::unique_ptr<MicrophoneSource> source);
  int rateHz() const;
  void startCapture();
  void stopCapture();
  void deliver(std::vector<float>& samples);
  bool updateActivity(const std::vector<float>& samples);

  std::unique_ptr<MicrophoneSource> _source;
  bool _capturing = false;
  bool _openFailed = false;  // not tried again until the listeners have gone
  bool _requesting = false;
  int _rateKHz = 8;
  double _gain = 50;
  double _silenceLevel = 10;
  int _silenceTimeoutMs = 2000;
  double _activityLevel = -1;
  bool _active = false;
  double _lastSoundAt = 0;
  double _position = 0;
};

}  // namespace platform
