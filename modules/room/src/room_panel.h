// The room module: module-wide state, the panel object of each open room,
// its engine window (class "DirectUIHWND") and the skin packs.
#pragma once

#include <string>

#include "engine/app/base_app.h"
#include "engine/shell/base_wnd.h"
#include "panel/LoginRecord.h"
#include "outside/transport.h"
#include "room/TableRoomPanel.h"

class IImSession;

namespace TableRoomOne {

class MainFrame;

// The engine application of the module.
class TableRoomApp : public engine::BaseApp {
 public:
  // The channel library is bound with the application and freed with it.
  BOOL InitGlobalResources() override;
  void OnRelease() override;
};

struct RoomModuleState {
  HMODULE network = 0;
  QTPInterfaceFn transport = nullptr;
  BOOL initialised = 0;
  bool resources_loaded = false;
  WNDPROC previous_proc = nullptr;
  IImSession* contacts = nullptr;
  GameCatalogObject* catalog = nullptr;
  TableRoomApp app;
};
RoomModuleState& Module();

// The file of this module ("TableRoom.so" and the like) and its handle.
HMODULE ModuleHandle();
std::string ModuleFileName();

// The exports' work.
int ModelInit();
int ModelExit();
TableRoomPanelInterface* CreatePanel();

// Loads the global and module skin packs once per process; 1 on success.
BOOL LoadRoomSkins();
// Recolours the six texture pairs from their templates.
void ApplySkinTint(const SkinTintRecord& tint);

// The controller of a panel window: its shell's first child when that is a
// MainFrame.
MainFrame* FindController(HWND window);

class RoomPanelWindow : public engine::BaseWnd {
 public:
  const char* GetClassName() override { return "DirectUIHWND"; }
  void PreCreateWindow(engine::ShellCreateParams* params) override;
  BOOL OnLoadResources(engine::GuiShell* shell) override;
  BOOL OnInitialize(engine::GuiShell* shell) override;
  BOOL OnClose(engine::GuiShell*) override { return 1; }
};

class TableRoomPanel : public TableRoomPanelInterface {
 public:
  TableRoomPanel() = default;
  virtual ~TableRoomPanel();

  void Release() override;
  HWND Create(const char* name, HWND parent, int reserved, const char* resource_folder) override;
  HWND GetWindow() override { return window_; }
  int DestroyWindow(int ignored) override;
  int Move(int x, int y, int width, int height) override;
  int Show(BOOL show) override;
  int SetText(const char* text) override;
  const char* GetText() override { return text_[0] ? text_ : nullptr; }
  int Reserved8() override { return 2; }

  int Reserved9(int, int) override { return 0; }
  int OnHostNotify(HWND sender, int code, int value, void* data) override;
  int SetLoginRecord(const void* record) override;
  int EnterRoom(const RoomRecord* room) override;
  void SetGameCatalog(GameCatalogObject* catalog) override;
  int HasRoomFrame(int) override;
  int ConnectRoom(int reconnect) override;
  int QueryLeave() override;

  MainFrame* Controller() const;

 private:
  RoomPanelWindow window_object_;
  HWND window_ = 0;
  char text_[256] = {};
  uint8_t login_[LoginRecord::kSize] = {};
  RoomRecord room_{};
  int rect_[4] = {0, 0, 0, 0};
  GameCatalogObject* catalog_ = nullptr;
};

}  // namespace TableRoomOne
