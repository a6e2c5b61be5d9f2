/*
 * Checks how WordTable reads its two table layouts, which errors it reports, and that the content
 * tables keep pictures distinct. Wide and perLanguage() build the table texts, with a defect where
 * a test asks for one, and failureOf() turns a refusal into its message. One test runs the
 * generator program on a bad file, and the last reads the tables in CONTENT_WORDS_DIR. Some
 * expected row numbers follow from how many languages are listed at the top, so changing those
 * lists changes them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "content/WordTable.h"

namespace {

using democontent::TableError;
using democontent::WordTable;

// The order matters to the cases below: it is the column order of Wide, so a row that ends after
// French is expected to be reported for German.
const std::vector<std::string> OTHER_LANGUAGES = {"french", "german", "italian", "spanish", "russian",
                                                  "maori", "arabic", "welsh", "gaelic", "polish",
                                                  "portuguese", "chinese_hanzi", "chinese_pinyin"};
// Built from OTHER_LANGUAGES, so it must stay below it: objects at namespace scope in one file are
// initialised in order of definition.
const std::vector<std::string> ALL_LANGUAGES = [] {
  std::vector<std::string> all = {"english"};
  all.insert(all.end(), OTHER_LANGUAGES.begin(), OTHER_LANGUAGES.end());
  return all;
}();

// A table of the one-row-per-word form, with one word per key.
class Wide {
 public:
  explicit Wide(std::vector<std::string> keys) : _keys(std::move(keys)) {}
  // The comma expression stores the value and then yields *this, so calls can be chained. On a
  // temporary Wide the chain has to end in text() within the same statement, as the reference is
  // valid no longer than the temporary.
  Wide& without(std::string language) { return _skip = std::move(language), *this; }
  Wide& blank(std::string key, std::string language) {
    return _blankKey = std::move(key), _blankLanguage = std::move(language), *this;
  }
  Wide& picture(std::string picture) { return _picture = std::move(picture), *this; }

  // For the key "cat" a row holds "cat", "cat in english", the picture, "cat in french" and so on.
  // without() drops a language from header and rows alike, while blank() empties one cell but
  // keeps its tab, so later cells stay under their columns. By default the empty _skip matches no
  // language.
  std::string text() const {
    std::string out = "key\tenglish\tpicture";
    for (const auto& l : OTHER_LANGUAGES)
      if (l != _skip) out += "\t" + l;
    out += "\n";
    for (const auto& key : _keys) {
      out += key + "\t" + key + " in english\t" + _picture;
      for (const auto& l : OTHER_LANGUAGES)
        if (l != _skip) out += "\t" + (key == _blankKey && l == _blankLanguage ? std::string() : key + " in " + l);
      out += "\n";
    }
    return out;
  }

 private:
  std::vector<std::string> _keys;
  std::string _skip, _blankKey, _blankLanguage;
  std::string _picture = "emoji:🐱";
};

// A table of the one-row-per-word-and-language form for the given keys.
std::string perLanguage(const std::vector<std::string>& keys, const std::string& skipLanguage = "") {
  // skipLanguage is left out for the last key alone, so earlier words stay complete. With 14
  // languages, "flag" fills rows 2 to 15 and "food" starts at row 16.
  std::string out = "key\tlanguage\tword\ttranslation\tpicture\n";
  for (const auto& key : keys)
    for (const auto& l : ALL_LANGUAGES)
      if (!(key == keys.back() && l == skipLanguage))
        out += key + "\t" + l + "\t" + key + " in " + l + "\t" + (l == "english" ? "" : key + " means") +
               "\temoji:🏳\n";
  return out;
}

std::string failureOf(const std::string& topic, const std::string& text) {
  try {
    WordTable::parse(topic, text);
  } catch (const TableError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(WordTable, ReadsBothFormsWithRowsAndTranslations) {
  const std::string wide = "# pets, in the order of the presentation\n\n" + Wide({"cat", "dog"}).text();
  const auto pets = WordTable::parse("pets", wide);
  ASSERT_EQ(pets.words.size(), 2u);
  EXPECT_EQ(pets.words[1].key, "dog");
  EXPECT_EQ(pets.words[1].row, 5);
  EXPECT_EQ(pets.words[1].forms.at("welsh").text, "dog in welsh");
  EXPECT_EQ(pets.words[1].forms.at("english").text, "dog in english");
  EXPECT_EQ(pets.words[1].forms.at("chinese_pinyin").picture, "emoji:🐱");
  EXPECT_EQ(pets.words[1].forms.at("welsh").translation, "");

  const auto culture = WordTable::parse("culture", perLanguage({"flag", "food"}));
  ASSERT_EQ(culture.words.size(), 2u);
  EXPECT_EQ(culture.words[1].key, "food");
  EXPECT_EQ(culture.words[1].forms.size(), ALL_LANGUAGES.size());
  EXPECT_EQ(culture.words[1].forms.at("gaelic").translation, "food means");
  EXPECT_EQ(culture.words[1].forms.at("english").translation, "");
}

TEST(WordTable, RefusesBadRowsNamingTheTopicAndTheRow) {
  struct Case {
    std::string name;
    std::string topic;
    std::string text;
    std::vector<std::string> mentions;
  };
  const std::vector<Case> cases = {
      {"language column missing", "pets", Wide({"cat"}).without("welsh").text(), {"row 1", "welsh"}},
      {"language cell empty", "pets", Wide({"cat", "dog", "fish"}).blank("fish", "gaelic").text(),
       {"row 4", "fish", "gaelic"}},
      {"row cut short", "pets", Wide({"cat"}).text() + "dog\tdog in english\temoji:🐶\tle chien\n",
       {"row 3", "dog", "german"}},
      {"duplicate key", "pets", Wide({"cat", "dog", "cat"}).text(), {"row 4", "duplicate key \"cat\"", "row 2"}},
      {"upper-case key", "pets", Wide({"Cat"}).text(), {"row 2", "safe file name"}},
      {"key with a path", "pets", Wide({"../cat"}).text(), {"row 2", "safe file name"}},
      {"key with a space", "pets", Wide({"cat dog"}).text(), {"row 2", "safe file name"}},
      {"key with an accent", "pets", Wide({"café"}).text(), {"row 2", "safe file name"}},
      {"picture of no known kind", "pets", Wide({"cat"}).picture("cat.png").text(), {"row 2", "picture"}},
      {"swatch that is no colour", "colours", Wide({"red"}).picture("swatch:red").text(), {"row 2", "picture"}},
      {"unknown column", "pets", "key\tenglish\tpicture\tklingon\n", {"row 1", "klingon"}},
      {"culture word lacking a language", "culture", perLanguage({"flag", "food"}, "maori"),
       {"row 16", "food", "maori"}},
      {"culture form twice", "culture", perLanguage({"flag"}) + "flag\twelsh\tbaner\tflag\temoji:🏳\n",
       {"row 16", "duplicate", "welsh"}},
      {"culture form without translation", "culture", "key\tlanguage\tword\ttranslation\tpicture\nflag\tpolish\tflaga\t\temoji:🏳\n",
       {"row 2", "polish", "translation"}},
  };
  // A missing language has no row of its own, so the lack of maori is expected at row 16, the
  // first of "food". The repeated welsh form is at row 16 too, after one header and 14 languages.
  for (const auto& c : cases) {
    const std::string message = failureOf(c.topic, c.text);
    EXPECT_NE(message.find("topic \"" + c.topic + "\""), std::string::npos) << c.name << ": " << message;
    for (const auto& mention : c.mentions)
      EXPECT_NE(message.find(mention), std::string::npos) << c.name << ": \"" << mention << "\" not in: " << message;
  }
}

TEST(WordTable, TheGeneratorFailsOnABadTableAndWritesNothing) {
  const auto dir = std::filesystem::path(testing::TempDir()) / ("content_bad_table_" + std::to_string(getpid()));
  // Clears what an earlier run with the same process number may have left, since an old vocab.xml
  // would fail the last check.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "pets.tsv") << Wide({"cat", "dog", "cat"}).text();
  const auto log = dir / "stderr.txt";
  const std::string command = std::string("'") + CONTENT_TOOL + "' vocab --out '" + (dir / "out").string() + "' '" +
                              (dir / "pets.tsv").string() + "' 2>'" + log.string() + "'";
  const int status = std::system(command.c_str());
  EXPECT_NE(status, 0);
  std::ifstream in(log);
  std::ostringstream message;
  message << in.rdbuf();
  EXPECT_NE(message.str().find("topic \"pets\", row 4"), std::string::npos) << message.str();
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "vocab.xml"));
}

}  // namespace

namespace {

// No two words of one topic show the same picture (culture: of one language), so a pupil can tell
// every word of a board by its picture.
TEST(WordTable, NoTwoWordsOfATopicShareAPicture) {
  for (const auto& entry : std::filesystem::directory_iterator(CONTENT_WORDS_DIR)) {
    if (entry.path().extension() != ".tsv") continue;
    const auto topic = WordTable::read(entry.path());
    for (const auto& language : ALL_LANGUAGES) {
      // A new map for each language, because a word may have a different picture in each.
      std::map<std::string, std::string> keyByPicture;
      for (const auto& word : topic.words) {
        // emplace leaves an existing entry alone and returns it, so on a clash at->second is the
        // word that had the picture first.
        const auto [at, added] = keyByPicture.emplace(word.forms.at(language).picture, word.key);
        EXPECT_TRUE(added) << topic.key << " in " << language << ": " << word.key << " and " << at->second
                           << " share " << at->first;
      }
    }
  }
}

}  // namespace
