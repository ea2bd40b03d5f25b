/*
 * Puts a real room panel into a host window for each test and takes it apart again afterwards.
 * SetUp opens the panel, replaces its window procedure with a recorder, hands over the contacts
 * and makes the host the application's main window; TearDown undoes these steps before the panel
 * closes. The recorder is a plain callback without an object, so the saved procedure and the
 * recorded messages live in function statics shared by all tests. The input helpers inject at
 * screen positions and pump messages, so that their effects can be checked as soon as they return.
 */
#include "side_fixture.h"

#include <cstring>

#include "controls_fixture.h"
#include "platform/display/display.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"
#include "transport_support.h"

namespace room_test {

namespace {

// Filled when AfxGetApp finds no application, and kept until the process ends so that later tests
// can use it.
std::unique_ptr<CWinApp>& OwnApp() {
  static std::unique_ptr<CWinApp> app;
  return app;
}

}  // namespace

void SideTest::SetUpTestSuite() {
  platform::display::Start();  // window pictures
}

WNDPROC& SideTest::Previous() {
  static WNDPROC previous = nullptr;
  return previous;
}

std::vector<WindowNote>& SideTest::Notes() {
  static std::vector<WindowNote> notes;
  return notes;
}

// Messages are noted before they are handled, and all of them go on to the panel's own procedure,
// so recording does not change its behaviour.
LRESULT CALLBACK SideTest::RecordingProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == 0x84C || message == WM_COMMAND) Notes().push_back({message, wparam, lparam});
  return CallWindowProcA(Previous(), window, message, wparam, lparam);
}

void SideTest::SetUp() {
  // googletest runs TearDown even after a skip or a failed ASSERT here, which is why TearDown
  // checks its pointers.
  if (!engine::test::PinCjkFont()) GTEST_SKIP() << "no WenQuanYi Micro Hei";
  Notes().clear();
  panel_ = host_.Open();
  ASSERT_NE(panel_, nullptr);
  frame_ = host_.Attach(panel_);
  ASSERT_NE(frame_, nullptr);
  panel_->Show(TRUE);
  MoveWindow(PanelWindow(), 0, 0, 700, 520, TRUE);
  Previous() = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(PanelWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SideTest::RecordingProc)));
  panel_->OnHostNotify(host_.window(), room_host_code::kContacts, 0, &contacts_);
  app_ = AfxGetApp();
  if (!app_) {
    OwnApp() = std::make_unique<CWinApp>();
    app_ = OwnApp().get();
  }
  app_->m_pMainWnd = CWnd::FromHandle(host_.window());
  SetForegroundWindow(host_.window());
  TakeLog();
}

void SideTest::TearDown() {
  if (app_) app_->m_pMainWnd = nullptr;
  if (panel_) {
    panel_->OnHostNotify(host_.window(), room_host_code::kContacts, 0, nullptr);
    // The panel gets its own procedure back while the window still exists.
    SetWindowLongPtrA(PanelWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Previous()));
    host_.Close(panel_);
  }
  engine::test::UnpinFont();
}

TableRoomOne::PlayerRecord* SideTest::AddPlayer(const char* nickname, uint32_t number, uint32_t area) {
  TableRoomOne::PlayerRecord* record = frame_->players().NewRecord();
  // Copying one byte less than the field holds cuts long names and leaves the last byte as
  // NewRecord made it.
  std::strncpy(record->info.nickname, nickname, sizeof record->info.nickname - 1);
  record->info.area_id = area;
  record->info.number_id = number;
  record->info.sex = '1';
  record->info.table = 0xFFFF;
  record->info.seat = 0xFF;
  frame_->players().Add(number, area, record, 0);
  return record;
}

std::vector<WindowNote> SideTest::NotesOf(UINT message) const {
  std::vector<WindowNote> out;
  for (const WindowNote& n : Notes())
    if (n.message == message) out.push_back(n);
  return out;
}

void SideTest::MoveTo(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  platform::user::InjectMouseMove(p.x, p.y);
  outside_test::PumpFor(20);
}

void SideTest::Click(HWND window, int x, int y, bool right) {
  MoveTo(window, x, y);
  const auto button = right ? platform::user::MouseButton::Right : platform::user::MouseButton::Left;
  platform::user::InjectMouseButton(button, true);
  outside_test::PumpFor(20);
  platform::user::InjectMouseButton(button, false);
  outside_test::PumpFor(20);
}

// Goes through screen coordinates: with the host at (100, 50), a point at screen (130, 90) becomes
// (30, 40) in the picture.
POINT SideTest::InPicture(HWND window, int x, int y) const {
  POINT p{x, y};
  ClientToScreen(window, &p);
  RECT top{};
  GetWindowRect(host_.window(), &top);
  return POINT{p.x - top.left, p.y - top.top};
}

uint32_t SideTest::PixelAt(HWND window, int x, int y) const {
  const auto surface = platform::display::WindowSurface(host_.window());
  // Real pixels are masked to 24 bits, so this value cannot be mistaken for a colour.
  if (!surface) return 0xFFFFFFFFu;
  const POINT p = InPicture(window, x, y);
  return surface->GetPixel(p.x, p.y) & 0xFFFFFF;
}

void SideTest::Pump(int ms) { outside_test::PumpFor(ms); }

}  // namespace room_test
