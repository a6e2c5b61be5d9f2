/*
 * Hands type and flags to the base event and keeps the username beside them.
 */
#include "test/CertificateNameDialogEvent.h"

#include <utility>

CertificateNameDialogEvent::CertificateNameDialogEvent(std::string type, bool bubbles, bool cancelable,
                                                       std::string username)
    : platform::Event(std::move(type), bubbles, cancelable), username(std::move(username)) {}
