// A program for the automation tests: a window "探针窗口" of class
// "AutomationProbe" with an edit control (focused), a button that retitles
// the window "已点击", a panel holding a label, and a hidden disabled
// button, two child windows whose hook lists drawn panels with some of them
// hidden (one window shown, one hidden); windows whose describe hooks misbehave (one throws, one answers
// too much, one takes 30 s, on a thread of its own; not with "--plain").
// With a file name, the window's EnumChildWindows list is written to that
// file (one handle per line), once everything is made.
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/mfc/commctrl.h"
#include "platform/user/automation.h"
#include "platform/user/winuser.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

HWND g_main = 0;

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wparam) == 101 && HIWORD(wparam) == BN_CLICKED) SetWindowTextA(hwnd, "已点击");
      return 0;
    case WM_DESTROY:
      if (hwnd == g_main) PostQuitMessage(0);
      return 0;
    default: return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

void Register(const char* name) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

platform::user::DescribedElement Drawn(const char* name, bool visible, RECT rect,
                                       std::vector<platform::user::DescribedElement> children = {}) {
  platform::user::DescribedElement e;
  e.kind = "Drawn";
  e.name = name;
  e.rect = rect;
  e.visible = e.enabled = visible;
  e.children = std::move(children);
  return e;
}

// Every button below keeps its own flag shown except "HiddenItself"; "Twin"
// is in a hidden panel first, then in a shown one.
bool DescribePanels(HWND hwnd, std::vector<platform::user::DescribedElement>* out) {
  if (!IsWindowVisible(hwnd)) {
    out->push_back(Drawn("InHiddenWindow", true, {0, 0, 20, 20}));
    return true;
  }
  *out = {Drawn("HiddenPanel", false, {0, 0, 60, 30},
                {Drawn("UnderHiddenParent", true, {0, 0, 20, 10}), Drawn("Twin", true, {20, 0, 40, 10})}),
          Drawn("HiddenOuter", false, {0, 30, 60, 60},
                {Drawn("Inner", true, {0, 30, 60, 60}, {Drawn("UnderHiddenGrandparent", true, {0, 30, 20, 40})})}),
          Drawn("ShownOuter", true, {0, 60, 60, 120},
                {Drawn("ShownInner", true, {0, 60, 60, 120},
                       {Drawn("ShownChain", true, {0, 60, 20, 70}), Drawn("Twin", true, {20, 60, 40, 70})})}),
          Drawn("HiddenItself", false, {0, 100, 20, 110})};
  return true;
}

BOOL CALLBACK Collect(HWND child, LPARAM lparam) {
  reinterpret_cast<std::string*>(lparam)->append(std::to_string(child) + "\n");
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  const bool plain = argc > 1 && std::string(argv[1]) == "--plain";
  const char* list_file = argc > 1 && !plain ? argv[1] : nullptr;
  platform::display::Start();
  InitCommonControls();
  for (const char* name : {"AutomationProbe", "PanelsHook", "ThrowingHook", "BigHook", "SlowHook"}) Register(name);
  platform::user::ScopedDescribeHook panels("PanelsHook", DescribePanels);
  platform::user::ScopedDescribeHook throwing("ThrowingHook", [](HWND, std::vector<platform::user::DescribedElement>*)
                                                                  -> bool { throw std::runtime_error("hook"); });
  platform::user::ScopedDescribeHook big("BigHook", [](HWND, std::vector<platform::user::DescribedElement>* out) {
    platform::user::DescribedElement e;
    e.kind = "Text";
    e.has_text = true;
    e.text.assign(4096, 'x');
    out->assign(300, e);
    return true;
  });
  platform::user::ScopedDescribeHook slow("SlowHook", [](HWND, std::vector<platform::user::DescribedElement>*) {
    Sleep(30000);
    return true;
  });

  const HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND main = g_main = CreateWindowExA(0, "AutomationProbe", "探针窗口", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                              0, 0, instance, nullptr);
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24, main,
                              static_cast<HMENU>(100), instance, nullptr);
  CreateWindowExA(0, "BUTTON", "确定", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 220, 10, 80, 24, main,
                  static_cast<HMENU>(101), instance, nullptr);
  HWND panel = CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE, 10, 50, 300, 100, main,
                               static_cast<HMENU>(102), instance, nullptr);
  CreateWindowExA(0, "static", "标签", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, panel, static_cast<HMENU>(103),
                  instance, nullptr);
  CreateWindowExA(0, "BUTTON", "隐藏", WS_CHILD | WS_DISABLED | BS_PUSHBUTTON, 10, 200, 80, 24, main,
                  static_cast<HMENU>(104), instance, nullptr);
  CreateWindowExA(0, "PanelsHook", "", WS_CHILD | WS_VISIBLE, 320, 10, 60, 120, main, static_cast<HMENU>(105),
                  instance, nullptr);
  CreateWindowExA(0, "PanelsHook", "", WS_CHILD, 320, 140, 60, 60, main, static_cast<HMENU>(106), instance,
                  nullptr);
  if (!plain) {
    CreateWindowExA(0, "ThrowingHook", "throwing", WS_POPUP, 0, 0, 10, 10, 0, 0, instance, nullptr);
    CreateWindowExA(0, "BigHook", "big", WS_POPUP, 0, 0, 10, 10, 0, 0, instance, nullptr);
    std::thread([instance] {
      CreateWindowExA(0, "SlowHook", "slow", WS_POPUP, 0, 0, 10, 10, 0, 0, instance, nullptr);
      MSG msg;
      while (GetMessageA(&msg, 0, 0, 0) > 0) DispatchMessageA(&msg);
    }).detach();
  }
  SetForegroundWindow(main);
  SetFocus(edit);

  if (list_file) {
    std::string list;
    EnumChildWindows(main, Collect, reinterpret_cast<LPARAM>(&list));
    const std::string tmp = std::string(list_file) + ".part";
    if (FILE* f = std::fopen(tmp.c_str(), "w")) {
      std::fputs(list.c_str(), f);
      std::fclose(f);
      std::rename(tmp.c_str(), list_file);
    }
  }
  MSG msg;
  while (GetMessageA(&msg, 0, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
