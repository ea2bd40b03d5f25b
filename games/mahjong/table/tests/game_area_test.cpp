// The game view inside a framework made in process: its controls, layout
// kinds, keys and video placement, the dispatcher over every id, the
// opening messages of a hand and the player events.
#include "mahjong/table/mahjong_game_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kernel_window.h"
#include "mahjong/table/action_bar.h"
#include "mahjong/table/angle_label.h"
#include "mahjong/table/status_panels.h"
#include "mahjong/table/table_dialogs.h"
#include "platform/display/display.h"
#include "view_fixture.h"
#include "view_window.h"

namespace mahjong {
namespace {

namespace m = messages;
using Bytes = std::vector<uint8_t>;

// Adds raw byte messages, playing of message lists and whole-record comparison to the shared
// window fixture. Tests send a message and then look at the table record, the controls or the chat
// lines. Snapshot is what proves that a refused message left no trace.
class MahjongView : public test::ViewWindow {
 protected:
  // The framework of w x h in the window and the view in it.
  bool Build(int32_t w, int32_t h, const std::string& skin = test::kViewSkinConfig) {
    // Hides the base's Build, which takes one more argument, so that tests can give just the size
    // and, where needed, another skin script.
    return ViewWindow::Build(w, h, {}, skin);
  }
  using ViewWindow::Send;
  // Sends bytes of any length, including wrong ones, next to the typed Send of the base. The using
  // line above is needed because declaring Send here would otherwise hide that one.
  int Send(uint16_t id, const Bytes& body) {
    // An empty body goes out as a null pointer with size 0, not as a pointer to nothing.
    return view_->OnGameMessage(id, body.empty() ? nullptr : body.data(), static_cast<uint16_t>(body.size()));
  }
  // Through the framework's inner message path; each is taken.
  void Play(const std::vector<test::InnerMessage>& messages) {
    for (const auto& message : messages) {
      const Bytes before = Snapshot();
      framework_->Deliver(message.id, message.body);
      // The ids listed here may rightly leave the record and the options as they were, for
      // instance by changing only controls or the phase. Any other message in a list has to change
      // at least one byte.
      if (message.id != m::kNewHand && message.id != m::kTableConfig && message.id != m::kGamePhase &&
          message.id != m::kActionOptions && message.id != m::kTurnTimer) {
        EXPECT_NE(Snapshot(), before) << message.id << " changed nothing";
      }
    }
  }
  bool HasText(const std::string& text) const {
    for (const auto& line : framework_->texts)
      if (line == text) return true;
    return false;
  }
  // The table record and the options, byte for byte.
  Bytes Snapshot() {
    // Compares raw memory, so even a change to a field no test names is noticed. It works only as
    // long as both structures are plain data without pointers to outside storage.
    Bytes bytes(sizeof(MahjongTableRecord) + sizeof(MahjongRuleOptions));
    std::memcpy(bytes.data(), &view_->GameState().tableRecord, sizeof(MahjongTableRecord));
    std::memcpy(bytes.data() + sizeof(MahjongTableRecord), &view_->GameState().ruleOptions,
                sizeof(MahjongRuleOptions));
    return bytes;
  }

};

// Follows the sibling order, so the list also tells which controls lie above others.
std::vector<std::string> ChildNames(engine::GUI* parent) {
  std::vector<std::string> names;
  for (engine::GUI* c = parent->GetNextChild(nullptr); c; c = parent->GetNextChild(c)) names.push_back(c->GetName());
  return names;
}

// --- view ---

TEST_F(MahjongView, OnCreateMakesEveryControlInOrder) {
  // The expected list is first written in the order of creation and then corrected for the
  // controls that were raised afterwards. A new control belongs at its place in the first part,
  // and also in `raised` if it is brought to the front.
  ASSERT_TRUE(Build(1000, 700));
  std::vector<std::string> expected(9, "游戏区背景");
  auto add = [&](const char* name, int count = 1) { expected.insert(expected.end(), count, name); };
  add("GameLogo"), add("Cover"), add("Name", 2), add("开始标志", 2), add("门风", 2), add("骰子0"), add("骰子1");
  add("时钟"), add("开始按钮"), add("开始排序"), add("结束排序"), add("掷骰子"), add("行牌面版"), add("退出面版");
  add("提示面版"), add("供选吃碰杠麻将列表"), add("麻将牌墙", 2), add("出的麻将", 2), add("玩家麻将", 2), add("花", 2);
  add("庄家标志", 2), add("听牌标志", 2), add("出的麻将", 2), add("具体的行牌动作"), add("等待换牌");
  add("以下为自动摸打"), add("换牌按钮"), add("结算面版"), add("设置面版"), add("托管", 5), add("Remind");
  add("先听后听", 2), add("海底捞月对话框");
  // The labels, the clock, the action picture and the seats' signs were
  // raised above their siblings after the creation, in this order.
  std::vector<std::string> raised = {"等待换牌", "时钟", "以下为自动摸打", "具体的行牌动作"};
  for (int v = 0; v < 2; ++v) raised.insert(raised.end(), {"开始标志", "庄家标志", "听牌标志"});
  // Removes one occurrence for each name. The signs come twice in `raised`, once per seat, so both
  // of their entries go. Every raised name must be in the creation list, because erase needs a
  // valid position.
  for (const std::string& name : raised) expected.erase(std::find(expected.begin(), expected.end(), name));
  expected.insert(expected.end(), raised.begin(), raised.end());
  EXPECT_EQ(ChildNames(view_), expected);
  uint32_t version = 0;
  view_->GetGameVersion(&version);
  EXPECT_EQ(version, 0x07286F34u);
  EXPECT_FALSE(view_->StartButton()->IsVisible());
  EXPECT_TRUE(view_->Hand(1)->IsVisible());
}

TEST_F(MahjongView, AnUnloadableSkinScriptFailsTheView) {
  // The script breaks off inside its first tag, so it cannot be parsed. Build must then return
  // false and leave the message in the log instead of giving a view without a layout.
  EXPECT_FALSE(Build(1000, 700, "<MahjongConfig"));
  EXPECT_TRUE(Logged("错误 : 麻将脚本加载失败!"));
}

TEST_F(MahjongView, TileSizeKindFollowsTheFrameworkWindow) {
  ASSERT_TRUE(Build(1000, 700));
  struct Case {
    int32_t w, h;
    uint8_t kind;
  };
  // Both limits are checked from each side: kind 1 needs a width of at least 1014 and a height of
  // at least 758. One pixel less in either gives kind 2.
  for (const Case& c : {Case{1013, 800, 2}, Case{1014, 757, 2}, Case{1014, 758, 1}, Case{800, 600, 2}}) {
    // The kind depends on the framework's size, not the view's. It can be asked for at once, but
    // the piles and hands take it over only when the view itself is laid out by SetSize below.
    framework_->SetSize(c.w, c.h);
    EXPECT_EQ(view_->GetTileSizeKind(), c.kind) << c.w << " x " << c.h;
    view_->SetSize(c.w, c.h);
    EXPECT_EQ(view_->Pile(1)->Style().group, c.kind);
    EXPECT_EQ(view_->Hand(1)->RowStyleOfRows().group, c.kind);
  }
}

TEST_F(MahjongView, TheSpaceKeyWritesToTheChat) {
  ASSERT_TRUE(Build(1000, 700));
  // The key is posted to the window's queue, so it takes the real route through the message loop
  // and the focus; RunSteps is needed to run that loop.
  ASSERT_TRUE(RunSteps({[&] { PostMessageA(window_, WM_KEYDOWN, VK_SPACE, 0); },
                        [&] { return HasText("ffffffff VK_SPACE"); }}));
  EXPECT_TRUE(HasText("ffffffff VK_SPACE"));
}

TEST_F(MahjongView, MediaWindowsArePlacedOnlyInAWideWindow) {
  // 1000 is the smallest framework width that still has video panels; 999 is tried below.
  ASSERT_TRUE(Build(1000, 700));
  SeatBoth(0);
  frame::VideoPanelPlacement own{}, other{};
  view_->GetVideoPanelPlacement(kOwnId, kArea, &own);
  view_->GetVideoPanelPlacement(kOtherId, kArea, &other);
  // Placements are in screen coordinates, so the view's own screen position is added to the
  // expected values.
  const int32_t sx = view_->GetScreenX(), sy = view_->GetScreenY();
  EXPECT_EQ(other.x, sx + 10);
  EXPECT_EQ(other.y, sy + 120);
  EXPECT_EQ(own.x, sx + 10);
  EXPECT_EQ(own.y, sy + 700 - 235);
  EXPECT_EQ(own.size_mode, 1);
  EXPECT_EQ(own.visible, 1);
  // One pixel below the limit the placement is all zeros, which also means not visible.
  framework_->SetSize(999, 700);
  frame::VideoPanelPlacement narrow{};
  view_->GetVideoPanelPlacement(kOwnId, kArea, &narrow);
  EXPECT_EQ(narrow.x, 0);
  EXPECT_EQ(narrow.y, 0);
  EXPECT_EQ(narrow.size_mode, 0);
  EXPECT_EQ(narrow.visible, 0);
}

// A panel may leave the view by about three quarters of its size, so that a part stays to take
// hold of. For a panel of 200 x 100 in this view, x stays within -140 to 950 and y within -75 to
// 665.
TEST_F(MahjongView, ADraggedPanelStaysWithinTheView) {
  ASSERT_TRUE(Build(1000, 700));
  engine::GUI* panel = view_->NoticePanel();
  const int32_t w = panel->GetWidth(), h = panel->GetHeight();
  ASSERT_GT(w, 4);
  struct Case {
    POINT to, kept;
  };
  for (const Case& c : {Case{{-5000, -5000}, {-w * 3 / 4 + 10, -h * 3 / 4}},
                        Case{{5000, 5000}, {1000 - w / 4, 700 - h / 4 - 10}}, Case{{100, 200}, {100, 200}}}) {
    POINT p = c.to;
    // The position is corrected in place; a point inside the limits must come back unchanged.
    view_->OnChildDragging(panel, &p);
    EXPECT_EQ(p.x, c.kept.x);
    EXPECT_EQ(p.y, c.kept.y);
  }
}

// --- messages ---

TEST_F(MahjongView, EveryIdTakesItsExactSizeAndNothingElse) {
  // Goes through the table of messages instead of a list of its own, so a new id is covered as
  // soon as it has an entry.
  ASSERT_TRUE(Build(1000, 700));
  SeatBoth(0);
  for (const m::GameMessageSpec& spec : m::GameMessageTable()) {
    SCOPED_TRACE(spec.name);
    const bool server = (spec.directions & m::kFromServer) != 0;
    // Messages without a fixed size are taken with any body, even none, so the size checks below
    // do not apply to them.
    if (spec.size == m::kAnySize) {
      EXPECT_EQ(Send(spec.id, {}), 1);
      EXPECT_EQ(Send(spec.id, Bytes(5)), 1);
      continue;
    }
    const Bytes before = Snapshot();
    const size_t size = static_cast<size_t>(spec.size);
    EXPECT_EQ(Send(spec.id, Bytes(size + 1)), 0);
    // For a size of 1 the shorter body would be empty; that case is checked after the loop for
    // 1027.
    if (size > 1) { EXPECT_EQ(Send(spec.id, Bytes(size - 1)), 0); }
    // A null body with the right size has to be refused before anything is read from it.
    EXPECT_EQ(view_->OnGameMessage(spec.id, nullptr, static_cast<uint16_t>(size)), 0);
    EXPECT_EQ(Snapshot(), before) << "a refused body changed the table";
    // Zeros in the exact size are accepted only for an id that the server may send; an id meant
    // only for the other direction is refused even when its size is right.
    EXPECT_EQ(Send(spec.id, Bytes(size)), server ? 1 : 0);
  }
  EXPECT_EQ(Send(m::kReserved1027, {}), 0) << "1027 takes one byte only";
  EXPECT_EQ(Send(m::kReserved1027, Bytes(2)), 0);
  EXPECT_EQ(Send(1030, Bytes(4)), 0) << "an id without an entry";
  // A 25-byte RulesOptions changes nothing.
  m::RulesOptions rules{};
  // Nonzero values, so that a body taken by mistake would show up in the options, where zeros
  // might go unnoticed.
  rules.head = 1, rules.jokersInPlay = 1;
  Bytes options = m::EncodeBody(rules);
  options.pop_back();
  const Bytes before = Snapshot();
  EXPECT_EQ(Send(m::kRulesOptions, options), 0);
  EXPECT_EQ(Snapshot(), before);
}

// Each list has a fixed room behind its count. One above the room must refuse the whole message,
// not cut the list short, and a full list must still pass. The wall shows the layout: count at
// byte 3, then 160 tiles, 164 bytes in all.
TEST_F(MahjongView, ACountAboveItsListsRoomRefusesTheMessageWhole) {
  ASSERT_TRUE(Build(1000, 700));
  SeatBoth(0);
  struct Case {
    const char* list;
    uint16_t id;
    size_t size, offset, room;
    bool wide;  // a u32 count
  };
  const Case cases[] = {
      {"flowers", m::kFlowerList, 55, 2, 52, false},    {"discards", m::kDiscardList, 83, 2, 80, false},
      {"melds", m::kSeatHand, 69, 3, 5, false},         {"concealed", m::kSeatHand, 69, 44, 22, false},
      {"wall", m::kWallTiles, 164, 3, 160, false},      {"jokers", m::kJokerTiles, 26, 0, 8, false},
      {"proxies", m::kJokerTiles, 26, 9, 16, false},    {"allowed discards", m::kAllowedDiscards, 26, 22, 22, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    // Filled with 0x11 so that each place holds a tile. The lines after it reset the seat and the
    // message's other counts to 0, because a leftover 0x11, which is 17, could itself be above a
    // list's room and hide the count under test.
    Bytes body(c.size, 0x11);
    body[0] = body[1] = 0;  // seat 0 where a seat comes first
    if (c.id == m::kJokerTiles) body[0] = body[9] = 0;
    if (c.id == m::kSeatHand) body[3] = body[44] = 0, body[67] = 0;
    if (c.id == m::kAllowedDiscards) std::memset(body.data() + 22, 0, 4);
    if (c.id == m::kJokerTiles) body[c.offset == 0 ? 9 : 0] = 0;
    auto setCount = [&](uint32_t n) {
      // The wide count takes four bytes, the others one. Writing a single byte into the wide one
      // would leave its upper bytes as they were.
      if (c.wide)
        std::memcpy(body.data() + c.offset, &n, 4);
      else
        body[c.offset] = static_cast<uint8_t>(n);
    };
    setCount(static_cast<uint32_t>(c.room + 1));
    const Bytes before = Snapshot();
    EXPECT_EQ(Send(c.id, body), 0);
    EXPECT_EQ(Snapshot(), before);
    // The same body with the largest allowed count is accepted, which shows that the refusal came
    // from the count alone.
    setCount(static_cast<uint32_t>(c.room));
    EXPECT_EQ(Send(c.id, body), 1);
  }
}

// The own player is always view seat 1, the lower side, whatever his server seat. A seat number
// outside 0 and 1 gives 0 in both directions, so the result can still be used as an index.
TEST_F(MahjongView, SeatsTurnAroundTheOwnSeat) {
  ASSERT_TRUE(Build(1000, 700));
  for (uint16_t own : {0, 1}) {
    SCOPED_TRACE(own);
    framework_->Seat(kOwnId, kArea, "own", own);
    const int16_t other = static_cast<int16_t>(1 - own);
    EXPECT_EQ(view_->GetSelfSeat(), own);
    EXPECT_EQ(view_->ToViewSeat(static_cast<int16_t>(own)), 1);
    EXPECT_EQ(view_->ToViewSeat(other), 0);
    EXPECT_EQ(view_->ToViewSeat(5), 0);
    EXPECT_EQ(view_->ToServerSeat(1), own);
    EXPECT_EQ(view_->ToServerSeat(0), other);
    EXPECT_EQ(view_->ToServerSeat(5), 0);
  }
}

// --- the opening of a hand ---

class MahjongTranscript : public MahjongView {
 protected:
  // Seats the own player at server seat 1. View and server numbers are then the same in all tests
  // on this fixture: 1 is the own side and 0 the opposite one.
  void SetUp() override {
    MahjongView::SetUp();
    ASSERT_TRUE(Build(1000, 700));
    SeatBoth(1);
  }
};

std::vector<int> RowSizes(DiscardPile* pile) {
  std::vector<int> sizes;
  for (HandRow* row : pile->Rows()) sizes.push_back(row->TileCount());
  return sizes;
}

TEST_F(MahjongTranscript, TheOpeningFillsTheRecordAndTheTileAreas) {
  // The messages are played in three parts, 0 to 7, 8 to 10 and the rest, so that the state can be
  // checked in between. The index numbers used below depend on the order of this list.
  const auto transcript = test::OpeningTranscript(1);
  // Up to the hands.
  Play({transcript.begin(), transcript.begin() + 8});
  // References into the view's state, not copies. They follow the later messages, so the checks
  // further down read the current values.
  const MahjongTableRecord& r = view_->GameState().tableRecord;
  const MahjongRuleOptions& o = view_->GameState().ruleOptions;
  EXPECT_EQ(o.jokersInPlay, 1);
  EXPECT_EQ(o.wallSize, 136);
  EXPECT_EQ(o.handSize, 14);
  EXPECT_EQ(r.dealerSeat, 1);
  EXPECT_EQ(r.firstSeat, 1);
  EXPECT_EQ(r.startSeat2, 0);
  EXPECT_EQ(r.wallStartPosition, 20u);
  EXPECT_TRUE(view_->BankerSign(1)->IsVisible());
  EXPECT_FALSE(view_->BankerSign(0)->IsVisible());
  EXPECT_EQ(r.jokerCount, 1);
  EXPECT_EQ(r.wallCount, 110);
  EXPECT_EQ(r.handCount[1], 13);
  EXPECT_EQ(r.handCount[0], 13);
  EXPECT_EQ(r.hasDrawnTile[0], 1);
  HandArea* own = view_->Hand(1);
  EXPECT_TRUE(own->IsVisible());
  EXPECT_EQ(own->GetConcealedRow()->TileCount(), 13);
  EXPECT_EQ(view_->Hand(0)->GetConcealedRow()->TileCount(), 13);
  EXPECT_EQ(view_->Hand(0)->GetDrawnRow()->TileCount(), 1);
  // The joker 0x35 carries its mark.
  int marked = 0;
  // Adds 1 for each tile that has both the joker's code and its mark; the own hand holds two of
  // them.
  for (const TileWord& w : own->GetConcealedRow()->AllWords()) marked += w.markMode == 1 && w.code == 0x35;
  EXPECT_EQ(marked, 2);
  // The own hand sits at the layout's place.
  EXPECT_EQ(own->GetY(), 700 - 145);

  // Phase and the piles.
  Play({transcript.begin() + 8, transcript.begin() + 11});
  EXPECT_EQ(view_->Phase(), 10);
  EXPECT_TRUE(view_->StartSortButton()->IsVisible());
  // A row of the pile takes 11 tiles, so the 23 discards make rows of 11, 11 and 1.
  EXPECT_EQ(RowSizes(view_->Pile(1)), (std::vector<int>{11, 11, 1}));
  EXPECT_EQ(RowSizes(view_->Pile(0)), (std::vector<int>{5}));
  // Sends the same discard list again: a list replaces the pile and is not added to it, so 23
  // tiles must not become 46.
  framework_->Deliver(transcript[9].id, transcript[9].body);
  EXPECT_EQ(RowSizes(view_->Pile(1)), (std::vector<int>{11, 11, 1})) << "a second list doubles no row";
  EXPECT_EQ(view_->Pile(1)->TileCount(), 23);

  // The draw, the opposite discard, the flowers, the options and the clock.
  Play({transcript.begin() + 11, transcript.end()});
  EXPECT_EQ(own->GetDrawnRow()->TileCount(), 1);
  EXPECT_EQ(own->GetDrawnRow()->AllWords()[0].code, 0x35);
  // The place the drawn tile came from is emptied in the wall record.
  EXPECT_EQ(r.wallTiles[5], 0);
  EXPECT_TRUE(view_->Showing(0)->IsVisible());
  EXPECT_EQ(view_->Showing(0)->Word().code, 0x29);
  // The opposite player discarded, so his separate drawn tile is no longer shown.
  EXPECT_EQ(view_->Hand(0)->GetDrawnRow()->TileCount(), 0);
  EXPECT_TRUE(view_->Flowers(1)->IsVisible());
  EXPECT_EQ(view_->Flowers(1)->TileCount(), 2);
  EXPECT_TRUE(view_->Clock()->IsVisible());
  EXPECT_EQ(view_->Clock()->GetAspect(), 1);
  int32_t seconds = 0;
  EXPECT_EQ(framework_->GetCountdown(1, &seconds), 1);
  EXPECT_EQ(seconds, 15);
  EXPECT_EQ(view_->GameState().MayDiscard(), 1);

  // Only 0x11 may go: every other own tile lies down.
  m::AllowedDiscards allowed{};
  allowed.tiles[0] = 0x11;
  allowed.count = 1;
  ASSERT_EQ(Send(allowed), 1);
  std::vector<TileWord> words = own->GetConcealedRow()->AllWords();
  // The drawn tile lies in its own row, and the limit on discards must reach it as well.
  words.push_back(own->GetDrawnRow()->AllWords()[0]);
  for (const TileWord& w : words) EXPECT_EQ(w.lying, w.code == 0x11 ? 0 : 1) << int(w.code);

  // LastAction 11 shows the discard again.
  view_->Showing(1)->Show(FALSE);
  m::LastAction last{};
  last.action = 2;
  last.discardTile = 0x33;
  last.discardSeat = 1;
  last.showDiscardAgain = 1;
  ASSERT_EQ(Send(last), 1);
  EXPECT_TRUE(view_->Showing(1)->IsVisible());
  EXPECT_EQ(view_->Showing(1)->Word().code, 0x33);
  EXPECT_EQ(r.discardSeat, 1);

  // The picture shows the own hand where the layout put it.
  const std::string picture = std::string(MAHJONG_TABLE_PICTURES) + "/game_area.png";
  uint32_t handPixel = 0;
  ASSERT_TRUE(RunSteps({[&] {
    ASSERT_TRUE(platform::display::SaveWindowPng(window_, picture));
    TileSprite* first = own->GetConcealedRow()->TileAt(0);
    // Moves one pixel into the tile from its left edge and below the kTileRaise strip at the top,
    // which stays free for a raised tile. The sample therefore hits the tile's face and not its
    // border or the background.
    handPixel = Pixel(own->GetX() + first->GetX() + 1, own->GetY() + first->GetY() + kTileRaise + 1);
  }}));
  EXPECT_EQ(handPixel, 0xBEBEAAu) << "the small tile's block at the own hand";
}

TEST_F(MahjongTranscript, TheStartButtonLeavesTheOwnHandUncovered) {
  const auto transcript = test::OpeningTranscript(1);
  Play({transcript.begin(), transcript.begin() + 8});
  HandArea* hand = view_->Hand(1);
  ASSERT_TRUE(hand->IsVisible());
  engine::GUI* start = view_->StartButton();
  start->Show(TRUE);
  // A window large enough for the large tiles, whose hand reaches down to the start button's place.
  framework_->SetSize(1100, 800);
  view_->SetSize(1100, 800);
  ASSERT_EQ(view_->GetTileSizeKind(), 1);
  // The button may lie wholly below or wholly above the hand; either is fine as long as the two do
  // not overlap in height.
  EXPECT_TRUE(start->GetY() >= hand->GetY() + hand->GetHeight() || start->GetY() + start->GetHeight() <= hand->GetY())
      << "start at y " << start->GetY() << ", the hand from " << hand->GetY() << " to "
      << hand->GetY() + hand->GetHeight();
  EXPECT_LE(start->GetY() + start->GetHeight(), view_->GetHeight());
}

// Whether two controls' rectangles meet.
bool Meet(engine::GUI* a, engine::GUI* b) {
  // The comparisons are strict, so rectangles that only touch do not meet: one from x 0 with width
  // 10 and another from x 10 stay apart.
  return a->GetX() < b->GetX() + b->GetWidth() && b->GetX() < a->GetX() + a->GetWidth() &&
         a->GetY() < b->GetY() + b->GetHeight() && b->GetY() < a->GetY() + a->GetHeight();
}

TEST_F(MahjongTranscript, InAWideWindowTheOwnHandAndTheBankerSignStartRightOfTheVideoPanel) {
  const auto transcript = test::OpeningTranscript(1);
  Play({transcript.begin(), transcript.begin() + 8});
  frame::VideoPanelPlacement own{};
  view_->GetVideoPanelPlacement(kOwnId, kArea, &own);
  ASSERT_EQ(own.visible, 1);
  // A view too narrow to centre the hand beside the panel (the 180-pixel large panel).
  view_->SetSize(600, view_->GetHeight());
  ASSERT_EQ(view_->GetWidth(), 600);
  // The placement is in screen coordinates, so the view's screen position is taken off before
  // comparing: 10 + 180 = 190 within the view.
  const int32_t panelRight = own.x - view_->GetScreenX() + 180;
  EXPECT_GE(view_->Hand(1)->GetX(), panelRight);
  ASSERT_TRUE(view_->BankerSign(1)->IsVisible());
  EXPECT_GE(view_->BankerSign(1)->GetX(), panelRight);
}

TEST_F(MahjongTranscript, TheOpponentsNameAndWindStayOffTheirTiles) {
  const auto transcript = test::OpeningTranscript(1);
  Play({transcript.begin(), transcript.begin() + 8});
  // The hand has to be on show first, or the checks that nothing overlaps it would say little.
  ASSERT_TRUE(view_->Hand(0)->IsVisible());
  EXPECT_FALSE(Meet(view_->NameLabel(0), view_->Hand(0)));
  EXPECT_FALSE(Meet(view_->SeatWindSign(0), view_->Hand(0)));
  EXPECT_FALSE(Meet(view_->NameLabel(0), view_->SeatWindSign(0)));
}

TEST_F(MahjongTranscript, TheOwnPileGrowsUpwardFromAFixedBottom) {
  m::DiscardList pile{};
  pile.seat = 1;
  // 11 tiles fill the first row exactly, so the twelfth starts a second one. The pile gets taller,
  // its lower edge must stay, and its top moves up.
  pile.count = 11;
  for (auto& t : pile.tiles) t = 0x31;
  ASSERT_EQ(Send(pile), 1);
  DiscardPile* own = view_->Pile(1);
  const int32_t bottom = own->GetY() + own->GetHeight(), top = own->GetY();
  pile.count = 12;
  ASSERT_EQ(Send(pile), 1);
  EXPECT_EQ(own->GetY() + own->GetHeight(), bottom);
  EXPECT_LT(own->GetY(), top);
}

// The 15 seconds sent by the server are cut to 3 only when auto play is on and the phase is 10.
// Each of the other two cases lacks one of these conditions and keeps the 15.
TEST_F(MahjongTranscript, TurnTimerShortensOnlyInAutoPlayWithADiscardInPlay) {
  struct Case {
    uint8_t phase;
    bool trust;
    int32_t expected;
  };
  for (const Case& c : {Case{10, true, 3}, Case{9, true, 15}, Case{10, false, 15}}) {
    SCOPED_TRACE(c.phase);
    // The new hand also turns off auto play left on by the case before; the last case relies on
    // this.
    ASSERT_EQ(Send(m::kNewHand, {}), 1);
    if (c.trust) { ASSERT_EQ(Send(m::TrustState{1, 1}), 1); }
    EXPECT_EQ(view_->TrustOn(), c.trust);
    m::ActionOptions options{};
    options.allowed[0] = 1;
    // The options and the phase go before the timer, since the seconds are settled when the timer
    // message arrives.
    ASSERT_EQ(Send(options), 1);
    ASSERT_EQ(Send(m::GamePhase{c.phase}), 1);
    ASSERT_EQ(Send(m::TurnTimer{1, 15}), 1);
    int32_t seconds = 0;
    EXPECT_EQ(framework_->GetCountdown(1, &seconds), 1);
    EXPECT_EQ(seconds, c.expected);
    EXPECT_EQ(view_->TurnSeconds(), c.expected);
  }
}

// The addresses are taken over only when hasAddresses is set. A message without it keeps the
// stored ones, even if its fields contain text.
TEST_F(MahjongTranscript, PageAddressesWithoutTheFlagKeepTheOldOnes) {
  m::PageAddresses pages{};
  pages.hasAddresses = 1;
  pages.hasAdvertisement = 1;
  std::strcpy(pages.advertisement, "http://ad.example/");
  std::strcpy(pages.pay, "http://pay.example/");
  std::memset(pages.shop, 'a', sizeof pages.shop);  // no terminator
  ASSERT_EQ(Send(pages), 1);
  EXPECT_EQ(view_->AdAddress(), "http://ad.example/");
  // A field without a terminator is cut to 255 characters, so reading does not go on into the next
  // field.
  EXPECT_EQ(view_->ShopAddress(), std::string(255, 'a'));
  m::PageAddresses none{};
  std::strcpy(none.pay, "http://other/");
  ASSERT_EQ(Send(none), 1);
  EXPECT_EQ(view_->PayAddress(), "http://pay.example/");
}

TEST_F(MahjongTranscript, WithoutTheJokerSwitchNoTileIsMarked) {
  // The same opening as above with the joker switch off. The joker tile may still be in the hand,
  // but no tile in the hand or the pile may carry the mark.
  Play(test::OpeningTranscript(1, false));
  std::vector<TileWord> words = view_->Hand(1)->CollectWords();
  for (HandRow* row : view_->Pile(1)->Rows())
    for (const TileWord& w : row->AllWords()) words.push_back(w);
  ASSERT_FALSE(words.empty());
  for (const TileWord& w : words) EXPECT_EQ(w.markMode, 0) << int(w.code);
}

TEST_F(MahjongTranscript, SmallMessagesShowTheirControls) {
  ASSERT_EQ(Send(m::ThrowDice{0}), 1);
  EXPECT_FALSE(view_->ThrowDiceButton()->IsVisible()) << "the other seat's dice";
  ASSERT_EQ(Send(m::ThrowDice{1}), 1);
  EXPECT_TRUE(view_->ThrowDiceButton()->IsVisible());
  // The change of phase, not a throw, takes the dice button away.
  ASSERT_EQ(Send(m::GamePhase{3}), 1);
  EXPECT_FALSE(view_->ThrowDiceButton()->IsVisible());
  // Auto play of the other seat must not switch on the own one.
  ASSERT_EQ(Send(m::TrustState{0, 1}), 1);
  EXPECT_FALSE(view_->TrustOn());
  ASSERT_EQ(Send(m::TrustState{1, 1}), 1);
  EXPECT_TRUE(view_->TrustOn());
  EXPECT_TRUE(view_->TrustPanel()->IsVisible());
  ASSERT_EQ(Send(m::WaitDeclared{1, 1}), 1);
  EXPECT_TRUE(view_->WaitSign(1)->IsVisible());
  EXPECT_TRUE(view_->AutoPlayLabel()->IsVisible());
  // Countdown 15 is separate from the clock's countdown 1. It runs two seconds and hides the label
  // when it reaches 0.
  int32_t seconds = 0;
  EXPECT_EQ(framework_->GetCountdown(15, &seconds), 1);
  EXPECT_EQ(seconds, 2);
  // The tick for 0 is called directly, so the test need not wait for real time to pass.
  view_->OnCountdownTick(15, 0);
  EXPECT_FALSE(view_->AutoPlayLabel()->IsVisible());
  // 0 shows the waiting label and closes the exchange; 1 takes the label away again.
  ASSERT_EQ(Send(m::ExchangeWait{0}), 1);
  EXPECT_TRUE(view_->ExchangeWaitLabel()->IsVisible());
  EXPECT_TRUE(view_->ExchangeClosed());
  ASSERT_EQ(Send(m::ExchangeWait{1}), 1);
  EXPECT_FALSE(view_->ExchangeWaitLabel()->IsVisible());
  m::ActionOptions options{};
  options.allowed[m::ActionOptions::kPung] = 1;
  ASSERT_EQ(Send(options), 1);
  EXPECT_TRUE(view_->Actions()->IsVisible());
  // A new phase closes the action bar, so that options from the earlier phase can no longer be
  // chosen.
  ASSERT_EQ(Send(m::GamePhase{11}), 1);
  EXPECT_FALSE(view_->Actions()->IsVisible());
}

TEST_F(MahjongTranscript, ALaidOpenHandIsSortedAndLiesFlat) {
  m::SeatHand hand{};
  // laidOpen decides both checks below: the record's tiles are sorted, and the row style changes
  // to lying flat. The tiles are sent unsorted to make the sorting visible.
  hand.laidOpen = 1;
  hand.seat = 0;
  hand.concealedCount = 4;
  const MahjongTile tiles[4] = {0x41, 0x13, 0x29, 0x11};
  std::memcpy(hand.concealed, tiles, 4);
  ASSERT_EQ(Send(hand), 1);
  const MahjongTableRecord& r = view_->GameState().tableRecord;
  EXPECT_EQ(std::vector<MahjongTile>(r.handTiles[0], r.handTiles[0] + 4),
            (std::vector<MahjongTile>{0x11, 0x13, 0x29, 0x41}));
  EXPECT_EQ(view_->Hand(0)->RowStyleOfRows().gather, 2);
  // The opposite row inserts at its front: it reads from the far end.
  EXPECT_EQ(view_->Hand(0)->GetConcealedRow()->Codes(), (std::vector<MahjongTile>{0x41, 0x29, 0x13, 0x11}));
}

TEST_F(MahjongTranscript, ADiscardStillInFlightReachesThePileFirst) {
  // Starts a flight for 0x15 without a TileDiscard before it. The next discard of the same seat
  // must still put this tile into the pile before 0x16 is shown.
  ASSERT_EQ(Send(m::PendingDiscard{0, 0, 0, 0x15}), 1);
  ASSERT_EQ(Send(m::TileDiscard{0, 0x16, 0}), 1);
  EXPECT_EQ(view_->Pile(0)->TileCount(), 1);
  EXPECT_EQ(view_->Pile(0)->Rows()[0]->Codes(), (std::vector<MahjongTile>{0x15}));
  EXPECT_EQ(view_->Showing(0)->Word().code, 0x16);
  // Hidden again by kind 1: nothing reaches the pile.
  ASSERT_EQ(Send(m::PendingDiscard{0, 0, 0, 0x16}), 1);
  // The first field 1 withdraws 0x16. It must also be forgotten as pending, or the discard of 0x17
  // would put it into the pile after all and make the count 2.
  ASSERT_EQ(Send(m::PendingDiscard{1, 0, 0, 0}), 1);
  EXPECT_FALSE(view_->Showing(0)->IsVisible());
  ASSERT_EQ(Send(m::TileDiscard{0, 0x17, 0}), 1);
  EXPECT_EQ(view_->Pile(0)->TileCount(), 1);
}

// In phase 9 a player may exchange tiles, but a looker-on, state 5, has the exchange closed from
// the start. The same message is sent again after he is seated as a player, which shows that the
// state is read anew each time.
TEST_F(MahjongView, ALookerOnGetsNoExchangeButton) {
  ASSERT_TRUE(Build(1000, 700));
  SeatBoth(1, 5);
  ASSERT_EQ(Send(m::GamePhase{9}), 1);
  EXPECT_EQ(view_->Phase(), 9);
  EXPECT_FALSE(view_->ExchangeButton()->IsVisible());
  EXPECT_TRUE(view_->ExchangeClosed());
  framework_->Seat(kOwnId, kArea, "own", 1, 0);
  ASSERT_EQ(Send(m::GamePhase{9}), 1);
  EXPECT_TRUE(view_->ExchangeButton()->IsVisible());
  EXPECT_FALSE(view_->ExchangeClosed());
}

// --- player events ---

TEST_F(MahjongView, EnteringPlayersAreAnnouncedWithTheirNamesEscaped) {
  ASSERT_TRUE(Build(1000, 700));
  framework_->Seat(kOwnId, kArea, "own", 1);
  framework_->Seat(kOtherId, kArea, "<b>甲</b>", 0, 0, true);
  EXPECT_TRUE(view_->NameLabel(0)->IsVisible());
  // The label shows the name as it is, while the chat line below needs it escaped, as the chat
  // reads markup.
  EXPECT_STREQ(view_->NameLabel(0)->GetText(), "<b>甲</b>");
  EXPECT_TRUE(view_->StartSign(0)->IsVisible()) << "a ready player shows his start sign";
  view_->OnPlayerEvent6(kOtherId, kArea, 0);
  EXPECT_TRUE(HasText("00c01489 &lt;b&gt;甲&lt;/b&gt; 进来了.")) << framework_->texts.back();
  // The other player's entry must not bring up the start button; it appears only with the own
  // player's event.
  EXPECT_FALSE(view_->StartButton()->IsVisible());
  view_->OnPlayerEvent6(kOwnId, kArea, 0);
  EXPECT_TRUE(view_->StartButton()->IsVisible());
}

TEST_F(MahjongView, ASeatedPlayerLeavingEndsTheHand) {
  ASSERT_TRUE(Build(1000, 700));
  SeatBoth(1);
  ASSERT_EQ(Send(m::kNewHand, {}), 1);
  EXPECT_TRUE(view_->GameState().IsStarted());
  // A player leaving in the middle of a hand ends it and offers a new start. The window stays
  // open, hence no automatic closing, unlike the looker-on's case in the next test.
  framework_->Leave(kOtherId, kArea);
  EXPECT_FALSE(view_->GameState().IsStarted());
  EXPECT_TRUE(view_->NoticePanel()->IsVisible());
  EXPECT_STREQ(view_->NoticePanel()->Text()->GetText(), "有玩家退出,游戏结束.");
  EXPECT_TRUE(view_->StartButton()->IsVisible());
  EXPECT_EQ(framework_->auto_close_seconds(), 0);
}

TEST_F(MahjongView, ALookerOnWhosePlayerLeavesIsClosed) {
  ASSERT_TRUE(Build(1000, 700));
  // The watcher and the player he watches share seat 0; the state 5 alone tells them apart. When
  // that player leaves there is nothing more to watch, so the window closes after 10 seconds.
  framework_->Seat(kOwnId, kArea, "watcher", 0, 5);
  framework_->Seat(kOtherId, kArea, "player", 0);
  framework_->Leave(kOtherId, kArea);
  EXPECT_TRUE(HasText("00ff00ff 您旁观的玩家已经离开,游戏窗口即将关闭."));
  EXPECT_EQ(framework_->auto_close_seconds(), 10);
}

TEST_F(MahjongView, StartCountdownsFollowTheStartRule) {
  ASSERT_TRUE(Build(1000, 700));
  SeatBoth(1);
  m::TableConfig config{};
  // The start rule is in the second byte of this field, so 2 << 8, or 0x200, selects rule 2.
  config.last = 2 << 8;
  ASSERT_EQ(Send(config), 1);
  view_->OnPlayerEvent9(kOtherId, kArea, 0, 20);
  EXPECT_EQ(view_->CountdownSeat(), 0);
  // Sets the running countdown from 20 to 7, so that a restart by the second event would be seen
  // as 20 again.
  framework_->SetCountdown(1, 7);
  view_->OnPlayerEvent9(kOtherId, kArea, 0, 20);
  int32_t seconds = 0;
  ASSERT_EQ(framework_->GetCountdown(1, &seconds), 1);
  EXPECT_EQ(seconds, 7) << "a second start for the counting seat restarts nothing";
  // The other seat's countdown runs out under rule 2: the line with his name.
  EXPECT_EQ(view_->OnCountdownTick(1, 0), 1);
  EXPECT_TRUE(HasText("00ff00ff 【系统提示】other 在规定时间内未开始游戏，自动退出！"));
  // 2 means that no seat is counting, since the seats are 0 and 1.
  EXPECT_EQ(view_->CountdownSeat(), 2);
  EXPECT_FALSE(view_->Clock()->IsVisible());
  // The own seat's: the line of rule 2 at the start, the game ends at 0.
  view_->OnPlayerEvent9(kOwnId, kArea, 0, 20);
  EXPECT_TRUE(HasText("00ff00ff 【系统提示】如果在规定时间内未开始游戏,将自动退出游戏！"));
  EXPECT_EQ(view_->OnCountdownTick(1, 0), 1);
  MSG quit{};
  // Looks for WM_QUIT alone and removes it, so that it is not left in the queue to stop the
  // message loop of a later test.
  EXPECT_TRUE(PeekMessageA(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the game was ended";
}

}  // namespace
}  // namespace mahjong
