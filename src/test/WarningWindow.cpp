/*
 * Sizes a box to its message, then lets two timers run its life: the first starts the fade, and
 * the fade sets the second, which takes the box off its parent. Both timers belong to one scope,
 * so leaving the stage early ends the pending one together with the tween.
 */
#include "test/WarningWindow.h"

#include <memory>
#include <utility>

#include "activity/QVUtils.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFieldAutoSize.h"
#include "platform/tween/Tween.h"

namespace {
constexpr std::uint32_t MESSAGE_COLOUR = 0x990000;
constexpr std::uint32_t BOX_COLOUR = 0xFFFFFF;
constexpr double BOX_ALPHA = 0.85, BOX_CORNER = 20;
constexpr double HEIGHT_ROOM = 1.1;
}  // namespace

WarningWindow::WarningWindow(std::string message, const platform::TextFormat& format)
    : message(std::move(message)), frm(format) {
  auto field = std::make_shared<platform::TextField>();
  frm.color = MESSAGE_COLOUR;
  field->setEmbedFonts(true);
  field->setSelectable(false);
  field->setDefaultTextFormat(frm);
  field->setAutoSize(platform::TextFieldAutoSize::LEFT);
  field->setText(this->message);
  // Must be read while the field still sizes itself to the text. A field 20 px high gives a box 22
  // px high.
  const double width = field->width(), height = field->height() * HEIGHT_ROOM;
  field->setAutoSize(platform::TextFieldAutoSize::NONE);
  field->setWidth(width);
  field->setHeight(height);

  graphics().beginFill(BOX_COLOUR, BOX_ALPHA);
  graphics().drawRoundRect(0, 0, width, height, BOX_CORNER);
  graphics().endFill();
  addChild(std::move(field));

  on(platform::Event::REMOVED_FROM_STAGE, scope(), [this](platform::Event& e) { onRemovedFromStage(e); });
  // Counts from construction, not from being added to a parent.
  QVUtils::delayCall(_timers, SHOWN_MS / 1000, [this] { fadeAway(); });
}

void WarningWindow::fadeAway() {
  platform::Tween::to(*this, FADE_SECONDS, {{"alpha", 0.0}, {"y", y() + FADE_DROP}});
  QVUtils::delayCall(_timers, GONE_AFTER_FADE_MS / 1000, [this] { removeSelf(); });
}

void WarningWindow::removeSelf() {
  // The parent may hold the last reference: the box lives until this call returns.
  const auto keep = shared_from_this();
  if (parent()) parent()->removeChild(this);
}

void WarningWindow::onRemovedFromStage(platform::Event& event) {
  // A removal event whose target is another object must not end the timers.
  if (event.target() != this) return;
  _timers.release();
  platform::Tween::killTweensOf(*this);
}
