// The room's answers against the room peer with the stand-in game client
// linked: what each shows in the public chat, what reaches the client and
// what the room asks of the server; the chat input's command texts and the
// server broadcasts.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "answer_room.h"
#include "notices/notice_strip.h"
#include "protocol/v10/ids.h"

namespace room_test {
namespace {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;

// The nickname carries markup, so each row that expects this player's name on the page also checks
// that the name is escaped there.
constexpr char kOther[] = "<i>B</i>";
const std::string kOtherShown = "【&lt;i&gt;B&lt;/i&gt;】";

// Sets up the peer before the room links. The score of 50 gives "use 0 of 5" something to clear:
// starting from 0, its later check for a score of 0 would pass without any change. The second
// player, area 3 and number 1002, is the other party of the hint rows and sits at table 2, which
// "hint at the own table" relies on.
void AddOther(peers::RoomPeerConfig& c) {
  c.players[0].score = 50;
  V10::PlayerInfoRecord p{};
  p.area_id = 3, p.number_id = 1002, p.table = 2, p.seat = 0, p.state = 1;
  std::strcpy(p.nickname, kOther);
  c.players.push_back(p);
}

// Takes two digits per byte, so "0a1f" gives 0x0a, 0x1f. A single digit left at the end is
// dropped, and a pair such as "zz" makes std::stoul throw.
std::vector<uint8_t> Unhex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

struct Row {
  std::string name;
  std::function<void(peers::RoomCues&)> push;
  // Each text is searched for on its own, so neither their order nor extra html fails a row. An
  // empty list would check nothing; a row that must leave the page alone needs the one empty
  // string.
  std::vector<std::string> shown;     // texts the page must hold ("" alone: nothing added)
  // Compared as a whole list: an extra, absent or reordered message fails the row.
  std::vector<std::string> stub_ids;  // what the client received, in order
};

// The sender is the player AddOther seats, area 3 and number 1002. For the default colour the
// "chat kind 3" row expects #12B456 on the page, not #123456: the middle byte 34 comes out as B4.
V10::ChatMsgBody Chat(uint8_t kind, const char* text, uint32_t colour = 0xFF123456u) {
  V10::ChatMsgBody c{};
  c.kind = kind, c.a = colour, c.b = 3, c.c = 1002;
  std::strcpy(c.text, text);
  return c;
}
V10::RespUsePropsBody Use(uint8_t result, uint32_t props_id) {
  V10::RespUsePropsBody u{};
  u.result = result, u.props_id = props_id, u.value_a = 1;
  return u;
}
// Both areas are 3, so the numbers alone pick the players: 1001 is the own player and 1002 the one
// from AddOther, while 5555 matches neither.
V10::HintUsePropsBody Hint(uint32_t sender, uint32_t receiver, uint32_t props_id, uint32_t count, const char* text = "") {
  V10::HintUsePropsBody h{};
  h.sender_area = 3, h.sender_number = sender, h.receiver_area = 3, h.receiver_number = receiver;
  h.props_id = props_id, h.count = count;
  std::strcpy(h.text, text);
  return h;
}
// The lambda keeps its own copy of the body, because the rows are pushed long after the
// temporaries they were built from are gone. Nothing ties the id to the body's type; the caller
// has to pair them.
template <class Body>
std::function<void(peers::RoomCues&)> Push(uint16_t id, Body body) {
  return [id, body](peers::RoomCues& cues) { cues.PushBody(id, body); };
}
// Runs from the colour attribute to the closing tag, so a match proves both the colour and that
// the element holds nothing but this text. Line("") therefore demands an empty coloured line,
// unlike a bare "" in a row, which demands no output.
std::string Line(const std::string& text, const char* colour = "#FF0000") {
  return "color=\"" + std::string(colour) + "\">" + text + "</font>";
}

// All rows run in one room, in order, and what one changes (score, seat, charm) stays for the
// next. A new row has to fit the state left by those before it.
TEST(RoomAnswers, EachAnswerShowsRelaysAndAsksWhatItShould) {
  AnswerRoom room(AddOther);
  ASSERT_TRUE(room.ready());
  const std::string catalogue = "<root><propslist><props propsid=\"101\" name=\"玫瑰\"/></propslist></root>";
  // The catalogue names props 101 alone. That is why result 12 for 101 reads "使用玫瑰道具失败" while the
  // same result for 77 falls back to the text without a name.
  room.game().host().tree().Write("props.zip", CatalogueFile(catalogue, static_cast<uint32_t>(catalogue.size())));
  ASSERT_EQ(room.frame()->props().library().Load(room.game().host().tree().Path("props.zip").c_str()), 1);
  room.Mark();  // what came before the rows

  // The index is the result code of the kick answer, 0 to 7; reordering the texts breaks the rows
  // built from them below. Code 9 lies past the table and is expected to give an empty line.
  const char* const kicks[] = {"您成功将对方踢出本桌！",      "踢人失败，您不是VIP成员！",     "踢人失败，您还没有坐下！",
                               "踢人失败，对方未与你同桌！",  "踢人失败，游戏开始后禁止踢人！", "踢人失败，对方为VIP会员！",
                               "踢人失败，您不能踢出自己！",  "踢人失败！"};
  // With a result other than 0 the line comes from the popup's own message; the "trust 0" row
  // sends an all-zero body and expects the fixed success text instead.
  V10::RespDoTrustOptBody trust_failed{};
  trust_failed.result = 1;
  trust_failed.popup = V10::PopupRecord::RoomDefault();
  std::strcpy(trust_failed.popup.message, "托管失败");
  std::vector<Row> rows = {
      {"chat kind 0", Push(V10::ChatMsg, Chat(0, "hi")), {""}, {"107"}},
      {"chat kind 1", Push(V10::ChatMsg, Chat(1, "hi")), {""}, {"107"}},
      {"chat kind 2", Push(V10::ChatMsg, Chat(2, "系统说")), {Line("系统说")}, {"11254"}},
      {"chat kind 3", Push(V10::ChatMsg, Chat(3, "<b>x</b>")), {"&lt;b&gt;x&lt;/b&gt;", "#12B456"}, {}},
      {"a room chat command", Push(V10::ChatMsg, Chat(3, "CMD:CHAT:ROOM:hello")), {""}, {}},
      {"a server chat command", Push(V10::ChatMsg, Chat(0, "CMD:CHAT:SERVER: x")), {""}, {}},
      {"kick 9", Push(RC::RespVipKickUser, V10::U8Body{9}), {Line("")}, {"101"}},
      {"trust 0", Push(RC::RespDoTrustOpt, V10::RespDoTrustOptBody{}), {Line("设置托管状态成功.")}, {}},
      {"trust 1", Push(RC::RespDoTrustOpt, trust_failed), {Line("托管失败")}, {}},
      {"use 0 of 50", Push(RC::RespUseProps, Use(0, 50)), {""}, {"11053"}},
      {"use 0 of 5", Push(RC::RespUseProps, Use(0, 5)), {Line("负分清零使用成功，您的积分已清零！")}, {"101", "11053"}},
      {"use 0 of 101", Push(RC::RespUseProps, Use(0, 101)), {Line("您成功的使用了玫瑰道具！")}, {"101", "11053"}},
      {"use 12", Push(RC::RespUseProps, Use(12, 101)), {Line("使用玫瑰道具失败！(#12)")}, {"101", "11053"}},
      {"use 12 unknown", Push(RC::RespUseProps, Use(12, 77)), {Line("使用道具失败！(#12)")}, {"101", "11053"}},
      {"use 30", Push(RC::RespUseProps, Use(30, 5)), {Line("您的积分未小于零分，无法使用负分清零功能！")}, {"101", "11053"}},
      {"use 6", Push(RC::RespUseProps, Use(6, 101)), {Line("您的元宝不足无法购买该物品！")}, {"101", "11053"}},
      {"hint to oneself", Push(RC::HintUseProps, Hint(1002, 1002, 50, 1)),
       {Line(kOtherShown + "送给自己一朵鲜花，自己增加1点魅力值。")}, {"11056"}},
      {"hint to the own player", Push(RC::HintUseProps, Hint(1002, 1001, 51, 1)),
       {Line(kOtherShown + "送给您一颗钻石，您增加10点魅力值。")}, {"11056"}},
      {"own hint to oneself", Push(RC::HintUseProps, Hint(1001, 1001, 70, 1)),
       {Line("您扔给自己一个鸡蛋，自己减少1点魅力值。")}, {"11056"}},
      {"hint of other props", Push(RC::HintUseProps, Hint(1001, 1002, 999, 3)),
       {Line("您为" + kOtherShown + "使用了3个道具。")}, {"11056"}},
      {"spoken hint", Push(RC::HintUseProps, Hint(1002, 0, 301, 1, "<u>hey</u>")),
       {Line(kOtherShown + "说:&lt;u&gt;hey&lt;/u&gt;", "#0000FF"), "tag_sbugle.gif"}, {"11056"}},
      {"hint of a stranger", Push(RC::HintUseProps, Hint(5555, 1001, 50, 1)), {""}, {"11056"}},
      {"hint at the own table",
       [](peers::RoomCues& cues) {
         // The seat change has to come before the hint. With both players at one table the client
         // gets 101 ahead of 11056, where the hint rows above get 11056 alone. Both pushes fall
         // under one Mark, and the own player keeps this seat for the rows that follow.
         cues.PushBody(RC::PlayerStateInfo, V10::PlayerStateInfoBody{2, 0, 2, 1, 3, 1001});  // sits at B's table
         cues.PushBody(RC::HintUseProps, Hint(1001, 1002, 50, 1));
       },
       {Line("您送给" + kOtherShown + "一朵鲜花，" + kOtherShown + "增加1点魅力值。")}, {"101", "11056"}},
      {"props data", Push(RC::RespPlayerPropsData, V10::PlayerPropsRecord{}), {""}, {"11051"}},
      {"attribute update", Push(RC::RptAttUpdate, V10::RptAttUpdateBody{1002, 3, 7, 8, 0, {}}), {""}, {"11054"}},
      {"timed props", Push(RC::OtherTimeProps, V10::OtherTimePropsBody{3, 1002, 0, {}, {}}), {""}, {"11055"}},
  };
  for (uint8_t result = 0; result < 8; ++result)
    rows.push_back({"kick " + std::to_string(result), Push(RC::RespVipKickUser, V10::U8Body{result}),
                    {Line(kicks[result])}, {"101"}});

  for (const Row& row : rows) {
    row.push(room.cues());
    // Mark hands over what has gathered since the previous Mark, so it is called exactly once per
    // row; a second call here would lose output, and a skipped one would charge it to the next
    // row.
    const AnswerRoom::Effect effect = room.Mark();
    // The empty text needs its own branch: find("") succeeds on any page, so the search below
    // could never show that nothing was added.
    if (row.shown.size() == 1 && row.shown[0].empty()) {
      EXPECT_EQ(effect.html, "") << row.name;
    } else {
      for (const std::string& text : row.shown) EXPECT_NE(effect.html.find(text), std::string::npos) << row.name << "\n" << effect.html;
    }
    EXPECT_EQ(AnswerRoom::Ids(effect), row.stub_ids) << row.name;
    if (row.name == "kick 9") {
      ASSERT_EQ(effect.stub.size(), 1u);
      V10::PopupRecord popup{};
      // Skips four hex digits, the two bytes ahead of the popup record. The size check above
      // guards the index.
      const std::vector<uint8_t> bytes = Unhex(effect.stub[0].substr(4));
      V10::ReadBody(bytes.data(), bytes.size(), &popup);
      EXPECT_STREQ(popup.title, "【系统提示】");
      EXPECT_STREQ(popup.message, "");
    }
    // Finding the escaped text does not rule out a raw copy beside it, so the raw tag is looked
    // for as well.
    if (row.name == "chat kind 3") { EXPECT_EQ(effect.html.find("<b>"), std::string::npos); }
    if (row.name == "use 0 of 5") { EXPECT_EQ(room.frame()->FindSelf()->info.score, 0); }
    // This row leaves the page untouched, so the player's stored charm is checked too: the 7 of
    // the pushed body.
    if (row.name == "attribute update") { EXPECT_EQ(room.frame()->FindPlayer(1002, 3)->charm, 7); }
  }
}

TEST(RoomAnswers, AnIpLimitOfOneSendsTheOptionBlockAtEveryEntry) {
  const struct {
    const char* config;
    size_t sent;
  } cases[] = {{"[SIGNINPANEL]\r\nIPLimit=1\r\n", 2}, {"[SIGNINPANEL]\r\nIPLimit=0\r\n", 0}, {"[OTHER]\r\nx=1\r\n", 0}};
  for (const auto& c : cases) {
    GameRoom room;
    room.host().tree().Write("Area/Config/Config.ini", c.config);
    ASSERT_TRUE(PumpUntil([&] { return room.frame()->session_state() == 7; }, 10000));
    for (int entry = 0; entry < 2; ++entry) room.cues().PushBody(RC::EnterRoomFinish, V10::U32Body{kRoomId});
    // The first entry chooses the channel server; the second follows it.
    ASSERT_TRUE(PumpUntil([&] { return room.frame()->current_channel_server() != nullptr; }, 5000));
    // Where no request is expected there is no event to wait for. The extra pumping gives a late
    // or surplus request time to arrive before the exact count.
    PumpFor(300);
    EXPECT_EQ(room.peer().Count(RC::ReqPlayerOption), c.sent) << c.config;
    if (c.sent) { EXPECT_EQ(room.peer().Last(RC::ReqPlayerOption)->fields, "{1}"); }
  }
}

// The entry's finish reloads the room page where the room shows one; a
// room without a page (the view hidden) keeps its table view whole.
TEST(RoomAnswers, TheEntrysFinishReloadsOnlyARoomPageThatShows) {
  for (const bool page : {false, true}) {
    GameRoom room;
    ASSERT_TRUE(PumpUntil([&] { return room.frame()->session_state() == 7; }, 10000));
    // The view's state is set before the finish is pushed, since that state is what the finish has
    // to respect. The channel server chosen below is the sign that the finish was handled.
    room.frame()->room_web_view()->Show(page);
    room.cues().PushBody(RC::EnterRoomFinish, V10::U32Body{kRoomId});
    ASSERT_TRUE(PumpUntil([&] { return room.frame()->current_channel_server() != nullptr; }, 5000));
    EXPECT_EQ(room.frame()->room_web_view()->IsVisible() != 0, page) << "page " << page;
  }
}

TEST(RoomCommands, CommandWordsSendTheirRequests) {
  GameRoom room;
  ASSERT_TRUE(PumpUntil([&] { return room.frame()->session_state() == 7; }, 10000));
  TableRoomOne::MainFrame* frame = room.frame();
  // A 700-byte room chat with a double-byte character over byte 500.
  std::string long_chat = "CMD:CHAT:ROOM:" + std::string(485, 'a');
  while (long_chat.size() < 700) long_chat += "中";
  // A result of 1 means the text was taken as a command, 0 that it was not. Case counts,
  // "CMD:HELPER" must match to its end (a trailing space gives 0), but "CMD:TRUST:ON!" still
  // passes with text after the word.
  const struct {
    std::string text;
    int result;
  } cases[] = {{"CMD:HELPER", 1},         {"CMD:HELPER ", 0},       {"cmd:trust:on", 0},  {"hello", 0},
               {"", 0},                   {"CMD:TRUST:ON!", 1},     {"CMD:TRUST:OFF", 1}, {long_chat, 1},
               {"CMD:CHAT:SERVER:hi", 1}, {"CMD:DEBUG:ON x", 1},    {"cmd:chat:room:x", 0}};
  for (const auto& c : cases) EXPECT_EQ(frame->HandleCommandText(c.text.c_str()), c.result) << c.text;
  EXPECT_EQ(frame->HandleCommandText(nullptr), 0);
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(V10::ChatMsg) == 2; }, 5000));
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(RC::ReqDoTrustOpt) == 2; }, 5000));
  std::vector<std::string> chats, trusts;
  for (const peers::Message& m : room.peer().Of(1)) {
    if (m.id == V10::ChatMsg) chats.push_back(m.fields);
    if (m.id == RC::ReqDoTrustOpt) trusts.push_back(m.fields);
  }
  // The prefix's 14 bytes and 485 letters make 499, so the first double-byte character takes
  // offsets 499 and 500. A cut at 500 bytes would keep half of it; the expected chat stops at 499,
  // prefix included.
  const std::string first_500 = long_chat.substr(0, 499);  // the character at 499 would split
  EXPECT_EQ(chats, (std::vector<std::string>{"{2, " + std::to_string(0xFF008080u) + ", 3, 1001, " + first_500 + "}",
                                             "{3, " + std::to_string(0xFFFF8040u) + ", 3, 1001, CMD:CHAT:SERVER:hi}"}));
  EXPECT_EQ(trusts, (std::vector<std::string>{"{1}", "{0}"}));

  // Through the chat input's notification: reconnecting.
  const char relink[] = "CMD:RELINK";
  // The length passed is 10, without the terminating zero.
  frame->OnNotify(nullptr, TableRoomOne::kNotifyChatText, sizeof relink - 1, reinterpret_cast<LPARAM>(relink));
  // The second PlayerConnect is the reconnection; the first came with the room's own entry.
  ASSERT_TRUE(PumpUntil([&] { return room.peer().Count(RC::PlayerConnect) == 2; }, 10000));
  EXPECT_FALSE(room.peer().Of(2).empty());
}

// Mode and count go in as raw JSON, so "3" makes a number and "\"3\"" a string, which lets the
// refused cases vary the type. The comment inside is in every text built here, so the accepted
// broadcasts also prove that the parser takes comments.
std::string Broadcast(int type, const char* mode, const char* count, int timer, const char* text) {
  return std::string("{\"broadcast\": {\"type\": ") + std::to_string(type) + ", \"display\": {\"mode\": " + mode +
         "}, /* a comment */ \"groups\": {\"viponly\": true}, \"time\": \"x\", \"repeat\": {\"count\": " + count +
         ", \"timer\": " + std::to_string(timer) + "}, \"messages\": {\"title\": \"t%20x\", \"text\": \"" + text +
         "\"}}}";
}

TEST(RoomBroadcasts, ModeThreeRepeatsTheTextAsASystemLine) {
  AnswerRoom room({}, false);
  ASSERT_TRUE(room.ready());
  TableRoomOne::MainFrame* frame = room.frame();
  TableRoomOne::NoticeStrip* board = frame->notice_board();
  ASSERT_NE(board, nullptr);
  room.Mark();
  const struct {
    const char* name;
    std::string json;
    size_t scheduled;
  } refused[] = {
      {"mode 2", Broadcast(1, "2", "1", 1, "x"), 0},
      {"count 101", Broadcast(1, "3", "101", 1, "x"), 0},
      {"count 0", Broadcast(1, "3", "0", 1, "x"), 0},
      {"mode as a string", Broadcast(1, "\"3\"", "1", 1, "x"), 0},
      {"count as a string", Broadcast(1, "3", "\"5\"", 1, "x"), 0},
      {"broadcast not an object", "{\"broadcast\": [1, 2]}", 0},
      {"invalid", "{\"broadcast\": ", 0},
  };
  for (const auto& r : refused) {
    frame->OnBroadcastJson(r.json.c_str());
    // Nothing is ever scheduled in this loop, so each case is checked against an empty board and a
    // notice let through by one would fail those after it too.
    EXPECT_EQ(board->notices().size(), r.scheduled) << r.name;
  }
  EXPECT_NE(TakeLog().find("json error: "), std::string::npos);
  EXPECT_EQ(frame->session_state(), 7);
  EXPECT_EQ(room.Mark().html, "");

  // Decoded and converted; two showings a minute apart stay scheduled.
  frame->OnBroadcastJson(Broadcast(2, "3", "2", 60, "%E4%BD%A0+a").c_str());
  // An assertion that stops the test, as front() below needs a notice. The text's bytes E4 BD A0
  // are 你 in UTF-8 and the plus sign becomes a space; the timer of 60 seconds becomes 60000 ms.
  ASSERT_EQ(board->notices().size(), 1u);
  EXPECT_STREQ(board->notices().front().text, "你 a");
  EXPECT_EQ(board->notices().front().interval_ms, 60000u);
  EXPECT_EQ(board->notices().front().kind, 4);
  EXPECT_EQ(board->notices().front().type, 2);
  // Type 2: a blue line of the large loudspeaker's style.
  ASSERT_TRUE(PumpUntil([&] { return board->notices().front().count == 1; }, 5000));
  const std::string blue = room.Mark().html;
  EXPECT_NE(blue.find(Line("你 a", "#0000FF")), std::string::npos) << blue;
  EXPECT_NE(blue.find("tag_bbugle.gif"), std::string::npos) << blue;

  // Type 1, count 1: one red line, then the notice is gone.
  frame->OnBroadcastJson(Broadcast(1, "3", "1", 1, "once").c_str());
  // Waits on Page, which leaves the output in place for the Mark below.
  ASSERT_TRUE(PumpUntil([&] { return room.Page().find(">once</font>") != std::string::npos; }, 5000));
  // Longer than the notice's one-second timer, so a wrongly repeated showing would be on the page
  // by the time it is read.
  PumpFor(1500);
  EXPECT_EQ(board->notices().size(), 1u);  // the blue one's second showing
  const std::string red = room.Mark().html;
  EXPECT_NE(red.find(Line("once")), std::string::npos) << red;
  // The first and the last occurrence coincide, so the text was shown exactly once.
  EXPECT_EQ(red.find("once"), red.rfind("once"));
  EXPECT_NE(red.find("tag_system.gif"), std::string::npos);
}

}  // namespace
}  // namespace room_test
