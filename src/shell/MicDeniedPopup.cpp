/*
 * Shifts the picture left and up by half its own size to centre it.
 */
#include "shell/MicDeniedPopup.h"

#include "platform/display/Bitmap.h"
#include "shell/ClipPieces.h"

MicDeniedPopup::MicDeniedPopup() {
  auto notice = ClipPieces::bitmap("MicDeniedPopup", "notice");
  notice->setX(-notice->width() / 2);
  notice->setY(-notice->height() / 2);
  addChild(std::move(notice));
}
