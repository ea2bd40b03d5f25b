// The far end of the two-process test. Finds the window "PipeChannelHWND" /
// argv[1], sends it WM_COPYDATA with its own window as wParam and waits for
// the result while the other side sends back to it. Prints "ok <name>" or
// "fail <name>" per check and exits 0 when all passed.
#include "platform/user/system.h"
#include "platform/user/winuser.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool g_all = true;
int g_acks = 0;
DWORD g_ack_sender = 0;

void Check(const char* name, bool ok) {
  std::printf("%s %s\n", ok ? "ok" : "fail", name);
  std::fflush(stdout);
  g_all &= ok;
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COPYDATA) {
    auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    if (cds && cds->dwData == 6000 && cds->cbData == 4 && std::memcmp(cds->lpData, "ack!", 4) == 0) ++g_acks;
    g_ack_sender = platform::user::MessageSenderProcessId();
    return 1;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  WNDCLASSA wc{};
  wc.style = 3;
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = "PipeChannelHWND";
  RegisterClassA(&wc);
  HWND peer = FindWindowA("PipeChannelHWND", argv[1]);
  Check("find", peer != 0);
  if (!peer) return 1;
  // Owned by the peer's window, as the channel's own windows are.
  HWND me = CreateWindowExA(0, "PipeChannelHWND", "far end", 0, 0, 0, 0, 0, peer, 0, 0, nullptr);
  Check("create owned by a foreign window", me != 0 && GetWindow(me, GW_OWNER) == peer);
  DWORD pid = 0;
  GetWindowThreadProcessId(peer, &pid);
  Check("owner process", pid == static_cast<DWORD>(getppid()));
  char title[64];
  Check("foreign text", GetWindowTextA(peer, title, sizeof(title)) > 0 && std::string(title) == argv[1]);

  char payload[] = "hello channel";
  COPYDATASTRUCT cds{5000, static_cast<DWORD>(std::strlen(payload)), payload};
  LRESULT r = SendMessageA(peer, WM_COPYDATA, me, reinterpret_cast<LPARAM>(&cds));
  Check("copydata result", r == 1234);
  Check("served the send back while waiting", g_acks == 1);
  Check("send back came from the peer", g_ack_sender == pid);

  SetLastError(0);
  Check("private message refused", SendMessageA(peer, WM_USER + 5, 1, 2) == 0 && GetLastError() == ERROR_ACCESS_DENIED);
  Check("allowed private message", SendMessageA(peer, WM_USER + 6, 3, 4) == 7);
  SetLastError(0);
  Check("address message refused", SendMessageA(peer, 0x2400, 0, 0) == 0 && GetLastError() == ERROR_ACCESS_DENIED);
  Check("post of a plain message", PostMessageA(peer, WM_USER + 6, 10, 0) != FALSE);
  Check("post of copydata refused", !PostMessageA(peer, WM_COPYDATA, me, reinterpret_cast<LPARAM>(&cds)));
  char buf[8];
  Check("foreign window text through WM_GETTEXT",
        SendMessageA(peer, WM_GETTEXT, sizeof(buf), reinterpret_cast<LPARAM>(buf)) == 7 && std::string(buf) == "channel");
  Check("timeout send", SendMessageTimeoutA(peer, WM_NULL, 0, 0, SMTO_NORMAL, 2000, nullptr) != 0);
  return g_all ? 0 : 1;
}
