// The contacts module's host: a layered popup owned by the lobby window whose
// root element, CImManage, loads ContactHub, binds its panel and session
// interfaces, and relays the module's messages to the owner as panel
// notifications (2535 -> 0x3001, 2540 -> 0x3002, the popup as sender).
#pragma once

#include "contacts/ContactHub.h"
#include "engine/controls/button.h"
#include "engine/controls/style_ctrl.h"
#include "lobby/ContactsHost.h"
#include "lobby/LayeredPopup.h"

#include <cstdint>
#include <string>

namespace lobby {

// "<program folder>\Modules\ContactHub.dll": the library is loaded by this
// absolute path only, never through the library search.
std::string ContactHubPath();
// The same for a program in the given folder.
std::string ContactHubPath(const std::string& programFolder);

class CImManage : public engine::uiStyleCtrl {
 public:
  static constexpr const char* kBackgroundLook = "ImManage.ImManageBG";
  static constexpr const char* kCloseLook = "ImManage.ImManageBtnClose";
  static constexpr uint32_t kUnreadNotify = 0x3001;
  static constexpr uint32_t kSystemMessageNotify = 0x3002;
  static constexpr const char* kCompanionHost = "127.0.0.1";
  static constexpr int32_t kCompanionPort = 2000;

  CImManage() = default;
  // Panel window destroyed and both interfaces released, then the library freed.
  ~CImManage() override;

  // The module's factory; 0 without the library or its export.
  BOOL CreateObject(const CLSID* classId, const IID* interfaceId, void** out);
  // SW_SHOW shows the window only when nothing is unread (else the next
  // unread chat opens); any other command goes to ShowWindow.
  void Show(int command);
  // Clears the unread count (0x3001 with 0, 0 to the owner), then signs in
  // through the companion program. 1 when the module answered S_OK.
  int Login(int32_t a, int32_t b, const char* name, const void* block);
  int SetSkin(int32_t skin);
  void OpenNextUnread();
  int32_t GetLoginState();
  int Logout();

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnParentSize(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

  HMODULE module() const { return module_; }
  contacts::IImPanel* panel() const { return panel_; }
  contacts::IImSession* link() const { return link_; }
  uint32_t unread() const { return unread_; }
  engine::uiButton* closeButton() const { return close_; }

 private:
  friend class ImWindow;
  HMODULE module_ = 0;
  contacts::IImPanel* panel_ = nullptr;
  contacts::IImSession* link_ = nullptr;
  HWND owner_ = 0;
  uint32_t unread_ = 0;
  engine::uiButton* close_ = nullptr;
  // Looked up once per loaded library (a freed library takes it along).
  contacts::CreateInstanceFunction createInstance_ = nullptr;
};

class ImWindow : public ContactsHost {
 public:
  static constexpr int32_t kWidth = 250;
  static constexpr int32_t kHeight = 500;
  static constexpr RECT kPanelArea{6, 22, 244, 494};
  static constexpr DWORD kPanelStyle = 0x52000000;  // child, visible, clipping its children
  static constexpr const char* kLoadFailed = "加载IM 系统失败！";

  ImWindow();
  ~ImWindow() override;

  // Once: the popup, the module and its two interfaces. 0 on any failure.
  BOOL Create(HWND owner);
  CImManage* root() const { return root_; }

  HWND GetWindow() override { return window_.GetWindow(); }
  void* GetSession() override { return root_ != nullptr ? root_->link() : nullptr; }
  int Setup(HWND owner) override { return Create(owner); }
  int GetLoginState() override { return root_ != nullptr ? root_->GetLoginState() : 0; }
  int Login(int32_t areaId, int32_t numberId, const char* account, const uint8_t* session) override;
  void ApplySkin(int32_t value) override;
  int Logout() override { return root_ != nullptr ? root_->Logout() : 0; }
  void ShowContactsWindow(int mode) override;
  void OpenNextUnread() override;

 private:
  BOOL MakeRoot(engine::GuiShell* shell, int32_t width, int32_t height);

  HWND owner_ = 0;
  LayeredPopup window_;
  CImManage* root_ = nullptr;
};

}  // namespace lobby
