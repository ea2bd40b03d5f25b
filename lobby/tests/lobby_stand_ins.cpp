#include "lobby_stand_ins.h"

#include "lobby/LobbyServices.h"
#include "lobby/LobbyTooltip.h"

#include <cstdlib>
#include <mutex>
#include <string>

namespace lobby_test {
namespace {

std::mutex g_lock;
std::vector<SentCommand> g_sent;
std::vector<TooltipCall> g_tooltips;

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

int32_t SendLobbyCommand(uint32_t code, uintptr_t a, uintptr_t b) {
  std::lock_guard<std::mutex> guard(lobby_test::g_lock);
  lobby_test::g_sent.push_back({code, a, b});
  return 1;
}

uint32_t ParseVersionText(const char* text) {
  // a.b.c.d (or with ',' when '.' gives fewer than four parts), atoi each.
  std::string s = text ? text : "";
  auto split = [&](char separator) {
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t next; (next = s.find(separator, at)) != std::string::npos; at = next + 1) {
      parts.push_back(s.substr(at, next - at));
    }
    parts.push_back(s.substr(at));
    return parts;
  };
  std::vector<std::string> parts = split('.');
  if (parts.size() < 4) parts = split(',');
  if (parts.size() < 4) return 0;
  auto n = [&](int i) { return static_cast<uint32_t>(std::atoi(parts[i].c_str())); };
  return ((n(0) & 0x3ff) << 22) | ((n(1) & 0x1fff) << 9) | ((n(2) & 0xf) << 5) | (n(3) & 0x1f);
}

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
