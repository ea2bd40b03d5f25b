#include "room_host.h"

#include <gtest/gtest.h>

#include "panel/PanelInterface.h"
#include "platform/kernel/module.h"

#include <cstring>

#include "engine/resource/resource_manager.h"
#include "panel/LoginRecord.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"
#include "notices/message_box_panel.h"
#include "room_panel.h"

namespace room_test {

namespace {

constexpr char kHostClass[] = "RoomTestHost";

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == 0x18CA || message == 0x18CB) {
    RoomHost::Registrations().push_back({message, static_cast<HWND>(wparam)});
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

std::vector<Registration>& RoomHost::Registrations() {
  static std::vector<Registration> list;
  return list;
}

RoomHost::RoomHost() {
  tree_.SetVariables();
  network_ = std::make_unique<outside_test::Transport>();
  platform::CaptureDebugOutput(true);
  // Once per process, and again after a window test stopped the engine.
  if (!TableRoomOne::Module().initialised) TableRoomOne::ModelInit();
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kHostClass;
    return RegisterClassExA(&wc) != 0;
  }();
  (void)registered;
  window_ = CreateWindowExA(0, kHostClass, "host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, 0, 0,
                            GetModuleHandleA(nullptr), nullptr);
  ShowWindow(window_, SW_SHOW);
  Registrations().clear();
}

RoomHost::~RoomHost() {
  for (TableRoomPanelInterface* panel : panels_) panel->Release();
  // The module keeps the catalogue its panels were given for later panels.
  if (TableRoomOne::Module().catalog == &catalog) TableRoomOne::Module().catalog = nullptr;
  if (window_) DestroyWindow(window_);
  platform::TakeDebugOutput();
}

TableRoomPanelInterface* RoomHost::Open(const char* name) {
  TableRoomPanelInterface* panel = TableRoomOne::CreatePanel();
  panels_.push_back(panel);
  const std::string folder = tree_.root();
  if (!panel->Create(name, window_, 0, folder.c_str())) return nullptr;
  return panel;
}

TableRoomOne::MainFrame* RoomHost::Attach(TableRoomPanelInterface* panel) {
  TableRoomOne::MainFrame* frame = panel ? TableRoomOne::FindController(panel->GetWindow()) : nullptr;
  if (frame) frame->SetViews(&loading, &tables, &hooks);
  return frame;
}

void RoomHost::Close(TableRoomPanelInterface* panel) {
  panel->DestroyWindow(0);
  panels_.erase(std::remove(panels_.begin(), panels_.end(), panel), panels_.end());
  panel->Release();
}

std::vector<uint8_t> LoginImage(int32_t area, int32_t number, const char* account) {
  LoginRecord r;
  r.areaId = area;
  r.numberId = number;
  r.SetAccountName(account);
  r.SetPassword("secret-password");
  for (int i = 0; i < 16; ++i) r.sessionId[i] = static_cast<uint8_t>(0xA0 + i);
  const LoginRecordImage image = EncodeLoginRecord(r);
  return std::vector<uint8_t>(image.begin(), image.end());
}

RoomRecord MakeRoom(uint16_t port, uint32_t room_id, const char* host) {
  RoomRecord room{};
  std::strncpy(room.host, host, sizeof room.host - 1);
  std::snprintf(room.port, sizeof room.port, "%u", port);
  std::strcpy(room.game_title, "象棋");
  std::strcpy(room.room_title, "新手房");
  std::strcpy(room.game_short_name, "RiverBoard");
  std::strcpy(room.room_module, "TableRoom.dll");
  room.game_id = 7;
  room.room_id = room_id;
  return room;
}

std::string TakeLog() { return platform::TakeDebugOutput(); }

void ForgetRoomSkins() {
  if (engine::ResourceManager* manager = engine::GetResourceManager()) manager->UnloadAll();
  TableRoomOne::Module().resources_loaded = false;
}

TableRoomPanelInterface* OpenModulePanel(RoomHost& host, const std::string& path, HMODULE* module) {
  *module = LoadLibraryA(path.c_str());
  if (!*module) return nullptr;
  auto init = reinterpret_cast<PanelModelInitFn>(GetProcAddress(*module, "PanelModelInit"));
  auto create = reinterpret_cast<PanelInterfaceCreateFn>(GetProcAddress(*module, "PanelInterfaceCreate"));
  if (!init || !create || init() != 1) return nullptr;
  auto* panel = static_cast<TableRoomPanelInterface*>(create());
  if (!panel || !panel->Create("room", host.window(), 0, host.tree().root().c_str())) return nullptr;
  return panel;
}

int ExitModule(HMODULE module) {
  auto exit = reinterpret_cast<PanelModelExitFn>(GetProcAddress(module, "PanelModelExit"));
  return exit ? exit() : 0;
}

Entered Enter(RoomHost& host, const RoomRecord& room) {
  Entered e;
  e.panel = host.Open();
  if (!e.panel) return e;
  e.frame = host.Attach(e.panel);
  const std::vector<uint8_t> login = LoginImage(3, 1001, "player1");
  e.panel->SetLoginRecord(login.data());
  e.panel->SetGameCatalog(&host.catalog);
  e.panel->EnterRoom(&room);
  return e;
}

const char* ShownMessage(TableRoomOne::MainFrame* frame) {
  TableRoomOne::MessageBoxPanel* box = frame ? frame->message_box() : nullptr;
  return box && box->IsVisible() ? box->text()->GetText() : nullptr;
}

bool MessageBoxShows(TableRoomOne::MainFrame* frame, const std::string& text) {
  const char* shown = ShownMessage(frame);
  return shown && text == shown;
}

void ExpectOkBox(TableRoomOne::MainFrame* frame, int icon_frame) {
  TableRoomOne::MessageBoxPanel* box = frame->message_box();
  EXPECT_TRUE(box->okButton()->IsVisible());
  EXPECT_FALSE(box->cancelButton()->IsVisible());
  EXPECT_EQ(box->icon()->GetFrameIndex(), icon_frame);
}

}  // namespace room_test
