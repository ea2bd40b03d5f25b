// A dialog with one of each control: saved as a picture (--save file.png)
// or shown for a while (--seconds N, e.g. under Xvfb with PLATFORM_DISPLAY=sdl).
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/mfc/afxcmn.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Fills the controls when the dialog starts and closes it on OK or Cancel. The numbers 11 to 21
// are control ids and have to match the dialog template that main loads.
INT_PTR CALLBACK DemoProc(HWND dlg, UINT msg, WPARAM wparam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      HWND combo = GetDlgItem(dlg, 11);
      for (const char* s : {"player01", "player02", "游客"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      SendMessageA(combo, CB_SETCURSEL, 0, 0);
      SetDlgItemTextA(dlg, 13, "secret");
      CheckDlgButton(dlg, 14, BST_CHECKED);
      CheckDlgButton(dlg, 15, BST_CHECKED);
      HWND list = GetDlgItem(dlg, 17);
      for (const char* s : {"斗地主", "掼蛋", "麻将", "象棋", "台球", "连连看"}) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      }
      // Indexes start at 0, so this selects the third entry.
      SendMessageA(list, LB_SETCURSEL, 2, 0);
      // The dialog's controls have no objects of their own: these are
      // attached for the filling and detached again.
      CTreeCtrl tree;
      tree.Attach(GetDlgItem(dlg, 18));
      HTREEITEM root = tree.InsertItem("游戏大厅");
      HTREEITEM cards = tree.InsertItem("牌类", root);
      tree.InsertItem("斗地主", cards);
      tree.InsertItem("棋类", root);
      // Expanding comes after the inserts, because an item without children has nothing to expand.
      tree.Expand(root, TVE_EXPAND);
      tree.Expand(cards, TVE_EXPAND);
      tree.SelectItem(cards);
      tree.Detach();
      CListCtrl players;
      players.Attach(GetDlgItem(dlg, 19));
      players.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
      players.InsertColumn(0, "昵称", LVCFMT_LEFT, 90);
      players.InsertColumn(1, "积分", LVCFMT_RIGHT, 100);
      const char* names[] = {"张三", "李四", "王五"};
      for (int i = 0; i < 3; ++i) {
        players.InsertItem(i, names[i]);
        // Column 0 is the item's own text; the score goes to sub-item 1 and comes out as 1200,
        // 1050 and 900.
        players.SetItemText(i, 1, std::to_string(1200 - 150 * i).c_str());
      }
      players.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
      players.Detach();
      SendDlgItemMessageA(dlg, 20, PBM_SETPOS, 60, 0);
      // Range 0 to 99, page 20, position 30. With a page of 20 the highest position that can be
      // reached is 99 - 20 + 1 = 80.
      SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 20, 30, 0};
      SendDlgItemMessageA(dlg, 21, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        DestroyWindow(dlg);
        PostQuitMessage(0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string save;
  int seconds = 0;
  // Stops one short of the end, so an option always has a value after it; one that comes last is
  // ignored. The ++i steps over the value.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--save") == 0) save = argv[++i];
    else if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atoi(argv[++i]);
  }
  platform::display::Start();
  InitCommonControls();
  HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100), 0, DemoProc, 0);
  if (!dlg) {
    std::fprintf(stderr, "demo: the dialog cannot be made: %s\n", platform::mfc::LastTemplateError().c_str());
    return 1;
  }
  SetForegroundWindow(dlg);
  // RDW_UPDATENOW paints before the call returns, which the save below relies on because no
  // message loop has run yet.
  RedrawWindow(dlg, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  if (!save.empty()) {
    bool ok = platform::display::SaveWindowPng(dlg, save);
    std::printf("demo: %s %s\n", ok ? "saved" : "could not save", save.c_str());
    DestroyWindow(dlg);
    return ok ? 0 : 1;
  }
  // Zero, negative or unreadable seconds give 3600, an hour.
  DWORD end = GetTickCount() + static_cast<DWORD>(seconds > 0 ? seconds : 3600) * 1000;
  MSG m;
  // The signed difference survives the tick counter's wrap: with now at 0xFFFFFF00 and end at
  // 0x100 it is still 512. Destroying the dialog also ends the loop.
  while (IsWindow(dlg) && static_cast<int>(end - GetTickCount()) > 0) {
    while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
      // Lets the dialog use keys such as Tab and Enter first; what it has handled must not be
      // dispatched again.
      if (!IsDialogMessageA(dlg, &m)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
      }
    }
    Sleep(15);
  }
  if (IsWindow(dlg)) DestroyWindow(dlg);
  return 0;
}
