// The lobby's own information card: the account's lines, its look, and
// closing, which only hides it.
#include <gtest/gtest.h>

#include "lobby/InfoCardPanel.h"
#include "platform/user/winuser.h"
#include "widget_window.h"

#include <string>

namespace lobby {
namespace {

class InfoCardTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    if (IsSkipped()) return;
    Open(400, 300);
  }
  void TearDown() override {
    card_.Destroy();
    WidgetWindow::TearDown();
  }
  InfoCardPanel card_;
};

TEST_F(InfoCardTest, ShowsTheRecordsNameLevelAndGoldInTheCardsLook) {
  ASSERT_TRUE(widgets::test::AddAnimation(InfoCardPanel::kLook, 16, 16, std::vector<uint32_t>(9, 0x405060)));
  ASSERT_TRUE(card_.Create(window_));
  EXPECT_FALSE(IsWindowVisible(card_.GetWindow()));
  ASSERT_NE(card_.background(), nullptr);
  EXPECT_EQ(card_.background()->GetFrameCount(), 9);

  LoginRecord record;
  record.SetNickname("长名字的玩家");
  record.vipLevel = 3;
  record.propsAttributes[0] = 1500;
  card_.SetLoginRecord(record);
  record.vipLevel = 9;  // the card keeps its own copy
  card_.Show(1, nullptr);
  EXPECT_TRUE(IsWindowVisible(card_.GetWindow()));
  EXPECT_STREQ(card_.nameLine()->GetText(), "昵称：长名字的玩家");
  EXPECT_STREQ(card_.levelLine()->GetText(), "会员等级：3");
  EXPECT_STREQ(card_.goldLine()->GetText(), "金币：1500");

  // Closing hides the card; it shows again with a new record.
  SendMessageA(card_.GetWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(card_.GetWindow()));
  EXPECT_FALSE(IsWindowVisible(card_.GetWindow()));
  card_.SetLoginRecord(LoginRecord{});
  card_.Show(1, nullptr);
  EXPECT_STREQ(card_.nameLine()->GetText(), "昵称：");
  EXPECT_STREQ(card_.goldLine()->GetText(), "金币：0");
}

}  // namespace
}  // namespace lobby
