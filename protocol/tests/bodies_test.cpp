#include "protocol/v10/bodies.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/aes_cfb_codec.h"
#include "protocol/testing/golden.h"
#include "protocol/v10/ids.h"

using protocol::testing::Bytes;
using protocol::testing::Golden;
using namespace Protocol::V10;

namespace {

template <class T>
std::unique_ptr<T> Zeroed() {
  auto p = std::make_unique<T>();
  std::memset(static_cast<void*>(p.get()), 0, sizeof(T));
  return p;
}

template <size_t N>
void Put(char (&field)[N], const std::string& s) {
  ASSERT_LT(s.size(), N);
  std::memcpy(field, s.data(), s.size());
}

template <class Body>
Bytes Write(const Body& b) {
  std::vector<uint8_t> buf(32768);
  PacketStream out = PacketStream::Writer(buf.data(), buf.size());
  WriteBody(out, b);
  buf.resize(out.Position());
  return buf;
}

// The golden image decodes to the record, and the writer produces the image.
template <class Body>
void ExpectImage(const char* name, const Body& record, const Bytes& golden) {
  auto read = Zeroed<Body>();
  ASSERT_NO_THROW(ReadBody(golden.data(), golden.size(), read.get())) << name;
  EXPECT_EQ(0, std::memcmp(read.get(), &record, sizeof(Body))) << name << ": decoded record differs";
  EXPECT_EQ(Write(record), golden) << name << ": writer differs";
}

template <class Body>
int Refusal(const Bytes& image) {
  auto read = Zeroed<Body>();
  try {
    ReadBody(image.data(), image.size(), read.get());
  } catch (const agproexception& e) {
    return 100 + static_cast<int>(e.code());
  } catch (const biosexception& e) {
    return static_cast<int>(e.code());
  }
  return 0;
}

Golden& PopupImage(Golden& g, const std::string& title, const std::string& message) {
  return g.u8(3).text(title).text(message).u32(48).u8(10).u32(0xFF0000).text("x").u8(2);
}
void FillPopup(PopupRecord& p, const std::string& title, const std::string& message) {
  p.kind = 3;
  Put(p.title, title);
  Put(p.message, message);
  p.value_a = 48;
  p.value_b = 10;
  p.colour = 0xFF0000;
  Put(p.extra, "x");
  p.value_c = 2;
}

}  // namespace

TEST(V10Bodies, SharedAndGameServerMessages) {
  {
    auto b = Zeroed<EncryptVerBody>();
    b->value = 1;
    ExpectImage("EncryptVer", *b, Golden().u32(1));
  }
  {
    auto b = Zeroed<CheckActBody>();
    b->value = 0x1234;
    ExpectImage("CheckAct", *b, Golden().u16(0x1234));
  }
  {
    auto b = Zeroed<RespKeyBody>();
    b->key.length = 16;
    std::memset(b->key.bytes, 0x42, 16);
    ExpectImage("RespKey", *b, Golden().u8(16).fill(16, 0x42));
  }
  {
    auto b = Zeroed<PopupRecord>();
    FillPopup(*b, "title", "message");
    Golden g;
    ExpectImage("PopupMsgBox", *b, PopupImage(g, "title", "message"));
  }
  {
    auto b = Zeroed<BatchProtocolBody>();
    b->mode = 0;
    b->id = Game::RoomClient::TableInfo;
    b->count = -2;
    ExpectImage("BatchProtocol", *b, Golden().u8(0).u16(11014).u16(0xFFFE));
  }
  {
    auto b = Zeroed<ChatMsgBody>();
    b->kind = 1, b->a = 2, b->b = 3, b->c = 4;
    Put(b->text, "hello");
    ExpectImage("ChatMsg", *b, Golden().u8(1).u32(2).u32(3).u32(4).text("hello"));
  }
  {
    auto b = Zeroed<RespCheckClientVerBody>();
    b->result = 2;
    b->version = 20081117;
    FillPopup(b->popup, "t", "upgrade");
    Golden g;
    g.u8(2).u32(20081117);
    ExpectImage("RespCheckClientVer with popup", *b, PopupImage(g, "t", "upgrade"));
    auto ok = Zeroed<RespCheckClientVerBody>();
    ok->version = 7;
    ExpectImage("RespCheckClientVer result 0", *ok, Golden().u8(0).u32(7));
  }
  {
    auto b = Zeroed<GamePlayerConnectBody>();
    std::memset(b->session, 'S', 32);
    b->area_id = 1, b->number_id = 2, b->room_id = 3;
    ExpectImage("11100", *b, Golden().fill(32, 'S').u32(1).u32(2).u32(3));
  }
  {
    auto b = Zeroed<RoomChatLineBody>();
    Put(b->text, std::string(252, 'c'));
    ExpectImage("11254", *b, Golden().text(std::string(252, 'c')));
    EXPECT_EQ(Refusal<RoomChatLineBody>(Golden().text(std::string(253, 'c'))), 102);
  }
}

TEST(V10Bodies, RoomServerRequests) {
  {
    auto b = Zeroed<ReqRoomInfoBody>();
    ExpectImage("11003", *b, Golden().u32(0).u8(0));
  }
  {
    auto b = Zeroed<ReqJoinRoomBody>();
    b->room_id = 77, b->camera = 1;
    ExpectImage("11007", *b, Golden().u32(77).u32(0).u32(1));
  }
  {
    auto b = Zeroed<ReqPlayerActBody>();
    b->action = 1, b->desk = 300, b->chair = 2;
    Put(b->password, "pw");
    ExpectImage("11016", *b, Golden().u8(1).u16(300).u8(2).text("pw"));
  }
  {
    auto b = Zeroed<ReqPlayerOptionBody>();
    b->options[0] = 1;
    ExpectImage("11022", *b, Golden().u8(1).zeros(63));
  }
  {
    auto b = Zeroed<ReqVipKickUserBody>();
    b->area_id = 5, b->number_id = 6;
    Put(b->text, std::string(256, 'k'));
    ExpectImage("11039", *b, Golden().u32(5).u32(6).text(std::string(256, 'k')));
    EXPECT_EQ(Refusal<ReqVipKickUserBody>(Golden().u32(5).u32(6).text(std::string(257, 'k'))), 102);
  }
  {
    auto b = Zeroed<ReqUsePropsBody>();
    b->props_id = 9, b->count = 2, b->server_number = 4;
    Put(b->text, "use");
    ExpectImage("11052", *b, Golden().u32(9).u32(2).text("use").u32(4));
  }
  {
    auto b = Zeroed<ReqHZBody>();
    b->kind = 1, b->amount = 1000;
    Put(b->password, "bankpw");
    ExpectImage("11060", *b, Golden().u8(1).u32(1000).text("bankpw"));
  }
  {
    auto b = Zeroed<ReqRemitBody>();
    b->target_number = 8, b->amount = 9;
    Put(b->password, "p");
    ExpectImage("11064", *b, Golden().u32(8).u32(9).u32(0).text("p"));
  }
  {
    auto b = Zeroed<ReqSetBankPwdBody>();
    Put(b->new_password, "new");
    ExpectImage("11066", *b, Golden().text("").text("new"));
  }
  {
    auto b = Zeroed<ReqPreventCheatSignupBody>();
    b->value_d = 1;
    ExpectImage("13403", *b, Golden().u8(0).u32(0).u32(0).u8(1));
  }
}

TEST(V10Bodies, RoomServerAnswers) {
  {
    auto b = Zeroed<PlayerDataBody>();
    b->result = 1, b->area_id = 10, b->number_id = 20;
    std::memset(b->session, 'z', 32);
    FillPopup(b->popup, "a", "b");
    Golden g;
    g.u8(1).u32(10).u32(20).fill(32, 'z');
    ExpectImage("11002", *b, PopupImage(g, "a", "b"));
  }
  {
    // Result 1 carries a popup; result 0 ends after the room id.
    auto b = Zeroed<RespJoinRoomBody>();
    b->result = 1, b->join_mode = 2, b->room_id = 99;
    FillPopup(b->popup, "t", "refused");
    Golden g;
    g.u8(1).u8(2).u32(99);
    ExpectImage("RespJoinRoom result 1", *b, PopupImage(g, "t", "refused"));
    auto ok = Zeroed<RespJoinRoomBody>();
    ok->join_mode = 1, ok->room_id = 99;
    ExpectImage("RespJoinRoom result 0", *ok, Golden().u8(0).u8(1).u32(99));
  }
  {
    auto b = Zeroed<RoomPlayerCountBody>();
    b->room_id = 4, b->count = 321;
    ExpectImage("11012", *b, Golden().u8(0).u32(4).u16(321));
  }
  {
    auto b = Zeroed<TableStateBody>();
    b->table = 3, b->state = 2, b->lock = 1, b->flag = 1, b->pair_a = 5, b->pair_b = 6;
    Put(b->text, "t");
    ExpectImage("11015", *b, Golden().u16(3).u8(2).u8(1).u8(1).u32(5).u32(6).text("t"));
    auto bare = Zeroed<TableStateBody>();
    bare->table = 3;
    auto read = Zeroed<TableStateBody>();
    Bytes image = Golden().u16(3).u8(0).u8(0).u8(0);
    ReadBody(image.data(), image.size(), read.get());
    EXPECT_EQ(0, std::memcmp(read.get(), bare.get(), sizeof *bare));
  }
  {
    auto b = Zeroed<ReportSpeedBody>();
    b->speed = -5, b->area_id = 1, b->number_id = 2;
    ExpectImage("11021", *b, Golden().u16(0xFFFB).u32(1).u32(2));
  }
  {
    auto b = Zeroed<PlayerStateInfoBody>();
    b->state = 1, b->value = 2, b->table = 3, b->seat = 4, b->area_id = 5, b->number_id = 6;
    ExpectImage("11027", *b, Golden().u8(1).u32(2).u16(3).u8(4).u32(5).u32(6));
  }
  {
    auto b = Zeroed<PlayerNumInfoBody>();
    b->money = -100, b->score = 50, b->wins = 3, b->area_id = 1, b->number_id = 2, b->extra = 0x0102030405060708;
    ExpectImage("11028", *b,
                Golden().u64(static_cast<uint64_t>(-100)).u64(50).u32(0).u32(3).u32(0).u32(0).u32(0).u32(1).u32(2).u64(
                    0x0102030405060708));
  }
  {
    auto b = Zeroed<UserLeaveRoomBody>();
    b->area_id = 1, b->number_id = 2;
    ExpectImage("11038", *b, Golden().u32(0).u32(1).u32(2));
  }
  {
    // n of 2048 is read, 2049 refused.
    auto b = Zeroed<ClientTransferBody>();
    b->sender_area = 1, b->sender_number = 2, b->target_area = 3, b->target_number = 4, b->sequence = 5;
    b->length = 2048;
    std::memset(b->data, 0x3C, 2048);
    ExpectImage("11042", *b, Golden().u32(1).u32(2).u32(3).u32(4).u32(5).u16(2048).fill(2048, 0x3C));
    EXPECT_EQ(Refusal<ClientTransferBody>(Golden().u32(1).u32(2).u32(3).u32(4).u32(5).u16(2049).fill(2049, 1)), 102);
  }
  {
    auto b = Zeroed<RespClientTransferBody>();
    b->sequence = 5;
    ExpectImage("11043", *b, Golden().u8(0).u32(5));
  }
  {
    auto b = Zeroed<RespUsePropsBody>();
    b->result = 0, b->props_id = 3, b->value_a = 4, b->value_b = 5;
    Put(b->text, std::string(503, 'u'));
    ExpectImage("11053", *b, Golden().u8(0).u32(3).u32(4).u32(5).text(std::string(503, 'u')));
  }
  {
    auto b = Zeroed<HintUsePropsBody>();
    b->sender_area = 1, b->sender_number = 2, b->receiver_area = 3, b->receiver_number = 4, b->props_id = 5,
    b->count = 6;
    ExpectImage("11056", *b, Golden().u32(1).u32(2).u32(3).u32(4).u32(5).u32(6).text(""));
  }
  {
    auto b = Zeroed<RespHZBody>();
    b->wallet = 10, b->bank = -20;
    ExpectImage("11061", *b, Golden().u8(0).u64(10).u64(static_cast<uint64_t>(-20)));
    auto sr = Zeroed<RespSRBody>();
    sr->wallet = 1, sr->bank = 2, sr->password_state = 1;
    ExpectImage("11063", *sr, Golden().u8(0).u64(1).u64(2).u8(1));
    auto remit = Zeroed<RespRemitBody>();
    remit->result = 3, remit->bank = 4;
    ExpectImage("11065", *remit, Golden().u8(3).u64(4));
  }
  {
    auto b = Zeroed<RespUserJoinQueueBody>();
    b->value_a = 1, b->value_b = 2;
    ExpectImage("11352", *b, Golden().u8(0).u32(1).u32(2));
    auto c = Zeroed<RespPreventCheatSignupBody>();
    c->result = 1, c->value_f = 9;
    FillPopup(c->popup, "p", "q");
    Golden g;
    g.u8(1).u8(0).u32(0).u32(0).u8(0).u32(0).u32(9);
    ExpectImage("13404", *c, PopupImage(g, "p", "q"));
  }
}

TEST(V10Bodies, PlayerInfoRecord) {
  auto b = Zeroed<PlayerInfoRecord>();
  b->area_id = 1, b->number_id = 2;
  Put(b->account, std::string(50, 'a'));
  Put(b->nickname, "nick");
  b->info = 3, b->sex = 1, b->money = -4, b->score = 5;
  b->experience = 6, b->wins = 7, b->losses = 8, b->draws = 9, b->escapes = 10, b->reserved = 11;
  Put(b->title, std::string(20, 't'));
  b->state = 2, b->table = 65535, b->seat = 255, b->net_speed = -1;
  b->word_a = 12, b->member_type = 2, b->word_c = 13, b->word_d = 14, b->word_e = 15;
  b->extra = 16;
  Put(b->extra_text, "x");
  b->last_word = 17;
  Golden g;
  g.u32(1).u32(2).text(std::string(50, 'a')).text("nick").u32(3).u8(1).u64(static_cast<uint64_t>(-4)).u64(5);
  g.u32(6).u32(7).u32(8).u32(9).u32(10).u32(11).text(std::string(20, 't'));
  g.u16(2).u16(65535).u8(255).u16(0xFFFF).u32(12).u32(2).u32(13).u32(14).u32(15);
  Bytes base = g.bytes();
  g.u64(16).text("x").u32(17);
  ExpectImage("11009", *b, g);
  // Without the trailing fields they stay zero.
  b->extra = 0, b->extra_text[0] = 0, b->last_word = 0;
  auto read = Zeroed<PlayerInfoRecord>();
  ReadBody(base.data(), base.size(), read.get());
  EXPECT_EQ(0, std::memcmp(read.get(), b.get(), sizeof *b));
  // A 21-byte title is refused (text(22) of at most 20).
  Golden bad;
  bad.u32(1).u32(2).text("a").text("n").u32(3).u8(1).u64(0).u64(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
  bad.text(std::string(21, 't'));
  EXPECT_EQ(Refusal<PlayerInfoRecord>(bad), 102);
}

TEST(V10Bodies, TableRecord) {
  auto b = Zeroed<TableRecord>();
  b->table = 12, b->state = 1, b->value = 2, b->lock = 1, b->chairs = 4;
  Put(b->texts[0], "one");
  Put(b->texts[1], std::string(2000, 's'));
  b->flag = 1, b->pair_a = 5, b->pair_b = 6;
  Put(b->last_text, std::string(67, 'L'));
  Golden head;
  head.u16(12).u8(1).u8(2).u8(1).u8(4).text("one").text(std::string(2000, 's')).text("");
  Golden full = head;
  full.u8(1).u32(5).u32(6).text(std::string(67, 'L'));
  ExpectImage("TableInfo full", *b, full);

  // Without its trailing fields it leaves zeros.
  auto bare = Zeroed<TableRecord>();
  std::memcpy(bare.get(), b.get(), offsetof(TableRecord, flag));
  auto read = Zeroed<TableRecord>();
  ReadBody(head.bytes().data(), head.bytes().size(), read.get());
  EXPECT_EQ(0, std::memcmp(read.get(), bare.get(), sizeof *bare));

  // With flag 0 there is no pair, but the text may follow.
  Golden flag0 = head;
  flag0.u8(0).text("tail");
  auto r0 = Zeroed<TableRecord>();
  ReadBody(flag0.bytes().data(), flag0.bytes().size(), r0.get());
  EXPECT_EQ(r0->pair_a, 0u);
  EXPECT_STREQ(r0->last_text, "tail");

  Golden long_text = head;
  long_text.u8(0).text(std::string(68, 'L'));
  EXPECT_EQ(Refusal<TableRecord>(long_text), 102);
}

TEST(V10Bodies, RoomInfoRecordAndNameLimit) {
  auto b = Zeroed<RespRoomInfoBody>();
  b->result = 1, b->server_id = 2, b->game_id = 3, b->room_count = 4;
  RoomInfoRecord& r = b->room;
  r.room_id = 1001;
  Put(r.name, std::string(50, 'n'));
  r.mode = 2, r.value_b = 3, r.value_c = 4, r.value_d = 5;
  r.words[0] = 6, r.words[3] = 9;
  Put(r.texts[1], "script");
  Put(r.texts[5], std::string(2000, 'x'));
  FillPopup(b->popup, "room", "info");
  Put(r.text7, "seven");
  r.value_e = 10, r.value_f = 11;
  Put(r.text8, "eight");
  r.value_g = 12;
  Put(r.last_text, std::string(2003, 'z'));
  auto image = [](const std::string& name) {
    Golden g;
    g.u8(1).u16(2).u16(3).u16(4).u32(1001).text(name).u16(2).u8(3).u8(4).u8(5).u16(6).u16(0).u16(0).u16(9);
    g.text("").text("script").text("").text("").text("").text(std::string(2000, 'x'));
    PopupImage(g, "room", "info");
    g.text("seven").u16(10).u16(11).text("eight").u32(12).text(std::string(2003, 'z'));
    return g.bytes();
  };
  ExpectImage("RespRoomInfo name of 50", *b, image(std::string(50, 'n')));
  EXPECT_EQ(Refusal<RespRoomInfoBody>(image(std::string(51, 'n'))), 102);
  // A text of 2001 bytes in the u16 form is refused.
  Golden g;
  g.u8(0).u16(2).u16(3).u16(4).u32(1001).text("n").u16(0).u8(0).u8(0).u8(0).u16(0).u16(0).u16(0).u16(0);
  g.text(std::string(2001, 'x'));
  EXPECT_EQ(Refusal<RespRoomInfoBody>(g), 102);
}

TEST(V10Bodies, PropsCountsAtAndAboveCapacity) {
  auto b = Zeroed<PlayerPropsRecord>();
  b->value = 1, b->gold = 2, b->charm = 3, b->contribution = 4;
  b->further_count = 10;
  b->props_count = 99;
  b->timed_count = 10;
  Golden g;
  g.u8(1).u32(2).u32(3).u32(4).u8(10);
  for (uint32_t i = 0; i < 10; ++i) b->further[i] = i, g.u32(i);
  g.u8(99);
  for (uint32_t i = 0; i < 99; ++i) b->props_ids[i] = 100 + i, b->props_counts[i] = i, g.u32(100 + i).u32(i);
  g.u8(10);
  for (uint32_t i = 0; i < 10; ++i) b->timed_ids[i] = 200 + i, b->timed_amounts[i] = 7, g.u32(200 + i).u32(7);
  ExpectImage("11051 at capacity", *b, g);

  struct Over {
    const char* name;
    Bytes image;
  } over[] = {
      {"11051 further 11", Golden().u8(1).u32(2).u32(3).u32(4).u8(11).zeros(44)},
      {"11051 props 100", Golden().u8(1).u32(2).u32(3).u32(4).u8(0).u8(100).zeros(800)},
      {"11051 timed 11", Golden().u8(1).u32(2).u32(3).u32(4).u8(0).u8(0).u8(11).zeros(88)},
  };
  for (const Over& o : over) EXPECT_EQ(Refusal<PlayerPropsRecord>(o.image), 102) << o.name;

  auto att = Zeroed<RptAttUpdateBody>();
  att->number_id = 1, att->area_id = 2, att->charm = -3, att->attribute = 4, att->count = 10;
  Golden ga;
  ga.u32(1).u32(2).u32(static_cast<uint32_t>(-3)).u32(4).u8(10);
  for (uint32_t i = 0; i < 10; ++i) att->values[i] = i * 3, ga.u32(i * 3);
  ExpectImage("11054 at capacity", *att, ga);
  EXPECT_EQ(Refusal<RptAttUpdateBody>(Golden().u32(1).u32(2).u32(3).u32(4).u8(11).zeros(44)), 102);

  auto timed = Zeroed<OtherTimePropsBody>();
  timed->area_id = 1, timed->number_id = 2, timed->count = 10;
  Golden gt;
  gt.u32(1).u32(2).u8(10);
  for (uint32_t i = 0; i < 10; ++i) timed->ids[i] = i, timed->amounts[i] = 50 + i, gt.u32(i).u32(50 + i);
  ExpectImage("11055 at capacity", *timed, gt);
  EXPECT_EQ(Refusal<OtherTimePropsBody>(Golden().u32(1).u32(2).u8(11).zeros(88)), 102);
}

TEST(V10Bodies, TextLimitsOfChatAndPopup) {
  // ChatMsg of 500 bytes in the u16 form is read, 501 refused.
  auto head = [] { return Golden().u8(1).u32(2).u32(3).u32(4); };
  auto chat = Zeroed<ChatMsgBody>();
  chat->kind = 1, chat->a = 2, chat->b = 3, chat->c = 4;
  Put(chat->text, std::string(500, 'm'));
  ExpectImage("ChatMsg 500", *chat, head().text(std::string(500, 'm')));
  EXPECT_EQ(Refusal<ChatMsgBody>(head().text(std::string(501, 'm'))), 102);

  // A popup title with a long-form prefix is refused, even for a short text.
  Bytes long_form = Golden().u8(0).u8(0xFF).u16(5).raw(std::string("title")).text("").u32(0).u8(0).u32(0).text("").u8(0);
  EXPECT_EQ(Refusal<PopupRecord>(long_form), 102);
  Bytes long_message = Golden().u8(0).text("t").text(std::string(251, 'm')).u32(0).u8(0).u32(0).text("").u8(0);
  EXPECT_EQ(Refusal<PopupRecord>(long_message), 102);
  // A cut body is a stream error.
  EXPECT_EQ(Refusal<PopupRecord>(Golden().u8(0).text("t")), 1);
}

TEST(V10Bodies, PlayerConnectDigest) {
  const uint8_t session[16] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                               0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f};
  // MD5 of the 116-byte image: 00 000000, area 1056 (20 04 00 00), number
  // 123456789 (15 cd 5b 07), "player01" zero-filled to 51, 21 zeros, the
  // session id, 16 zeros; computed outside this code base.
  const char* kExpected = "e584c2f65a81cb890d68367f4f565455";
  PlayerConnectBody b = MakePlayerConnect(1056, 123456789, "player01", session);
  EXPECT_EQ(AesCfbCodec::HexText(b.digest, 16), kExpected);
  Golden g;
  g.u8(0).u32(1056).u32(123456789).text("player01").text("").raw(Bytes(session, session + 16)).raw(
      Bytes(b.digest, b.digest + 16));
  ExpectImage("11001", b, g);
}

TEST(V10Bodies, EveryLayoutSurvivesEveryCut) {
  // Every cut image of every layout gives the decoded body or a clean
  // refusal: a read overrun (stream error 1 for bytes, 2 for numbers) or a
  // count or text above its limit (short text 3, field limit 2). A zeroed
  // image long enough for any layout always decodes, and its empty cut is an
  // overrun for every layout but the two empty bodies.
  enum Outcome { kDecoded, kOverrun, kOverLimit, kOther };
  auto read = [](uint16_t id, const uint8_t* body, size_t n) {
    try {
      ReadBodyOf(id, body, n);
      return kDecoded;
    } catch (const biosexception& e) {
      return e.code() == 1 || e.code() == 2 ? kOverrun : e.code() == 3 ? kOverLimit : kOther;
    } catch (const agproexception& e) {
      return e.code() == 2 ? kOverLimit : kOther;
    }
  };
  size_t count = 0;
  const MessageEntry* table = MessageTable(&count);
  Bytes noise(3000);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 13 + 5);
  const Bytes zeros(20000, 0);
  for (size_t e = 0; e < count; ++e) {
    const uint16_t id = table[e].id;
    bool has_layout = false;
    EXPECT_NO_THROW(has_layout = ReadBodyOf(id, zeros.data(), zeros.size())) << id;
    if (!has_layout) continue;
    const bool empty_body = id == Encrypt::ReqKey || id == Game::GameSeat::CMDT_REQ_PLAYERLEAVE;
    EXPECT_EQ(read(id, zeros.data(), 0), empty_body ? kDecoded : kOverrun) << id;
    for (size_t n : {size_t(0), size_t(1), size_t(5), size_t(40), size_t(700), size_t(3000)}) {
      EXPECT_NE(read(id, noise.data(), n), kOther) << id << " cut at " << n;
      EXPECT_NE(read(id, zeros.data(), n), kOther) << id << " cut at " << n;
    }
  }
}
