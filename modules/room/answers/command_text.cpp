// The chat input's command texts (notification 0x40f): public chat into the
// room or to the server, auto-play on and off, reconnecting.
#include <cstring>
#include <string_view>

#include "main_frame.h"
#include "panel/LoginRecord.h"
#include "platform/kernel/codepage.h"
#include "url_template.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;

namespace {

constexpr size_t kChatTextMax = 500;

bool StartsWith(std::string_view text, std::string_view word) { return text.substr(0, word.size()) == word; }

}  // namespace

void MainFrame::SendCommandChat(const char* text, uint8_t channel, uint32_t colour) {
  LoginRecord login;
  DecodeLoginRecord(login_, sizeof login_, &login);
  V10::ChatMsgBody chat{};
  chat.kind = channel;
  chat.a = colour;
  chat.b = static_cast<uint32_t>(login.areaId);
  chat.c = GetNumberId();
  const std::string_view whole(text);
  // The first 500 bytes, not splitting a double-byte character.
  std::memcpy(chat.text, whole.data(), platform::SafeCutLength(whole, kChatTextMax));
  SendChatMessage(chat);
}

void MainFrame::ExpandUrlTemplate(std::string& text, int32_t timestamp) const {
  LoginRecord login;
  DecodeLoginRecord(login_, sizeof login_, &login);
  TableRoomOne::ExpandUrlTemplate(text, login, timestamp);
}

bool MainFrame::OnChatNotify(uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == kNotifyChatText) {
    HandleCommandText(reinterpret_cast<const char*>(lparam));
    return true;
  }
  if (code == kNotifyBoardNotice) {
    OnNoticeDue(static_cast<uint32_t>(wparam), reinterpret_cast<const ScheduledNotice*>(lparam));
    return true;
  }
  return false;
}

int MainFrame::HandleCommandText(const char* text) {
  if (!text || !*text) return 0;
  const std::string_view t(text);
  if (t == "CMD:HELPER") return 1;
  if (t == "CMD:RELINK") {
    ConnectRoom(nullptr, 1, 1);
    return 1;
  }
  if (StartsWith(t, kRoomChatCommand)) {
    SendCommandChat(text, 2, kRoomChatColour);
    return 1;
  }
  if (StartsWith(t, kServerChatCommand)) {
    SendCommandChat(text, 3, kServerChatColour);
    return 1;
  }
  if (StartsWith(t, "CMD:TRUST:ON") || StartsWith(t, "CMD:TRUST:OFF")) {
    const uint8_t option[64] = {static_cast<uint8_t>(StartsWith(t, "CMD:TRUST:ON") ? 1 : 0)};
    SendTrustOption(option);
    return 1;
  }
  return StartsWith(t, "CMD:DEBUG:ON") || StartsWith(t, "CMD:DEBUG:OFF") ? 1 : 0;
}

}  // namespace TableRoomOne
