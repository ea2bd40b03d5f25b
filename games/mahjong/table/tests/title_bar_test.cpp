// The title bar's buttons in the view: the close during a hand and its exit
// panel, and the help, shop and pay addresses handed to the desktop's
// opener.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mahjong/table/table_dialogs.h"
#include "platform/kernel/shell.h"
#include "platform/user/winuser.h"
#include "protocol/v10/ids.h"
#include "view_window.h"

namespace mahjong {
namespace {

namespace m = messages;

constexpr uint16_t kLeaveId = Protocol::V10::Game::GameSeat::CMDT_REQ_PLAYERLEAVE;

// Replaces the desktop's opener with a recorder, so no browser starts and tests can compare the
// exact argument lists.
class TitleBarView : public test::ViewWindow {
 protected:
  void SetUp() override {
    ViewWindow::SetUp();
    // The hook captures this and reports success. It is global to the platform layer, so it has to
    // be removed before the fixture goes away.
    platform::SetOpenerHook([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    platform::SetOpenerHook(nullptr);
    ViewWindow::TearDown();
  }
  // Feeds a button click to the view under its keyword. A result of 1 means the view took the
  // event, 0 leaves it to the framework.
  int Click(const char* keyword) { return view_->OnControlEvent(528, 0, 0, "Button", 0, keyword); }
  int LeaveFrames() {
    int count = 0;
    for (const auto& message : Received()) count += message.id == kLeaveId;
    return count;
  }
  // Takes the quit message out of the queue, so a second call sees only a new one. The filter
  // range leaves other messages alone.
  static bool QuitPosted() {
    MSG msg;
    return PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
  }
  // One argument list for each call of the opener, in call order.
  std::vector<std::vector<std::string>> opened_;
};

TEST_F(TitleBarView, CloseDuringAHandAsASeatedPlayerAsksFirst) {
  struct Case {
    const char* name;
    uint16_t ownState;
    bool inHand;
    bool taken;
  } const cases[] = {
      {"seated, in a hand", 0, true, true},
      {"looker-on, in a hand", 5, true, false},
      {"seated, between hands", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Build(1000, 700));
    // The own player's state separates the first two cases: 5 makes a looker-on, who may close
    // during a hand without being asked.
    SeatBoth(0, c.ownState);
    if (c.inHand) {
      ASSERT_EQ(view_->OnGameMessage(m::kNewHand, nullptr, 0), 1);
    }
    EXPECT_EQ(Click("KW_TITLE_BAR_BTN_CLOSE"), c.taken ? 1 : 0);
    TableMessageBox* panel = view_->ExitPanel();
    EXPECT_EQ(panel->IsVisible() != 0, c.taken);
    if (c.taken) {
      EXPECT_STREQ(panel->Text()->GetText(), "游戏中退出要扣分的，确定要退出吗？");
      EXPECT_TRUE(panel->OkButton()->IsVisible());
      EXPECT_TRUE(panel->CancelButton()->IsVisible());
      // The panel is centred across the view, with the remainder of the halving dropped.
      EXPECT_EQ(panel->GetX(), (view_->GetWidth() - panel->GetWidth()) / 2);
      panel->CancelButton()->Click();
      EXPECT_EQ(LeaveFrames(), 0);
      // Checked before OK is pressed, so the quit found later can come only from OK. The second
      // close also shows that a cancelled panel opens again.
      EXPECT_FALSE(QuitPosted()) << "cancel stays";
      EXPECT_EQ(Click("KW_TITLE_BAR_BTN_CLOSE"), 1);
      panel->OkButton()->Click();
      EXPECT_EQ(LeaveFrames(), 1) << "OK leaves the game";
      EXPECT_TRUE(QuitPosted());
    }
    EXPECT_EQ(Click("KW_TITLE_BAR_BTN_MINIMIZE"), 0);
    EXPECT_EQ(view_->OnControlEvent(529, 0, 0, "Button", 0, "KW_TITLE_BAR_BTN_CLOSE"), 0) << "only a click counts";
    // Each case needs a new window and an empty message record. Ending with SetUp leaves a live
    // fixture for the TearDown that the test framework runs itself.
    TearDown();
    SetUp();
  }
}

TEST_F(TitleBarView, HelpShopAndPayOpenOnlyWebAddressesAsTheOpenersOneArgument) {
  struct Case {
    const char* keyword;
    const char* address;  // the pay or shop text of PageAddresses
    // Expected opener calls; empty when the address is refused, in which case logged holds the
    // expected line.
    std::vector<std::vector<std::string>> opened;
    const char* logged;
  } const cases[] = {
      {"TitleBarBtnHelp", "", {{"xdg-open", "http://help.example.com/mahjong"}}, nullptr},
      {"TitleBarBtnPay", "http://pay.example.com/top?u=1", {{"xdg-open", "http://pay.example.com/top?u=1"}}, nullptr},
      {"TitleBarBtnShop", "https://shop.example.com/", {{"xdg-open", "https://shop.example.com/"}}, nullptr},
      {"TitleBarBtnPay", "", {}, "Refused to open \"\": not a web address!"},
      {"TitleBarBtnShop", "file:///etc/passwd", {}, "Refused to open \"file:///etc/passwd\": not a web address!"},
      {"TitleBarBtnPay", "/etc/passwd", {}, "Refused to open \"/etc/passwd\": not a web address!"},
      {"TitleBarBtnShop", "-x http://a.example.com/", {},
       "Refused to open \"-x http://a.example.com/\": not a web address!"},
  };
  // The help address comes from the layout file at build time, while pay and shop arrive later in
  // a message. That is why the help case has an empty address and still opens.
  ASSERT_TRUE(Build(1000, 700, {{"Layout.ini", "[TITLEBAR]\r\nButtonHelp.Url=http://help.example.com/mahjong\r\n"}}));
  SeatBoth(0);
  EXPECT_EQ(view_->HelpAddress(), "http://help.example.com/mahjong");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keyword << " " << c.address);
    m::PageAddresses pages{};
    pages.hasAddresses = 1;
    // The structure is zeroed and one byte is held back, so the text stays terminated. Both fields
    // get the same address, and the keyword decides which one is read.
    std::strncpy(pages.pay, c.address, sizeof pages.pay - 1);
    std::strncpy(pages.shop, c.address, sizeof pages.shop - 1);
    ASSERT_EQ(Send(pages), 1);
    opened_.clear();
    // The result is 0 whether the address was opened or refused, so the outcome shows only in
    // opened_ and the log.
    EXPECT_EQ(Click(c.keyword), 0) << "the framework goes on";
    EXPECT_EQ(opened_, c.opened);
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged));
    }
  }
}

TEST_F(TitleBarView, WithoutAHelpAddressTheHelpButtonDoesNothing) {
  ASSERT_TRUE(Build(1000, 700));
  EXPECT_EQ(view_->HelpAddress(), "");
  EXPECT_EQ(Click("TitleBarBtnHelp"), 0);
  EXPECT_TRUE(opened_.empty());
  // Unlike an empty pay or shop address, a missing help address is passed over without a log line.
  EXPECT_FALSE(Logged("Refused to open \"\": not a web address!"));
}

}  // namespace
}  // namespace mahjong
