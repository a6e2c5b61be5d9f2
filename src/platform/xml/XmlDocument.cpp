/*
 * Parses a text with pugixml and returns either a root node or an error message, not both. The
 * parsed tree is held by a shared pointer that is passed on to the root node.
 */
#include "platform/xml/XmlDocument.h"

#include <pugixml.hpp>

namespace platform {

XmlDocument XmlDocument::parse(std::string_view text) {
  XmlDocument result;
  auto document = std::make_shared<pugi::xml_document>();
  pugi::xml_parse_result parsed = document->load_buffer(text.data(), text.size(), pugi::parse_default,
                                                        pugi::encoding_auto);
  if (!parsed) {
    result._error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
    return result;
  }
  pugi::xml_node root = document->document_element();
  if (!root) {
    result._error = "No document element found";
    return result;
  }
  // The reader takes a second element or stray text beside the document element; XML does not.
  for (pugi::xml_node n : document->children()) {
    // For "<a/><b/>" the second element is stray and the parse is reported as failed. Node types
    // other than text and elements are let through.
    const bool stray = n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata ||
                       (n.type() == pugi::node_element && n != root);
    if (stray) {
      result._error = "Content outside the document element at offset " + std::to_string(n.offset_debug());
      return result;
    }
  }
  // Set only after every check has passed, so each error return leaves the root empty.
  result._root = XmlNode(document, root.internal_object());
  return result;
}

}  // namespace platform
