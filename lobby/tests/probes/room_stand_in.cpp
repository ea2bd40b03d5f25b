// A room module standing in for TableRoom in the program tests' trees: each
// panel is a child window of the lobby window; every slot call and every
// message of the lobby to it is written as one line ("TableRoom ...") to
// the file of LOBBY_TEST_PANEL_LOG. A close request (0x2300) closes the
// room window, as a room that is left does. With LOBBY_TEST_ROOM_REFUSES set
// the room refuses the lobby's close check.
#include "panel/PanelInterface.h"
#include "room/TableRoomPanel.h"
#include "platform/user/winuser.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr UINT kCloseRoom = 0x2300;
constexpr UINT kCloseAllRooms = 0x2301;

void Log(const std::string& line) {
  const char* path = std::getenv("LOBBY_TEST_PANEL_LOG");
  if (path == nullptr) return;
  if (FILE* file = std::fopen(path, "ab")) {
    std::fprintf(file, "TableRoom %s\n", line.c_str());
    std::fclose(file);
  }
}

LRESULT CALLBACK RoomProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kCloseRoom || message == kCloseAllRooms) {
    char text[32];
    std::snprintf(text, sizeof text, "message 0x%X", message);
    Log(text);
    if (message == kCloseRoom) DestroyWindow(window);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

class Panel final : public TableRoomPanelInterface {
 public:
  void Release() override {
    Log("Release");
    if (window_ != 0 && IsWindow(window_)) DestroyWindow(window_);
    delete this;
  }
  HWND Create(const char* name, HWND parent, int, const char*) override {
    Log(std::string("Create ") + name);
    WNDCLASSA wc{};
    wc.lpfnWndProc = RoomProc;
    wc.lpszClassName = "RoomStandIn";
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, "RoomStandIn", name, WS_CHILD, 0, 0, 100, 100, parent, 0, 0, nullptr);
    return window_;
  }
  HWND GetWindow() override { return window_; }
  int DestroyWindow(int) override { return 0; }
  int Move(int, int, int, int) override { return 1; }
  int Show(BOOL) override { return 1; }
  int SetText(const char*) override { return 0; }
  const char* GetText() override { return ""; }
  int Reserved8() override { return 0; }
  int Reserved9(int, int) override { return 0; }
  int OnHostNotify(HWND, int code, int, void*) override {
    if (code != room_host_code::kMayClose) return 0;
    const bool refuses = std::getenv("LOBBY_TEST_ROOM_REFUSES") != nullptr;
    Log(refuses ? "MayClose refused" : "MayClose");
    return refuses ? -1 : 0;
  }
  int SetLoginRecord(const void*) override { return 1; }
  int EnterRoom(const RoomRecord*) override {
    Log("EnterRoom");
    return 1;
  }
  void SetGameCatalog(GameCatalogObject*) override {}
  int HasRoomFrame(int) override { return 0; }
  int ConnectRoom(int) override { return 0; }
  int QueryLeave() override { return 1; }

 private:
  HWND window_ = 0;
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int PanelModelInit() { return 1; }
__attribute__((visibility("default"))) int PanelModelExit() { return 1; }
__attribute__((visibility("default"))) PanelInterface* PanelInterfaceCreate() { return new Panel; }

}
