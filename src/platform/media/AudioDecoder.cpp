#include "platform/media/AudioDecoder.h"

#include <SDL_mixer.h>

#include <array>
#include <cstring>

#include "platform/media/AudioOutput.h"

namespace platform {

namespace {

// MPEG audio framing. The decoder underneath resynchronises over damage and plays what it finds, so
// a file cut in the middle would pass as a shorter sound; walking the frame headers tells.
namespace mpeg {

constexpr std::array<int, 16> BITRATE_V1_L1 = {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0};
constexpr std::array<int, 16> BITRATE_V1_L2 = {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0};
constexpr std::array<int, 16> BITRATE_V1_L3 = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr std::array<int, 16> BITRATE_V2_L1 = {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0};
constexpr std::array<int, 16> BITRATE_V2_L23 = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr std::array<int, 3> RATE_V1 = {44100, 48000, 32000};

constexpr std::size_t ID3V2_HEADER = 10;
constexpr std::size_t ID3V1_TAG = 128;

// Length in bytes of the frame whose header starts at p, or 0 when p holds no valid header.
std::size_t frameLength(const std::uint8_t* p) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return 0;
  const int version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
  const int layer = (p[1] >> 1) & 3;    // 1: III, 2: II, 3: I
  const int bitrateIndex = p[2] >> 4;
  const int rateIndex = (p[2] >> 2) & 3;
  const int padding = (p[2] >> 1) & 1;
  if (version == 1 || layer == 0 || rateIndex == 3) return 0;
  const bool v1 = version == 3;
  int kbps;
  if (layer == 3) kbps = v1 ? BITRATE_V1_L1[bitrateIndex] : BITRATE_V2_L1[bitrateIndex];
  else if (layer == 2) kbps = v1 ? BITRATE_V1_L2[bitrateIndex] : BITRATE_V2_L23[bitrateIndex];
  else kbps = v1 ? BITRATE_V1_L3[bitrateIndex] : BITRATE_V2_L23[bitrateIndex];
  if (kbps == 0) return 0;  // free format or a forbidden index: not something we ship
  const int rate = RATE_V1[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
  const long bitrate = kbps * 1000L;
  if (layer == 3) return static_cast<std::size_t>((12 * bitrate / rate + padding) * 4);
  const long perFrame = (layer == 1 && !v1) ? 72 : 144;
  return static_cast<std::size_t>(perFrame * bitrate / rate + padding);
}

std::size_t id3v2Size(std::span<const std::uint8_t> b) {
  if (b.size() < ID3V2_HEADER || std::memcmp(b.data(), "ID3", 3) != 0) return 0;
  const std::size_t body = (std::size_t(b[6] & 0x7F) << 21) | (std::size_t(b[7] & 0x7F) << 14) |
                           (std::size_t(b[8] & 0x7F) << 7) | std::size_t(b[9] & 0x7F);
  const bool footer = (b[5] & 0x10) != 0;
  return ID3V2_HEADER + body + (footer ? ID3V2_HEADER : 0);
}

bool looksLikeMpeg(std::span<const std::uint8_t> b) {
  if (id3v2Size(b) > 0) return true;
  return b.size() >= 4 && frameLength(b.data()) > 0;
}

// The frame count that an encoder wrote into a "Xing"/"Info" header of the first frame, or -1.
long announcedFrames(const std::uint8_t* frame, std::size_t length) {
  for (std::size_t i = 4; i + 12 <= length; ++i) {
    if (std::memcmp(frame + i, "Xing", 4) != 0 && std::memcmp(frame + i, "Info", 4) != 0) continue;
    const std::uint8_t* f = frame + i + 4;
    if ((f[3] & 1) == 0) return -1;
    return (long(f[4]) << 24) | (long(f[5]) << 16) | (long(f[6]) << 8) | long(f[7]);
  }
  return -1;
}

// The run of whole frames, tags left out, or an error when the frames do not run whole to the end
// of the data. Trailing bytes that are not audio are passed over.
struct Frames {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string error;
};

Frames findFrames(std::span<const std::uint8_t> b) {
  Frames run;
  std::size_t at = id3v2Size(b);
  if (at > b.size()) {
    run.error = "the MP3 tag runs past the end of the file";
    return run;
  }
  std::size_t end = b.size();
  if (end - at >= ID3V1_TAG && std::memcmp(b.data() + end - ID3V1_TAG, "TAG", 3) == 0) end -= ID3V1_TAG;
  run.begin = at;
  long frames = 0;
  long announced = -1;
  while (at + 4 <= end) {
    const std::size_t length = frameLength(b.data() + at);
    if (length == 0) break;
    if (at + length > end) {
      run.error = "the MP3 data is cut short in frame " + std::to_string(frames + 1);
      return run;
    }
    if (frames == 0) announced = announcedFrames(b.data() + at, length);
    ++frames;
    at += length;
  }
  run.end = at;
  if (frames == 0) run.error = "no MP3 frame found";
  // The header frame itself is not counted in its announcement.
  else if (announced >= 0 && frames - 1 < announced)
    run.error = "the MP3 data is cut short: " + std::to_string(frames - 1) + " of " + std::to_string(announced) +
                " frames";
  return run;
}

}  // namespace mpeg

bool isRiffWave(std::span<const std::uint8_t> b) {
  return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

bool isOgg(std::span<const std::uint8_t> b) { return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0; }

}  // namespace

AudioDecoder::Result AudioDecoder::decode(std::span<const std::uint8_t> bytes) {
  Result result;
  if (bytes.empty()) {
    result.error = "the sound file is empty";
    return result;
  }
  // Only the formats we ship reach the decoders, and of an MP3 only its frames: the files come
  // from a server, and the tag readers underneath do not survive every malformed tag.
  const bool decodedWhole = isRiffWave(bytes) || isOgg(bytes);
  if (!decodedWhole && mpeg::looksLikeMpeg(bytes)) {
    const mpeg::Frames frames = mpeg::findFrames(bytes);
    if (!frames.error.empty()) {
      result.error = frames.error;
      return result;
    }
    bytes = bytes.subspan(frames.begin, frames.end - frames.begin);
  } else if (!decodedWhole) {
    result.error = "not a sound file (MP3, WAV or Ogg)";
    return result;
  }
  if (!AudioOutput::instance().openForDecoding()) {
    result.error = "no audio decoder: " + AudioOutput::instance().openError();
    return result;
  }
  // Closed here rather than by the loader, which leaks it on some failures.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!chunk) {
    result.error = std::string("not a sound: ") + Mix_GetError();
    return result;
  }
  auto audio = std::make_shared<DecodedAudio>();
  audio->samples.resize(chunk->alen / sizeof(float));
  std::memcpy(audio->samples.data(), chunk->abuf, audio->samples.size() * sizeof(float));
  Mix_FreeChunk(chunk);
  if (audio->frames() == 0) {
    result.error = "the sound holds no samples";
    return result;
  }
  result.audio = std::move(audio);
  return result;
}

}  // namespace platform
