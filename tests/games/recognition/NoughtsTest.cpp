/*
 * Plays noughts and crosses by dragging word labels onto pictures, for two players or against the
 * computer, and checks the board, turns, results, pop-ups and clean-up. takeSquare(k) drops label
 * k on square k, which is right because both carry the same word. A right or wrong drop starts the
 * 1 s change of turn; against the computer, thinking, a delayed flight and a change back follow.
 * Tests add up these delays and often stop 1 ms before one ends, so a changed delay in the game
 * must be matched in the fixture.
 */
#include "games/recognition/Noughts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "NoughtsFixture.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/media/SoundChannel.h"

namespace noughts_test {
namespace {


// The packaged frames: "img_box_back" 244 wide shown at 0.9, "drag_box_back" 300 x 60, and
// "drag_list_back" 340 wide.
constexpr double W = 244 * 0.9;
// Neighbouring labels lie 15 apart, so one slot of the column is 75 high.
constexpr double LABEL_H = 60;
// Works out at 700 + 153 = 853, the x shared by all nine labels.
constexpr double COLUMN_X = 700 + 0.45 * 340;

TEST_F(NoughtsTest, TheInstructionsComeFirstThenThePlayModeChoiceOverTheBoard) {
  Noughts& a = load();
  EXPECT_TRUE(popupSays("\nTake it in turns to win squares by dragging the correct label onto each picture.\n\n"
                        "The first side to three in a row wins!\n "));
  EXPECT_TRUE(popupSays("Click here to start!"));
  // The board already exists behind the instructions but stays hidden until their button is
  // pressed.
  EXPECT_FALSE(a.content_layer->visible());
  EXPECT_FALSE(a._play_mode_popup->visible());

  pressPopupButton();
  EXPECT_TRUE(a.content_layer->visible());
  EXPECT_TRUE(a._play_mode_popup->visible());
  // The last child is drawn on top, so the highest index means nothing covers the choice.
  EXPECT_EQ(a.getChildIndex(a._play_mode_popup), a.numChildren() - 1) << "the choice is on top of everything";
  EXPECT_EQ(a._play_mode_popup->x(), 725);
  EXPECT_EQ(a._play_mode_popup->y(), 430);
  EXPECT_EQ(static_cast<platform::TextField*>(a._play_mode_popup->getChildByName("title"))->text(),
            "CHOOSE A PLAY MODE:");

  // A press on the title chooses nothing; the board stays locked.
  click(*a._play_mode_popup->getChildByName("title"));
  EXPECT_TRUE(a._play_mode_popup->visible());
  EXPECT_FALSE(a._boxes_container->mouseChildren());
}

TEST_F(NoughtsTest, TheBoardShowsNinePicturesBesideTheirNineWordsInAColumn) {
  Noughts& a = start();
  EXPECT_DOUBLE_EQ(a.IMAGE_BOX_SIZE, W);
  // The topic has ten words for nine squares, so only the first nine of the shuffled entries are
  // in play.
  std::set<int> entries(a._random_images_sequence.begin(), a._random_images_sequence.begin() + 9);
  EXPECT_EQ(entries.size(), 9u);
  std::set<double> slots;
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE("square " + std::to_string(i));
    EXPECT_EQ(square(i).name(), "image_" + std::to_string(i));
    // Squares are W + 10 = 229.6 apart; square 5, for example, is in column 2 of row 1, at (459.2,
    // 229.6).
    EXPECT_NEAR(square(i).x(), (i % 3) * (W + 10), 1e-9);
    EXPECT_NEAR(square(i).y(), (i / 3) * (W + 10), 1e-9);
    const int entry = a._random_images_sequence[i];
    auto* image = static_cast<platform::Bitmap*>(square(i).getChildByName("image"));
    EXPECT_EQ(image->bitmapData(), a._gameAssetsLoader->getTopicImageByIndex(entry)->bitmapData());
    EXPECT_EQ(static_cast<platform::TextField*>(square(i).getChildByName("number"))->text(), std::to_string(i + 1));
    EXPECT_FALSE(marked(i, "noughts"));
    EXPECT_FALSE(marked(i, "crosses"));

    EXPECT_EQ(label(i).name(), "drag_" + std::to_string(i));
    EXPECT_EQ(labelText(i), wordOfEntry(entry)) << "label i carries square i's word";
    EXPECT_NEAR(label(i).x(), COLUMN_X, 1e-9);
    // Turns a label's y back into its slot number: y = -55 is slot 0 and y = 545 is slot 8. The
    // result must be whole, and the set below shows that each slot is used once, whatever the
    // shuffle.
    const double slot = (label(i).y() + 55) / (LABEL_H + 15);
    EXPECT_NEAR(slot, std::round(slot), 1e-9);
    slots.insert(std::round(slot));
    EXPECT_DOUBLE_EQ(label(i).alpha(), 0.6) << "locked until a mode is chosen";
  }
  EXPECT_EQ(slots, (std::set<double>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  const double width = a._boxes_container->getBounds(a._boxes_container).width;
  // The whole group is centred on x 725 and then moved 50 to the right. The W / 2 is there because
  // a square's origin is its centre, not its corner.
  EXPECT_NEAR(a._boxes_container->x(), 725 - width / 2 + W / 2 + 50, 1e-6);
  EXPECT_NEAR(a._boxes_container->y(), 110 + W / 2, 1e-9);
  EXPECT_EQ(a._player_display->x(), 100);
  EXPECT_EQ(a._player_display->y(), 380);
  EXPECT_TRUE(a._player_display->getChildByName("noughts")->visible());
}

TEST_F(NoughtsTest, TheComputersChoiceWinsElseBlocksElseTakesAFreeSquare) {
  struct Case {
    std::string name;
    std::string board;  // reading order: 'O' noughts, 'X' crosses, '.' free
    int expected;
  };
  // When several squares would do, the lowest is expected: in the third board crosses could win at
  // 1 or at 8, in the last noughts threaten 2 and 6.
  const Case cases[] = {
      {"noughts on 0 and 1, a cross on 4: block at 2", "OO..X....", 2},
      {"noughts 1, 2, 5, crosses 0, 3: its own win at 6 before blocking 8", "XOOX.O...", 6},
      {"noughts 3, 5, 6, 7, crosses 0, 2, 4: the first own win, 1", "X.XOXOOO.", 1},
      {"noughts 0, 1, 3, crosses 4, 8: two threats, the first blocked", "OO.OX...X", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The choice is a static function of the board and the taken squares, so it is tested without
    // starting a game. Both have to be filled in step, since they describe the same position.
    ScoreMatrix board;
    std::vector<bool> taken(9, false);
    for (int k = 0; k < 9; ++k) {
      if (c.board[k] == '.') continue;
      board.setScore(k / 3, k % 3, c.board[k] == 'O' ? NOUGHTS_PLAYER : CROSSES_PLAYER);
      taken[k] = true;
    }
    EXPECT_EQ(Noughts::chooseVandreloSquare(board, taken), c.expected);
  }

  // Nothing to win or block: any free square, never a taken one.
  ScoreMatrix board;
  board.setScore(1, 1, NOUGHTS_PLAYER);
  std::vector<bool> taken(9, false);
  taken[4] = true;
  std::set<int> chosen;
  // With eight free squares, 400 even draws miss a given one with a chance of (7/8)^400, which is
  // practically nil, so the full set can be demanded.
  for (int draw = 0; draw < 400; ++draw) chosen.insert(Noughts::chooseVandreloSquare(board, taken));
  EXPECT_EQ(chosen, (std::set<int>{0, 1, 2, 3, 5, 6, 7, 8}));
}


TEST_F(NoughtsTest, TwoPlayerGamesEndOnALineAfterItsLightOrAtOnceOnADraw) {
  struct Case {
    std::string name;
    std::vector<int> moves;  // squares, noughts first, alternating
    std::vector<int> lit;    // the winning line, empty for a draw
    std::string title, body;
  };
  // In the third case noughts hold 1, 3, 5 and 7 before the last move, so square 4 completes two
  // lines at once on a full board; a win must take precedence over the draw.
  const Case cases[] = {
      {"noughts take row 0", {0, 3, 1, 4, 2}, {0, 1, 2}, " Well Done!", "noughts wins!"},
      {"crosses take column 2", {0, 2, 1, 5, 3, 8}, {2, 5, 8}, " Well Done!", "crosses wins!"},
      {"a ninth square completing row 1 and column 1 lights the row", {1, 0, 3, 2, 5, 6, 7, 8, 4}, {3, 4, 5},
       " Well Done!", "noughts wins!"},
      {"nine squares without a line", {0, 1, 2, 4, 3, 5, 7, 6, 8}, {}, " IT'S A DRAW!", "Nobody won that game!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Noughts& a = play("real");
    for (std::size_t m = 0; m < c.moves.size(); ++m) {
      const int player = static_cast<int>(m % 2);
      const std::string mark = player == NOUGHTS_PLAYER ? "noughts" : "crosses";
      ASSERT_EQ(a._current_player, player);
      EXPECT_EQ(a._player_display->getChildByName("noughts")->visible(), player == NOUGHTS_PLAYER);
      // The count is compared before and after, as the list of sounds grows through the whole
      // game.
      const int before = played(CORRECT);
      takeSquare(c.moves[m]);
      EXPECT_TRUE(marked(c.moves[m], mark));
      EXPECT_FALSE(label(c.moves[m]).visible());
      EXPECT_EQ(played(CORRECT), before + 1);
      EXPECT_EQ(plays().back(), squareRecording(c.moves[m])) << "the square's word is heard";
      ASSERT_TRUE(a._word_channel && a._word_channel->playing()) << "the square's word is heard";
      // The final move ends the game, so no change of turn may be waited for.
      if (m + 1 == c.moves.size()) break;
      stage->advance(SWAP_MS - 1);
      EXPECT_EQ(a._current_player, player) << "the turn passes after 1 s";
      // The next player's label is still locked 1 ms before the turn passes and is unlocked
      // exactly with it.
      EXPECT_DOUBLE_EQ(label(c.moves[m + 1]).alpha(), 0.6);
      stage->advance(1);
      EXPECT_EQ(a._current_player, 1 - player);
      EXPECT_DOUBLE_EQ(label(c.moves[m + 1]).alpha(), 1);
    }
    if (c.lit.empty()) {
      EXPECT_TRUE(popupShown()) << "a draw shows at once";
    } else {
      EXPECT_FALSE(popupShown());
      for (int j = 0; j < 3; ++j) {
        EXPECT_FALSE(square(c.lit[j]).getChildByName("back")->visible());
        EXPECT_TRUE(a._win_ligths[j]->visible());
        EXPECT_EQ(a._win_ligths[j]->x(), square(c.lit[j]).x());
        EXPECT_EQ(a._win_ligths[j]->y(), square(c.lit[j]).y());
      }
      // Nine backs less the three hidden under the lights. Lighting both lines of the third case
      // would hide five and leave four.
      int backs = 0;
      for (int k = 0; k < 9; ++k) backs += square(k).getChildByName("back")->visible();
      EXPECT_EQ(backs, 6) << "only the line found first is lit";
      stage->advance(LINE_MS - 1);
      EXPECT_FALSE(popupShown());
      stage->advance(1);
    }
    ASSERT_TRUE(popupShown());
    EXPECT_TRUE(popupSays(c.title));
    EXPECT_TRUE(popupSays(c.body));
    EXPECT_TRUE(popupSays("click here to play again!"));
    EXPECT_TRUE(a._is_game_over);
    EXPECT_FALSE(a.content_layer->mouseChildren()) << "the board ignores the mouse under the result";
    // Each case starts a new game, so the old one is closed before the next play().
    leave();
  }
}

TEST_F(NoughtsTest, TheComputerThinksTwoSecondsThenItsLabelFliesToItsSquare) {
  Noughts& a = play("cpu");
  takeSquare(0);
  stage->advance(SWAP_MS - 1);
  // The thinking pop-up belongs to the computer's turn and must not appear while the turn is still
  // passing.
  EXPECT_FALSE(popupShown());
  stage->advance(1);
  EXPECT_EQ(a._current_player, CROSSES_PLAYER);
  EXPECT_FALSE(a._player_display->getChildByName("noughts")->visible());
  ASSERT_TRUE(popupShown());
  EXPECT_TRUE(popupSays("VANDRELO IS THINKING"));
  EXPECT_TRUE(popupSays("please wait ..."));
  EXPECT_FALSE(a._is_game_over);
  for (int i = 1; i < 9; ++i) EXPECT_DOUBLE_EQ(label(i).alpha(), 0.6);

  // The whose-turn display pulses to 1.1 and back.
  stage->advance(250);
  // Half-way through a pulse of 500 ms, which is when the display is largest.
  EXPECT_NEAR(a._player_display->scaleX(), 1.1, 0.01);
  stage->advance(250 + FRAMES_MS);
  EXPECT_DOUBLE_EQ(a._player_display->scaleX(), 1);

  // With the 250 and 290 ms already spent this makes 1999 ms of thinking, so the next millisecond
  // ends it.
  stage->advance(THINK_MS - 500 - FRAMES_MS - 1);
  EXPECT_TRUE(popupShown());
  // The value -1 means that the computer has not chosen yet; the choice is made when the thinking
  // ends, not when it starts.
  EXPECT_EQ(a._random_picked, -1);
  stage->advance(1);
  EXPECT_FALSE(popupShown());
  const int chosen = a._random_picked;
  // Square 0 is taken and a single nought leaves nothing to win or block, so any of 1 to 8 may
  // come up.
  ASSERT_GE(chosen, 1);
  ASSERT_LE(chosen, 8);
  EXPECT_DOUBLE_EQ(label(chosen).alpha(), 1);
  // The chosen label is moved to the top of the container, so it flies over the squares and the
  // other labels.
  EXPECT_EQ(a._boxes_container->getChildIndex(&label(chosen)), a._boxes_container->numChildren() - 1);

  const int before = played(CORRECT);
  // Stops at 960 ms of the delay. The next two steps lead to 1500, the middle of the flight, and
  // 2040, just after landing.
  stage->advance(FLIGHT_DELAY_MS - FRAMES_MS);
  EXPECT_TRUE(atHome(chosen)) << "it waits 1 s before it flies";
  stage->advance(FLIGHT_MS / 2 + FRAMES_MS);
  EXPECT_FALSE(atHome(chosen));
  EXPECT_FALSE(marked(chosen, "crosses"));
  stage->advance(FLIGHT_MS / 2 + FRAMES_MS);
  EXPECT_TRUE(marked(chosen, "crosses"));
  EXPECT_FALSE(label(chosen).visible());
  EXPECT_EQ(played(CORRECT), before + 1);
  EXPECT_EQ(plays().back(), CORRECT) << "no word is heard for the computer";
  EXPECT_EQ(a._picked_count, 2);

  stage->advance(SWAP_MS);
  EXPECT_EQ(a._current_player, NOUGHTS_PLAYER);
  EXPECT_FALSE(popupShown());
  // The computer's label is hidden by now, so another one is looked at: label 2 if it took square
  // 1, otherwise label 1.
  EXPECT_DOUBLE_EQ(label(chosen == 1 ? 2 : 1).alpha(), 1) << "the learner's turn again";
  EXPECT_TRUE(a._boxes_container->mouseChildren());
}

TEST_F(NoughtsTest, AWrongWordGlowsRedGoesHomeAndPassesTheTurnSoTheComputerWins) {
  Noughts& a = play("cpu");
  int turns = 0;
  // The learner misses on every turn, so only crosses fill the board and a line must come before
  // nine turns are over.
  while (!popupShown() && turns < 9) {
    SCOPED_TRACE("turn " + std::to_string(turns));
    // Finds the lowest free square; fewer squares than turns can be taken, so the search stops
    // inside the board.
    int free = 0;
    while (a._picked_list[free]) ++free;
    const int wrong = wrongLabelFor(free);
    ASSERT_GE(wrong, 0);
    const int wrongs = played(WRONG), rights = played(CORRECT);
    dragLabel(wrong, free);
    EXPECT_EQ(played(WRONG), wrongs + 1);
    EXPECT_EQ(played(CORRECT), rights);
    EXPECT_FALSE(a._picked_list[free]);
    EXPECT_EQ(a._wrong_light->parent(), &square(free));
    EXPECT_EQ(square(free).getChildIndex(a._wrong_light.get()), 1) << "just above the square's back";
    EXPECT_DOUBLE_EQ(a._wrong_light->alpha(), 1);
    stage->advance(HOME_MS + FRAMES_MS);
    EXPECT_TRUE(atHome(wrong));
    // Unlike a drop beside the squares, a wrong word costs the turn, so arriving home must not
    // unlock the label.
    EXPECT_DOUBLE_EQ(label(wrong).alpha(), 0.6) << "it stays locked";
    EXPECT_GT(a._wrong_light->alpha(), 0);
    // 340 ms have gone, and 1000 - 340 - 1 = 659 more lead to the last millisecond of the
    // learner's turn.
    stage->advance(SWAP_MS - HOME_MS - FRAMES_MS - 1);
    EXPECT_EQ(a._current_player, NOUGHTS_PLAYER);
    stage->advance(1 + FRAMES_MS);
    EXPECT_EQ(a._current_player, CROSSES_PLAYER);
    EXPECT_DOUBLE_EQ(a._wrong_light->alpha(), 0) << "faded out over 1 s";
    // The computer lands 5000 ms after the drop; with the 1040 already passed this reaches 5080, a
    // margin of 80 ms.
    stage->advance(THINK_MS + FLIGHT_DELAY_MS + FLIGHT_MS + FRAMES_MS);
    // Without a line the turn goes back after 1 s. With one, the lines are lit for 1.2 s instead,
    // and the result pop-up then ends the loop.
    if (!a._score_matrix->checkScore(CROSSES_PLAYER)) stage->advance(SWAP_MS);
    ++turns;
    if (a._score_matrix->checkScore(CROSSES_PLAYER)) stage->advance(LINE_MS);
  }
  ASSERT_TRUE(popupShown());
  EXPECT_TRUE(popupSays(" You Lose!"));
  EXPECT_TRUE(popupSays("computer wins!"));
  for (int k = 0; k < 9; ++k) EXPECT_FALSE(marked(k, "noughts"));
  // Only the computer took squares, one in each turn.
  EXPECT_EQ(a._picked_count, turns);
}

TEST_F(NoughtsTest, TheLearnerCanBeatTheComputerAndEveryReplayAsksAgainAndDealsAnew) {
  Noughts& a = start();
  // Copied before a mode is chosen, to show that the first choice does not shuffle again.
  const std::vector<int> setUpDeal = a._random_images_sequence;
  chooseMode("cpu");
  EXPECT_EQ(a._random_images_sequence, setUpDeal) << "the first game plays the deal made at set-up";

  // Wins when it can, else blocks, else the centre, a corner, any square.
  auto learnersSquare = [&] {
    // Noughts come first in the list, so the learner completes an own line before blocking one of
    // the computer's.
    for (int player : {NOUGHTS_PLAYER, CROSSES_PLAYER}) {
      const std::vector<int> move = a._score_matrix->checkNextWinningMoveFor(player);
      // The move is a row and a column, so {1, 2} becomes square 5.
      if (!move.empty()) return move[0] * 3 + move[1];
    }
    for (int k : {4, 0, 2, 6, 8, 1, 3, 5, 7})
      if (!a._picked_list[k]) return k;
    return -1;
  };
  bool won = false;
  // The computer picks by chance when nothing is urgent, so one game may end in a draw; up to 30
  // are allowed for a win.
  for (int game = 0; game < 30 && !won; ++game) {
    if (game > 0) {
      pressPopupButton();
      stage->advance(200);
      ASSERT_TRUE(a._play_mode_popup->visible()) << "a replay asks for the mode again";
      // Taken after the replay button but before the mode is chosen, since it is the choice that
      // deals anew.
      const std::vector<int> before = a._random_images_sequence;
      chooseMode("cpu");
      EXPECT_EQ(a._picked_count, 0);
      EXPECT_EQ(a._current_player, NOUGHTS_PLAYER);
      for (int k = 0; k < 9; ++k) {
        EXPECT_FALSE(marked(k, "noughts") || marked(k, "crosses"));
        EXPECT_TRUE(square(k).getChildByName("back")->visible());
        EXPECT_TRUE(label(k).visible());
        EXPECT_TRUE(atHome(k));
      }
      for (platform::Sprite* light : a._win_ligths) EXPECT_FALSE(light->visible());
      if (game == 1) EXPECT_NE(a._random_images_sequence, before) << "a new deal";
    }
    while (!popupShown()) {
      takeSquare(learnersSquare());
      // Noughts move first and so also take the ninth square; no computer move may be waited for
      // after it. A draw is already showing, and the extra wait does it no harm.
      if (a._score_matrix->checkScore(NOUGHTS_PLAYER) || a._picked_count == 9) {
        stage->advance(LINE_MS);
        break;
      }
      letTheComputerMove();
      // The computer's line appears during the last second of letTheComputerMove(), so this wait
      // takes it past its 1.2 s.
      if (a._score_matrix->checkScore(CROSSES_PLAYER)) stage->advance(LINE_MS);
    }
    ASSERT_TRUE(popupShown());
    EXPECT_FALSE(popupSays(" You Lose!")) << "the learner blocks every line";
    won = popupSays(" Well Done!");
    if (won) {
      EXPECT_TRUE(popupSays("You win!"));
    } else {
      EXPECT_TRUE(popupSays(" IT'S A DRAW!"));
    }
  }
  EXPECT_TRUE(won);
}

TEST_F(NoughtsTest, ADropOffTheFreeSquaresSendsTheLabelHomeAndTheSamePlayerGoesOn) {
  enum Where { BETWEEN_SQUARES, TAKEN_SQUARE, LEAVING_THE_BOARD };
  struct Case {
    std::string name;
    Where where;
  };
  const Case cases[] = {
      {"a drop between two squares", BETWEEN_SQUARES},
      {"a drop on a taken square", TAKEN_SQUARE},
      {"a drag that leaves the board", LEAVING_THE_BOARD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Noughts& a = play("real");
    int player = NOUGHTS_PLAYER;
    // A taken square needs a move first, so in this case crosses are the player who must keep the
    // turn.
    if (c.where == TAKEN_SQUARE) {
      takeSquare(0);
      stage->advance(SWAP_MS);
      player = CROSSES_PLAYER;
    }
    const std::size_t sounds = plays().size();
    const int moving = 5;
    if (c.where == BETWEEN_SQUARES) {
      // The label's origin decides where it lands. Squares 3 and 4 are centred at 0 and 229.6 and
      // are 219.6 wide, so 114.8 lies in the gap between 109.8 and 119.8.
      const platform::Point middle = global(*a._boxes_container, (square(3).x() + square(4).x()) / 2, square(3).y());
      dragLabelTo(moving, middle.x, middle.y);
    } else if (c.where == TAKEN_SQUARE) {
      dragLabel(moving, 0);
    } else {
      // The pointer is moved by hand because the button has to stay down while it leaves the
      // board.
      const platform::Point grab = stage->centerOf(label(moving));
      stage->press(grab.x, grab.y);
      stage->moveTo(grab.x - 200, grab.y);
      stage->advance(FRAMES_MS);
      EXPECT_FALSE(atHome(moving)) << "it follows the pointer on the board";
      stage->moveTo(60, 820);
      stage->advance(FRAMES_MS);
    }
    // The label is locked on its way home, so it cannot be grabbed in flight.
    EXPECT_DOUBLE_EQ(label(moving).alpha(), 0.6);
    stage->advance(HOME_MS + FRAMES_MS);
    EXPECT_TRUE(atHome(moving)) << "home in 0.3 s";
    EXPECT_DOUBLE_EQ(label(moving).alpha(), 1) << "unlocked on arrival";
    if (c.where == LEAVING_THE_BOARD) {
      // The button is let go only now; this late release must not move the label or count as a
      // drop.
      stage->release(60, 820);
      EXPECT_TRUE(atHome(moving)) << "the drag ended when it left the board";
    }
    // Long enough for a change of turn and a computer move, had the drop wrongly started either.
    stage->advance(SWAP_MS + THINK_MS);
    EXPECT_EQ(a._current_player, player);
    EXPECT_EQ(plays().size(), sounds) << "no sound";
    EXPECT_FALSE(a._selection_light->visible());
    takeSquare(moving);
    EXPECT_TRUE(marked(moving, player == NOUGHTS_PLAYER ? "noughts" : "crosses")) << "the same player moves";
    leave();
  }
}

TEST_F(NoughtsTest, TheSquareUnderADraggedLabelIsLitEverySecondFrame) {
  Noughts& a = play("real");
  const platform::Point grab = stage->centerOf(label(2));
  // The pointer holds the label's centre, while the square is judged by its origin, so the move is
  // the distance between target and origin added to the grab point.
  const platform::Point origin = global(label(2));
  const platform::Point target = global(*a._boxes_container, square(7).x(), square(7).y());
  stage->press(grab.x, grab.y);
  stage->moveTo(grab.x + target.x - origin.x, grab.y + target.y - origin.y);
  // The square is looked up on every second frame, so a single frame might pass without lighting
  // it.
  stage->advanceFrames(2);
  EXPECT_TRUE(a._selection_light->visible());
  EXPECT_EQ(a._selection_light->parent(), &square(7));
  EXPECT_EQ(square(7).getChildIndex(a._selection_light.get()), 1);
  stage->release(grab.x + target.x - origin.x, grab.y + target.y - origin.y);
  // The light must go with the release itself, so no time is advanced before this check.
  EXPECT_FALSE(a._selection_light->visible());
}

TEST_F(NoughtsTest, TheComputerWaitsForATopBarPopUpAndNeverTakesItDown) {
  enum Opened { BEFORE_THE_SWAP, WHILE_THINKING };
  for (const Opened opened : {BEFORE_THE_SWAP, WHILE_THINKING}) {
    SCOPED_TRACE(opened == BEFORE_THE_SWAP ? "opened before the swap" : "opened while thinking");
    Noughts& a = play("cpu");
    takeSquare(0);
    // Either 500 ms into the change of turn, or 1000 ms into the 2000 of thinking, when the
    // thinking pop-up is already up.
    stage->advance(opened == BEFORE_THE_SWAP ? SWAP_MS / 2 : SWAP_MS + THINK_MS / 2);
    pressBar("vocab");
    ASSERT_TRUE(popupSays(" Vocab"));
    // Six seconds, more than a complete computer move takes, so an ignored pop-up would show as a
    // second taken square.
    stage->advance(SWAP_MS + THINK_MS + FLIGHT_DELAY_MS + FLIGHT_MS + 1000);
    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(popupSays(" Vocab")) << "the vocabulary stays open";
    EXPECT_EQ(a._picked_count, 1) << "the computer waits";
    EXPECT_EQ(a._random_picked, -1);

    pressPopupButton();
    EXPECT_FALSE(popupShown());
    // No time has passed since the pop-up closed, so the choice held back is made at once instead
    // of after a new spell of thinking.
    EXPECT_GE(a._random_picked, 1);
    stage->advance(FLIGHT_DELAY_MS + FLIGHT_MS + FRAMES_MS);
    EXPECT_TRUE(marked(a._random_picked, "crosses"));
    stage->advance(SWAP_MS);
    EXPECT_EQ(a._current_player, NOUGHTS_PLAYER);
    EXPECT_TRUE(a.content_layer->mouseChildren());
    // Square 0 belongs to the learner, so the centre is free unless the computer took it; then 8
    // is.
    const int next = a._random_picked == 4 ? 8 : 4;
    takeSquare(next);
    EXPECT_TRUE(marked(next, "noughts")) << "the board takes the learner's word again";
    leave();
  }
}

TEST_F(NoughtsTest, UnderATopBarPopUpTheBoardIgnoresTheMouseButItsTimersGoOn) {
  Noughts& a = play("real");
  takeSquare(0);
  pressBar("instructions");
  stage->advance(SWAP_MS);
  EXPECT_EQ(a._current_player, CROSSES_PLAYER) << "the swap went on";
  // Crosses are to move and the word is right, so only the pop-up can be what stops this drop.
  dragLabel(1, 1);
  EXPECT_FALSE(a._picked_list[1]);
  EXPECT_TRUE(atHome(1));
  pressPopupButton();
  EXPECT_FALSE(a._is_game_over) << "closing the pop-up goes on with the game";
  takeSquare(1);
  EXPECT_TRUE(marked(1, "crosses"));
}

TEST_F(NoughtsTest, MutedTheLearnerStillHearsTheWordOfARightSquare) {
  Noughts& a = play("real");
  pressBar("mute");
  ASSERT_EQ(SoundsManager::get_instance().masterVolume(), 0);
  takeSquare(4);
  ASSERT_TRUE(a._word_channel);
  EXPECT_TRUE(a._word_channel->playing());
  // The word has a channel of its own that stays at full volume while the master volume is 0.
  EXPECT_DOUBLE_EQ(a._word_channel->volume(), 1);
}

TEST_F(NoughtsTest, LeavingAtAnyStageLeavesNothingRunning) {
  enum At { LOADING, INSTRUCTIONS, MODE_CHOICE, DRAGGING, TURN_PASSING, RED_GLOW, THINKING, FLYING, LINE, RESULT };
  struct Case {
    std::string name;
    At at;
  };
  const Case cases[] = {
      {"while loading", LOADING},
      {"on the instructions", INSTRUCTIONS},
      {"on the play-mode choice", MODE_CHOICE},
      {"while a label is dragged", DRAGGING},
      {"while the turn passes, the word playing", TURN_PASSING},
      {"while a wrong word glows and its label flies home", RED_GLOW},
      {"while the computer thinks", THINKING},
      {"while the computer's label flies", FLYING},
      {"while a line is shown", LINE},
      {"on the result", RESULT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Holding the channel here lets the test ask whether it stopped, independently of what the
    // game does with its own pointer.
    std::shared_ptr<platform::SoundChannel> word;
    switch (c.at) {
      case LOADING:
        GameFixture::create<Noughts>("Noughts");
        // A short pump, so that loading has begun but the board need not exist yet; the size and
        // pointer tests further down allow for that.
        activity_test::pumpFor(0.05);
        break;
      case INSTRUCTIONS: load(); break;
      case MODE_CHOICE: start(); break;
      case DRAGGING: {
        play("real");
        const platform::Point grab = stage->centerOf(label(1));
        stage->press(grab.x, grab.y);
        stage->moveTo(grab.x - 100, grab.y);
        stage->advanceFrames(2);
        break;
      }
      case TURN_PASSING:
        play("real");
        takeSquare(0);
        word = game()._word_channel;
        break;
      case RED_GLOW:
        play("real");
        dragLabel(wrongLabelFor(0), 0);
        // After 100 ms both the 300 ms flight home and the 1 s glow are still running.
        stage->advance(100);
        break;
      case THINKING:
        play("cpu");
        takeSquare(0);
        stage->advance(SWAP_MS + 100);
        break;
      case FLYING:
        play("cpu");
        takeSquare(0);
        // The label is 100 ms into its flight, with its cross not yet placed.
        stage->advance(SWAP_MS + THINK_MS + FLIGHT_DELAY_MS + 100);
        break;
      case LINE:
      case RESULT:
        play("real");
        // Noughts get 0 and 1, crosses 3 and 4, and square 2 then completes the top row. The
        // result differs from the line stage only by the 1.2 s wait.
        for (int k : {0, 3, 1, 4}) {
          takeSquare(k);
          stage->advance(SWAP_MS);
        }
        takeSquare(2);
        if (c.at == RESULT) stage->advance(LINE_MS);
        break;
    }
    Noughts& a = game();
    std::vector<bool> marks;
    // Crosses are remembered because a computer move that went on after leaving would add one.
    for (int k = 0; a._image_boxes.size() == 9 && k < 9; ++k) marks.push_back(marked(k, "crosses"));
    const std::size_t sounds = plays().size();
    const bool shown = a._vocab_instr_popup && popupShown();

    expectNothingRunning();
    if (word) {
      EXPECT_FALSE(word->playing());
    }
    stage->advance(10000);
    EXPECT_EQ(plays().size(), sounds) << "no sound after leaving";
    for (std::size_t k = 0; k < marks.size(); ++k) EXPECT_EQ(marked(static_cast<int>(k), "crosses"), marks[k]);
    if (a._vocab_instr_popup) {
      EXPECT_EQ(popupShown(), shown);
    }
    // Destroying the activity comes last, so that later turns of the loop would reveal callbacks
    // still waiting for it.
    activity.reset();
    // Gives loading that was cut off time to report back once its activity is gone.
    if (c.at == LOADING) activity_test::pumpFor(0.3);
    stage->advance(3000);
    EXPECT_LT(platform::Runtime::instance().turn(), 0) << "nothing is left on the main loop";
  }
}

TEST_F(NoughtsTest, ATopicOfFewerThanNineWordsRepeatsThemInOrderAndCanBeFinished) {
  const std::vector<Word> trio = words(3);
  writeTopic(trio);
  Noughts& a = play("real");
  ASSERT_EQ(a._random_images_sequence.size(), 3u);
  for (int i = 0; i < 9; ++i) {
    // The three entries repeat down the board, so squares 0, 3 and 6 share a word, as do labels 0,
    // 3 and 6.
    const int entry = a._random_images_sequence[i % 3];
    EXPECT_EQ(labelText(i), trio[entry].forms.at("french")) << "label " << i;
    auto* image = static_cast<platform::Bitmap*>(square(i).getChildByName("image"));
    EXPECT_EQ(image->bitmapData(), a._gameAssetsLoader->getTopicImageByIndex(entry)->bitmapData());
  }
  // Any label with the square's word takes it: label 3 on square 0, label 0 on square 6.
  takeSquare(4);
  stage->advance(SWAP_MS);
  dragLabel(3, 0);
  EXPECT_TRUE(marked(0, "crosses"));
  stage->advance(SWAP_MS);
  dragLabel(0, 6);
  EXPECT_TRUE(marked(6, "noughts"));
  stage->advance(SWAP_MS);
  // The rest, each with a label of its word, until the game ends.
  for (int k : {1, 2, 5, 3, 7, 8}) {
    // Label k may already lie on another square, so the first visible label with the same word is
    // used: square 3 needs label 6, as 3 and 0 are gone.
    int free = -1;
    for (int i = 0; i < 9 && free < 0; ++i)
      if (label(i).visible() && squareWord(i) == squareWord(k)) free = i;
    ASSERT_GE(free, 0) << "a label is left for every free square";
    dragLabel(free, k);
    ASSERT_TRUE(a._picked_list[k]);
    // The turn has not passed yet, so the current player is still the one who moved. Noughts hold
    // 4 and 6 here, so square 2 completes the diagonal and the loop ends early.
    if (a._score_matrix->checkScore(a._current_player)) stage->advance(LINE_MS);
    if (popupShown()) break;
    stage->advance(SWAP_MS);
  }
  EXPECT_TRUE(popupShown());
  EXPECT_TRUE(a._is_game_over);
}

TEST_F(NoughtsTest, ATopicWithoutWordsShowsItsInstructionsAndAnEmptyBoardThatCanBePlayed) {
  writeTopic(words(0));
  Noughts& a = load();
  EXPECT_TRUE(popupSays("Click here to start!"));
  pressPopupButton();
  advance(100);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(labelText(i), "");
    EXPECT_EQ(static_cast<platform::Bitmap*>(square(i).getChildByName("image"))->bitmapData(), nullptr);
  }
  chooseMode("real");
  // Uses up the silent sound of the first click, so that the list below holds nothing but the
  // sounds of the move.
  clickNothing();
  clearPlays();
  takeSquare(0);
  EXPECT_TRUE(marked(0, "noughts"));
  EXPECT_EQ(plays(), std::vector<std::string>{CORRECT}) << "no recording to play";
  EXPECT_FALSE(a._is_game_over);
}

TEST_F(NoughtsTest, InsideTheAppArabicLabelsAreShapedAndStillTakeTheirSquares) {
  Noughts& a = play("real", "arabic", &app);
  // At least one shaped text for each of the nine labels.
  EXPECT_GE(app.shaped(), 9);
  EXPECT_FALSE(static_cast<platform::TextField*>(label(0).getChildByName("label"))->embedFonts());
  EXPECT_EQ(a._boxes_textformat.font, "fonts/ARIALBD.ttf");
  const int wrong = wrongLabelFor(3);
  dragLabel(wrong, 3);
  EXPECT_FALSE(a._picked_list[3]);
  // The wrong word passed the turn, which is why square 3 is marked for crosses next.
  stage->advance(SWAP_MS);
  takeSquare(3);
  EXPECT_TRUE(marked(3, "crosses"));
}

}  // namespace
}  // namespace noughts_test
