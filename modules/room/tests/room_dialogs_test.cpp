// The room's dialogs as the controller creates them: number edits, the
// table settings record, the find-player answers, the loudspeaker edit and
// the member page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/shell.h"
#include "platform/user/winuser.h"
#include "room_dialogs.h"
#include "room_host.h"
#include "table_view.h"

namespace room_test {
namespace {

using TableRoomOne::DeskRules;
using TableRoomOne::NumberEdit;
using TableRoomOne::uiDeskRule;

// An event target that keeps what the dialogs report, in order.
class Recorder : public engine::GUI {
 public:
  struct Note {
    uint32_t code;
    WPARAM wparam;
    std::string text;
  };
  LRESULT OnNotify(GUI*, uint32_t code, WPARAM wparam, LPARAM lparam) override {
    // For code 1041 the LPARAM is read as a text; for other codes it is not touched. The text is
    // copied, since the loudspeaker dialog empties its edit after sending.
    notes.push_back({code, wparam, code == 1041 && lparam ? reinterpret_cast<const char*>(lparam) : ""});
    return 0;
  }
  std::vector<Note> notes;
};

// Types key by key, so the edit's filter and length limit take part. The cast keeps bytes from
// 0x80 up from turning into negative character codes.
void Type(engine::uiEditCtrl* edit, const std::string& text) {
  for (const char c : text) edit->OnChar(static_cast<unsigned char>(c), 0);
}

class MemberCatalog : public qr_test::StandInCatalog {
 public:
  std::string url;
  // Answers for the member page address alone. A longer address is cut to the buffer and the
  // result is the length really written: with a size of 8 at most 7 characters.
  int32_t GetWebUrl(int32_t type, char* buffer, int32_t size) override {
    if (type != TableRoomOne::kMemberPageUrlId || size <= 0) return 0;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", url.c_str());
    return static_cast<int32_t>(std::strlen(buffer));
  }
};

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    panel_ = host_.Open();
    ASSERT_NE(panel_, nullptr);
    frame_ = host_.Attach(panel_);
    ASSERT_NE(frame_, nullptr);
    rules_ = frame_->desk_rule_panel();
    ASSERT_NE(rules_, nullptr);
    // The tests start from empty rules shown to a member, which the last argument 1 means; with 0
    // the boxes would be disabled.
    rules_->ShowRules(DeskRules{}, 1);
  }
  // The opener hook may hold references to a test's local variables, so it is removed here, also
  // when an ASSERT ended the test early.
  void TearDown() override {
    platform::SetOpenerHook({});
    host_.Close(panel_);
  }

  RoomHost host_;
  TableRoomPanelInterface* panel_ = nullptr;
  TableRoomOne::MainFrame* frame_ = nullptr;
  uiDeskRule* rules_ = nullptr;
};

TEST_F(Dialogs, NumberEditsFilterAndClamp) {
  const struct {
    uiDeskRule::Box box;
    const char* typed;
    const char* shown;
  } cases[] = {
      {uiDeskRule::kDisconnect, "150", "100"}, {uiDeskRule::kDisconnect, "-3", "0"},
      {uiDeskRule::kDisconnect, "5-a", "5"},   {uiDeskRule::kMinScore, "-123456789012", "-123456789012"},
      {uiDeskRule::kMaxScore, "9x9", "99"},    {uiDeskRule::kMaxWealth, "99999999999", "99999999999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    NumberEdit* edit = rules_->edit(c.box);
    // Several cases share one edit, so the text of the case before has to go first.
    edit->ClearText();
    Type(edit, c.typed);
    EXPECT_STREQ(edit->GetText(), c.shown);
  }
  NumberEdit* rate = rules_->edit(uiDeskRule::kDisconnect);
  EXPECT_EQ(rate->AcceptsKey('7', 0), 1);
  EXPECT_EQ(rate->AcceptsKey('a', 0), 0);
  // With a second argument other than 0 even a digit is refused.
  EXPECT_EQ(rate->AcceptsKey('7', 1), 0);
}

TEST_F(Dialogs, ReadingTheRulesKeepsOnlyTickedValues) {
  engine::uiPushButton* box = rules_->box(uiDeskRule::kMaxWealth);
  box->OnLButton(2, 2, engine::kButtonClick);  // ticks it and shows its edit with "0"
  ASSERT_TRUE(box->GetCheck());
  NumberEdit* edit = rules_->edit(uiDeskRule::kMaxWealth);
  EXPECT_TRUE(edit->IsVisible());
  EXPECT_STREQ(edit->GetText(), "0");
  edit->SetText("5000", 0, FALSE);
  rules_->edit(uiDeskRule::kMinScore)->SetText("77", 0, FALSE);  // not ticked
  DeskRules read;
  // The record is filled with 0xAA first, so a byte that ReadRules leaves unwritten shows up in
  // the comparison of the 64 bytes.
  std::memset(read.bytes, 0xAA, sizeof read.bytes);
  ASSERT_EQ(rules_->ReadRules(&read), 1);
  DeskRules expected;
  // 0x80 marks the ticked wealth limit, whose value starts at byte 56 with the low byte first:
  // 5000 is 0x1388, so 0x88 and then 0x13. The 77 of the unticked box must leave no trace.
  expected.bytes[0] = 0x80;
  expected.bytes[56] = 5000 & 0xFF;
  expected.bytes[57] = 5000 >> 8;
  EXPECT_EQ(std::vector<uint8_t>(read.bytes, read.bytes + 64), std::vector<uint8_t>(expected.bytes, expected.bytes + 64));

  // A record read back shows its values; the password edit keeps 19 characters.
  Type(rules_->password(), std::string(25, 'p'));
  EXPECT_EQ(std::strlen(rules_->password()->GetText()), 19u);
  rules_->ReadRules(&read);
  // 0x82 is the 0x80 from before plus 0x02 for a password, whose text starts at byte 2 and ends
  // with a zero.
  EXPECT_EQ(read.bytes[0], 0x82);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.bytes + 2)), std::string(19, 'p'));
  DeskRules shown{};
  // Two flags tick two boxes, and byte 28 holds the disconnect rate. As 0x80 is not set, the
  // wealth edit shown before has to disappear again.
  shown.bytes[0] = 0x08 | 0x01;
  shown.bytes[28] = 50;
  rules_->ShowRules(shown, 1);
  EXPECT_TRUE(rules_->box(uiDeskRule::kValueless)->GetCheck());
  EXPECT_STREQ(rules_->edit(uiDeskRule::kDisconnect)->GetText(), "50");
  EXPECT_FALSE(rules_->edit(uiDeskRule::kMaxWealth)->IsVisible());
}

TEST_F(Dialogs, ANonMemberSeesTheBoxesDisabledAndThePasswordReadOnly) {
  rules_->ShowRules(DeskRules{}, 0);
  for (int b = 0; b < uiDeskRule::kBoxes; ++b) EXPECT_FALSE(rules_->box(static_cast<uiDeskRule::Box>(b))->IsEnable()) << b;
  EXPECT_TRUE(rules_->password()->record()->readOnly);
  EXPECT_TRUE(rules_->member_button()->IsVisible());
  EXPECT_TRUE(rules_->note()->IsVisible());
  // Frame 1 is expected if the picture has one. With a single frame 1 % 1 gives 0, and the max
  // avoids a division by zero when there are none.
  EXPECT_EQ(rules_->GetFrameIndex(), 1 % std::max(1, rules_->GetFrameCount()));
  rules_->ShowRules(DeskRules{}, 1);
  EXPECT_TRUE(rules_->box(uiDeskRule::kMinScore)->IsEnable());
  EXPECT_FALSE(rules_->password()->record()->readOnly);
  EXPECT_FALSE(rules_->member_button()->IsVisible());
}

TEST_F(Dialogs, TheMemberPageGetsItsValuesFormEncodedAsOneArgument) {
  std::vector<std::vector<std::string>> opened;
  // The hook takes the arguments in place of a real browser start, so the test can see exactly
  // what would be opened.
  platform::SetOpenerHook([&](const std::vector<std::string>& argv) {
    opened.push_back(argv);
    return true;
  });
  MemberCatalog catalog;
  TableRoomOne::MemberPageValues values;
  values.area_id = 3, values.number_id = 1001, values.account = "a b&c", values.game_id = 7, values.room_id = 5;
  rules_->SetMemberPage(&catalog, values);
  catalog.url = "http://vip.example/pay?u={USERNAME}&a={AREAID}&n={NUMBERID}&g={GAMEID}&r={ROOMID}";
  rules_->ShowRules(DeskRules{}, 0);
  rules_->member_button()->Click();
  ASSERT_EQ(opened.size(), 1u);
  ASSERT_EQ(opened[0].size(), 2u);
  // A space becomes + and & becomes %26, so the account "a b&c" stays one value and cannot start
  // another parameter.
  EXPECT_EQ(opened[0][1], "http://vip.example/pay?u=a+b%26c&a=3&n=1001&g=7&r=5");
  // Addresses of these kinds and an empty one are turned down before the opener is reached, so the
  // count stays at one.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", ""}) {
    catalog.url = refused;
    EXPECT_FALSE(rules_->OpenMemberPage());
  }
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Dialogs, ConfirmationsReachTheEventTarget) {
  Recorder recorder;
  rules_->SetEventTarget(&recorder);
  rules_->ok_button()->Click();
  EXPECT_FALSE(rules_->IsVisible());
  TableRoomOne::TablePasswordDialog* password = frame_->password_dialog();
  password->SetEventTarget(&recorder);
  password->Open(4, 2);
  EXPECT_TRUE(password->IsVisible());
  Type(password->edit(), std::string(30, 'k'));
  EXPECT_EQ(std::strlen(password->password()), 20u);
  // Cancel hides the dialog without a notification, and the next Open starts with an empty
  // password; that is why two notes are expected after three clicks.
  password->cancel_button()->Click();
  EXPECT_FALSE(password->IsVisible());
  password->Open(4, 2);
  EXPECT_STREQ(password->password(), "");
  password->ok_button()->Click();
  ASSERT_EQ(recorder.notes.size(), 2u);
  EXPECT_EQ(recorder.notes[0].code, 1046u);
  EXPECT_EQ(recorder.notes[1].code, 1047u);
  // The recorder is local and the dialogs outlive it, so the frame becomes their target again.
  rules_->SetEventTarget(frame_);
  password->SetEventTarget(frame_);
}

TEST_F(Dialogs, FindPlayerAnswers) {
  TableRoomOne::FindPlayerDialog* find = frame_->find_dialog();
  TableRoomOne::TableView* view = frame_->table_view();
  // The layout has a single chair element, Chair1, the one the sitting player's seat 1 needs. The
  // 4 fills the %d of the path below.
  host_.tree().Write("Desks/Find4.xml",
                     "<Layout><UI Type=\"GUI\" Name=\"Chair1\" ParentID=\"0\" ID=\"1\" Position=\"10,10\" "
                     "Size=\"30,30\"><Property Name=\"Animation\" Value=\"RoomRes.TestChair\"/></UI></Layout>");
  ASSERT_EQ(view->LoadDeskLayout(4, host_.tree().Path("Desks/Find%d.xml").c_str()), 1);
  ASSERT_EQ(view->SetDeskCount(2, 4), 1);
  // Adds a player under number and area as the key. Table 0xFFFF with seat 0xFF means that he is
  // in the room but not seated.
  auto add = [&](const char* nickname, uint32_t number, uint16_t table, uint8_t seat) {
    TableRoomOne::PlayerRecord* r = frame_->players().NewRecord();
    std::strcpy(r->info.nickname, nickname);
    r->info.area_id = 3, r->info.number_id = number, r->info.table = table, r->info.seat = seat;
    frame_->players().Add(number, 3, r, 0);
  };
  add("standing", 2001, 0xFFFF, 0xFF);
  add("sitting", 2002, 2, 1);
  find->Show(TRUE);
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"nobody", "未找到符合条件的玩家。"}, {"standing", "该玩家在房间中，但未坐下！"}, {"sitting", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    find->edit()->ClearText();
    Type(find->edit(), c.typed);
    EXPECT_STREQ(find->info()->GetText(), "");  // a change clears it
    find->ok_button()->Click();
    EXPECT_STREQ(find->info()->GetText(), c.shown);
  }
  // For a seated player the dialog shows no text; the answer is the flash on his chair, here chair
  // 1 of desk 2.
  EXPECT_TRUE(view->seat_flash()->IsVisible());
  EXPECT_EQ(view->seat_flash()->GetEventTarget(), view->FindDesk(2)->GetChairElement(1));
}

TEST_F(Dialogs, LoudspeakerEditLimitsAndPastePermission) {
  TableRoomOne::LoudspeakerDialog* speaker = frame_->loudspeaker_dialog();
  Recorder recorder;
  speaker->SetEventTarget(&recorder);
  // An empty prompt keeps the dialog closed.
  speaker->Open("", 0, nullptr);
  EXPECT_FALSE(speaker->IsVisible());
  speaker->Open("你目前还剩下3个小喇叭。", 0, nullptr);
  EXPECT_TRUE(speaker->IsVisible());
  EXPECT_STREQ(speaker->prompt()->GetText(), "你目前还剩下3个小喇叭。");
  EXPECT_STREQ(speaker->note()->GetText(), "每次使用小喇叭最多可发送 255 个字符。");
  Type(speaker->edit(), std::string(300, 'w'));
  EXPECT_EQ(std::strlen(speaker->edit()->GetText()), 256u);

  // Copied by another edit of the room.
  auto* source = new engine::uiEditCtrl;
  ASSERT_TRUE(source->Create("复制源", 100, 12, nullptr, 0));
  ASSERT_TRUE(frame_->AddChild(source, 0, 0));
  source->InsertText("pasted", 0, TRUE);
  // The result is the number of characters copied, 6 for "pasted".
  ASSERT_EQ(source->CopyToClipboard(FALSE), 6);
  speaker->edit()->ClearText();
  // Character 22 is Ctrl+V. The second argument of Open decides about pasting: after the 0 above
  // nothing is inserted, after the 1 below the text is.
  speaker->edit()->OnChar(22, 0);
  EXPECT_STREQ(speaker->edit()->GetText(), "");
  speaker->Open("again", 1, nullptr);
  speaker->edit()->OnChar(22, 0);
  EXPECT_STREQ(speaker->edit()->GetText(), "pasted");

  speaker->edit()->OnChar(VK_RETURN, 0);  // Enter sends
  EXPECT_FALSE(speaker->IsVisible());
  EXPECT_STREQ(speaker->edit()->GetText(), "");
  speaker->Open("again", 1, nullptr);
  // Sending an empty edit still notifies, with a length of 0 in WPARAM; the Enter before it gave
  // the 6 of "pasted".
  speaker->Send();
  ASSERT_EQ(recorder.notes.size(), 2u);
  EXPECT_EQ(recorder.notes[0].code, 1041u);
  EXPECT_EQ(recorder.notes[0].wparam, 6u);
  EXPECT_EQ(recorder.notes[0].text, "pasted");
  EXPECT_EQ(recorder.notes[1].wparam, 0u);
  speaker->SetEventTarget(frame_);
}

}  // namespace
}  // namespace room_test
