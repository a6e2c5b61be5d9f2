/*
 * Builds one bitmap per piece as a child of the clip and shows the one that belongs to the current
 * frame. Vector index i stands for frame i + 1 throughout.
 */
#include "repetition/PieceClip.h"

#include "activity/PackagedPicture.h"
#include "platform/display/Bitmap.h"

PieceClip::PieceClip(const std::string& clip, const std::vector<std::string>& pieces,
                     const std::vector<std::string>& labels)
    : MovieClip(static_cast<int>(pieces.size())) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const int frame = static_cast<int>(i) + 1;
    if (i < labels.size()) setFrameLabel(frame, labels[i]);
    else if (pieces.size() > 1) setFrameLabel(frame, pieces[i]);
    _frames.push_back(addChild(piece(clip, pieces[i])));
  }
  // Needed for the start state: until this call the pieces of later frames are visible too.
  frameChanged(1);
}

std::shared_ptr<platform::Bitmap> PieceClip::piece(const std::string& clip, const std::string& name) {
  return std::make_shared<platform::Bitmap>(PackagedPicture::load("clips/" + clip + "/" + name + ".png"), true);
}

void PieceClip::frameChanged(int frame) {
  for (std::size_t i = 0; i < _frames.size(); ++i) _frames[i]->setVisible(static_cast<int>(i) + 1 == frame);
}
