#pragma once

#include <string>

#include "ShellAtlases.h"

namespace art {

// The pieces that the shell's drawn clips show: the page frame with its footer frames and exit
// button, the flag bar's flags and highlight marker, one topic icon per topic, the debug button
// and the microphone notice. One folder per clip, named as the clip class; ART.md gives where
// each piece goes.
class ClipArt {
 public:
  explicit ClipArt(const ShellAtlases& atlases) : _atlases(atlases) {}
  // Writes every piece below the folder, then "clips.stamp" once all are written.
  void write(const std::string& folder) const;

 private:
  void writeMainContainer(const std::string& folder) const;
  void writeFlags(const std::string& folder) const;
  void writeTopicIcons(const std::string& folder) const;
  void writeDebugButton(const std::string& folder) const;
  void writeMicDeniedPopup(const std::string& folder) const;

  const ShellAtlases& _atlases;
};

}  // namespace art
