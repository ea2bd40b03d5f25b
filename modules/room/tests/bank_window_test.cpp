// The bank window of a room entered on the room peer: the answers' texts in
// its message box, the page checks in their order, the transfer switch, the
// amounts the wire cannot carry, the message box's lines and the soft
// keyboard on the password page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/bank_window.h"
#include "engine/controls/edit_codes.h"
#include "bank_looks.h"
#include "mode_room.h"
#include "platform/display/display.h"
#include "platform/user/input.h"
#include "protocol/v10/ids.h"
#include "web_catalog.h"
#include "widgets/VirtualKeyboard.h"

namespace room_test {
namespace {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;
using TableRoomOne::BankWindow;
using outside_test::PumpFor;
using outside_test::PumpUntil;

// Wraps the attributes in the element, so a test can leave some out and end the load early.
std::string Limits(const std::string& attributes) { return BankArchive("<banklimit " + attributes + "/>"); }

// The largest transfer here is above the 100000000 that a request can carry, so both upper limits
// can be reached by a test. The daily maximum of 1 does not stop the transfers of 3000000 further
// down.
constexpr char kLimits[] =
    "remit_left=\"1000\" remit_pertime_min=\"10\" remit_pertime_max=\"200000000\" remit_perday_max=\"1\" "
    "remit_fee=\"1\" remit_fee_vip=\"1\"";

class BankWindowRoom : public ::testing::Test {
  public:
  // The tests built on this fixture run with transfers open; others call Start() with their own
  // limits and catalogue entry.
  void SetUp() override { Start(kLimits, "{\"open_transfer\": true}"); }
  // Enters the room and opens the bank window with the peer's balances loaded. The catalogue is
  // set before the window is shown, because the transfer switch is read from entry 17. A failed
  // assertion leaves this method alone, so a caller outside the fixture has to check window_
  // itself.
  void Start(const std::string& limits, const std::string& entry17) {
    platform::display::Start();  // window pictures
    ModeRoomOptions o;
    o.adjust = [](peers::RoomPeerConfig& c) {
      c.bank_result = 0;
      c.bank_wallet = 6000000000ll;
      c.bank_balance = 7000000000ll;
    };
    room_ = std::make_unique<ModeRoom>(o);
    // Written before the room is entered, so the limits are on disk before anything in it can load
    // them.
    room_->host().tree().Write("Users/props.zip", Limits(limits));
    ASSERT_TRUE(room_->Enter());
    ASSERT_TRUE(AddBankLooks());
    frame_ = room_->frame();
    catalog_.entries[17] = entry17;
    frame_->SetGameCatalog(&catalog_);
    frame_->FindSelf()->info.money = 1;  // not the wallet: showing asks for the balances
    frame_->ShowBankWindow(1);
    window_ = frame_->command_state().bank_view;
    ASSERT_NE(window_, nullptr);
    // Waits for the answer to the window's own balance request, so that it cannot arrive later and
    // overwrite what a test has set.
    ASSERT_TRUE(PumpUntil([&] { return frame_->bank().bank() == 7000000000ll; }, 5000));
  }
  // catalog_ is declared after room_ and is destroyed before it, so the frame gets the host's
  // catalogue back while both exist.
  void TearDown() override { frame_->SetGameCatalog(&room_->host().catalog); }

  // Joins both lines, so expected texts need not know where a message is split. A hidden box gives
  // a text of its own, which keeps it apart from a visible box with an empty message.
  std::string Box() {
    TableRoomOne::BankMessageBox* box = window_->message_box();
    return box->IsVisible() ? std::string(box->line1()->GetText()) + box->line2()->GetText() : "<hidden>";
  }
  // Sends the box the notification of a click on its continue button, which hides the box and
  // gives input back to the pages.
  void Dismiss() {
    TableRoomOne::BankMessageBox* box = window_->message_box();
    box->OnNotify(box->continue_button(), engine::kNotifyButtonClick, 1, 0);
  }
  // The mask covers the pages while an answer is awaited or a message is shown.
  bool InputEnabled() { return !window_->mask()->IsVisible(); }
  // Marks the link: once the peer has the password request sent now, what
  // was sent before has arrived too.
  void SyncPeer() {
    const size_t marks = room_->peer().Count(RC::ReqSetBankPwd);
    frame_->bank().RequestSetPassword("", "sync");
    ASSERT_TRUE(PumpUntil([&] { return room_->peer().Count(RC::ReqSetBankPwd) > marks; }, 5000));
    // The peer's answer opens the message box too; it is waited for and dismissed here so that it
    // does not appear in the middle of the next check.
    ASSERT_TRUE(PumpUntil([&] { return window_->message_box()->IsVisible(); }, 5000));
    Dismiss();
  }

  std::unique_ptr<ModeRoom> room_;
  // Belongs to room_ and is valid as long as the room is.
  TableRoomOne::MainFrame* frame_ = nullptr;
  BankWindow* window_ = nullptr;
  WebCatalog catalog_;
};

// The refusals are pushed as if the peer had sent them, so they pass through the room's own
// dispatch on the way to the window. A code without a text still shows the box, empty, and blocks
// input until it is dismissed.
TEST_F(BankWindowRoom, AnswersShowTheirTablesTextsAndSuccessesTheirPages) {
  const struct {
    uint16_t id;
    uint8_t code;
    const char* text;
  } cases[] = {
      {RC::RespHZ, 7, "划帐出错,请联系客服人员处理!"}, {RC::RespHZ, 24, "未成功进入房间，不能划帐!"}, {RC::RespHZ, 19, ""},
      {RC::RespSR, 2, "无法找到游戏表信息,请联系客服人员!"}, {RC::RespSR, 25, "区号错误!"}, {RC::RespSR, 26, ""},
      {RC::RespRemit, 9, "您未开通银行帐号功能!"}, {RC::RespRemit, 21, "正在处理上一次赠送操作请求!"}, {RC::RespRemit, 13, ""},
      {RC::RespSetBankPwd, 6, "新密码不能为空!"}, {RC::RespSetBankPwd, 23, "没有进入房间"}, {RC::RespSetBankPwd, 0xFF, ""},
  };
  for (const auto& c : cases) {
    if (c.id == RC::RespHZ) room_->cues().PushBody(c.id, V10::RespHZBody{c.code, 1, 2});
    if (c.id == RC::RespSR) room_->cues().PushBody(c.id, V10::RespSRBody{c.code, 1, 2, 0});
    if (c.id == RC::RespRemit) room_->cues().PushBody(c.id, V10::RespRemitBody{c.code, 2});
    if (c.id == RC::RespSetBankPwd) room_->cues().PushBody(c.id, V10::U8Body{c.code});
    ASSERT_TRUE(PumpUntil([&] { return window_->message_box()->IsVisible(); }, 5000)) << c.id << " " << int(c.code);
    EXPECT_EQ(Box(), c.text) << c.id << " " << int(c.code);
    EXPECT_FALSE(InputEnabled());
    Dismiss();
    EXPECT_TRUE(InputEnabled());
  }
  // The refused bodies carried 2 as the bank balance, so the old value proves that none was
  // stored.
  EXPECT_EQ(frame_->bank().bank(), 7000000000ll) << "refusals store nothing";

  // A fetch answered with 64-bit balances.
  window_->SelectPage(TableRoomOne::kBankFetchPage);
  window_->fetch_page()->amount->SetText("5000", 0, FALSE);
  window_->fetch_page()->password->SetText("pw", 0, FALSE);
  window_->fetch_page()->OnNotify(window_->fetch_page()->ok_button(), engine::kNotifyButtonClick, 1, 0);
  // Input is blocked from the moment of sending, before any answer has come.
  EXPECT_FALSE(InputEnabled());
  ASSERT_TRUE(PumpUntil([&] { return window_->message_box()->IsVisible(); }, 5000));
  // The amount in the text is the one typed, while the balances below come from the peer's answer.
  EXPECT_EQ(Box(), "您已从银行成功取出5000两财富");
  EXPECT_STREQ(window_->wallet_text()->GetText(), "您钱包中有6000000000两财富");
  EXPECT_STREQ(window_->fetch_page()->balance->GetText(), "7000000000");
  EXPECT_STREQ(window_->deposit_page()->wallet->GetText(), "6000000000");
  EXPECT_STREQ(window_->fetch_page()->password->GetText(), "") << "inputs cleared";
  EXPECT_EQ(room_->peer().Last(RC::ReqHZ)->fields, "{1, 5000}") << "the record holds no password";
  Dismiss();
}

TEST_F(BankWindowRoom, ThePasswordStateByteOpensThePasswordPageOnlyWhenSent) {
  // The password state is the last byte of the encoded body, so dropping one byte gives the
  // shorter form of the answer.
  std::vector<uint8_t> body = peers::EncodeBody(V10::RespSRBody{0, 10, 20, 1});
  room_->cues().Push(RC::RespSR, std::vector<uint8_t>(body.begin(), body.end() - 1));
  // Waits for the balance and not for the box, because the short form stores its values without
  // showing anything.
  ASSERT_TRUE(PumpUntil([&] { return frame_->bank().bank() == 20; }, 5000));
  EXPECT_EQ(window_->page(), TableRoomOne::kBankFetchPage);
  EXPECT_EQ(Box(), "<hidden>");
  room_->cues().Push(RC::RespSR, body);
  ASSERT_TRUE(PumpUntil([&] { return window_->message_box()->IsVisible(); }, 5000));
  // State 1 changes the page as well as showing the notice.
  EXPECT_EQ(window_->page(), TableRoomOne::kBankPasswordPage);
  EXPECT_TRUE(window_->password_page()->IsVisible());
  EXPECT_EQ(Box(), "银行密码为空，请设置密码后再使用银行功能！");
}

// Each case breaks one rule, or several at once to show which is checked first. A transfer of
// 6999999001 would leave 999, under the required 1000, and is also above the largest transfer, yet
// the remainder is what gets reported. The amount sent to the own account would leave 1, but the
// account check comes before it. The one transfer that leaves exactly 1000 passes.
TEST_F(BankWindowRoom, PageChecksComeInTheirOrderAndSendNothing) {
  TableRoomOne::BankFetchPage* fetch = window_->fetch_page();
  TableRoomOne::BankDepositPage* deposit = window_->deposit_page();
  TableRoomOne::BankTransferPage* transfer = window_->transfer_page();
  TableRoomOne::BankPasswordPage* password = window_->password_page();
  using Fill = std::vector<std::pair<TableRoomOne::BankEdit*, const char*>>;
  const struct {
    const char* name;
    TableRoomOne::BankPage* page;
    Fill fill;
    std::string text;
    int64_t balance = 0;  // the bank balance for this case; 0: the fixture's
  } cases[] = {
      {"fetch of 12a", fetch, {{fetch->amount, "12a"}}, "请输入正确的金额!"},
      {"empty fetch", fetch, {{fetch->amount, ""}}, "请输入正确的金额!"},
      {"fetch above the balance", fetch, {{fetch->amount, "7000000001"}}, "请检查取出的金额是否有误!"},
      {"fetch above the request maximum", fetch, {{fetch->amount, "100000001"}}, "请检查取出的金额是否有误!"},
      {"deposit of 12a", deposit, {{deposit->amount, "12a"}}, "请输入正确的金额!"},
      {"empty deposit", deposit, {{deposit->amount, ""}}, "请输入存入的金额!"},
      {"deposit above the wallet", deposit, {{deposit->amount, "6000000001"}}, "请检查存入的金额是否有误!"},
      {"deposit of 2^32", deposit, {{deposit->amount, "4294967296"}}, "请检查存入的金额是否有误!"},
      {"no account", transfer, {{transfer->account, ""}, {transfer->confirmation, "5"}, {transfer->amount, "1"}},
       "请输入赠送的帐号!"},
      {"accounts differ", transfer, {{transfer->account, "5"}, {transfer->confirmation, "6"}}, "请检查两次帐号输入是否一致!"},
      {"account 0", transfer, {{transfer->account, "0"}, {transfer->confirmation, "0"}}, "请输入正确的赠送帐号!"},
      {"account above 32 bits", transfer, {{transfer->account, "4294967297"}, {transfer->confirmation, "4294967297"},
                                           {transfer->amount, "100"}}, "请输入正确的赠送帐号!"},
      {"amount 0", transfer, {{transfer->account, "5"}, {transfer->confirmation, "5"}, {transfer->amount, "0"}},
       "请输入正确的赠送金额!"},
      {"to the own account before any limit", transfer,
       {{transfer->account, "1001"}, {transfer->confirmation, "1001"}, {transfer->amount, "6999999999"}},
       "系统禁止自己给自己赠送!"},
      {"what must remain", transfer, {{transfer->account, "5"}, {transfer->confirmation, "5"}, {transfer->amount, "6999999001"}},
       "赠送后帐户金额少于:1000无法完成赠送!"},
      {"leaves exactly what must remain", transfer,
       {{transfer->account, "5"}, {transfer->confirmation, "5"}, {transfer->amount, "3000000"}},
       "您已成功将3000000两财富赠送给5帐号", 3001000},
      {"below the smallest", transfer, {{transfer->account, "5"}, {transfer->confirmation, "5"}, {transfer->amount, "9"}},
       "每次赠送最少金额为:10 请确认后重新操作!"},
      {"above the largest", transfer, {{transfer->account, "5"}, {transfer->confirmation, "5"}, {transfer->amount, "200000001"}},
       "每次赠送最高金额为:200000000 请确认后重新操作!"},
      {"above the request maximum", transfer,
       {{transfer->account, "5"}, {transfer->confirmation, "5"}, {transfer->amount, "100000001"}},
       "每次赠送最高金额为:100000000 请确认后重新操作!"},
      {"new passwords differ", password, {{password->new_password, "a"}, {password->confirmation, "b"}},
       "请检查两次新密码输入是否一致!"},
      {"new password empty", password, {{password->new_password, ""}, {password->confirmation, ""}}, "重设密码不能为空!"},
      {"new equals old", password, {{password->old_password, "a"}, {password->new_password, "a"}, {password->confirmation, "a"}},
       "新旧密码不能相同,请重输新密码!"},
  };
  // Done before the counts are taken, so that the password request it sends is part of the
  // starting numbers.
  SyncPeer();
  const size_t hz = room_->peer().Count(RC::ReqHZ), remit = room_->peer().Count(RC::ReqRemit);
  const size_t pwd = room_->peer().Count(RC::ReqSetBankPwd);
  const std::pair<TableRoomOne::BankPage*, int> tabs[] = {{fetch, TableRoomOne::kBankFetchPage},
                                                          {deposit, TableRoomOne::kBankDepositPage},
                                                          {transfer, TableRoomOne::kBankTransferPage},
                                                          {password, TableRoomOne::kBankPasswordPage}};
  size_t passed = 0;
  for (const auto& c : cases) {
    // Calls the answer's handler directly to lower the bank balance: 3001000 - 3000000 leaves
    // exactly the 1000 that must remain.
    if (c.balance) frame_->bank().OnRespSR(V10::RespSRBody{0, 6000000000ll, c.balance, 0});
    for (const auto& [page, tab] : tabs)
      if (page == c.page) window_->SelectPage(tab);
    // Fields that a case does not fill must be empty and not hold the values of the case before
    // it.
    window_->ClearInputs();
    for (const auto& [edit, text] : c.fill) edit->SetText(text, 0, FALSE);
    // Submits directly, without a button click; a failed check shows its message without any
    // traffic.
    c.page->Submit();
    // A request that passes the checks is answered by the peer.
    ASSERT_TRUE(PumpUntil([&] { return window_->message_box()->IsVisible(); }, 5000)) << c.name;
    EXPECT_EQ(Box(), c.text) << c.name;
    Dismiss();
    EXPECT_TRUE(InputEnabled()) << c.name;
    if (c.balance) {
      ++passed;
      // Puts the fixture's balance back, since the later cases are worked out from 7000000000.
      frame_->bank().OnRespSR(V10::RespSRBody{0, 6000000000ll, 7000000000ll, 0});
    }
  }
  // The fetch of the request maximum goes out.
  fetch->amount->SetText("100000000", 0, FALSE);
  fetch->Submit();
  EXPECT_FALSE(InputEnabled());
  // One more than the starting count means that none of the refused fetches and deposits above was
  // sent.
  ASSERT_TRUE(PumpUntil([&] { return room_->peer().Count(RC::ReqHZ) == hz + 1; }, 5000));
  EXPECT_EQ(room_->peer().Last(RC::ReqHZ)->fields, "{1, 100000000}");
  // Gives a stray request time to arrive before the counts are compared.
  PumpFor(100);
  // The cases that set a balance are the ones that pass, and each of them sends one transfer.
  EXPECT_EQ(room_->peer().Count(RC::ReqRemit), remit + passed);
  EXPECT_EQ(room_->peer().Count(RC::ReqSetBankPwd), pwd);

  // A transfer that passes goes out with the typed account in its success text.
  ASSERT_TRUE(PumpUntil([&] { return window_->message_box()->IsVisible(); }, 5000));
  // The fetch sent above has been answered by now, and its box must be gone before the next
  // message is awaited.
  Dismiss();
  window_->SelectPage(TableRoomOne::kBankTransferPage);
  // The account and its confirmation must match, so both get the same number.
  for (auto* edit : {transfer->account, transfer->confirmation}) edit->SetText("1002", 0, FALSE);
  transfer->amount->SetText("3000000", 0, FALSE);
  transfer->Submit();
  ASSERT_TRUE(PumpUntil([&] { return window_->message_box()->IsVisible(); }, 5000));
  EXPECT_EQ(Box(), "您已成功将3000000两财富赠送给1002帐号");
  EXPECT_EQ(room_->peer().Last(RC::ReqRemit)->fields, "{1002, 3000000, 0}");
}

// The first line takes 30 bytes but never half a character. With 29 single bytes and a double-byte
// character, the character straddles the limit and stays whole, so the first line grows to 31
// bytes. With 28 in front of it the character ends exactly at 30.
TEST(BankMessage, LinesSplitAfterThirtyBytesOnACharacterBoundary) {
  const std::string double_byte = "\xB0\xA1";  // one GBK character
  const struct {
    std::string text, first, second;
  } cases[] = {
      {std::string(30, 'a'), std::string(30, 'a'), ""},
      {std::string(31, 'a'), std::string(30, 'a'), "a"},
      {std::string(29, 'a') + double_byte + "b", std::string(29, 'a') + double_byte, "b"},
      {std::string(28, 'a') + double_byte + "bc", std::string(28, 'a') + double_byte, "bc"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const auto [first, second] = TableRoomOne::SplitBankMessage(c.text);
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
  }
}

TEST(BankWindowSwitch, AClosedTransferHidesItsTabAndMovesThePasswordTab) {
  // The fixture is used here as a plain object, so that two rooms with different limits fit in one
  // test. TestBody() has to be defined because it is pure virtual in the base class, and SetUp()
  // is emptied because Start() is called by hand.
  struct Room : BankWindowRoom {
    void SetUp() override {}
    void TestBody() override {}
  } room;
  room.Start(kLimits, "{\"open_transfer\": false}");
  // A fatal failure inside Start() does not end this test, so the window is checked before it is
  // used.
  ASSERT_NE(room.window_, nullptr);
  EXPECT_EQ(room.frame_->bank().transfer_enabled(), 0);
  // Hides and shows the window again, so the tab layout is checked after a second opening.
  room.frame_->ShowBankWindow(0);
  room.frame_->ShowBankWindow(1);
  EXPECT_FALSE(room.window_->tab(TableRoomOne::kBankTransferPage)->IsVisible());
  // With the transfer tab hidden, the password tab moves 74 to the left of the 235 it has below.
  EXPECT_EQ(room.window_->tab(TableRoomOne::kBankPasswordPage)->GetPosition().x, 161);
  // The framework does not know this object, so the catalogue has to be handed back by hand.
  room.TearDown();

  // Without remit_pertime_max the switch is not read and the later limits stay.
  Room partial;
  // Loading ends at the missing third attribute. The transfer switch therefore stays on although
  // the catalogue says false, and remit_pertime_max stays 0.
  partial.Start("remit_left=\"5\" remit_pertime_min=\"6\"", "{\"open_transfer\": false}");
  EXPECT_EQ(partial.frame_->bank().transfer_enabled(), 1);
  EXPECT_TRUE(partial.window_->tab(TableRoomOne::kBankTransferPage)->IsVisible());
  EXPECT_EQ(partial.window_->tab(TableRoomOne::kBankPasswordPage)->GetPosition().x, 235);
  EXPECT_EQ(partial.frame_->bank().limits().remit_pertime_min, 6);
  EXPECT_EQ(partial.frame_->bank().limits().remit_pertime_max, 0);
  partial.TearDown();
}

// Pressing a password field makes it the keyboard's target. The test then clicks a drawn key with
// injected mouse input, follows the target through Tab and a page change, and closes the window to
// see what is emptied.
TEST_F(BankWindowRoom, TheKeyboardTypesIntoThePressedPasswordEditAndHidingEmptiesThem) {
  window_->SelectPage(TableRoomOne::kBankPasswordPage);
  TableRoomOne::BankPasswordPage* page = window_->password_page();
  page->old_password->SetText("old", 0, FALSE);
  page->OnNotify(page->new_password, TableRoomOne::kNotifyBankEditPressed, 0, 0);  // a press on the edit
  widgets::uiVirtualKeyboard* keyboard = window_->keyboard();
  ASSERT_EQ(keyboard->GetTarget(), page->new_password);
  PumpFor(100);
  HWND host = frame_->command_state().bank_window->GetWindow();
  ASSERT_TRUE(IsWindowVisible(host));
  widgets::uiVirtualButton* seven = nullptr;
  // The key is found by the character it types and not by its position, so the test does not
  // depend on how the digits are arranged.
  for (int32_t i = widgets::uiVirtualKeyboard::kFirstDigitKey; i < widgets::uiVirtualKeyboard::kFirstDigitKey + 10; ++i)
    if (widgets::uiVirtualKeyboard::KeyChar(i, 0) == '7') seven = keyboard->Key(i);
  ASSERT_NE(seven, nullptr);
  // Takes the middle of the key in the window's coordinates; the injected mouse needs screen
  // coordinates, hence the conversion that follows.
  POINT at{seven->GetScreenX() + seven->GetWidth() / 2, seven->GetScreenY() + seven->GetHeight() / 2};
  ClientToScreen(host, &at);
  platform::user::InjectMouseMove(at.x, at.y);
  // Messages are pumped between the steps so that the move, the press and the release are handled
  // one after another.
  PumpFor(30);
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
  PumpFor(30);
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
  // The new password field must hold just the typed digit; the "old" set earlier belongs to the
  // field next to it.
  ASSERT_TRUE(PumpUntil([&] { return std::string(page->new_password->GetText()) == "7"; }, 3000))
      << page->new_password->GetText();
  ASSERT_TRUE(platform::display::SaveWindowPng(host, std::string(ROOM_TEST_PICTURES) + "/bank_window.png"));

  // Tab moves the keyboard's target on, from the last field back to the first.
  page->OnNotify(page->new_password, engine::kNotifyEditTab, 0, 0);
  EXPECT_EQ(keyboard->GetTarget(), page->confirmation);
  page->OnNotify(page->confirmation, engine::kNotifyEditTab, 0, 0);
  EXPECT_EQ(keyboard->GetTarget(), page->old_password);
  window_->SelectPage(TableRoomOne::kBankDepositPage);
  EXPECT_EQ(keyboard->GetTarget(), nullptr) << "a page change clears it";
  // The window's picture frame follows the page, so the two numbers must agree.
  EXPECT_EQ(window_->GetFrameIndex(), TableRoomOne::kBankDepositPage);

  // Fills password fields on pages that are not showing, because closing has to empty those as
  // well.
  window_->transfer_page()->password->SetText("t", 0, FALSE);
  window_->fetch_page()->password->SetText("f", 0, FALSE);
  window_->transfer_page()->amount->SetText("12", 0, FALSE);
  // SendMessage returns after the window has handled the request, so the result can be checked
  // without pumping.
  SendMessageA(host, WM_CLOSE, 0, 0);  // the close button's request
  EXPECT_FALSE(IsWindowVisible(host));
  for (TableRoomOne::BankEdit* edit : {page->old_password, page->new_password, page->confirmation,
                                       window_->transfer_page()->password, window_->fetch_page()->password})
    EXPECT_STREQ(edit->GetText(), "");
  EXPECT_STREQ(window_->transfer_page()->amount->GetText(), "12") << "only the passwords";
  // The window goes back to its first page on closing, whichever page was open.
  EXPECT_EQ(window_->page(), TableRoomOne::kBankFetchPage);
}

}  // namespace
}  // namespace room_test
