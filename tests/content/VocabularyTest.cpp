/*
 * Checks the generated vocab.xml, its copy for the web server and the packaged settings. The
 * vocabulary test compares the topics with the list that the menu uses, then goes through each
 * word in each language looking for missing, nested or repeated texts. The other two tests compare
 * the copy byte for byte and read the settings that tell the application where its content is.
 * Each test loads its own document, so none depends on another.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "ContentTree.h"
#include "content/WordTable.h"
#include "shell/GamesDataList.h"

namespace {

using content_tree::LANGUAGES;
using content_tree::ROOT;

// Reads in binary so that the comparison sees the exact bytes. A file that cannot be opened gives
// an empty string instead of an error.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// True also for a node without children, so the caller checks separately that there is a text. A
// nested element, a comment or a CDATA section makes it false.
bool holdsOnlyText(const pugi::xml_node& node) {
  for (const auto& child : node.children())
    if (child.type() != pugi::node_pcdata) return false;
  return true;
}

TEST(Vocabulary, HoldsTheMenusTopicsAndCultureWithEveryLanguageOfEveryWord) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file((ROOT / "vocab.xml").c_str())) << "vocab.xml does not parse";
  std::vector<std::string> titles;
  for (const auto& topic : document.first_child().children("topic")) titles.push_back(topic.attribute("title").value());
  // The menu's list leaves out culture, which the vocabulary holds as its last topic: 55 topics
  // and culture make 56. The comparison covers the order as well as the names.
  auto expected = GamesDataList::getTopicsList();
  ASSERT_EQ(expected.size(), 55u);
  expected.push_back("culture");
  EXPECT_EQ(titles, expected);

  for (const auto& topic : document.first_child().children("topic")) {
    const std::string title = topic.attribute("title").value();
    std::set<std::string> keys;
    std::set<std::pair<std::string, std::string>> texts;  // a game could not tell such words apart
    for (const auto& word : topic.children("word")) {
      const std::string key = word.attribute("key").value();
      EXPECT_TRUE(democontent::WordTable::isSafeKey(key)) << title << ": key \"" << key << "\"";
      // insert() reports false when the key is already in the topic's set. The set is made anew
      // for each topic, so two topics may share a key.
      EXPECT_TRUE(keys.insert(key).second) << title << ": key \"" << key << "\" twice";
      for (const auto& language : LANGUAGES) {
        const auto form = word.child(language.c_str());
        EXPECT_TRUE(form && holdsOnlyText(form) && *form.text().get())
            << title << "/" << key << " has no text in " << language;
        // The language is part of the pair, so the same spelling in two languages is allowed; only
        // a repeat within one language of one topic fails.
        EXPECT_TRUE(texts.emplace(language, form.text().get()).second)
            << title << "/" << key << " shares its " << language << " text with another word";
        if (title == "culture" && language != "english") {
          EXPECT_STRNE(form.attribute("translation").value(), "") << title << "/" << key << " in " << language;
        }
      }
    }
    // Counts distinct keys, so a repeated key does not help a topic reach six.
    EXPECT_GE(keys.size(), 6u) << title;
    EXPECT_LE(keys.size(), 12u) << title;
  }
}

TEST(Vocabulary, TheWebServersAllTopicsCopyIsTheSameFile) {
  const auto copy = ROOT / "secure" / "students" / "tolvina" / "vocab.xml";
  // Needed because readFile() does not tell a missing file from an empty one.
  ASSERT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(readFile(copy), readFile(ROOT / "vocab.xml"));
}

TEST(Vocabulary, PackagedSettingsPointAtTheDemoContentServer) {
  pugi::xml_document settings;
  ASSERT_TRUE(settings.load_file(CONTENT_SETTINGS));
  const auto root = settings.first_child();
  const std::string url = root.child("assets_root_url").text().get();
  // The port is left open; only the start and the closing slash are fixed.
  EXPECT_TRUE(url.starts_with("http://127.0.0.1:") && url.ends_with("/")) << url;
  EXPECT_STREQ(root.child("global_assets_version").text().get(), "6");

  std::vector<std::string> browsers;
  for (const auto& browser : root.child("browsers").children()) {
    browsers.push_back(browser.name());
    // The attributes must be present, but may be empty: a pugixml attribute converts to true when
    // it exists, whatever its value.
    for (const auto& correction : browser.children("correction"))
      for (const char* attribute : {"font", "txt_offset_x", "txt_offset_y"})
        EXPECT_TRUE(correction.attribute(attribute)) << browser.name() << " lacks " << attribute;
  }
  EXPECT_EQ(browsers, (std::vector<std::string>{"chrome", "firefox", "safari", "default"}));
  size_t versions = 0;
  for (const auto& topic : root.child("topics_assets_version").children("topic")) {
    EXPECT_TRUE(topic.attribute("name") && *topic.text().get());
    ++versions;
  }
  EXPECT_EQ(versions, 30u);
}

}  // namespace
