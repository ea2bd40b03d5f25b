// The contacts module's host window and its root element.
#include "lobby/ImWindow.h"

#include "element_kit.h"
#include "engine/controls/button_codes.h"
#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "lobby/LobbyStartup.h"
#include "panel/SendPanelNotify.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

#include <memory>

namespace lobby {

std::string ContactHubPath() { return ContactHubPath(ProgramFolder(0)); }
std::string ContactHubPath(const std::string& programFolder) { return programFolder + "\\Modules\\ContactHub.dll"; }

// --- the root element ---

CImManage::~CImManage() {
  if (panel_ != nullptr) {
    panel_->DestroyPanelWindow();
    panel_->Release();
    panel_ = nullptr;
  }
  if (link_ != nullptr) {
    link_->Release();
    link_ = nullptr;
  }
  if (module_ != 0) {
    createInstance_ = nullptr;
    FreeLibrary(module_);
    module_ = 0;
  }
}

BOOL CImManage::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  SetShellRole(engine::kRoleCallback);
  owner_ = 0;
  module_ = LoadLibraryA(ContactHubPath().c_str());
  engine::WriteLog(0, "%s", module_ != 0 ? "ContactHub.dll  已加载成功！" : "加载 ContactHub.dll  失败！");
  panel_ = nullptr;
  link_ = nullptr;
  close_ = kit::AddButton(this, "关闭按钮", kCloseLook, 200, 0);
  return close_ != nullptr;
}

void CImManage::OnParentSize(int32_t width, int32_t height) { SetSize(width, height); }

LRESULT CImManage::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && sender == close_) ShowWindow(GetShellWindow(), SW_HIDE);
  uiStyleCtrl::OnNotify(sender, code, wparam, lparam);
  return 1;
}

LRESULT CImManage::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == contacts::kUnreadCountMessage) {
    unread_ = static_cast<uint32_t>(wparam);
    SendPanelNotify(owner_, GetShellWindow(), kUnreadNotify, wparam, static_cast<uintptr_t>(lparam));
  } else if (message == contacts::kSystemMessageMessage) {
    SendPanelNotify(owner_, GetShellWindow(), kSystemMessageNotify, wparam, static_cast<uintptr_t>(lparam));
  }
  return uiStyleCtrl::WindowProc(message, wparam, lparam);
}

BOOL CImManage::CreateObject(const CLSID* classId, const IID* interfaceId, void** out) {
  if (module_ == 0) {
    engine::WriteLog(0, " CImManage::CreateObject  失败！  m_hContactHubDll 为空!");
    return FALSE;
  }
  if (createInstance_ == nullptr) {
    createInstance_ =
        reinterpret_cast<contacts::CreateInstanceFunction>(GetProcAddress(module_, contacts::kCreateInstanceName));
    if (createInstance_ == nullptr) {
      engine::WriteLog(0, " CImManage::CreateObject  失败！  fnCreateInstance == NULL !");
      return FALSE;
    }
  }
  return createInstance_(classId, interfaceId, out);
}

void CImManage::Show(int command) {
  if (command != SW_SHOW) {
    ShowWindow(GetShellWindow(), command);
  } else if (unread_ == 0) {
    ShowWindow(GetShellWindow(), SW_SHOW);
  } else if (link_ != nullptr) {
    link_->OpenNextUnread();
  }
}

int CImManage::Login(int32_t a, int32_t b, const char* name, const void* block) {
  unread_ = 0;
  SendPanelNotify(owner_, GetShellWindow(), kUnreadNotify, 0, 0);
  if (link_ == nullptr) return 0;
  return link_->LoginViaCompanion(kCompanionHost, kCompanionPort, a, b, name, block) == S_OK ? 1 : 0;
}

int CImManage::SetSkin(int32_t skin) {
  if (panel_ != nullptr) panel_->SetSkin(skin);
  return 1;
}

void CImManage::OpenNextUnread() {
  if (link_ != nullptr) link_->OpenNextUnread();
}

int32_t CImManage::GetLoginState() { return link_ != nullptr ? link_->GetLoginState() : 0; }

int CImManage::Logout() {
  if (link_ != nullptr) link_->Logout();
  return 1;
}

// --- the window ---

ImWindow::ImWindow()
    : window_([this](engine::GuiShell* shell, int32_t width, int32_t height) {
        return MakeRoot(shell, width, height);
      }) {}

ImWindow::~ImWindow() {
  window_.Destroy();
  root_ = nullptr;
}

BOOL ImWindow::MakeRoot(engine::GuiShell* shell, int32_t width, int32_t height) {
  CImManage* root = engine::AdoptChild(shell, std::make_unique<CImManage>(), [&](CImManage& e) {
    return kit::CreateWithLook(e, "好友面板", CImManage::kBackgroundLook, nullptr, width, height) != FALSE;
  });
  if (root == nullptr) return FALSE;
  root_ = root;
  return TRUE;
}

BOOL ImWindow::Create(HWND owner) {
  if (owner_ != 0) return FALSE;
  owner_ = owner;
  const HWND window = window_.Open("好友", owner);
  if (window == 0 || root_ == nullptr) return FALSE;
  root_->owner_ = owner;

  RECT ownerArea{};
  GetWindowRect(owner, &ownerArea);
  window_.SetWindowRect(ownerArea.right - 300, 150, kWidth, kHeight, FALSE, FALSE);

  auto failed = [] {
    MessageBoxA(0, kLoadFailed, "系统提示", MB_OK);
    return FALSE;
  };
  IUnknown* object = nullptr;
  if (!root_->CreateObject(&contacts::kContactHubClassId, &IID_IUnknown, reinterpret_cast<void**>(&object)) ||
      object == nullptr)
    return failed();
  // The object's own reference goes whatever follows.
  struct Releaser {
    IUnknown* object;
    ~Releaser() { object->Release(); }
  } release{object};
  if (object->QueryInterface(contacts::kImPanelId, reinterpret_cast<void**>(&root_->panel_)) != S_OK) {
    root_->panel_ = nullptr;
    return failed();
  }
  if (object->QueryInterface(contacts::kImSessionId, reinterpret_cast<void**>(&root_->link_)) != S_OK) {
    root_->link_ = nullptr;
    return failed();
  }
  RECT panelArea = kPanelArea;
  if (!root_->panel_->CreatePanelWindow(window, kPanelStyle, &panelArea, 0, 0)) return FALSE;
  root_->link_->SetNotifyWindow(window);
  return TRUE;
}

int ImWindow::Login(int32_t areaId, int32_t numberId, const char* account, const uint8_t* session) {
  return root_ != nullptr ? root_->Login(areaId, numberId, account, session) : 0;
}

void ImWindow::ApplySkin(int32_t value) {
  if (root_ != nullptr) root_->SetSkin(value);
}

void ImWindow::ShowContactsWindow(int mode) {
  if (root_ != nullptr) root_->Show(mode);
}

void ImWindow::OpenNextUnread() {
  if (root_ != nullptr) root_->OpenNextUnread();
}

}  // namespace lobby
