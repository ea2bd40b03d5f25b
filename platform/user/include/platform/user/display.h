// What a display back end plugs into. The back end learns about windows
// through the notifications below and feeds input through platform/user/input.h;
// it also owns the screen size and work area it reports here.
#pragma once

#include "platform/wintypes.h"

#include <string>

namespace platform::user {

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // Notifications are made after the change, on the thread that made it,
  // with no lock of the layer held; a back end may call any window function
  // from them. Rectangles are window rectangles in screen coordinates.
  virtual void WindowCreated(HWND /*hwnd*/) {}
  virtual void WindowDestroyed(HWND /*hwnd*/) {}
  virtual void WindowShown(HWND /*hwnd*/, bool /*visible*/) {}
  virtual void WindowMoved(HWND /*hwnd*/, const RECT& /*window_rect*/) {}
  virtual void WindowZOrderChanged(HWND /*hwnd*/) {}
  virtual void WindowTextChanged(HWND /*hwnd*/) {}
  virtual void WindowStyleChanged(HWND /*hwnd*/) {}
  virtual void WindowFlashed(HWND /*hwnd*/) {}
  virtual void ForegroundChanged(HWND /*hwnd*/) {}
  virtual void CursorChanged(HCURSOR /*cursor*/) {}
  virtual void TrayChanged() {}
  // The system clipboard, when the back end has one; false leaves the text
  // in the desktop's own clipboard slot. Texts are GBK.
  virtual bool SetClipboardText(const std::string& /*gbk*/) { return false; }
  virtual bool GetClipboardText(std::string* /*gbk*/) { return false; }
};

// Installs the back end (nullptr removes it). The object must outlive its use.
void SetDisplayBackend(DisplayBackend* backend);
DisplayBackend* GetDisplayBackend();

// The screen and its work area. Headless defaults: 1024 x 768 with a 40 pixel
// task bar at the bottom. Setting the screen size keeps the task bar height.
void SetScreenSize(int width, int height);
void SetWorkArea(const RECT& work_area);
RECT ScreenRect();
RECT WorkArea();

// What a cursor or module icon handle stands for: a system cursor (IDC_*
// number), a cursor file (Linux path) or a module resource ("#id" or name).
struct CursorDescription {
  int system_id = 0;
  std::string file;
  HMODULE module = 0;
  std::string resource;
  std::string image;  // an icon taken from a file: the group's bytes
};
bool DescribeCursor(HCURSOR cursor, CursorDescription* out);

}  // namespace platform::user
