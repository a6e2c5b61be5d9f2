#include "shell/MainContainer.h"

#include <string>

#include "platform/display/Bitmap.h"
#include "shell/ClipPieces.h"

namespace {

const char* const CLIP = "MainContainer";
constexpr double PAGE_AREA_X = 62, PAGE_AREA_Y = 178;
constexpr double FOOTER_Y = 648;
constexpr double EXIT_X = 940, EXIT_Y = 60;
constexpr int FOOTER_FRAMES = 3;

// The sand along the bottom of the frame, one drawing per frame.
class Footer : public platform::MovieClip {
 public:
  Footer() : platform::MovieClip(FOOTER_FRAMES) { show(1); }

 protected:
  void frameChanged(int frame) override { show(frame); }

 private:
  void show(int frame) {
    removeChildren();
    addChild(ClipPieces::bitmap(CLIP, "footer_" + std::to_string(frame)));
  }
};

}  // namespace

MainContainer::MainContainer() {
  addChild(ClipPieces::bitmap(CLIP, "background"));

  // Below the page area, so that the sand and weeds never cover a page.
  auto footer = std::make_shared<Footer>();
  footer->setName("footer");
  footer->setY(FOOTER_Y);
  addChild(std::move(footer));

  auto pageArea = std::make_shared<platform::Sprite>();
  pageArea->setName("gameContainer");
  pageArea->setX(PAGE_AREA_X);
  pageArea->setY(PAGE_AREA_Y);
  addChild(std::move(pageArea));

  auto exitButton = std::make_shared<platform::MovieClip>();
  exitButton->setName("exitButton");
  exitButton->setX(EXIT_X);
  exitButton->setY(EXIT_Y);
  exitButton->setButtonMode(true);
  exitButton->addChild(ClipPieces::bitmap(CLIP, "exitButton"));
  addChild(std::move(exitButton));
}
