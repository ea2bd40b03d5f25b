// The notification area (tray). Icons are recorded per process; tests read
// and click them here, and a display back end may show them.
#pragma once

#include "platform/wintypes.h"

#include <string>
#include <vector>

constexpr DWORD NIM_ADD = 0x00000000;
constexpr DWORD NIM_MODIFY = 0x00000001;
constexpr DWORD NIM_DELETE = 0x00000002;
constexpr DWORD NIM_SETFOCUS = 0x00000003;
constexpr DWORD NIM_SETVERSION = 0x00000004;
constexpr UINT NIF_MESSAGE = 0x00000001;
constexpr UINT NIF_ICON = 0x00000002;
constexpr UINT NIF_TIP = 0x00000004;
constexpr UINT NIF_STATE = 0x00000008;
constexpr UINT NIF_INFO = 0x00000010;
constexpr DWORD NIIF_NONE = 0x00000000;
constexpr DWORD NIIF_INFO = 0x00000001;
constexpr DWORD NIIF_WARNING = 0x00000002;
constexpr DWORD NIIF_ERROR = 0x00000003;
constexpr DWORD NIIF_USER = 0x00000004;
constexpr DWORD NIS_HIDDEN = 0x00000001;

struct NOTIFYICONDATAA {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  CHAR szTip[128];
  DWORD dwState;
  DWORD dwStateMask;
  CHAR szInfo[256];
  union {
    UINT uTimeout;
    UINT uVersion;
  };
  CHAR szInfoTitle[64];
  DWORD dwInfoFlags;
};
static_assert(sizeof(NOTIFYICONDATAA) == 488, "NOTIFYICONDATAA keeps its 488 bytes");
typedef NOTIFYICONDATAA* PNOTIFYICONDATAA;
typedef NOTIFYICONDATAA NOTIFYICONDATA;

BOOL Shell_NotifyIconA(DWORD message, PNOTIFYICONDATAA data);
inline BOOL Shell_NotifyIcon(DWORD message, PNOTIFYICONDATAA data) { return Shell_NotifyIconA(message, data); }

// The icon group number `index` (0: the first) that a program or module file
// embeds (embed_resources, type RT_GROUP_ICON); null when the file is
// missing or carries no such group. The icon keeps the group's bytes.
HICON ExtractIconA(HINSTANCE instance, LPCSTR file, UINT index);

namespace platform::user {

struct TrayIcon {
  HWND hwnd = 0;
  UINT id = 0;
  UINT callback_message = 0;
  HICON icon = 0;
  DWORD state = 0;
  std::string tip;  // GBK, at most 127 bytes
  // The last balloon shown for the icon.
  std::string info;        // at most 255 bytes
  std::string info_title;  // at most 63 bytes
  UINT info_timeout = 0;
  DWORD info_flags = 0;
  int balloons = 0;  // balloons shown so far
};

std::vector<TrayIcon> TrayIcons();
// A mouse event on an icon: posts its callback message with wParam = id and
// lParam = `mouse_message` (for example WM_LBUTTONDBLCLK or WM_RBUTTONDOWN).
bool ClickTrayIcon(HWND hwnd, UINT id, UINT mouse_message);

}  // namespace platform::user
