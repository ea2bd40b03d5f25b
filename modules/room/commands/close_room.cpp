// Closing the room: the confirmation page of the room's close settings, or
// the room window destroyed unless this room's game client still runs.
#include <cstdio>
#include <memory>
#include <string>

#include "commands/room_commands.h"
#include "engine/config/ini_file.h"
#include "engine/gui/adopt_child.h"
#include "ini_owner.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "main_frame.h"
#include "panel/LoginRecord.h"
#include "room_strings.h"
#include "web/web_popup.h"

namespace TableRoomOne {

namespace {

std::string SessionHex(const uint8_t (&id)[16]) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (uint8_t b : id) out += kDigits[b >> 4], out += kDigits[b & 15];
  return out;
}

}  // namespace

void MainFrame::SetCloseSettings(const char* text) { commands_.close_settings = text ? text : ""; }

bool MainFrame::MakeCloseWindow() {
  if (commands_.close_page) return true;
  auto window = std::make_unique<engine::BaseWnd>();
  if (!window->Create("关闭确认窗口", 380, 280, 0x61, GetShellWindow(), 0) || !window->Start(0, 0, 30, 0, 1) ||
      !window->GetShell())
    return false;
  WebPopup* page = engine::AdoptChild(window->GetShell(), std::make_unique<WebPopup>(WebPopupKind::kRoomTip),
                                      [](WebPopup& e) { return e.Create("房间提示", 380, 280, nullptr, 0) != FALSE; });
  if (page == nullptr) {
    window->Destroy();
    return false;
  }
  commands_.close_page = page;
  commands_.close_window = std::move(window);
  return true;
}

void MainFrame::RequestCloseRoom() {
  if (commands_.close_settings.empty() || !MakeCloseWindow()) {
    CloseRoomIfNoGame();
    return;
  }
  std::string settings = commands_.close_settings;
  while (StringReplaceAll(settings, ";", "\r\n") > 0) {
  }
  StringReplaceAll(settings, "'", "");
  OwnedIniFile ini(engine::CreateIniFile());
  std::string address, data;
  if (ini && ini->LoadData(settings.data(), settings.size(), FALSE)) {
    address = ini->GetValue("", "POSTURL", "");
    data = ini->GetValue("", "POSTDATA", "");
  }
  LoginRecord login;
  DecodeLoginRecord(login_, sizeof login_, &login);
  const struct {
    const char* macro;
    std::string value;
  } macros[] = {{"{AREAID}", std::to_string(login.areaId)},
                {"{NUMBERID}", std::to_string(login.numberId)},
                {"{USERNAME}", std::string(LoginRecord::Text(login.accountName))},
                {"{GAMEID}", std::to_string(entered_room_.game_id)},
                {"{ROOMID}", std::to_string(entered_room_.room_id)}};
  for (std::string* value : {&address, &data})
    for (const auto& m : macros) StringReplaceAll(*value, m.macro, m.value);
  // The logged copies keep the session macro.
  RoomLog("CloseWnd: %s PostData: %s", address.c_str(), data.c_str());
  const std::string session = SessionHex(login.sessionId);
  StringReplaceAll(address, "{SESSIONID}", session);
  StringReplaceAll(data, "{SESSIONID}", session);
  if (address.empty()) {
    CloseRoomIfNoGame();
    return;
  }
  commands_.close_page->ShowPage(0, GetShellWindow(), address.c_str(), data.c_str());
}

int MainFrame::CloseRoomIfNoGame() {
  if (GameRunning()) {
    ShowRoomMessage(kGameRunningText, 0x2001, nullptr, 0);
    return 0;
  }
  return DestroyShellWindow();
}

}  // namespace TableRoomOne
