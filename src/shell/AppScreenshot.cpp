/*
 * Draws the application into a bitmap, encodes it as PNG in memory and then saves it. A click runs
 * catchScreen, which fills _imageBytes and calls offerForSaving; from there writeImage runs either
 * at once with a numbered path or later, when the save dialog answers. _imageBytes therefore has
 * to keep the picture while the dialog is open.
 */
#include "shell/AppScreenshot.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "shell/FileSaveDialog.h"
#include "shell/LoggerGlobal.h"

namespace fs = std::filesystem;

namespace {

constexpr double BUTTON_SIZE = 100;
constexpr double BUTTON_CORNER = 10;
constexpr std::uint32_t BUTTON_COLOUR = 0xFF0000;
constexpr double BUTTON_ALPHA = 0.7;
constexpr double LABEL_Y = 30;
constexpr double LABEL_SIZE = 30;
constexpr std::uint32_t OPAQUE_WHITE = 0xFFFFFFFF;
const char* const DIALOG_TITLE = "Save As";

// Cairo may deliver the PNG in several pieces, so each one is appended to the string behind
// closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// An XDG user folder from its variable, else the given folder in the home folder.
fs::path userFolder(const char* variable, const char* fallback) {
  // A variable set to an empty string counts as unset. With HOME missing too, "Documents" becomes
  // "./Documents".
  if (const char* set = std::getenv(variable); set && *set) return set;
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / fallback;
}

}  // namespace

AppScreenshot::AppScreenshot(bool, platform::DisplayObject* app) : _app(app) {
  auto button = std::make_shared<platform::Sprite>();
  button->graphics().beginFill(BUTTON_COLOUR, BUTTON_ALPHA);
  button->graphics().drawRoundRect(0, 0, BUTTON_SIZE, BUTTON_SIZE, BUTTON_CORNER);
  button->graphics().endFill();
  button->setButtonMode(true);
  button->setUseHandCursor(true);

  auto label = std::make_shared<platform::TextField>();
  platform::TextFormat format;
  format.size = LABEL_SIZE;
  format.align = platform::TextFormatAlign::CENTER;
  label->setDefaultTextFormat(format);
  label->setWidth(BUTTON_SIZE);
  label->setHeight(BUTTON_SIZE);
  label->setY(LABEL_Y);
  label->setText("catch");
  label->setSelectable(false);
  // Lets clicks on the word reach the button, which has the listener.
  label->setMouseEnabled(false);
  button->addChild(std::move(label));

  _catchButton = addChild(std::move(button));
  _catchButton->addEventListener(platform::MouseEvent::CLICK, this, &AppScreenshot::onCatchClick);
}

AppScreenshot::~AppScreenshot() = default;

void AppScreenshot::onCatchClick(platform::MouseEvent&) {
  if (!_app) return;
  // Keeps the button out of its own picture; catchScreen shows it again after drawing.
  _catchButton->setVisible(false);
  catchScreen(*_app, CAPTURE_WIDTH, CAPTURE_HEIGHT);
}

void AppScreenshot::catchScreen(platform::DisplayObject& target, double width, double height) {
  const double screenWidth = target.stage() ? target.stage()->stageWidth() : width;
  // Converts the screen's width to the target's own units first. A 1366 wide stage with scaleX 0.5
  // spans 2732 units, so a 2732 wide picture gets scale 1. Without a stage the result is simply
  // the target's scaleX.
  const double scale = width / (screenWidth / target.scaleX());
  {
    platform::BitmapData picture(static_cast<int>(width), static_cast<int>(height), true, OPAQUE_WHITE);
    picture.draw(target, platform::Matrix(scale, 0, 0, scale, 0, 0));
    cairo_surface_flush(picture.surface());
    // appendBytes only adds, so the previous picture has to go first.
    _imageBytes.clear();
    cairo_surface_write_to_png_stream(picture.surface(), appendBytes, &_imageBytes);
    picture.dispose();
  }
  _catchButton->setVisible(true);
  offerForSaving();
}

void AppScreenshot::offerForSaving() {
  // While a dialog is open its answer will write the newest picture.
  if (_dialog && _dialog->isOpen()) return;
  // Without the dialog program the picture is written immediately, with no question to the user.
  if (FileSaveDialog::program().empty()) {
    const std::string path = numberedPicturePath();
    writeImage(path);
    LoggerGlobal::traceLog("screenshot saved to " + path);
    return;
  }
  if (!_dialog) _dialog = std::make_unique<FileSaveDialog>();
  // The dialog belongs to this tool: destroying the tool closes it and its answer never comes.
  _dialog->open(DIALOG_TITLE, userFolder("XDG_DOCUMENTS_DIR", "Documents").string(),
                [this](const std::string& path) { writeImage(path); });
}

void AppScreenshot::writeImage(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(_imageBytes.data(), static_cast<std::streamsize>(_imageBytes.size()));
  // One check covers both a failed open and a failed write, since either leaves the stream in a
  // failed state.
  if (!out) LoggerGlobal::traceLog("cannot write the screenshot to " + path, LoggerGlobal::ERROR);
  _imageBytes.clear();
}

std::string AppScreenshot::numberedPicturePath() {
  const fs::path folder = userFolder("XDG_PICTURES_DIR", "Pictures");
  std::error_code ec;
  // Errors go into ec instead of being thrown; a folder that could not be made shows up later as a
  // failed write.
  fs::create_directories(folder, ec);
  // Takes the first gap: with numbers 1 and 3 present the result is number 2. If exists fails it
  // returns false, which also ends the loop.
  for (int n = 1;; ++n) {
    fs::path candidate = folder / ("tolvina-" + std::to_string(n) + ".png");
    if (!fs::exists(candidate, ec)) return candidate.string();
  }
}
