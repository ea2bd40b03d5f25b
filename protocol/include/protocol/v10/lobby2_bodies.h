// Bodies of the login server (10101 to 10120) and of the lobby server's
// computer binding (10121, 10122) with the signatures of their requests,
// shared by the login module, the lobby's session and the peers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "protocol/v10/bodies.h"
#include "protocol/v10/codec.h"

namespace Protocol::V10 {

// Login requests.
struct ReqPatchAgentListBody {             // 10113
  uint32_t area_id, one, area_type_id;
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.area_id), f.num(s.one), f.num(s.area_type_id); }
};
struct ReqCheckVersionBody {               // 10115
  uint32_t area_id, area_type_id, lobby_version;
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.area_id), f.num(s.area_type_id), f.num(s.lobby_version);
  }
};
struct LoginPlayerConnectBody {            // 10101
  uint8_t zero_a;
  uint8_t login_type;                      // 3 for a guest
  uint32_t area_id;
  char account[51];
  char password[51];
  char machine[201];                       // RC4 hex text of the machine identity
  uint32_t system;
  uint32_t zero_b;
  uint8_t zero_c;
  uint32_t area_type_id;
  uint32_t screen_width, screen_height;
  uint32_t ad;
  uint32_t zero_d;
  char empty_a[51];
  uint8_t signature[16];
  char empty_b[51];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.zero_a), f.num(s.login_type), f.num(s.area_id);
    f.text(s.account, 50);
    f.text(s.password, 50);
    f.text(s.machine, 200);
    f.num(s.system), f.num(s.zero_b), f.num(s.zero_c), f.num(s.area_type_id);
    f.num(s.screen_width), f.num(s.screen_height), f.num(s.ad), f.num(s.zero_d);
    f.text(s.empty_a, 50);
    f.bytes(s.signature, 16);
    f.text(s.empty_b, 50);
  }
};
struct ReqFileVerBody {                    // 10117
  uint32_t area_id, area_type_id;
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.area_id), f.num(s.area_type_id); }
};
struct ReqFileBody {                       // 10119
  uint32_t file_set_id, area_id, area_type_id;
  uint16_t file_id;
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.file_set_id), f.num(s.area_id), f.num(s.area_type_id), f.num(s.file_id);
  }
};

// Login replies.
struct PlayerDataRecord {                  // 10102
  uint8_t result;                          // 0 signed in
  uint32_t number_id;
  char account[51];
  char pt_id[51];
  char third[51];
  char nickname[21];
  uint8_t sex;
  uint32_t value;
  uint32_t flags;
  uint8_t session_id[16];
  uint32_t values[5];
  char result_word[101];
  uint32_t vip_level;
  uint32_t area_type_id;
  char further[255];
  uint32_t vip_time;
  uint32_t unkept;
  uint32_t extra[5];                       // if more; not kept
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.result), f.num(s.number_id);
    f.text(s.account, 50), f.text(s.pt_id, 50), f.text(s.third, 50), f.text(s.nickname, 20);
    f.num(s.sex), f.num(s.value), f.num(s.flags);
    f.bytes(s.session_id, 16);
    for (auto& v : s.values) f.num(v);
    f.text(s.result_word, 100);
    f.num(s.vip_level), f.num(s.area_type_id);
    f.text(s.further, 254);
    f.num(s.vip_time), f.num(s.unkept);
    if (f.more())
      for (auto& v : s.extra) f.num(v);
  }
};
struct ReqEAuthBody {                      // 10103, not used
  uint32_t a, b;
  uint8_t c, d;
  char text[21];
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.a), f.num(s.b), f.num(s.c), f.num(s.d), f.text(s.text, 20); }
};
struct PatchAgentEntry {
  uint8_t network_type;
  char address[200];
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.network_type), f.text(s.address, 199); }
};
struct RespPatchAgentListBody {            // 10114
  uint32_t count;                          // at most 15
  PatchAgentEntry entries[15];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.count32(s.count, 15);
    for (uint32_t i = 0; i < s.count; ++i) f.record(s.entries[i]);
  }
};
struct RespCheckVersionBody {              // 10116
  uint32_t result, server_version;
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.result), f.num(s.server_version); }
};
struct FileVersionEntry {
  uint8_t md5[16];
  uint32_t compressed_size, size;
  uint16_t file_id;
  char name[260];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.bytes(s.md5, 16), f.num(s.compressed_size), f.num(s.size), f.num(s.file_id), f.text(s.name, 259);
  }
};
struct RespFileVerBody {                   // 10118
  uint32_t file_set_id;
  uint16_t count;                          // at most 50
  FileVersionEntry entries[50];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.file_set_id);
    f.count16(s.count, 50);
    for (uint32_t i = 0; i < s.count; ++i) f.record(s.entries[i]);
  }
};
// 10108: u8, three attributes, then the three counted lists of the room's
// props record (10, 99 and 10 at most); the lists are not used.
using RespGetPropsAttrsBody = PlayerPropsRecord;

inline constexpr uint32_t kFileChunkLimit = 3000;
struct RespFileBody {                      // 10120
  uint8_t first;
  char name[260];
  uint32_t chunk_count, chunk_index;
  uint32_t chunk_length;                   // as announced; the bytes kept are at most 3000
  uint8_t chunk[kFileChunkLimit];
  uint32_t kept() const { return chunk_length < kFileChunkLimit ? chunk_length : kFileChunkLimit; }
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.first);
    f.text(s.name, 259);
    f.num(s.chunk_count), f.num(s.chunk_index), f.num(s.chunk_length);
    f.bytes(s.chunk, s.kept());
  }
};

// MD5 of the block written with PacketStream into a zeroed 300-byte buffer:
// string signing text, string account, u32 screen height, string machine
// text; the digest covers the bytes written.
void PlayerConnectSignature(const std::string& signing_text, const char* account, uint32_t screen_height,
                            const char* machine, uint8_t out[16]);

// Record order; the signature goes last on the wire.
struct ReqBindMachineBody {                // 10121
  uint8_t kind;                            // 1 bind, 2 release
  uint32_t area_id;
  uint32_t number_id;
  char account[51];
  char machine[201];                       // RC4 hex text of the machine identity
  char password[31];
  uint8_t session_id[16];
  uint8_t signature[16];
  uint32_t screen_height;
  uint32_t screen_width;
  uint32_t system;
  uint32_t lobby_version;
  char adapter[101];
  template <class F, class S> static void Fields(F& f, S& s) {
    f.num(s.kind), f.num(s.area_id), f.num(s.number_id);
    f.text(s.account, 50);
    f.text(s.machine, 200);
    f.text(s.password, 30);
    f.bytes(s.session_id, 16);
    f.num(s.screen_height), f.num(s.screen_width), f.num(s.system), f.num(s.lobby_version);
    f.text(s.adapter, 100);
    f.bytes(s.signature, 16);
  }
};

struct RespBindMachineBody {               // 10122
  uint8_t result;                          // 0 done
  uint8_t second;                          // read, not used
  uint32_t flags;                          // 0x10: bound
  template <class F, class S> static void Fields(F& f, S& s) { f.num(s.result), f.num(s.second), f.num(s.flags); }
};

inline constexpr uint8_t kBindMachine = 1;
inline constexpr uint8_t kReleaseMachine = 2;
inline constexpr uint32_t kAccountBoundFlag = 0x10;

// MD5 of the block written with PacketStream into a zeroed 300-byte buffer:
// string signing text, u32 number id, string machine text, 16 bytes session
// id; the digest covers the bytes written.
void BindMachineSignature(const std::string& signing_text, uint32_t number_id, const char* machine,
                          const uint8_t session_id[16], uint8_t out[16]);

}  // namespace Protocol::V10
