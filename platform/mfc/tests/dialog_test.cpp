/*
 * Runs dialogs built from resources, from template text and from a CDialog subclass, and checks
 * their results, focus, layout and pixels. Where a modal dialog needs input, its init handler
 * posts WM_APP, the modal loop delivers that message after init has returned, and the handler for
 * it injects keys, text or clicks. ScriptedProc takes this input from g_script, which a test has
 * to set before it opens the dialog. The modeless tests create a dialog, query it directly and
 * destroy it.
 */
#include "support.h"

#include "platform/gdi/pixels.h"

#include <cstring>

namespace {

using mfc_test::Desktop;
class Dialogs : public Desktop {};

// A dialog procedure that, once the dialog runs, replays input given by the test.
std::function<void(HWND)> g_script;
std::vector<UINT> g_seen;
INT_PTR CALLBACK ScriptedProc(HWND h, UINT msg, WPARAM w, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      g_seen.push_back(msg);
      // Posted, not run here: the script must find the modal loop already running, or its input
      // would come before the dialog is ready for it.
      PostMessageA(h, WM_APP, 0, 0);
      return TRUE;
    case WM_APP:
      if (g_script) g_script(h);
      return TRUE;
    case WM_COMMAND:
      // Only the control id decides, so a notification from edit 1001 returns FALSE and leaves the
      // dialog open.
      if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) {
        char text[64] = {};
        GetDlgItemTextA(h, 1001, text, sizeof(text));
        // OK returns the text length in bytes plus 100, which keeps it apart from IDCANCEL and
        // from the -1 of a failed start: "abc" gives 103, an empty edit 100.
        EndDialog(h, LOWORD(w) == IDOK ? static_cast<INT_PTR>(std::strlen(text)) + 100 : IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

TEST_F(Dialogs, ModalDialogFromResourceReturnsItsResult) {
  struct Case {
    const char* what;
    std::function<void(HWND)> script;
    INT_PTR result;
  } cases[] = {
      {"typing and Enter", [](HWND) { platform::user::InjectText("abc"); platform::user::InjectKey(VK_RETURN, true); platform::user::InjectKey(VK_RETURN, false); }, 103},
      {"Escape", [](HWND) { platform::user::InjectKey(VK_ESCAPE, true); platform::user::InjectKey(VK_ESCAPE, false); }, IDCANCEL},
      {"the default button clicked", [](HWND h) {
         RECT r;
         // GetWindowRect gives screen coordinates, as the injected click needs; 3 pixels in from
         // the corner lands on the button.
         GetWindowRect(GetDlgItem(h, IDOK), &r);
         platform::user::InjectClick(r.left + 3, r.top + 3);
       }, 100},
      {"closing the window", [](HWND h) { PostMessageA(h, WM_CLOSE, 0, 0); }, IDCANCEL},
  };
  // One owner serves all the cases, so a dialog that left it disabled would show up in the check
  // after that case.
  HWND host = MakeHost();
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_script = c.script;
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(211), host, ScriptedProc, 0), c.result)
        << platform::mfc::LastTemplateError();
    EXPECT_TRUE(IsWindowEnabled(host));  // the owner is given back
  }
  g_script = nullptr;
}

TEST_F(Dialogs, MissingTemplateAndFailedInitGiveMinusOne) {
  EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(999), 0, ScriptedProc, 0), -1);
  EXPECT_EQ(platform::mfc::DialogBoxFromText("dialog 0 0 10\n", 0, ScriptedProc, 0), -1);
  EXPECT_NE(platform::mfc::LastTemplateError().find("line 1"), std::string::npos);
}

TEST_F(Dialogs, EndDialogDuringInitReturnsWithoutShowing) {
  // Static, because a lambda that captures nothing can still use it, and only such a lambda
  // converts to a plain dialog procedure pointer.
  static bool shown = false;
  auto proc = [](HWND h, UINT msg, WPARAM, LPARAM) -> INT_PTR {
    if (msg == WM_INITDIALOG) {
      EndDialog(h, 4);
      return TRUE;
    }
    if (msg == WM_SHOWWINDOW) shown = true;
    return FALSE;
  };
  EXPECT_EQ(platform::mfc::DialogBoxFromText("dialog 0 0 50 40\nstyle WS_POPUP\n", 0, proc, 0), 4);
  EXPECT_FALSE(shown);
}

// The modal loop shows and activates its dialog, unless the dialog showed
// itself without activation and takes none: then the front stays where it was.
TEST_F(Dialogs, TheModalLoopActivatesOnlyADialogThatTakesActivation) {
  static HWND foreground = 0;
  auto proc = [](HWND h, UINT msg, WPARAM, LPARAM l) -> INT_PTR {
    if (msg == WM_INITDIALOG) {
      // The init parameter carries c.quiet: 1 makes the dialog refuse activation and show itself,
      // 0 leaves showing to the modal loop.
      if (l != 0) {
        SetWindowLongA(h, GWL_EXSTYLE, GetWindowLongA(h, GWL_EXSTYLE) | WS_EX_NOACTIVATE);
        SetWindowPos(h, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      }
      PostMessageA(h, WM_APP, 0, 0);
      return TRUE;
    }
    if (msg == WM_APP) {
      // Sampled in the posted message, after the loop has had its chance to show and activate the
      // dialog; during init it would be too early.
      foreground = GetForegroundWindow();
      EXPECT_TRUE(IsWindowVisible(h));
      EndDialog(h, foreground == h ? 1 : 2);
      return TRUE;
    }
    return FALSE;
  };
  struct Case {
    bool quiet;
    INT_PTR result;  // 1: the dialog was in front
  } cases[] = {{false, 1}, {true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quiet);
    HWND host = MakeHost();
    EXPECT_EQ(platform::mfc::DialogBoxFromText("dialog 0 0 50 40\nstyle WS_POPUP\n", host, proc, c.quiet), c.result);
    if (c.quiet) {
      // Result 2 only says that some other window was in front; this pins it to the owner.
      EXPECT_EQ(foreground, host);
    }
  }
}

TEST_F(Dialogs, TemplateErrorsAreReportedByLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"style WS_POPUP\n", "no dialog line"},
      {"dialog 0 0 10 10\nstyle WS_NOPE\n", "line 2: unknown style WS_NOPE"},
      {"dialog 0 0 10 10\ncaption \"open\n", "line 2: unterminated text"},
      {"dialog 0 0 10 10\ncontrol 5 EDIT \"\" 1 2 3\n", "line 2: control needs"},
      {"dialog 0 0 10 10\nwidget 1\n", "line 2: unknown keyword widget"},
      {"dialog 0 0 10 10\ncontrol 5 NoSuchClass \"\" 1 2 3 4\n", "control 5: cannot create class NoSuchClass"},
  };
  for (auto& c : cases) {
    HWND h = platform::mfc::CreateDialogFromText(c.text, 0, nullptr, 0);
    EXPECT_EQ(h, 0u) << c.text;
    // A substring match, so a case may give just the start of a message. Lines count from 1; the
    // unknown class is reported by control id instead.
    EXPECT_NE(platform::mfc::LastTemplateError().find(c.error), std::string::npos)
        << c.text << " -> " << platform::mfc::LastTemplateError();
  }
}

TEST_F(Dialogs, ModelessDialogPlacesControlsInDialogUnits) {
  // "宋体" 9 points is 12 pixels: base units 6 x 12.
  HWND host = MakeHost();
  const char* text =
      "dialog 4 6 122 110\nstyle WS_CHILD | WS_VISIBLE\nfont 9 \"宋体\"\n"
      "control 1001 ListBox \"\" 4 3 99 83 LBS_NOTIFY | WS_VSCROLL\n";
  HWND dlg = platform::mfc::CreateDialogFromText(text, host, nullptr, 0);
  ASSERT_NE(dlg, 0u) << platform::mfc::LastTemplateError();
  RECT r;
  GetClientRect(dlg, &r);
  // Horizontal units scale by 6/4 and vertical ones by 12/8, so 122 x 110 units make a client area
  // of 183 x 165 pixels.
  EXPECT_EQ(r.right, MulDiv(122, 6, 4));
  EXPECT_EQ(r.bottom, MulDiv(110, 12, 8));
  HWND list = GetDlgItem(dlg, 1001);
  ASSERT_NE(list, 0u);
  GetWindowRect(list, &r);
  POINT origin{0, 0};
  // The list's rectangle is in screen coordinates, so the dialog's client origin is taken to the
  // screen too before the two are compared.
  ClientToScreen(dlg, &origin);
  EXPECT_EQ(r.left - origin.x, 6);
  // MulDiv rounds halves up: 3 units are 4.5 pixels and give 5, and the width of 99 units is 148.5
  // and gives 149. Plain integer division would be one short.
  EXPECT_EQ(r.top - origin.y, MulDiv(3, 12, 8));
  EXPECT_EQ(r.right - r.left, MulDiv(99, 6, 4));
  // The control's own place as edges: right is 4 + 99 and bottom 3 + 83. The bottom maps to 129
  // pixels.
  RECT dlu{4, 3, 103, 86};
  ASSERT_TRUE(MapDialogRect(dlg, &dlu));
  EXPECT_EQ(dlu.left, 6);
  EXPECT_EQ(dlu.bottom, MulDiv(86, 12, 8));
  DestroyWindow(dlg);
}

TEST_F(Dialogs, TabMovesThroughTabStopsInOrder) {
  HWND host = MakeHost();
  const char* text =
      "dialog 0 0 100 60\nstyle WS_POPUP | WS_VISIBLE\n"
      "control 10 EDIT \"\" 0 0 50 10 WS_TABSTOP\n"
      "control 11 static \"x\" 0 12 50 10\n"
      "control 12 BUTTON \"b\" 0 24 50 10 WS_TABSTOP\n"
      "control 13 EDIT \"\" 0 36 50 10 WS_TABSTOP | WS_DISABLED\n";
  HWND dlg = platform::mfc::CreateDialogFromText(text, host, nullptr, 0);
  ASSERT_NE(dlg, 0u);
  SetForegroundWindow(dlg);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 10));
  std::vector<int> order;
  for (int i = 0; i < 3; ++i) {
    // The Tab message is built by hand and given straight to IsDialogMessageA, so no message loop
    // is needed. It is addressed to whichever control has the focus at that step.
    MSG m{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_TRUE(IsDialogMessageA(dlg, &m));
    order.push_back(GetDlgCtrlID(GetFocus()));
  }
  // From 10, Tab passes the static, which is no tab stop, and reaches 12; it then passes the
  // disabled 13 and wraps to 10. The third step shows that the cycle repeats.
  EXPECT_EQ(order, (std::vector<int>{12, 10, 12}));
  DestroyWindow(dlg);
}

// A CDialog subclass with its own init and buttons.
class InputDialog : public CDialog {
 public:
  InputDialog() : CDialog(211u) {}
  BOOL OnInitDialog() override {
    inits++;
    SetDlgItemTextA(m_hWnd, 1001, "preset");
    PostMessage(WM_APP);
    return TRUE;
  }
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_APP) {
      // Selects all of "preset", so the typed character replaces it instead of being added to it.
      SendDlgItemMessageA(m_hWnd, 1001, EM_SETSEL, 0, -1);
      platform::user::InjectText(u8"名");
      // Enter presses the default button, which leads to OnOK and ends DoModal.
      platform::user::InjectKey(VK_RETURN, true);
      platform::user::InjectKey(VK_RETURN, false);
      return 0;
    }
    return CDialog::WindowProc(m, w, l);
  }
  void OnOK() override {
    // Read before the base OnOK ends the dialog: after DoModal the controls are gone, and only
    // this copy is left for the test.
    text = GetDlgItem(1001)->GetWindowText();
    CDialog::OnOK();
  }
  int inits = 0;
  std::string text;
};

TEST_F(Dialogs, CDialogRunsModallyWithVirtualHandlers) {
  HWND host = MakeHost();
  InputDialog dlg;
  // Names the module that holds template 211; it has to be set before DoModal looks the template
  // up.
  dlg.SetTemplateInstance(GetModuleHandleA(nullptr));
  (void)host;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.inits, 1);
  EXPECT_EQ(dlg.text, "名");
  EXPECT_EQ(dlg.m_hWnd, 0u);
}

TEST_F(Dialogs, DialogPictureShowsItsControls) {
  HWND host = MakeHost();
  HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(211), host, nullptr, 0);
  ASSERT_NE(dlg, 0u);
  ShowWindow(dlg, SW_SHOW);
  RECT ok;
  GetWindowRect(GetDlgItem(dlg, IDOK), &ok);
  RECT win;
  GetWindowRect(dlg, &win);
  // The button face is drawn in the button colour, the edit box is white.
  RECT edit;
  GetWindowRect(GetDlgItem(dlg, 1001), &edit);
  // Both rectangles are in screen coordinates, so the window's corner is subtracted to get a
  // position within the dialog's picture. The 5 pixels step past the edit's border.
  EXPECT_EQ(PixelOf(dlg, edit.left - win.left + 5, edit.top - win.top + 5), RGB(255, 255, 255));
  EXPECT_EQ(PixelOf(dlg, ok.left - win.left + 3, ok.top - win.top + 3), GetSysColor(COLOR_BTNFACE));
  // The picture is written only when WORK_DIR is set; then a failed save fails the test.
  if (const char* dir = std::getenv("WORK_DIR")) {
    EXPECT_TRUE(platform::display::SaveWindowPng(dlg, std::string(dir) + "/mfc_input_dialog.png"));
  }
  DestroyWindow(dlg);
}

}  // namespace
