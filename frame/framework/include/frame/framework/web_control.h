// The web control of the 1.0.928.0 build's panels (kind 3, showing the
// configured URL): a child window "TWBWindowClass" of the game window, one
// pixel inside the element, with a web shell hosted in it.
#pragma once

#include <cstdint>

#include "frame/framework/adapter.h"
#include "frame/framework/web_view_registry.h"

namespace frame {

inline constexpr char kWebWindowClass[] = "TWBWindowClass";

// Registers the class "TWBWindowClass" the first time (no extra bytes, the
// module's instance, the arrow cursor, no icon, brush or menu; its window
// procedure paints nothing). Its atom, 0 when it cannot be registered.
ATOM RegisterWebWindowClass();

class TWBWebControl : public adapter::Element {
 public:
  ~TWBWebControl() override;

  // 0 for a null or empty url. With the shell: host flags 12, the address,
  // Silent on; without one: SetSize(0, 0), which lays the control out
  // again. 1.
  int Navigate(const char* url);
  // The window at the control's place in the game window plus (1, 1),
  // width - 2 by height - 2; the shell at (0, 0) in it with that size.
  void Move(int32_t width, int32_t height);
  // From the panel: hidden with it; shown only when the control is visible.
  void ShowHosted(BOOL visible);
  HWND host_window() const { return window_; }
  TLN::IWebShell* shell() const { return shell_.get(); }

  // The window (at (0, 0), 100 x 100, visible) and the shell (host flags
  // 28, Silent on, no event sink); FALSE when either cannot be made.
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMove(int32_t x, int32_t y) override;
  void OnShow(BOOL visible) override;
  void OnDragged() override;

 private:
  void EndWindow();

  HWND window_ = 0;
  OwnedWebShell shell_;
};

}  // namespace frame
