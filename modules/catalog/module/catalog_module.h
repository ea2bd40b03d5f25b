// The GameCatalog module: module-wide state, the exports' work, the skin
// pack, the panel object and its engine window.
#pragma once

#include <memory>

#include "catalog/CatalogPanel.h"
#include "engine/app/base_app.h"
#include "engine/shell/base_wnd.h"

namespace catalog_module {

class CatalogFrame;

class CatalogApp : public engine::BaseApp {
 public:
  BOOL InitGlobalResources() override { return 1; }
};

struct ModuleState {
  std::unique_ptr<GameCatalogObject> catalog;  // made with the module, gone with it
  CatalogApp app;
  bool skin_loaded = false;                    // set once, never cleared
  WNDPROC previous_proc = nullptr;             // one word for the module
};
ModuleState& Module();

int ModelInit();
int ModelExit();
CatalogPanelInterface* CreatePanel();

// The module's skin pack, once per module load; 1 on success.
BOOL LoadCatalogSkin();

class CatalogPanelWindow : public engine::BaseWnd {
 public:
  BOOL OnLoadResources(engine::GuiShell* shell) override;
  BOOL OnInitialize(engine::GuiShell* shell) override;
  BOOL ShowOnStart(engine::GuiShell* shell) override;
  BOOL OnClose(engine::GuiShell* shell) override;

  CatalogFrame* frame = nullptr;  // null until the window is initialised
};

class CatalogPanel : public CatalogPanelInterface {
 public:
  CatalogPanel() = default;
  virtual ~CatalogPanel() = default;

  void Release() override;
  HWND Create(const char* name, HWND parent, int reserved, const char* resource_folder) override;
  HWND GetWindow() override { return window_; }
  int DestroyWindow(int ignored) override;
  int Move(int x, int y, int width, int height) override;
  int Show(BOOL show) override;
  int SetText(const char* text) override;
  const char* GetText() override { return text_; }
  int Reserved8() override { return 0; }

  int Reserved9(int, int) override { return 1; }
  int Reserved10(int) override { return 1; }
  int LoadGameCatalog(const char* path) override;
  void ClearCatalog() override;
  int LoadCatalogFile(const char* path) override;
  void RedrawTree() override;
  void ShowOnlineCount(int total) override;
  void UpdateFavorite(int gameId, int treeId) override;
  int LoadCatalogArchives(int which, int subTreeId) override;
  void SetLoginRecord(const void* record) override;
  int RefreshGameIcon(CatalogNode* node) override;
  GameCatalogObject* GetGameCatalog() override { return Module().catalog.get(); }

 private:
  CatalogPanelWindow window_object_;
  HWND window_ = 0;
  char text_[256] = {};
};

}  // namespace catalog_module
