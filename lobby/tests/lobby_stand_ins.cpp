#include "lobby_stand_ins.h"

#include "lobby/LobbyServices.h"
#include "lobby/LobbyTooltip.h"

#include <mutex>
#include <string>

namespace lobby_test {
namespace {

std::mutex g_lock;
std::vector<SentCommand> g_sent;
std::vector<TooltipCall> g_tooltips;

// Stands where the main frame's command handler will be: records every
// command and answers 1.
class RecordingSink : public LobbyCommandSink {
 public:
  int32_t OnCommand(uint32_t code, uintptr_t a, uintptr_t b) override {
    std::lock_guard<std::mutex> guard(g_lock);
    g_sent.push_back({code, a, b});
    return 1;
  }
};

RecordingSink g_sink;
[[maybe_unused]] const bool g_sink_set = (SetLobbyCommandSink(&g_sink), true);

}  // namespace

std::vector<SentCommand> TakeSentCommands() {
  std::lock_guard<std::mutex> guard(g_lock);
  std::vector<SentCommand> sent;
  sent.swap(g_sent);
  return sent;
}

std::vector<TooltipCall> TakeTooltipCalls() {
  std::lock_guard<std::mutex> guard(g_lock);
  std::vector<TooltipCall> calls;
  calls.swap(g_tooltips);
  return calls;
}

}  // namespace lobby_test

LobbyTooltip& LobbyTooltip::Instance() {
  static LobbyTooltip tooltip;
  return tooltip;
}

BOOL LobbyTooltip::Create(HWND owner) {
  window_ = owner;
  return TRUE;
}

BOOL LobbyTooltip::AddTool(int left, int top, int right, int bottom, const char* text, HWND window, UINT id,
                           UINT flags) {
  std::lock_guard<std::mutex> guard(lobby_test::g_lock);
  lobby_test::g_tooltips.push_back({true, text != nullptr ? text : "", window, id, flags, RECT{left, top, right, bottom}});
  return TRUE;
}

BOOL LobbyTooltip::SetToolRect(int left, int top, int right, int bottom, HWND window, UINT id) {
  std::lock_guard<std::mutex> guard(lobby_test::g_lock);
  lobby_test::g_tooltips.push_back({false, "", window, id, 0, RECT{left, top, right, bottom}});
  return TRUE;
}

void LobbyTooltip::SetToolRectFromElement(engine::GUI* element, HWND window, UINT id) {
  if (element == nullptr) return;
  RECT at{};
  element->GetScreenRect(&at, nullptr);
  if (!element->IsVisible()) at.right = at.left, at.bottom = at.top;
  SetToolRect(at.left, at.top, at.right, at.bottom, window, id);
}
