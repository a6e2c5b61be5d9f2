/*
 * Builds the whole vocabulary as an XML tree in memory, nested by topic, word and language, then
 * saves it beside the target and renames it into place. Topics and words keep the order of their
 * tables, and languages follow CONTENT_LANGUAGES.
 */
#include "content/VocabWriter.h"

#include <pugixml.hpp>
#include <stdexcept>

#include "content/ContentLanguages.h"

namespace democontent {

void VocabWriter::write(const std::vector<Topic>& topics, const std::filesystem::path& file) {
  pugi::xml_document document;
  auto declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  auto root = document.append_child("vocab");
  for (const auto& topic : topics) {
    auto topicNode = root.append_child("topic");
    topicNode.append_attribute("title") = topic.key.c_str();
    for (const auto& word : topic.words) {
      auto wordNode = topicNode.append_child("word");
      wordNode.append_attribute("key") = word.key.c_str();
      for (const auto& language : CONTENT_LANGUAGES) {
        // There is no check for a missing form: topics must come from WordTable, which refuses a
        // word lacking a language.
        const auto& form = word.forms.find(language.id)->second;
        auto formNode = wordNode.append_child(std::string(language.id).c_str());
        // Readers find the attribute only where the English pairing differs from the word's
        // English form.
        if (!form.translation.empty()) formNode.append_attribute("translation") = form.translation.c_str();
        formNode.text() = form.text.c_str();
      }
    }
  }
  std::filesystem::create_directories(file.parent_path());
  const auto partial = std::filesystem::path(file).concat(".partial");
  if (!document.save_file(partial.c_str(), "  ", pugi::format_default, pugi::encoding_utf8))
    throw std::runtime_error("cannot write " + partial.string());
  std::filesystem::rename(partial, file);
}

}  // namespace democontent
