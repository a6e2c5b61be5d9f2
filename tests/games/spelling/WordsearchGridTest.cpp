// The grid builder of the word search and its offensive-word filter, on a loaded activity with a
// seeded random source.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "WordsearchFixture.h"
#include "platform/text/Unicode.h"

namespace wordsearch_test {
namespace {

using platform::Unicode;

// Adds nothing to the shared fixture but its own suite name. Each test starts from its fixed seed
// and twelve-word topic unless it sets others.
class WordsearchGridTest : public WordsearchTest {};

// The filler letters of each language, as the game must draw them.
const std::string ARABIC_LETTERS = "ضصثقفغعهخحجشسيبلاتنمكطدئءؤرذىةوزظ";
const std::string LATIN_LOWER = "abcdefghijklmnopqrstuvwxyz";
// Upper case, because Russian words are placed in upper case; Ё is not among the letters.
const std::string RUSSIAN_UPPER = "ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ";
// Used for languages without an alphabet of their own here. It has no vowels, and J, K, X and Y
// are missing too, so chance fillers hardly ever look like words.
const std::string CONSONANTS = "BCDFGHLMNPQRSTVWZ";

// Splits by code point, so that an Arabic or Cyrillic letter of several bytes stays whole and can
// be compared with a cell's text.
std::set<std::string> lettersOf(const std::string& alphabet) {
  const auto letters = Unicode::codePoints(alphabet);
  return {letters.begin(), letters.end()};
}

// Every word's cells, from its start to its end one step at a time, in one of the eight
// directions, holding its letters in order.
void expectPlaced(const Wordsearch& a) {
  for (const Word& w : a._words) {
    SCOPED_TRACE(w.translation);
    // Needed before the pointers are followed below. A failed assertion leaves only this helper,
    // and the calling test goes on.
    ASSERT_TRUE(w.start && w.end);
    const int dc = w.end->column - w.start->column, dr = w.end->row - w.start->row;
    EXPECT_TRUE(dc == 0 || dr == 0 || std::abs(dc) == std::abs(dr)) << "a straight line";
    // The longer of the two distances plus one is the number of cells: LECHIEN has 7 letters, so
    // its ends lie 6 steps apart, even on a diagonal.
    EXPECT_EQ(std::max(std::abs(dc), std::abs(dr)) + 1,
              static_cast<int>(Unicode::length(a.getReplaceWord(w.translation))));
    // Checking the two ends is enough, as every cell of a straight line between them is then
    // inside the 30 by 20 grid.
    for (const GridCell& cell : {*w.start, *w.end}) {
      EXPECT_GE(cell.column, 0);
      EXPECT_LT(cell.column, 30);
      EXPECT_GE(cell.row, 0);
      EXPECT_LT(cell.row, 20);
    }
    // Reads the letters back from the grid, so a word that crosses another must agree with it on
    // the shared cell; an overwritten letter would show here.
    EXPECT_EQ(lettersAlong(a, w), a.getReplaceWord(w.translation));
  }
}

TEST_F(WordsearchGridTest, TenOfTheTopicsWordsAreHiddenAlongTheEightDirectionsWithoutConflict) {
  std::set<std::pair<int, int>> directions;
  // Four fixed seeds with ten words each give the forty placements in which all eight directions
  // must appear. The seeds make the outcome repeatable.
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random::seed(seed);
    Wordsearch& a = load();
    ASSERT_EQ(a._words.size(), 10u) << "ten of the twelve pets";
    std::set<std::string> chosen;
    for (const Word& w : a._words) chosen.insert(w.translation);
    EXPECT_EQ(chosen.size(), 10u);
    for (const std::string& value : chosen) {
      const auto all = game_test::words(TOPIC_WORDS);
      const bool french =
          std::any_of(all.begin(), all.end(), [&](const VocabWord& p) { return p.forms.at("french") == value; });
      EXPECT_TRUE(french) << value << " is the value in the activity's language";
    }
    expectPlaced(a);
    for (const Word& w : a._words) directions.insert(directionOf(w));
    // Every cell holds one letter: a placed one or a filler consonant.
    for (int c = 0; c < 30; ++c)
      for (int r = 0; r < 20; ++r) EXPECT_EQ(Unicode::length(letter(c, r)), 1u);
    TearDown();
  }
  EXPECT_EQ(directions.size(), 8u) << "every direction turns up in forty placements";
}

TEST_F(WordsearchGridTest, WordsLoseCaseSpacesAndPunctuationBeforeTheyArePlaced) {
  struct Case {
    std::string language;
    std::string value;
    std::string letters;
  };
  // The typographic apostrophe and the no-break space are removed like their plain forms. The
  // letter ß stays as it is in upper case, accents and tone marks are kept, and pinyin is turned
  // to lower case where the other Latin cases are turned to upper case.
  const Case cases[] = {
      {"french", "le cochon d'Inde", "LECOCHONDINDE"},
      {"french", "l\u2019oiseau", "LOISEAU"},
      {"french", "a.b,c'd`e/f\"g-h_i!j?k%l*m&n:o;p+q=r(s)t\u2019u", "ABCDEFGHIJKLMNOPQRSTU"},
      {"french", " a \t b\n\u00A0c ", "ABC"},
      {"german", "die Größe", "DIEGRÖßE"},
      {"russian", "морская свинка", "МОРСКАЯСВИНКА"},
      {"arabic", "خنزير غينيا", "خنزيرغينيا"},
      {"chinese_pinyin", "Tù Zi", "tùzi"},
  };
  std::string loaded;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language + ": " + c.value);
    // Loads only when the language changes, so neighbouring cases of one language share an
    // activity.
    if (loaded != c.language) {
      TearDown();
      load(c.language);
      loaded = c.language;
    }
    EXPECT_EQ(game().getReplaceWord(c.value), c.letters);
  }
}

TEST_F(WordsearchGridTest, FillerLettersComeFromTheLanguagesAlphabet) {
  struct Case {
    std::string language;
    std::string alphabet;
  };
  const Case cases[] = {
      {"arabic", ARABIC_LETTERS},   {"chinese_pinyin", LATIN_LOWER}, {"chinese_hanzi", LATIN_LOWER},
      {"russian", RUSSIAN_UPPER},   {"french", CONSONANTS},          {"english", CONSONANTS},
      {"welsh", CONSONANTS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Wordsearch& a = load(c.language);
    std::set<std::string> drawn;
    // With a few dozen letters at most, 3000 draws make it practically impossible to miss one, so
    // the set drawn can be required to equal the whole alphabet.
    for (int i = 0; i < 3000; ++i) drawn.insert(a.getRandomChar());
    EXPECT_EQ(drawn, lettersOf(c.alphabet)) << "each letter of the alphabet, and only those";

    // In the grid, every cell off the placed words holds one of them.
    std::set<std::pair<int, int>> placed;
    // Collects the cells covered by words, because those may hold vowels and accented letters that
    // the filler alphabet lacks. Cells shared by crossing words count once in the set.
    for (const Word& w : a._words) {
      const auto [dc, dr] = directionOf(w);
      const int steps = std::max(std::abs(w.end->column - w.start->column), std::abs(w.end->row - w.start->row));
      for (int i = 0; i <= steps; ++i) placed.insert({w.start->column + i * dc, w.start->row + i * dr});
    }
    const std::set<std::string> alphabet = lettersOf(c.alphabet);
    for (int col = 0; col < 30; ++col)
      for (int row = 0; row < 20; ++row)
        if (!placed.count({col, row})) {
          EXPECT_TRUE(alphabet.count(letter(col, row))) << letter(col, row);
        }
    TearDown();
  }
}

TEST_F(WordsearchGridTest, ACandidateThatSpellsAListedWordIsRejectedAndRefilled) {
  Wordsearch& a = load();
  const std::string stored = QVSwearWords::CRIPTO_LIST.front();
  const std::vector<std::string> listed = Unicode::codePoints(Unicode::toUpper(QVSwearWords::decodeWord(stored)));

  a.resetMatrix();
  // A count no real scan reaches, so the first candidate scanned always becomes the best so far.
  a._bad_words_found_best_lenght = 1000;
  a.randomizeTestMatrix();
  // The first index is the column, so the word runs down column 3 from row 5. It is written in
  // upper case, as the French grid is.
  for (std::size_t i = 0; i < listed.size(); ++i) a._test_matrix[3][5 + i] = listed[i];
  const QVSwearWords::Grid spelling = a._test_matrix;
  EXPECT_TRUE(a.scanMatrixForBadWords());
  EXPECT_EQ(a._bad_words_found, std::vector<std::string>{stored}) << "in its stored form, once";
  EXPECT_EQ(a._bad_words_found_best_lenght, 1);
  EXPECT_EQ(a._best_matrix, spelling) << "the best so far, as none was clean";

  // The consonants of the French filler spell no listed word: the next candidate is clean.
  a.randomizeTestMatrix();
  // A clean candidate returns false and, with no hits against one, replaces the stored best.
  EXPECT_FALSE(a.scanMatrixForBadWords());
  EXPECT_TRUE(a._bad_words_found.empty());
  EXPECT_EQ(a._best_matrix, a._test_matrix);
  EXPECT_NE(a._best_matrix, spelling);
}

TEST_F(WordsearchGridTest, ACandidateWithMoreHitsThanTheBestDoesNotReplaceIt) {
  Wordsearch& a = load();
  auto spell = [&](const std::string& stored, int column) {
    const auto letters = Unicode::codePoints(Unicode::toUpper(QVSwearWords::decodeWord(stored)));
    // Writes the entry down the given column from the top row.
    for (std::size_t i = 0; i < letters.size(); ++i) a._test_matrix[column][i] = letters[i];
  };
  a.resetMatrix();
  a._bad_words_found_best_lenght = 1000;
  a.randomizeTestMatrix();
  spell(QVSwearWords::CRIPTO_LIST[0], 0);
  const QVSwearWords::Grid oneHit = a._test_matrix;
  a.scanMatrixForBadWords();

  struct Case {
    std::string name;
    std::vector<int> listed;  // entries spelled, one per column
  };
  // The best candidate so far has one hit. Two hits are worse and one hit is only as good, so
  // neither may replace it: a new candidate has to have strictly fewer.
  const Case cases[] = {{"two hits", {0, 2}}, {"an equal count", {2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a.randomizeTestMatrix();
    // Uses columns 1 and 3, leaving a column of filler between two spelled entries.
    for (std::size_t k = 0; k < c.listed.size(); ++k) spell(QVSwearWords::CRIPTO_LIST[c.listed[k]], 2 * k + 1);
    EXPECT_TRUE(a.scanMatrixForBadWords());
    EXPECT_EQ(a._best_matrix, oneHit) << "the first candidate with the fewest hits stays chosen";
    EXPECT_EQ(a._bad_words_found_best_lenght, 1);
  }
}

TEST_F(WordsearchGridTest, AListedWordInsideAHiddenWordLeavesTheFirstCandidateChosen) {
  // "merde" is one of the listed words: every candidate spells it, so all twenty are scanned.
  writeTopic({word("poo", "merde")});
  Wordsearch& a = load();
  ASSERT_EQ(a._words.size(), 1u);
  expectPlaced(a);
  EXPECT_EQ(a._bad_words_found_best_lenght, 1);
  // The hidden word itself causes the hit, so no refill can remove it and the search ends only at
  // its limit of twenty scans.
  EXPECT_EQ(trace.count("wordsearch: scan found 1"), 20);
  // The first candidate beats the starting count; the other nineteen tie with it at one hit and
  // are not taken.
  EXPECT_EQ(trace.count("wordsearch: chosen fill replaced"), 1);
  for (int c = 0; c < 30; ++c)
    for (int r = 0; r < 20; ++r) EXPECT_EQ(letter(c, r), a._best_matrix[c][r]);
}

TEST_F(WordsearchGridTest, InTheChineseFormsTheListIsComparedWithoutCase) {
  Wordsearch& a = load("chinese_pinyin");
  const std::string stored = QVSwearWords::CRIPTO_LIST.front();
  const auto lower = Unicode::codePoints(QVSwearWords::decodeWord(stored));
  a.resetMatrix();
  a.randomizeTestMatrix();
  // Runs across row 4 from column 10 in lower case, the case in which this language's grid is
  // filled.
  for (std::size_t i = 0; i < lower.size(); ++i) a._test_matrix[10 + i][4] = lower[i];
  EXPECT_TRUE(a.scanMatrixForBadWords());
  // Looks for the entry among the hits instead of comparing the whole list, since this filler
  // alphabet has vowels and may spell another listed word by chance.
  EXPECT_NE(std::find(a._bad_words_found.begin(), a._bad_words_found.end(), stored), a._bad_words_found.end());
}

TEST_F(WordsearchGridTest, AWordOfMoreThanThirtyLettersFailsTheBuildAfterTenAttempts) {
  // Without its spaces the first value has 3 * 10 + 1 = 31 letters, one more than the 30 columns
  // of the grid, so it fits in no direction and each attempt fails.
  writeTopic({word("long", "abcdefghij abcdefghij abcdefghij z"),
              word("dog", "le chien")});
  Wordsearch& a = load();
  EXPECT_EQ(a._global_attemps, 10);
  EXPECT_EQ(trace.count("wordsearch: placement attempt"), 10);
  EXPECT_EQ(popupTitle(), "Oops!\n ");
  EXPECT_EQ(popupBody(),
            "Sorry,\nthe sentences of this topic are too long to be placed on the board.\n\n Please go back to the "
            "topic selection page and try with a different one.");
  EXPECT_TRUE(popupShown());
  // With its button hidden the message cannot be closed, so the player never reaches a board
  // without words.
  EXPECT_FALSE(popupButton().visible());
  EXPECT_FALSE(a.content_layer->visible());
  EXPECT_TRUE(a._is_game_over);

  // The top bar stays inert: the learner can only leave.
  pressBar("instructions");
  EXPECT_EQ(popupTitle(), "Oops!\n ");
}

TEST_F(WordsearchGridTest, AWordOfTwentyOneToThirtyLettersRunsAcross) {
  // 25 letters are more than the 20 rows, which rules out the vertical and diagonal directions.
  // Only the horizontal ones remain, so start and end must share a row.
  writeTopic({word("long", "abcdefghijklmnopqrstuvwxy")});
  for (unsigned seed : {5u, 6u, 7u}) {
    Random::seed(seed);
    Wordsearch& a = load();
    expectPlaced(a);
    EXPECT_EQ(a._words[0].start->row, a._words[0].end->row);
    TearDown();
  }
}

TEST_F(WordsearchGridTest, SmallTopicsHideWhatTheyHaveAndOneLetterWordsNotAtAll) {
  struct Case {
    std::string name;
    std::vector<VocabWord> words;
    std::vector<std::string> listed;
  };
  // Length is judged after the clean-up: " - y." loses its spaces, hyphen and full stop and is
  // left with one letter, so it is skipped just like "à".
  const Case cases[] = {
      {"three words", game_test::words(3), {"le chien", "le chat", "le lapin"}},
      {"a word of one letter is left out", {game_test::words(1)[0], word("a", "à"), word("y", " - y.")},
       {"le chien"}},
      {"no words", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeTopic(c.words);
    Wordsearch& a = load();
    std::vector<std::string> hidden, shown;
    for (const Word& w : a._words) hidden.push_back(w.translation);
    for (const WordBox& entry : a.wordBoxArray) shown.push_back(entry.label->text());
    // Words are chosen in random order, so all the lists are sorted before they are compared.
    std::sort(hidden.begin(), hidden.end());
    std::vector<std::string> expected = c.listed;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(hidden, expected);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected) << "the list shows the words as written";
    expectPlaced(a);
    // Even a topic without words opens with the normal instructions and not with the message of a
    // failed build.
    EXPECT_EQ(popupTitle(), "   Instructions\n ");
    TearDown();
  }
}

}  // namespace
}  // namespace wordsearch_test
