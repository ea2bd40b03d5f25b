/*
 * Exercises the combo box, list box, menu, progress bar, tooltip and image list through their MFC
 * classes, window messages and plain API calls. Most tests create a host window, act on a control
 * by calls or injected input, then compare return values, logged host messages or pixels. Injected
 * input is handled only when messages are pumped or a menu runs its own loop, so checks follow a
 * Pump call or the menu's return. The log is shared with the setup steps, so a test that counts
 * messages clears it just before the action.
 */
#include "support.h"

#include <atomic>
#include <thread>

namespace {

using mfc_test::Desktop;
class Combos : public Desktop {
 protected:
  // Counts the CBN_SELCHANGE notifications one control sent to the host. WM_COMMAND packs the
  // control id in the low word and the code in the high word, so a single comparison checks both.
  static int SelChanges(UINT id) {
    int n = 0;
    for (auto& e : Log()) n += e.msg == WM_COMMAND && e.wparam == MAKEWPARAM(id, CBN_SELCHANGE);
    return n;
  }
};
class Menus : public Desktop {};
class SmallControls : public Desktop {};

// One full key stroke. It only queues input: menu tests call it before the menu opens, and the
// menu's loop consumes it.
void Key(UINT vk) {
  platform::user::InjectKey(vk, true);
  platform::user::InjectKey(vk, false);
}


TEST_F(Combos, ItemModelMessages) {
  HWND host = MakeHost();
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL, CRect(10, 10, 200, 110), CWnd::FromHandle(host), 8213));
  EXPECT_EQ(combo.AddString("alice"), 0);
  EXPECT_EQ(combo.AddString("Bob"), 1);
  EXPECT_EQ(combo.AddString("bobby"), 2);
  // Inserting at 0 shifts the others, so the order is now 张三, alice, Bob, bobby; the expected
  // indexes in the table below count from there.
  EXPECT_EQ(combo.InsertString(0, "张三"), 0);
  EXPECT_EQ(combo.GetCount(), 4);
  struct Find {
    UINT msg;
    // The search begins after this index, -1 meaning from the top, and wraps around. That is why
    // an exact search for "bob" starting at 2 finds item 2 again, while the prefix "bo" from 2
    // moves on to 3.
    int start;
    const char* text;
    int found;
  } finds[] = {
      {CB_FINDSTRINGEXACT, -1, "BOB", 2}, {CB_FINDSTRINGEXACT, 2, "bob", 2}, {CB_FINDSTRINGEXACT, -1, "bo", -1},
      {CB_FINDSTRING, -1, "bo", 2},       {CB_FINDSTRING, 2, "bo", 3},      {CB_FINDSTRINGEXACT, -1, "张三", 0},
  };
  for (auto& f : finds) {
    EXPECT_EQ(combo.SendMessage(f.msg, static_cast<WPARAM>(f.start), reinterpret_cast<LPARAM>(f.text)), f.found) << f.text;
  }
  // Selects by prefix and, as the next checks show, also puts the full item text into the edit
  // field.
  EXPECT_EQ(combo.SelectString(-1, "ali"), 1);
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(combo.GetWindowText(), "alice");
  EXPECT_EQ(combo.GetLBText(3), "bobby");
  EXPECT_EQ(combo.GetLBTextLen(3), 5);
  // Only indexes 0 to 3 exist, so 9 must give an error rather than a length.
  EXPECT_EQ(combo.SendMessage(CB_GETLBTEXTLEN, 9), CB_ERR);
  combo.SetEditSel(1, 3);
  DWORD sel = combo.GetEditSel();
  EXPECT_EQ(LOWORD(sel), 1);
  EXPECT_EQ(HIWORD(sel), 3);
  combo.LimitText(4);
  COMBOBOXINFO info{};
  // The size must be set before GetComboBoxInfo is called, which uses it to check the structure.
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  EXPECT_EQ(info.hwndItem, ::GetDlgItem(combo, 1001));
  // LimitText acts on the inner edit control, so the limit is read back from there.
  EXPECT_EQ(SendMessageA(info.hwndItem, EM_GETLIMITTEXT, 0, 0), 4);
  EXPECT_EQ(SendMessageA(info.hwndList, LB_GETTOPINDEX, 0, 0), 0);
  RECT item{};
  EXPECT_TRUE(SendMessageA(info.hwndList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)));
  // Item 1 starts exactly one item height down, since the list is not scrolled.
  EXPECT_EQ(item.top, combo.GetItemHeight(0));
  // The return value is the number of items left, 3 of 4.
  EXPECT_EQ(combo.DeleteString(0), 3);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

// Checks that user input, both keys and mouse, reports each real change of selection once, and
// that a click on the closed combo opens and then closes the list.
TEST_F(Combos, SelectionByKeyboardAndMouseSendsSelChange) {
  HWND host = MakeHost();
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS, CRect(10, 10, 200, 110), CWnd::FromHandle(host), 8212));
  for (const char* s : {"一区", "二区", "三区"}) combo.AddString(s);
  combo.SetCurSel(0);
  combo.SetFocus();
  // Drops what creation and focus logged, so that the count below covers the three keys only.
  Log().clear();
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_DOWN);  // already at the last item: no change
  Pump();
  EXPECT_EQ(combo.GetCurSel(), 2);
  EXPECT_EQ(SelChanges(8212), 2);
  // Open with a click on the body, then click the first item of the list.
  Log().clear();
  Click(combo, 20, 5);
  Pump();
  ASSERT_TRUE(combo.GetDroppedState());
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  GetComboBoxInfo(combo, &info);
  EXPECT_TRUE(IsWindowVisible(info.hwndList));
  // Aims at the vertical middle of the first item, whatever height the font gives.
  Click(info.hwndList, 10, combo.GetItemHeight(0) / 2);
  Pump();
  EXPECT_FALSE(combo.GetDroppedState());
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(SelChanges(8212), 1);
  EXPECT_EQ(combo.GetWindowText(), "一区");
  bool dropdown = false, closeup = false;
  for (auto& e : Log()) {
    // The flags accumulate over the whole log; the order of opening and closing is not checked.
    dropdown |= e.msg == WM_COMMAND && HIWORD(e.wparam) == CBN_DROPDOWN;
    closeup |= e.msg == WM_COMMAND && HIWORD(e.wparam) == CBN_CLOSEUP;
  }
  EXPECT_TRUE(dropdown);
  EXPECT_TRUE(closeup);
}

// An owner-drawn combo measures variable items of 32 pixels.
class SkinnedCombo : public CComboBox {
 public:
  // Records each request. An itemID of -1, stored unsigned in the structure, becomes -1 again
  // through the cast and stands for the selection field.
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    measured.push_back(static_cast<int>(mis->itemID));
    // Leaves itemHeight as the platform preset it, as if nobody had handled the message.
    if (!measures) return;
    mis->itemHeight = 32;
  }
  bool measures = true;  // false: the creation's measuring is left unanswered
  // Only notes which items were asked for; nothing is painted.
  void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(static_cast<int>(dis->itemID)); }
  std::vector<int> measured, drawn;
};

TEST_F(Combos, OwnerDrawnVariableItemsAreMeasuredAndDrawnByTheControl) {
  HWND host = MakeHost();
  struct Parent : CWnd {} parent;
  // Owner-draw messages go to the parent window. MFC hands them back to the control's own
  // MeasureItem and DrawItem only if the parent is a CWnd, hence the subclassing.
  ASSERT_TRUE(parent.SubclassWindow(host));
  SkinnedCombo combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS | CBS_OWNERDRAWVARIABLE | CBS_DROPDOWN,
                           CRect(10, 10, 200, 110), &parent, 8213));
  combo.AddString("one");
  combo.AddString("two");
  EXPECT_EQ(combo.GetItemHeight(0), 32);
  EXPECT_EQ(combo.GetItemHeight(-1), 32);  // the selection field was measured as item -1
  EXPECT_NE(std::find(combo.measured.begin(), combo.measured.end(), -1), combo.measured.end());
  combo.ShowDropDown(TRUE);
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  GetComboBoxInfo(combo, &info);
  // RDW_UPDATENOW paints before the call returns, so the record can be checked without pumping.
  // The next line expects each item once, in order.
  RedrawWindow(info.hwndList, nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(combo.drawn, (std::vector<int>{0, 1}));
  combo.ShowDropDown(FALSE);
  // The combo goes first, while its parent still passes messages back to it.
  combo.DestroyWindow();
  parent.UnsubclassWindow();
}

// The drop list of 32-pixel items under a combo given a dropped height: the
// height asked for, no more than the items take, and at least one whole
// item (a combo placed at a row lower than its field). The open list takes the
// keyboard for its combo: Escape closes it although the focus was
// elsewhere when it opened.
TEST_F(Combos, TheDropListShowsAtLeastOneWholeItemAndEscapeClosesIt) {
  // Three items of 32 pixels need 96. The expected height is the room asked for, held between 32
  // and 96: -12 and 20 give 32, 50 stays 50, and 200 gives 96.
  const struct {
    const char* what;
    int below_field;  // dropped height asked for below the field
    int list_height;  // inside the list's border
  } cases[] = {
      {"placed at a row lower than its field", -12, 32},
      {"room for less than an item", 20, 32},
      {"room for one and a half", 50, 50},
      {"room for more than there are", 200, 96},
  };
  HWND host = MakeHost();
  struct Parent : CWnd {} parent;
  ASSERT_TRUE(parent.SubclassWindow(host));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // As a skinned combo subclassed after its creation: the field and the
    // default item height stay the platform's, the items are 32 high.
    SkinnedCombo combo;
    // The switch is off only during creation. It must be on again before the strings are added,
    // because variable items are measured as they arrive.
    combo.measures = false;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS | CBS_OWNERDRAWVARIABLE | CBS_DROPDOWNLIST,
                             CRect(10, 10, 200, 110), &parent, 8212));
    combo.measures = true;
    for (const char* item : {"一区", "二区", "三区"}) combo.AddString(item);
    CRect field;
    combo.GetWindowRect(&field);
    // For a closed combo the height passed covers the field and the drop list together, so the
    // room for the list is what exceeds the field.
    combo.MoveWindow(10, 10, field.Width(), field.Height() + c.below_field, TRUE);
    // Puts the focus on the host, so Escape can reach the combo only through the open list.
    SetFocus(host);
    combo.ShowDropDown(TRUE);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(combo, &info);
    RECT list{};
    GetWindowRect(info.hwndList, &list);
    // The 2 pixels taken off are the list's border, one above and one below.
    EXPECT_EQ(list.bottom - list.top - 2, c.list_height);
    Key(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(combo.GetDroppedState()) << "Escape left the list open";
    combo.DestroyWindow();
  }
  parent.UnsubclassWindow();
}

TEST_F(Combos, ListBoxAddInsertResetAndSelChange) {
  HWND host = MakeHost();
  CListBox list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 100), CWnd::FromHandle(host), 1001));
  list.AddString("a");
  list.AddString("c");
  // The list is unsorted, so "b" lands where it was inserted, between "a" and "c".
  EXPECT_EQ(list.InsertString(1, "b"), 1);
  EXPECT_EQ(list.GetText(1), "b");
  Log().clear();
  RECT r;
  list.GetItemRect(2, &r);
  // The click is placed from the item's own rectangle, so it does not depend on the font's height.
  Click(list, 5, r.top + 2);
  Pump();
  EXPECT_EQ(list.GetCurSel(), 2);
  int changes = 0;
  for (auto& e : Of(WM_COMMAND)) changes += e.wparam == MAKEWPARAM(1001, LBN_SELCHANGE);
  EXPECT_EQ(changes, 1);
  list.ResetContent();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetCurSel(), LB_ERR);
}

// Each case queues its input first, because TrackPopupMenu does not return until the menu closes.
// The three downs pass 101 and the grayed 102 and reach 109. In the grayed case Return on 102
// chooses nothing, so Escape is needed to end the menu with 0.
TEST_F(Menus, PopupMenuReturnsTheChosenCommand) {
  struct Case {
    const char* what;
    std::function<void()> input;
    UINT_PTR command;
  } cases[] = {
      {"keys", [] { Key(VK_DOWN); Key(VK_DOWN); Key(VK_DOWN); Key(VK_RETURN); }, 109},  // the separator is skipped
      {"escape", [] { Key(VK_ESCAPE); }, 0},
      {"accelerator letter", [] { platform::user::InjectText("o"); }, 101},
      {"grayed item", [] { Key(VK_DOWN); Key(VK_DOWN); Key(VK_RETURN); Key(VK_ESCAPE); }, 0},
  };
  HWND host = MakeHost();
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 101, "打开(&O)");
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 102, "禁用");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, 109, "退出");
    c.input();
    POINT at;
    GetCursorPos(&at);
    // With TPM_RETURNCMD the chosen id is the return value, and 0 means the menu was cancelled.
    EXPECT_EQ(static_cast<UINT_PTR>(TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, host, nullptr)), c.command);
    DestroyMenu(menu);
    Pump();
  }
}

TEST_F(Menus, MouseChoiceArrivesAsCommandAndSystemMenuAsSysCommand) {
  HWND host = MakeHost();
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 101, "一");
  AppendMenuA(menu, MF_STRING, 109, "二");
  // While the menu runs, a timer of the host clicks the second item.
  HostHook() = [](HWND h, UINT msg, WPARAM w, LPARAM, bool* handled) -> LRESULT {
    // A timer is used because the test itself is blocked inside TrackPopupMenu; the menu's loop
    // still dispatches timer messages to the host.
    if (msg == WM_TIMER && w == 77) {
      // The timer would repeat, so it is stopped before the click to make sure there is only one.
      KillTimer(h, 77);
      RECT r;
      GetWindowRect(platform::mfc::TrackedMenuWindow(), &r);
      // The offset of 26 pixels from the top has to fall inside the second item. A change to the
      // menu's row height must be followed here.
      platform::user::InjectClick(r.left + 10, r.top + 2 + 19 + 5);
      *handled = true;
    }
    return 0;
  };
  SetTimer(host, 77, 10, nullptr);
  // Without TPM_RETURNCMD the result only tells success; the choice arrives as WM_COMMAND in the
  // log.
  EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN, 100, 100, 0, host, nullptr));
  // The hook is shared by later code, so it is removed as soon as the menu is done.
  HostHook() = nullptr;
  Pump();
  auto commands = Of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(commands[0].wparam), 109);
  DestroyMenu(menu);

  // FALSE returns the window's own editable copy of the system menu. Asking again must give the
  // same handle, or the appended items would be lost.
  HMENU system = GetSystemMenu(host, FALSE);
  ASSERT_NE(system, 0u);
  EXPECT_EQ(GetMenuItemCount(system), 7);
  AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(system, MF_STRING, IDM_ABOUTBOX, "关于 …(&A)...");
  EXPECT_EQ(GetSystemMenu(host, FALSE), system);
  platform::user::InjectText("a");
  Log().clear();
  EXPECT_TRUE(TrackPopupMenu(system, 0, 100, 100, 0, host, nullptr));
  Pump();
  auto sys = Of(WM_SYSCOMMAND);
  // A choice from the system menu is sent as WM_SYSCOMMAND instead of WM_COMMAND.
  ASSERT_EQ(sys.size(), 1u);
  EXPECT_EQ(sys[0].wparam, IDM_ABOUTBOX);
  // TRUE restores the default menu, so the two appended entries disappear and the count is 7
  // again.
  GetSystemMenu(host, TRUE);
  EXPECT_EQ(GetMenuItemCount(system), 7);
}

// Follows a menu loaded from the resources through lookup, removal by command and destruction,
// with the popup reached through its bar.
TEST_F(Menus, MenuResourceAndItemEditing) {
  HMENU bar = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
  ASSERT_NE(bar, 0u);
  HMENU popup = GetSubMenu(bar, 0);
  ASSERT_NE(popup, 0u);
  EXPECT_EQ(GetMenuItemCount(popup), 3);
  EXPECT_EQ(GetMenuItemID(popup, 0), 32775u);
  EXPECT_EQ(GetMenuItemID(popup, 2), 32776u);
  EXPECT_TRUE(GetMenuState(popup, 32776, MF_BYCOMMAND) & MF_GRAYED);
  // The bar does not hold this command directly. A search by command descends into submenus, so
  // the popup's count falls from 3 to 2.
  EXPECT_TRUE(RemoveMenu(bar, 32775, MF_BYCOMMAND));  // found in the submenu
  EXPECT_EQ(GetMenuItemCount(popup), 2);
  EXPECT_FALSE(RemoveMenu(bar, 12345, MF_BYCOMMAND));
  EXPECT_TRUE(DestroyMenu(bar));
  // Destroying the bar also destroys the popups attached to it.
  EXPECT_FALSE(IsMenu(popup));
}

// SendMessage from another thread waits until the window's own thread handles the message. The
// test thread must therefore keep pumping; joining the worker straight away would block both.
TEST_F(SmallControls, ProgressTakesPositionsFromAnotherThread) {
  HWND host = MakeHost();
  CProgressCtrl progress;
  ASSERT_TRUE(progress.Create(WS_VISIBLE, CRect(0, 0, 102, 12), CWnd::FromHandle(host), 1002));
  progress.SetRange(0, 100);
  std::atomic<bool> done{false};
  // The worker uses the plain window handle, because MFC keeps its map of window objects per
  // thread.
  HWND h = progress.m_hWnd;
  std::thread installer([&] {
    for (int p = 0; p <= 60; p += 20) SendMessageA(h, PBM_SETPOS, static_cast<WPARAM>(p), 0);
    // Set after the last SendMessage returned, so once the loop ends all four positions, 0 to 60,
    // have been applied.
    done = true;
  });
  while (!done) {
    Pump();
    std::this_thread::yield();
  }
  installer.join();
  EXPECT_EQ(progress.GetPos(), 60);
  // SetPos returns the previous position; the new one, 500, is cut to the upper limit of 100.
  EXPECT_EQ(progress.SetPos(500), 60);
  EXPECT_EQ(progress.GetPos(), 100);  // clamped to the range
  // 60 of 100 over a 100-pixel bar: the bar colour ends at x = 100.
  progress.SetPos(60);
  POINT origin = Screen(progress, 0, 0);
  RECT host_rect;
  GetWindowRect(host, &host_rect);
  // Converts the bar's screen origin into coordinates of the host window, which is where the
  // pixels are read. The probes at 30 and 80 lie on either side of the 60 percent mark.
  int x0 = origin.x - host_rect.left, y0 = origin.y - host_rect.top;
  EXPECT_EQ(PixelOf(host, x0 + 30, y0 + 5), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(PixelOf(host, x0 + 80, y0 + 5), GetSysColor(COLOR_BTNFACE));
}

TEST_F(SmallControls, TooltipRecordsToolsAndShowsWithoutActivation) {
  HWND host = MakeHost();
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(CWnd::FromHandle(host), TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON));
  TOOLINFOA info{sizeof(TOOLINFOA), 16, host, 1, {0, 0, 50, 20}, 0, const_cast<LPSTR>("提示"), 0};
  EXPECT_TRUE(tip.SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(tip.GetToolCount(), 1);
  // The tool is identified by its window and id, so only the rectangle needs changing before the
  // update is sent.
  info.rect = RECT{10, 10, 60, 30};
  tip.SendMessage(TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
  char text[32] = {};
  // The caller supplies the text buffer. Window and id select the tool, and the rest is filled in
  // by the query.
  TOOLINFOA out{sizeof(TOOLINFOA), 0, host, 1, {}, 0, text, 0};
  ASSERT_TRUE(tip.SendMessage(TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&out)));
  EXPECT_EQ(out.rect.left, 10);
  EXPECT_EQ(out.uFlags, 16u);
  EXPECT_STREQ(text, "提示");
  // Remembered before the tip is shown, as showing it must not take activation away from the
  // current window.
  HWND active = GetForegroundWindow();
  tip.SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(200, 200));
  tip.SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
  EXPECT_TRUE(tip.IsWindowVisible());
  EXPECT_EQ(GetForegroundWindow(), active);
  tip.Pop();
  EXPECT_FALSE(tip.IsWindowVisible());
  tip.DestroyWindow();
}

TEST_F(SmallControls, ImageListCutsFramesAndDrawsMaskedPixelsTransparent) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 0, 5);
  ASSERT_NE(list, nullptr);
  HDC screen = GetDC(0);
  // 48 pixels divided by the list's image width of 16 make three frames, which is the count
  // expected below.
  HBITMAP strip = CreateCompatibleBitmap(screen, 48, 16);
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(mem, strip);
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255)), red = CreateSolidBrush(RGB(255, 0, 0));
  // The dot spans x 20 to 24 of the strip. Frame 1 covers 16 to 32, so inside that frame it lies
  // at 4 to 8.
  RECT all{0, 0, 48, 16}, dot{20, 4, 24, 8};
  FillRect(mem, &all, magenta);
  FillRect(mem, &dot, red);
  // A bitmap still selected into a DC cannot be relied on in other calls, so it is released before
  // being added.
  SelectObject(mem, old);
  // Returns the index of the first image added, 0 for an empty list. Magenta is named as the
  // colour to mask out.
  EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(255, 0, 255)), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 3);
  HBITMAP target = CreateCompatibleBitmap(screen, 16, 16);
  old = SelectObject(mem, target);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  RECT t{0, 0, 16, 16};
  FillRect(mem, &t, white);
  EXPECT_TRUE(ImageList_Draw(list, 1, mem, 0, 0, ILD_TRANSPARENT));
  EXPECT_EQ(GetPixel(mem, 5, 5), RGB(255, 0, 0));      // frame 1 holds the dot at 4..8
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 255, 255));  // magenta stays out
  // The valid indexes are 0 to 2, so drawing image 3 must fail.
  EXPECT_FALSE(ImageList_Draw(list, 3, mem, 0, 0, ILD_NORMAL));
  // The target is deselected and the DC deleted before the bitmaps are freed, since a bitmap in
  // use by a DC cannot be deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(strip), static_cast<HGDIOBJ>(target), static_cast<HGDIOBJ>(magenta),
                    static_cast<HGDIOBJ>(red), static_cast<HGDIOBJ>(white)}) {
    DeleteObject(o);
  }
  ReleaseDC(0, screen);
  EXPECT_TRUE(ImageList_Destroy(list));
  // The second call gets a handle that no longer exists and must report failure.
  EXPECT_FALSE(ImageList_Destroy(list));
}

}  // namespace
