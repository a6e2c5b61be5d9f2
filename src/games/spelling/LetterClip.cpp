/*
 * Builds a letter tile from three equally large rounded panels with a text field on top, and
 * changes its look by switching the visibility of these layers. The plain panel lies lowest, the
 * green one covers it and the glowing one covers both. Green can be switched at once or through
 * two one-shot timers, while a frame listener keeps changing the glow's alpha whether or not that
 * panel is visible.
 */
#include "games/spelling/LetterClip.h"

#include "games/spelling/LetterText.h"
#include "platform/core/Event.h"
#include "platform/text/TextField.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"

LetterClip::LetterClip(std::string letter, const platform::TextFormat& textFormat, double wid, double hei,
                       double textYOffset, std::uint32_t glowColour, bool embedFonts)
    : _letter(std::move(letter)), _textFormat(textFormat), _wid(wid), _hei(hei) {
  back = addPanel(BACK_COLOUR, true);
  back->setName("back");
  greenBack = addPanel(GREEN_COLOUR, false);
  greenBack->setName("greenBack");
  glowingBack = addPanel(glowColour, false);
  glowingBack->setName("glowingBack");

  auto field = LetterText::create(_letter, _textFormat, embedFonts);
  field->setName("letter");
  LetterText::centreOn(*field, _wid, _hei, textYOffset);
  textField = addChild(std::move(field));

  addEventListener(platform::Event::ENTER_FRAME, this, &LetterClip::doGlow);
}

LetterClip::~LetterClip() = default;

// Reads `_wid` and `_hei`, so both must be set before the first call. The order of calls is the
// stacking order.
platform::Sprite* LetterClip::addPanel(std::uint32_t colour, bool visible) {
  auto panel = std::make_shared<platform::Sprite>();
  panel->graphics().beginFill(colour);
  // The corner arguments are full ellipse diameters, hence twice the radius: 10 gives 20.
  panel->graphics().drawRoundRect(0, 0, _wid, _hei, 2 * CORNER_RADIUS, 2 * CORNER_RADIUS);
  panel->graphics().endFill();
  panel->setVisible(visible);
  return addChild(std::move(panel));
}

// Only the visibility changes; the glow appears at whatever alpha the running pulse has reached.
void LetterClip::selected(bool on) { glowingBack->setVisible(on); }
void LetterClip::showLetter() { textField->setVisible(true); }
void LetterClip::hideLetter() { textField->setVisible(false); }
void LetterClip::showBackground() { back->setVisible(true); }
void LetterClip::hideBackground() { back->setVisible(false); }

void LetterClip::green(bool on, double delay, double duration) {
  setGreenOn = on;
  // Both timers of an earlier call are dropped, so that an old flash can't switch the panel in the
  // middle of a new one.
  _greenOnTimer.reset();
  _greenOffTimer.reset();
  // A flash that starts now shows in the same frame as the call, not one timer turn later.
  if (delay <= 0) {
    greenBack->setVisible(setGreenOn);
  } else {
    _greenOnTimer = std::make_unique<platform::Timer>(delay, 1);
    _greenOnTimer->addEventListener(platform::TimerEvent::TIMER, this, &LetterClip::turnOnGreen);
    _greenOnTimer->start();
  }
  if (duration > 0) {
    // Both timers start together, so this one has to include the delay: with delay 200 and
    // duration 500, green comes on at 200 ms and goes off at 700 ms. With a duration of 0 the new
    // state stays.
    _greenOffTimer = std::make_unique<platform::Timer>(delay + duration, 1);
    _greenOffTimer->addEventListener(platform::TimerEvent::TIMER, this, &LetterClip::turnOffGreen);
    _greenOffTimer->start();
  }
}

void LetterClip::turnOnGreen(platform::TimerEvent&) { greenBack->setVisible(setGreenOn); }
// Sets the opposite of the requested state, so `green(false, 0, 500)` hides the panel and shows it
// again after 500 ms.
void LetterClip::turnOffGreen(platform::TimerEvent&) { greenBack->setVisible(!setGreenOn); }

void LetterClip::doGlow(platform::Event&) {
  const double level = glowingBack->alpha() + (glowUp ? GLOW_STEP : -GLOW_STEP);
  glowingBack->setAlpha(level);
  // The direction turns at either end; at 0.05 a frame, a fade from one end to the other takes
  // about 20 frames.
  if (level >= 1) glowUp = false;
  if (level <= 0) glowUp = true;
}
