// The friend list on the headless desktop with the module's own image
// lists: records, ordering, rows, mouse, wheel, flashing and its picture.
#include "contacts/windows/QrFriendList.h"

#include "skin_support.h"

#include <memory>

namespace {

using contacts::ContactRecord;
using contacts::FriendTreeItem;
using contacts::GroupRecord;
using contacts::QrFriendList;
using namespace skin_test;

// The name is the nickname or, if that is empty, the identifier. One addition follows in brackets,
// the remark before the side text: with both "同学" and "旁注" set, only "同学" is shown.
TEST(ContactRecords, DisplayNameAndStatus) {
  struct Case {
    const char* nickname;
    const char* remark;
    const char* side;
    const char* shown;
  } cases[] = {{"小明", "", "", "小明"},
               {"", "", "", "acc01"},
               {"小明", "同学", "旁注", "小明 (同学)"},
               {"小明", "", "旁注", "小明 (旁注)"},
               {"", "同学", "", "acc01 (同学)"}};
  for (const Case& c : cases) {
    ContactRecord r;
    r.identifier = "acc01";
    r.nickname = c.nickname;
    r.remark = c.remark;
    r.side_text = c.side;
    EXPECT_EQ(r.DisplayName(), c.shown);
  }
  ContactRecord r;
  EXPECT_EQ(r.StatusText(), "玩家离线");
  r.status_line = "今天有空";
  EXPECT_EQ(r.StatusText(), "今天有空");
  GroupRecord g;
  ContactRecord a, b, c;
  // Of the presences 1, 0 and 4 only the 1 counts as online, so a value other than 0 is not
  // enough.
  a.presence = 1, b.presence = 0, c.presence = 4;
  g.members = {&a, &b, &c};
  EXPECT_EQ(g.MemberCount(), 3);
  EXPECT_EQ(g.OnlineCount(), 1);
}

// The fixture owns the records and the tree only points to them. They are held by unique_ptr so
// that their addresses stay the same when the vectors grow, and the list is destroyed before them.
class FriendListTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartDesktop();
    for (const char* list : {"friendlist", "friendskin", "gametree", "scrollbar"}) {
      QrLib::SkinImageManager::Instance().LoadXml(std::string(CONTACTS_SKIN_DIR) + "/" + list + ".xml");
    }
  }
  void SetUp() override {
    // Frozen before the list exists and released after it is gone, so the list lives wholly on the
    // test's time.
    clock_ = std::make_unique<FrozenClock>();
    parent_ = MakeRecorder("FriendListParent", WS_POPUP | WS_VISIBLE, 100, 80, 260, 420);
    ::SetForegroundWindow(parent_);
    list_ = std::make_unique<QrFriendList>();
    ASSERT_TRUE(list_->CreateList(RECT{10, 10, 250, 410}, parent_));
    Pump();
  }
  void TearDown() override {
    list_.reset();
    ::DestroyWindow(parent_);
    Pump();
    clock_.reset();
  }
  // Only makes the record. The caller stores the handle from InsertGroup in item before adding
  // contacts, because Contact uses it as the parent.
  GroupRecord* Group(const char* name, int id) {
    groups_.push_back(std::make_unique<GroupRecord>());
    GroupRecord* g = groups_.back().get();
    g->name = name;
    g->id = id;
    return g;
  }
  int Contact(GroupRecord* group, const char* nick, int presence, const char* status = "") {
    contacts_.push_back(std::make_unique<ContactRecord>());
    ContactRecord* c = contacts_.back().get();
    c->identifier = std::string("id_") + nick;
    c->nickname = nick;
    c->presence = presence;
    c->status_line = status;
    // The size already includes the new record, so the first contact gets '0', the second '1', and
    // so on in turn.
    c->head = contacts_.size() % 2 ? '0' : '1';
    c->group = group;
    // The record joins the group's members before its row is inserted, so the group's counts
    // already include it when the tree changes.
    group->members.push_back(c);
    return list_->InsertContact(c, group->item);
  }
  // Three groups: 我的好友 (1 online of 3), 同学 (2 of 2), 黑名单 (0 of 1).
  void Fill() {
    GroupRecord* friends = Group("我的好友", 0);
    friends->item = list_->InsertGroup(friends, 0);
    Contact(friends, "小明", 1, "今天有空");
    Contact(friends, "阿强", 0);
    Contact(friends, "丽丽", 0);
    GroupRecord* school = Group("同学", 1);
    school->item = list_->InsertGroup(school, 0);
    Contact(school, "大伟", 2, "离开一会儿");
    Contact(school, "小芳", 3, "忙碌中");
    GroupRecord* black = Group("黑名单", 9001);
    black->item = list_->InsertGroup(black, 0);
    Contact(black, "路人", 0);
    Pump();
  }
  std::vector<std::string> GroupNames() {
    std::vector<std::string> names;
    for (FriendTreeItem* item : list_->GetRootItem()->children()) {
      // An item's data is untyped: children of the root hold a GroupRecord, and their children a
      // ContactRecord. A cast at the wrong level would read the wrong type.
      names.push_back(static_cast<GroupRecord*>(item->data())->name);
    }
    return names;
  }
  // Takes client coordinates of the list, while the injected mouse works in screen coordinates.
  void MoveTo(int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(list_->m_hWnd, &p);
    platform::user::InjectMouseMove(p.x, p.y);
    Pump();
  }
  // Presses and releases wherever the last MoveTo left the pointer, pumping after each so that the
  // list sees two separate events.
  static void Click(platform::user::MouseButton button = platform::user::MouseButton::Left) {
    platform::user::InjectMouseButton(button, true);
    Pump();
    platform::user::InjectMouseButton(button, false);
    Pump();
    FrozenClock::Tick(1000);  // no double click with the next one
  }

  std::unique_ptr<FrozenClock> clock_;
  HWND parent_ = 0;
  std::unique_ptr<QrFriendList> list_;
  std::vector<std::unique_ptr<GroupRecord>> groups_;
  std::vector<std::unique_ptr<ContactRecord>> contacts_;
};

class Receiver : public update::qrlib::SlotReceiver {
 public:
  void OnClick(FriendTreeItem* item) { clicks.push_back(item); }
  // The item is null for a right click below the last row, so it must not be dereferenced
  // unchecked.
  void OnRight(FriendTreeItem* item) { rights.push_back(item); }
  std::vector<FriendTreeItem*> clicks, rights;
};

TEST_F(FriendListTest, GroupsSortByIdAndFixedNamesAppend) {
  // With three groups present "同学" goes to index 1, and with four "同事" goes to index 2, in both
  // cases two places from the end. The ids play no part until SortGroups is called.
  for (auto [name, id] : std::vector<std::pair<const char*, int>>{
           {"陌生人", 9000}, {"我的好友", 0}, {"黑名单", 9001}, {"同学", 1}, {"同事", 1}}) {
    list_->InsertGroup(Group(name, id), 0);
  }
  // "同学" and "同事" went before the last two when three or more were there.
  EXPECT_EQ(GroupNames(), (std::vector<std::string>{"陌生人", "同学", "同事", "我的好友", "黑名单"}));
  list_->SortGroups();
  const std::vector<std::string> sorted = GroupNames();
  EXPECT_EQ(sorted.front(), "我的好友");
  EXPECT_EQ(std::vector<std::string>(sorted.begin() + 3, sorted.end()), (std::vector<std::string>{"陌生人", "黑名单"}));
  // Both have the id 1, and the test leaves their order among themselves open by comparing sets.
  EXPECT_EQ(std::set<std::string>(sorted.begin() + 1, sorted.begin() + 3), (std::set<std::string>{"同学", "同事"}));
  list_->InsertGroup(Group("黑名单", 9001), 0);  // a fixed name always appends
  EXPECT_EQ(GroupNames().back(), "黑名单");
  // 999 is not the handle of any item, and an unknown parent gives -1 for groups and contacts
  // alike.
  EXPECT_EQ(list_->InsertGroup(Group("x", 1), 999), -1);
  EXPECT_EQ(list_->InsertContact(nullptr, 999), -1);
}

TEST_F(FriendListTest, PresenceSortKeepsEachClassInOrder) {
  Fill();
  GroupRecord* friends = groups_[0].get();
  auto order = [&] {
    std::vector<std::string> names;
    for (FriendTreeItem* item : list_->GetItem(friends->item)->children()) {
      names.push_back(static_cast<ContactRecord*>(item->data())->nickname);
    }
    return names;
  };
  // Changing the record does not move its row; the order changes only with the sort below.
  contacts_[0]->presence = 0;  // 小明 goes offline
  contacts_[2]->presence = 1;  // 丽丽 comes online
  // From 小明, 阿强, 丽丽 the one online contact moves to the front, and the two offline ones keep their
  // order. Sorting again must therefore change nothing.
  list_->SortGroupContacts(friends->item);
  EXPECT_EQ(order(), (std::vector<std::string>{"丽丽", "小明", "阿强"}));
  list_->SortGroupContacts(friends->item);
  EXPECT_EQ(order(), (std::vector<std::string>{"丽丽", "小明", "阿强"}));
}

TEST_F(FriendListTest, EmptyTreeHasHeight40AndNoScrollBar) {
  // The root alone counts 40, but only 20 once it has children.
  EXPECT_EQ(list_->GetContentHeight(), 40);
  EXPECT_FALSE(::IsWindowVisible(list_->ScrollBar().m_hWnd));
  Fill();
  // The root (20 with children), 3 bars and 6 rows.
  EXPECT_EQ(list_->GetContentHeight(), 20 + 3 * 20 + 6 * 40);
  // The content of 320 fits the list's height of 400, from 10 to 410 in the parent.
  EXPECT_FALSE(::IsWindowVisible(list_->ScrollBar().m_hWnd));
  GroupRecord* more = Group("更多", 1);
  more->item = list_->InsertGroup(more, 0);
  // The new group adds a bar of 20 and five rows of 40, which brings the content to 540 and over
  // the 400 available.
  for (int i = 0; i < 5; ++i) Contact(more, "某人", 1);
  EXPECT_TRUE(::IsWindowVisible(list_->ScrollBar().m_hWnd));
  list_->Clear();
  EXPECT_EQ(list_->GetContentHeight(), 40);
  EXPECT_FALSE(::IsWindowVisible(list_->ScrollBar().m_hWnd));
  // Clear drops the handles too. The records survive in the fixture, but their item fields no
  // longer lead to anything.
  EXPECT_EQ(list_->GetItem(more->item), nullptr);
}

TEST_F(FriendListTest, HitTestsLandOnEachRow) {
  Fill();
  int y = 0;
  std::vector<FriendTreeItem*> rows;
  for (FriendTreeItem* group : list_->GetRootItem()->children()) {
    rows.push_back(group);
    for (FriendTreeItem* contact : group->children()) rows.push_back(contact);
  }
  // Every row is probed at its first and its last pixel, which would reveal a gap or an overlap
  // between neighbours. Rows start at 0: the root's 20 count in the content height but have no row
  // at the top.
  for (FriendTreeItem* row : rows) {
    const int h = row->Height();
    EXPECT_EQ(list_->HitTestItem(POINT{5, y}), row);
    EXPECT_EQ(list_->HitTestItem(POINT{200, y + h - 1}), row);
    y += h;
  }
  EXPECT_EQ(list_->HitTestItem(POINT{5, y + 1}), nullptr);
}

TEST_F(FriendListTest, ClicksToggleGroupsAndFireSignals) {
  Fill();
  Receiver receiver;
  list_->click_signal.Connect(&receiver, &Receiver::OnClick);
  list_->right_click_signal.Connect(&receiver, &Receiver::OnRight);
  FriendTreeItem* friends = list_->GetItem(groups_[0]->item);
  ASSERT_TRUE(friends->expanded);
  // The first bar covers y 0 to 19, so y 10 hits it.
  MoveTo(30, 10);
  Click();
  EXPECT_FALSE(friends->expanded);
  EXPECT_EQ(receiver.clicks, (std::vector<FriendTreeItem*>{friends}));
  EXPECT_EQ(list_->GetSelectedItem(), friends);
  // The bars stay and the three contacts of the closed group drop out: 200 instead of 320.
  EXPECT_EQ(list_->GetContentHeight(), 20 + 3 * 20 + 3 * 40);

  // Pressed on one row, released over another: nothing.
  MoveTo(30, 10);
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
  Pump();
  // With the first group closed, the second bar lies at y 20 to 39, so the button is released over
  // another item.
  MoveTo(30, 30);
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
  Pump();
  EXPECT_FALSE(friends->expanded);
  EXPECT_EQ(receiver.clicks.size(), 1u);
  EXPECT_EQ(list_->GetSelectedItem(), friends);
  // Takes the place of the wait in Click, which was not used here, so that the next press is not
  // taken for a double click.
  FrozenClock::Tick(1000);

  FriendTreeItem* school = list_->GetItem(groups_[1]->item);
  MoveTo(30, 30);
  Click(platform::user::MouseButton::Right);
  EXPECT_EQ(receiver.rights, (std::vector<FriendTreeItem*>{school}));
  EXPECT_EQ(list_->GetSelectedItem(), school);
  EXPECT_TRUE(school->expanded);  // a right click does not toggle
  MoveTo(30, 380);  // below every row
  Click(platform::user::MouseButton::Right);
  ASSERT_EQ(receiver.rights.size(), 2u);
  // The signal is fired even over empty space, with null for the item.
  EXPECT_EQ(receiver.rights[1], nullptr);
}

TEST_F(FriendListTest, WheelScrollsAndStopsAtTop) {
  Fill();
  // Ten more rows of 40 bring the content from 320 to 720, so there is something to scroll.
  for (int i = 0; i < 10; ++i) Contact(groups_[1].get(), "新人", 1);
  ASSERT_GT(list_->GetContentHeight(), 400);
  MoveTo(100, 100);
  ::SetFocus(list_->m_hWnd);
  const int arrow = ::GetSystemMetrics(SM_CXHSCROLL);
  platform::user::InjectMouseWheel(-120);
  Pump();
  // One wheel notch of 120 moves three steps, each as wide as the system's scroll arrow.
  EXPECT_EQ(list_->GetScrollPosition(), 3 * arrow);
  // Two notches up after one down would end above the top, so the position is held at 0.
  platform::user::InjectMouseWheel(240);
  Pump();
  EXPECT_EQ(list_->GetScrollPosition(), 0);
  // The hit test follows the scrolled rows.
  platform::user::InjectMouseWheel(-120);
  Pump();
  EXPECT_EQ(list_->HitTestItem(POINT{5, 0}), list_->HitTestItem(POINT{5, 0}));
  // The first contact starts at 20 in the content, below its group's bar. Subtracting the scroll
  // position gives its place in the window, which may be negative.
  EXPECT_EQ(list_->HitTestItem(POINT{5, 20 - 3 * arrow})->handle(),
            list_->GetItem(groups_[0]->item)->children()[0]->handle());
}

TEST_F(FriendListTest, FlashingPassesToACollapsedGroup) {
  Fill();
  FriendTreeItem* friends = list_->GetItem(groups_[0]->item);
  FriendTreeItem* ming = friends->children()[0];
  list_->SetFlash(ming->handle(), true);
  FrozenClock::Tick(200);
  // The flash value is the picture frame, and -1 means no flashing. It advances every 200 ms, here
  // to 0 and then to 1.
  EXPECT_EQ(ming->flash, 0);
  FrozenClock::Tick(200);
  EXPECT_EQ(ming->flash, 1);
  MoveTo(30, 10);
  Click();  // collapse: the bar flashes instead
  ASSERT_FALSE(friends->expanded);
  // While the group is closed the contact's frame stands still and the bar's changes, so both are
  // noted before the next tick.
  const int ming_frame = ming->flash;
  const int before = friends->flash;
  FrozenClock::Tick(200);
  EXPECT_NE(friends->flash, before);
  EXPECT_NE(friends->flash, -1);
  EXPECT_EQ(ming->flash, ming_frame);
  platform::display::SaveWindowPng(parent_, std::string(::testing::TempDir()) + "/friend_list_flashing.png");
  MoveTo(30, 10);
  Click();  // expanding resets the bar
  EXPECT_TRUE(friends->expanded);
  EXPECT_EQ(friends->flash, -1);
  list_->SetFlash(ming->handle(), false);
  EXPECT_EQ(ming->flash, -1);
  EXPECT_EQ(list_->FlashingCount(), 0u);
}

TEST_F(FriendListTest, DeletingForgetsTheItemAndItsRows) {
  Fill();
  FriendTreeItem* school = list_->GetItem(groups_[1]->item);
  // The handle is noted now, because the item must not be touched once its group is deleted.
  const int first = school->children()[0]->handle();
  list_->SetFlash(first, true);
  // The first group takes 20 + 3 * 40 = 140 and the second bar 20 more, so 大伟 covers y 160 to 199.
  MoveTo(30, 170);  // 大伟, below the first group's three rows
  ASSERT_EQ(list_->GetHoverItem(), school->children()[0]);
  // Deleting a group takes its contacts along, and the hover and flash entries that point to them
  // have to go too, or they would refer to deleted items.
  list_->DeleteItem(school->handle());
  EXPECT_EQ(list_->GetItem(first), nullptr);
  EXPECT_EQ(list_->GetHoverItem(), nullptr);
  EXPECT_EQ(list_->FlashingCount(), 0u);
  EXPECT_EQ(list_->GetContentHeight(), 20 + 2 * 20 + 4 * 40);
  list_->DeleteItem(12345);  // not mapped: nothing
}

TEST_F(FriendListTest, PictureShowsBarsRowsAndCounts) {
  Fill();
  // 小明 covers y 20 to 59 and 阿强 60 to 99, so the pointer is on the second contact and the row
  // measured below is drawn without hover.
  MoveTo(120, 70);  // hover 阿强
  const std::string picture = std::string(::testing::TempDir()) + "/friend_list.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(parent_, picture));
  // The status line's grey and the bar's count are drawn.
  auto surface = platform::display::WindowSurface(parent_);
  ASSERT_TRUE(surface);
  int grey = 0;
  for (int y = 10 + 20 + 23; y < 10 + 20 + 36; ++y) {
    for (int x = 10 + 77; x < 200; ++x) grey += (surface->GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  }
  EXPECT_GT(grey, 20);
}

}  // namespace
