/*
 * Plays MemoryGame by pressing its cards and moving the clock, and checks the deal, the timing,
 * the score, the sounds and the clean-up. A deal names the cards image_N or label_N after the word
 * they hide, and the helpers find them by those names, so they work only once a deal is made. Pair
 * numbers go through _random_images_sequence, which keeps the tests independent of the shuffle.
 * After two cards are turned the board is deaf until the attempt's wait is over, so attempt() lets
 * that time pass before it returns.
 */
#include "games/recognition/MemoryGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/CorvessaPopupCreator.h"
#include "RecognitionTest.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace memory_game_test {
namespace {

using game_test::scriptLanguages;
using game_test::textsUnder;
using game_test::Word;
using game_test::words;

// The time from the second card to the end of the attempt. The tests stop 1 ms short of it and
// then step onto it, so it must match the game's wait exactly.
constexpr double ATTEMPT_MS = 1200;
// The face is 210 pixels wide, shown at 0.9.
constexpr double CARD_SIDE = 189;

// Fixture that finds cards by the word they hide instead of by their place, since places change
// with the shuffle.
class MemoryGameTest : public recognition_test::RecognitionTest<MemoryGame> {
 protected:
  MemoryGameTest() : RecognitionTest("MemoryGame", "french", scriptLanguages()) {}

  // The card showing the picture or the written form of a word.
  platform::Sprite& picture(int index) const { return named("image_" + std::to_string(index)); }
  platform::Sprite& word(int index) const { return named("label_" + std::to_string(index)); }
  // Searches the cards by their present name and throws when none has it, as before the first
  // deal, when they are still called box_N. A new deal renames the same sprites, so a reference
  // kept across deals may come to stand for another word.
  platform::Sprite& named(const std::string& name) const {
    for (platform::Sprite* card : game()._boxes)
      if (card->name() == name) return *card;
    throw std::runtime_error("no card " + name);
  }
  // The word of pair k of this deal.
  int pair(int k) const { return game()._random_images_sequence.at(k); }
  // A card counts as open when its cover, the child called "close", is hidden.
  bool open(const platform::Sprite& card) const { return !card.getChildByName("close")->visible(); }

  // Two cards turned, and the attempt's wait over.
  void attempt(platform::Sprite& first, platform::Sprite& second, double waitMs = ATTEMPT_MS) {
    // The order matters to the sound tests, because a written word plays its recording when it is
    // turned. With a shorter waitMs the board would still be deaf on return.
    click(first);
    click(second);
    advance(waitMs);
  }
  // Every pair found at its first try, from pair `from` on.
  void findPairs(int from = 0) {
    // Stops at the number of pairs dealt, which is below nine for a small topic. The pairs from
    // `from` on must still be closed, because found cards take no more presses.
    for (int k = from; k < game()._pairs_dealt; ++k) attempt(picture(pair(k)), word(pair(k)));
  }

  // Accepts the text alone or with the line break and space that some of the pop-up's fields carry
  // at their end.
  bool popupShows(const std::string& text) const {
    for (const std::string& shown : textsUnder(popup()))
      if (shown == text || shown == text + "\n ") return true;
    return false;
  }
};

TEST_F(MemoryGameTest, EighteenLetteredCardsInSixColumnsWaitUnderTheInstructions) {
  MemoryGame& a = load();
  EXPECT_EQ(popupBody(),
            "\nTurn the cards over one by one to reveal words and images. Try to turn over matching pairs to clear "
            "the board.\n ");
  EXPECT_TRUE(popupShows("Click here to start!"));
  EXPECT_FALSE(a.content_layer->visible());
  ASSERT_EQ(a._boxes.size(), 18u);
  EXPECT_NEAR(a.BOX_SIZE, CARD_SIDE, 0.01);

  // The same checks run on the untouched cards and again after a deal, which shows that dealing
  // changes neither the places nor the letters.
  for (int deal = 0; deal < 2; ++deal) {
    SCOPED_TRACE(deal == 0 ? "before the first deal" : "after a deal");
    for (int i = 0; i < 18; ++i) {
      platform::Sprite& card = *a._boxes[i];
      // Cards repeat every 209 pixels, 189 of card and 20 of gap. Card 8 is in column 2 of row 1,
      // so it lies at 418, 209.
      EXPECT_NEAR(card.x(), (i % 6) * (CARD_SIDE + 20), 0.01) << i;
      EXPECT_NEAR(card.y(), (i / 6) * (CARD_SIDE + 20), 0.01) << i;
      // The letter belongs to the place and not to the word: card 0 has A and card 17 has R.
      EXPECT_EQ(textsUnder(*card.getChildByName("close")), std::vector<std::string>{std::string(1, char('A' + i))});
      EXPECT_FALSE(open(card));
    }
    if (deal == 0) {
      // Until a deal the name holds the place. The deal replaces it with the word's name, on which
      // the fixture's lookups depend.
      EXPECT_EQ(a._boxes[0]->name(), "box_0");
      pressPopupButton();
      advance(100);
    }
  }
  EXPECT_TRUE(a.content_layer->visible());
  // Six cards and five gaps are 1234 pixels wide, so the board centred on 725 starts at 108.
  EXPECT_NEAR(a._boxes_container->x(), 725 - (6 * CARD_SIDE + 5 * 20) / 2, 0.5);
  EXPECT_EQ(a._boxes_container->y(), 230);
}

TEST_F(MemoryGameTest, TheDealHidesNinePicturesAndTheirWrittenForms) {
  MemoryGame& a = start();
  // Multisets keep duplicates, so a word dealt twice on one side would make the two collections
  // differ.
  std::multiset<int> pictures, labels;
  for (platform::Sprite* card : a._boxes) {
    const std::string& name = card->name();
    // The number after the underscore is the word's index in the topic: "image_12" gives 12.
    const int index = std::stoi(name.substr(name.find('_') + 1));
    // Both kinds of card have a label and a picture holder. They differ in what the deal shows or
    // puts in them.
    auto& label = static_cast<platform::TextField&>(*card->getChildByName("label"));
    auto& holder = static_cast<platform::Sprite&>(*card->getChildByName("image"));
    if (name.starts_with("image_")) {
      pictures.insert(index);
      EXPECT_FALSE(label.visible());
      ASSERT_EQ(holder.numChildren(), 1);
      // A 200-pixel picture is shrunk to 0.9 of the card's 189-pixel square, and centred on it.
      auto* bitmap = static_cast<platform::Bitmap*>(holder.getChildAt(0));
      EXPECT_NEAR(bitmap->width(), 0.9 * CARD_SIDE, 0.01);
      EXPECT_NEAR(holder.x(), CARD_SIDE / 2 - 0.9 * CARD_SIDE / 2, 0.01);
      // Compares the bitmap data itself, so the card must show the loader's own picture and not
      // another that looks the same.
      EXPECT_EQ(bitmap->bitmapData(), a._gameAssetsLoader->getTopicImageByIndex(index)->bitmapData());
    } else {
      ASSERT_TRUE(name.starts_with("label_")) << name;
      labels.insert(index);
      EXPECT_TRUE(label.visible());
      EXPECT_EQ(label.text(), a._gameAssetsLoader->getVocabData(index, "value"));
      EXPECT_EQ(holder.numChildren(), 0);
    }
  }
  EXPECT_EQ(pictures, labels);
  // With equal collections on eighteen cards, nine different indexes mean that no word is dealt
  // twice.
  EXPECT_EQ(std::set<int>(pictures.begin(), pictures.end()).size(), 9u);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(pictures.count(pair(k)), 1u);
}

TEST_F(MemoryGameTest, TheScoreIsThePairsOverTheAttemptsThatCount) {
  struct Case {
    std::string name;
    int freeWrongs;     // pairs of two cards never turned before
    int countedWrongs;  // the same wrong pair turned again
    std::string score;
    std::string title;
  };
  // The score is 100 times the nine pairs over the counted attempts, with the fraction dropped.
  // Nine counted wrongs give 900 / 18 = 50, and eight give 900 / 17 = 52.9, shown as 52. These two
  // rows also lie on either side of the change of title.
  const Case cases[] = {
      {"every pair at its first try", 0, 0, "100", " Well Done!"},
      {"only wrong pairs of unseen cards", 1, 0, "100", " Well Done!"},
      {"nine pairs in eighteen counted attempts", 1, 9, "50", " Not Bad!"},
      {"nine pairs in seventeen counted attempts", 1, 8, "52", " Well Done!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryGame& a = start();
    // Pair 0's picture with pair 1's word: both unseen the first time, seen every time after.
    for (int n = 0; n < c.freeWrongs + c.countedWrongs; ++n) attempt(picture(pair(0)), word(pair(1)));
    // The first wrong attempt is free, so a row with 1 and 9 turns ten wrong pairs but counts
    // nine.
    EXPECT_EQ(a._total_attempts, c.countedWrongs);
    findPairs();
    ASSERT_TRUE(popupShown());
    EXPECT_TRUE(popupShows(c.title));
    EXPECT_EQ(popupBody(), "\nYour accuracy score is\n\n" + c.score + "%\n ");
    EXPECT_TRUE(popupShows("click here to play again!"));
    EXPECT_TRUE(a._is_game_over);
    // The counters are back at zero while the result is still up, so the score can be read only
    // from the pop-up's text.
    EXPECT_EQ(a._total_attempts, 0);
    EXPECT_EQ(a._correct_count, 0);
    TearDown();
  }
}

TEST_F(MemoryGameTest, AnAttemptIsJudgedAndTheBoardWaits1200Milliseconds) {
  MemoryGame& a = start();
  platform::Sprite& other = picture(pair(2));

  // Pressing an open card again does nothing.
  click(picture(pair(0)));
  // If the second press were taken, the card would be picked twice and judged against itself.
  click(picture(pair(0)));
  EXPECT_EQ(a._pair_picked.size(), 1u);

  // A wrong pair: nothing can be turned until it closes, 1200 ms after the second card.
  click(word(pair(1)));
  // Two cards are already waiting, so a third must not open or join the attempt.
  click(other);
  EXPECT_FALSE(open(other));
  advance(ATTEMPT_MS - 1);
  EXPECT_TRUE(open(picture(pair(0))));
  EXPECT_TRUE(open(word(pair(1))));
  advance(1);
  EXPECT_FALSE(open(picture(pair(0))));
  EXPECT_FALSE(open(word(pair(1))));
  // This card stays picked as the first of the next attempt, which the matching word completes
  // below.
  click(other);
  EXPECT_TRUE(open(other)) << "the board takes presses again";

  // A right pair stays open until the next deal.
  click(word(pair(2)));
  advance(5000);
  EXPECT_TRUE(open(other));
  EXPECT_TRUE(open(word(pair(2))));
  EXPECT_EQ(a._correct_count, 1);
}

TEST_F(MemoryGameTest, TheLightsGlowOnThePairAndFadeAfterAQuarterOfASecond) {
  MemoryGame& a = start();
  for (const bool right : {false, true}) {
    SCOPED_TRACE(right ? "a right pair" : "a wrong pair");
    platform::Sprite& first = picture(pair(4));
    // The first pass pairs picture 4 with word 5 and the second with its own word, so the same
    // lights must turn from wrong to right.
    platform::Sprite& second = right ? word(pair(4)) : word(pair(5));
    click(first);
    click(second);
    for (int n = 0; n < 2; ++n) {
      platform::Sprite& light = *a._pair_lights[n];
      platform::Sprite& card = n == 0 ? first : second;
      EXPECT_EQ(light.parent(), &card);
      EXPECT_EQ(card.getChildIndex(&light), 1) << "over the face, under the picture, the word and the cover";
      EXPECT_TRUE(light.visible());
      EXPECT_DOUBLE_EQ(light.alpha(), 0.9);
      EXPECT_EQ(light.getChildByName("green")->visible(), right);
    }
    // The checks fall at 240, 500 and 800 ms: just before the fade, within it and after it. All
    // three lie inside the 1200 ms wait.
    advance(240);
    EXPECT_DOUBLE_EQ(a._pair_lights[0]->alpha(), 0.9);
    advance(260);
    EXPECT_GT(a._pair_lights[0]->alpha(), 0);
    EXPECT_LT(a._pair_lights[0]->alpha(), 0.9);
    advance(300);
    EXPECT_EQ(a._pair_lights[0]->alpha(), 0);
    EXPECT_EQ(a._pair_lights[1]->alpha(), 0);
    // Lets the wait run out, so that the wrong pair has closed and picture 4 can be pressed again
    // in the second pass.
    advance(ATTEMPT_MS);
  }
}

TEST_F(MemoryGameTest, AWrittenWordIsHeardWithTheAnswersSound) {
  MemoryGame& a = start();
  clearPlays();
  const std::string recording = recordingUrl(a._gameAssetsLoader->getVocabData(pair(1), "key"));
  click(picture(pair(0)));
  EXPECT_TRUE(plays().empty()) << "a picture plays nothing";
  click(word(pair(1)));
  // Both sounds are there before the clock moves, so the answer is judged at the second press and
  // not at the end of the wait.
  EXPECT_EQ(plays(), (std::vector<std::string>{recording, "common/wrong.mp3"}));
  advance(ATTEMPT_MS);

  clearPlays();
  // The word goes first this time, so its recording comes with the first card and the answer's
  // sound with the second.
  click(word(pair(0)));
  click(picture(pair(0)));
  EXPECT_EQ(plays(), (std::vector<std::string>{recordingUrl(a._gameAssetsLoader->getVocabData(pair(0), "key")),
                                               "common/correct.mp3"}));
  EXPECT_EQ(trace.count("SoundsManager --> play: " + recording), 1) << "through the sound manager";
}

// A press that takes its target away (the pop-up's button, a card that stops taking presses) makes
// no click; the first one that does, on the top bar's vocabulary button here, plays the sound.
TEST_F(MemoryGameTest, TheFirstClickThatReachesTheActivityPlaysTheSilentSoundOnce) {
  start();
  attempt(picture(pair(0)), word(pair(0)));
  clearPlays();
  // Two rounds of clicks, so that a sound played on every click would be counted more than once.
  for (int n = 0; n < 2; ++n) {
    pressBar("vocab");
    pressPopupButton();
  }
  attempt(picture(pair(1)), word(pair(1)));
  EXPECT_EQ(std::count(plays().begin(), plays().end(), "common/empty.mp3"), 1);
  EXPECT_EQ(plays().front(), "common/empty.mp3");
}

TEST_F(MemoryGameTest, APopUpDuringTheWaitLetsTheAttemptEndOnTime) {
  MemoryGame& a = start();
  click(picture(pair(0)));
  click(word(pair(1)));
  pressBar("vocab");
  // The clock runs past the whole wait while the pop-up is up, so a timer held back by the pop-up
  // would leave the pair open.
  advance(ATTEMPT_MS);
  EXPECT_FALSE(open(picture(pair(0)))) << "the wrong pair closed on time";
  click(picture(pair(2)));
  EXPECT_FALSE(open(picture(pair(2)))) << "the board is blocked under the pop-up";
  pressPopupButton();
  EXPECT_FALSE(a._is_game_over);
  attempt(picture(pair(2)), word(pair(2)));
  EXPECT_TRUE(open(picture(pair(2))));

  // The last pair's result replaces the pop-up opened in its wait, and its button deals anew.
  for (const int k : {0, 1, 3, 4, 5, 6, 7}) attempt(picture(pair(k)), word(pair(k)));
  click(picture(pair(8)));
  click(word(pair(8)));
  ASSERT_FALSE(popupShown());
  pressBar("instructions");
  advance(ATTEMPT_MS);
  EXPECT_TRUE(popupShows(" Well Done!"));
  // The wrong attempt at the start used two unseen cards and is free, so the score is still nine
  // out of nine.
  EXPECT_EQ(popupBody(), "\nYour accuracy score is\n\n100%\n ");
  pressPopupButton();
  advance(100);
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(a._is_game_over);
  for (platform::Sprite* card : a._boxes) EXPECT_FALSE(open(*card));
  // Presses have to get through both sprites to reach a card, so a block left on either would make
  // the new board deaf.
  EXPECT_TRUE(a.content_layer->mouseChildren());
  EXPECT_TRUE(a._boxes_container->mouseChildren());
}

TEST_F(MemoryGameTest, PlayAgainDealsANewGameOnTheSameCards) {
  MemoryGame& a = start();
  const std::vector<platform::Sprite*> cards = a._boxes;
  std::vector<std::string> names;
  for (platform::Sprite* card : cards) names.push_back(card->name());
  findPairs();
  ASSERT_TRUE(popupShown());
  pressPopupButton();
  advance(100);
  EXPECT_EQ(a._boxes, cards);
  std::vector<std::string> again;
  for (platform::Sprite* card : cards) again.push_back(card->name());
  // A name holds both the word and the side it shows, so comparing names in card order notices new
  // words and new places alike.
  EXPECT_NE(again, names) << "new words and new places";
  for (platform::Sprite* card : cards) {
    EXPECT_FALSE(open(*card));
    // Found cards had stopped taking presses, so the new deal has to switch them on again.
    EXPECT_TRUE(card->mouseEnabled());
  }
  EXPECT_TRUE(a._boxes_picked_list.empty());
  findPairs();
  EXPECT_EQ(popupBody(), "\nYour accuracy score is\n\n100%\n ");
}

TEST_F(MemoryGameTest, TwoWordsWrittenAlikeMakeAPair) {
  std::vector<Word> pets = words(9);
  // The topic has just nine words, so all of them are dealt and both of the twins are sure to be
  // on the board.
  pets[1].forms["french"] = pets[0].forms["french"];
  writeTopic(pets, {"french"});
  MemoryGame& a = start();
  // Uses word indexes directly and not pair(), because the twins are words 0 and 1 of the topic.
  attempt(picture(0), word(1));
  EXPECT_EQ(a._correct_count, 1);
  EXPECT_TRUE(open(picture(0)));
}

TEST_F(MemoryGameTest, AFewWordsDealOnePairEachAndTheRestOfTheCardsStayAway) {
  // Three words fill 6 cards and one fills 2. Twelve are more than the board holds, so nine are
  // dealt on all 18.
  for (const int n : {3, 1, 12}) {
    SCOPED_TRACE(std::to_string(n) + " words");
    writeTopic(words(n), {"french"});
    MemoryGame& a = start();
    const int pairs = std::min(n, 9);
    EXPECT_EQ(a._pairs_dealt, pairs);
    int shown = 0;
    for (platform::Sprite* card : a._boxes) {
      shown += card->visible();
      // A card left out must be deaf as well as hidden.
      if (!card->visible()) {
        EXPECT_FALSE(card->mouseEnabled());
      }
    }
    EXPECT_EQ(shown, 2 * pairs);
    findPairs();
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupBody(), "\nYour accuracy score is\n\n100%\n ");
    TearDown();
  }
}

TEST_F(MemoryGameTest, ATopicWithoutWordsShowsItsInstructionsAndNoCards) {
  writeTopic({}, {"french"});
  MemoryGame& a = load();
  EXPECT_TRUE(popupShows("Click here to start!"));
  pressPopupButton();
  advance(ATTEMPT_MS);
  // No pairs found out of none dealt must not pass for a finished game, or a result would appear
  // at once.
  EXPECT_EQ(a._pairs_dealt, 0);
  for (platform::Sprite* card : a._boxes) EXPECT_FALSE(card->visible());
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(a._is_game_over);
}

TEST_F(MemoryGameTest, LeavingAtEveryStageLeavesNothingRunning) {
  enum At { LOADING, INSTRUCTIONS, ONE_CARD_OPEN, WAITING, RESULT };
  const std::pair<At, const char*> stages[] = {
      {LOADING, "while loading"},
      {INSTRUCTIONS, "on the instructions"},
      {ONE_CARD_OPEN, "with a word card open and its recording playing"},
      {WAITING, "while a wrong pair waits and its lights fade"},
      {RESULT, "on the result pop-up"},
  };
  for (const auto& [at, name] : stages) {
    SCOPED_TRACE(name);
    if (at == LOADING) {
      create();
      activity_test::pumpFor(0.05);
    } else if (at == INSTRUCTIONS) {
      load();
    } else {
      start();
    }
    if (at == ONE_CARD_OPEN) click(word(pair(0)));
    if (at == WAITING) {
      click(picture(pair(0)));
      click(word(pair(1)));
      // At 300 ms the fade has begun but the wait has not ended, so both are in progress when the
      // activity is left.
      advance(300);
    }
    if (at == RESULT) findPairs();
    // Taken before leaving, so that any later change shows a fade still running.
    const double glow = at == WAITING ? game()._pair_lights[0]->alpha() : 0;

    expectNothingRunning();
    // Long enough for the wait and the fade to have finished had either gone on.
    advance(3000);
    if (at == WAITING) {
      EXPECT_EQ(game()._pair_lights[0]->alpha(), glow);
      EXPECT_TRUE(open(picture(pair(0)))) << "the attempt's timer did not fire";
    }
    // The activity is left first and destroyed only now, because the checks above still read its
    // cards and lights.
    activity.reset();
    // Gives the main loop time to deliver what loading had begun, now that the activity is gone.
    if (at == LOADING) activity_test::pumpFor(0.3);
    advance(3000);
    EXPECT_LT(platform::Runtime::instance().turn(), 0) << "nothing is left on the main loop";
  }
}

// The words of each script whole on their cards, as PNG files beside the test for a look.
TEST_F(MemoryGameTest, WordsInEachScriptFitTheirCards) {
  struct Case {
    std::string language;
    std::string face;
    int size;
    bool embedded;
  };
  const Case cases[] = {
      {"french", "fonts/comicbd.ttf", 28, true},
      {"arabic", "fonts/ARIALBD.ttf", 35, false},
      {"chinese_hanzi", "fonts/ARIALBD.ttf", 28, false},
      {"russian", "fonts/comicbd.ttf", 28, true},
  };
  const std::filesystem::path folder = std::filesystem::current_path() / "memorygame_pngs";
  std::filesystem::create_directories(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The count of shaped texts must start anew, or the words of earlier languages would be added
    // to it.
    app.texts.clear();
    MemoryGame& a = start(c.language, &app);
    for (int k = 0; k < 9; ++k) {
      auto& label = static_cast<platform::TextField&>(*word(pair(k)).getChildByName("label"));
      EXPECT_EQ(label.defaultTextFormat().font, c.face);
      // The fitting starts one point above the size it is given.
      EXPECT_LE(label.defaultTextFormat().size, c.size + 1);
      EXPECT_EQ(label.embedFonts(), c.embedded);
      EXPECT_GT(label.textWidth(), 0);
      // Width and height are both checked, since a word made to fit one way can still overflow the
      // other.
      EXPECT_LE(label.textWidth(), label.width()) << label.text();
      EXPECT_LE(label.textHeight(), label.height()) << label.text();
    }
    EXPECT_EQ(app.shaped(), c.language == "arabic" ? 9 : 0) << "every word shaped inside the app";
    // The pop-up takes Arial for Arabic here, where Matchup's keeps the Comic face.
    EXPECT_EQ(a._popup_tf.font, c.language == "french" || c.language == "russian" ? "fonts/comicbd.ttf"
                                                                                   : "fonts/ARIALBD.ttf");
    // One pair found, a wrong one glowing, and for the look every other word uncovered.
    attempt(picture(pair(0)), word(pair(0)));
    click(picture(pair(1)));
    click(word(pair(2)));
    // At 100 ms the lights are still at full strength, so the picture shows them before the fade.
    advance(100);
    // Hides the covers directly, without clicks, so no attempt is made and no recording plays.
    for (int k = 3; k < 9; ++k) word(pair(k)).getChildByName("close")->setVisible(false);
    EXPECT_EQ(stage->writePng((folder / (c.language + ".png")).string()), "");
    TearDown();
  }
}

}  // namespace
}  // namespace memory_game_test
