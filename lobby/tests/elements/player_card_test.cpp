// The player card filled from records, its buttons and the member page; the
// side panel carrying a catalogue panel window; the split buttons.
#include "widget_window.h"

#include "lobby/LobbyState.h"
#include "lobby/PanelBar.h"
#include "lobby/PlayerCard.h"
#include "lobby_stand_ins.h"
#include "lobby_test_kit.h"

#include <cstring>
#include <string>
#include <vector>

namespace lobby {
namespace {

using lobby_test::TakeSentCommands;

// An ASSERT in this helper leaves only the helper; the caller carries on. The height of 16 comes
// back in the split bar's layout sum.
void AddButtonLook(const char* name) {
  ASSERT_TRUE(widgets::test::AddAnimation(name, 20, 16, {0x303030, 0x505050, 0x707070, 0x909090}));
}

class PlayerCardTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(widgets::test::AddAnimation("Interface.FaceM", 48, 48, {0x800000, 0x008000, 0x000080}));
    ASSERT_TRUE(widgets::test::AddAnimation("Default.VipHint", 60, 14, {0x404000, 0x004040}));
    ASSERT_TRUE(widgets::test::AddAnimation("Default.InforBarBack", 20, 20, {0x202020}));
    ASSERT_TRUE(widgets::test::AddAnimation("Default.TreeStyle", 20, 20, {0x303030}));
    for (const char* look : {"Default.InfoBtnDimondG", "Default.InfoBtnRose", "Default.InfoBtnEKey",
                             "Default.InfoBtnLock", "Default.InfoBtnUnLock", "Default.SplitBtnHorzL",
                             "Default.SplitBtnHorzR"})
      AddButtonLook(look);
    Open(400, 320);
    // Drops commands captured before the test, so that later counts start from zero.
    TakeSentCommands();
  }
  // The lock switch, catalogue and current record outlive a test, and the last two can point at a
  // test's locals, also when an ASSERT ended it early. They are cleared first; then each element
  // is detached before it is deleted, while the window still exists.
  void TearDown() override {
    SetOpenMacLock(0);
    SetLobbyCatalog(nullptr);
    SetCurrentLoginRecord(nullptr);
    for (engine::GUI* element : made_) {
      element->RemoveFromParent(FALSE);
      delete element;
    }
    WidgetWindow::TearDown();
  }
  // Creates an element, hangs it on the shell and notes it in made_, which TearDown deletes from,
  // so tests must not delete the result. The checks are EXPECTs because ASSERT cannot be used in a
  // function that returns a value.
  template <typename T>
  T* Make(const char* name, const char* look, int32_t width, int32_t height) {
    auto* element = new T;
    EXPECT_TRUE(element->CreateWithAnimation(name, look, width, height, &notes_, 0));
    EXPECT_TRUE(shell_->AddChild(element, 0, 0));
    made_.push_back(element);
    return element;
  }
  PlayerCard* MakeCard() { return Make<PlayerCard>("用户信息栏", "Default.InforBarBack", 281, 90); }

  static LoginRecord Record() {
    LoginRecord r;
    r.areaId = 7;
    r.numberId = 123456;
    // Double-byte characters, a space and an ampersand make the name a test for URL escaping as
    // well.
    r.SetAccountName("玩家 a&b");
    r.SetNickname("昵称");
    r.sex = '1';
    // The card shows entry 0 as gold and entry 1 as charm; the negative value checks that the sign
    // survives.
    r.propsAttributes[0] = 1500;
    r.propsAttributes[1] = -3;
    return r;
  }

  widgets::test::NoteTaker notes_;
  std::vector<engine::GUI*> made_;
};

TEST_F(PlayerCardTest, TheRecordDecidesFaceLockButtonsAndMemberState) {
  PlayerCard* card = MakeCard();
  EXPECT_EQ(card->face()->GetFrameIndex(), 2);
  EXPECT_FALSE(card->nicknameEdit()->IsVisible()) << "empty until the first record";

  // A sex of '0' or a zero byte gives face 0, the other values face 1. With the lock switch off
  // neither lock button shows; with it on, flag 0x10 selects unlock and its absence lock. 0x0F
  // sets every lower bit and still gives lock, so only that one bit counts.
  const struct {
    uint8_t sex;
    int32_t openMacLock;
    int32_t flags;
    int32_t vipLevel;
    int32_t face;
    bool lock, unlock;
  } cases[] = {
      {'1', 0, 0x10, 0, 1, false, false}, {'0', 0, 0, 1, 0, false, false}, {0, 1, 0, 0, 0, true, false},
      {'2', 1, 0x10, 2, 1, false, true},  {'1', 1, 0x0F, 0, 1, true, false},
  };
  // One card serves all the cases, so each update must also undo the one before: the member of the
  // second case has to lose the diamond button in the third.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.sex) << " " << c.openMacLock << " " << c.flags << " " << c.vipLevel);
    SetOpenMacLock(c.openMacLock);
    LoginRecord r = Record();
    r.sex = c.sex;
    r.accountFlags = c.flags;
    r.vipLevel = c.vipLevel;
    card->UpdateCard(r);
    EXPECT_EQ(card->face()->GetFrameIndex(), c.face);
    EXPECT_EQ(card->lockButton()->IsVisible() != 0, c.lock);
    EXPECT_EQ(card->unlockButton()->IsVisible() != 0, c.unlock);
    const bool member = c.vipLevel > 0;
    EXPECT_EQ(card->diamondButton()->IsVisible() != 0, member);
    EXPECT_EQ(card->diamondButton()->IsEnable() != 0, member);
    EXPECT_EQ(card->memberLabel()->IsVisible() != 0, member);
    EXPECT_EQ(card->vipHint()->GetFrameIndex(), member ? 1 : 0);
    EXPECT_TRUE(card->nicknameEdit()->IsVisible());
    EXPECT_FALSE(card->roseButton()->IsVisible());
    EXPECT_FALSE(card->wealthValue()->IsVisible());
  }
  EXPECT_STREQ(card->numberValue()->GetText(), "123456");
  EXPECT_STREQ(card->goldValue()->GetText(), "1500");
  EXPECT_STREQ(card->charmValue()->GetText(), "-3");
  EXPECT_STREQ(card->nicknameEdit()->GetText(), "昵称");

  // Layout: the values right of their labels, the lock buttons from the corner.
  EXPECT_EQ(card->nicknameEdit()->GetX(), 70 + card->nicknameLabel()->GetWidth());
  EXPECT_EQ(card->goldValue()->GetY(), 46);
  EXPECT_EQ(card->vipHint()->GetY(), 46 + 18);
  // The buttons are placed from the card's right and bottom edges: x = 281 - 49 = 232 and y = 90 -
  // 87 = 3.
  EXPECT_EQ(card->lockButton()->GetX(), 281 - 49);
  EXPECT_EQ(card->unlockButton()->GetY(), 90 - 87);
}

TEST_F(PlayerCardTest, ALongNicknameIsCutAtFiftyBytesOnAWholeCharacter) {
  PlayerCard* card = MakeCard();
  // Every input is 60 bytes. After 49 letters the pair would take bytes 50 and 51, so it is
  // dropped whole and 49 remain; after 48 letters it ends exactly at byte 50 and stays.
  const struct {
    std::string bytes;  // written from the nickname's offset on, running past the field
    std::string shown;
  } cases[] = {
      {std::string(60, 'n'), std::string(50, 'n')},
      {std::string(49, 'n') + "\xC4\xE3" + std::string(9, 'n'), std::string(49, 'n')},
      {std::string(48, 'n') + "\xC4\xE3" + std::string(10, 'n'), std::string(48, 'n') + "\xC4\xE3"},
  };
  for (const auto& c : cases) {
    LoginRecord r = Record();
    // The copy contains no zero byte, so the card cannot rely on a terminator to find the end of
    // the nickname.
    std::memcpy(reinterpret_cast<char*>(&r) + offsetof(LoginRecord, nickname), c.bytes.data(), c.bytes.size());
    card->UpdateCard(r);
    EXPECT_EQ(std::string(card->nicknameEdit()->GetText()), c.shown);
  }
}

TEST_F(PlayerCardTest, ButtonsSignalLockingAndTheFaceAsksForThePlayerWindow) {
  PlayerCard* card = MakeCard();
  struct Receiver : engine::SlotReceiver {
    void OnLock(int32_t value) { values.push_back(value); }
    std::vector<int32_t> values;
  } receiver;
  card->lockRequested.Connect(&receiver, &Receiver::OnLock);
  SetOpenMacLock(1);
  LoginRecord r = Record();
  card->UpdateCard(r);
  Frames();
  ClickAt(card->lockButton()->GetScreenX() + 3, card->lockButton()->GetScreenY() + 3);
  // The bound flag swaps the lock button for the unlock button, which signals 0 where lock signals
  // 1.
  r.accountFlags = LoginRecord::kBoundToMachine;
  card->UpdateCard(r);
  Frames();
  ClickAt(card->unlockButton()->GetScreenX() + 3, card->unlockButton()->GetScreenY() + 3);
  EXPECT_EQ(receiver.values, (std::vector<int32_t>{1, 0}));
  // Locking goes out through the signal alone; no lobby command accompanies it.
  EXPECT_TRUE(TakeSentCommands().empty());

  MouseTo(card->face()->GetScreenX() + 5, card->face()->GetScreenY() + 5);
  LeftButton(true);
  Frames();
  auto sent = TakeSentCommands();
  ASSERT_EQ(sent.size(), 1u) << "a press alone asks";
  EXPECT_EQ(sent[0].code, PlayerCard::kShowPlayerInfo);
  EXPECT_EQ(sent[0].a, 1u);
  EXPECT_EQ(sent[0].b, 0u);
  LeftButton(false);
  Frames();
  // Releasing may send more than one command, so the number is left open, but at least one must
  // come and all must carry the same code.
  sent = TakeSentCommands();
  EXPECT_FALSE(sent.empty());
  for (const auto& s : sent) EXPECT_EQ(s.code, PlayerCard::kShowPlayerInfo);
}

TEST_F(PlayerCardTest, TheBadgeOpensTheMemberPageOfANonMember) {
  PlayerCard* card = MakeCard();
  LoginRecord record = Record();
  SetCurrentLoginRecord(&record);
  // The name is escaped byte by byte in its double-byte encoding, while plain letters stay. A raw
  // ampersand would end the u parameter early.
  const std::string filled = "http://127.0.0.1/vip?a=7&n=123456&u=%CD%E6%BC%D2%20a%26b";
  // The badge looks up entry 11, so a catalogue holding only 12 opens nothing. Of the addresses
  // tried, just the http and https ones reach the opener, and a member's click opens none.
  const struct {
    const char* label;
    std::vector<std::pair<int, std::string>> urls;
    int32_t vipLevel;
    std::vector<std::string> opened;
  } cases[] = {
      {"placeholders", {{11, "http://127.0.0.1/vip?a={AREAID}&n={NUMBERID}&u={USERNAME}"}}, 0, {filled}},
      {"plain", {{11, "https://127.0.0.1/plain"}}, 0, {"https://127.0.0.1/plain"}},
      {"member", {{11, "http://127.0.0.1/vip"}}, 1, {}},
      {"missing", {{12, "http://127.0.0.1/vip"}}, 0, {}},
      {"not web", {{11, "file:///etc/passwd"}}, 0, {}},
      {"command", {{11, "calc.exe"}}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto catalog = lobby_test::CatalogWithUrls(c.urls);
    ASSERT_NE(catalog, nullptr);
    SetLobbyCatalog(catalog.get());
    // The card and the current login record share this object, so both see the new level.
    record.vipLevel = c.vipLevel;
    card->UpdateCard(record);
    Frames();
    lobby_test::CapturedOpener opener;
    ClickAt(card->vipHint()->GetScreenX() + 3, card->vipHint()->GetScreenY() + 3);
    EXPECT_EQ(opener.Take(), c.opened);
    // The catalogue dies at the end of this round, so the global pointer is cleared first.
    SetLobbyCatalog(nullptr);
  }
}

// Records each Move and Show in order; the other methods do nothing and return fixed values.
class CountingPanel : public PanelInterface {
 public:
  void Release() override {}
  HWND Create(const char*, HWND, int, const char*) override { return 0; }
  HWND GetWindow() override { return 0; }
  int DestroyWindow(int) override { return 0; }
  int Move(int x, int y, int width, int height) override {
    // The RECT holds width and height in right and bottom, not edges.
    moves.push_back(RECT{x, y, width, height});
    return 1;
  }
  int Show(BOOL show) override {
    shows.push_back(show);
    return 1;
  }
  int SetText(const char*) override { return 0; }
  const char* GetText() override { return ""; }
  int Reserved8() override { return 0; }
  std::vector<RECT> moves;
  std::vector<BOOL> shows;
};

TEST_F(PlayerCardTest, ThePanelBarCarriesTheCatalogueWindow) {
  PanelBar* bar = Make<PanelBar>("uiPanelBar", "Default.TreeStyle", 200, 280);
  bar->SetPosition(10, 5);
  CountingPanel panel;
  bar->SetSize(210, 290);
  // Without a panel, resizing lays out only the bar's own parts.
  EXPECT_TRUE(panel.moves.empty());
  EXPECT_EQ(bar->card()->GetHeight(), 90);

  bar->SetPanel(&panel);
  ASSERT_EQ(panel.moves.size(), 1u) << "set and laid out";
  bar->SetSize(220, 300);
  ASSERT_EQ(panel.moves.size(), 2u);
  const RECT moved = panel.moves.back();
  EXPECT_EQ(moved.left, bar->treeFrame()->GetScreenX() + 2);
  // Position and size add up to left 15, top 89, width 216 and height 212. The tree frame is 219
  // high, 9 more than the 210 left under the card.
  EXPECT_EQ(moved.left, 10 + 3 + 2);
  EXPECT_EQ(moved.top, 5 + 90 - 6);
  EXPECT_EQ(moved.right, 220 - 4) << "width";
  EXPECT_EQ(moved.bottom, 212) << "height";
  EXPECT_EQ(bar->treeFrame()->GetHeight(), 300 - 90 + 9);

  bar->Show(FALSE);
  bar->Show(TRUE);
  EXPECT_EQ(panel.shows, (std::vector<BOOL>{FALSE, TRUE}));
  // The panel is a local and goes before TearDown deletes the bar, so the bar must let go of it
  // here.
  bar->SetPanel(nullptr);
}

TEST_F(PlayerCardTest, TheSplitButtonsHideAndShowTheSidePanel) {
  SplitBar* split = Make<SplitBar>("uiSplitBar", "Default.TreeStyle", 20, 200);
  EXPECT_FALSE(split->collapseButton()->IsVisible());
  EXPECT_FALSE(split->expandButton()->IsVisible());
  // The bar already has this size, but the positions are checked only after the call. The button
  // lands at y = (200 - 16) / 2 + 2 = 94.
  split->SetSize(20, 200);
  EXPECT_EQ(split->collapseButton()->GetY(), (200 - 16) / 2 + 2);
  EXPECT_EQ(split->expandButton()->GetX(), 0);

  // Both buttons start hidden, so the test shows one at a time and each click can reach only the
  // one meant.
  split->collapseButton()->Show(TRUE);
  Frames();
  ClickAt(5, split->collapseButton()->GetY() + 3);
  split->collapseButton()->Show(FALSE);
  split->expandButton()->Show(TRUE);
  Frames();
  ClickAt(5, split->expandButton()->GetY() + 3);
  const auto sent = TakeSentCommands();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].code, SplitBar::kSidePanelCommand);
  // The first argument tells the buttons apart: collapse sends 0, expand 1, under the same command
  // code.
  EXPECT_EQ(sent[0].a, 0u);
  EXPECT_EQ(sent[1].a, 1u);
  EXPECT_EQ(sent[1].b, 0u);
}

}  // namespace
}  // namespace lobby
