#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"

class FileSaveDialog;

namespace platform {
class MouseEvent;
}  // namespace platform

// The testers' screenshot tool: a "catch" button that saves a picture of the whole application as
// a PNG. Where zenity is installed a save dialog asks for the file; otherwise the picture goes to
// the user's pictures folder under a numbered name, and the shell log says where.
class AppScreenshot : public platform::Sprite {
 public:
  static constexpr int CAPTURE_WIDTH = 2732;
  static constexpr int CAPTURE_HEIGHT = 2048;

  // The first argument has no effect. `app` is the object to capture; it must outlive the tool.
  explicit AppScreenshot(bool mobile = false, platform::DisplayObject* app = nullptr);
  ~AppScreenshot() override;

  // Draws `target` into a width x height picture on white, scaled so that the screen's width
  // fills it, and offers the PNG for saving.
  void catchScreen(platform::DisplayObject& target, double width, double height);

  // Where a picture is saved when there is no dialog: the pictures folder, first free number.
  static std::string numberedPicturePath();

 private:
  void onCatchClick(platform::MouseEvent& event);
  void offerForSaving();
  void writeImage(const std::string& path);

  platform::DisplayObject* _app;
  platform::Sprite* _catchButton = nullptr;
  std::string _imageBytes;
  std::unique_ptr<FileSaveDialog> _dialog;
};
