#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/display/Sprite.h"

namespace platform {

// A clip as the drawing editor made them: named children that stay for the clip's whole life, and
// frames by number (from 1) and by label. It never plays by itself: it moves only by gotoAndStop,
// and a subclass says what each frame shows in frameChanged.
class MovieClip : public Sprite {
 public:
  explicit MovieClip(int totalFrames = 1);
  ~MovieClip() override;

  int totalFrames() const { return _totalFrames; }
  int currentFrame() const { return _currentFrame; }
  // The label of the current frame, or else of the nearest labelled frame before it; empty when
  // there is none.
  std::string currentLabel() const;
  // The frame of a label, or 0.
  int frameOfLabel(std::string_view label) const;

  // A frame number outside 1..totalFrames goes to the nearest end.
  void gotoAndStop(int frame);
  // False, with a trace line, for a label no frame has.
  bool gotoAndStop(std::string_view label);

  // The child of that name, when it is a T.
  template <class T = DisplayObject>
  T* child(std::string_view name) const {
    return dynamic_cast<T*>(getChildByName(name));
  }

 protected:
  void setTotalFrames(int totalFrames);
  void setFrameLabel(int frame, std::string label);
  // Called after the clip has moved to another frame (not for a move to the frame it is on).
  virtual void frameChanged(int frame) { (void)frame; }

 private:
  int _totalFrames;
  int _currentFrame = 1;
  std::map<int, std::string> _labels;
};

}  // namespace platform
