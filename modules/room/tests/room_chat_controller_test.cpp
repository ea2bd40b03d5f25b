// The controller's chat work in a real room panel: the keyword list read
// at the login record and the room message box over the table view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notices/message_box_panel.h"
#include "room_host.h"

namespace room_test {
namespace {

class Answers : public TableRoomOne::PopupResultCallback {
 public:
  std::vector<std::pair<uint32_t, int>> answers;
  void OnPopupResult(uint32_t id, int answer) override { answers.emplace_back(id, answer); }
};

TEST(RoomChatController, LoginRecordLoadsTheAreaKeywordsAndTheBoxAnswersItsReceiver) {
  RoomHost host;
  host.tree().Write("Area/Config/keywords.txt", "坏蛋\r\n");
  TableRoomOne::MainFrame* frame = host.Attach(host.Open("room"));
  ASSERT_NE(frame, nullptr);
  const std::vector<uint8_t> login = LoginImage(1, 7, "player");
  frame->SetLoginRecord(login.data());
  frame->SetLoginRecord(login.data());
  EXPECT_EQ(frame->word_filter().words().size(), 1u);
  std::string text = "你是坏蛋";
  EXPECT_EQ(frame->MaskWords(text, "", true), 1);
  EXPECT_EQ(text, "你是**");

  EXPECT_EQ(ShownMessage(frame), nullptr);
  Answers first, second;
  frame->ShowRoomMessage("one", 0x2001, &first, 11);
  // The box in use: the one of the box's own window once that is made.
  TableRoomOne::MessageBoxPanel* box = frame->message_box();
  ASSERT_NE(box, nullptr);
  frame->ShowRoomMessage("two", 0x0003, &second, 12);
  EXPECT_TRUE(MessageBoxShows(frame, "two"));
  // Its window is a top-level one (above every child window of the room and
  // the lobby), at the box's size, centred on the screen.
  const HWND window = frame->message_window().window();
  ASSERT_NE(window, HWND{});
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(GetWindowLongA(window, GWL_STYLE) & WS_CHILD);
  RECT placed{};
  GetWindowRect(window, &placed);
  const SIZE size = box->GetSize();
  EXPECT_EQ(placed.right - placed.left, size.cx);
  EXPECT_EQ(placed.bottom - placed.top, size.cy);
  EXPECT_EQ(placed.left, (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2);
  EXPECT_EQ(placed.top, (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2);
  box->OnNotify(box->cancelButton(), engine::kNotifyButtonClick, 1, 0);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(first.answers.empty());
  EXPECT_EQ(second.answers, (std::vector<std::pair<uint32_t, int>>{{12, 2}}));
  EXPECT_FALSE(box->IsVisible());
  frame->ShowRoomMessage("no receiver", 0x2001, nullptr, 0);
  box->OnNotify(box->okButton(), engine::kNotifyButtonClick, 1, 0);
  EXPECT_EQ(second.answers.size(), 1u);
}

}  // namespace
}  // namespace room_test
