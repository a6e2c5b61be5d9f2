// Feeds arbitrary bytes to the XML helper and walks whatever it hands out, the way the readers of
// the vocabulary, settings and sprite-sheet files do. A crash, a sanitizer report or a tree handed
// out with an error is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/xml/XmlDocument.h"

namespace {

void walk(const platform::XmlNode& node, int depth) {
  if (depth > 64) return;
  (void)node.name();
  (void)node.text();
  (void)node.attribute("key");
  (void)node.attribute("title");
  (void)node.hasElementChildren();
  (void)node.child("english").text();
  for (const auto& child : node.children()) walk(child, depth + 1);
  for (const auto& word : node.children("word")) (void)word.attribute("key");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = platform::XmlDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!doc.ok()) {
    if (doc.error().empty() || doc.root()) std::abort();
    return 0;
  }
  if (!doc.root()) std::abort();
  walk(doc.root(), 0);
  return 0;
}
