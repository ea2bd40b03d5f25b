// Room modes against the room peer: the bank button, the desks, the queue
// and sign-up flow with its prompt and status window, and the anti-cheat
// page of mode 200.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QrLib/Controls/QrMsgWnd.h"
#include "controls/anti_cheat_page.h"
#include "chat_window_fixture.h"
#include "mode_room.h"
#include "platform/page/browser.h"
#include "protocol/v10/ids.h"
#include "table_view.h"

namespace room_test {
namespace {

namespace RC = Protocol::V10::Game::RoomClient;
using namespace TableRoomOne;
using outside_test::PumpFor;
using outside_test::PumpUntil;

// The steps form one chain on a single room: entering shows the prompt, OK sends the request, the
// answer hides the bank button, and two seat cues sit the player down and stand him up again. Each
// step waits for the effect of the one before, so reordering them breaks the later checks.
TEST(RoomModes, AQueueRoomHidesTheSeatButtonsMasksThePlayersAndQueuesOnOk) {
  ModeRoomOptions o;
  o.mode = 3;
  o.join_queue_result = 0;
  ModeRoom room(o);
  ASSERT_TRUE(room.peer().started());
  ASSERT_TRUE(room.Enter());
  MainFrame* frame = room.frame();
  for (uint32_t c : {kCommandScoreReset, kCommandJoin, kCommandFind, kCommandOwnTable, kCommandTableSettings})
    EXPECT_FALSE(room.ButtonShown(c)) << c;
  EXPECT_TRUE(room.ButtonShown(kCommandBank)) << "bank setting 2";
  EXPECT_TRUE(room.ButtonShown(kCommandExit));
  EXPECT_TRUE(room.services.Has("mask 1"));
  EXPECT_TRUE(room.LogHas("房间模式：随机排坐模式"));
  EXPECT_FALSE(frame->table_view()->container()->IsEnabled());
  // The desks are still created in this mode; it is their container that is disabled.
  ASSERT_EQ(frame->table_view()->desks().size(), 3u);
  EXPECT_EQ(BoxText(frame), kQueuePrompt);

  // OK queues: the status window and 11351 {0}; the answer hides the bank.
  room.PressOk();
  EXPECT_EQ(room.Status(), "正在排队中");
  // The request reaches the peer through the message loop, so the count is polled for up to five
  // seconds instead of being read at once.
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(RC::ReqUserJoinQueue) == 1; }, 5000));
  EXPECT_EQ(room.peer().Last(RC::ReqUserJoinQueue)->fields, "{0}");
  ASSERT_TRUE(PumpUntil([&] { return room.LogHas("加入排队成功。"); }, 5000));
  EXPECT_FALSE(room.ButtonShown(kCommandBank));
  EXPECT_TRUE(room.services.Has("bank 0"));

  // Seated by the server: playing; standing again: the prompt once more.
  peers::SeatOnCue(room.cues(), 3, 1001, 1, 2, 1);
  // The cue gives state 1, table 2 and chair 1, and the player's record changes once the notice
  // has been pumped through. The chair looked up below is the same pair, 2 and 1.
  ASSERT_TRUE(PumpUntil([&] { return frame->FindSelf()->info.state == 1; }, 5000));
  EXPECT_EQ(room.Status(), "正在游戏中");
  EXPECT_EQ(frame->table_view()->GetChairPlayer(2, 1), frame->FindSelf());
  // The box is hidden by hand so that the prompt found after standing up must come from a new
  // showing and not from the first one.
  frame->message_box()->Show(FALSE);
  // State 0 comes with 0xFFFF and 0xFF in the places where the earlier cue had table 2 and chair
  // 1.
  peers::SeatOnCue(room.cues(), 3, 1001, 0, 0xFFFF, 0xFF);
  ASSERT_TRUE(PumpUntil([&] { return frame->FindSelf()->info.state == 0; }, 5000));
  EXPECT_EQ(BoxText(frame), kQueuePrompt);
  EXPECT_EQ(room.Status(), "");
  EXPECT_EQ(frame->table_view()->GetChairPlayer(2, 1), nullptr);
  EXPECT_TRUE(room.ButtonShown(kCommandBank)) << "the room's bank setting again";
}

TEST(RoomModes, RefusedQueueAnswersShowTheirTextOrOnlyHideTheStatus) {
  // A fresh room is built for each text, so the second refusal does not inherit a box or a status
  // from the first.
  for (const std::string text : {"队列已满", ""}) {
    ModeRoomOptions o;
    o.mode = 3;
    o.join_queue_result = 1;
    o.queue_message = text;
    ModeRoom room(o);
    ASSERT_TRUE(room.Enter());
    MainFrame* frame = room.frame();
    room.PressOk();
    EXPECT_EQ(room.Status(), "正在排队中");
    ASSERT_TRUE(PumpUntil([&] { return room.LogHas("加入排队失败。"); }, 5000)) << text;
    // The status window empties for both texts; what differs is whether the message box opens.
    EXPECT_EQ(room.Status(), "") << text;
    EXPECT_EQ(BoxText(frame), text) << "no box for an empty text";
    // With an empty text there is no box whose OK could be pressed, so the second press belongs to
    // the refusal with a text.
    if (text.empty()) continue;
    room.PressOk();  // 16435: the prompt again
    EXPECT_EQ(BoxText(frame), kQueuePrompt);
    EXPECT_TRUE(room.LogHas("显示请求加入排队面板"));
  }
}

TEST(RoomModes, TheModesLogTheirNameAndOnlyTheSeatModesTakeInput) {
  struct Case {
    uint16_t mode;
    const char* log;
    bool input;
  };
  // Modes 0 and 4 share one log line, and 7 stands for a mode the room does not know. The bank
  // setting is 5 throughout, which hides the button that setting 2 shows in the queue room.
  const Case cases[] = {{0, "房间模式：单个立即启动模式，一个人自己点了开始就开始了", true},
                        {4, "房间模式：单个立即启动模式，一个人自己点了开始就开始了", true},
                        {1, "房间模式：全员同时启动模式，满桌的人都点了开始", true},
                        {2, "房间模式：所有在的玩家都开始了, 开始的玩家数目大于等于2", true},
                        {7, "房间模式：未知模式", false}};
  for (const Case& c : cases) {
    ModeRoomOptions o;
    o.mode = c.mode;
    o.bank = 5;
    ModeRoom room(o);
    ASSERT_TRUE(room.Enter());
    EXPECT_TRUE(room.LogHas(c.log)) << c.mode;
    EXPECT_FALSE(room.ButtonShown(kCommandBank)) << "bank setting 5";
    EXPECT_TRUE(room.ButtonShown(kCommandJoin)) << c.mode;
    EXPECT_EQ(BoxText(room.frame()), "") << c.mode;
    // A false flag skips this check; it does not expect the container to be disabled.
    if (c.input) { EXPECT_TRUE(room.frame()->table_view()->container()->IsEnabled()) << c.mode; }
    EXPECT_EQ(room.frame()->table_view()->desks().size(), 3u);
  }
}

// Entering still succeeds without the record. The room logs the ID it looked for, 5, and leaves
// the desk list empty.
TEST(RoomModes, AMissingRoomInformationRecordCreatesNoDesks) {
  ModeRoomOptions o;
  o.room_info = false;
  ModeRoom room(o);
  ASSERT_TRUE(room.Enter());
  EXPECT_TRUE(room.LogHas("未找到指定房间(ID:5)的房间数据"));
  EXPECT_TRUE(room.frame()->table_view()->desks().empty());
}

// The theme's page records the chair count and whether window.external answered.
constexpr char kAntiCheatPage[] =
    "<html><body><div id=\"n\">none</div><div id=\"x\">-</div>"
    "<a href=\"tableroom:cmd=signup;go\">sign up</a><a href=\"other.html\">other</a>"
    "<script>function SetChairCount(n) { document.getElementById('n').innerHTML = 'chairs ' + n; }"
    "var r = 'refused'; try { window.external.SignUp(); r = 'called'; } catch (e) {}"
    "document.getElementById('x').innerHTML = r;</script></body></html>";

TEST(RoomModes, AnAntiCheatRoomShowsItsPageAndSignsUpOnlyByTheLink) {
  ModeRoomOptions o;
  o.mode = 200;
  o.seats = 3;
  o.signup_result = 0;
  ModeRoom room(o);
  // OLE is initialised on this thread before Enter creates the view that hosts the browser.
  OleInitialize(nullptr);
  // Both page files and the page root have to be in place before Enter, because the view loads
  // index.html while the room is being entered.
  room.host().tree().Write("Theme/PreventCheat/index.html", kAntiCheatPage);
  room.host().tree().Write("Theme/PreventCheat/other.html", "<html><body>other</body></html>");
  platform::com::AddPageRoot(room.host().tree().root());
  ASSERT_TRUE(room.Enter());
  AntiCheatPage* page = room.frame()->anti_cheat_page();
  ASSERT_NE(page, nullptr);
  EXPECT_STREQ(page->GetName(), "防作弊视图");
  EXPECT_TRUE(page->IsVisible());
  ASSERT_NE(page->shell(), nullptr);
  platform::com::BrowserEngine* engine = ChatWindowTest::Engine(page->shell());
  ASSERT_NE(engine, nullptr);
  // The element reads "none" until SetChairCount is called, so "chairs 3" shows both that the page
  // has loaded and that the seat option of 3 was passed to it.
  ASSERT_TRUE(PumpUntil([&] { return engine->ElementHtml("n") == "chairs 3"; }, 5000)) << engine->ElementHtml("n");
  // The element starts as "-" and the script writes "called" if window.external.SignUp goes
  // through. "refused" therefore means that the script ran and the call threw.
  EXPECT_EQ(engine->ElementHtml("x"), "refused");
  EXPECT_EQ(BoxText(room.frame()), kQueuePrompt);

  engine->ClickLink("tableroom:cmd=signup;go");
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(RC::ReqPreventCheatSignup) == 1; }, 5000));
  // This mode signs up with its own request instead of the queue request of mode 3, yet it shares
  // the status text and the success log line.
  EXPECT_EQ(room.peer().Last(RC::ReqPreventCheatSignup)->fields, "{0, 0, 0, 1}");
  EXPECT_EQ(room.Status(), "正在排队中");
  ASSERT_TRUE(PumpUntil([&] { return room.LogHas("加入排队成功。"); }, 5000));
  EXPECT_NE(engine->Url().find("index.html"), std::string::npos) << "the sign-up link does not navigate";

  // The prompt's OK signs up as well.
  room.PressOk();
  // The count covers the whole room, so 2 is one request from the link and one from the prompt.
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(RC::ReqPreventCheatSignup) == 2; }, 5000));

  engine->ClickLink("other.html");
  ASSERT_TRUE(PumpUntil([&] { return engine->Url().find("other.html") != std::string::npos; }, 5000));
  // This is read after the ordinary link has finished navigating, so a sign-up caused by that
  // click would have had time to appear as a third request.
  EXPECT_EQ(room.peer().Count(RC::ReqPreventCheatSignup), 2u);
}

// One object is used throughout and its count starts at 0: the successful query raises it to 1 and
// Release brings it back to 0. The object lives on the stack, so reaching zero must not delete it.
TEST(AntiCheatPageExternal, AnswersOnlyIDispatchAndImplementsNothing) {
  RefusingDispatch external;
  void* out = nullptr;
  EXPECT_EQ(external.QueryInterface(IID_IDispatch, &out), S_OK);
  EXPECT_EQ(out, static_cast<IDispatch*>(&external));
  EXPECT_EQ(external.references(), 1u);
  // Even IUnknown is refused. The pointer still holds the object from the first query, so the null
  // check below shows that a refusal overwrites it.
  EXPECT_EQ(external.QueryInterface(IID_IUnknown, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  DISPID id = 0;
  LPOLESTR names[1] = {nullptr};
  EXPECT_EQ(external.GetIDsOfNames(IID_NULL, names, 1, 0, &id), E_NOTIMPL);
  EXPECT_EQ(external.Invoke(1, IID_NULL, 0, 0, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
  ITypeInfo* info = nullptr;
  EXPECT_EQ(external.GetTypeInfo(0, 0, &info), E_NOTIMPL);
  EXPECT_EQ(external.Release(), 0u);
}

}  // namespace
}  // namespace room_test
