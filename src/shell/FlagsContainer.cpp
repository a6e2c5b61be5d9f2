/*
 * Places the flags in a row from x = 0 at steps of 66, so the third stands at 132, and adds the
 * marker last so that it draws above them.
 */
#include "shell/FlagsContainer.h"

#include "platform/display/Bitmap.h"
#include "shell/ClipPieces.h"
#include "shell/Languages.h"

namespace {

const char* const CLIP = "FlagsContainer";
constexpr double FLAG_PITCH = 66;
constexpr double MARKER_Y = 41;

}  // namespace

FlagsContainer::FlagsContainer() {
  double x = 0;
  for (const std::string& language : Languages::LANGUAGES_LIST) {
    auto flag = std::make_shared<platform::Sprite>();
    flag->setName(language);
    flag->setX(x);
    flag->addChild(ClipPieces::bitmap(CLIP, language));
    addChild(std::move(flag));
    x += FLAG_PITCH;
  }
  auto marker = std::make_shared<platform::MovieClip>();
  marker->setName("highlights");
  // Only y is set, so the marker starts level with the first flag's x.
  marker->setY(MARKER_Y);
  marker->addChild(ClipPieces::bitmap(CLIP, "highlights"));
  addChild(std::move(marker));
}
