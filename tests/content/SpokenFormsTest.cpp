/*
 * Checks the table that maps written Arabic words to the form given to the speech engine: first
 * its parsing and lookup on small texts, then its effect on the content tables. For the latter,
 * arabicWords() collects the words, SpokenForms turns them into spoken forms, and phonemesOf()
 * runs the engine over them. Results are matched by position, so words, spoken forms and phoneme
 * lines must keep one order and one count.
 */
#include "content/SpokenForms.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ContentTree.h"
#include "content/WordTable.h"

namespace {

namespace fs = std::filesystem;
using democontent::SpokenForms;
using democontent::TableError;
using democontent::WordTable;

std::string failureOf(const std::string& text) {
  try {
    SpokenForms::parse("arabic.tsv", text);
  } catch (const TableError& e) {
    return e.what();
  }
  // Contains none of the expected mentions, so a text that parses by mistake fails the caller's
  // search.
  return "(no error)";
}

TEST(SpokenForms, GivesTheListedFormAndTheWrittenWordOtherwise) {
  const auto forms = SpokenForms::parse("arabic.tsv", "# numbers\nword\tspoken\n\nخمسة\tخَمْسَة\nستة\tسِتَّة\n");
  EXPECT_EQ(forms.spoken("خمسة"), "خَمْسَة");
  EXPECT_EQ(forms.spoken("ستة"), "سِتَّة");
  EXPECT_EQ(forms.spoken("كلب"), "كلب");
}

TEST(SpokenForms, RefusesBadRowsNamingTheFileAndRow) {
  // Rows are counted as lines of the text, comments included: in the last case the header is 1,
  // the first خمسة 2, the comment 3 and the repeat 4. The repeat has another spoken form, so the
  // written word alone makes it a duplicate.
  const struct {
    const char* text;
    const char* mention;
  } cases[] = {
      {"", "arabic.tsv: no header row"},
      {"written\tspoken\n", "arabic.tsv, row 1: the header"},
      {"word\tspoken\nخمسة\n", "arabic.tsv, row 2: a row needs"},
      {"word\tspoken\nخمسة\tخَمْسَة\tx\n", "arabic.tsv, row 2: a row needs"},
      {"word\tspoken\nخمسة\tخَمْسَة\n# again\nخمسة\tخَمْسَه\n", "arabic.tsv, row 4: \"خمسة\" is listed twice"},
  };
  for (const auto& c : cases) EXPECT_NE(failureOf(c.text).find(c.mention), std::string::npos) << failureOf(c.text);
}

std::vector<std::string> arabicWords() {
  // A set, so a word found in several tables is spoken once.
  std::set<std::string> words;
  for (const auto& entry : fs::directory_iterator(CONTENT_WORDS_DIR))
    if (entry.path().extension() == ".tsv")
      for (const auto& word : WordTable::read(entry.path()).words) words.insert(word.forms.at("arabic").text);
  return {words.begin(), words.end()};
}

// The engine's phonemes of each text, one line per text.
std::vector<std::string> phonemesOf(const std::vector<std::string>& texts) {
  const fs::path input = fs::path(testing::TempDir()) / ("arabic_spoken_" + std::to_string(getpid()) + ".txt");
  {
    // The inner block closes the file, and so flushes it, before the engine reads it.
    std::ofstream out(input, std::ios::binary);
    for (const auto& text : texts) out << text << ".\n";
  }
  const std::string command = std::string("'") + ESPEAK_NG + "' -q -x -v ar -f '" + input.string() + "'";
  std::vector<std::string> lines;
  // If the pipe cannot be opened, the list stays empty and differs in length from the texts.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::string all;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) all.append(buffer, n);
    pclose(pipe);
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);)
      if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
  }
  fs::remove(input);
  return lines;
}

// Every Arabic word of the tables is spoken with a vowel in each of its words: written without
// vowel marks, words like خمسة came out as bare consonants ("Xmst").
TEST(SpokenForms, EveryArabicWordIsSpokenWithAVowelInEachOfItsWords) {
  const auto forms = SpokenForms::read(CONTENT_ARABIC_SPOKEN);
  const auto words = arabicWords();
  std::vector<std::string> spoken;
  for (const auto& word : words) spoken.push_back(forms.spoken(word));
  const auto phonemes = phonemesOf(spoken);
  // Has to stop the test on a mismatch: the loop below indexes phonemes by the number of words.
  ASSERT_EQ(phonemes.size(), words.size());
  const std::regex vowel("[aeiouAEIOU@]");
  for (size_t i = 0; i < words.size(); ++i) {
    // Underscores count as gaps, so "xa_mst" is tested as "xa" and "mst", and the second fails.
    std::istringstream parts(std::regex_replace(phonemes[i], std::regex("_"), " "));
    for (std::string part; parts >> part;)
      EXPECT_TRUE(std::regex_search(part, vowel)) << words[i] << " spoken as " << spoken[i] << ": " << phonemes[i];
  }
}

}  // namespace
