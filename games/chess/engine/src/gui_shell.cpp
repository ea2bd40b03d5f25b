// The shell's window: creation, start, the update thread, frames, the
// window map, the window procedure and destruction.
#include "chess/engine/gui_shell.h"

#include "chess/engine/base_app.h"
#include "chess/engine/shell_describe.h"
#include "engine/base/engine_globals.h"
#include "engine/log/engine_log.h"
#include "engine/shell/update_timer.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/user/winuser.h"

#include <cstdio>
#include <map>
#include <vector>

namespace chess::engine {

using ::engine::WriteLog;

// Hosts an element tree in a native window and drives it frame by frame. Create makes the window,
// its drawing surface and the map entry; Start needs that window, runs the owner's hooks, draws a
// first frame and posts a start message. StartUpdateThread needs a started shell and sets up ticks
// for the window, and OnTick turns a tick into an update and a paint. GuiShellWindowProc finds the
// shell by window handle, so messages reach it only while its map entry exists.
const EngineTypeInfo GuiShell::kTypeInfo = {"GuiShell", sizeof(GuiShell), &GUI::kTypeInfo};

namespace {

constexpr const char* kDefaultClass = "DirectUIContainer";

// Built on the first call, so it is ready whatever order other static objects are initialized in.
std::map<HWND, GuiShell*>& Map() {
  static std::map<HWND, GuiShell*> map;
  return map;
}

DWORD StyleOf(uint32_t flags) {
  static constexpr struct {
    uint32_t flag;
    DWORD style;
  } kStyles[] = {{kShellPopup, WS_POPUP},         {kShellChild, WS_CHILD},          {kShellBorder, WS_BORDER},
                 {kShellMinimize, WS_MINIMIZE},   {kShellMaximize, WS_MAXIMIZE},    {kShellCaption, WS_CAPTION},
                 {kShellSysMenu, WS_SYSMENU},     {kShellMinimizeBox, WS_MINIMIZEBOX},
                 {kShellMaximizeBox, WS_MAXIMIZEBOX}};
  // The clip styles are set whatever the flags: kShellPopup with kShellCaption gives WS_POPUP,
  // WS_CAPTION and both clip bits, and flags of 0 give the clip bits alone.
  DWORD style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  for (const auto& row : kStyles)
    if (flags & row.flag) style |= row.style;
  return style;
}

}  // namespace

// --- window map ---

BOOL WindowMap::Add(HWND window, GuiShell* shell) { return Map().emplace(window, shell).second ? TRUE : FALSE; }

GuiShell* WindowMap::Find(HWND window) {
  auto it = Map().find(window);
  return it == Map().end() ? nullptr : it->second;
}

void WindowMap::Remove(HWND window) { Map().erase(window); }

void WindowMap::ForgetShell(GuiShell* shell) {
  // erase hands back the following iterator, so the walk stays valid while entries go; a shell
  // listed under several windows loses them all.
  for (auto it = Map().begin(); it != Map().end();) it = it->second == shell ? Map().erase(it) : std::next(it);
}

void WindowMap::DeleteAll() {
  while (!Map().empty()) {
    GuiShell* shell = Map().begin()->second;
    // The entry goes before the shell does, because the shell's destructor edits this map too. The
    // loop therefore starts again from begin() instead of holding an iterator across the delete.
    Map().erase(Map().begin());
    delete shell;
  }
}

GuiShell* FindShellByWindow(HWND window) { return WindowMap::Find(window); }

// --- shell ---

GuiShell::GuiShell(BaseWnd* owner, uint32_t user_value) : owner_(owner), userValue_(user_value) {
  BecomeShellRoot(this);
}

// Teardown order matters: window first, then the update thread, then the element tree, then the
// surface, and the map entries near the end. DestroyWindow works only on the thread that created
// the window; when it fails, WM_DESTROY is posted instead.
GuiShell::~GuiShell() {
  if (started_.exchange(false) && IsWindow(window_) && !DestroyWindow(window_))
    ::engine::PostThreadMessageChecked(window_, WM_DESTROY, GetCurrentThreadId(), static_cast<LPARAM>(window_));
  // Wakes a thread waiting for its tick and joins it, also one that has not run a step yet.
  updateThread_.Stop();
  RemoveShellDescribe(this);
  // A shell going away tells no element of its roles, hover or buttons.
  for (GUI*& holder : roles_) holder = nullptr;
  for (GUI*& holder : buttons_) holder = nullptr;
  hover_ = tooltipTarget_ = dragged_ = nullptr;
  // The tree is the shell's: it goes, before the surface it draws on.
  DeleteTree();
  surface_.reset();
  if (FindShellByWindow(window_) == this) WindowMap::Remove(window_);
  WindowMap::ForgetShell(this);
  // Reaches a window that was created but never started, which the first step skips. Its map
  // entries are gone by now, so the messages of this destruction go to DefWindowProcA and not to a
  // half-destroyed shell.
  if (IsWindow(window_) && !started_.load()) DestroyWindow(window_);
}

const EngineTypeInfo* GuiShell::GetTypeInfo() const { return &kTypeInfo; }

void GuiShell::OnSize(int32_t width, int32_t height) {
  // An empty size, as for a minimized window, leaves the surface at its last size, while the
  // element base is still told.
  if (surface_ != nullptr && width > 0 && height > 0) surface_->Resize(width, height);
  GUI::OnSize(width, height);
}

HWND GuiShell::Create(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent) {
  // One live window per shell: a second call returns 0 until the first window is gone.
  if (window_ != 0 && IsWindow(window_)) return 0;
  if (parent != 0 && !IsWindow(parent)) {
    WriteLog(0, "GuiShell => Invalid parent window handle.");
    parent = 0;
  }
  if (title == nullptr || title[0] == '\0') title = "Unnamed Window.";
  ShellWindowInfo info{};
  std::snprintf(info.title, sizeof info.title, "%s", title);
  if (parent == 0) {
    // Centres a window without a parent: 800 wide on a 1920 wide screen gives x = 560. With a
    // parent, x and y stay 0 unless the owner sets them.
    info.x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    info.y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  }
  // The owner sees the values before the icon and cursor defaults are filled in, so whatever it
  // leaves at 0 gets the system default.
  if (owner_ != nullptr) owner_->PreCreateWindow(&info);
  if (info.largeIcon == 0) info.largeIcon = LoadIconA(0, IDI_APPLICATION);
  if (info.smallIcon == 0) info.smallIcon = LoadIconA(0, IDI_APPLICATION);
  if (info.cursor == 0) info.cursor = LoadCursorA(0, IDC_ARROW);
  const char* class_name = owner_ != nullptr ? owner_->GetWindowClassName() : nullptr;
  if (class_name == nullptr || class_name[0] == '\0') class_name = kDefaultClass;
  HINSTANCE instance = ::engine::GetEngineInstance();
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  // A class is registered once per name and instance. A later shell with the same class name takes
  // over the icons, cursor and double-click style of the first.
  if (!GetClassInfoExA(instance, class_name, &existing)) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = (flags & kShellDoubleClicks) ? CS_DBLCLKS : 0;
    wc.lpfnWndProc = GuiShellWindowProc;
    wc.hInstance = instance;
    wc.hIcon = info.largeIcon;
    wc.hIconSm = info.smallIcon;
    wc.hCursor = info.cursor;
    wc.lpszClassName = class_name;
    RegisterClassExA(&wc);
  }
  const DWORD style = StyleOf(flags);
  RECT rect = {info.x, info.y, info.x + width, info.y + height};
  // Width and height mean the client area; the rectangle grows outwards by the frame that the
  // style brings.
  AdjustWindowRectEx(&rect, style, FALSE, 0);
  HWND window = CreateWindowExA(0, class_name, title, style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, parent, 0, instance, this);
  if (window == 0) {
    WriteLog(0, "GuiShell => Can't create window \"%s\".", title);
    return 0;
  }
  window_ = window;
  surface_ = std::make_unique<ISurface>();
  if (!surface_->Startup(window, width, height)) {
    surface_.reset();
    WriteLog(0, "GuiShell => Can't create background surface of window \"%s\".", title);
    return 0;
  }
  props()->width = width;
  props()->height = height;
  props()->created = true;
  props()->realized = true;
  SetName(title);
  roles_[kRoleActive] = this;
  defaultCursor_ = info.cursor;
  currentCursor_ = info.cursor;
  ::SetCursor(currentCursor_);
  // Messages sent while CreateWindowExA runs find no entry and get default handling; from here on
  // they reach HandleMessage.
  WindowMap::Add(window, this);
  return window;
}

BOOL GuiShell::Start(uint32_t, uint32_t background, uint32_t frame_rate, uint32_t wait_sleep, uint32_t idle_sleep) {
  if (!IsWindow(window_) || started_.load()) return FALSE;
  // Set before the owner's hooks run, so a nested Start from one of them returns FALSE.
  started_.store(true);
  if (owner_ != nullptr && !owner_->OnLoadResources(this)) {
    WriteLog(0, "BaseWnd::Start() => Can't load framework resources.");
    return FALSE;
  }
  if (owner_ != nullptr && !owner_->OnInitialize(this)) {
    WriteLog(0, "BaseWnd::Start() => Can't initialize frameworks.");
    return FALSE;
  }
  RECT client{};
  if (!GetClientRect(window_, &client)) client = RECT{0, 0, 0, 0};
  SetSize(client.right - client.left, client.bottom - client.top);
  // Draws a frame before the window is shown.
  Render();
  if (owner_ == nullptr || owner_->OnShowWindow(this))
    SetWindowPos(window_, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
  UpdateWindow(window_);
  background_ = background;
  frameRate_ = kShellRateClamp.Apply(frame_rate);
  waitSleep_ = wait_sleep;
  idleSleep_ = idle_sleep;
  // The first tick fills the whole canvas with the background.
  MarkWholeCanvas();
  AddShellDescribe(this);
  // Posted, not sent, so the message waits in the queue until the thread next fetches messages.
  return PostMessageA(window_, kShellStartMessage, 0, 0);
}

BOOL GuiShell::StartUpdateThread() {
  if (updateThread_.Started()) return TRUE;
  if (!started_.load()) return FALSE;
  ::engine::UpdateThreadConfig config;
  config.window = window_;
  config.tickMessage = kShellTickMessage;
  config.framesPerSecond = frameRate_;
  config.clamp = kShellRateClamp;
  config.sleepMs = idleSleep_;
  config.postFailedLine = "GuiShell => Can't send update timer message to main window.^o^";
  config.postFailedLogMode = 1;
  if (!updateThread_.Start(config)) return FALSE;
  // Has to follow a successful Start, since it does nothing before the thread runs; a window still
  // hidden then gets its ticks held at once.
  HoldTicksWhileHidden();
  return TRUE;
}

void GuiShell::HoldTicksWhileHidden() {
  if (!updateThread_.Started()) return;
  const bool shown = (static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)) & WS_VISIBLE) != 0;
  updateThread_.Hold(!shown);
}

// Mouse state comes first, then the update, then the paint, so a frame shows the changes its own
// update made. FrameDone comes last, once the frame is handled.
void GuiShell::OnTick() {
  frameTime_ = updateThread_.delta();
  CheckMouseState();
  UpdateTree(frameTime_);
  Render();
  ++ticksHandled_;
  updateThread_.FrameDone();
}

void GuiShell::Render() {
  // The mutex is not recursive: nothing called from PaintTree may call Render again.
  std::lock_guard<std::mutex> lock(renderLock_);
  ISurface* surface = surface_.get();
  if (surface == nullptr || !surface->BeginScene(0)) return;
  if (background_ != 0) surface->SetClearColor(background_);
  PaintTree();
  surface->EndScene();
  surface->Present(window_, FALSE);
}

void GuiShell::MarkWholeCanvas() {
  if (surface_ != nullptr) surface_->InvalidateAll();
}

BOOL GuiShell::EnableSound(BOOL on) {
  // Returns the earlier muted flag, so TRUE means sound was off before the call.
  BOOL previous = muted_;
  muted_ = on ? FALSE : TRUE;
  return previous;
}

BOOL GuiShell::PostClose() { return PostMessageA(window_, WM_CLOSE, 0, 0); }

BOOL GuiShell::SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, BOOL move, BOOL client_size) {
  if (!IsWindow(window_)) return FALSE;
  RECT rect = {x, y, x + width, y + height};
  // With client_size set, the frame is added around the given rectangle, using the window's
  // current styles and not the creation flags.
  if (client_size)
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(window_, GWL_EXSTYLE)));
  return MoveWindow(window_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, move);
}

HCURSOR GuiShell::SetCursor(HCURSOR cursor) {
  // A cursor of 0 selects the default stored by Create.
  currentCursor_ = cursor != 0 ? cursor : defaultCursor_;
  return ::SetCursor(currentCursor_);
}

LRESULT CALLBACK GuiShellWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  GuiShell* shell = FindShellByWindow(window);
  if (shell == nullptr) return DefWindowProcA(window, message, wparam, lparam);
  LRESULT result = shell->HandleMessage(message, wparam, lparam);
  if (message == WM_DESTROY) {
    shell->OnDestroyMessage();
    return 0;
  }
  if (message == WM_NCDESTROY) {
    // Only the main window ends the message loop; other shell windows close without quitting.
    if (window == GetMainWindow()) PostQuitMessage(0);
    return 0;
  }
  return result;
}

}  // namespace chess::engine
