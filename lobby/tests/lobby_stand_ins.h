// Stand-ins of the lobby start-up's SendLobbyCommand and ParseVersionText
// and of the main frame's LobbyTooltip, linked into the tests until they
// land: commands and tooltip calls are recorded.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lobby_test {

struct SentCommand {
  uint32_t code;
  uintptr_t a;
  uintptr_t b;
};

std::vector<SentCommand> TakeSentCommands();

struct TooltipCall {
  bool added;  // AddTool, else a new rectangle
  std::string text;
  HWND window;
  UINT id;
  UINT flags;
  RECT rect;
};

std::vector<TooltipCall> TakeTooltipCalls();

}  // namespace lobby_test
