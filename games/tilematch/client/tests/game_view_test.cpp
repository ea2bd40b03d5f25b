// The main window as the game view, fed the server's inner messages: sizes,
// seats, links, items, the timer bar, the ready clock, practice, the user
// list and the target choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "game_view_fixture.h"
#include "tilematch/client/float_text.h"
#include "tilematch/client/game_panel.h"
#include "tilematch/client/hit_panel.h"
#include "tilematch/client/outline_label.h"
#include "tilematch/client/result_panel.h"
#include "tilematch/client/text_view.h"
#include "tilematch/client/time_indicator.h"
#include "tilematch/client/user_list.h"
#include "tilematch/engine/controls/controls.h"

namespace tilematch::client::test {
namespace {

using ViewTest = GameViewFixture;
using engine::GUI;

// Counts exact matches, so a sound played twice shows up as 2. The sounds list grows over the
// whole test; a test that wants only later sounds has to clear it first.
int Count(const std::vector<std::string>& v, const std::string& s) { return int(std::count(v.begin(), v.end(), s)); }

// A board whose pairs lie side by side in row 0: kinds 0, 0, 1, 1, ...
Bytes PairRow(int pairs) {
  // 180 cells with 255 as the empty mark. The two tiles of a kind touch, so a pair can be linked
  // straight away. PairRow(3) gives cells 0 to 5 the kinds 0, 0, 1, 1, 2, 2, which is 6 tiles.
  // More than 90 pairs would write past the end.
  Bytes kinds(180, 255);
  for (int i = 0; i < 2 * pairs; ++i) kinds[i] = uint8_t(i / 2);
  return kinds;
}

// Builds the 19-byte body of message 15 as the server sends it: cells at 4 and 5, their kinds at 9
// and 10, the result from 14, the seat at 18. Bytes left out stay zero. Only the low byte of the
// result is written, so values above 255 would be cut.
Bytes Link(uint8_t cellA, uint8_t cellB, uint8_t kindA, uint8_t kindB, uint32_t result, uint8_t seat) {
  Bytes b(19, 0);
  b[4] = cellA;
  b[5] = cellB;
  b[9] = kindA;
  b[10] = kindB;
  b[14] = uint8_t(result);
  b[18] = seat;
  return b;
}

// Builds the 23-byte body of message 21: item, user seat, target seat, two cells, 16 bytes of
// result text at 5 to 20, then the hand and speed flags. Clients and server share this layout, so
// the request tests compare against the same offsets.
Bytes Item(uint8_t item, uint8_t user, uint8_t target, const char* result, uint8_t hand = 0, uint8_t speed = 0,
           uint8_t cellA = 0, uint8_t cellB = 0) {
  Bytes b(23, 0);
  b[0] = item;
  b[1] = user;
  b[2] = target;
  b[3] = cellA;
  b[4] = cellB;
  // strncpy pads a short text with zeros up to 16 bytes and writes no terminator when the text is
  // 16 long, as "NO ITEM LEFT!!!!" is. The bound keeps such a text off the hand flag at 21.
  std::strncpy(reinterpret_cast<char*>(b.data() + 5), result, 16);
  b[21] = hand;
  b[22] = speed;
  return b;
}

// HandleInnerMessage answers 1 for a message it takes and 0 for one it refuses. Ids 3, 15, 17 and
// 21 are not in the table; 15 and 17 are tried below with bodies of their right size but with odd
// contents.
TEST_F(ViewTest, EveryIdIsTakenAtItsSizeOnly) {
  SeatTwoPlayers();
  const struct {
    uint16_t id;
    size_t size;
  } kSizes[] = {{1, 1029}, {2, 204}, {4, 8}, {5, 9}, {6, 1}, {7, 1}, {9, 1}, {10, 4}, {11, 196}, {12, 272},
                {14, 4},   {16, 180}, {20, 12}, {22, 6}};
  for (const auto& c : kSizes) {
    SCOPED_TRACE(c.id);
    // The body that is one byte too long goes first. The exact one is really carried out, so state
    // changes as the loop goes on and the order of the table matters to what later messages meet.
    EXPECT_EQ(Send(c.id, Bytes(c.size + 1, 0)), 0);
    EXPECT_EQ(Send(c.id, Bytes(c.size, 0)), 1);
  }
  // Four bytes is a size that ids 10 and 14 do accept, so the refusal here comes from the id.
  for (uint16_t ignored : {0, 8, 13, 18, 19, 23, 300}) EXPECT_EQ(Send(ignored, Bytes(4, 0)), 0) << ignored;
  // Seats outside the table and boards nobody sits at.
  EXPECT_EQ(Send(15, Link(0, 1, 0, 0, 1, 4)), 0);
  // Cell 200 lies past the last cell, 179, so the whole message is refused although its size and
  // seat are right.
  EXPECT_EQ(Send(15, Link(0, 200, 0, 0, 1, 0)), 0);
  Bytes board(181, 0);
  board[0] = 3;  // nobody at seat 3
  // An empty seat is no error: the message counts as taken, but no board is made for it.
  EXPECT_EQ(Send(17, board), 1);
  EXPECT_EQ(wnd_->seat(3).board, nullptr);
}

// The text holds %s and %d on purpose. If the view passed it on as a format string, the line would
// come out changed or read arguments that do not exist.
TEST_F(ViewTest, ChatLinesAreShownAsTheyStand) {
  Bytes chat(1029, 0);
  // The text starts at byte 1, after a one-byte field left at zero.
  std::strcpy(reinterpret_cast<char*>(chat.data() + 1), "100%s done %d");
  chat[1025] = 0xFF;
  ASSERT_EQ(Send(1, chat), 1);
  TextItemList* list = wnd_->textView()->list();
  ASSERT_GT(list->GetChildCount(), 0);
  // GetPrevChild(nullptr) starts from the end of the child list, so this is the newest line.
  auto* line = static_cast<engine::uiTextCtrl*>(list->GetPrevChild(nullptr));
  EXPECT_NE(line->text().find("100%s done %d"), std::string::npos);
}

TEST_F(ViewTest, PlayerRowsShowTheirFigures) {
  SeatTwoPlayers();
  // The score is 2 to the power 32, one more than 32 bits can hold. A figure cut to 32 bits on its
  // way to the cell would show 0 instead of 4294967296.
  ASSERT_EQ(Send(3, PlayerRecord(0, 2, 5, 2, 1, int64_t(1) << 32, 0, 0, "南风")), 1);
  uiUserList* list = wnd_->userList();
  ASSERT_EQ(list->PlayerCount(), 3u);
  ASSERT_NE(list->CellText(21, 1, 0), nullptr);
  // CellText takes the low half of the identifier first, then the high half, then the column,
  // while PlayerRecord takes high before low. So (21, 1) here is the player written as high 1, low
  // 21 elsewhere.
  EXPECT_STREQ(list->CellText(21, 1, 0), "会员");
  EXPECT_STREQ(list->CellText(kOwnLow, kOwnHigh, 0), "");
  EXPECT_STREQ(list->CellText(21, 1, 2), "游侠");
  EXPECT_STREQ(list->CellText(5, 2, 3), "4294967296");
  EXPECT_STREQ(list->CellText(5, 2, 2), "侠尊");
  EXPECT_STREQ(list->CellText(5, 2, 9), "6");  // wins + losses + draws
  // Column 0 red, the other columns black but the own row's, red once the
  // connect answer names the own identifier.
  EXPECT_EQ(list->CellColour(21, 1, 0), uiUserList::kMemberColour);
  EXPECT_EQ(list->CellColour(21, 1, 1), uiUserList::kOtherColour);
  EXPECT_EQ(list->CellColour(kOwnLow, kOwnHigh, 1), uiUserList::kOtherColour);
  list->SetSelfId(kOwnLow, kOwnHigh);
  EXPECT_EQ(list->CellColour(kOwnLow, kOwnHigh, 1), uiUserList::kOwnColour);
  EXPECT_EQ(list->CellColour(21, 1, 5), uiUserList::kOtherColour);
  // A player who is not listed is not removed twice.
  EXPECT_EQ(Send(3, PlayerRecord(1, 2, 5, 2, 1)), 1);
  // The same removal again finds no row. It is still answered with 1 and must leave the count at
  // 2.
  EXPECT_EQ(Send(3, PlayerRecord(1, 2, 5, 2, 1)), 1);
  EXPECT_EQ(list->PlayerCount(), 2u);
  // The player count and the rows of the inner list control are checked separately, because a
  // removal has to reach both.
  EXPECT_EQ(list->list()->RowCount(), 2);
  SavePicture("user-list");
}

// Before the game, two seated players: every control where the window's
// 800 x 570 layout puts it, the own board and state mark hidden, the other
// seat's panel holding its state mark over its hidden board.
TEST_F(ViewTest, TheScreenBeforeTheGameStandsInItsPlaces) {
  SeatTwoPlayers();
  ASSERT_EQ(Send(9, Bytes(1, 0)), 1);
  Frames(1);
  ASSERT_EQ(wnd_->GetWidth(), 800);
  ASSERT_EQ(wnd_->GetHeight(), 570);
  const MainWnd::SeatView& other = wnd_->seat(1);
  ASSERT_NE(other.board, nullptr);
  const struct {
    const char* what;
    GUI* control;
    int x, y, width, height;  // width and height 0: not checked
    bool shown;
  } kPlaces[] = {
      {"user list", wnd_->userList(), 615, 32, 185, 130, true},
      {"text view", wnd_->textView(), 615, 293, 173, 190, true},
      {"chat input", wnd_->chatInput(), 617, 488, 123, 20, true},
      {"send button", wnd_->button("BtnSendChat"), 740, 487, 0, 0, true},
      {"start button", wnd_->button("BtnStart"), 620, 517, 0, 0, true},
      {"practice button", wnd_->button("BtnPractis"), 705, 517, 0, 0, true},
      {"help button", wnd_->button("BtnHelp"), 573, 4, 0, 0, true},
      {"settings button", wnd_->button("Btnsetup"), 643, 4, 0, 0, true},
      {"first item button", wnd_->itemButton(0), 614, 204, 0, 0, true},
      {"last item button", wnd_->itemButton(5), 614 + 29 * 5, 204, 0, 0, true},
      {"own board", wnd_->ownBoard(), 11, 204, 0, 0, false},
      {"own state mark", wnd_->seat(0).stateMark, -1, -1, 0, 0, false},
      {"other panel", other.panel, 13, 35, 184, 109, true},
      {"other board", other.board, 45, 40, 0, 0, false},
      {"other nickname", other.nickname, 55, 145, 0, 0, true},
      {"other level", other.level, 55, 160, 0, 0, true},
      {"waiting banner", wnd_->waitBanner(), -1, -1, 0, 0, false},
      // The user list's horizontal bar under its rows; its vertical one hidden.
      {"list's horizontal bar", wnd_->userList()->horizontalBar(), -2, 124, 160, 0, true},
      {"list's vertical bar", wnd_->userList()->verticalBar(), -1, -1, 0, 0, false},
  };
  for (const auto& p : kPlaces) {
    SCOPED_TRACE(p.what);
    // A missing control ends the test here, since the lines below call through the pointer.
    ASSERT_NE(p.control, nullptr);
    EXPECT_EQ(bool(p.control->IsVisible()), p.shown);
    // Only -1 for both x and y means that the place is not checked. A single negative value is a
    // real position: the list's horizontal bar is expected at x -2.
    if (p.x != -1 || p.y != -1) {
      EXPECT_EQ(p.control->GetX(), p.x);
      EXPECT_EQ(p.control->GetY(), p.y);
    }
    if (p.width != 0) EXPECT_EQ(p.control->GetWidth(), p.width);
    if (p.height != 0) EXPECT_EQ(p.control->GetHeight(), p.height);
  }
  // The other seat's state mark shows "seated", centred on its board.
  GUI* mark = other.stateMark;
  ASSERT_TRUE(mark->IsVisible());
  // Compares the middle of the mark with the middle of the board, which works because both
  // positions count from the same origin. Halves are rounded down, so a change to either size can
  // shift the result by a pixel.
  EXPECT_EQ(mark->GetX() + mark->GetWidth() / 2, other.board->GetX() + other.board->GetWidth() / 2);
  EXPECT_EQ(mark->GetY() + mark->GetHeight() / 2, other.board->GetY() + other.board->GetHeight() / 2);
  SavePicture("before-the-game");
}

// DrawTimerBar is called directly with the milliseconds left, so neither a game nor the clock
// plays a part. 30000 is the full time.
TEST_F(ViewTest, TimerBarShowsOnlyTheMarkerAtFullTime) {
  wnd_->DrawTimerBar(30000);
  ASSERT_TRUE(wnd_->timerMarker()->IsVisible());
  EXPECT_EQ(wnd_->timerMarker()->GetX(), 572);
  EXPECT_EQ(wnd_->timerMarker()->GetY(), 234);
  for (int i = 0; i < MainWnd::kTimerCaps; ++i) EXPECT_FALSE(wnd_->timerCap(i)->IsVisible()) << i;
  for (int i = 0; i < MainWnd::kTimerSegments; ++i) EXPECT_FALSE(wnd_->timerSegment(i)->IsVisible()) << i;
  for (int i = 0; i < MainWnd::kTimerFills; ++i) EXPECT_FALSE(wnd_->timerFill(i)->IsVisible()) << i;
  wnd_->DrawTimerBar(15000);
  // Half the time moves the marker down by 155 pixels, half of a 310-pixel way.
  EXPECT_EQ(wnd_->timerMarker()->GetY(), 234 + 155);
  // At half time segments 0 to 4 are drawn and the next one is not. Fills 0 to 13 cover the rest
  // of the way to the marker.
  EXPECT_TRUE(wnd_->timerSegment(4)->IsVisible());
  EXPECT_FALSE(wnd_->timerSegment(5)->IsVisible());
  EXPECT_TRUE(wnd_->timerFill(13)->IsVisible());
  EXPECT_FALSE(wnd_->timerFill(14)->IsVisible());
  // The fills carry on where the segments stop: five segments of 27 pixels take 135, so the first
  // fill stands at 246 + 135 = 381.
  EXPECT_EQ(wnd_->timerFill(0)->GetY(), 246 + 27 * 5);
}

TEST_F(ViewTest, GameStartModesAndTheTimeNotice) {
  SeatTwoPlayers();
  // Only a start of mode 0 sets the link timer going; it comes later through StartServerGame.
  // Modes 1 and 2 are taken but leave the timer at rest.
  for (uint32_t mode : {1u, 2u}) {
    Bytes start(4, 0);
    start[0] = uint8_t(mode);
    ASSERT_EQ(Send(10, start), 1);
    EXPECT_FALSE(wnd_->linkTimer().running()) << mode;
  }
  EXPECT_TRUE(wnd_->waitBanner()->IsVisible());  // mode 2
  StartServerGame(PairRow(5), PairRow(5));
  ASSERT_TRUE(wnd_->linkTimer().running());
  // Drops what seating and the start have played, so that the counts below cover the running timer
  // alone.
  wnd_->sounds.clear();
  // 600 frames of 40 ms use up 24000 of the 30000 ms. Frames of 40 ms land exactly on 6000, where
  // the notice must still be silent; the default of 33 ms would miss it.
  Frames(24000 / 40, 40);  // 6000 ms left
  EXPECT_EQ(Count(wnd_->sounds, "Default.timenotify"), 0);
  Frames(30, 40);  // 4800 ms left
  // The notice sounds once a frame below 6000 ms and down to 5000: 5960, 5920 and so on to 5000
  // make 960 / 40 + 1 = 25 frames. The frames from 4960 to 4800 add none.
  EXPECT_EQ(Count(wnd_->sounds, "Default.timenotify"), 25);  // every frame from 5960 to 5000 ms
  // 8000 ms are more than the 4800 left, so the timer runs out and stops.
  Frames(200, 40);
  EXPECT_FALSE(wnd_->linkTimer().running());
}

TEST_F(ViewTest, LinksOfTheServerRemoveTilesOnTheirBoard) {
  SeatTwoPlayers();
  StartServerGame(PairRow(3), PairRow(3));
  TileBoard* own = wnd_->ownBoard();
  TileBoard* other = wnd_->seat(1).board;
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->small());
  EXPECT_EQ(own->CountTiles(), 6);
  // Result 0 changes nothing, also for the own seat.
  ASSERT_EQ(Send(15, Link(0, 1, 0, 0, 0, 0)), 1);
  EXPECT_EQ(own->CountTiles(), 6);
  Frames(100);
  // The 100 frames before this took 3300 ms off the timer, so there is room for a gain. No frame
  // may run between this reading and the link, or the time passed would mix with the gain.
  const uint32_t before = wnd_->linkTimer().remaining();
  ASSERT_EQ(Send(15, Link(0, 1, 0, 0, 1, 0)), 1);
  EXPECT_EQ(own->CountTiles(), 4);
  EXPECT_GT(wnd_->linkTimer().remaining(), before);
  // Counts from the start of the test, so the link with result 0 has made no sound either.
  EXPECT_EQ(Count(wnd_->sounds, "Default.linkeffect"), 1);
  EXPECT_STREQ(wnd_->seat(0).tileCount->text(), "4");
  // Cells 2 and 3 still hold tiles on both boards. If the seat byte were ignored, the own board
  // would drop to 2 instead of staying at 4.
  ASSERT_EQ(Send(15, Link(2, 3, 1, 1, 1, 1)), 1);
  EXPECT_EQ(other->CountTiles(), 4);
  EXPECT_EQ(own->CountTiles(), 4);
}

TEST_F(ViewTest, ClickedPairsGoOutAsLinkRequests) {
  SeatTwoPlayers();
  StartServerGame(PairRow(2), PairRow(2));
  TileBoard* own = wnd_->ownBoard();
  // Screen position of the middle of cell 0. One kPitchX further right is the middle of cell 1,
  // which holds the same kind, so the second click completes a pair.
  const int x = own->GetScreenX() + TileBoard::kCentreX, y = own->GetScreenY() + TileBoard::kCentreY;
  Click(x, y);
  Click(x + TileBoard::kPitchX, y);
  const auto links = SentOf(15);
  ASSERT_EQ(links.size(), 1u);
  // The whole body is compared, so the fields left at zero count too: cell 0, both kinds, seat 0,
  // and the result, which the client leaves for the server to fill.
  Bytes want(19, 0);
  want[0] = 2;
  want[5] = 1;  // cells 0 and 1, kinds 0 and 0
  EXPECT_EQ(links[0].body, want);
  EXPECT_EQ(own->CountTiles(), 4);  // the server removes them
}

TEST_F(ViewTest, ItemCountsShowAndHideTheButtons) {
  SeatTwoPlayers();
  ASSERT_EQ(Send(22, Bytes(6, 0)), 1);
  for (int i = 0; i < MainWnd::kItems; ++i) {
    // With no items left, the first two buttons stay in view but disabled, while the later ones
    // disappear.
    EXPECT_EQ(wnd_->itemButton(i)->IsVisible(), i < 2) << i;
    EXPECT_FALSE(wnd_->itemButton(i)->IsButtonEnabled()) << i;
    EXPECT_FALSE(wnd_->itemCountLabel(i)->IsVisible()) << i;
  }
  // One count per button in button order. Button 3 has count 0 and is hidden, button 5 has 3 and
  // shows it in its label.
  ASSERT_EQ(Send(22, Bytes{2, 0, 1, 0, 0, 3}), 1);
  EXPECT_TRUE(wnd_->itemButton(0)->IsButtonEnabled());
  EXPECT_STREQ(wnd_->itemCountLabel(5)->text(), "3");
  EXPECT_FALSE(wnd_->itemButton(3)->IsVisible());
}

TEST_F(ViewTest, ItemsAimedAtTheOwnSeat) {
  SeatTwoPlayers();
  StartServerGame(PairRow(5), PairRow(5));
  // 250 frames of 40 ms take 10000 ms off the 30000.
  Frames(250, 40);  // 20000 ms left
  ASSERT_EQ(wnd_->linkTimer().remaining(), 20000u);
  // A hand freezes the own board and the timer until its end.
  ASSERT_EQ(Send(21, Item(4, 1, 0, "OK", 1)), 1);
  EXPECT_TRUE(wnd_->linkTimer().frozen());
  EXPECT_TRUE(wnd_->hand()->IsVisible());
  // 4000 ms pass under the hand. The time left must not move, and the freeze must not be made up
  // for after the hand goes.
  Frames(100, 40);
  EXPECT_EQ(wnd_->linkTimer().remaining(), 20000u);
  ASSERT_EQ(Send(21, Item(4, 1, 0, "OK", 0)), 1);
  EXPECT_FALSE(wnd_->linkTimer().frozen());
  EXPECT_FALSE(wnd_->hand()->IsVisible());
  // A speed item halves the time to the time-out: 10 s instead of 20.
  ASSERT_EQ(Send(21, Item(6, 1, 0, "OK", 0, 1)), 1);
  // At double speed 249 frames of 40 ms use 19920 of the 20000 ms, so the timer is still running.
  // It would reach zero with the next frame; two are run to be past the edge.
  Frames(249, 40);
  EXPECT_TRUE(wnd_->linkTimer().running());
  Frames(2, 40);
  EXPECT_FALSE(wnd_->linkTimer().running());
  // An answer other than "OK" changes nothing.
  ASSERT_EQ(Send(21, Item(4, 1, 0, "NO ITEM LEFT!!!!")), 1);
  EXPECT_FALSE(wnd_->linkTimer().frozen());
}

TEST_F(ViewTest, HintAndBombAnswersWorkOnTheOwnBoard) {
  SeatTwoPlayers();
  StartServerGame(PairRow(3), PairRow(3));
  ASSERT_EQ(Send(21, Item(1, 0, 0, "OK", 0, 0, 2, 3)), 1);
  EXPECT_EQ(wnd_->ownBoard()->CountTiles(), 6);  // a hint removes nothing
  // A bomb answer names two cells, and the client turns it into a link request of its own for
  // them. The tiles then go by the usual way, when the server answers that link.
  ASSERT_EQ(Send(21, Item(3, 0, 0, "OK", 0, 0, 4, 5)), 1);
  const auto links = SentOf(15);
  // Exactly one request also means that the hint before the bomb sent none.
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].body[4], 4);
  EXPECT_EQ(links[0].body[5], 5);
  EXPECT_EQ(Count(wnd_->sounds, "Default.bombeffect"), 1);
}

TEST_F(ViewTest, ItemButtonsOfAServerBoardAskTheServer) {
  SeatTwoPlayers();
  StartServerGame(PairRow(3), PairRow(3));
  // Gives every item a count of 1, so that the buttons are enabled before they are pressed.
  ASSERT_EQ(Send(22, Bytes{1, 1, 1, 1, 1, 1}), 1);
  const struct {
    int button;
    // The item number in the message is the button's index plus one.
    uint8_t item;
  } kButtons[] = {{0, 1}, {1, 2}, {2, 3}};
  for (const auto& b : kButtons) wnd_->OnNotify(wnd_->itemButton(b.button), kNotifyButtonClick, 0, 0);
  const auto items = SentOf(21);
  // Requests are recorded in the order sent, so entry i belongs to press i.
  ASSERT_EQ(items.size(), 3u);
  for (size_t i = 0; i < items.size(); ++i) {
    Bytes want(23, 0);
    want[0] = kButtons[i].item;  // own seat 0, no target
    EXPECT_EQ(items[i].body, want) << i;
  }
  EXPECT_EQ(wnd_->ownBoard()->CountTiles(), 6);  // the server's answer brings the effect
}

// Message 20 carries three 4-byte numbers: 3 at byte 0 and 7 at byte 4 make up the text, and byte
// 8 names the seat.
TEST_F(ViewTest, ACombinationFloatsOverTheSeatsBoard) {
  SeatTwoPlayers();
  StartServerGame(PairRow(3), PairRow(3));
  Bytes combo(12, 0);
  combo[0] = 3;
  combo[4] = 7;
  ASSERT_EQ(Send(20, combo), 1);
  bool shown = false;
  for (GUI* c = wnd_->GetNextChild(nullptr); c != nullptr; c = wnd_->GetNextChild(c)) {
    // The floating text is found by walking the window's children. The cast gives null for the
    // other kinds of control, which are skipped.
    auto* text = dynamic_cast<uiFloatText*>(c);
    if (text && text->IsVisible() && text->text() == "连击 3 / 7") shown = true;
  }
  EXPECT_TRUE(shown);
  combo[8] = 2;  // a seat without a board
  // Seat 2 has no board to float a text over, yet the message is taken and must not fail.
  EXPECT_EQ(Send(20, combo), 1);
}

TEST_F(ViewTest, TargetModeSendsTheItemToTheClickedSeat) {
  SeatTwoPlayers();
  StartServerGame(PairRow(3), PairRow(3));
  ASSERT_EQ(Send(22, Bytes{1, 1, 1, 1, 1, 1}), 1);
  wnd_->OnNotify(wnd_->itemButton(5), kNotifyButtonClick, 0, 0);
  // Unlike the first three, this button sends nothing yet. It stores its item number, index 5 plus
  // one, until a seat is clicked; 0 means that no choice is open.
  EXPECT_EQ(wnd_->itemTargetMode(), 6u);
  // A right click gives up the choice without sending anything.
  RightClick(300, 100);
  EXPECT_EQ(wnd_->itemTargetMode(), 0u);
  EXPECT_TRUE(SentOf(21).empty());
  wnd_->OnNotify(wnd_->itemButton(3), kNotifyButtonClick, 0, 0);
  TileBoard* other = wnd_->seat(1).board;
  // Two pixels inside the corner is enough: the click has to hit the other seat's board, not a
  // tile.
  Click(other->GetScreenX() + 2, other->GetScreenY() + 2);
  const auto items = SentOf(21);
  ASSERT_EQ(items.size(), 1u);
  // Item 4 from seat 0 at seat 1, the rest zero. Sending it also closes the choice.
  EXPECT_EQ(items[0].body, (Bytes{4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(wnd_->itemTargetMode(), 0u);
}

TEST_F(ViewTest, ReadyClockPressesStartAtZero) {
  SeatTwoPlayers();
  Bytes ready(8, 0);
  ready[0] = 1;
  ready[4] = 21;  // 东风 is ready
  ASSERT_EQ(Send(4, ready), 1);
  ASSERT_TRUE(wnd_->readyClockOn());
  EXPECT_EQ(wnd_->readyClock()->remaining(), 15u);
  EXPECT_TRUE(SentOf(4).empty());
  // The clock starts at 15 s, so 16 frames of one second take it past zero. The request must go
  // out once, not again in the frame after.
  Frames(16, 1000);
  EXPECT_FALSE(wnd_->readyClockOn());
  const auto sent = SentOf(4);
  ASSERT_EQ(sent.size(), 1u);
  // The client leaves the identifier in its own ready message at zero, unlike the message from the
  // server above.
  EXPECT_EQ(sent[0].body, Bytes(8, 0));
  EXPECT_EQ(Count(wnd_->sounds, "Default.ready"), 1);
}

TEST_F(ViewTest, GameEndPlaysTheOwnPlacing) {
  SeatTwoPlayers();
  StartServerGame(PairRow(1), PairRow(1));
  Bytes end(196, 0);
  // The places are 4-byte numbers in seat order from byte 180, so seat 0 is at 180 and seat 1 at
  // 184.
  end[180] = 2;  // own place 2
  end[184] = 1;
  ASSERT_EQ(Send(11, end), 1);
  EXPECT_EQ(Count(wnd_->sounds, "Default.gameendlose"), 1);
  EXPECT_TRUE(wnd_->endPanel()->IsVisible());
  // The end of the game puts the seat back to seated, from where the player can get ready again.
  EXPECT_EQ(wnd_->seat(0).state, uint32_t(game::kSeatSeated));
  end[180] = 1;
  end[184] = 2;
  // A second end without a new start is also carried out, which lets one test cover both sounds.
  ASSERT_EQ(Send(11, end), 1);
  EXPECT_EQ(Count(wnd_->sounds, "Default.gameendwin"), 1);
}

TEST_F(ViewTest, PracticeTakesAMapWithoutTheServer) {
  SeatTwoPlayers();
  ASSERT_GT(wnd_->mapCount(), 0u);
  wnd_->OnNotify(wnd_->button("BtnPractis"), kNotifyButtonClick, 0, 0);
  TileBoard* own = wnd_->ownBoard();
  // The local mode makes the item buttons act on the board itself instead of asking the server.
  EXPECT_EQ(own->GetMode(), uint32_t(kBoardLocal));
  EXPECT_TRUE(own->IsVisible());
  EXPECT_GT(own->CountTiles(), 0);
  EXPECT_EQ(own->CountTiles() % 2, 0);
  EXPECT_TRUE(wnd_->itemButton(0)->IsVisible());
  EXPECT_FALSE(wnd_->itemButton(3)->IsVisible());
  // Covers everything since the start of the test, so neither seating nor starting practice has
  // sent a message.
  EXPECT_TRUE(wnd_->sent.empty());
  // The hint works on the local board at once.
  wnd_->OnNotify(wnd_->itemButton(2), kNotifyButtonClick, 0, 0);
  EXPECT_LT(own->CountTiles(), 144);
  EXPECT_TRUE(wnd_->sent.empty());
  SavePicture("practice");
}

TEST_F(ViewTest, PracticeWithoutMapsDoesNothing) {
  SeatTwoPlayers();
  wnd_->LoadMaps("/nonexistent/AllMap.map");
  // A file that cannot be opened must also drop the maps loaded before it, or practice would go on
  // with the old ones.
  ASSERT_EQ(wnd_->mapCount(), 0u);
  wnd_->OnNotify(wnd_->button("BtnPractis"), kNotifyButtonClick, 0, 0);
  EXPECT_NE(wnd_->ownBoard()->GetMode(), uint32_t(kBoardLocal));
}

TEST_F(ViewTest, ClosingDuringAGameAsksFirst) {
  ASSERT_EQ(Send(6, Bytes(1, 0)), 1);
  // After message 6 a close is refused and the question shown instead. Message 7 lifts this again.
  EXPECT_FALSE(wnd_->QueryClose());
  EXPECT_TRUE(wnd_->hintPanel()->IsVisible());
  EXPECT_EQ(wnd_->closes, 0);
  // The panel reports its kind, here 4, and the answer. Answer 0 leaves the window open, and only
  // 1 posts the close.
  wnd_->OnNotify(wnd_->hintPanel(), kNotifyPanelResult, 4, 0);
  EXPECT_EQ(wnd_->closes, 0);
  wnd_->OnNotify(wnd_->hintPanel(), kNotifyPanelResult, 4, 1);
  EXPECT_EQ(wnd_->closes, 1);
  ASSERT_EQ(Send(7, Bytes(1, 0)), 1);
  EXPECT_TRUE(wnd_->QueryClose());
}

TEST_F(ViewTest, LinkStatesWriteTheirLineAndStartTheCountdown) {
  const struct {
    int event;
    const char* line;  // "" for none
  } kCases[] = {{frame::GameServerLink::kEventConnected, ""},
                {frame::GameServerLink::kEventConnectFailed, "【系统提示】连接游戏服务器失败！"},
                {frame::GameServerLink::kEventClosed, "【系统提示】与游戏服务器连接断开！"}};
  TextItemList* list = wnd_->textView()->list();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.event);
    const int lines = list->GetChildCount();
    // The case before may have left the closing state behind, so each one starts from idle.
    wnd_->SetGameState(kGameIdle);
    wnd_->OnConnectionState(c.event);
    if (c.line[0] == 0) {
      EXPECT_EQ(list->GetChildCount(), lines);
      EXPECT_EQ(wnd_->gameState(), uint32_t(kGameIdle));
      continue;
    }
    // Exactly one line is added. No frame runs in this loop, so the countdown of the closing state
    // cannot add its own.
    ASSERT_EQ(list->GetChildCount(), lines + 1);
    auto* line = static_cast<engine::uiTextCtrl*>(list->GetPrevChild(nullptr));
    std::string shown = line->text();
    // The view may break a long line to fit its width, so line breaks are taken out before
    // comparing.
    shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
    EXPECT_EQ(shown, c.line);
    EXPECT_EQ(wnd_->gameState(), uint32_t(kGameClosing));
  }
}

TEST_F(ViewTest, ARefusedLoginClosesTheWindow) {
  // 0 is a login that went through; the other value tried here is a refusal, which shows the box
  // and posts the close.
  wnd_->OnLoginResult(0);
  EXPECT_EQ(wnd_->closes, 0);
  EXPECT_EQ(wnd_->loginBoxes, 0);
  wnd_->OnLoginResult(1);
  EXPECT_EQ(wnd_->closes, 1);
  EXPECT_EQ(wnd_->loginBoxes, 1);
}

TEST_F(ViewTest, ClosingCountdownRunsFromNineToZero) {
  wnd_->SetGameState(kGameClosing);
  // Ten lines, from 9 to 0, take up ten of the twelve seconds. The seconds after that must neither
  // add a line nor post a second close.
  Frames(12, 1000);
  EXPECT_EQ(wnd_->closes, 1);
  TextItemList* list = wnd_->textView()->list();
  EXPECT_EQ(list->GetChildCount(), 10);
  auto* last = static_cast<engine::uiTextCtrl*>(list->GetPrevChild(nullptr));
  EXPECT_NE(last->text().find("0"), std::string::npos);
}

}  // namespace
}  // namespace tilematch::client::test
