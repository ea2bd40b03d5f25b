/*
 * Runs the room module from start to exit and carries the host's calls to the controller of each
 * panel window. ModelInit must succeed before a panel can create its window; the window's start-up
 * hooks then load the skins and put a MainFrame into the shell as its controller. Panels do not
 * keep a pointer to that controller but look it up through the window, so their calls do nothing
 * or give a default when it is absent. The transport entry, game catalog, contacts and skin flag
 * live in one module-wide state shared by the panels.
 */
#include "room_panel.h"

#include "game_launch/channel_server.h"

#include <cstring>
#include <string>

#include "QrLib/Controls/QrShandowCtrl.h"
#include "QrLib/Painter/SkinImage.h"
#include "QrLib/WidgetBuilder/WidgetBuilder.h"
#include "engine/base/text.h"
#include "engine/base/utility.h"
#include "engine/bitmap/shift_hls.h"
#include "engine/config/ini_file.h"
#include "engine/file/paths.h"
#include "engine/file/work_folders.h"
#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "engine/pack/skin_packs.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/gui_shell.h"
#include "engine/shell/shell_system.h"
#include "main_frame.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/mfc/commctrl.h"
#include "panel/SubclassPanelWindow.h"
#include "platform/user/winuser.h"

namespace TableRoomOne {

namespace {

constexpr int kCursorResource = 121;

// Each target texture is recomputed from its template.
struct TintPair {
  const char* target;
  const char* templ;
};
// Starting from the template means successive tints do not add up in the target.
constexpr TintPair kTintPairs[] = {
    {"RoomRes.RoomTex_c", "Templet.RoomTex_c"}, {"RoomRes.DialogTex", "Templet.DialogTex"},
    {"Bank.BankTex", "Templet.BankTex"},        {"MsgDlg.Message", "Templet.Message"},
    {"Interface.Parts", "Templet.Parts"},       {"Interface.Parts1", "Templet.Parts1"},
};

// The image lists of the skinned controls, from the work folder.
constexpr const char* kImageLists[] = {
    "Theme\\Mics\\TreeView.xml",     "Theme\\Mics\\ScrollBar.xml",      "Theme\\Mics\\ScrollBar_1.xml",
    "Theme\\Mics\\MessageDlg.xml",   "Theme\\Mics\\ListCtrl.xml",       "Theme\\Mics\\TipBackground.xml",
    "Theme\\Mics\\TipDefaultFace.xml", "Theme\\Mics\\Load.xml",
};

// Sends owner-draw and notify messages back to the child control they concern, so the control can
// handle them itself. Other messages, and those without a target, go to the window procedure that
// was in place before subclassing.
LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  HWND target = 0;
  switch (message) {
    case WM_DRAWITEM:
      // A zero wparam means the message comes from a menu, which has no control window to send it
      // to.
      if (wparam) target = reinterpret_cast<DRAWITEMSTRUCT*>(lparam)->hwndItem;
      break;
    case WM_MEASUREITEM:
      // MEASUREITEMSTRUCT carries no window handle, so the control is looked up by its id.
      if (wparam) target = GetDlgItem(window, static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(lparam)->CtlID));
      break;
    case WM_DELETEITEM:
      if (wparam) target = reinterpret_cast<DELETEITEMSTRUCT*>(lparam)->hwndItem;
      break;
    case WM_COMPAREITEM:
      if (wparam) target = reinterpret_cast<COMPAREITEMSTRUCT*>(lparam)->hwndItem;
      break;
    case WM_NOTIFY:
      if (lparam) target = reinterpret_cast<NMHDR*>(lparam)->hwndFrom;
      break;
    default:
      break;
  }
  if (target) return SendMessageA(target, message, wparam, lparam);
  WNDPROC previous = Module().previous_proc;
  return previous ? CallWindowProcA(previous, window, message, wparam, lparam) : 0;
}

}  // namespace

// Created on the first call and not deleted, so code that runs during static destruction can still
// reach it.
RoomModuleState& Module() {
  static RoomModuleState* state = new RoomModuleState;  // lives as long as the module
  return *state;
}

HMODULE ModuleHandle() {
  HMODULE module = 0;
  // The function's own address selects the module that contains this code rather than the host
  // program. The reference count stays unchanged, so the handle needs no FreeLibrary.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ModuleHandle), &module);
  return module;
}

std::string ModuleFileName() {
  // Zero-filled, so a failed call gives an empty string.
  char path[MAX_PATH] = {};
  GetModuleFileNameA(ModuleHandle(), path, sizeof path);
  return path;
}

BOOL TableRoomApp::InitGlobalResources() {
  // The result is not consulted: the application starts with or without the channel library.
  LoadPipeChannel();
  return 1;
}

void TableRoomApp::OnRelease() {
  // The channel goes before the base class releases the engine.
  UnloadPipeChannel();
  engine::BaseApp::OnRelease();
}

int ModelInit() {
  RoomModuleState& m = Module();
  // Finds the library only if the process has already loaded it, and takes no reference. On
  // failure nothing further is set up.
  m.network = GetModuleHandleA("Network.dll");
  if (!m.network) {
    MessageBoxA(0, "网络通讯模块加载失败!", "提示", MB_OK);
    return 0;
  }
  m.transport = reinterpret_cast<QTPInterfaceFn>(GetProcAddress(m.network, "QTPInterface"));
  // A static initialiser runs once, so a later ModelInit after ModelExit does not register the
  // widget types or load the image lists again.
  static const bool started = [] {
    QrLib::WidgetBuilder::RegisterDefaultTypes();
    QrLib::QrShandowCtrl::Initialize(ModuleHandle());
    for (const char* list : kImageLists) {
      char path[MAX_PATH] = {};
      if (engine::GetWorkDirPath(list, path, sizeof path)) QrLib::SkinImageManager::Instance().LoadXml(path);
    }
    return true;
  }();
  (void)started;
  engine::EngineStartInfo info;
  info.flags = engine::EngineStartInfo::kNoLogFile;
  info.logName = "TableRoom";
  m.initialised = m.app.Initialize(ModuleHandle(), &info, nullptr);
  return m.initialised ? 1 : 0;
}

int ModelExit() {
  Module().app.Release(nullptr);
  // Makes TableRoomPanel::Create refuse new windows until ModelInit has succeeded again.
  Module().initialised = 0;
  Module().resources_loaded = false;  // released with the engine
  return 1;
}

// Gives null when memory runs out. The panel is freed through its Release.
TableRoomPanelInterface* CreatePanel() { return new (std::nothrow) TableRoomPanel; }

BOOL LoadRoomSkins() {
  RoomModuleState& m = Module();
  if (m.resources_loaded) return 1;
  // The global pack is loaded first, and the flag is set only after both succeed, so a failed load
  // is tried again by the next window.
  if (!engine::LoadGlobalSkin() || !engine::LoadModuleSkin("TableRoom")) return 0;
  m.resources_loaded = true;
  return 1;
}

void ApplySkinTint(const SkinTintRecord& tint) {
  for (const TintPair& pair : kTintPairs) {
    engine::Bitmap* target = engine::GetTextureResourceBitmap(pair.target);
    const engine::Bitmap* templ = engine::GetTextureResourceBitmap(pair.templ);
    // A pair with either texture missing is skipped and the others are still tinted.
    if (target && templ) engine::ShiftBitmapHls(target, templ, tint.alpha, tint.hue, tint.lightness, tint.saturation);
  }
}

MainFrame* FindController(HWND window) {
  engine::GuiShell* shell = window ? engine::FindShellByWindow(window) : nullptr;
  engine::GUI* first = shell ? shell->GetNextChild(nullptr) : nullptr;
  // The type check guards the static_cast below. It relies on the controller being the shell's
  // first child; another type there gives null.
  if (!first || !first->IsKindOf(&MainFrame::kTypeInfo)) return nullptr;
  return static_cast<MainFrame*>(first);
}

// ---- panel window ---------------------------------------------------------

void RoomPanelWindow::PreCreateWindow(engine::ShellCreateParams* params) {
  // The cursor is a resource of this module, hence ModuleHandle rather than the program's handle.
  params->cursor = LoadCursorA(ModuleHandle(), MAKEINTRESOURCEA(kCursorResource));
}

BOOL RoomPanelWindow::OnLoadResources(engine::GuiShell*) {
  OutputDebugStringA("OnFrameworkLoad");
  const BOOL loaded = LoadRoomSkins();
  if (loaded) OutputDebugStringA("OnFrameworkLoad1");
  return loaded;
}

// Creates the controller inside the new shell; 0 reports that it could not be allocated or
// created.
BOOL RoomPanelWindow::OnInitialize(engine::GuiShell* shell) {
  OutputDebugStringA("OnFrameworkInit");
  MainFrame* frame = engine::AdoptChild(
      shell, std::unique_ptr<MainFrame>(new (std::nothrow) MainFrame(Module().transport, ModuleFileName().c_str())),
      [](MainFrame& f) { return f.Create("游戏房间试图", 0, 0, nullptr, 0) != FALSE; });
  if (!frame) return 0;
  frame->SetShellRole(engine::kRoleCallback);
  // Picks up a catalog the host supplied before this window existed; SetGameCatalog leaves it in
  // the module state for this purpose.
  if (Module().catalog) frame->SetGameCatalog(Module().catalog);
  OutputDebugStringA("OnFrameworkInit1");
  return TRUE;
}

// ---- panel ----------------------------------------------------------------

TableRoomPanel::~TableRoomPanel() { DestroyWindow(0); }

// The panel must have come from new and must not be used after this call.
void TableRoomPanel::Release() { delete this; }

MainFrame* TableRoomPanel::Controller() const { return FindController(window_); }

HWND TableRoomPanel::Create(const char* name, HWND parent, int, const char* resource_folder) {
  // One window at a time per panel, and none before ModelInit has succeeded.
  if (window_ || !Module().initialised) return 0;
  // Set before the window is created or started, so its start-up hooks run with this folder in
  // place.
  engine::SetBaseDirectory(resource_folder);
  const HWND window = window_object_.Create(name, 1, 1, 2, parent, 0);
  if (!window) return 0;
  // Stored before Start, so Controller can already look the window up while it starts.
  window_ = window;
  window_object_.Start(0, 0, 30, 0, 1);
  SubclassPanelWindow(window, &PanelWindowProc, &Module().previous_proc);
  return window;
}

int TableRoomPanel::DestroyWindow(int) {
  if (!window_) return 0;
  window_object_.Destroy();
  // Clearing the handle lets Create run again and makes a second call, such as the destructor's,
  // return 0 without effect.
  window_ = 0;
  return 1;
}

int TableRoomPanel::Move(int x, int y, int width, int height) {
  // A hidden window returns before the rectangle is recorded, so the same rectangle is still
  // applied when asked for again after showing.
  if (!window_ || !IsWindowVisible(window_)) return 1;
  // Repeating the last applied rectangle costs no window move.
  if (rect_[0] == x && rect_[1] == y && rect_[2] == width && rect_[3] == height) return 1;
  rect_[0] = x, rect_[1] = y, rect_[2] = width, rect_[3] = height;
  window_object_.SetWindowRect(x, y, width, height, TRUE, FALSE);
  return 1;
}

int TableRoomPanel::Show(BOOL show) {
  engine::GuiShell* shell = window_ ? window_object_.GetShell() : nullptr;
  if (!shell) return 0;
  shell->ShowShellWindow(show);
  if (show) SetFocus(window_);
  return 1;
}

int TableRoomPanel::SetText(const char* text) {
  // Null or empty text is refused and the earlier text stays, so a name once set cannot be cleared
  // here.
  if (!text || !*text) return 0;
  engine::CopyText(text_, sizeof text_, text);
  return 1;
}

int TableRoomPanel::OnHostNotify(HWND, int code, int, void* data) {
  switch (code) {
    case room_host_code::kMayClose: {
      MainFrame* frame = Controller();
      // -1 is returned only when a controller exists and its MayClose gives 0; without a
      // controller the answer is 0.
      return frame && frame->MayClose(0) == 0 ? -1 : 0;
    }
    case room_host_code::kContacts:
      Module().contacts = static_cast<IImSession*>(data);
      return 0;
    case room_host_code::kBroadcast:
      if (MainFrame* frame = Controller()) frame->OnJsonBroadcast(static_cast<const char*>(data));
      return 0;
    case room_host_code::kSkinTint:
      if (!data) return 0;
      // The textures are recoloured even without a controller; when there is one, it is repainted
      // afterwards so that it draws the new colours.
      ApplySkinTint(*static_cast<const SkinTintRecord*>(data));
      if (MainFrame* frame = Controller()) {
        frame->Repaint();
        frame->RefreshSkin();
      }
      return 0;
    default:
      return 0;
  }
}

int TableRoomPanel::SetLoginRecord(const void* record) {
  if (!record) return 0;
  // Copies LoginRecord::kSize bytes, so the caller's buffer must be at least that long. The raw
  // bytes are kept whether or not they decode; decoding here serves the log line only.
  std::memcpy(login_, record, sizeof login_);
  LoginRecord decoded;
  if (DecodeLoginRecord(login_, sizeof login_, &decoded))
    RoomLog("TableRoomPanel::SetLoginRecord => %s", std::string(LoginRecord::Text(decoded.accountName)).c_str());
  return 1;
}

int TableRoomPanel::EnterRoom(const RoomRecord* room) {
  if (!room) return 0;
  // The controller is given the address of the panel's own copy, not of the host's record.
  room_ = *room;
  if (MainFrame* frame = Controller()) {
    // The login goes in before the room, so the controller has it when it enters. Without a
    // controller both records are merely stored and the result is still 1.
    frame->SetLoginRecord(login_);
    frame->EnterRoomRecord(&room_);
  }
  return 1;
}

void TableRoomPanel::SetGameCatalog(GameCatalogObject* catalog) {
  if (MainFrame* frame = Controller()) frame->SetGameCatalog(catalog);
  catalog_ = catalog;
  // Kept for panel windows created later, which read it in OnInitialize.
  Module().catalog = catalog;
}

int TableRoomPanel::HasRoomFrame(int) { return Controller() ? 1 : 0; }

int TableRoomPanel::ConnectRoom(int reconnect) {
  MainFrame* frame = Controller();
  return frame ? frame->ConnectRoom(nullptr, reconnect, 0) : 0;
}

int TableRoomPanel::QueryLeave() {
  MainFrame* frame = Controller();
  return frame ? frame->QueryLeave() : 0;
}

}  // namespace TableRoomOne
