// Stands in for WebViewer in the login module's tests: writes its start
// record, then sends the owner window named in its environment (with the
// owner id given there) one WM_COPYDATA answer per line of the file named
// by SIGNIN_PROBE_ANSWERS, and stays until the owner window is gone (at
// most 30 seconds), so the owner sees it running.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "outside/start_record.h"
#include "platform/display/display.h"
#include "platform/kernel/env.h"
#include "platform/user/winuser.h"

int main(int argc, char** argv) {
  outside::WriteStartRecord(argc, argv);
  platform::display::Start();
  const HWND owner = static_cast<HWND>(std::strtoul(
      platform::env::Get("ZK_ENVAR_WEBVIEWER_OWNER_HWND").value_or("0").c_str(), nullptr, 10));
  // SIGNIN_PROBE_SSID, when set, answers with another owner id.
  const std::string ssid_text = platform::env::Get("SIGNIN_PROBE_SSID")
                                    .value_or(platform::env::Get("ZK_ENVAR_WEBVIEWER_OWNER_SSID").value_or("0"));
  const WPARAM ssid = std::strtoul(ssid_text.c_str(), nullptr, 10);
  const auto answers = platform::env::Get("SIGNIN_PROBE_ANSWERS");
  std::fprintf(stderr, "webviewer probe: owner %u, answers %s\n", static_cast<unsigned>(owner),
               answers ? answers->c_str() : "(none)");
  if (answers && owner) {
    std::ifstream in(*answers, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      COPYDATASTRUCT data{};
      data.cbData = static_cast<DWORD>(line.size());
      data.lpData = line.data();
      const LRESULT sent = SendMessageA(owner, WM_COPYDATA, ssid, reinterpret_cast<LPARAM>(&data));
      std::fprintf(stderr, "webviewer probe: answer of %zu bytes to %u: %ld\n", line.size(), static_cast<unsigned>(owner),
                   static_cast<long>(sent));
    }
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (owner && IsWindow(owner) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}
