// The lobby's part for the login module's tests: loads Network (unless
// told not to) and SignInPanel through the layer's module loader, keeps a
// main window and calls the panel's slots when the test asks (WM_COPYDATA
// with a command text); every result and every 0x2400 notification is
// appended to the record file, one line each.
//
// The host holds a catalogue object (the lobby gets it from the catalogue
// module) and hands it to every panel it creates; "report" writes the
// login record, the server record and what the panel put into the
// catalogue.
//
// Usage: signin_host <work tree> <record file> [--no-network]
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "catalog/CatalogObjectFactory.h"
#include "panel/GameServerEntry.h"
#include "panel/LoginPanel.h"
#include "panel/LoginServerRecord.h"
#include "panel/PanelNotifyRecord.h"
#include "platform/display/display.h"
#include "platform/kernel/env.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/user/winuser.h"

namespace {

FILE* g_record = nullptr;
HWND g_host = 0;
PanelInterfaceCreateFn g_create = nullptr;
PanelModelExitFn g_exit = nullptr;
LoginPanelInterface* g_panels[2] = {};
std::unique_ptr<GameCatalogObject> g_catalog;

void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Record(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(g_record, format, args);
  va_end(args);
  std::fputc('\n', g_record);
  std::fflush(g_record);
}

LRESULT RunCommand(const std::string& text) {
  std::istringstream in(text);
  std::string verb;
  int which = 0;
  in >> verb >> which;
  std::string rest;
  std::getline(in, rest);
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  int a = 0, b = 0, c = 0, d = 0;
  std::istringstream(rest) >> a >> b >> c >> d;
  if (which < 0 || which > 1) return -1;
  if (verb == "new") {
    g_panels[which] = static_cast<LoginPanelInterface*>(g_create());
    return g_panels[which] ? 1 : 0;
  }
  LoginPanelInterface* panel = g_panels[which];
  if (!panel) return -1;
  if (verb == "create") {
    const std::string work = platform::env::Get("ZK_ENVAR_DIR_WORK").value_or("");
    const HWND window = panel->Create("登录对话框", g_host, 0, platform::ToSystemPath(work).c_str());
    Record("create %d %u", which, window);
    if (window && g_catalog) panel->SetGameCatalog(g_catalog.get());
    return window;
  }
  if (verb == "move") return panel->Move(a, b, c, d);
  if (verb == "show") return panel->Show(a);
  if (verb == "start") return panel->StartLogin(a);
  if (verb == "settext") return panel->SetText(rest.c_str());
  if (verb == "gettext") {
    const char* got = panel->GetText();
    Record("text %s", got ? (std::string("\"") + got + "\"").c_str() : "null");
    return got ? static_cast<LRESULT>(std::strlen(got)) : -1;
  }
  if (verb == "record") return panel->GetLoginRecord() ? 1 : 0;
  if (verb == "setrecord-null") return panel->SetLoginRecord(nullptr);
  if (verb == "setrecord") {
    LoginRecord record;
    record.SetAccountName(rest);
    const int result = panel->SetLoginRecord(&record);
    const LoginRecord* held = panel->GetLoginRecord();
    Record("held %s", held ? held->accountName : "null");
    return result;
  }
  if (verb == "value") return panel->GetLoginValue();
  if (verb == "bytes") {
    const unsigned char* bytes = panel->GetLoginBytes();
    if (!bytes) {
      Record("bytes null");
      return -1;
    }
    int nonzero = 0;
    for (size_t i = 0; i < LoginServerRecord::kSize; ++i) nonzero += bytes[i] != 0;
    Record("bytes %zu nonzero %d", LoginServerRecord::kSize, nonzero);
    return nonzero;
  }
  if (verb == "report") {
    auto hex = [](const unsigned char* bytes, size_t n) {
      static const char kDigits[] = "0123456789abcdef";
      std::string out;
      for (size_t i = 0; i < n; ++i) out += kDigits[bytes[i] >> 4], out += kDigits[bytes[i] & 15];
      return out;
    };
    const LoginRecord* record = panel->GetLoginRecord();
    if (record) Record("loginrecord %s", hex(reinterpret_cast<const unsigned char*>(record), sizeof *record).c_str());
    if (const unsigned char* bytes = panel->GetLoginBytes()) {
      Record("serverrecord %s", hex(bytes, LoginServerRecord::kSize).c_str());
    }
    for (const DownloadCenter& centre : g_catalog->GetDownloadCenters()) {
      Record("centre %d %s", centre.networkType, centre.address.c_str());
    }
    for (const GameServerEntry& server : g_catalog->GetServerList()) Record("server %d", server.id);
    Record("tested %zu", g_catalog->GetTestedServers().size());
    return 1;
  }
  if (verb == "release") {
    panel->Release();
    g_panels[which] = nullptr;
    return 1;
  }
  Record("unknown %s", verb.c_str());
  return -1;
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kPanelNotifyMessage: {
      const auto* note = reinterpret_cast<const PanelNotifyRecord*>(lparam);
      if (!note) return 0;
      const bool from_panel = (g_panels[0] && static_cast<HWND>(wparam) == g_panels[0]->GetWindow()) ||
                              (g_panels[1] && static_cast<HWND>(wparam) == g_panels[1]->GetWindow());
      Record("note 0x%x %s %lu %lu", note->code, from_panel ? "panel" : "other", static_cast<unsigned long>(note->a),
             static_cast<unsigned long>(note->b));
      return 0;
    }
    case WM_COPYDATA: {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
      if (!data || !data->lpData) return -1;
      return RunCommand(std::string(static_cast<const char*>(data->lpData), data->cbData));
    }
    case WM_CLOSE:
      for (LoginPanelInterface*& panel : g_panels) {
        if (panel) panel->Release();
        panel = nullptr;
      }
      Record("exit %d", g_exit());
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  g_record = std::fopen(argv[2], "a");
  if (!g_record) return 3;
  const std::string work = argv[1];
  const bool network = !(argc > 3 && std::strcmp(argv[3], "--no-network") == 0);
  platform::AddModuleRoot(work);
  platform::display::Start();
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "LoginHost";
  RegisterClassA(&wc);
  if (network) {
    const HMODULE transport = LoadLibraryA(platform::ToSystemPath(work + "/Bin/Network.so").c_str());
    auto startup = transport ? reinterpret_cast<BOOL (*)()>(GetProcAddress(transport, "QTPStartup")) : nullptr;
    Record("network %d", startup && startup() ? 1 : 0);
  }
  const HMODULE library = LoadLibraryA(platform::ToSystemPath(work + "/Modules/SignInPanel.so").c_str());
  if (!library) {
    Record("load-failed %u", GetLastError());
    return 4;
  }
  const auto init = reinterpret_cast<PanelModelInitFn>(GetProcAddress(library, "PanelModelInit"));
  g_create = reinterpret_cast<PanelInterfaceCreateFn>(GetProcAddress(library, "PanelInterfaceCreate"));
  g_exit = reinterpret_cast<PanelModelExitFn>(GetProcAddress(library, "PanelModelExit"));
  if (!init || !g_create || !g_exit) return 5;
  Record("init %d", init());
  g_catalog = catalog::CreateCatalogObject();
  // The window comes last: once the test finds it, the module is ready.
  g_host = CreateWindowExA(0, "LoginHost", "LoginHost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 0,
                           nullptr);
  Record("host %u", g_host);
  MSG msg;
  while (GetMessageA(&msg, 0, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  std::fclose(g_record);
  return 0;
}
