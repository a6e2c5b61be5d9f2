#pragma once

#include <map>
#include <string>

namespace platform {

// The answer of a call into the hosting web page. A failed call carries a message and nothing
// else; callers treat it as "changes nothing".
struct ExternalResult {
  bool ok = false;
  std::string error;
  std::string text;                           // a call that answers with a text ("browserDetect")
  std::map<std::string, std::string> fields;  // a call that answers with an object ("getVariables")
};

// Calls into the web page that hosts a standalone activity ("getVariables", "browserDetect",
// "addCanvasClickListener"). The native program has no hosting page: every call fails.
class ExternalInterface {
 public:
  static bool available();
  static ExternalResult call(const std::string& name);
};

}  // namespace platform
