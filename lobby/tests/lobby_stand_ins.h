// A recording command handler, registered with SetLobbyCommandSink before
// the tests run, and a stand-in of the main frame's LobbyTooltip, linked
// into the tests until it lands: commands and tooltip calls are recorded.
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
