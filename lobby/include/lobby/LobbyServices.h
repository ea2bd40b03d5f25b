// Services of the lobby start-up that the lobby's pieces call: lobby
// commands to the main frame's command handler and the packing of version
// texts.
#pragma once

#include <cstdint>

// The one-operation interface of the main frame's command handler.
class LobbyCommandSink {
 public:
  virtual int32_t OnCommand(uint32_t code, uintptr_t a, uintptr_t b) = 0;

 protected:
  ~LobbyCommandSink() = default;
};

// Keeps one process-wide handler (null clears it); the previous one.
LobbyCommandSink* SetLobbyCommandSink(LobbyCommandSink* sink);

// Hands a command to the registered handler at once; its answer, or 0 while
// no handler is registered. Main thread only.
int32_t SendLobbyCommand(uint32_t code, uintptr_t a, uintptr_t b);

namespace lobby {

// A lobby version a.b.c.d and its packed form: 10, 13, 4 and 5 bits from
// the top, each part masked to its width.
struct VersionNumber {
  uint32_t a = 0;
  uint32_t b = 0;
  uint32_t c = 0;
  uint32_t d = 0;

  uint32_t Packed() const { return (a & 0x3FF) << 22 | (b & 0x1FFF) << 9 | (c & 0xF) << 5 | (d & 0x1F); }
};

// The packed version of "Lobby" in versions.dat of the work folder
// (ZK_ENVAR_DIR_WORK); 0 without the file.
uint32_t GetLobbyVersion();

}  // namespace lobby

// The parts of a version text: the first four decimal pieces between '.'
// (empty pieces dropped), else between ',' the same way; all 0 when neither
// gives four pieces.
lobby::VersionNumber ParseVersionText(const char* text);

// Lobby commands of the computer binding.
namespace lobby_command {
inline constexpr uint32_t kBindMachine = 2049;       // from the binding dialog
inline constexpr uint32_t kUnbindMachine = 2050;
inline constexpr uint32_t kMachineBound = 2051;      // outcomes of the session
inline constexpr uint32_t kBindFailed = 2052;
inline constexpr uint32_t kMachineReleased = 2053;
inline constexpr uint32_t kReleaseFailed = 2054;
}  // namespace lobby_command
