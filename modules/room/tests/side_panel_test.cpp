// The side panel as the controller makes it: pages and tabs, the chat bar,
// the notice strip and the layout, the room tree, the split buttons, the
// own player's display; and the props panel fed by the own props.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chat/chat_page_view.h"
#include "info_chat_panel.h"
#include "item_view.h"
#include "player_info.h"
#include "platform/kernel/env.h"
#include "player_list.h"
#include "side_fixture.h"
#include "stand_in_catalog.h"
#include "web/web_popup.h"
#include "widget_window.h"

namespace room_test {
namespace {

using TableRoomOne::InfoChatPanel;
using TableRoomOne::ItemView;
using widgets::test::NoteTaker;

// Places the side panel at the right of the 700 pixel wide room panel (420 + 275 = 695) and points
// its notifications at notes_ instead of the frame, so tests can count what it reports.
class SidePanel : public SideTest {
 protected:
  void SetUp() override {
    SideTest::SetUp();
    // A skip or failed ASSERT in the base SetUp returns from that function alone, so without this
    // check the code below would use a null frame_.
    if (IsSkipped() || HasFatalFailure()) return;
    side_ = frame_->side_panel();
    ASSERT_NE(side_, nullptr);
    side_->SetEventTarget(&notes_);
    side_->SetPosition(420, 0);
    side_->SetSize(275, 520);
  }
  void TearDown() override {
    // Detached before the base closes the panel, so closing it reports nothing to notes_. side_ is
    // still null if SetUp stopped early.
    if (side_) side_->SetEventTarget(nullptr);
    SideTest::TearDown();
  }
  InfoChatPanel* side_ = nullptr;
  NoteTaker notes_;
};

// The list and the tree are native windows inside engine widgets, so visibility is checked twice:
// IsVisible for the widget and IsWindowVisible for the window. A page hidden in the engine alone
// would leave its window drawn over the others.
TEST_F(SidePanel, ThePlayerTabIsSelectedAndOnlyItsPageShows) {
  EXPECT_EQ(side_->selected_tab(), TableRoomOne::kTabPlayers);
  EXPECT_TRUE(side_->tab_bar()->FindTab(TableRoomOne::kTabPlayers)->selected());
  EXPECT_FALSE(side_->tab_bar()->FindTab(TableRoomOne::kTabPersonal)->selected());
  side_->Show(FALSE);
  EXPECT_FALSE(side_->player_list()->IsVisible());
  EXPECT_FALSE(IsWindowVisible(side_->player_list()->control().m_hWnd));
  side_->Show(TRUE);
  EXPECT_TRUE(side_->player_list()->IsVisible());
  EXPECT_TRUE(IsWindowVisible(side_->player_list()->control().m_hWnd));
  EXPECT_FALSE(side_->info_page()->IsVisible());
  EXPECT_FALSE(side_->room_tree()->IsVisible());
  EXPECT_FALSE(IsWindowVisible(side_->room_tree()->tree().m_hWnd));
  // A tab click switches the page and tells the target nothing.
  side_->tab_bar()->FindTab(TableRoomOne::kTabRooms)->OnLButton(3, 3, engine::kButtonClick);
  EXPECT_EQ(side_->selected_tab(), TableRoomOne::kTabRooms);
  EXPECT_TRUE(side_->room_tree()->IsVisible());
  EXPECT_FALSE(side_->player_list()->IsVisible());
  EXPECT_TRUE(side_->tab_bar()->FindTab(TableRoomOne::kTabRooms)->selected());
  EXPECT_FALSE(side_->tab_bar()->FindTab(TableRoomOne::kTabPlayers)->selected());
  side_->tab_bar()->FindTab(TableRoomOne::kTabPersonal)->OnLButton(3, 3, engine::kButtonClick);
  EXPECT_TRUE(side_->info_page()->IsVisible());
  // The choice survives hiding and showing.
  side_->Show(FALSE);
  side_->Show(TRUE);
  EXPECT_TRUE(side_->info_page()->IsVisible());
  EXPECT_FALSE(side_->room_tree()->IsVisible());
  EXPECT_TRUE(notes_.Of(TableRoomOne::kNotifySendChat).empty());
  // The tab bar lays its buttons out side by side.
  const auto& tabs = side_->tab_bar()->tabs();
  ASSERT_EQ(tabs.size(), 3u);
  // Every button starts where the widths before it end: the second at the first's width, the third
  // at the sum of the first two.
  EXPECT_EQ(tabs[1]->GetX(), tabs[0]->GetWidth());
  EXPECT_EQ(tabs[2]->GetX(), tabs[0]->GetWidth() + tabs[1]->GetWidth());
}

TEST_F(SidePanel, TheChatBarSendsTheInputAndTheLoudspeakerClick) {
  engine::uiEditCtrl* input = side_->chat_input();
  // Enter sends even when there is no text; the notification then carries length 0.
  input->OnChar(13, 0);  // Enter in the empty input
  auto sent = notes_.Of(TableRoomOne::kNotifySendChat);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].wparam, 0u);  // the text lives only while the notification runs
  notes_.notes.clear();
  input->SetText("你好 room", 0, FALSE);
  std::string seen;
  // The text is read while the notification runs (it is cleared after it).
  struct Reader : NoteTaker {
    // lparam points at text that is cleared after the notification, so Reader copies it inside
    // OnNotify. Reading the pointer from the stored note later would be too late.
    std::string* seen;
    LRESULT OnNotify(engine::GUI* s, uint32_t code, WPARAM w, LPARAM l) override {
      if (code == TableRoomOne::kNotifySendChat) *seen = reinterpret_cast<const char*>(l);
      return NoteTaker::OnNotify(s, code, w, l);
    }
  } reader;
  reader.seen = &seen;
  side_->SetEventTarget(&reader);
  side_->send_button()->Click();
  sent = reader.Of(TableRoomOne::kNotifySendChat);
  ASSERT_EQ(sent.size(), 1u);
  // wparam is the length in bytes, not in characters: in UTF-8 this text has 2 * 3 + 5 = 11.
  EXPECT_EQ(sent[0].wparam, std::strlen("你好 room"));
  EXPECT_EQ(seen, "你好 room");
  EXPECT_STREQ(input->GetText(), "");
  side_->speaker_button()->Click();
  const auto speaker = reader.Of(TableRoomOne::kNotifyLoudspeaker);
  ASSERT_EQ(speaker.size(), 1u);
  EXPECT_EQ(speaker[0].wparam, 1u);
  EXPECT_EQ(speaker[0].lparam, reinterpret_cast<LPARAM>(side_->speaker_button()));
  // Other notifications of the children go on unchanged.
  side_->props_panel()->refresh_button()->Click();
  const auto reload = reader.Of(TableRoomOne::kNotifyReloadProps);
  ASSERT_EQ(reload.size(), 1u);
  EXPECT_EQ(reload[0].wparam, 100u);
  EXPECT_EQ(reload[0].lparam, 0);
  // reader is a local and dies at the end of this test, so the side panel must stop pointing at it
  // first.
  side_->SetEventTarget(&notes_);
}

TEST_F(SidePanel, AnEmptyNoticeAddressHidesTheStripAndTheChatMovesUp) {
  TableRoomOne::WebStrip* strip = side_->notice_strip();
  TableRoomOne::ChatPageView* chat = side_->GetChatView();
  EXPECT_EQ(frame_->chat_view(), chat);
  EXPECT_FALSE(strip->IsVisible());
  // With the strip hidden, the chat starts at the strip's own top edge and uses its space.
  EXPECT_EQ(chat->GetY(), strip->GetY());
  side_->SetNoticeUrl("http://127.0.0.1:1/notice.html");
  EXPECT_TRUE(strip->IsVisible());
  // Showing the strip does not move the chat by itself; the layout runs on a size change. SetUp
  // left the height at 520, so 521 is a real change.
  side_->SetSize(275, 521);
  EXPECT_EQ(chat->GetY(), strip->GetBottom() + 1);
  // The chat fills what is left below its top, less 41 pixels at the bottom: if it starts at y =
  // 400, it is 521 - 400 - 41 = 80 high.
  EXPECT_EQ(chat->GetHeight(), 521 - chat->GetY() - 41);
  EXPECT_EQ(strip->GetHeight(), 88);
  side_->SetNoticeUrl("");
  EXPECT_FALSE(strip->IsVisible());
  EXPECT_EQ(chat->GetY(), strip->GetBottom() + 1);  // until the next size change
  side_->SetSize(275, 520);
  EXPECT_EQ(chat->GetY(), strip->GetY());
  side_->SetNoticeUrl(nullptr);
  EXPECT_FALSE(strip->IsVisible());
}

// The positions hang on one another, so the expected values come from the neighbouring part's edge
// where there is one. A changed picture size then moves both sides of the comparison, while the
// fixed gaps and sizes stay pinned.
TEST_F(SidePanel, TheLayoutStacksThePartsFromTheTop) {
  side_->SetSize(275, 600);
  EXPECT_EQ(side_->tab_bar()->GetX(), 4);
  EXPECT_EQ(side_->tab_bar()->GetY(), 3);
  EXPECT_EQ(side_->info_background()->GetHeight(), 280);
  for (engine::GUI* page : {static_cast<engine::GUI*>(side_->info_page()), static_cast<engine::GUI*>(side_->player_list()),
                            static_cast<engine::GUI*>(side_->room_tree())}) {
    // The three pages share one rectangle, since one of them shows at a time. They are 275 - 12 =
    // 263 wide.
    EXPECT_EQ(page->GetX(), 7);
    EXPECT_EQ(page->GetY(), side_->tab_bar()->GetBottom());
    EXPECT_EQ(page->GetWidth(), 275 - 12);
    EXPECT_EQ(page->GetHeight(), 244);
  }
  EXPECT_EQ(side_->props_panel()->GetY(), side_->info_page()->GetBottom() + 4);
  // Anchored to the bottom rather than stacked: the bar ends 2 pixels above it, at 598 for this
  // height.
  EXPECT_EQ(side_->chat_bar()->GetY(), 600 - side_->chat_bar()->GetHeight() - 2);
  EXPECT_EQ(side_->chat_input()->GetX(), side_->speaker_button()->GetRight() + 10);
  EXPECT_EQ(side_->chat_input()->GetWidth(), 147);
  EXPECT_EQ(side_->send_button()->GetX(), side_->chat_input()->GetRight());
  // The list's window lies 2 pixels inside its page.
  CRect list;
  GetWindowRect(side_->player_list()->control().m_hWnd, &list);
  POINT origin{0, 0};
  ClientToScreen(PanelWindow(), &origin);
  // The window's rectangle is in screen coordinates, so the panel's client origin is taken off
  // before it is compared with the engine position.
  EXPECT_EQ(list.left - origin.x, side_->player_list()->GetScreenX() + 2);
  // Two pixels are lost on each side: 263 - 4 = 259.
  EXPECT_EQ(list.Width(), 275 - 12 - 4);
}

// The tree is filled from the nearest game node (kind 4) above the given room, and only if that
// room carries the entered mark. Three calls that miss one of these conditions come first and
// leave the tree empty; then the marked room under a game fills it.
TEST_F(SidePanel, TheRoomTreeShowsTheGameAboveAnEnteredRoom) {
  std::vector<std::unique_ptr<qr_test::StandInNode>> pool;
  // Makes a node, links it under its parent and hands it to the pool. The returned pointers stay
  // valid while the pool grows, because the vector moves the unique_ptrs and not the nodes.
  auto node = [&](int kind, const char* name, CatalogNode* parent) {
    auto made = std::make_unique<qr_test::StandInNode>();
    made->kind = kind, made->nodeName = name, made->parent = parent, made->pool = &pool;
    if (parent) parent->children.push_back(made.get());
    pool.push_back(std::move(made));
    return pool.back().get();
  };
  auto* root = node(1, "根", nullptr);
  auto* game = node(4, "", root);
  CatalogEntry entry;
  // The game node's own name is empty, so the "象棋" read back from the tree must come from its
  // content entry.
  entry.name = "象棋";
  game->content = &entry;
  auto* area = node(3, "新手区", game);
  auto* room = node(7, "一号房", area);
  node(7, "二号房", area);
  auto* lonely = node(7, "孤房", root);
  QrLib::QrGameTree& tree = side_->room_tree()->tree();
  // Marked as entered but placed directly under the root, so no game node is found above it.
  TableRoomOne::EnteredMark(*lonely) = 1;
  side_->SetCurrentGame(lonely);
  EXPECT_EQ(tree.GetCount(), 0u);
  side_->SetCurrentGame(game);  // a game node itself, nothing above it
  EXPECT_EQ(tree.GetCount(), 0u);
  side_->SetCurrentGame(room);  // no "entered" mark
  EXPECT_EQ(tree.GetCount(), 0u);
  TableRoomOne::EnteredMark(*room) = 1;
  side_->SetCurrentGame(room);
  // The game, its area and both rooms: the neighbour "二号房" is listed although it was not entered.
  ASSERT_EQ(tree.GetCount(), 4u);
  HTREEITEM top = tree.GetRootItem();
  char text[64] = {};
  TVITEMA item{};
  item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
  item.hItem = top;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  // Asks for the expanded bit of the state, which the checks below read.
  item.stateMask = TVIS_EXPANDED;
  tree.SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "象棋");
  // Each tree item refers back to its catalog node through lParam; it is checked here for the
  // game.
  EXPECT_EQ(item.lParam, reinterpret_cast<LPARAM>(game));
  EXPECT_TRUE(item.state & TVIS_EXPANDED);
  // The same item and text buffer serve again with another handle, so the text of the root is
  // overwritten.
  item.hItem = tree.GetChildItem(top);
  tree.SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "新手区");
  EXPECT_TRUE(item.state & TVIS_EXPANDED);
  // A new game clears the old items first.
  side_->SetCurrentGame(lonely);
  // lonely has no game above it, so nothing is added after the clearing and the count shows that
  // the old items are gone.
  EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(SidePanel, ASkinChangeReattachesTheListsScrollBar) {
  const HBITMAP normal = side_->player_list()->scroll_skin();
  platform::env::Set("SKIN_INDEX", "1");
  frame_->RefreshSkin();
  EXPECT_NE(side_->player_list()->scroll_skin(), normal);
  // Removes the variable instead of setting a default, and the refresh after it also puts the
  // normal skin back for the tests that follow.
  platform::env::Set("SKIN_INDEX", std::nullopt);
  frame_->RefreshSkin();
  EXPECT_EQ(side_->player_list()->scroll_skin(), normal);
}

TEST_F(SidePanel, TheOwnPlayerShowsOnTheInfoPage) {
  TableRoomOne::PlayerRecord* self = AddPlayer("自己", 1001);
  self->info.money = 42;
  frame_->ShowOwnPlayer(self);
  EXPECT_STREQ(side_->info_page()->line(0)->GetText(), "自己");
  EXPECT_STREQ(side_->info_page()->line(8)->GetText(), "42");
  // ClearPlayers empties the model and the list.
  EXPECT_EQ(side_->player_list()->control().GetItemCount(), 1);
  side_->ClearPlayers();
  EXPECT_EQ(frame_->players().Count(), 0u);
  EXPECT_EQ(side_->player_list()->control().GetItemCount(), 0);
}

class SplitButtonsWindow : public SideTest {};

// One button shows at a time and each click swaps them, so clicking collapse and then expand ends
// as it began. The notification's wparam tells the new state of the side panel: 0 for collapsed, 1
// for expanded.
TEST_F(SplitButtonsWindow, NotifiesCollapseThenExpand) {
  NoteTaker notes;
  auto* split = new TableRoomOne::SplitButtons;
  ASSERT_TRUE(split->Create("分割按钮", 20, 60, &notes, 0));
  ASSERT_TRUE(frame_->AddChild(split, 0, 0));
  split->SetSize(20, 60);
  EXPECT_TRUE(split->collapse_button()->IsVisible());
  EXPECT_FALSE(split->expand_button()->IsVisible());
  // Centred and then moved 2 pixels down: a button 20 high would sit at (60 - 20) / 2 + 2 = 22.
  EXPECT_EQ(split->collapse_button()->GetY(), (60 - split->collapse_button()->GetHeight()) / 2 + 2);
  split->collapse_button()->Click();
  split->expand_button()->Click();
  const auto sent = notes.Of(TableRoomOne::kNotifySidePanel);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].wparam, 0u);
  EXPECT_EQ(sent[0].lparam, 0);
  EXPECT_EQ(sent[1].wparam, 1u);
  EXPECT_TRUE(split->collapse_button()->IsVisible());
  EXPECT_FALSE(split->expand_button()->IsVisible());
  // Deleted while its parent frame and the local notes still exist.
  delete split;
}

// ---- props panel ---------------------------------------------------------------

class LoudspeakerCatalog : public qr_test::StandInCatalog {
 public:
  // While false, no web address is given out, which stands for a catalog without a loudspeaker
  // page.
  bool page = false;
  // Answers type 25 alone, returning 1 with the address in the buffer or 0 with the buffer
  // untouched. A short buffer gets a cut but terminated text.
  int32_t GetWebUrl(int32_t type, char* buffer, int32_t size) override {
    if (type != 25 || !page || size <= 0) return 0;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", "http://127.0.0.1/speaker");
    return 1;
  }
};

class PropsPanel : public SidePanel {
 protected:
  // Gives the i-th prop a count of 10 + i, so the counts differ from the ids and from each other.
  // Setting the record through the frame's props also makes the view redraw, as the tests read it
  // right afterwards.
  void SetProps(const std::vector<uint32_t>& ids) {
    TableRoomOne::PlayerPropsRecord record;
    std::memset(&record, 0, sizeof record);
    record.props_count = static_cast<uint32_t>(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) record.props_ids[i] = ids[i], record.props_counts[i] = 10 + static_cast<uint32_t>(i);
    frame_->props().SetRecord(record);
  }
  ItemView* View() { return side_->props_panel(); }
  // The ids in the cases from left to right as the view numbers them; an empty case reads as 0.
  std::vector<uint32_t> Shown() {
    std::vector<uint32_t> out;
    for (int n = 0; n < ItemView::kCases; ++n) out.push_back(View()->item_case(n)->id());
    return out;
  }
};

// The buttons move the view by one prop, not by a whole page. With 7 props and 5 cases the first
// shown index runs from 0 to 7 - 5 = 2.
TEST_F(PropsPanel, PagesOfFiveStopAtBothEnds) {
  SetProps({100, 101, 102, 103, 104, 105, 106});
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{100, 101, 102, 103, 104}));
  EXPECT_EQ(View()->item_case(0)->count(), 10u);
  EXPECT_STREQ(View()->item_case(0)->count_text()->GetText(), "10");
  EXPECT_STREQ(View()->item_case(0)->GetName(), "ItemCase<ID:100>");
  std::vector<std::vector<uint32_t>> pages;
  for (int i = 0; i < 3; ++i) {
    View()->next_button()->Click();
    pages.push_back(Shown());
  }
  EXPECT_EQ(pages[0], (std::vector<uint32_t>{101, 102, 103, 104, 105}));
  EXPECT_EQ(pages[1], (std::vector<uint32_t>{102, 103, 104, 105, 106}));
  // The third click finds the view at its last position and changes nothing.
  EXPECT_EQ(pages[2], pages[1]);
  View()->previous_button()->Click();
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{101, 102, 103, 104, 105}));
  View()->previous_button()->Click();
  // The view was at index 0 after the click before, so this one checks the stop at the front.
  View()->previous_button()->Click();
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{100, 101, 102, 103, 104}));
  EXPECT_EQ(View()->first(), 0);
  // A change of the props shows the first page again.
  View()->next_button()->Click();
  // Using up prop 100 leaves 101 to 106. A view that stayed at index 1 would now show 102 to 106,
  // so seeing 101 first proves the return to the start.
  frame_->props().ApplyUse(100, 99);
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{101, 102, 103, 104, 105}));
}

// Icons are looked for in the area folder, then in the work folder, and a prop without a file gets
// the common icon. Props 7, 8 and 9 take one step each.
TEST_F(PropsPanel, EmptyCasesAndTheIcons) {
  host_.tree().WritePng("Area/Theme/Props/7.png", 8, 8, 0xFF112233);
  host_.tree().WritePng("Theme/Props/8.png", 8, 8, 0xFF445566);
  SetProps({7, 8, 9});
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{7, 8, 9, 0, 0}));
  EXPECT_EQ(View()->item_case(0)->look(), "Items.Icons_7");  // from the area folder
  EXPECT_EQ(View()->item_case(1)->look(), "Items.Icons_8");  // from the work folder
  EXPECT_EQ(View()->item_case(2)->look(), "Items.ItemIcon"); // no file anywhere
  // Three props leave the last two cases empty: no look, no frames and no count text, so nothing
  // of an earlier prop stays visible.
  for (int n : {3, 4}) {
    EXPECT_EQ(View()->item_case(n)->look(), "");
    EXPECT_EQ(View()->item_case(n)->GetFrameCount(), 0);
    EXPECT_STREQ(View()->item_case(n)->count_text()->GetText(), "");
  }
  // The count shows while the mouse is over a case.
  View()->item_case(0)->OnMouseEnter();
  EXPECT_TRUE(View()->item_case(0)->count_text()->IsVisible());
  View()->item_case(0)->OnMouseLeave();
  EXPECT_FALSE(View()->item_case(0)->count_text()->IsVisible());
}

// A click can end in a message box, a WM_COMMAND to the panel window or a notification to the side
// panel's target, depending on the prop id. The three are read from different places: the frame,
// the recorder's Notes() and notes_.
TEST_F(PropsPanel, ClicksActByTheProps) {
  LoudspeakerCatalog catalog;
  frame_->SetGameCatalog(&catalog);
  SetProps({50, 301, 304, 5, 2});
  // Cases act when the button is released, so this sends the button-up event straight to the case.
  auto click = [&](int n) { View()->item_case(n)->OnLButton(2, 2, engine::kButtonUp); };
  click(0);
  EXPECT_TRUE(MessageBoxShows(frame_, "请在房间内右键点击玩家或者在游戏中选择玩家使用!"));
  Notes().clear();
  click(1);
  // The wparams of the WM_COMMAND messages recorded since the last Notes().clear(), which is why
  // the clear comes before each click being checked.
  auto commands = [&] {
    std::vector<WPARAM> out;
    for (const WindowNote& n : NotesOf(WM_COMMAND)) out.push_back(n.wparam);
    return out;
  };
  EXPECT_EQ(commands(), std::vector<WPARAM>{12829});
  Notes().clear();
  click(2);  // no page 25: nothing
  EXPECT_TRUE(commands().empty());
  // The same click now sends its command, so the address is asked for at click time and not kept
  // from before.
  catalog.page = true;
  click(2);
  EXPECT_EQ(commands(), std::vector<WPARAM>{12830});
  // This prop goes to the side panel's event target instead of the window, so it shows in notes_.
  click(3);
  ASSERT_EQ(notes_.Of(TableRoomOne::kNotifyScoreReset).size(), 1u);
  EXPECT_EQ(notes_.Of(TableRoomOne::kNotifyScoreReset)[0].wparam, 0u);
  click(4);
  EXPECT_TRUE(MessageBoxShows(frame_, "请登录道具商城网页选择道具箱中的道具使用!"));
  // An empty case does nothing.
  Notes().clear();
  const size_t before = notes_.notes.size();
  // The case held prop 2 until now, and clicking that showed a message. After Clear the same click
  // must send no command and no notification.
  View()->item_case(4)->Clear();
  click(4);
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(notes_.notes.size(), before);
  // The other texts by id.
  struct Case {
    uint32_t id;
    const char* text;
  } texts[] = {{71, "请在房间内右键点击玩家或者在游戏中选择玩家使用!"},
               {1, "请登录道具商城网页选择道具箱中的道具使用!"},
               {52, "请登录道具商城网页选择道具箱中的道具使用，选择财富房间中银行查看余额!"},
               {62, "请登录道具商城网页选择道具箱中的道具使用，选择财富房间中银行查看余额!"},
               {63, "请登录道具商城网页选择道具箱中的道具使用!"}};
  for (const Case& c : texts) {
    // Calls the action by id without a case, so ids that are not among the own props can be
    // checked too.
    View()->UseItem(c.id);
    EXPECT_TRUE(MessageBoxShows(frame_, c.text)) << c.id;
  }
  // catalog is a local of this test, so the frame must let go of it before it is destroyed.
  frame_->SetGameCatalog(nullptr);
}

}  // namespace
}  // namespace room_test
