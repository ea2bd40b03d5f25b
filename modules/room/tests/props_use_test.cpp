// Props use from the room against the room peer, with the stand-in game
// client linked: the stock check, the use request, the player menu's props,
// the negative-score clearing, the loudspeakers and the reload of the props
// archive when the bank window shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "answer_room.h"
#include "bank_looks.h"
#include "peers/http_responder.h"
#include "protocol/v10/ids.h"
#include "item_view.h"
#include "room_dialogs.h"
#include "web_catalog.h"

namespace room_test {
namespace {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;

const std::string kArchive =
    "<root><propslist>"
    "<props id=\"1\" name=\"玫瑰\" propsid=\"50\"/>"
    "<props id=\"2\" name=\"\" propsid=\"51\"/>"
    "<props id=\"3\" name=\"负分清零\" propsid=\"5\"/>"
    "<props id=\"4\" name=\"小喇叭\" propsid=\"301\"/>"
    "<props id=\"5\" name=\"大喇叭\" propsid=\"304\"/>"
    "</propslist></root>";

// Begins inside the font tag, so a match needs the red colour followed directly by the whole text.
std::string Line(const std::string& text) { return "color=\"#FF0000\">" + text + "</font>"; }

class PropsUse : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(room_.ready());
    frame_ = room_.frame();
    frame_->SetServices(nullptr);  // the room's own
    room_.game().host().tree().Write("Users/props.zip", CatalogueFile(kArchive, static_cast<uint32_t>(kArchive.size())));
    ASSERT_EQ(frame_->props().library().Load(room_.game().host().tree().Path("Users/props.zip").c_str()), 1);
    // Enough of 50 for the tests and for the marker request of Sent, none of 51, one score
    // clearing and two small loudspeakers.
    Own({{50, 100}, {51, 0}, {5, 1}, {301, 2}});
    // Takes the effects of the setup out of the way, so that a test's first Mark covers its own
    // calls.
    room_.Mark();
  }
  // Replaces the whole record: props not listed are no longer owned, which a later test uses to
  // take the loudspeakers away.
  void Own(const std::vector<std::pair<uint32_t, uint32_t>>& counts) {
    V10::PlayerPropsRecord record{};
    record.props_count = static_cast<uint32_t>(counts.size());
    for (size_t i = 0; i < counts.size(); ++i) record.props_ids[i] = counts[i].first, record.props_counts[i] = counts[i].second;
    frame_->props().SetRecord(record);
  }
  // The use requests the peer has seen, once a last one (props 50 on 3/1)
  // sent after the test's own has arrived.
  std::vector<std::string> Sent() {
    const char* const kLast = "{50, 1, areaid=3;numid=1;, 50}";
    // The request sent next must raise this count, so a marker left by an earlier call can't end
    // the wait.
    const size_t before = room_.game().peer().Count(RC::ReqUseProps);
    EXPECT_EQ(frame_->UseProps(50, 1, 3, 1, nullptr), 1);
    std::vector<std::string> seen;
    auto collect = [&] {
      seen.clear();
      for (const peers::Message& m : room_.game().peer().server().recorder().Snapshot())
        if (m.id == RC::ReqUseProps) seen.push_back(m.fields);
      return seen.size() > before && seen.back() == kLast;
    };
    // Requests sent before the last one may still be on their way with it.
    EXPECT_TRUE(PumpUntil(collect, 5000));
    EXPECT_EQ(seen.back(), kLast);
    // Removes the newest marker alone; one from an earlier call in the same test would still be
    // listed.
    seen.pop_back();
    return seen;
  }
  std::string BoxText() {
    // A null text becomes "", so a missing box fails the comparison instead of building a string
    // from null.
    const char* text = ShownMessage(frame_);
    return text ? text : "";
  }

  AnswerRoom room_{[](peers::RoomPeerConfig& c) { c.use_props_result = 0; }};
  TableRoomOne::MainFrame* frame_ = nullptr;
};

TEST_F(PropsUse, AShortStockIsToldInTheChatAndTheGameAndNothingIsSent) {
  // The stock is 100, so 101 is one too many. The return value is 1 although nothing is sent, so
  // it doesn't tell a caller that the use went out.
  EXPECT_EQ(frame_->UseProps(50, 101, 3, 1002, nullptr), 1);
  EXPECT_EQ(frame_->UseProps(51, 1, 3, 1002, nullptr), 1);  // no name: "道具"
  EXPECT_EQ(frame_->UseProps(50, 0, 3, 1002, nullptr), 1);  // count 0: nothing said, nothing sent
  const AnswerRoom::Effect effect = room_.Mark();
  EXPECT_NE(effect.html.find(Line("您已经没有玫瑰道具了，请到商城购买后使用！")), std::string::npos) << effect.html;
  EXPECT_NE(effect.html.find(Line("您已经没有道具道具了，请到商城购买后使用！")), std::string::npos) << effect.html;
  // Two entries for three calls: the use with count 0 didn't reach the game either.
  ASSERT_EQ(AnswerRoom::Ids(effect), (std::vector<std::string>{"101", "101"}));
  // Skips the id "101" and one separator; the rest is the body in hexadecimal, two digits for each
  // byte.
  const std::string hex = effect.stub[0].substr(4);
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  V10::PopupRecord popup{};
  V10::ReadBody(bytes.data(), bytes.size(), &popup);
  EXPECT_STREQ(popup.title, "【系统提示】");
  EXPECT_STREQ(popup.message, "您已经没有玫瑰道具了，请到商城购买后使用！");
  // The peer saw nothing but the marker.
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PropsUse, ThePlayerMenusPropsNameTheirTargetOrSayTheyCannotBeUsed) {
  frame_->UseTargetProp(50, 7, 12345, 1);
  frame_->UseTargetProp(70, 7, 12345, 1);  // not in the props data
  const AnswerRoom::Effect effect = room_.Mark();
  EXPECT_NE(effect.html.find(Line("您选择的功能或道具暂时还无法使用！")), std::string::npos) << effect.html;
  EXPECT_EQ(frame_->GetPropCount(70), 0u);
  EXPECT_EQ(frame_->GetPropCount(301), 2u);
  // The area and the number given to UseTargetProp end up in the request's third field. Prop 70
  // produced a message and no request.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"{50, 1, areaid=7;numid=12345;, 50}"}));
}

TEST_F(PropsUse, ClearingTheScoreNeedsANegativeOneAndMarksTheRequestUntilItsAnswer) {
  // Zero is the boundary: it isn't negative, so clearing is refused.
  frame_->FindSelf()->info.score = 0;
  EXPECT_EQ(frame_->ClearNegativeScore(), 0);
  EXPECT_NE(room_.Mark().html.find(Line("您的积分不为负数，不可使用负分清零功能！")), std::string::npos);
  EXPECT_FALSE(frame_->clearing_negative_score());
  EXPECT_TRUE(Sent().empty());

  frame_->FindSelf()->info.score = -3;
  frame_->OnNotify(frame_, TableRoomOne::kNotifyScoreReset, 0, 0);  // the toolbar's 0x402
  EXPECT_TRUE(frame_->clearing_negative_score());
  // The flag is set as soon as the request goes out, and pumping is needed for the answer that
  // drops it.
  ASSERT_TRUE(PumpUntil([&] { return !frame_->clearing_negative_score(); }, 5000)) << "the answer 11053 clears it";
  // The answer to the earlier request of Sent() may be the one that came
  // first: wait for the peer to have seen this request too.
  PumpUntil([&] { return room_.game().peer().Last(RC::ReqUseProps)->fields == "{5, 1, , 5}"; }, 5000);
  // Clearing the score names no target, so the third field is empty.
  EXPECT_EQ(room_.game().peer().Last(RC::ReqUseProps)->fields, "{5, 1, , 5}");
}

TEST_F(PropsUse, TheSmallLoudspeakerOpensItsDialogAndSendsItsText) {
  frame_->OnCommand(WM_COMMAND, TableRoomOne::kCommandSmallLoudspeaker, 0);
  TableRoomOne::LoudspeakerDialog* dialog = frame_->loudspeaker_dialog();
  ASSERT_TRUE(dialog->IsVisible());
  // The 2 is the stock of props 301 set in SetUp.
  EXPECT_STREQ(dialog->prompt()->GetText(), "你目前还剩下2个小喇叭。");
  dialog->edit()->SetText("大家好", 0, FALSE);
  dialog->Send();  // 0x411 with the text
  // The third field, which holds the target for other props, carries the text to be announced.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"{301, 1, 大家好, 301}"}));

  // With no 301 left, the same command gives a message box in place of the dialog.
  Own({{50, 100}});
  frame_->OnCommand(WM_COMMAND, TableRoomOne::kCommandSmallLoudspeaker, 0);
  EXPECT_EQ(BoxText(), "您已经没有小喇叭了,请到道具商店购买后再使用!");
  frame_->OnCommand(WM_COMMAND, TableRoomOne::kCommandLargeLoudspeaker, 0);
  EXPECT_EQ(BoxText(), "您已经没有大喇叭了,请到道具商店购买后再使用!");
}

TEST_F(PropsUse, TheLargeLoudspeakersPageGetsItsPropsId) {
  peers::HttpResponder server;
  server.Answer("/speaker", peers::HttpAnswer{200, "text/html", "<html><body>speaker</body></html>", {}});
  WebCatalog catalog;
  // The frame fills in the three placeholders before it opens the page, which it looks up under
  // key 25.
  catalog.entries[25] = server.Url("/speaker") + "?props={PROPSID}&game={GAMEID}&room={ROOMID}";
  frame_->SetGameCatalog(&catalog);
  // One 304 is needed, as without stock the command ends in a message box and no page is asked
  // for.
  Own({{50, 100}, {304, 1}});
  frame_->OnCommand(WM_COMMAND, TableRoomOne::kCommandLargeLoudspeaker, 0);
  ASSERT_TRUE(PumpUntil([&] { return !server.Requests().empty(); }, 10000));
  // The expected ids come from the record of the entered room, so the check doesn't depend on the
  // fixture's numbers.
  const RoomRecord& entered = frame_->GetEnteredRoomRecord();
  EXPECT_EQ(server.Requests()[0].query, "props=304&game=" + std::to_string(entered.game_id) +
                                            "&room=" + std::to_string(entered.room_id));
  HWND window = frame_->command_state().loudspeaker_window->GetWindow();
  EXPECT_TRUE(IsWindowVisible(window));
  RECT rect{};
  // The client area is measured because the 370 x 250 leave out any window frame.
  GetClientRect(window, &rect);
  EXPECT_EQ(rect.right - rect.left, 370);
  EXPECT_EQ(rect.bottom - rect.top, 250);
  // The frame was given the address of a local catalogue, so the host's one is set again before
  // that goes out of scope.
  frame_->SetGameCatalog(&room_.game().host().catalog);
}

TEST_F(PropsUse, ShowingTheBankReloadsTheArchiveWhenTheWalletIsNotTheOwnMoney) {
  ASSERT_TRUE(AddBankLooks());
  const size_t before = room_.game().peer().Count(RC::ReqSR);
  // Wallet and money start out equal, so that opening the window the first time asks for nothing.
  frame_->FindSelf()->info.money = frame_->bank().wallet();
  frame_->OnNotify(frame_, TableRoomOne::kNotifyBank, 0, 0);
  frame_->ShowBankWindow(0);
  // Changed while the window is hidden: the comparison is made when the bank is shown again, and a
  // difference of 1 is enough.
  frame_->FindSelf()->info.money = frame_->bank().wallet() + 1;
  frame_->ShowBankWindow(1);
  ASSERT_TRUE(PumpUntil([&] { return room_.game().peer().Count(RC::ReqSR) == before + 1; }, 5000));
  // Leaves time for a second request to arrive, so the count below proves that there was exactly
  // one.
  PumpFor(200);
  EXPECT_EQ(room_.game().peer().Count(RC::ReqSR), before + 1);
}

}  // namespace
}  // namespace room_test
