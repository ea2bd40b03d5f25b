// Bodies of the lobby server's computer binding (10121, 10122) and the
// request's signature, shared by the lobby's session and the peers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "protocol/v10/codec.h"

namespace Protocol::V10 {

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
