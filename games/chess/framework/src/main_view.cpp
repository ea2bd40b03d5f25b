#include "chess/framework/main_view.h"

#include <cstring>
#include <new>
#include <string>

#include "chess/engine/gui_shell.h"
#include "chess/engine/resource_manager.h"
#include "engine/base/utility.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "platform/kernel/file.h"

namespace chess::framework {
namespace {

using ::chess::engine::GUI;

constexpr uint32_t kMainViewRate = 50;

// A text of a request field, up to the field's end.
template <size_t N>
std::string Field(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

const ::engine::EngineTypeInfo MainView::kTypeInfo = {"MainView", sizeof(MainView), &GUI::kTypeInfo};

int MainView::SetOwner(MainViewWindow* owner) {
  owner_ = owner;
  binder_.SetOwner(owner);
  return 1;
}

BOOL MainView::OnCreate(int32_t width, int32_t height) { return GUI::OnCreate(width, height); }

void MainView::OnParentSize(int32_t width, int32_t height) {
  GUI::OnParentSize(width, height);
  SetSize(width, height);
}

void MainView::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  binder_.OnViewSized();
}

LRESULT MainView::OnShellMessage(UINT message, WPARAM wparam, LPARAM lparam, BOOL* handled) {
  if (notify_ == nullptr) return 0;
  static WindowMessageRecord record;
  record = WindowMessageRecord{};
  record.message = message;
  record.wparam = wparam;
  record.lparam = lparam;
  record.handled = handled != nullptr ? *handled : FALSE;
  notify_->Notify(owner_, kNotifyWindowMessage, &record, sizeof record);
  if (handled != nullptr) *handled = record.handled;
  return 0;
}

int MainView::Request(FrameworkNotify* caller, uint32_t code, void* buffer, uint32_t size) {
  switch (code) {
    case kRequestLoadResources: return LoadResources(buffer, size);
    case kRequestBuild: return Build(caller, buffer);
    case kRequestFind: return FindElement(buffer, size);
    default: return binder_.Request(code, buffer, size);
  }
}

int MainView::Build(FrameworkNotify* caller, const void* buffer) {
  if (buffer == nullptr || caller == nullptr) return -1;
  void* notify = nullptr;
  if (caller->QueryInterface(kIidFrameworkNotify, &notify) != 0 || notify == nullptr) return -1;
  notify_ = static_cast<FrameworkNotify*>(notify);
  const auto* request = static_cast<const BuildRequest*>(buffer);
  if (!binder_.Build(Field(request->path).c_str(), Field(request->key).c_str(), this)) return -1;
  binder_.SetNotify(notify_);
  binder_.SetOwner(owner_);
  return 0;
}

int MainView::FindElement(void* buffer, uint32_t size) {
  if (buffer == nullptr || size != sizeof(FindRequest)) return -1;
  auto* request = static_cast<FindRequest*>(buffer);
  const std::string key = Field(request->key);
  GUI* found = key.empty() ? this : binder_.FindControl(key.c_str());
  if (found == nullptr) return -1;
  request->element = found;
  return 0;
}

int MainView::LoadResources(const void* buffer, uint32_t size) {
  if (buffer == nullptr || size != sizeof(ResourceLoadRequest)) return -1;
  const auto* request = static_cast<const ResourceLoadRequest*>(buffer);
  const std::string pack = Field(request->packPath);
  const std::string list = Field(request->listName);
  const std::string disk = Field(request->diskList);
  const std::string password = Field(request->password);
  const char* secret = password.empty() ? nullptr : password.c_str();
  char system_path[MAX_PATH] = {};
  ::engine::MakeEnginePath(pack.c_str(), system_path, sizeof system_path);
  if (!FileExists(system_path))
    ::chess::engine::BuildResourcePack(pack.c_str(), secret, disk.c_str());
  bool listed = false;
  if (::engine::AttachPack(pack.c_str(), secret, FALSE)) {
    DWORD length = 0;
    void* text = ::engine::LoadDiskFile(list.c_str(), &length, FALSE);
    listed = text != nullptr && ::chess::engine::LoadResourceIndex(static_cast<const char*>(text), length, secret, 0);
    ::engine::SafeFree(text);
    if (!listed) ::engine::WriteLog(1, "Loading resources %s failure!", pack.c_str());
  } else {
    listed = ::chess::engine::LoadResourceIndex(disk.c_str(), 0, nullptr, 0);
    if (!listed) ::engine::WriteLog(1, "Loading resources configuration %s failure!", disk.c_str());
  }
  if (!listed) return 0;
  if (!::chess::engine::BuildResources(0, 0)) {
    ::engine::WriteLog(1, "Loading resources data failure!");
    return 0;
  }
  ::engine::DetachPack(pack.c_str(), FALSE);
  return 0;
}

BOOL MainViewFrame::OnInitialize(::chess::engine::GuiShell* shell) {
  auto* view = new (std::nothrow) MainView;
  if (view == nullptr) return FALSE;
  if (!view->Create("主视图", 0, 0, nullptr, 0)) {
    delete view;
    return FALSE;
  }
  view->SetOwner(&window_);
  if (!shell->AddChild(view, 0, 0)) {
    delete view;
    return FALSE;
  }
  view_ = view;
  view->SetSize(shell->GetWidth(), shell->GetHeight());
  shell->SetCallbackElement(view);
  shell->SetKeyboardFocus(view);
  return TRUE;
}

void MainViewFrame::Close() {
  Destroy();  // the view with the shell
  view_ = nullptr;
}

MainViewWindow::MainViewWindow() : frame_(*this) {}

MainViewWindow::~MainViewWindow() { Destroy(); }

int MainViewWindow::QueryInterface(const GUID& iid, void** out) {
  if (out == nullptr) return kNoOutPointer;
  if (iid != kIidMainViewWindow && iid != kIidMainViewWindow2) return kOtherInterface;
  AddRef();
  *out = this;
  return 0;
}

uint32_t MainViewWindow::AddRef() { return ++references_; }

uint32_t MainViewWindow::Release() {
  const uint32_t left = references_ > 0 ? --references_ : 0;
  if (left == 0) delete this;
  return left;
}

HWND MainViewWindow::GetWindowHandle() { return frame_.GetWindow(); }

HWND MainViewWindow::Create(const char* caption, int32_t width, int32_t height, uint32_t flags, HWND parent,
                            const char* base_directory) {
  if (frame_.GetWindow() != 0) return frame_.GetWindow();
  ::engine::SetBaseDirectory(base_directory);
  const HWND window = frame_.Create(caption, width, height, flags, parent, 0);
  if (window == 0) return 0;
  if (MainView* main_view = view()) main_view->SetOwner(this);
  frame_.Start(0, 0, kMainViewRate, 0, 1);
  return window;
}

void MainViewWindow::Destroy() { frame_.Close(); }

BOOL MainViewWindow::SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, BOOL show,
                                   BOOL client_size) {
  return frame_.SetWindowRect(x, y, width, height, show, client_size);
}

int MainViewWindow::Request(FrameworkNotify* caller, uint32_t code, void* buffer, uint32_t size) {
  MainView* main_view = view();
  return main_view != nullptr ? main_view->Request(caller, code, buffer, size) : 0;
}

int CreateMainViewWindow(const GUID& iid, MainViewWindow** out) {
  if (out == nullptr) return kNoOutPointer;
  if (iid != kIidMainViewWindow && iid != kIidMainViewWindow2) return kOtherInterface;
  auto* window = new (std::nothrow) MainViewWindow;
  if (window == nullptr) return kNoObject;
  window->AddRef();
  *out = window;
  return 0;
}

}  // namespace chess::framework
