// Message bodies of the shared, game-server and room-server messages, in
// wire order. Texts are zero-filled fields of the stated size whose length
// is checked against the message's limit; "[... if more]" fields are read
// only while bytes remain and keep zeros otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/v10/codec.h"

namespace Protocol::V10 {

// Bodies of one number.
struct U8Body {
  uint8_t value;
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.value); }
};
struct U16Body {
  uint16_t value;
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.value); }
};
struct U32Body {
  uint32_t value;
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.value); }
};
struct EmptyBody {
  template <class F, class S> static void Fields(F&, S&) {}
};

// Embedded in many answers and sent alone as 101 and 11104.
struct PopupRecord {
  uint8_t kind;
  char title[101];
  char message[254];
  uint32_t value_a;
  uint8_t value_b;
  uint32_t colour;
  char extra[101];
  uint8_t value_c;
  // The record the room builds: title "系统提示", values 48, 10, 0 and 2.
  static PopupRecord RoomDefault();
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.kind);
    f.text(s.title, 100);
    f.text(s.message, 250);
    f.num(s.value_a);
    f.num(s.value_b);
    f.num(s.colour);
    f.text(s.extra, 100);
    f.num(s.value_c);
  }
};

// Shared messages.
using EncryptVerBody = U32Body;            // 1
using CheckActBody = U16Body;              // 2
struct RespKeyBody {                       // 12
  ShortString key;
  template <class F, class S> static void Fields(F& f, S& s) { f.shortString(s.key); }
};
struct BatchProtocolBody {                 // 106
  uint8_t mode;                            // 0 a run starts, 1 it ends
  uint16_t id;
  int16_t count;
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.mode), f.num(s.id), f.num(s.count); }
};
struct ChatMsgBody {                       // 107
  uint8_t kind;
  uint32_t a, b, c;
  char text[504];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.kind), f.num(s.a), f.num(s.b), f.num(s.c);
    f.text(s.text, 500);
  }
};
using ReqCheckClientVerBody = U32Body;     // 113
struct RespCheckClientVerBody {            // 114
  uint8_t result;
  uint32_t version;
  PopupRecord popup;                       // when result is 1, 2 or 3
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.result), f.num(s.version);
    if (s.result >= 1 && s.result <= 3) f.record(s.popup);
  }
};

// A result byte followed by a PopupRecord when it is 1.
struct ResultPopupBody {
  uint8_t result;
  PopupRecord popup;
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.result);
    if (s.result == 1) f.record(s.popup);
  }
};

// Game server.
struct GamePlayerConnectBody {             // 11100
  uint8_t session[32];
  uint32_t area_id, number_id, room_id;
  template <class F, class S> static void Fields(F& f, S& s) {
    f.bytes(s.session, 32);
    f.num(s.area_id), f.num(s.number_id), f.num(s.room_id);
  }
};
using GameLeaveBody = EmptyBody;           // 11101
using PlayerLeaveExBody = PopupRecord;     // 11104
using ClientGoneBody = U8Body;             // 11105 (value 1)
struct RoomChatLineBody {                  // 11254
  char text[253];
  template <class F, class S> static void Fields(F& f, S& s) { f.text(s.text, 252); }
};

// Room server.
struct PlayerConnectBody {                 // 11001
  uint8_t kind;
  uint32_t area_id, number_id;
  char account[51];
  char second[21];
  uint8_t session_id[16];
  uint8_t digest[16];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.kind), f.num(s.area_id), f.num(s.number_id);
    f.text(s.account, 50);
    f.text(s.second, 20);
    f.bytes(s.session_id, 16);
    f.bytes(s.digest, 16);
  }
};
// The 11001 digest: MD5 of the 116-byte image (kind, 3 zeros, area id,
// number id, account name in 51 bytes, 21 zero bytes, session id, 16 zeros).
void PlayerConnectDigest(uint32_t area_id, uint32_t number_id, const char* account, const uint8_t session_id[16],
                         uint8_t out[16]);
// The whole 11001 body, digest included.
PlayerConnectBody MakePlayerConnect(uint32_t area_id, uint32_t number_id, const char* account,
                                    const uint8_t session_id[16]);

struct PlayerDataBody {                    // 11002
  uint8_t result;
  uint32_t area_id, number_id;
  uint8_t session[32];
  PopupRecord popup;                       // when result is 1
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.result), f.num(s.area_id), f.num(s.number_id);
    f.bytes(s.session, 32);
    if (s.result == 1) f.record(s.popup);
  }
};
struct ReqRoomInfoBody {                   // 11003
  uint32_t value;
  uint8_t value2;
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.value), f.num(s.value2); }
};

// The room's part of the room information answer, from the room id to the end.
struct RoomInfoRecord {
  uint32_t room_id;
  char name[52];
  uint16_t mode;                           // read by the desks at byte 56
  uint8_t value_b, value_c, value_d;
  uint16_t words[4];
  char texts[6][2001];
  char text7[2001];
  uint16_t value_e, value_f;
  char text8[2001];
  uint32_t value_g;
  char last_text[2004];
};
static_assert(sizeof(RoomInfoRecord) == 18092);
static_assert(offsetof(RoomInfoRecord, mode) == 56);

struct RespRoomInfoBody {                  // 11004
  uint8_t result;
  uint16_t server_id, game_id, room_count;
  RoomInfoRecord room;
  PopupRecord popup;                       // when result is 1
  template <class F, class S> static void Fields(F& f, S& s) {
    auto& r = s.room;
    f.num(s.result), f.num(s.server_id), f.num(s.game_id), f.num(s.room_count);
    f.num(r.room_id);
    f.text(r.name, 50);
    f.num(r.mode), f.num(r.value_b), f.num(r.value_c), f.num(r.value_d);
    for (auto& w : r.words) f.num(w);
    for (auto& t : r.texts) f.text(t, 2000);
    if (s.result == 1) f.record(s.popup);
    if (f.more()) f.text(r.text7, 2000);
    if (f.more()) f.num(r.value_e);
    if (f.more()) f.num(r.value_f);
    if (f.more()) f.text(r.text8, 2000);
    if (f.more()) f.num(r.value_g);
    if (f.more()) f.text(r.last_text, 2003);
  }
};

struct ReqJoinRoomBody {                   // 11007
  uint32_t room_id, zero, camera;
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.room_id), f.num(s.zero), f.num(s.camera); }
};
struct RespJoinRoomBody {                  // 11008
  uint8_t result;
  uint8_t join_mode;                       // 0 entered, 1 changed, 2 re-entered
  uint32_t room_id;
  PopupRecord popup;                       // when result is 1
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.result), f.num(s.join_mode), f.num(s.room_id);
    if (s.result == 1) f.record(s.popup);
  }
};

// The 248-byte player information body (11009).
struct PlayerInfoRecord {
  uint32_t area_id;
  uint32_t number_id;
  char account[51];
  char nickname[21];
  uint32_t info;
  uint8_t sex;
  int64_t money;
  int64_t score;
  uint32_t experience, wins, losses, draws, escapes;
  uint32_t reserved;
  char title[22];
  uint16_t state;                          // 0 idle, 1 seated, 2 ready, 3 started, 4 in game
  uint16_t table;                          // 65535: none
  uint8_t seat;                            // 255: none
  int16_t net_speed;
  uint32_t word_a, member_type, word_c;
  uint32_t word_d, word_e;
  uint64_t extra;
  char extra_text[51];
  uint32_t last_word;
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.area_id), f.num(s.number_id);
    f.text(s.account, 50);
    f.text(s.nickname, 20);
    f.num(s.info), f.num(s.sex), f.num(s.money), f.num(s.score);
    f.num(s.experience), f.num(s.wins), f.num(s.losses), f.num(s.draws), f.num(s.escapes), f.num(s.reserved);
    f.text(s.title, 20);
    f.num(s.state), f.num(s.table), f.num(s.seat), f.num(s.net_speed);
    f.num(s.word_a), f.num(s.member_type), f.num(s.word_c), f.num(s.word_d), f.num(s.word_e);
    if (f.more()) f.num(s.extra);
    if (f.more()) f.text(s.extra_text, 50);
    if (f.more()) f.num(s.last_word);
  }
};
static_assert(sizeof(PlayerInfoRecord) == 248);

struct RoomPlayerCountBody {               // 11012
  uint8_t value;
  uint32_t room_id;
  uint16_t count;
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.value), f.num(s.room_id), f.num(s.count); }
};
using StartGameBody = U8Body;              // 11013

// The 6088-byte table record (11014).
struct TableRecord {
  uint16_t table;
  uint8_t state;                           // 0 empty, 1 waiting, 2 playing
  uint8_t value;
  uint8_t lock;
  uint8_t chairs;
  char texts[3][2001];                     // the second is the desk's label script
  uint8_t flag;
  uint32_t pair_a, pair_b;                 // when flag is not 0
  char last_text[68];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.table), f.num(s.state), f.num(s.value), f.num(s.lock), f.num(s.chairs);
    for (auto& t : s.texts) f.text(t, 2000);
    if (f.more()) f.num(s.flag);
    if (s.flag) f.num(s.pair_a), f.num(s.pair_b);
    if (f.more()) f.text(s.last_text, 67);
  }
};
static_assert(sizeof(TableRecord) == 6088);

struct TableStateBody {                    // 11015
  uint16_t table;
  uint8_t state, lock, flag;
  uint32_t pair_a, pair_b;                 // when flag is not 0
  char text[68];                           // if more
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.table), f.num(s.state), f.num(s.lock), f.num(s.flag);
    if (s.flag) f.num(s.pair_a), f.num(s.pair_b);
    if (f.more()) f.text(s.text, 67);
  }
};
struct ReqPlayerActBody {                  // 11016
  uint8_t action;
  uint16_t desk;
  uint8_t chair;
  char password[51];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.action), f.num(s.desk), f.num(s.chair);
    f.text(s.password, 50);
  }
};
using RespPlayerActBody = ResultPopupBody; // 11017
struct ReportSpeedBody {                   // 11021
  int16_t speed;
  uint32_t area_id, number_id;
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.speed), f.num(s.area_id), f.num(s.number_id); }
};
struct ReqPlayerOptionBody {               // 11022
  uint8_t options[64];
  template <class F, class S> static void Fields(F& f, S& s) { f.bytes(s.options, 64); }
};
struct PlayerStateInfoBody {               // 11027
  uint8_t state;
  uint32_t value;
  uint16_t table;
  uint8_t seat;
  uint32_t area_id, number_id;
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.state), f.num(s.value), f.num(s.table), f.num(s.seat), f.num(s.area_id), f.num(s.number_id);
  }
};
struct PlayerNumInfoBody {                 // 11028
  int64_t money, score;
  uint32_t experience, wins, losses, draws, escapes;
  uint32_t area_id, number_id;
  uint64_t extra;                          // if more
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.money), f.num(s.score);
    f.num(s.experience), f.num(s.wins), f.num(s.losses), f.num(s.draws), f.num(s.escapes);
    f.num(s.area_id), f.num(s.number_id);
    if (f.more()) f.num(s.extra);
  }
};
struct UserLeaveRoomBody {                 // 11038
  uint32_t value, area_id, number_id;
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.value), f.num(s.area_id), f.num(s.number_id); }
};
struct ReqVipKickUserBody {                // 11039
  uint32_t area_id, number_id;
  char text[260];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.area_id), f.num(s.number_id);
    f.text(s.text, 256);
  }
};
using RespVipKickUserBody = U8Body;        // 11040
using EnterRoomFinishBody = U32Body;       // 11041
struct ClientTransferBody {                // 11042
  uint32_t sender_area, sender_number, target_area, target_number;
  uint32_t sequence;
  uint16_t length;                         // at most 2048
  uint8_t data[2048];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.sender_area), f.num(s.sender_number), f.num(s.target_area), f.num(s.target_number);
    f.num(s.sequence);
    f.count16(s.length, 2048);
    f.bytes(s.data, s.length);
  }
};
struct RespClientTransferBody {            // 11043
  uint8_t result;
  uint32_t sequence;
  PopupRecord popup;                       // when result is 1
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.result), f.num(s.sequence);
    if (s.result == 1) f.record(s.popup);
  }
};
using ReqPlayerPropsDataBody = U32Body;    // 11050

// The 940-byte player props record (11051).
struct PlayerPropsRecord {
  uint8_t value;
  uint32_t gold, charm, contribution;
  uint32_t further_count;                  // at most 10
  uint32_t further[10];
  uint32_t props_count;                    // at most 99
  uint32_t props_ids[99];
  uint32_t props_counts[99];
  uint32_t timed_count;                    // at most 10
  uint32_t timed_ids[10];
  uint32_t timed_amounts[10];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.value), f.num(s.gold), f.num(s.charm), f.num(s.contribution);
    f.count8(s.further_count, 10);
    for (uint32_t i = 0; i < s.further_count; ++i) f.num(s.further[i]);
    f.count8(s.props_count, 99);
    for (uint32_t i = 0; i < s.props_count; ++i) f.num(s.props_ids[i]), f.num(s.props_counts[i]);
    f.count8(s.timed_count, 10);
    for (uint32_t i = 0; i < s.timed_count; ++i) f.num(s.timed_ids[i]), f.num(s.timed_amounts[i]);
  }
};
static_assert(sizeof(PlayerPropsRecord) == 940);

struct ReqUsePropsBody {                   // 11052
  uint32_t props_id, count;
  char text[504];
  uint32_t server_number;
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.props_id), f.num(s.count);
    f.text(s.text, 503);
    f.num(s.server_number);
  }
};
struct RespUsePropsBody {                  // 11053
  uint8_t result;
  uint32_t props_id, value_a, value_b;
  char text[504];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.result), f.num(s.props_id), f.num(s.value_a), f.num(s.value_b);
    f.text(s.text, 503);
  }
};
struct RptAttUpdateBody {                  // 11054
  uint32_t number_id, area_id;             // in this order
  int32_t charm, attribute;
  uint8_t count;                           // at most 10
  uint32_t values[10];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.number_id), f.num(s.area_id), f.num(s.charm), f.num(s.attribute);
    f.count8(s.count, 10);
    for (uint32_t i = 0; i < s.count; ++i) f.num(s.values[i]);
  }
};
struct OtherTimePropsBody {                // 11055
  uint32_t area_id, number_id;
  uint8_t count;                           // at most 10
  uint32_t ids[10];
  uint32_t amounts[10];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.area_id), f.num(s.number_id);
    f.count8(s.count, 10);
    for (uint32_t i = 0; i < s.count; ++i) f.num(s.ids[i]), f.num(s.amounts[i]);
  }
};
struct HintUsePropsBody {                  // 11056
  uint32_t sender_area, sender_number, receiver_area, receiver_number;
  uint32_t props_id, count;
  char text[504];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.sender_area), f.num(s.sender_number), f.num(s.receiver_area), f.num(s.receiver_number);
    f.num(s.props_id), f.num(s.count);
    f.text(s.text, 503);
  }
};
struct ReqHZBody {                         // 11060
  uint8_t kind;                            // 1 fetch from the bank, 2 deposit
  uint32_t amount;
  char password[52];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.kind), f.num(s.amount);
    f.text(s.password, 50);
  }
};
struct RespHZBody {                        // 11061
  uint8_t result;
  int64_t wallet, bank;
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.result), f.num(s.wallet), f.num(s.bank); }
};
using ReqSRBody = U8Body;                  // 11062
struct RespSRBody {                        // 11063
  uint8_t result;
  int64_t wallet, bank;
  uint8_t password_state;                  // if more; 1: no bank password set
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.result), f.num(s.wallet), f.num(s.bank);
    if (f.more()) f.num(s.password_state);
  }
};
struct ReqRemitBody {                      // 11064
  uint32_t target_number, amount, value;
  char password[52];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.target_number), f.num(s.amount), f.num(s.value);
    f.text(s.password, 50);
  }
};
struct RespRemitBody {                     // 11065
  uint8_t result;
  int64_t bank;
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.result), f.num(s.bank); }
};
struct ReqSetBankPwdBody {                 // 11066
  char old_password[51];
  char new_password[51];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.text(s.old_password, 50);
    f.text(s.new_password, 50);
  }
};
using RespSetBankPwdBody = U8Body;         // 11067
using ReqDoTrustOptBody = U8Body;          // 11070
using RespDoTrustOptBody = ResultPopupBody;  // 11071
using ReqUserJoinQueueBody = U32Body;      // 11351
struct RespUserJoinQueueBody {             // 11352
  uint8_t result;
  uint32_t value_a, value_b;
  PopupRecord popup;                       // when result is 1
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.result), f.num(s.value_a), f.num(s.value_b);
    if (s.result == 1) f.record(s.popup);
  }
};
struct ReqPreventCheatSignupBody {         // 13403
  uint8_t value_a;
  uint32_t value_b, value_c;
  uint8_t value_d;
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.value_a), f.num(s.value_b), f.num(s.value_c), f.num(s.value_d);
  }
};
struct RespPreventCheatSignupBody {        // 13404
  uint8_t result, value_a;
  uint32_t value_b, value_c;
  uint8_t value_d;
  uint32_t value_e, value_f;
  PopupRecord popup;                       // when result is 1
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.result), f.num(s.value_a), f.num(s.value_b), f.num(s.value_c), f.num(s.value_d);
    f.num(s.value_e), f.num(s.value_f);
    if (s.result == 1) f.record(s.popup);
  }
};

// Checks a body against the layout of its identifier: true when the
// identifier has one here and the body reads; false for identifiers without
// a layout. Throws the stream's exceptions for bodies that do not read.
bool ReadBodyOf(uint16_t id, const uint8_t* body, size_t length);

}  // namespace Protocol::V10
