#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace platform {

// One element of a parsed document. A node keeps its document alive, so it stays valid after the
// XmlDocument it came from is gone. An empty node (no such element) answers every query with
// nothing: no name, no attributes, no children, empty text.
class XmlNode {
 public:
  XmlNode() = default;

  explicit operator bool() const { return _node != nullptr; }
  std::string name() const;

  // The attribute's value with entities decoded, or nothing when the element has no such attribute.
  std::optional<std::string> attribute(const std::string& name) const;

  // The element's own text: its direct text and CDATA children joined, as written (nothing trimmed).
  std::string text() const;
  bool hasElementChildren() const;

  // Direct element children, in document order: all of them, or those named `name`.
  std::vector<XmlNode> children() const;
  std::vector<XmlNode> children(const std::string& name) const;
  // The first direct child named `name`, or an empty node.
  XmlNode child(const std::string& name) const;

 private:
  friend class XmlDocument;
  XmlNode(std::shared_ptr<const void> document, pugi::xml_node_struct* node)
      : _document(std::move(document)), _node(node) {}

  std::shared_ptr<const void> _document;
  pugi::xml_node_struct* _node = nullptr;
};

}  // namespace platform
