#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/text/TextFormat.h"

class SimulatedInputTextField;
class WritingQuestionKeyboard;

namespace platform {
class Bitmap;
class Event;
class KeyboardEvent;
class MouseEvent;
class TextField;
}  // namespace platform

// The dialog in which the learner types the name for the certificate, on the test's letter
// keyboard or the physical one. "X" closes it; the send control closes it and sends "enter name"
// (CertificateNameDialogEvent) with the name as typed, also an empty one.
class CertificateNameDialog : public platform::Sprite {
 public:
  static constexpr double WIDTH = 1500, HEIGHT = 750;
  static constexpr int MAX_NAME = 100;

  CertificateNameDialog(std::shared_ptr<platform::Bitmap> keyBack, const platform::TextFormat& format);

  // A key of the physical keyboard, handed on by the test while the dialog is on screen.
  void receiveKeyPressStage(const platform::KeyboardEvent& event);

  SimulatedInputTextField* tx = nullptr;
  WritingQuestionKeyboard* kb = nullptr;
  platform::TextFormat keyFrm;
  std::shared_ptr<platform::Bitmap> keyBack;
  platform::TextField* closeControl = nullptr;
  platform::TextField* sendControl = nullptr;

 private:
  platform::TextField* addText(const std::string& text, const std::string& name, double y);
  void typeKey(std::uint32_t keyCode, std::uint32_t charCode);
  void receiveKeyPress(platform::Event& event);
  void backSpace(platform::Event& event);
  void setTextOn(platform::MouseEvent& event);
  void clickSend(platform::MouseEvent& event);
  void clickClose(platform::MouseEvent& event);
  // Off its parent; the returned reference keeps it alive until the caller is done.
  std::shared_ptr<platform::DisplayObject> takeAway();
};
