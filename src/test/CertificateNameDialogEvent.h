#pragma once

#include <string>

#include "platform/core/Event.h"

// What the name dialog sends when the learner asks for the certificate: the name as typed.
class CertificateNameDialogEvent : public platform::Event {
 public:
  static constexpr const char* ENTER_NAME = "enter name";

  explicit CertificateNameDialogEvent(std::string type, bool bubbles = false, bool cancelable = false,
                                      std::string username = "");

  std::string username;
};
