// The tray recorder, global memory blocks and the clipboard.
#include "internal.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/unique_fd.h"
#include "platform/user/clipboard.h"
#include "platform/user/shellapi.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

namespace platform::user::detail {
namespace {

std::vector<platform::user::TrayIcon>& Tray() {
  static auto* icons = new std::vector<platform::user::TrayIcon>;
  return *icons;
}

// A NUL-terminated text of a fixed array, cut to `max` bytes without
// splitting a double-byte character.
std::string FixedText(const char* field, size_t capacity, size_t max) {
  size_t n = strnlen(field, capacity);
  std::string s(field, n);
  if (s.size() > max) s.resize(platform::SafeCutLength(s, max));
  return s;
}

struct Block {
  std::vector<char> data;
  UINT flags = 0;
  int locks = 0;
};

struct Memory {
  std::mutex mu;
  std::map<HGLOBAL, Block> blocks;
  HGLOBAL next = 0x1000;
};

Memory& Mem() {
  static auto* m = new Memory;
  return *m;
}

struct Clipboard {
  std::mutex mu;
  DWORD open_thread = 0;
  HWND open_window = 0;
  HWND owner = 0;
  UniqueFd lock_fd;  // clipboard.lock while open
  HGLOBAL handed_out = 0;   // last block given by GetClipboardData
  std::string local_text;   // without a desktop folder
  bool local_has = false;
};

Clipboard& Clip() {
  static auto* c = new Clipboard;
  return *c;
}

bool WriteSlot(const std::string& gbk) {
  if (DisplayBackend* b = platform::user::GetDisplayBackend(); b && b->SetClipboardText(gbk)) return true;
  std::string path = platform::DesktopPath("clipboard");
  if (path.empty()) {
    Clip().local_text = gbk;
    Clip().local_has = true;
    return true;
  }
  std::string tmp = path + ".tmp" + std::to_string(getpid());
  UniqueFd fd(open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (!fd) return false;
  bool ok = write(fd.get(), gbk.data(), gbk.size()) == static_cast<ssize_t>(gbk.size());
  fd.reset();
  if (!ok || rename(tmp.c_str(), path.c_str()) != 0) {
    unlink(tmp.c_str());
    return false;
  }
  return true;
}

void ClearSlot() {
  std::string path = platform::DesktopPath("clipboard");
  if (path.empty()) {
    Clip().local_has = false;
    Clip().local_text.clear();
  } else {
    unlink(path.c_str());
  }
}

bool ReadSlot(std::string* gbk) {
  if (DisplayBackend* b = platform::user::GetDisplayBackend(); b && b->GetClipboardText(gbk)) return true;
  std::string path = platform::DesktopPath("clipboard");
  if (path.empty()) {
    *gbk = Clip().local_text;
    return Clip().local_has;
  }
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  gbk->clear();
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0 && gbk->size() < (64u << 20)) gbk->append(buf, n);
  std::fclose(f);
  return true;
}

bool IsOpenHere() { return Clip().open_thread == CurrentThreadId(); }

}  // namespace
}  // namespace platform::user::detail

using namespace platform::user::detail;

BOOL Shell_NotifyIconA(DWORD message, PNOTIFYICONDATAA data) {
  constexpr DWORD kV1Size = 88;  // the first form, with a 64-byte tip and no balloon
  if (!data || data->cbSize < kV1Size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool v1 = data->cbSize < sizeof(NOTIFYICONDATAA);
  {
    auto lock = Lock();
    auto& tray = Tray();
    auto it = std::find_if(tray.begin(), tray.end(), [&](const platform::user::TrayIcon& t) {
      return t.hwnd == data->hWnd && t.id == data->uID;
    });
    switch (message) {
      case NIM_ADD:
        if (it != tray.end()) return FALSE;
        tray.push_back({});
        it = tray.end() - 1;
        it->hwnd = data->hWnd;
        it->id = data->uID;
        break;
      case NIM_MODIFY:
        if (it == tray.end()) return FALSE;
        break;
      case NIM_DELETE:
        if (it == tray.end()) return FALSE;
        tray.erase(it);
        lock.unlock();
        NotifyBackend([](platform::user::DisplayBackend& b) { b.TrayChanged(); });
        return TRUE;
      case NIM_SETFOCUS:
      case NIM_SETVERSION:
        return it != tray.end();
      default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (data->uFlags & NIF_MESSAGE) it->callback_message = data->uCallbackMessage;
    if (data->uFlags & NIF_ICON) it->icon = data->hIcon;
    if (data->uFlags & NIF_TIP) it->tip = FixedText(data->szTip, v1 ? 64 : sizeof(data->szTip), v1 ? 63 : 127);
    if (!v1 && (data->uFlags & NIF_STATE)) {
      it->state = (it->state & ~data->dwStateMask) | (data->dwState & data->dwStateMask);
    }
    if (!v1 && (data->uFlags & NIF_INFO)) {
      it->info = FixedText(data->szInfo, sizeof(data->szInfo), 255);
      it->info_title = FixedText(data->szInfoTitle, sizeof(data->szInfoTitle), 63);
      it->info_timeout = data->uTimeout;
      it->info_flags = data->dwInfoFlags;
      if (!it->info.empty()) ++it->balloons;
    }
  }
  NotifyBackend([](platform::user::DisplayBackend& b) { b.TrayChanged(); });
  return TRUE;
}

namespace platform::user {

std::vector<TrayIcon> TrayIcons() {
  auto lock = Lock();
  return Tray();
}

bool ClickTrayIcon(HWND hwnd, UINT id, UINT mouse_message) {
  UINT callback;
  {
    auto lock = Lock();
    auto& tray = Tray();
    auto it = std::find_if(tray.begin(), tray.end(), [&](const TrayIcon& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == tray.end() || !it->callback_message) return false;
    callback = it->callback_message;
  }
  return PostMessageA(hwnd, callback, id, static_cast<LPARAM>(mouse_message)) != FALSE;
}

}  // namespace platform::user

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  if (bytes > (1ull << 30)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  Memory& m = Mem();
  std::lock_guard<std::mutex> g(m.mu);
  HGLOBAL h = m.next;
  m.next += 4;
  if (m.next >= 0x7FFFFFF0u) m.next = 0x1000;
  Block& b = m.blocks[h];
  b.data.assign(bytes, 0);
  b.flags = flags;
  return h;
}

LPVOID GlobalLock(HGLOBAL memory) {
  Memory& m = Mem();
  std::lock_guard<std::mutex> g(m.mu);
  auto it = m.blocks.find(memory);
  if (it == m.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (it->second.data.empty()) return nullptr;
  ++it->second.locks;
  return it->second.data.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
  Memory& m = Mem();
  std::lock_guard<std::mutex> g(m.mu);
  auto it = m.blocks.find(memory);
  if (it == m.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (it->second.locks > 0) --it->second.locks;
  SetLastError(ERROR_SUCCESS);
  return it->second.locks > 0;
}

SIZE_T GlobalSize(HGLOBAL memory) {
  Memory& m = Mem();
  std::lock_guard<std::mutex> g(m.mu);
  auto it = m.blocks.find(memory);
  return it == m.blocks.end() ? 0 : it->second.data.size();
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  Memory& m = Mem();
  std::lock_guard<std::mutex> g(m.mu);
  if (m.blocks.erase(memory) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return memory;
  }
  return 0;
}

BOOL OpenClipboard(HWND owner) {
  Clipboard& c = Clip();
  std::lock_guard<std::mutex> g(c.mu);
  if (c.open_thread) {
    if (c.open_thread == CurrentThreadId()) {
      c.open_window = owner;
      return TRUE;
    }
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  std::string path = platform::DesktopPath("clipboard.lock");
  if (!path.empty()) {
    platform::UniqueFd fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!fd || flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      SetLastError(ERROR_ACCESS_DENIED);  // another process has it open
      return FALSE;
    }
    c.lock_fd = std::move(fd);
  }
  c.open_thread = CurrentThreadId();
  c.open_window = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& c = Clip();
  std::lock_guard<std::mutex> g(c.mu);
  if (!IsOpenHere()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  c.lock_fd.reset();
  c.open_thread = 0;
  c.open_window = 0;
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& c = Clip();
  std::lock_guard<std::mutex> g(c.mu);
  if (!IsOpenHere()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  if (c.handed_out) GlobalFree(c.handed_out);
  c.handed_out = 0;
  ClearSlot();
  c.owner = c.open_window;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  Clipboard& c = Clip();
  std::lock_guard<std::mutex> g(c.mu);
  if (!IsOpenHere()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return 0;
  }
  if ((format != CF_TEXT && format != CF_OEMTEXT) || !memory) {
    SetLastError(ERROR_INVALID_PARAMETER);  // text only, no delayed rendering
    return 0;
  }
  SIZE_T size = GlobalSize(memory);
  const char* p = static_cast<const char*>(GlobalLock(memory));
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  std::string text(p, strnlen(p, size));
  GlobalUnlock(memory);
  if (!WriteSlot(text)) return 0;
  GlobalFree(memory);  // the clipboard owns the block now
  return memory;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& c = Clip();
  std::lock_guard<std::mutex> g(c.mu);
  if (!IsOpenHere()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return 0;
  }
  std::string text;
  if ((format != CF_TEXT && format != CF_OEMTEXT) || !ReadSlot(&text)) return 0;
  if (c.handed_out) GlobalFree(c.handed_out);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!h) return 0;
  char* p = static_cast<char*>(GlobalLock(h));
  std::memcpy(p, text.data(), text.size());
  p[text.size()] = '\0';
  GlobalUnlock(h);
  c.handed_out = h;
  return h;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (format != CF_TEXT && format != CF_OEMTEXT) return FALSE;
  Clipboard& c = Clip();
  std::lock_guard<std::mutex> g(c.mu);
  std::string text;
  return ReadSlot(&text);
}

HWND GetClipboardOwner() {
  Clipboard& c = Clip();
  std::lock_guard<std::mutex> g(c.mu);
  return c.owner;
}

HWND GetOpenClipboardWindow() {
  Clipboard& c = Clip();
  std::lock_guard<std::mutex> g(c.mu);
  return c.open_window;
}
