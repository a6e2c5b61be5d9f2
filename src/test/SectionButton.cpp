/*
 * Stacks both looks and switches them as a pair, so exactly one shows. Both pictures are required,
 * since on() uses them unchecked.
 */
#include "test/SectionButton.h"

#include <utility>

#include "platform/display/Bitmap.h"

SectionButton::SectionButton(std::shared_ptr<platform::Bitmap> backgroundOn,
                             std::shared_ptr<platform::Bitmap> backgroundOff, std::string type)
    : type(std::move(type)) {
  myBackgroundOn = addChild(std::move(backgroundOn));
  myBackgroundOff = addChild(std::move(backgroundOff));
  // Sets both visibilities, whatever the pictures came with.
  on(false);
}

void SectionButton::on(bool value) {
  myBackgroundOn->setVisible(value);
  myBackgroundOff->setVisible(!value);
}
