#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/clip/MovieClip.h"

namespace platform {
class Bitmap;
}

// A library clip of the exercise drawn from its packaged pieces ("clips/<clip>/<piece>.png"): one
// piece per frame, each frame labelled with its piece's name, or one piece on a single frame. A
// missing piece shows nothing. Frames are labelled with the given labels, or else with their
// pieces' names when there are several.
class PieceClip : public platform::MovieClip {
 public:
  // The clip's pieces, frame 1 first.
  PieceClip(const std::string& clip, const std::vector<std::string>& pieces,
            const std::vector<std::string>& labels = {});

  // A new bitmap of a packaged piece, smoothed when scaled; empty when the file is missing.
  static std::shared_ptr<platform::Bitmap> piece(const std::string& clip, const std::string& name);

 protected:
  void frameChanged(int frame) override;

 private:
  std::vector<platform::Bitmap*> _frames;
};
