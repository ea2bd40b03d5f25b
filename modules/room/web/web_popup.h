// Small browser elements of the room: the pop-up page ("房间提示", the
// close confirmation, or "大喇叭", the loudspeaker page) with its title and
// buttons, and the plain web strip.
#pragma once

#include <string>

#include "engine/controls/button.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "web/web_host.h"

namespace TableRoomOne {

inline constexpr UINT kRoomTipConfirmMessage = 0x2301;
inline constexpr char kFormContentType[] = "Content-Type: application/x-www-form-urlencoded\r\n";

enum class WebPopupKind {
  kRoomTip,      // OK and cancel; OK posts 0x2301 to the owner
  kLoudspeaker,  // dragged by its top 28 pixels
};

class WebPopup : public engine::uiStyleCtrl, private TLN::WebShellEventsBase {
 public:
  static constexpr int32_t kDragBandHeight = 28;

  explicit WebPopup(WebPopupKind kind) : kind_(kind) {}
  ~WebPopup() override;

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // Centres the window over the owner's client area (room tip), shows it on
  // top and posts the page, unless address and post data are the last ones
  // posted. 0 for an empty address.
  int ShowPage(uint32_t owner_value, HWND owner, const char* address, const char* post_data);

  TLN::IWebShell* shell() const { return shell_.get(); }
  HWND host() const { return host_.get(); }
  engine::uiTextCtrl* title() const { return title_; }
  engine::uiButton* closeButton() const { return close_; }
  engine::uiButton* okButton() const { return ok_; }
  engine::uiButton* cancelButton() const { return cancel_; }
  uint32_t owner_value() const { return ownerValue_; }

 private:
  int OnShowContextMenu(TLN::IWebShell*, DWORD, POINT*) override { return 1; }
  void CloseWindow();

  WebPopupKind kind_;
  DWORD font_ = 0;
  engine::uiTextCtrl* title_ = nullptr;
  engine::uiButton* close_ = nullptr;
  engine::uiButton* ok_ = nullptr;
  engine::uiButton* cancel_ = nullptr;
  OwnedWindow host_;
  OwnedWebShell shell_;
  std::string lastAddress_;
  std::string lastPost_;
  HWND owner_ = 0;
  uint32_t ownerValue_ = 0;
};

class WebStrip : public engine::GUI, private TLN::WebShellEventsBase {
 public:
  ~WebStrip() override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMove(int32_t x, int32_t y) override;
  void OnShow(BOOL visible) override;
  // Silent, without borders or scroll bars. 0 for an empty address.
  int Load(const char* address);

  TLN::IWebShell* shell() const { return shell_.get(); }
  HWND host() const { return host_.get(); }

 private:
  void Place();
  OwnedWindow host_;
  OwnedWebShell shell_;
};

}  // namespace TableRoomOne
