/*
 * Builds the name dialog from a white panel, a close "X", a label, an input box, a letter keyboard
 * and a send line, and turns key presses into the name. Keys from the screen and from the physical
 * keyboard meet in typeKey, which filters them before the box tx takes a character. Both closing
 * paths go through takeAway, and clickSend then sends the name to its listeners. The pointers to
 * the controls are plain observers: the display list owns the objects.
 */
#include "test/CertificateNameDialog.h"

#include <utility>

#include "activity/GlobalSettings.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"
#include "test/CertificateNameDialogEvent.h"
#include "test/CertificateRequest.h"
#include "test/SimulatedInputTextField.h"
#include "test/WritingQuestionKeyboard.h"
#include "test/WritingQuestionKeyboardEvent.h"

namespace {
constexpr std::uint32_t BACKGROUND = 0xFFFFFF;
constexpr double BACKGROUND_ALPHA = 0.85, CORNER = 40;
constexpr double MARGIN = 100, TEXT_ROOM = 10;
constexpr double CLOSE_Y = 10, LABEL_Y = 40, BOX_Y = 110, KEYBOARD_Y = 230, SEND_Y = 640;
constexpr double BOX_HEIGHT = 80, KEYBOARD_HEIGHT = 280;
constexpr std::uint32_t BOX_BORDER = 0x999999;
// The key format is white, for the blue keys; the dialog's own texts stand on white.
constexpr std::uint32_t TEXT_COLOUR = 0x000000;
constexpr const char* BOX_FONT = "Arial";
constexpr double BOX_SIZE = 36;
constexpr std::uint32_t KEY_BACKSPACE = 8, KEY_ENTER = 13, KEY_DELETE = 46;
// Enter, the two command keys, shift, control and "[" type nothing in the name.
constexpr std::uint32_t SILENT_KEYS[] = {KEY_ENTER, 15, 16, 17, 219};
// Codes below the space are ASCII control characters and add nothing to the name.
constexpr std::uint32_t FIRST_PRINTABLE = 32;
}  // namespace

// The bitmap is moved into keyBack, so the body must use the member and not the emptied parameter.
// Children are added from back to front, the panel first.
CertificateNameDialog::CertificateNameDialog(std::shared_ptr<platform::Bitmap> keyBackground,
                                             const platform::TextFormat& format)
    : keyFrm(format), keyBack(std::move(keyBackground)) {
  auto background = std::make_shared<platform::Sprite>();
  background->setName("background");
  background->graphics().beginFill(BACKGROUND, BACKGROUND_ALPHA);
  background->graphics().drawRoundRect(0, 0, WIDTH, HEIGHT, CORNER);
  background->graphics().endFill();
  addChild(std::move(background));

  closeControl = addText("X", "close", CLOSE_Y);
  // Placed after addText has measured the field: a field 30 wide gets x = 1500 - 30 - 50 = 1420
  // and ends 50 short of the panel's right edge.
  closeControl->setX(WIDTH - closeControl->width() - MARGIN / 2);
  closeControl->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &CertificateNameDialog::clickClose);

  addText("Enter your name:", "label", LABEL_Y)->setX(MARGIN);

  platform::TextFormat boxFormat(BOX_FONT, BOX_SIZE, 0x000000);
  auto box = std::make_shared<SimulatedInputTextField>(WIDTH - 2 * MARGIN, BOX_HEIGHT, boxFormat, BOX_BORDER, false);
  box->setName("name");
  box->maxChars = MAX_NAME;
  box->setX(MARGIN);
  box->setY(BOX_Y);
  box->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &CertificateNameDialog::setTextOn);
  tx = addChild(std::move(box));

  auto keys = std::make_shared<WritingQuestionKeyboard>(WIDTH - 3 * MARGIN, KEYBOARD_HEIGHT, keyFrm, keyBack,
                                                        "english");
  keys->setName("keyboard");
  // Centred by the width the keyboard reports: at 1200 wide, x = 750 - 600 = 150.
  keys->setX(WIDTH / 2 - keys->width() / 2);
  keys->setY(KEYBOARD_Y);
  keys->addEventListener(WritingQuestionKeyboardEvent::KEY_DOWN, this, &CertificateNameDialog::receiveKeyPress);
  keys->addEventListener(WritingQuestionKeyboardEvent::BACKSPACE, this, &CertificateNameDialog::backSpace);
  kb = addChild(std::move(keys));

  sendControl = addText("Click here to create your certificate!", "send", SEND_Y);
  sendControl->setX(WIDTH / 2 - sendControl->width() / 2);
  sendControl->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &CertificateNameDialog::clickSend);
}

// The format is set before the text, so that the text takes it, and the size is read after the
// text, so that the field fits it.
platform::TextField* CertificateNameDialog::addText(const std::string& text, const std::string& name, double y) {
  auto field = std::make_shared<platform::TextField>();
  field->setName(name);
  field->setEmbedFonts(true);
  field->setSelectable(false);
  // A copy, because the keyboard is still built with keyFrm and its own colour.
  platform::TextFormat onWhite = keyFrm;
  onWhite.color = TEXT_COLOUR;
  field->setDefaultTextFormat(onWhite);
  field->setText(text);
  field->setWidth(field->textWidth() + TEXT_ROOM);
  field->setHeight(field->textHeight() + TEXT_ROOM);
  field->setY(y);
  return addChild(std::move(field));
}

// Removing keys are handled first; backspace's own character code, 8, would otherwise be dropped
// as a control character.
void CertificateNameDialog::typeKey(std::uint32_t keyCode, std::uint32_t charCode) {
  if (keyCode == KEY_BACKSPACE || keyCode == KEY_DELETE) {
    tx->backSpace();
    return;
  }
  for (std::uint32_t silent : SILENT_KEYS)
    if (keyCode == silent) return;
  if (charCode < FIRST_PRINTABLE) return;
  const std::string character = platform::Unicode::fromUtf16(std::u16string(1, char16_t(charCode)));
  // The certificate page splits its fields at "_" and lowers every code by the offset.
  if (!CertificateRequest::fits(character, GlobalSettings::get_instance().CERTIFICATE_OFFSET)) return;
  tx->addCharacter(character);
}

void CertificateNameDialog::receiveKeyPressStage(const platform::KeyboardEvent& event) {
  typeKey(event.keyCode, event.charCode);
}

void CertificateNameDialog::receiveKeyPress(platform::Event& event) {
  if (auto* key = dynamic_cast<WritingQuestionKeyboardEvent*>(&event)) typeKey(key->keyCode, key->charCode);
}

void CertificateNameDialog::backSpace(platform::Event&) { tx->backSpace(); }

void CertificateNameDialog::setTextOn(platform::MouseEvent&) { tx->setOn(); }

// The name is read before the dialog goes, and sent after it has left its parent.
void CertificateNameDialog::clickSend(platform::MouseEvent&) {
  // What was typed, not the form an Arabic box shows once the app shaped it.
  const std::string name = tx->_curr_string;
  // The parent may hold the last reference; without this one the dialog could be destroyed before
  // dispatchEvent runs on it.
  const auto keptAlive = takeAway();
  CertificateNameDialogEvent event(CertificateNameDialogEvent::ENTER_NAME, false, false, name);
  dispatchEvent(event);
}

void CertificateNameDialog::clickClose(platform::MouseEvent&) { takeAway(); }

// Null when the dialog has no parent, so a repeated call does nothing.
std::shared_ptr<platform::DisplayObject> CertificateNameDialog::takeAway() {
  auto* holder = parent();
  return holder ? holder->removeChild(this) : nullptr;
}
