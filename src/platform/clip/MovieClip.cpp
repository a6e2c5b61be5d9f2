/*
 * Keeps a current frame within 1 and the total, and an ordered map from frame to label. Moves by
 * label are turned into a number first, and every change of frame goes through gotoAndStop(int),
 * which stores the new number before it calls frameChanged.
 */
#include "platform/clip/MovieClip.h"

#include <algorithm>

#include "platform/core/Trace.h"

namespace platform {

MovieClip::MovieClip(int totalFrames) : _totalFrames(std::max(1, totalFrames)) {}

MovieClip::~MovieClip() = default;

std::string MovieClip::currentLabel() const {
  // Finds the first label past the current frame; the one before it applies. With labels on frames
  // 1 and 10, frame 7 gives the label of frame 1.
  auto after = _labels.upper_bound(_currentFrame);
  if (after == _labels.begin()) return {};
  return std::prev(after)->second;
}

int MovieClip::frameOfLabel(std::string_view label) const {
  for (const auto& [frame, name] : _labels)
    if (name == label) return frame;
  return 0;
}

void MovieClip::gotoAndStop(int frame) {
  frame = std::clamp(frame, 1, _totalFrames);
  if (frame == _currentFrame) return;
  _currentFrame = frame;
  frameChanged(frame);
}

bool MovieClip::gotoAndStop(std::string_view label) {
  const int frame = frameOfLabel(label);
  if (frame == 0) {
    Trace::line("MovieClip " + name() + ": no frame labelled " + std::string(label));
    return false;
  }
  gotoAndStop(frame);
  return true;
}

void MovieClip::setTotalFrames(int totalFrames) {
  _totalFrames = std::max(1, totalFrames);
  // Labels past the new end go first, so a frameChanged called below finds only labels within
  // range.
  std::erase_if(_labels, [this](const auto& entry) { return entry.first > _totalFrames; });
  if (_currentFrame > _totalFrames) gotoAndStop(_totalFrames);
}

void MovieClip::setFrameLabel(int frame, std::string label) {
  if (frame < 1 || frame > _totalFrames) return;
  // A label names one frame at most: setting it again moves it.
  std::erase_if(_labels, [&label](const auto& entry) { return entry.second == label; });
  _labels[frame] = std::move(label);
}

}  // namespace platform
