// The bank service: its limits from the props archive, its answers and
// their texts, and its requests against the room peer, amounts at the
// wire's limits included.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bank/bank_service.h"
#include "bank_looks.h"
#include "mode_room.h"
#include "protocol/v10/ids.h"
#include "web_catalog.h"

namespace room_test {
namespace {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;
using TableRoomOne::BankService;

// What the service asked of its window, one line each.
class RecordingBankView : public TableRoomOne::BankView {
 public:
  void ShowBankMessage(const char* text) override { seen.push_back("message " + std::string(text)); }
  void ShowBankSuccess(uint16_t id) override { seen.push_back("success " + std::to_string(id)); }
  void UpdateWallet() override { seen.push_back("wallet"); }
  void ClearInputs() override { seen.push_back("clear"); }
  void OpenPasswordPage(const char* notice) override { seen.push_back("password " + std::string(notice)); }
  // Calls are kept in the order they came, because the tests compare sequences as well as
  // contents.
  std::vector<std::string> seen;
};

// All six attributes are present, so a load reaches its end and goes on to the transfer switch.
constexpr char kFullLimits[] =
    "<banklimit remit_left=\"1000\" remit_pertime_min=\"10\" remit_pertime_max=\"5000\" remit_perday_max=\"9000\" "
    "remit_fee=\"2\" remit_fee_vip=\"1\"/>";

// Attributes are stored one by one as they are read, and the first missing one ends the load
// without undoing those before it. The transfer switch comes from catalogue entry 17 after the
// last attribute, so an incomplete element leaves it alone.
TEST(BankLimits, ReadInOrderUpToTheFirstMissingAttribute) {
  FixtureTree tree;
  WebCatalog catalog;
  catalog.entries[17] = "{\"open_transfer\": false}";
  BankService bank;
  bank.SetGameCatalog(&catalog);
  const std::string path = tree.Path("props.zip");

  tree.Write("props.zip", BankArchive(kFullLimits));
  bank.LoadLimits(path.c_str());
  EXPECT_EQ(bank.limits().remit_left, 1000);
  EXPECT_EQ(bank.limits().remit_pertime_max, 5000);
  EXPECT_EQ(bank.limits().remit_fee_vip, 1);
  EXPECT_EQ(bank.transfer_enabled(), 0);

  // remit_pertime_max missing: the first two change, the rest and the switch stay.
  catalog.entries[17] = "{\"open_transfer\": true}";
  tree.Write("props.zip", BankArchive("<banklimit remit_left=\"7\" remit_pertime_min=\"8\" remit_perday_max=\"1\" "
                                  "remit_fee=\"1\" remit_fee_vip=\"1\"/>"));
  bank.LoadLimits(path.c_str());
  EXPECT_EQ(bank.limits().remit_left, 7);
  EXPECT_EQ(bank.limits().remit_pertime_min, 8);
  EXPECT_EQ(bank.limits().remit_pertime_max, 5000);
  // The file does hold remit_perday_max="1", but it comes after the missing attribute, so the 9000
  // of the first load remains.
  EXPECT_EQ(bank.limits().remit_perday_max, 9000);
  EXPECT_EQ(bank.limits().remit_fee, 2);
  // The catalogue now says true; a 0 here shows that the switch was not read again.
  EXPECT_EQ(bank.transfer_enabled(), 0);

  // Files that change nothing.
  const std::string broken[] = {"", std::string(100, 'x'), CatalogueFile("<root><banklimit/>", 40, 10),
                                BankArchive(""), "<root>" + std::string(kFullLimits) + "</root>"};
  // The cases are an empty file, bytes that are no archive, an archive made with other size
  // arguments, a document without the element, and bare XML outside an archive. The 7 left by the
  // previous load must survive all of them.
  for (const std::string& file : broken) {
    tree.Write("props.zip", file);
    bank.LoadLimits(path.c_str());
    EXPECT_EQ(bank.limits().remit_left, 7) << file.size();
  }
  bank.LoadLimits(tree.Path("missing.zip").c_str());
  EXPECT_EQ(bank.limits().remit_pertime_min, 8);
  EXPECT_EQ(bank.transfer_enabled(), 0);
}

// Codes missing from an answer's table still open a message, with empty text, and count as
// handled. The tables differ between answers: code 4 is empty for RespSR but has a text for
// RespSetBankPwd.
TEST(BankAnswers, EachCodeShowsItsTableText) {
  RecordingBankView view;
  BankService bank;
  EXPECT_EQ(bank.OnRespHZ(V10::RespHZBody{1, 0, 0}), 0);  // no window: nothing
  bank.SetView(&view);
  const struct {
    uint16_t id;
    uint8_t code;
    const char* text;
  } cases[] = {
      {RC::RespHZ, 1, "划帐出错,请联系客服人员处理!"},   {RC::RespHZ, 12, "划帐出错,请联系客服人员处理!"},
      {RC::RespHZ, 13, "密码错误!"},                      {RC::RespHZ, 25, "错误的专区帐号!"},
      {RC::RespHZ, 15, ""},                               {RC::RespHZ, 26, ""},
      {RC::RespSR, 3, "服务端无数据库连接,请联系客服人员!"}, {RC::RespSR, 23, "超过最大限额!"},
      {RC::RespSR, 4, ""},                                {RC::RespRemit, 10, "对方玩家未开通银行帐号功能!"},
      {RC::RespRemit, 11, "输入密码不能为空! 若未设置过密码，请先设置密码后使用银行功能."},
      {RC::RespRemit, 12, ""},                            {RC::RespSetBankPwd, 4, "旧密码错误!"},
      {RC::RespSetBankPwd, 24, "没有进入房间"},           {RC::RespSetBankPwd, 7, ""},
  };
  for (const auto& c : cases) {
    // The record is emptied so that the comparison below sees this answer's calls alone.
    view.seen.clear();
    // Starts at 0, so an id that none of the branches below takes fails the check.
    int handled = 0;
    if (c.id == RC::RespHZ) handled = bank.OnRespHZ(V10::RespHZBody{c.code, 5, 6});
    if (c.id == RC::RespSR) handled = bank.OnRespSR(V10::RespSRBody{c.code, 5, 6, 0});
    if (c.id == RC::RespRemit) handled = bank.OnRespRemit(V10::RespRemitBody{c.code, 6});
    if (c.id == RC::RespSetBankPwd) handled = bank.OnRespSetBankPwd(V10::U8Body{c.code});
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(view.seen, std::vector<std::string>{"message " + std::string(c.text)}) << c.id << " " << int(c.code);
    // The refused RespHZ and RespSR bodies carry 5 and 6 as balances, so a stored value would show
    // up here.
    EXPECT_EQ(bank.wallet(), 0);  // a refusal stores nothing
  }

  view.seen.clear();
  // Both balances are above 2^32, so a 32-bit step on the way would change them.
  bank.OnRespHZ(V10::RespHZBody{0, 5000000000ll, 9000000000ll});
  EXPECT_EQ(bank.wallet(), 5000000000ll);
  EXPECT_EQ(bank.bank(), 9000000000ll);
  bank.OnRespRemit(V10::RespRemitBody{0, 8000000000ll});
  EXPECT_EQ(bank.bank(), 8000000000ll);
  // The transfer answer carries the bank balance alone, so the wallet keeps the value of the
  // answer before it.
  EXPECT_EQ(bank.wallet(), 5000000000ll);
  bank.OnRespSetBankPwd(V10::U8Body{0});
  // The order is part of the check: the first answer updates the wallet before clearing the
  // inputs, the transfer answer does so afterwards, and the password answer does not touch the
  // wallet.
  const std::vector<std::string> expected = {"success 11061", "wallet", "clear", "success 11065",
                                             "clear",         "wallet", "success 11067", "clear"};
  EXPECT_EQ(view.seen, expected);
}

// A room whose peer answers the bank requests with result 0 and 64-bit balances.
ModeRoomOptions BankRoom(int password_state) {
  ModeRoomOptions o;
  // The state is captured by copy because the function object outlives this call.
  o.adjust = [password_state](peers::RoomPeerConfig& c) {
    c.bank_result = 0;
    c.bank_wallet = 6000000000ll;
    c.bank_balance = 7000000000ll;
    c.bank_password_state = password_state;
  };
  return o;
}

// State 1 is the one that brings the password notice; 0 and -1 must give the wallet update and
// nothing else.
TEST(BankRoom, ThePasswordStateByteOpensThePasswordPageOnlyWhenSent) {
  for (int state : {-1, 0, 1}) {
    ModeRoom room(BankRoom(state));
    ASSERT_TRUE(room.Enter());
    RecordingBankView view;
    BankService& bank = room.frame()->bank();
    bank.SetView(&view);
    // The set-up's own request for the balances is answered before this one.
    bank.RequestSetPassword("", "x");
    // "clear" is the last thing a successful password answer asks for, so seeing it means that
    // earlier answers are through and the record can be emptied.
    ASSERT_TRUE(outside_test::PumpUntil([&] { return !view.seen.empty() && view.seen.back() == "clear"; }, 5000));
    view.seen.clear();
    const size_t before = room.peer().Count(RC::ReqSR);
    bank.Refresh(room.host().tree().Path("props.zip").c_str());
    ASSERT_TRUE(outside_test::PumpUntil([&] { return !view.seen.empty(); }, 5000)) << state;
    // One refresh must send exactly one balance request; the count is taken relative to those sent
    // while entering.
    EXPECT_EQ(room.peer().Count(RC::ReqSR), before + 1);
    EXPECT_EQ(bank.wallet(), 6000000000ll);
    EXPECT_EQ(bank.bank(), 7000000000ll);
    std::vector<std::string> expected = {"wallet"};
    if (state == 1) expected.push_back("password 银行密码为空，请设置密码后再使用银行功能！");
    EXPECT_EQ(view.seen, expected) << state;
    // The view is destroyed before the room, so the service must drop its pointer first.
    bank.SetView(nullptr);
  }
}

// Fetches and transfers stop at 100000000, while a deposit may use the full 32 bits. The account
// 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32 bits, so it has to be refused
// instead.
TEST(BankRoom, AmountsAtTheWireLimits) {
  ModeRoom room(BankRoom(-1));
  ASSERT_TRUE(room.Enter());
  BankService& bank = room.frame()->bank();
  const struct {
    const char* name;
    std::function<int()> request;
    uint16_t id;
    const char* fields;  // null: nothing sent
  } cases[] = {
      {"fetch at the maximum", [&] { return bank.RequestFetch(100000000, "pw"); }, RC::ReqHZ, "{1, 100000000}"},
      {"fetch above it", [&] { return bank.RequestFetch(100000001, "pw"); }, RC::ReqHZ, nullptr},
      {"deposit of 2^32 - 1", [&] { return bank.RequestDeposit(4294967295ll); }, RC::ReqHZ, "{2, 4294967295}"},
      {"deposit of 2^32", [&] { return bank.RequestDeposit(4294967296ll); }, RC::ReqHZ, nullptr},
      {"transfer at the maximum", [&] { return bank.RequestTransfer(1002, 100000000, "pw"); }, RC::ReqRemit,
       "{1002, 100000000, 0}"},
      {"transfer above it", [&] { return bank.RequestTransfer(1002, 100000001, "pw"); }, RC::ReqRemit, nullptr},
      {"account above 32 bits", [&] { return bank.RequestTransfer(4294967297ll, 5, "pw"); }, RC::ReqRemit, nullptr},
  };
  for (const auto& c : cases) {
    const size_t before = room.peer().Count(c.id);
    // A request returns 1 when it was sent and 0 when it was refused.
    EXPECT_EQ(c.request(), c.fields ? 1 : 0) << c.name;
    // A marker request behind it: once the peer has it, the request before it has arrived too.
    const size_t marks = room.peer().Count(RC::ReqSetBankPwd);
    bank.RequestSetPassword("", "x");
    ASSERT_TRUE(outside_test::PumpUntil([&] { return room.peer().Count(RC::ReqSetBankPwd) > marks; }, 5000));
    // An exact count shows both that the allowed request went out once and that a refused one left
    // nothing on the wire.
    EXPECT_EQ(room.peer().Count(c.id), before + (c.fields ? 1 : 0)) << c.name;
    // The last request is looked at only when one was expected, since a refusal adds none to look
    // at.
    if (c.fields) { EXPECT_EQ(room.peer().Last(c.id)->fields, c.fields) << c.name; }
  }
}

}  // namespace
}  // namespace room_test
