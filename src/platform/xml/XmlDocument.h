#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/xml/XmlNode.h"

namespace platform {

// A parsed XML text. Parsing never throws: a text that is not well-formed gives a document that is
// not ok(), whose error() is the reader's message with the offset, and whose root is empty, so no
// half-read tree is ever handed out. A document holds exactly one element at its top.
class XmlDocument {
 public:
  static XmlDocument parse(std::string_view text);

  bool ok() const { return _error.empty(); }
  const std::string& error() const { return _error; }
  // The document's first element.
  XmlNode root() const { return _root; }

 private:
  XmlDocument() = default;
  std::string _error;
  XmlNode _root;
};

}  // namespace platform
