// Input injected through the layer reaches the elements of a started
// application as the main window routes it. Each scenario in a child: the
// application starts once per process.
#include "child_lines.h"
#include "child_process.h"
#include "doudizhu/engine/app/base_frame.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/scene/scene_canvas.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "doudizhu/engine/surface/surface.h"
#include "platform/kernel/path.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_folder.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

using platform::user::InjectKey;
using platform::user::InjectMouseButton;
using platform::user::InjectMouseMove;
using platform::user::InjectMouseWheel;
using platform::user::MouseButton;

std::vector<std::string> seen;

// Records its input as short lines; paints itself in `colour`.
class Probe : public GUI {
 public:
  explicit Probe(const char* tag) : tag_(tag) {}
  void OnLButton(int32_t x, int32_t y, int32_t state) override {
    seen.push_back(tag_ + " L " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(state));
    GUI::OnLButton(x, y, state);
  }
  void OnMouseWheel(int32_t x, int32_t y, int up) override {
    seen.push_back(tag_ + " wheel " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(up));
  }
  void OnKey(UINT key, LPARAM, int down) override {
    seen.push_back(tag_ + " key " + std::to_string(key) + " " + std::to_string(down));
  }
  int OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override {
    QueueShape5(nullptr, x, y, width, height, colour);
    return 1;
  }
  uint32_t colour = 0xFFFF0000;

 private:
  std::string tag_;
};

using InputApp = test::BareApp;

void Pump() { test::PumpTranslated(); }

// A 100 x 80 application with probe "a" at (10, 10) and "b" at (50, 10),
// both 30 x 30.
class MainWindowTest : public test::TestFolder {
 protected:
  int InChild(const std::function<int(InputApp&, Probe&, Probe&, POINT)>& body) {
    const std::string path = folder_ + "/seen.txt";
    int code = test::ExitCodeOfChild([&] {
      test::StartAsProgramIn(folder_);
      InputApp app;
      if (app.Initialize(0, "input", 100, 80, 0, nullptr) != 1) return 90;
      auto* a = new Probe("a");
      auto* b = new Probe("b");
      a->Create("a", 30, 30, nullptr, nullptr);
      b->Create("b", 30, 30, nullptr, nullptr);
      app.GetRoot()->AddChild(a, 10, 10);
      app.GetRoot()->AddChild(b, 50, 10);
      ShowWindow(app.GetWindow(), SW_SHOW);
      SetForegroundWindow(app.GetWindow());
      Pump();
      POINT origin{0, 0};
      ClientToScreen(app.GetWindow(), &origin);
      seen.clear();
      int result = body(app, *a, *b, origin);
      test::WriteLines(path, seen);
      app.Release();
      return result;
    });
    lines_ = test::ReadLines(path);
    return code;
  }
  std::vector<std::string> lines_;
};

TEST_F(MainWindowTest, AReleaseOutsideTheWindowCancelsThePressedElement) {
  int code = InChild([](InputApp& app, Probe&, Probe&, POINT origin) {
    InjectMouseMove(origin.x + 15, origin.y + 15);
    InjectMouseButton(MouseButton::Left, true);
    Pump();
    if (GetCapture() != app.GetWindow()) return 1;
    InjectMouseMove(origin.x + 300, origin.y + 300);
    InjectMouseButton(MouseButton::Left, false);
    Pump();
    if (GetCapture() != 0) return 2;
    if (GetButtonHolder(0) != nullptr) return 3;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(lines_, (std::vector<std::string>{"a L 5,5 1", "a L 0,0 4"}));
}

TEST_F(MainWindowTest, APressWhereAnotherWindowCoversThePointChangesNothing) {
  int code = InChild([](InputApp& app, Probe&, Probe&, POINT origin) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "CoverWindow";
    RegisterClassA(&wc);
    HWND cover = CreateWindowExA(WS_EX_TOPMOST, "CoverWindow", "cover", WS_POPUP | WS_VISIBLE, origin.x, origin.y, 40,
                                 40, 0, 0, 0, nullptr);
    if (cover == 0) return 1;
    SetFocus(0);
    InjectMouseMove(origin.x + 15, origin.y + 15);
    Pump();
    SendMessageA(app.GetWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 15));
    if (GetCapture() != 0) return 2;
    if (GetFocus() == app.GetWindow()) return 3;
    if (GetButtonHolder(0) != nullptr) return 4;
    DestroyWindow(cover);
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(lines_.empty()) << lines_.front();
}

TEST_F(MainWindowTest, TheWheelReachesTheElementUnderTheCursor) {
  int code = InChild([](InputApp&, Probe&, Probe&, POINT origin) {
    InjectMouseMove(origin.x + 60, origin.y + 20);
    InjectMouseWheel(120);
    InjectMouseWheel(-120);
    Pump();
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(lines_, (std::vector<std::string>{"b wheel 10,10 1", "b wheel 10,10 0"}));
}

TEST_F(MainWindowTest, AShownModalElementTakesTheKeysFromTheFocus) {
  int code = InChild([](InputApp& app, Probe& a, Probe& b, POINT) {
    SetFocus(app.GetWindow());
    a.SetFocus();
    InjectKey('X', true);
    InjectKey('X', false);
    Pump();
    b.SetModal();
    InjectKey('Y', true);
    Pump();
    b.Hide();
    InjectKey('Z', true);
    Pump();
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(lines_, (std::vector<std::string>{"a key 88 1", "a key 88 0", "b key 89 1", "a key 90 1"}));
}

TEST_F(MainWindowTest, MinimisingLocksTheCanvasAndRestoringPresentsAtOnce) {
  int code = InChild([](InputApp& app, Probe& a, Probe&, POINT) {
    const auto pixel = [] {
      Surface* back = GetMainScene()->back_buffer();
      return back->pixels()[20 * back->stride_pixels() + 20] & 0xFFFFFF;
    };
    app.Resize(100, 80);
    if (pixel() != 0xFF0000) return 1;
    ShowWindow(app.GetWindow(), SW_MINIMIZE);
    Pump();
    a.colour = 0xFF0000FF;
    a.Refresh();
    BeginScene(nullptr);
    app.GetRoot()->Repaint();
    EndScene(1);
    if (pixel() != 0xFF0000) return 2;
    ShowWindow(app.GetWindow(), SW_RESTORE);
    Pump();
    if (pixel() != 0x0000FF) return 3;
    // Presented: the window's own picture shows it.
    if (::engine::test::WindowPixel(app.GetWindow(), 20, 20) != 0x0000FF) return 4;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace doudizhu::engine
