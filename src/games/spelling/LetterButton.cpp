/*
 * Puts a picture and a centred letter together as one clickable sprite and can shake it sideways.
 * The constructor adds the picture first, because its size is what the letter is centred on, and
 * then lays the text over it. The shake queues a row of short delayed tweens on the sprite's own
 * x.
 */
#include "games/spelling/LetterButton.h"

#include "games/spelling/LetterText.h"
#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"

LetterButton::LetterButton(std::shared_ptr<platform::BitmapData> pictureData, std::string letter,
                           const platform::TextFormat& textFormat, double textYOffset, bool embedFonts)
    : _letter(std::move(letter)) {
  picture = addChild(std::make_shared<platform::Bitmap>(std::move(pictureData), true));
  // Reads `_letter`, since the `letter` parameter has already been moved from.
  auto field = LetterText::create(_letter, textFormat, embedFonts);
  field->setName("letter");
  LetterText::centreOn(*field, picture->width(), picture->height(), textYOffset);
  textField = addChild(std::move(field));
  setButtonMode(true);
  // Clicks on the picture or the text then arrive with the button itself as their target.
  setMouseChildren(false);
}

LetterButton::~LetterButton() = default;

void LetterButton::shake() {
  // The swings are absolute positions around this one reading: from x = 200 the targets are 190,
  // 210, 190, 210, 190, 210 and finally 200 again.
  const double x0 = x();
  const double swings[] = {-SHAKE_SWING, SHAKE_SWING, -SHAKE_SWING, SHAKE_SWING, -SHAKE_SWING, SHAKE_SWING, 0};
  for (int step = 0; step < static_cast<int>(std::size(swings)); ++step) {
    platform::TweenOptions options;
    options.delay = step * SHAKE_STEP_SECONDS;
    // The first swing takes over from any move still running; the rest follow it.
    options.overwrite = step == 0;
    platform::Tween::to(*this, SHAKE_STEP_SECONDS, {{"x", x0 + swings[step]}}, options);
  }
}
