// The room module as the lobby hosts it: the exports, the panel table, the
// skin packs and their recolouring, registration and teardown.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/pack/pack_password.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
#include "engine/bitmap/bitmap.h"
#include "engine/gui/gui.h"
#include "platform/kernel/env.h"
#include "platform/kernel/module.h"
#include "platform/mfc/commctrl.h"
#include "platform/user/modal.h"
#include "platform/user/winuser.h"
#include "room_host.h"
#include "room_panel.h"

namespace room_test {
namespace {

using TableRoomOne::FindController;
using TableRoomOne::Module;

// The child window's rectangle in its parent's client coordinates.
RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  // Both corners go through the parent's client origin one point at a time, so left and top can be
  // compared directly with the x and y given to Move, and right minus left is still the width.
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  ScreenToClient(GetParent(window), &corners[0]);
  ScreenToClient(GetParent(window), &corners[1]);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A lookup that gives no texture counts as different, so a true result also proves that both names
// are loaded.
bool SamePixels(const char* a, const char* b) {
  auto bitmap = [](const char* name) {
    const auto h = static_cast<DWORD>(reinterpret_cast<uintptr_t>(engine::GetResource(engine::kResourceTexture, name)));
    return h ? engine::GetTextureBitmap(h) : nullptr;
  };
  engine::Bitmap* x = bitmap(a);
  engine::Bitmap* y = bitmap(b);
  if (!x || !y) return false;
  const uint32_t* px = engine::GetTexturePixels(
      static_cast<DWORD>(reinterpret_cast<uintptr_t>(engine::GetResource(engine::kResourceTexture, a))));
  const uint32_t* py = engine::GetTexturePixels(
      static_cast<DWORD>(reinterpret_cast<uintptr_t>(engine::GetResource(engine::kResourceTexture, b))));
  // Compares 8 * 8 * 4 = 256 bytes, that is 64 pixels of 32 bits. Both textures must hold at least
  // that many.
  return px && py && std::memcmp(px, py, 8 * 8 * 4) == 0;
}

TEST(RoomModule, RefusesToStartWithoutTheNetworkLibrary) {
  // The start can fail for want of the library only while no earlier test has brought it into the
  // process, hence the skip.
  if (GetModuleHandleA("Network.dll")) GTEST_SKIP() << "the transport is loaded in this process already";
  // Emptied first, so that the last entry read below comes from this start and not from an earlier
  // test.
  platform::user::ClearModalLog();
  const std::string path = BuiltWorkDir() + "/Modules/TableRoom.so";
  HMODULE module = LoadLibraryA(path.c_str());
  ASSERT_TRUE(module != 0) << path;
  auto init = reinterpret_cast<PanelModelInitFn>(GetProcAddress(module, "PanelModelInit"));
  ASSERT_NE(init, nullptr);
  ASSERT_NE(GetProcAddress(module, "PanelModelExit"), nullptr);
  ASSERT_NE(GetProcAddress(module, "PanelInterfaceCreate"), nullptr);
  EXPECT_EQ(init(), 0);
  const auto log = platform::user::ModalLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().text, "网络通讯模块加载失败!");
}

TEST(RoomPanel, PanelOperations) {
  RoomHost host;
  TableRoomPanelInterface* panel = host.Open("room one");
  ASSERT_NE(panel, nullptr);
  const HWND window = panel->GetWindow();
  ASSERT_NE(window, 0u);
  // A second Create on a panel that has its window is refused with 0 and leaves the first window
  // in place.
  EXPECT_EQ(panel->Create("again", host.window(), 0, host.tree().root().c_str()), 0u);
  EXPECT_EQ(panel->GetWindow(), window);
  EXPECT_EQ(panel->HasRoomFrame(0), 1);
  const TableRoomOne::MainFrame* frame = FindController(window);
  ASSERT_NE(frame, nullptr);
  EXPECT_NE(frame->tip_frame().topLeft, nullptr);  // from the Theme\Mics image lists
  EXPECT_NE(frame->tip_frame().bottomRight, nullptr);
  // Opening the panel has already announced its window to the host with 0x18CA. The matching
  // 0x18CB is expected after the destroy at the end of this test.
  ASSERT_FALSE(RoomHost::Registrations().empty());
  EXPECT_EQ(RoomHost::Registrations()[0].message, 0x18CAu);
  EXPECT_EQ(RoomHost::Registrations()[0].room, window);

  // Before any text is accepted there is none to return. An empty and a null text are both refused
  // with 0.
  EXPECT_EQ(panel->GetText(), nullptr);
  EXPECT_EQ(panel->SetText(""), 0);
  EXPECT_EQ(panel->SetText(nullptr), 0);
  // 254 single bytes, then double-byte characters: the 255th byte would split one.
  std::string text(254, 'a');
  while (text.size() < 300) text += "中";
  EXPECT_EQ(panel->SetText(text.c_str()), 1);
  ASSERT_NE(panel->GetText(), nullptr);
  EXPECT_EQ(std::string(panel->GetText()), std::string(254, 'a'));
  // From here to the null records no session is open, so the notifications, among them the unknown
  // code 77, are answered with 0.
  EXPECT_EQ(panel->Reserved8(), 2);
  EXPECT_EQ(panel->Reserved9(1, 2), 0);
  EXPECT_EQ(panel->OnHostNotify(0, room_host_code::kMayClose, 0, nullptr), 0);
  EXPECT_EQ(panel->OnHostNotify(0, 77, 0, nullptr), 0);
  EXPECT_EQ(panel->SetLoginRecord(nullptr), 0);
  EXPECT_EQ(panel->EnterRoom(nullptr), 0);
  // The address of a local int takes the place of a session. Just the pointer's identity is
  // compared here, and the test never uses it as an object.
  int contacts = 0;
  EXPECT_EQ(panel->OnHostNotify(0, room_host_code::kContacts, 0, &contacts), 0);
  EXPECT_EQ(Module().contacts, reinterpret_cast<IImSession*>(&contacts));

  // Move: once per rectangle, never while hidden.
  panel->Show(TRUE);
  EXPECT_EQ(panel->Move(10, 20, 300, 200), 1);
  EXPECT_EQ(WindowRect(window).left, 10);
  // Moves the window without the panel's knowledge. If the repeated Move acted, left would return
  // to 10; that it stays 50 shows the panel compares with its own last rectangle and not with the
  // window's place.
  SetWindowPos(window, 0, 50, 60, 300, 200, SWP_NOZORDER);
  EXPECT_EQ(panel->Move(10, 20, 300, 200), 1);  // the same rectangle: nothing
  EXPECT_EQ(WindowRect(window).left, 50);
  panel->Show(FALSE);
  // The return value is 1 although nothing moves. Had the hidden call been remembered, the same
  // rectangle after Show would count as a repeat and left would stay 50 instead of becoming 70.
  EXPECT_EQ(panel->Move(70, 80, 320, 240), 1);  // hidden: nothing, not remembered
  EXPECT_EQ(WindowRect(window).left, 50);
  panel->Show(TRUE);
  EXPECT_EQ(panel->Move(70, 80, 320, 240), 1);
  EXPECT_EQ(WindowRect(window).left, 70);
  EXPECT_EQ(WindowRect(window).right - WindowRect(window).left, 320);

  EXPECT_EQ(panel->DestroyWindow(0), 1);
  // The first destroy succeeds and the second finds nothing to do. The panel object itself stays
  // usable, and the calls below answer 0 without a window.
  EXPECT_EQ(panel->DestroyWindow(0), 0);
  EXPECT_EQ(panel->GetWindow(), 0u);
  EXPECT_EQ(panel->HasRoomFrame(0), 0);
  EXPECT_EQ(panel->ConnectRoom(1), 0);
  EXPECT_EQ(panel->QueryLeave(), 0);
  EXPECT_EQ(panel->Show(TRUE), 0);
  ASSERT_EQ(RoomHost::Registrations().size(), 2u);
  EXPECT_EQ(RoomHost::Registrations()[1].message, 0x18CBu);
  // The host gets the handle of the window that is gone, which is why the test kept it from before
  // the destroy.
  EXPECT_EQ(RoomHost::Registrations()[1].room, window);
}

TEST(RoomSkins, PacksMadeWithThePackPasswordAttachAndLoad) {
  RoomHost host;
  // The flag belongs to the module and outlives a host, so it is lowered here to make the next
  // panel go through loading the packs again.
  Module().resources_loaded = false;
  // The global pack made with the pack password; its loose textures go away.
  const std::string index = host.tree().Path("Skins/Interface/Index.xml");
  // The pack is built from the loose index and its textures, so this has to come before the
  // directory is removed. After that, Interface.Parts can come from the pack alone.
  ASSERT_TRUE(engine::BuildResourcePack(host.tree().Path("Skins/Interface.skin").c_str(), engine::PackPassword(),
                                        index.c_str()));
  std::filesystem::remove_all(host.tree().Path("Skins/Interface"));
  TableRoomPanelInterface* panel = host.Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->HasRoomFrame(0), 1);
  EXPECT_TRUE(host.tree().Exists("Skins/TableRoom.skin"));  // written from the loose module skin
  EXPECT_NE(engine::GetResource(engine::kResourceTexture, "Interface.Parts"), nullptr);
  EXPECT_NE(engine::GetResource(engine::kResourceTexture, "RoomRes.RoomTex_c"), nullptr);
  EXPECT_EQ(host.tree().Read("Skins/TableRoom.skin").find("Index.xml") != std::string::npos, true);
}

TEST(RoomSkins, ABrokenIndexFailsThePanelAndALaterPanelRetries) {
  RoomHost host;
  Module().resources_loaded = false;
  const std::string good = host.tree().Read("Skins/TableRoom/Index.xml");
  host.tree().Write("Skins/TableRoom/Index.xml", "<resources name=\"RoomRes\"><texture");
  // Drops what was logged so far, so that the search below sees the output of the broken open.
  TakeLog();
  TableRoomPanelInterface* broken = host.Open();
  const std::string log = TakeLog();
  EXPECT_NE(log.find("Can't load module resources index file "), std::string::npos) << log;
  // Either outcome is accepted: no panel at all, or a panel without a room frame.
  EXPECT_EQ(broken ? broken->HasRoomFrame(0) : 0, 0);
  EXPECT_FALSE(Module().resources_loaded);

  host.tree().Write("Skins/TableRoom/Index.xml", good);
  // Clears away a pack left by the failed attempt, so that the later panel works from the repaired
  // loose skin. Removing a file that does not exist is no error.
  std::filesystem::remove(host.tree().Path("Skins/TableRoom.skin"));
  TableRoomPanelInterface* later = host.Open();
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->HasRoomFrame(0), 1);
  EXPECT_TRUE(Module().resources_loaded);
}

TEST(RoomSkins, BuildOneRewritesTheModulePackAtTheFirstPanelOnly) {
  RoomHost host;
  Module().resources_loaded = false;
  host.tree().Write("BOOT.INI", "[INSIDE]\r\nbuild=1\r\n");
  // The placeholder text shows who wrote last: if it is gone the pack was rewritten, if it is
  // still there the pack was left alone.
  host.tree().Write("Skins/TableRoom.skin", "not a pack");
  ASSERT_NE(host.Open(), nullptr);
  EXPECT_NE(host.tree().Read("Skins/TableRoom.skin"), "not a pack");
  host.tree().Write("Skins/TableRoom.skin", "not a pack");
  TableRoomPanelInterface* second = host.Open();
  ASSERT_NE(second, nullptr);
  // The second panel has its frame although the pack file is unreadable by now, because the
  // resources were loaded with the first panel.
  EXPECT_EQ(second->HasRoomFrame(0), 1);
  EXPECT_EQ(host.tree().Read("Skins/TableRoom.skin"), "not a pack");
}

TEST(RoomSkins, TintRecolorsTargetsAndZeroOffsetsRestoreTheTemplates) {
  RoomHost host;
  TableRoomPanelInterface* panel = host.Open();
  ASSERT_NE(panel, nullptr);
  const char* pairs[][2] = {{"RoomRes.RoomTex_c", "Templet.RoomTex_c"}, {"RoomRes.DialogTex", "Templet.DialogTex"},
                            {"Bank.BankTex", "Templet.BankTex"},        {"MsgDlg.Message", "Templet.Message"},
                            {"Interface.Parts", "Templet.Parts"},       {"Interface.Parts1", "Templet.Parts1"}};
  // A null record is answered with 0 and must not be read.
  EXPECT_EQ(panel->OnHostNotify(0, room_host_code::kSkinTint, 0, nullptr), 0);
  SkinTintRecord shift{0, 0, 40, 30, 20};
  panel->OnHostNotify(0, room_host_code::kSkinTint, 0, &shift);
  for (auto& p : pairs) EXPECT_FALSE(SamePixels(p[0], p[1])) << p[0];
  // The leading 99 has no influence on the result. With zero offsets the pixels equal the
  // templates again, so a tint starts from the template; applied on top of the previous tint, zero
  // would have kept the shift.
  SkinTintRecord zero{99, 0, 0, 0, 0};
  panel->OnHostNotify(0, room_host_code::kSkinTint, 0, &zero);
  for (auto& p : pairs) EXPECT_TRUE(SamePixels(p[0], p[1])) << p[0];
}

// A control inside the room window that draws itself: it answers the
// reflected messages with their number.
std::vector<UINT>& ControlMessages() {
  // One list for the window procedure and the test, since a window procedure has no other way to
  // hand its record over here.
  static std::vector<UINT> list;
  return list;
}
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NOTIFY || message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_DELETEITEM ||
      message == WM_COMPAREITEM) {
    ControlMessages().push_back(message);
    // The offset makes the answer recognisable: the sender sees 1000 plus the message number only
    // if the control's own result travelled back through the room window.
    return 1000 + message;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

TEST(RoomPanel, OwnerDrawAndNotifyMessagesReachTheirControls) {
  RoomHost host;
  TableRoomPanelInterface* panel = host.Open();
  ASSERT_NE(panel, nullptr);
  const HWND room = panel->GetWindow();
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ControlProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "RoomTestControl";
  RegisterClassExA(&wc);
  // The id 12 must agree with the word parameters and with CtlID below.
  const HWND control = CreateWindowExA(0, "RoomTestControl", "", WS_CHILD, 0, 0, 10, 10, room,
                                       static_cast<HMENU>(12), GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(control != 0);
  ControlMessages().clear();

  NMHDR notify{control, 12, 0};
  EXPECT_EQ(SendMessageA(room, WM_NOTIFY, 12, reinterpret_cast<LPARAM>(&notify)), 1000 + WM_NOTIFY);
  DRAWITEMSTRUCT draw{};
  draw.hwndItem = control;
  EXPECT_EQ(SendMessageA(room, WM_DRAWITEM, 12, reinterpret_cast<LPARAM>(&draw)), 1000 + WM_DRAWITEM);
  // This structure has no window handle, unlike the three others, so the room has to find the
  // control by its id.
  MEASUREITEMSTRUCT measure{};
  measure.CtlID = 12;
  EXPECT_EQ(SendMessageA(room, WM_MEASUREITEM, 12, reinterpret_cast<LPARAM>(&measure)), 1000 + WM_MEASUREITEM);
  DELETEITEMSTRUCT removed{};
  removed.hwndItem = control;
  EXPECT_EQ(SendMessageA(room, WM_DELETEITEM, 12, reinterpret_cast<LPARAM>(&removed)), 1000 + WM_DELETEITEM);
  // A word parameter of 0 (a menu) stays with the room window.
  SendMessageA(room, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
  // Four entries and not five: the second WM_DRAWITEM did not arrive at the control.
  EXPECT_EQ(ControlMessages(), (std::vector<UINT>{WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM}));
}

TEST(RoomPanel, DraggedElementsStayInsideTheTableView) {
  RoomHost host;
  TableRoomPanelInterface* panel = host.Open();
  TableRoomOne::MainFrame* frame = host.Attach(panel);
  ASSERT_NE(frame, nullptr);
  engine::GUI* tables = nullptr;
  // Passing null asks for the first child, and passing a child asks for the one after it.
  for (engine::GUI* c = frame->GetNextChild(nullptr); c; c = frame->GetNextChild(c))
    if (std::string(c->GetName()) == "房间面板") tables = c;
  ASSERT_NE(tables, nullptr);
  tables->SetPosition(10, 20);
  tables->SetSize(200, 100);
  auto* dragged = new engine::GUI;
  ASSERT_TRUE(dragged->Create("dragged", 30, 20, frame, 0));
  ASSERT_TRUE(frame->AddChild(dragged, 0, 0));
  // The point is changed in place. The view spans x 10 to 210 and y 20 to 120, and the element is
  // 30 by 20. With a margin of 5 the largest x is 210 - 30 - 5 = 175 and the largest y is 120 - 20
  // - 5 = 95.
  POINT p{500, 500};
  dragged->OnDragging(&p);
  EXPECT_EQ(p.x, 175);
  EXPECT_EQ(p.y, 95);
  // On the left the limit is 10 + 5 = 15, so -3 becomes 15, while 40 is already within the
  // vertical limits and stays.
  p = POINT{-3, 40};
  dragged->OnDragging(&p);
  EXPECT_EQ(p.x, 15);
  EXPECT_EQ(p.y, 40);
}

TEST(RoomPanel, WithoutTheSharedStoreTheRoomHasNoController) {
  RoomHost host;
  // Has to be set before the panel is opened, as the controller is decided on while opening.
  platform::env::Set("ZK_ENVAR_DIR_BINARY", host.tree().Path("Bin"));
  platform::user::ClearModalLog();
  TableRoomPanelInterface* panel = host.Open();
  ASSERT_NE(panel, nullptr);
  // The panel and its window exist without a frame, so callers must ask HasRoomFrame and not rely
  // on a non-null panel.
  EXPECT_EQ(panel->HasRoomFrame(0), 0);
  EXPECT_EQ(panel->ConnectRoom(1), 0);
  const RoomRecord room = MakeRoom(1, 5);
  EXPECT_EQ(panel->EnterRoom(&room), 1);  // kept for a controller that is not there
  bool shown = false;
  // Searches the whole log, because other boxes may have been shown before or after this one.
  for (const auto& r : platform::user::ModalLog()) shown = shown || r.text == "数据共享模块加载失败!";
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace room_test
