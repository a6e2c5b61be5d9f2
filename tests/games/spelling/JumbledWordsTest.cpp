/*
 * Plays the spelling game from the outside by clicking buttons and stepping time with advance,
 * then reads its tiles, rows, buttons, score and clock. Two plain tests check how a phrase is cut
 * into letters and which characters are given away; the others run on a fixture that writes a
 * topic, starts the game and returns a reference to it. The helpers build on one another: spell
 * repeats clickRight, which finds its button through buttonWith and then waits out the click lock.
 * Time moves only through such steps, so many expected values depend on how many milliseconds the
 * helper before them has already used up.
 */
#include "games/spelling/JumbledWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/CorvessaPopupCreator.h"
#include "activity/Scorer.h"
#include "activity/Stopwatch.h"
#include "games/GameFixture.h"
#include "games/spelling/LetterButton.h"
#include "games/spelling/LetterClip.h"
#include "games/spelling/ListenButton.h"
#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"

namespace {

using game_test::Word;

// Has to match the lock the game sets on each click. If the game locked for longer, the second of
// two clicks spaced by this value would be ignored and spell would stop making progress.
constexpr double LOCK_MS = 500;

// The key doubles as the English text, so a test needs to give only the foreign one.
Word word(const std::string& key, const std::string& language, const std::string& text) {
  return {key, {{"english", key}, {language, text}}};
}

// The button and tile pointers handed out here belong to the game. A right click takes its button
// out of g.buttons, so look a button up again after each right click instead of keeping the
// pointer.
class JumbledWordsTest : public game_test::GameFixture {
 protected:
  JumbledWords& play(const std::vector<Word>& topic, const std::string& language = "french", AppCaller* caller = nullptr) {
    // The topic has to be written before start, which loads the game that reads it.
    writeTopic(topic, {language});
    return start<JumbledWords>("JumbledWords", language, caller);
  }
  // One word, so that the board is known.
  JumbledWords& playWord(const std::string& text, const std::string& language = "french",
                         AppCaller* caller = nullptr) {
    // The fixed key is why tests of the sound expect recordingUrl("thing") whatever word they
    // spell.
    return play({word("thing", language, text)}, language, caller);
  }

  // Compares exactly, so "a" does not find "A". With equal letters the first in g.buttons wins,
  // and null means that no such button is left.
  LetterButton* buttonWith(JumbledWords& g, const std::string& letter) {
    for (LetterButton* b : g.buttons)
      if (b->letter() == letter) return b;
    return nullptr;
  }
  // Compares letters, not buttons: in "rabbit" the second b is not wrong while a b is wanted.
  // Gives null once all remaining buttons carry the wanted letter, and needs a tile still to fill,
  // since it reads the current one.
  LetterButton* wrongButton(JumbledWords& g) {
    const std::string& wanted = g.tiles[g.currentTileIndex]->letter();
    for (LetterButton* b : g.buttons)
      if (b->letter() != wanted) return b;
    return nullptr;
  }
  // The right button for the next tile, clicked once the buttons have come to rest and the lock is over.
  void clickRight(JumbledWords& g) {
    LetterButton* b = buttonWith(g, g.tiles[g.currentTileIndex]->letter());
    // A failed ASSERT leaves only this helper, not the calling test, and it compiles only because
    // the helper returns void.
    ASSERT_NE(b, nullptr);
    click(*b);
    advance(LOCK_MS);
  }
  void clickWrong(JumbledWords& g) {
    LetterButton* b = wrongButton(g);
    ASSERT_NE(b, nullptr);
    click(*b);
    // 800 ms in total, because the 700 ms shake outlasts the lock. The button is back in its place
    // when the next step begins.
    advance(LOCK_MS + 300);
  }
  // Returns 500 ms after the last click, with the lock over, and the waits in the tests count on
  // from there. A word without tiles gets no click at all.
  void spell(JumbledWords& g) {
    while (g.currentTileIndex < static_cast<int>(g.tiles.size())) clickRight(g);
  }
  // Every text of the pop-up on show: title, body and button label.
  std::vector<std::string> popupTexts() {
    std::vector<std::string> texts;
    const platform::Sprite& popup = *activity->_vocab_instr_popup->getPopupSprite();
    // A pop-up off the stage counts as having no texts, so wording left in it from an earlier
    // showing cannot satisfy a test.
    if (!popup.stage()) return texts;
    // A std::function, because the lambda calls itself for nested containers and could not name
    // itself if declared with auto.
    std::function<void(const platform::DisplayObjectContainer&)> collect = [&](const auto& container) {
      for (int i = 0; i < container.numChildren(); ++i) {
        const platform::DisplayObject* child = container.getChildAt(i);
        if (auto* field = dynamic_cast<const platform::TextField*>(child)) texts.push_back(field->text());
        if (auto* inner = dynamic_cast<const platform::DisplayObjectContainer*>(child)) collect(*inner);
      }
    };
    collect(popup);
    return texts;
  }
  // The pop-up gives its title a line of its own below it.
  bool popupShows(const std::string& text) {
    const auto texts = popupTexts();
    // rfind with position 0 can match only at the start, which makes this a prefix test. The title
    // can therefore be given without the line that follows it.
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(text, 0) == 0; });
  }
};

TEST(JumbledWordsLetters, AWordSplitsIntoItsLettersWithWelshPairsJoined) {
  struct Case {
    std::string word, language;
    std::vector<std::string> letters;
  };
  // Pairs are taken greedily from the left, so "ddd" gives "dd" and then "d". Only lower-case
  // pairs join: "Llyfr" keeps "L" and "l" apart. The language decides as well, as "llyfr" in
  // French has five letters. The Chinese, Russian and Arabic rows make sure that the cut falls
  // between characters and not between UTF-8 bytes.
  const Case cases[] = {
      {"llyfr", "welsh", {"ll", "y", "f", "r"}},
      {"ffordd", "welsh", {"ff", "o", "r", "dd"}},
      {"Llyfr", "welsh", {"L", "l", "y", "f", "r"}},
      {"dddd", "welsh", {"dd", "dd"}},
      {"ddd", "welsh", {"dd", "d"}},
      {"chwech", "welsh", {"ch", "w", "e", "ch"}},
      {"ffyngau", "welsh", {"ff", "y", "ng", "a", "u"}},
      {"rhaff", "welsh", {"rh", "a", "ff"}},
      {"Theatr", "welsh", {"T", "h", "e", "a", "t", "r"}},
      {"ph th", "welsh", {"ph", " ", "th"}},
      {"llyfr", "french", {"l", "l", "y", "f", "r"}},
      {"豚鼠", "chinese_hanzi", {"豚", "鼠"}},
      {"кошка", "russian", {"к", "о", "ш", "к", "а"}},
      {"قطة", "arabic", {"ق", "ط", "ة"}},
      {"", "french", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(JumbledWords::lettersOf(c.word, c.language), c.letters) << c.word;
}

TEST(JumbledWordsLetters, TwentyOneCharactersAreShownAndTenOfThemBreakRows) {
  // Strings and not chars, because "£" takes more than one byte in UTF-8.
  for (const char* shown : {".", ",", ":", ";", "'", "\"", " ", "-", "=", "+", "_", "?", "!", "£", "*", "&", "%",
                            "^", "$", "(", ")"})
    EXPECT_TRUE(JumbledWords::isShownCharacter(shown)) << shown;
  for (const char* asked : {"a", "Z", "é", "1", "ll", "/", "#", "@", "é", "ش"})
    EXPECT_FALSE(JumbledWords::isShownCharacter(asked)) << asked;
  for (const char* breaks : {".", ",", ":", ";", "'", "\"", " ", ")", "!", "?"})
    EXPECT_TRUE(JumbledWords::isBreakCharacter(breaks)) << breaks;
  // These eleven and the ten above make up the 21 shown characters. A closing bracket allows a
  // break after it, an opening one does not.
  for (const char* stays : {"-", "=", "+", "_", "£", "*", "&", "%", "^", "$", "("})
    EXPECT_FALSE(JumbledWords::isBreakCharacter(stays)) << stays;
}

TEST_F(JumbledWordsTest, AWordShowsItsPictureEmptyTilesAndItsLettersShuffledBelow) {
  JumbledWords& g = playWord("le chat");
  ASSERT_EQ(g.tiles.size(), 6u);
  ASSERT_EQ(g.rows.size(), 1u);
  // The row holds all seven characters, but g.tiles only the six to be spelt. Past the blank the
  // two indexes drift apart: g.tiles[2] is the "c", which is child 3 of the row.
  ASSERT_EQ(g.rows[0]->numChildren(), 7);
  for (LetterClip* tile : g.tiles) {
    EXPECT_FALSE(tile->textField->visible());
    EXPECT_TRUE(tile->back->visible());
  }
  auto* blank = dynamic_cast<LetterClip*>(g.rows[0]->getChildAt(2));
  EXPECT_EQ(blank->letter(), " ");
  EXPECT_FALSE(blank->back->visible()) << "a blank holds its place without a background";
  // Tiles stand 75 apart, so child 2 is at 150.
  EXPECT_EQ(blank->x(), 150);
  EXPECT_TRUE(g.tiles[0]->glowingBack->visible());
  EXPECT_FALSE(g.tiles[1]->glowingBack->visible());

  std::multiset<std::string> letters;
  for (LetterButton* b : g.buttons) letters.insert(b->letter());
  // A multiset ignores the shuffled order but would still notice a missing or doubled letter.
  EXPECT_EQ(letters, (std::multiset<std::string>{"l", "e", "c", "h", "a", "t"}));

  EXPECT_EQ(g.imageSprite->y(), 120);
  EXPECT_EQ(g.imageSprite->x(), (1450 - 200) / 2);
  // The picture is 200 high and begins at 120, which puts the row at 360. Adding 80 for the tile
  // and 40 for the gap puts the buttons at 480.
  EXPECT_EQ(g.rows[0]->y(), 120 + 200 + 40);
  EXPECT_EQ(g.letterButtonsTopMargin, 360 + 80 + 40);
  EXPECT_FALSE(g.playSoundButton->visible());
  EXPECT_EQ(g.playSoundButton->x(), g.imageSprite->x() + 200 + 20);
  EXPECT_EQ(g.completePhrase->alpha(), 0);

  advance(300);
  // Six 80-pixel buttons: one row, centred on 725 at a pitch of 1160 / 14.
  const double pitch = 1160.0 / 14;
  std::vector<double> xs;
  for (LetterButton* b : g.buttons) {
    xs.push_back(b->x());
    EXPECT_EQ(b->y(), g.letterButtonsTopMargin);
  }
  // The pitch is about 82.86, so the first button stands at 725 - 248.57 + 41.43 - 40 = 477.86 and
  // the sixth ends at 972.14, both 247.14 from the centre. The check also shows that g.buttons is
  // ordered from left to right.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(xs[i], 725 - pitch * 3 + i * pitch + pitch / 2 - 40, 1e-9);
}

TEST_F(JumbledWordsTest, ARightLetterFillsItsTileAndScoresTenAWrongOneCostsFiveNeverBelowZero) {
  enum Click { RIGHT, WRONG };
  struct Case {
    std::string name;
    std::vector<Click> clicks;
    int score;
  };
  // "Wrong then right" must give 10: the score is held at zero at the moment of the wrong click,
  // and no debt of 5 is carried into the next one.
  const Case cases[] = {
      {"right", {RIGHT}, 10},
      {"wrong at zero stays zero", {WRONG}, 0},
      {"right then wrong", {RIGHT, WRONG}, 5},
      {"right then two wrong", {RIGHT, WRONG, WRONG}, 0},
      {"wrong then right", {WRONG, RIGHT}, 10},
      {"three right", {RIGHT, RIGHT, RIGHT}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JumbledWords& g = playWord("rabbit");
    int filled = 0;
    for (Click k : c.clicks) {
      if (k == RIGHT) {
        // Fetched before the click, because the click moves currentTileIndex on to the next tile.
        LetterClip* tile = g.tiles[g.currentTileIndex];
        clickRight(g);
        EXPECT_TRUE(tile->textField->visible());
        ++filled;
      } else {
        clickWrong(g);
      }
      EXPECT_EQ(g.currentTileIndex, filled);
      // A right click uses up its button, a wrong one leaves it on the board.
      EXPECT_EQ(static_cast<int>(g.buttons.size()), 6 - filled);
    }
    EXPECT_EQ(g.scorer->getScore(), c.score);
    if (filled < 6) EXPECT_TRUE(g.tiles[filled]->glowingBack->visible());
    // Ends this game before the next case starts another. GoogleTest calls TearDown again after
    // the test body, so the fixture's version has to cope with running twice.
    TearDown();
  }
}

TEST_F(JumbledWordsTest, LettersMatchByCaseAndEitherOfTwoEqualButtonsFits) {
  JumbledWords& g = playWord("Anna");
  LetterButton* small = buttonWith(g, "a");
  click(*small);
  advance(LOCK_MS);
  EXPECT_EQ(g.currentTileIndex, 0) << "only the capital fills the capital";
  clickRight(g);
  std::vector<LetterButton*> ns;
  for (LetterButton* b : g.buttons)
    if (b->letter() == "n") ns.push_back(b);
  ASSERT_EQ(ns.size(), 2u);
  // Takes the second "n" on purpose, as buttonWith would return the first. The letter decides, not
  // which button was made for the tile.
  click(*ns[1]);
  advance(LOCK_MS);
  EXPECT_EQ(g.currentTileIndex, 2);
}

TEST_F(JumbledWordsTest, EveryClickLocksTheWholeActivityForHalfASecond) {
  JumbledWords& g = playWord("rabbit");
  // Its 800 ms also let the buttons come to rest and the first lock run out, so the next click
  // starts a fresh lock at a known moment.
  clickWrong(g);
  LetterButton* right = buttonWith(g, "r");
  click(*wrongButton(g));
  advance(LOCK_MS - 1);
  // Clicked at 499 ms, this has to be ignored and must not prolong the lock either, since the same
  // button works 1 ms later.
  click(*right);
  pressBar("vocab");
  EXPECT_EQ(g.currentTileIndex, 0);
  EXPECT_FALSE(activity->_vocab_instr_popup->getPopupSprite()->stage()) << "the top bar is locked too";
  advance(1);
  click(*right);
  EXPECT_EQ(g.currentTileIndex, 1);
}

TEST_F(JumbledWordsTest, AWrongButtonShakesForSevenTenthsAndComesBackToItsPlace) {
  JumbledWords& g = playWord("rabbit");
  // Lets the buttons finish moving in. Otherwise home would be a point on the way and the final
  // comparison would fail.
  advance(400);
  LetterButton& b = *wrongButton(g);
  const double home = b.x();
  click(b);
  advance(50);
  EXPECT_LT(b.x(), home);
  advance(100);
  EXPECT_GT(b.x(), home);
  advance(500);
  EXPECT_TRUE(platform::Tween::isTweening(b)) << "the last swing back";
  advance(70);  // 0.7 s and the frame that ends it
  EXPECT_EQ(b.x(), home);
  EXPECT_FALSE(platform::Tween::isTweening(b));
}

TEST_F(JumbledWordsTest, TheRowSpringsElasticallyToTheCentre) {
  JumbledWords& g = playWord("le chat");
  platform::Sprite& row = *g.rows[0];
  // Seven characters at 75 each, less the gap after the last, are 515 wide, so the row settles at
  // 725 - 257.5 = 467.5.
  const double centred = 725 - (7 * 75 - 10) / 2.0;
  double furthest = 0;
  // Samples the spring every 100 ms for 1.5 s and keeps the furthest point, since the overshoot is
  // gone by the end.
  for (int t = 0; t < 15; ++t) {
    advance(100);
    furthest = std::max(furthest, row.x());
  }
  EXPECT_GT(furthest, centred + 1) << "it overshoots before it settles";
  EXPECT_NEAR(row.x(), centred, 1e-9);
}

TEST_F(JumbledWordsTest, ACompleteWordPlaysFlashesGreenAndBringsTheNextButton) {
  JumbledWords& g = playWord("lapin");
  spell(g);  // the last click was LOCK_MS ago
  EXPECT_EQ(plays().back(), recordingUrl("thing"));
  EXPECT_TRUE(g.buttons.empty());
  EXPECT_TRUE(g.playSoundButton->visible());
  for (LetterClip* tile : g.tiles) EXPECT_FALSE(tile->glowingBack->visible());
  EXPECT_FALSE(g.nextQuestionButton->visible());
  // 500 ms after the last click: the wave is over (five tiles, 100 ms each) and every tile is back.
  for (LetterClip* tile : g.tiles) EXPECT_FALSE(tile->greenBack->visible());
  // With the 500 ms spent in spell this makes 799 ms after the last click; the button is due at
  // 800.
  advance(299);
  EXPECT_FALSE(g.nextQuestionButton->visible());
  advance(1);
  EXPECT_TRUE(g.nextQuestionButton->visible());
  // It starts just beyond the left edge and slides to the middle of the 1450 wide stage.
  EXPECT_EQ(g.nextQuestionButton->x(), -g.nextQuestionButton->width());
  EXPECT_EQ(g.nextQuestionButton->y(), g.letterButtonsTopMargin + 40);
  advance(520);
  EXPECT_NEAR(g.nextQuestionButton->x(), (1450 - g.nextQuestionButton->width()) / 2, 1e-9);
}

TEST_F(JumbledWordsTest, TheGreenWaveRunsOverTheTilesWithinHalfASecond) {
  JumbledWords& g = playWord("lapin");
  for (int i = 0; i < 4; ++i) clickRight(g);
  // Clicked directly, because clickRight would run the clock through the whole wave. After four
  // right letters only one button is left.
  click(*g.buttons.front());
  // Five tiles: tile k is green from k x 100 ms to (k + 1) x 100 ms.
  for (int t = 0; t < 5; ++t) {
    for (int k = 0; k < 5; ++k) EXPECT_EQ(g.tiles[k]->greenBack->visible(), k == t) << t << " " << k;
    advance(100);
  }
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(g.tiles[k]->greenBack->visible());
}

TEST_F(JumbledWordsTest, TheListenButtonPlaysTheWordAgain) {
  JumbledWords& g = playWord("chat");
  spell(g);
  advance(500);
  // Completing the word has already played it once, so that entry must go before the click is
  // counted.
  clearPlays();
  click(*g.playSoundButton);
  EXPECT_EQ(plays(), std::vector<std::string>{recordingUrl("thing")});
  EXPECT_EQ(g.playSoundButton->myGraphic->x(), 5);
}

TEST_F(JumbledWordsTest, RowsBreakAfterAShownCharacterOnlyWhereNoBreakLiesAhead) {
  struct Case {
    std::string phrase;
    std::vector<int> rowSizes;
  };
  // In the second to fourth phrases, the last letter is in reach as character 18 and a blank as
  // character 19, but the last letter as character 20 is not. The fourth phrase therefore runs
  // past its first blank and breaks after the second. A hyphen can end a row too, although it does
  // not count as a break when the game looks ahead.
  const Case cases[] = {
      {"aaaaaaaaaa bbbbbbbbbb cccccccccc", {11, 11, 10}},
      {"aaaaaaaaaa bbbbbbb", {18}},          // the last letter is within reach
      {"aaaaaaaaaa bbbbbbbbb", {11, 9}},     // it is not
      {"aaaaaaaaaa bbbbbbb c", {19, 1}},     // a blank within reach, but not the last letter after it
      {"aaaaaaaaaa-bbbbbbbbbbbbbb", {11, 14}},
      {"aaaaaaaaaaaaaaaaaaaaaaa", {23}},     // never inside a run of letters
      {"what?", {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phrase);
    JumbledWords& g = playWord(c.phrase);
    std::vector<int> sizes;
    // The blanks and signs are children of the row too, so the sizes add up to the length of the
    // phrase.
    for (platform::Sprite* row : g.rows) sizes.push_back(row->numChildren());
    EXPECT_EQ(sizes, c.rowSizes);
    const double top = g.rows[0]->y();
    for (std::size_t k = 0; k < g.rows.size(); ++k) EXPECT_EQ(g.rows[k]->y(), top + 90 * k);
    EXPECT_EQ(g.letterButtonsTopMargin, g.rows.back()->y() + 80 + 40);
    TearDown();
  }
}

TEST_F(JumbledWordsTest, AShortSecondRowOfButtonsIsCentred) {
  JumbledWords& g = playWord("abcdefghijklmno");
  advance(300);
  ASSERT_EQ(g.buttons.size(), 15u);
  const double pitch = 1160.0 / 14;
  // Fourteen pitches fill the full 1160, from 145 to 1305, so the fifteenth button has to go to a
  // second row.
  for (int i = 0; i < 14; ++i) EXPECT_NEAR(g.buttons[i]->x(), 145 + i * pitch + pitch / 2 - 40, 1e-9);
  EXPECT_NEAR(g.buttons[14]->x(), 725 - 40, 1e-9);
  EXPECT_EQ(g.buttons[14]->y(), g.letterButtonsTopMargin + 80 + 10);
}

TEST_F(JumbledWordsTest, AWordOfShownCharactersOnlyCountsAsSpeltAtOnce) {
  JumbledWords& g = playWord("?!");
  EXPECT_TRUE(g.tiles.empty());
  EXPECT_TRUE(g.buttons.empty());
  // With no letter to ask for there is no click to complete the word, so the recording already
  // plays while the board is set up.
  EXPECT_EQ(plays().back(), recordingUrl("thing"));
  EXPECT_TRUE(g.playSoundButton->visible());
  advance(800);
  EXPECT_TRUE(g.nextQuestionButton->visible());
  advance(500);
  click(*g.nextQuestionButton);
  // The topic has only this word, so the next button leads straight to the result.
  EXPECT_TRUE(popupShows(" Well done!"));
}

TEST_F(JumbledWordsTest, WelshPairsAreSingleTilesAndButtons) {
  JumbledWords& g = playWord("llyfr", "welsh");
  ASSERT_EQ(g.tiles.size(), 4u);
  EXPECT_EQ(g.tiles[0]->letter(), "ll");
  EXPECT_NE(buttonWith(g, "ll"), nullptr);
  clickRight(g);
  EXPECT_EQ(g.tiles[0]->textField->text(), "ll");
  EXPECT_TRUE(g.tiles[0]->textField->visible());
}

TEST_F(JumbledWordsTest, ChineseHasOneTilePerCharacterInDeviceFonts) {
  JumbledWords& g = playWord("豚鼠", "chinese_hanzi");
  ASSERT_EQ(g.tiles.size(), 2u);
  EXPECT_EQ(g.tiles[0]->letter(), "豚");
  EXPECT_FALSE(g.tiles[0]->textField->embedFonts());
  EXPECT_EQ(g.tiles[0]->textField->defaultTextFormat().font, "fonts/ARIALBD.ttf");
  EXPECT_EQ(g.tiles[0]->textField->defaultTextFormat().size, 42);
  EXPECT_EQ(g.buttons[0]->textField->defaultTextFormat().size, 42);
}

TEST_F(JumbledWordsTest, ArabicReadsFromTheRightAndEndsWithTheShapedPhrase) {
  JumbledWords& g = playWord("قطة", "arabic", &app);
  ASSERT_EQ(g.tiles.size(), 3u);
  // Positions run backwards, and tile k of three stands at (2 - k) x 75. The tiles themselves stay
  // in reading order, so spelling works as in other languages.
  EXPECT_EQ(g.tiles[0]->x(), 150) << "the first letter is the rightmost";
  EXPECT_EQ(g.tiles[2]->x(), 0);
  EXPECT_FALSE(g.tiles[0]->textField->embedFonts());
  EXPECT_NE(std::find(app.texts.begin(), app.texts.end(), "قطة"), app.texts.end()) << "shaped inside the application";
  spell(g);
  advance(300);
  // 1400 ms after the last click the tiles have faded out and the whole phrase stands in their
  // place. Arabic letters change shape when joined, which single tiles cannot show.
  advance(600);
  EXPECT_EQ(g.completePhrase->alpha(), 1);
  for (LetterClip* tile : g.tiles) EXPECT_EQ(tile->alpha(), 0);
}

TEST_F(JumbledWordsTest, AWholeGameAsksEveryWordOnceEndsWellDoneAndPlaysAgain) {
  JumbledWords& g = play(game_test::words(3));
  std::set<int> asked;
  for (int turn = 0; turn < 3; ++turn) {
    asked.insert(g.turnIndexes[g.currentTurn]);
    spell(g);
    advance(800);
    if (turn == 1) advance(1000);  // the clock goes on between words
    click(*g.nextQuestionButton);
    EXPECT_EQ(g.nextQuestionButton->x(), 2 * 1450);
  }
  // Three turns can fill this set only if no word came up twice.
  EXPECT_EQ(asked, (std::set<int>{0, 1, 2}));
  EXPECT_TRUE(popupShows(" Well done!"));
  EXPECT_TRUE(popupShows("\nWell done! You spelt all of the words or phrases correctly. \n "));
  EXPECT_TRUE(popupShows("play again"));
  EXPECT_TRUE(activity->_is_game_over);
  const int tiles = static_cast<int>(g.tiles.size());
  // g.tiles holds just the last word, so with 10 points a letter and no wrong clicks, the total of
  // three words must be higher.
  EXPECT_GT(g.scorer->getScore(), tiles * 10) << "every letter of three words";
  const std::string time = g.stopwatch->getTimeString();
  EXPECT_NE(time, "00:00");
  advance(5000);
  EXPECT_EQ(g.stopwatch->getTimeString(), time) << "the clock stopped at the end";

  pressPopupButton();
  EXPECT_EQ(g.currentTurn, 0);
  // Read before time moves again, so it shows that the clock was reset and not merely stopped.
  EXPECT_EQ(g.stopwatch->getTimeString(), "00:00");
  advance(300);
  EXPECT_EQ(g.scorer->getScore(), 0);
  EXPECT_FALSE(g.buttons.empty());
}

TEST_F(JumbledWordsTest, TheVocabularyPopUpStopsTheClockAndTheBoardUntilClosed) {
  JumbledWords& g = playWord("rabbit");
  advance(2000);
  pressBar("vocab");
  const std::string time = g.stopwatch->getTimeString();
  advance(3000);
  EXPECT_EQ(g.stopwatch->getTimeString(), time);
  EXPECT_FALSE(g.content_layer->mouseChildren());
  pressPopupButton();
  EXPECT_TRUE(g.content_layer->mouseChildren());
  // A full second, so that the displayed time is bound to change once the clock runs again.
  advance(1000);
  EXPECT_NE(g.stopwatch->getTimeString(), time);
  EXPECT_EQ(g.currentTileIndex, 0);
}

TEST_F(JumbledWordsTest, ATopicWithoutWordsShowsAnEmptyBoard) {
  JumbledWords& g = play({});
  EXPECT_TRUE(g.tiles.empty());
  EXPECT_TRUE(g.rows.empty());
  advance(3000);
  // Without a word the clock does not start, even after three seconds.
  EXPECT_EQ(g.stopwatch->getTimeString(), "00:00");
}

TEST_F(JumbledWordsTest, NothingRunsOnAfterLeavingAtAnyStage) {
  enum Stage { LOADING, INSTRUCTIONS, SHAKING, GREEN_WAVE, NEXT_WAITS, NEXT_SLIDES, RESULT };
  const std::pair<Stage, std::string> stages[] = {
      {LOADING, "while loading"},
      {INSTRUCTIONS, "under the instructions"},
      {SHAKING, "as the rows spring and a wrong button shakes"},
      {GREEN_WAVE, "during the green wave"},
      {NEXT_WAITS, "while the next button waits"},
      {NEXT_SLIDES, "as the next button slides in"},
      {RESULT, "on the result pop-up"},
  };
  for (const auto& [stage, name] : stages) {
    SCOPED_TRACE(name);
    writeTopic(game_test::words(2));
    if (stage == LOADING) {
      create("JumbledWords");
    } else if (stage == INSTRUCTIONS) {
      load("JumbledWords");
    } else {
      JumbledWords& g = start<JumbledWords>("JumbledWords");
      if (stage == SHAKING) {
        click(*wrongButton(g));
        advance(100);
      } else if (stage == GREEN_WAVE) {
        while (g.currentTileIndex < static_cast<int>(g.tiles.size()) - 1) clickRight(g);
        // The last letter is clicked without clickRight, whose wait would carry the test past the
        // wave. 50 ms later the first tile is still green.
        click(*buttonWith(g, g.tiles.back()->letter()));
        advance(50);
      } else if (stage == NEXT_WAITS) {
        // Stops 500 ms after the last click, 300 ms before the next button is due, so its timer is
        // still pending.
        spell(g);
      } else if (stage == NEXT_SLIDES) {
        spell(g);
        // 900 ms after the last click, so the button is 100 ms into its slide.
        advance(400);
      } else {
        for (int i = 0; i < 2; ++i) {
          spell(g);
          advance(800);
          click(*g.nextQuestionButton);
        }
        EXPECT_TRUE(popupShows(" Well done!"));
      }
    }
    // No step above leaves the activity, and the next stage starts from a new topic, so this call
    // has to end the current game as well as check it.
    expectNothingRunning();
  }
}

}  // namespace
