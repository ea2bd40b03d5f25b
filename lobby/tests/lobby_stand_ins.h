// Stand-ins of the lobby start-up's SendLobbyCommand and ParseVersionText,
// linked into the tests until the start-up lands: commands are recorded.
#pragma once

#include <cstdint>
#include <vector>

namespace lobby_test {

struct SentCommand {
  uint32_t code;
  uintptr_t a;
  uintptr_t b;
};

std::vector<SentCommand> TakeSentCommands();

}  // namespace lobby_test
