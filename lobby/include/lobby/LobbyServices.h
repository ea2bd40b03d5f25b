// Services of the lobby start-up that the lobby's pieces call: lobby
// commands to the main frame and the packing of version texts. They are
// defined by the lobby start-up; until then the tests link stand-ins.
#pragma once

#include <cstdint>

// Hands a command to the main frame's command handler at once; its answer,
// or 0 while no handler is registered.
int32_t SendLobbyCommand(uint32_t code, uintptr_t a, uintptr_t b);

// The packed 32-bit value of a version text a.b.c.d (0 with fewer parts).
uint32_t ParseVersionText(const char* text);

// Lobby commands of the computer binding.
namespace lobby_command {
inline constexpr uint32_t kBindMachine = 2049;       // from the binding dialog
inline constexpr uint32_t kUnbindMachine = 2050;
inline constexpr uint32_t kMachineBound = 2051;      // outcomes of the session
inline constexpr uint32_t kBindFailed = 2052;
inline constexpr uint32_t kMachineReleased = 2053;
inline constexpr uint32_t kReleaseFailed = 2054;
}  // namespace lobby_command
