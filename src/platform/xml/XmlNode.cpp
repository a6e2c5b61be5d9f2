/*
 * Reads a pugixml tree through handles that pair a node pointer with its document. Each accessor
 * wraps the pointer in a pugi::xml_node for the call, and a handle without a node gives an empty
 * result. Nodes handed out receive the same _document as their parent.
 */
#include "platform/xml/XmlNode.h"

#include <pugixml.hpp>

namespace platform {

namespace {
// CDATA sections count as text just like plain character data.
bool isText(const pugi::xml_node& n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; }
}  // namespace

std::string XmlNode::name() const { return _node ? pugi::xml_node(_node).name() : ""; }

// Tells a missing attribute from an empty one: a="" gives an empty string, no attribute gives
// nullopt.
std::optional<std::string> XmlNode::attribute(const std::string& name) const {
  if (!_node) return std::nullopt;
  pugi::xml_attribute a = pugi::xml_node(_node).attribute(name.c_str());
  if (!a) return std::nullopt;
  return std::string(a.value());
}

// Joins only the node's direct text: "<a>x<b>y</b>z</a>" gives "xz".
std::string XmlNode::text() const {
  std::string out;
  if (!_node) return out;
  for (pugi::xml_node c : pugi::xml_node(_node).children())
    if (isText(c)) out += c.value();
  return out;
}

bool XmlNode::hasElementChildren() const {
  return _node && pugi::xml_node(_node).find_child([](pugi::xml_node c) { return c.type() == pugi::node_element; });
}

std::vector<XmlNode> XmlNode::children() const {
  std::vector<XmlNode> out;
  if (!_node) return out;
  for (pugi::xml_node c : pugi::xml_node(_node).children())
    if (c.type() == pugi::node_element) out.push_back(XmlNode(_document, c.internal_object()));
  return out;
}

std::vector<XmlNode> XmlNode::children(const std::string& name) const {
  std::vector<XmlNode> out;
  if (!_node) return out;
  for (pugi::xml_node c : pugi::xml_node(_node).children(name.c_str()))
    if (c.type() == pugi::node_element) out.push_back(XmlNode(_document, c.internal_object()));
  return out;
}

XmlNode XmlNode::child(const std::string& name) const {
  if (!_node) return {};
  pugi::xml_node c = pugi::xml_node(_node).child(name.c_str());
  // The first match in document order, or an empty node when there is none, so lookups can be
  // chained.
  return c ? XmlNode(_document, c.internal_object()) : XmlNode();
}

}  // namespace platform
