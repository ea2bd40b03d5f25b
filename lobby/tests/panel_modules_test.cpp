// Module hosting with in-process stand-in modules whose exports record their
// calls: loading, binding, the registry, and the frame's room panels and
// take-down order.
#include "lobby/PanelModules.h"

#include "lobby/MainFrame.h"
#include "platform/kernel/module.h"
#include "platform/user/modal.h"
#include "room/TableRoomPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lobby {
namespace {

std::vector<std::string> g_calls;
int g_init_answer = 1;
bool g_create_gives_null = false;

// A panel recording what the host asks of it.
class RecordingPanel final : public TableRoomPanelInterface {
 public:
  explicit RecordingPanel(std::string name, int refuse_close = 0, int may_leave = 1)
      : name_(std::move(name)), refuse_close_(refuse_close), may_leave_(may_leave) {}
  void Release() override {
    g_calls.push_back(name_ + ".Release");
    delete this;
  }
  HWND Create(const char*, HWND, int, const char*) override { return 0; }
  HWND GetWindow() override { return 0; }
  int DestroyWindow(int) override { return 0; }
  int Move(int x, int y, int w, int h) override {
    g_calls.push_back(name_ + ".Move " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
                      std::to_string(h));
    return 1;
  }
  int Show(BOOL) override { return 0; }
  int SetText(const char*) override { return 0; }
  const char* GetText() override { return ""; }
  int Reserved8() override { return 0; }
  int Reserved9(int, int) override { return 0; }
  int OnHostNotify(HWND, int code, int, void*) override {
    g_calls.push_back(name_ + ".OnHostNotify " + std::to_string(code));
    return refuse_close_;
  }
  int SetLoginRecord(const void*) override { return 0; }
  int EnterRoom(const RoomRecord*) override { return 0; }
  void SetGameCatalog(GameCatalogObject*) override {}
  int HasRoomFrame(int) override { return 0; }
  int ConnectRoom(int) override { return 0; }
  int QueryLeave() override { return may_leave_; }

 private:
  std::string name_;
  int refuse_close_;
  int may_leave_;
};

// Exports of the stand-in modules "A" and "B": every call is recorded.
template <char Name>
int Init() {
  g_calls.push_back(std::string(1, Name) + ".Init");
  return g_init_answer;
}
template <char Name>
int Exit() {
  g_calls.push_back(std::string(1, Name) + ".Exit");
  return 1;
}
template <char Name>
PanelInterface* Create() {
  g_calls.push_back(std::string(1, Name) + ".Create");
  if (g_create_gives_null) return nullptr;
  return new RecordingPanel(std::string(1, Name) + "panel");
}

template <char Name>
std::map<std::string, FARPROC> Exports(bool with_init = true, bool with_exit = true, bool with_create = true) {
  std::map<std::string, FARPROC> exports;
  if (with_init) exports["PanelModelInit"] = reinterpret_cast<FARPROC>(&Init<Name>);
  if (with_exit) exports["PanelModelExit"] = reinterpret_cast<FARPROC>(&Exit<Name>);
  if (with_create) exports["PanelInterfaceCreate"] = reinterpret_cast<FARPROC>(&Create<Name>);
  return exports;
}

class PanelModulesTest : public testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_init_answer = 1;
    g_create_gives_null = false;
    platform::RegisterModuleStandIn("RoomA.dll", Exports<'A'>());
    platform::RegisterModuleStandIn("RoomB.dll", Exports<'B'>());
    registry_.SetFolder("\\work\\Modules");
  }
  void TearDown() override { platform::ClearModuleStandIns(); }
  std::vector<std::string> Taken() { return std::exchange(g_calls, {}); }

  ModuleRegistry registry_;
};

using Calls = std::vector<std::string>;

TEST_F(PanelModulesTest, ARoomModuleLoadsOncePerNameWhateverTheCase) {
  EXPECT_EQ(registry_.Load("RoomA.dll"), 1);
  EXPECT_EQ(registry_.Load("rooma.DLL"), 1);
  EXPECT_EQ(registry_.size(), 1u);
  EXPECT_EQ(Taken(), Calls{"A.Init"});
  EXPECT_EQ(registry_.IsLoaded("ROOMA.dll"), 1);
  EXPECT_EQ(registry_.IsLoaded("RoomB.dll"), 0);
  PanelInterface* panel = registry_.CreatePanel("ROOMA.DLL");
  ASSERT_NE(panel, nullptr);
  panel->Release();
  EXPECT_EQ(registry_.CreatePanel("RoomB.dll"), nullptr);  // never loaded
  EXPECT_EQ(Taken(), (Calls{"A.Create", "Apanel.Release"}));
  registry_.UnloadAll();
  EXPECT_EQ(Taken(), Calls{"A.Exit"});
  EXPECT_EQ(registry_.IsLoaded("RoomA.dll"), 0);
}

TEST_F(PanelModulesTest, AFailedInitIsUndoneAndTriedAgainLater) {
  g_init_answer = 0;
  EXPECT_EQ(registry_.Load("RoomA.dll"), 0);
  EXPECT_EQ(registry_.IsLoaded("RoomA.dll"), 0);
  EXPECT_EQ(Taken(), (Calls{"A.Init", "A.Exit"}));
  EXPECT_EQ(GetModuleHandleA("RoomA.dll"), 0u);  // unloaded
  g_init_answer = 1;
  EXPECT_EQ(registry_.Load("RoomA.dll"), 1);
  EXPECT_EQ(Taken(), Calls{"A.Init"});
}

TEST_F(PanelModulesTest, MissingExportsAreRefusedWithoutInitOrExit) {
  struct Row {
    bool init, exit, create;
  };
  for (const Row row : {Row{true, false, true}, Row{false, true, true}, Row{true, true, false}}) {
    platform::RegisterModuleStandIn("Partial.dll", Exports<'P'>(row.init, row.exit, row.create));
    PanelModuleRecord record;
    EXPECT_EQ(LoadPanelModule(&record, "\\work\\Modules\\Partial.dll"), 0);
    EXPECT_EQ(record.module, 0u);
    EXPECT_EQ(record.path[0], 0);
    EXPECT_EQ(GetModuleHandleA("Partial.dll"), 0u);
    EXPECT_EQ(Taken(), Calls{});  // the init never ran, so no exit either
  }
  PanelModuleRecord missing;
  EXPECT_EQ(LoadPanelModule(&missing, "\\work\\Modules\\Nothing.dll"), 0);
}

TEST_F(PanelModulesTest, TheRegistryTakesOnlyBareFileNames) {
  for (const char* name : {"..\\RoomA.dll", "sub/RoomA.dll", "\\work\\Modules\\RoomA.dll", "RoomA.so", ".dll", "",
                           "Room A.dll", "RoomA.dll.dll"}) {
    EXPECT_EQ(registry_.Load(name), 0) << name;
  }
  EXPECT_EQ(Taken(), Calls{});
  EXPECT_TRUE(IsBareModuleName("Table_Room2"));
  EXPECT_TRUE(IsBareModuleName("TableRoom.DLL"));
}

TEST_F(PanelModulesTest, LoadingIntoAFullRecordChangesNothing) {
  PanelModuleRecord record;
  ASSERT_EQ(LoadPanelModule(&record, "\\work\\Modules\\RoomA.dll"), 1);
  EXPECT_STREQ(record.path, "\\work\\Modules\\RoomA.dll");
  EXPECT_EQ(LoadPanelModule(&record, "\\work\\Modules\\RoomB.dll"), 0);
  EXPECT_STREQ(record.path, "\\work\\Modules\\RoomA.dll");
  EXPECT_EQ(Taken(), Calls{"A.Init"});
  record.exit();
  FreeLibrary(record.module);
}

TEST_F(PanelModulesTest, BindingAgainReleasesThePanelAndReinitialises) {
  BoundPanelModule binding;
  EXPECT_EQ(BindPanelModule(&binding), 0);  // nothing loaded
  binding.module = LoadLibraryA("RoomA.dll");
  ASSERT_NE(binding.module, 0u);
  EXPECT_EQ(BindPanelModule(&binding), 1);
  EXPECT_NE(binding.panel, nullptr);
  EXPECT_EQ(Taken(), (Calls{"A.Init", "A.Create"}));
  EXPECT_EQ(BindPanelModule(&binding), 1);
  EXPECT_EQ(Taken(), (Calls{"Apanel.Release", "A.Exit", "A.Init", "A.Create"}));
  // No panel: the module stays initialised until the next binding.
  g_create_gives_null = true;
  EXPECT_EQ(BindPanelModule(&binding), 0);
  EXPECT_EQ(binding.panel, nullptr);
  EXPECT_EQ(Taken(), (Calls{"Apanel.Release", "A.Exit", "A.Init", "A.Create"}));
  g_init_answer = 0;
  EXPECT_EQ(BindPanelModule(&binding), 0);
  EXPECT_EQ(Taken(), (Calls{"A.Exit", "A.Init", "A.Exit"}));
  EXPECT_EQ(binding.exit, nullptr);
  UnbindPanelModule(&binding);
  EXPECT_EQ(Taken(), Calls{});
  EXPECT_EQ(binding.module, 0u);
}

TEST(PanelModules, OnlyTheExactNameIsMmorpg) {
  EXPECT_TRUE(IsMmorpgModule("MMORPG"));
  for (const char* name : {"mmorpg", "MMORPG ", "MMORPG.dll", ""}) EXPECT_FALSE(IsMmorpgModule(name)) << name;
  EXPECT_FALSE(IsMmorpgModule(nullptr));
}

// --- the frame's room panels ---

class RoomPanelsTest : public PanelModulesTest {
 protected:
  void SetUp() override {
    PanelModulesTest::SetUp();
    platform::user::ClearModalLog();
  }
  MainFrame frame_;
};

TEST_F(RoomPanelsTest, AskingRoomsStopsAtTheFirstRefusal) {
  EXPECT_EQ(frame_.CanCloseRooms(), 1);
  EXPECT_TRUE(platform::user::ModalLog().empty());
  frame_.AddRoomPanel(0x100, new RecordingPanel("r1"));
  frame_.AddRoomPanel(0x200, new RecordingPanel("r2", -1));
  frame_.AddRoomPanel(0x300, new RecordingPanel("r3"));
  EXPECT_EQ(frame_.CanCloseRooms(), 0);
  EXPECT_EQ(Taken(), (Calls{"r1.OnHostNotify 1", "r2.OnHostNotify 1"}));
  ASSERT_EQ(platform::user::ModalLog().size(), 1u);
  EXPECT_EQ(platform::user::ModalLog()[0].text, "请先关闭游戏客户端或退出房间游戏！");
  frame_.MoveRoomPanels(1, 2, 3, 4);
  EXPECT_EQ(Taken(), (Calls{"r1.Move 1,2,3,4", "r2.Move 1,2,3,4", "r3.Move 1,2,3,4"}));
}

TEST_F(RoomPanelsTest, LookupsLeaveAndCloseRequests) {
  frame_.AddRoomPanel(0x100, new RecordingPanel("r1", 0, 0));
  EXPECT_EQ(frame_.RoomMayLeave(0x100), 0);
  EXPECT_EQ(frame_.RoomMayLeave(0x999), 1);
  TableRoomPanelInterface* panel = nullptr;
  EXPECT_EQ(frame_.FindRoomPanel(0x999, &panel), 0);
  EXPECT_EQ(frame_.FindRoomPanel(0x100, &panel), 1);
  ASSERT_NE(panel, nullptr);
  frame_.RequestRoomClose(0x999);  // no panel: nothing is posted, nothing asked
  EXPECT_EQ(Taken(), Calls{});
  EXPECT_EQ(frame_.RemoveRoomPanel(0x100), 1);
  EXPECT_EQ(frame_.RemoveRoomPanel(0x100), 0);
  EXPECT_EQ(Taken(), Calls{});  // removed, not released
  panel->Release();
  Taken();
  frame_.AddRoomPanel(0x100, new RecordingPanel("r1"));
  frame_.AddRoomPanel(0x200, new RecordingPanel("r2"));
  EXPECT_EQ(frame_.CloseAllRoomPanels(), 1);
  EXPECT_EQ(frame_.RoomPanelCount(), 0u);
  EXPECT_EQ(Taken(), (Calls{"r1.Release", "r2.Release"}));
}

TEST_F(RoomPanelsTest, TakeDownRunsRoomsRegistryCatalogueLogin) {
  platform::RegisterModuleStandIn("Login.dll", Exports<'L'>());
  platform::RegisterModuleStandIn("Catalog.dll", Exports<'C'>());
  frame_.loginModule().module = LoadLibraryA("Login.dll");
  ASSERT_EQ(BindPanelModule(&frame_.loginModule()), 1);
  frame_.catalogModule().module = LoadLibraryA("Catalog.dll");
  ASSERT_EQ(BindPanelModule(&frame_.catalogModule()), 1);
  frame_.moduleRegistry().SetFolder("\\work\\Modules");
  ASSERT_EQ(frame_.moduleRegistry().Load("RoomA.dll"), 1);
  frame_.AddRoomPanel(0x100, new RecordingPanel("room"));
  Taken();
  frame_.ReleasePanelModules();
  EXPECT_EQ(Taken(), (Calls{"room.Release", "A.Exit", "Cpanel.Release", "C.Exit", "Lpanel.Release", "L.Exit"}));
  frame_.ReleasePanelModules();
  EXPECT_EQ(Taken(), Calls{});
}

}  // namespace
}  // namespace lobby
