// Recording stand-ins of the main frame's companions that are not built
// here or not wanted in a test: the catalogue and login panels (the
// catalogue panel hands out a real catalogue object), the update client,
// the title bar's banner, and a frame whose messages are recorded.
#pragma once

#include "catalog/CatalogPanel.h"
#include "lobby/ContactsHost.h"
#include "lobby/MainFrame.h"
#include "lobby/PatchManagerProxy.h"
#include "lobby/TitleBanner.h"
#include "panel/LoginPanel.h"
#include "panel/LoginServerRecord.h"
#include "platform/user/winuser.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace lobby_test {

using Calls = std::vector<std::string>;

inline std::string Hex(const void* p) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", p);
  return text;
}

// The common panel slots 1 to 8 of a stand-in: no window, nothing done.
template <class Interface>
class WindowlessPanel : public Interface {
 public:
  HWND Create(const char*, HWND, int, const char*) override { return 0; }
  HWND GetWindow() override { return 0; }
  int DestroyWindow(int) override { return 0; }
  int Move(int, int, int, int) override { return 1; }
  int Show(BOOL) override { return 1; }
  int SetText(const char*) override { return 0; }
  const char* GetText() override { return ""; }
  int Reserved8() override { return 0; }
};

class StandInCatalogPanel : public WindowlessPanel<CatalogPanelInterface> {
 public:
  explicit StandInCatalogPanel(GameCatalogObject* catalog = nullptr) : catalog(catalog) {}
  void Release() override { calls.push_back("Release"); }
  int Reserved9(int, int) override { return 1; }
  int Reserved10(int) override { return 1; }
  int LoadGameCatalog(const char* path) override {
    calls.push_back(std::string("LoadGameCatalog ") + path);
    return 1;
  }
  void ClearCatalog() override { calls.push_back("ClearCatalog"); }
  int LoadCatalogFile(const char* path) override {
    calls.push_back(std::string("LoadCatalogFile ") + path);
    return 1;
  }
  void RedrawTree() override { calls.push_back("RedrawTree"); }
  void ShowOnlineCount(int total) override { calls.push_back("ShowOnlineCount " + std::to_string(total)); }
  void UpdateFavorite(int gameId, int treeId) override {
    calls.push_back("UpdateFavorite " + std::to_string(gameId) + " " + std::to_string(treeId));
  }
  int LoadCatalogArchives(int, int) override { return 1; }
  void SetLoginRecord(const void*) override {}
  int RefreshGameIcon(CatalogNode* node) override {
    calls.push_back("RefreshGameIcon " + Hex(node));
    return 1;
  }
  GameCatalogObject* GetGameCatalog() override { return catalog; }

  Calls Take() { return std::exchange(calls, {}); }

  GameCatalogObject* catalog;
  Calls calls;
};

class StandInLoginPanel : public WindowlessPanel<LoginPanelInterface> {
 public:
  void Release() override {}
  int StartLogin(int version) override {
    starts.push_back(version);
    return 1;
  }
  LoginRecord* GetLoginRecord() override { return hasRecord ? &record : nullptr; }
  int GetLoginValue() override { return loginValue; }
  int SetLoginRecord(const LoginRecord*) override { return 1; }
  void SetGameCatalog(GameCatalogObject*) override {}
  const unsigned char* GetLoginBytes() override { return reinterpret_cast<const unsigned char*>(&block); }

  LoginRecord record{};
  bool hasRecord = true;
  LoginServerRecord block{};
  int loginValue = 0;
  std::vector<int> starts;
};

class StandInPatchManager : public lobby::PatchManagerProxy {
 public:
  ~StandInPatchManager() override = default;
  int Initialize() override {
    calls.push_back("Initialize");
    return 1;
  }
  void Shutdown() override { calls.push_back("Shutdown"); }
  int IsGameInstalled(const char* name) override {
    calls.push_back(std::string("IsGameInstalled ") + name);
    return installed;
  }
  void SetServerType(int32_t type) override { calls.push_back("SetServerType " + std::to_string(type)); }
  void StartUpdate(int32_t kind, const char* name, int32_t mode, int32_t stayOpen) override {
    calls.push_back("StartUpdate " + std::to_string(kind) + " '" + name + "' " + std::to_string(mode) + " " +
                    std::to_string(stayOpen));
  }
  int DownloadGame(const char* display, const char* key, int32_t force) override {
    calls.push_back(std::string("DownloadGame ") + display + " " + key + " " + std::to_string(force));
    return 0;
  }
  int GetActiveCount() override { return pendingTasks; }
  int LoadVersionCombine(const char* path) override {
    calls.push_back(std::string("LoadVersionCombine ") + path);
    return 1;
  }
  int GetInstalledVersion(const char*, std::string*, std::string*) override { return 1; }
  void SendClose(int32_t value) override { calls.push_back("SendClose " + std::to_string(value)); }
  void SendWindowPos(HWND after, int x, int y, int w, int h, UINT flags) override {
    char text[96];
    std::snprintf(text, sizeof text, "SendWindowPos %u %d %d %d %d 0x%X", static_cast<unsigned>(after), x, y, w, h,
                  flags);
    calls.push_back(text);
  }
  void SetListener(lobby::UpdateListener* l) override { calls.push_back(l != nullptr ? "SetListener" : "SetListener null"); }
  void AddServer(const char* address, int32_t type, int32_t ping) override {
    calls.push_back(std::string("AddServer ") + address + " " + std::to_string(type) + " " + std::to_string(ping));
  }
  int IsUpdateReady() override { return updateReady; }
  int IsConnected() override { return connected; }
  void Release() override { calls.push_back("Release"); }
  void SetKeyCase(int32_t) override {}
  void SendValue(int32_t) override {}
  void SetPlatform(const char* name) override { calls.push_back(std::string("SetPlatform ") + name); }
  void SetUserInfo(const char*, const char*, const char*) override {}
  void SetUrlVersion(const char*) override {}
  void SetHwnd(int32_t) override { calls.push_back("SetHwnd"); }
  int IsPreUpdateReady() override { return preUpdateReady; }
  int GetLatestVersion(const char*, std::string*, std::string*) override { return 0; }
  int CheckGameUpdate(const char* name, int32_t force, int32_t* code) override {
    calls.push_back(std::string("CheckGameUpdate ") + name + " " + std::to_string(force));
    if (code != nullptr) *code = checkCode;
    return checkCode;
  }
  void SetVersionsPath(const char* path) override { calls.push_back(std::string("SetVersionsPath ") + path); }
  int RefreshServerPings(int32_t) override { return 0; }

  Calls Take() { return std::exchange(calls, {}); }

  int connected = 0;
  int installed = 1;
  int32_t checkCode = 0;
  int pendingTasks = 1;
  int updateReady = 0;
  int preUpdateReady = 0;
  Calls calls;
};

class StandInBanner : public lobby::TitleBanner {
 public:
  void ShowTopAd(BOOL show, const char* address) override {
    calls.push_back(std::string(show ? "on " : "off ") + (address != nullptr ? address : "(null)"));
  }
  Calls calls;
};

// A contacts host with a window of its own (the sender of 0x3001 and 0x3002).
class StandInContactsHost : public lobby::ContactsHost {
 public:
  ~StandInContactsHost() override {
    if (window != 0 && IsWindow(window)) DestroyWindow(window);
  }
  HWND GetWindow() override { return window; }
  void* GetSession() override { return session; }
  int Setup(HWND) override {
    calls.push_back("Setup");
    if (window == 0) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = DefWindowProcA;
      wc.lpszClassName = "StandInContacts";
      RegisterClassA(&wc);
      window = CreateWindowExA(0, "StandInContacts", "contacts", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    }
    return 1;
  }
  int GetLoginState() override { return loginState; }
  int Login(int32_t area, int32_t number, const char* account, const uint8_t* bytes) override {
    calls.push_back("Login " + std::to_string(area) + " " + std::to_string(number) + " " + account + " " +
                    std::to_string(bytes[0]));
    return 1;
  }
  void ApplySkin(int32_t value) override { log->push_back("ApplySkin " + std::to_string(value)); }
  int Logout() override {
    calls.push_back("Logout");
    return 1;
  }
  void ShowContactsWindow(int mode) override { calls.push_back("ShowContactsWindow " + std::to_string(mode)); }
  void OpenNextUnread() override { calls.push_back("OpenNextUnread"); }

  Calls Take() { return std::exchange(calls, {}); }

  HWND window = 0;
  void* session = nullptr;
  int loginState = 0;
  Calls calls;
  Calls* log = &calls;  // where ApplySkin is recorded
};

struct ShownMessage {
  std::string text;
  uint32_t flags;
  int32_t id;
  uintptr_t context;
  bool operator==(const ShownMessage&) const = default;
};

struct FrameCommand {
  uint32_t code;
  uintptr_t a, b;
  bool operator==(const FrameCommand&) const = default;
};

// A frame whose messages are recorded instead of shown (also shown with
// `showMessages`), and whose commands are recorded before they run.
class RecordingFrame : public lobby::MainFrame {
 public:
  int ShowMessage(const char* text, uint32_t flags, int32_t id, uintptr_t context) override {
    messages.push_back({text != nullptr ? text : "", flags, id, context});
    return showMessages ? MainFrame::ShowMessage(text, flags, id, context) : 1;
  }
  int32_t OnCommand(uint32_t code, uintptr_t a, uintptr_t b) override {
    commands.push_back({code, a, b});
    return MainFrame::OnCommand(code, a, b);
  }
  std::vector<FrameCommand> TakeCommands() { return std::exchange(commands, {}); }
  std::vector<FrameCommand> commands;
  bool showMessages = false;
  std::vector<ShownMessage> TakeMessages() { return std::exchange(messages, {}); }
  std::vector<ShownMessage> messages;
};

}  // namespace lobby_test
