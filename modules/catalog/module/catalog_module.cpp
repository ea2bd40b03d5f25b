/*
 * Carries out the GameCatalog module's exports and the panel object they hand out. Module() holds
 * the state that panels share: one catalogue, the engine application, the skin flag and the window
 * procedure saved by subclassing. CatalogPanel::Create sets the base directory, makes the engine
 * window and starts it; the window's overrides load the skin and build the CatalogFrame. From then
 * on the panel's methods pass data to the catalogue and, when a frame exists, have its trees
 * redrawn. Loading runs in a fixed order: list, favourites, main tree, favourites tree.
 */
#include "catalog_module.h"

#include <cstring>
#include <new>
#include <string>

#include "QrLib/Controls/QrShandowCtrl.h"
#include "QrLib/Painter/SkinImage.h"
#include "QrLib/Utility/PathUtil.h"
#include "catalog/CatalogObjectFactory.h"
#include "catalog_view.h"
#include "engine/base/engine_globals.h"
#include "engine/base/text.h"
#include "engine/config/ini_file.h"
#include "engine/file/paths.h"
#include "engine/file/work_folders.h"
#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/gui_shell.h"
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/process.h"
#include "panel/SubclassPanelWindow.h"
#include "platform/user/winuser.h"

namespace catalog_module {

namespace {

constexpr const char* kImageLists[] = {"Theme\\Mics\\TreeView.xml", "Theme\\Mics\\ScrollBar.xml",
                                       "Theme\\Mics\\ScrollBar_1.xml", "Theme\\Mics\\TipBackground.xml"};
constexpr const char* kPackName = "Skins\\GameCatalog.skin";

std::string EnginePath(const char* relative) {
  char out[MAX_PATH] = {};
  engine::MakeEnginePath(relative, out, sizeof out);
  return out;
}

// Gives 0 when the ini object cannot be made, BOOT.INI does not load or the key is absent, so a
// missing file never forces the skin pack to be rebuilt.
LONG ReadBuildFlag() {
  LONG build = 0;
  if (engine::IniFile* ini = engine::CreateIniFile()) {
    if (ini->LoadFile(EnginePath("BOOT.INI").c_str(), FALSE)) build = ini->GetLongValue("INSIDE", "build", 0);
    ini->Release();
  }
  return build;
}

// WM_NOTIFY goes back to the control that sent it first, so the trees see
// their own notifications; the header's address is only followed to a
// window of this process.
LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NOTIFY && lparam) {
    const HWND source = reinterpret_cast<const NMHDR*>(lparam)->hwndFrom;
    DWORD process = 0;
    // GetWindowThreadProcessId returns 0 for a handle that is no window, which ends the test
    // before process is compared.
    if (source && GetWindowThreadProcessId(source, &process) && process == GetCurrentProcessId()) {
      // The control's answer is dropped and the message still goes on to the previous procedure,
      // whose result is the one returned.
      SendMessageA(source, message, wparam, lparam);
    }
  }
  // Messages that arrive before SubclassPanelWindow has filled in the saved procedure get 0.
  const WNDPROC previous = Module().previous_proc;
  return previous ? CallWindowProcA(previous, window, message, wparam, lparam) : 0;
}

}  // namespace

ModuleState& Module() {
  // The static is a pointer that is never deleted, so no destructor takes the catalogue down
  // during static destruction at exit.
  static ModuleState* state = [] {
    auto* s = new ModuleState;  // lives as long as the module
    s->catalog = catalog::CreateCatalogObject();
    return s;
  }();
  return *state;
}

int ModelInit() {
  // The static runs the shadow set-up once, even if ModelInit is called again.
  static const bool shadow = QrLib::QrShandowCtrl::Initialize(engine::ThisModuleHandle());
  (void)shadow;
  for (const char* list : kImageLists) {
    char path[MAX_PATH] = {};
    // A list whose path cannot be found is skipped, and the result of LoadXml is not checked; the
    // return value comes from the application's Initialize alone.
    if (engine::GetWorkDirPath(list, path, sizeof path)) QrLib::SkinImageManager::Instance().LoadXml(path);
  }
  engine::EngineStartInfo info;
  info.flags = engine::EngineStartInfo::kNoLogFile;
  info.logName = "GameCatalog";
  return Module().app.Initialize(engine::ThisModuleHandle(), &info, nullptr);
}

// The catalogue and skin_loaded outlast this call. The image lists do not, and the next ModelInit
// loads them again.
int ModelExit() {
  Module().app.Release(nullptr);
  QrLib::SkinImageManager::Instance().Clear();
  return 1;
}

// Null when memory runs out. The caller gives the panel back through Release, which deletes it.
CatalogPanelInterface* CreatePanel() { return new (std::nothrow) CatalogPanel; }

BOOL LoadCatalogSkin() {
  ModuleState& m = Module();
  // The flag is set at the very end, so a failed attempt is tried again in full on the next call.
  if (m.skin_loaded) return 1;
  char index[MAX_PATH] = {};
  engine::FormatWorkDirPath(index, sizeof index, "%s", "Skins\\GameCatalog\\Index.xml");
  const std::string pack = EnginePath(kPackName);
  const char* password = engine::CatalogPackPassword();
  // The pack is built from the loose folder's index when it is missing or BOOT.INI has build=1.
  // With a pack on disk and build=0 it is used as it stands.
  if (!QrLib::FileExists(pack) || ReadBuildFlag() == 1) engine::BuildResourcePack(pack.c_str(), password, index);
  switch (engine::ReadSkinIndex(pack.c_str(), index, password)) {
    case engine::SkinIndexResult::kLoaded: break;
    case engine::SkinIndexResult::kPackWithoutIndex:
    case engine::SkinIndexResult::kPackIndexBroken:
      engine::WriteLog(1, "Loading resources %s failure!", kPackName);
      return 0;
    case engine::SkinIndexResult::kFolderIndexBroken:
      engine::WriteLog(1, "Loading resources configuration %s failure!", index);
      return 0;
  }
  if (!engine::BuildResources(0, 0)) {
    engine::WriteLog(1, "Loading resources data failure!");
    return 0;
  }
  // The pack is let go after BuildResources, which still needs what the index refers to.
  engine::DetachPack(pack.c_str(), FALSE);
  m.skin_loaded = true;
  return 1;
}

// ---- panel window ----------------------------------------------------------

BOOL CatalogPanelWindow::OnLoadResources(engine::GuiShell*) { return LoadCatalogSkin(); }

BOOL CatalogPanelWindow::OnInitialize(engine::GuiShell* shell) {
  // AdoptChild takes over the ownership, so frame is a plain pointer that must not be deleted. It
  // is set after Create has succeeded; until then the panel's methods find null and leave the view
  // alone.
  CatalogFrame* created = engine::AdoptChild(shell, std::unique_ptr<CatalogFrame>(new (std::nothrow) CatalogFrame),
                                             [](CatalogFrame& e) {
                                               if (!e.Create("游戏列表框架", 0, 0, nullptr, 0)) return false;
                                               e.SetStretch(TRUE);
                                               return true;
                                             });
  if (!created) return 0;
  frame = created;
  return 1;
}

BOOL CatalogPanelWindow::ShowOnStart(engine::GuiShell* shell) {
  InvalidateRect(shell->GetShellWindow(), nullptr, TRUE);
  return 0;
}

BOOL CatalogPanelWindow::OnClose(engine::GuiShell* shell) {
  // The pointer is worked out afresh from the shell's first child. The type check guards the cast,
  // and no child or one of another kind leaves frame null.
  engine::GUI* first = shell->GetNextChild(nullptr);
  frame = first && first->IsKindOf(&CatalogFrame::kTypeInfo) ? static_cast<CatalogFrame*>(first) : nullptr;
  return 1;
}

// ---- panel -----------------------------------------------------------------

void CatalogPanel::Release() {
  // The window goes first, while the members it uses are still alive. Nothing may touch the panel
  // after the delete.
  DestroyWindow(0);
  delete this;
}

HWND CatalogPanel::Create(const char*, HWND parent, int, const char* resource_folder) {
  // A second call while the window exists returns 0, not the present handle; DestroyWindow has to
  // come first.
  if (window_) return 0;
  engine::SetBaseDirectory(resource_folder);
  const HWND window = window_object_.Create("GameCatalog", 200, 200, 2, parent, 0);
  if (!window) return 0;
  window_ = window;
  window_object_.Start(0, 0, 30, 0, 1);
  // Subclassing follows Start, so messages sent during creation and start-up reach the engine's
  // own procedure directly.
  SubclassPanelWindow(window, &PanelWindowProc, &Module().previous_proc);
  return window;
}

int CatalogPanel::DestroyWindow(int) {
  if (!window_) return 0;
  window_object_.Destroy();
  // The frame belonged to the window just destroyed. Clearing it sends later calls down their
  // no-frame path, and clearing window_ lets Create run again.
  window_object_.frame = nullptr;
  window_ = 0;
  return 1;
}

int CatalogPanel::Move(int x, int y, int width, int height) {
  if (!window_) return 0;
  return window_object_.SetWindowRect(x, y, width, height, FALSE, FALSE);
}

// ShowWindow reports the earlier state, not success: showing a hidden panel gives 0, showing a
// visible one gives nonzero.
int CatalogPanel::Show(BOOL show) { return ShowWindow(window_, show ? SW_SHOW : SW_HIDE); }

int CatalogPanel::SetText(const char* text) {
  // Null or empty text is refused and the old text kept, so the text cannot be blanked through
  // here.
  if (!text || !*text) return 0;
  engine::CopyText(text_, sizeof text_, text);
  return 1;
}

int CatalogPanel::LoadGameCatalog(const char* path) {
  if (!LoadCatalogFile(path)) return 0;
  const int32_t max_favorite = catalog::ReadMaxFavorite();
  CatalogFrame* frame = window_object_.frame;
  // The list is already in the catalogue at this point and stays there although the result is 0.
  if (!frame) return 0;
  // A limit of 0 switches favourites off: they are neither read nor drawn. A missing setting
  // counts as 5, so they are on by default.
  if (max_favorite != 0) {
    char favorites[MAX_PATH] = {};
    engine::GetUserDirPath("Favorite.xml", favorites, sizeof favorites);
    Module().catalog->LoadFavorites(favorites, 0);
  }
  frame->TreePanel()->ShowMainTree(frame->LoginRecordBytes());
  if (max_favorite != 0) frame->TreePanel()->RefreshFavorites();
  return 1;
}

void CatalogPanel::ClearCatalog() {
  // The items in the view were inserted by the catalogue's trees, so they are removed before those
  // trees are cleared. The catalogue is emptied even when there is no frame.
  if (CatalogFrame* frame = window_object_.frame) frame->TreePanel()->ClearTrees();
  Module().catalog->Clear();
}

int CatalogPanel::LoadCatalogFile(const char* path) { return Module().catalog->Load(path, 0); }

void CatalogPanel::RedrawTree() {
  CatalogFrame* frame = window_object_.frame;
  if (!frame) return;
  for (QrLib::QrGameTree* tree : {&frame->TreePanel()->FirstTree(), &frame->TreePanel()->SecondTree()}) {
    if (tree->m_hWnd) RedrawWindow(tree->m_hWnd, nullptr, 0, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  }
}

void CatalogPanel::ShowOnlineCount(int total) {
  if (CatalogFrame* frame = window_object_.frame) frame->ShowOnlineCount(total);
}

void CatalogPanel::UpdateFavorite(int gameId, int treeId) {
  // The catalogue is updated first, with or without a frame; the redraw follows if it reports a
  // change.
  if (Module().catalog->UpdateFavorite(gameId, treeId) && window_object_.frame) {
    window_object_.frame->TreePanel()->RefreshFavorites();
  }
}

int CatalogPanel::LoadCatalogArchives(int which, int subTreeId) {
  return Module().catalog->LoadArchives(which, subTreeId);
}

void CatalogPanel::SetLoginRecord(const void* record) {
  // Without a frame the record is dropped, not kept for later. It has to arrive after the window
  // is up and before LoadGameCatalog, which hands the stored bytes to ShowMainTree.
  if (window_object_.frame && record) window_object_.frame->SetLoginRecord(record);
}

int CatalogPanel::RefreshGameIcon(CatalogNode* node) { return Module().catalog->RefreshGameIcon(node); }

}  // namespace catalog_module
