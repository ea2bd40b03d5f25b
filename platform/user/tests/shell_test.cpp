// Modal UI answers, file dialogs, the tray recorder, the clipboard, screen
// metrics and the display back end's notifications.
#include "platform/kernel/module.h"
#include "platform/user/clipboard.h"
#include "platform/user/commdlg.h"
#include "platform/user/display.h"
#include "platform/user/dwmapi.h"
#include "platform/user/modal.h"
#include "platform/user/shellapi.h"
#include "support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

using namespace usertest;
namespace pu = platform::user;

namespace {

// Scripted answers, the environment variable and the modal log belong to the whole process, so
// both ends of a test reset the first two. The log is emptied only at the start, because tests
// count its entries and read log[0].
class Modal : public ::testing::Test {
 protected:
  void SetUp() override {
    // The variable changes before the clear, the same order AnswersFromTheEnvironment uses when it
    // sets one. There the clear comes after setenv and the new answers then count.
    unsetenv("PLATFORM_ANSWERS");
    pu::ClearScriptedAnswers();
    pu::ClearModalLog();
  }
  void TearDown() override {
    unsetenv("PLATFORM_ANSWERS");
    pu::ClearScriptedAnswers();
  }
};

// With no script a box answers its default button. A script is found by the caption, by part of
// the text or by "*", and counts only if the box has that button: IDNO for an MB_OK box ends as
// IDOK.
TEST_F(Modal, MessageBoxAnswers) {
  struct Case {
    const char* name;
    UINT type;
    const char* match;  // nullptr: no script
    int scripted;
    int expect;
  };
  Case cases[] = {
      {"OK box answers OK", MB_OK | MB_ICONWARNING, nullptr, 0, IDOK},
      {"yes/no answers its default button", MB_YESNO, nullptr, 0, IDYES},
      {"second default button", MB_OKCANCEL | MB_DEFBUTTON2, nullptr, 0, IDCANCEL},
      {"scripted by caption", MB_YESNO, "提示", IDNO, IDNO},
      {"scripted by part of the text", MB_OKCANCEL, "运行", IDCANCEL, IDCANCEL},
      {"an answer the box lacks falls back", MB_OK, "提示", IDNO, IDOK},
      {"any box", MB_RETRYCANCEL, "*", IDRETRY, IDRETRY},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the script of the previous row. The modal log is left alone, so it grows by one entry
    // for each row, which the size check after the loop relies on.
    pu::ClearScriptedAnswers();
    // The answer pairs a button id with a path. The path stays empty here and is filled in by
    // FileDialogs.
    if (c.match) pu::AddScriptedAnswer(c.match, {c.scripted, {}});
    // MB_SYSTEMMODAL is added to every row to show that it does not disturb the choice of button.
    // log[0].type then checks that the flags are recorded whole.
    EXPECT_EQ(MessageBoxA(0, "已有游戏大厅在运行！", "提示", c.type | MB_SYSTEMMODAL), c.expect);
  }
  auto log = pu::ModalLog();
  // Stops the test on a mismatch, since log[0] is read next.
  ASSERT_EQ(log.size(), std::size(cases));
  EXPECT_EQ(log[0].caption, "提示");
  EXPECT_EQ(log[0].text, "已有游戏大厅在运行！");
  EXPECT_EQ(log[0].type, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
}

TEST_F(Modal, AnswersFromTheEnvironment) {
  // Entries are split at ";" and the match ends at "=", so the comma in "Warning," is part of the
  // caption. "broken" has no "=" and must not stop the entries after it from being read.
  setenv("PLATFORM_ANSWERS", "Warning,=no;严重错误=ok;broken;*=cancel", 1);
  pu::ClearScriptedAnswers();
  // The default of a yes/no box is IDYES, so IDNO can only come from the variable.
  EXPECT_EQ(MessageBoxA(0, "x", "Warning,", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxA(0, "y", "严重错误", MB_OKCANCEL), IDOK);
  // No entry names "Hint", so "*" answers. Without it the default would be IDOK.
  EXPECT_EQ(MessageBoxA(0, "z", "Hint", MB_OKCANCEL), IDCANCEL);
}

// The main thread is blocked in join while the box is up. A box that needed the main thread to
// pump messages would hang here.
TEST_F(Modal, BoxesFromAnyThreadWhileTheCallerHoldsALock) {
  std::mutex log_lock;
  int answer = 0;
  std::thread t([&] {
    std::lock_guard<std::mutex> g(log_lock);
    answer = MessageBoxA(0, "日志系统", "Error", MB_OK | MB_ICONERROR);
  });
  // The join also orders the write of answer before the read below, so answer needs no lock of its
  // own.
  t.join();
  EXPECT_EQ(answer, IDOK);
}

TEST_F(Modal, AHandlerOfTheBackEndTakesOver) {
  // The handler sees the request before any default is taken. IDNO for this caption differs from
  // the default IDYES, which shows that the handler's answer was used.
  pu::SetModalHandler([](const pu::ModalRequest& r) {
    return pu::ModalAnswer{r.caption == "控制台" ? IDNO : IDYES, {}};
  });
  EXPECT_EQ(MessageBoxA(0, "", "控制台", MB_YESNO), IDNO);
  // Removing the handler brings the default button back. The fixture does not reset handlers, so a
  // handler left here would answer the boxes of later tests.
  pu::SetModalHandler(nullptr);
  EXPECT_EQ(MessageBoxA(0, "", "控制台", MB_YESNO), IDYES);
}

TEST_F(Modal, FileDialogs) {
  // The file must really exist for the OFN_FILEMUSTEXIST row. The temporary stream closes at the
  // end of its statement, so the content is on disk before the first dialog, and the folder is
  // emptied at process exit.
  std::string existing = Desktop() + "/game.rep";
  std::ofstream(existing) << "replay";
  struct Case {
    const char* name;
    bool save;
    DWORD flags;
    const char* answer;  // nullptr: cancelled
    // The size reported to the dialog, not that of the array, which stays at 260. The desktop path
    // alone is longer than 8 bytes, so that row cannot fit.
    DWORD buffer;
    BOOL expect;
    // FALSE with error 0 means the user cancelled; FALSE with another code means the dialog
    // failed.
    DWORD error;
    std::string file;
  };
  Case cases[] = {
      {"open an existing file", false, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "game.rep", 260, TRUE, 0, "/game.rep"},
      {"the default extension is added", true, OFN_OVERWRITEPROMPT, "new", 260, TRUE, 0, "/new.rep"},
      {"a missing file is refused", false, OFN_FILEMUSTEXIST, "missing.rep", 260, FALSE, FNERR_INVALIDFILENAME, ""},
      {"a short buffer", false, 0, "game.rep", 8, FALSE, FNERR_BUFFERTOOSMALL, ""},
      {"cancelled", false, 0, nullptr, 260, FALSE, 0, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    pu::ClearScriptedAnswers();
    // The dialog gets no title, and "Replay" occurs only in its filter, so the script is matched
    // through the filter text. A null answer adds no script, and the dialog then counts as
    // cancelled.
    if (c.answer) pu::AddScriptedAnswer("Replay", {1, Desktop() + "/" + c.answer});
    // Must start as an empty string, because the dialog reads this buffer as the suggested file
    // name before it writes the result.
    char file[260] = "";
    char title[64] = "";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof(ofn);
    // Pairs of label and pattern, each ended by a zero byte. The written \0 at the end and the
    // literal's own terminator form the double zero that closes the list.
    ofn.lpstrFilter = "Replay Files (*.rep)\0*.rep\0All\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = c.buffer;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof(title);
    ofn.lpstrInitialDir = "Rep";
    ofn.lpstrDefExt = "rep";
    ofn.Flags = c.flags;
    BOOL r = c.save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    EXPECT_EQ(r, c.expect);
    // Read straight after the dialog, since the code describes the latest common dialog call.
    EXPECT_EQ(CommDlgExtendedError(), c.error);
    if (r) {
      std::string want = Desktop() + c.file;
      EXPECT_EQ(std::string(file), want);
      // nFileOffset and nFileExtension index into the full path. With the 21-byte folder name and
      // its slash, "new.rep" starts at 22 and its "rep" at 26. substr(1) drops the leading slash
      // of the expected name.
      EXPECT_EQ(std::string(file + ofn.nFileOffset), c.file.substr(1));
      EXPECT_STREQ(file + ofn.nFileExtension, "rep");
      EXPECT_EQ(std::string(title), c.file.substr(1));
    }
  }
  auto log = pu::ModalLog();
  ASSERT_FALSE(log.empty());
  // The log is not cleared between rows, so entry 0 is the first one. The zero bytes of the filter
  // are recorded as "|", with none at the end.
  EXPECT_EQ(log[0].filter, "Replay Files (*.rep)|*.rep|All|*.*");
  EXPECT_EQ(log[0].initial_dir, "Rep");
  EXPECT_EQ(log[0].kind, pu::ModalKind::OpenFile);
}

// An icon is known by its window and id. The test adds one, changes it, clicks it and deletes it,
// reading the recorder in between.
TEST(Tray, RecordsIconsAndClicksPostTheCallback) {
  HWND h = Make(WS_POPUP, 0, 0, 10, 10);
  NOTIFYICONDATAA n{};
  n.cbSize = sizeof(n);
  n.hWnd = h;
  n.uID = 128;
  n.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  n.uCallbackMessage = 5121;
  n.hIcon = 107;
  std::strcpy(n.szTip, "自动更新");
  ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &n));
  EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &n)) << "one icon per window and id";
  // A full 127-byte tip whose last character would be cut in half.
  std::memset(n.szTip, 0, sizeof(n.szTip));
  // The tip is 128 bytes: 125 letters, the two-byte character and "b". Copying 127 leaves "b" out
  // and keeps the zero that memset put in the last byte of szTip, so the recorded tip must end
  // with the whole character.
  std::string tip(125, 'a');
  tip += "提";  // bytes 125 and 126
  tip += "b";
  std::memcpy(n.szTip, tip.data(), 127);
  // NIF_ICON and NIF_MESSAGE are not set this time, so the icon 107 and the callback 5121 from the
  // add must survive the change.
  n.uFlags = NIF_TIP | NIF_INFO;
  std::strcpy(n.szInfo, "有新版本");
  std::strcpy(n.szInfoTitle, "提示");
  n.uTimeout = 3000;
  n.dwInfoFlags = NIIF_INFO;
  ASSERT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &n));
  auto icons = pu::TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].icon, 107u);
  EXPECT_EQ(icons[0].callback_message, 5121u);
  EXPECT_EQ(icons[0].tip, tip.substr(0, 127));
  EXPECT_EQ(icons[0].info, "有新版本");
  EXPECT_EQ(icons[0].info_title, "提示");
  EXPECT_EQ(icons[0].info_timeout, 3000u);
  // The add carried no NIF_INFO, so only the modify counts as a balloon.
  EXPECT_EQ(icons[0].balloons, 1);
  // An unterminated balloon text is cut at 255 bytes.
  std::memset(n.szInfo, 'x', sizeof(n.szInfo));
  n.uFlags = NIF_INFO;
  Shell_NotifyIconA(NIM_MODIFY, &n);
  EXPECT_EQ(pu::TrayIcons()[0].info.size(), 255u);

  ClearLog();
  // The click is posted, not sent, so the window hears of it only when Pump dispatches the queue.
  EXPECT_TRUE(pu::ClickTrayIcon(h, 128, WM_LBUTTONDBLCLK));
  Pump();
  auto calls = Log({5121});
  ASSERT_EQ(calls.size(), 1u);
  // The callback carries the icon id in wparam and the mouse message in lparam; 515 is
  // WM_LBUTTONDBLCLK.
  EXPECT_EQ(calls[0].wparam, 128u);
  EXPECT_EQ(calls[0].lparam, 515);
  EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &n));
  EXPECT_TRUE(pu::TrayIcons().empty());
  EXPECT_FALSE(pu::ClickTrayIcon(h, 128, WM_RBUTTONDOWN));
  DestroyWindow(h);
}

// Copies the text with its terminator into a movable block. It is unlocked before it is returned,
// as a block handed to the clipboard must not stay locked.
HGLOBAL TextBlock(const std::string& text) {
  HGLOBAL m = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  char* p = static_cast<char*>(GlobalLock(m));
  std::memcpy(p, text.c_str(), text.size() + 1);
  GlobalUnlock(m);
  return m;
}

TEST(Clipboard, TextRoundTripThroughTheDesktopSlot) {
  HWND h = Make(WS_POPUP, 0, 0, 10, 10);
  // Reading needs an open clipboard, even when there is nothing to read.
  EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  ASSERT_TRUE(OpenClipboard(h));
  // Starts as TRUE so that the check below passes only if the other thread's call really returned
  // FALSE.
  BOOL other_thread = TRUE;
  std::thread([&] { other_thread = OpenClipboard(0); }).join();
  EXPECT_FALSE(other_thread) << "one opener at a time";
  // Emptying makes the window that opened the clipboard its owner, which is why GetClipboardOwner
  // still answers h after the close.
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  HGLOBAL m = TextBlock("复制的文字");
  // On success the block belongs to the clipboard. The caller must not use or free it any more,
  // and its size now reads as 0.
  EXPECT_EQ(SetClipboardData(CF_TEXT, m), m);
  EXPECT_EQ(GlobalSize(m), 0u) << "the clipboard took the block";
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardOwner(), h);

  ASSERT_TRUE(OpenClipboard(0));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  // The handle stays the property of the clipboard: it is locked, read and unlocked, but not
  // freed.
  HGLOBAL got = GetClipboardData(CF_TEXT);
  ASSERT_NE(got, 0u);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "复制的文字");
  GlobalUnlock(got);
  EXPECT_EQ(SetClipboardData(CF_BITMAP, TextBlock("x")), 0u) << "text only";
  CloseClipboard();
  DestroyWindow(h);
}

TEST(Clipboard, TheBackEndsSystemClipboardWins) {
  struct Backend : pu::DisplayBackend {
    std::string text;
    bool SetClipboardText(const std::string& gbk) override {
      text = gbk;
      return true;
    }
    // Returns something other than what was stored, so the read below shows which source was used.
    bool GetClipboardText(std::string* gbk) override {
      *gbk = "from the system";
      return true;
    }
  } backend;
  // The back end is a local object, so it must be unregistered before the test returns. The last
  // line does that.
  pu::SetDisplayBackend(&backend);
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, TextBlock("mine"));
  EXPECT_EQ(backend.text, "mine");
  HGLOBAL got = GetClipboardData(CF_TEXT);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "from the system");
  GlobalUnlock(got);
  CloseClipboard();
  pu::SetDisplayBackend(nullptr);
}

TEST(Screen, MetricsWorkAreaAndMonitors) {
  RECT work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  // The default screen is 1024 by 768 with a task bar of 40 at the bottom: 768 - 40 = 728. At a
  // height of 600 the same bar leaves 560.
  EXPECT_EQ(work, (RECT{0, 0, 1024, 728}));
  pu::SetScreenSize(800, 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work, (RECT{0, 0, 800, 560})) << "the task bar keeps its height";
  EXPECT_EQ(GetSystemMetrics(SM_CYEDGE), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXHSCROLL), 16);
  HMONITOR m = MonitorFromPoint({10, 10}, MONITOR_DEFAULTTONULL);
  ASSERT_NE(m, 0u);
  // x = 5000 lies off the 800-pixel screen. DEFAULTTONULL then finds nothing, while
  // DEFAULTTONEAREST falls back to the one monitor.
  EXPECT_EQ(MonitorFromPoint({5000, 10}, MONITOR_DEFAULTTONULL), 0u);
  EXPECT_EQ(MonitorFromPoint({5000, 10}, MONITOR_DEFAULTTONEAREST), m);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetMonitorInfoA(m, &info));
  EXPECT_EQ(info.rcMonitor, (RECT{0, 0, 800, 600}));
  EXPECT_EQ(info.rcWork, work);
  EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
  // The size tells the call which structure it got; one that fits no known structure is refused.
  info.cbSize = 3;
  EXPECT_FALSE(GetMonitorInfoA(m, &info));
  pu::SetWorkArea({0, 30, 800, 600});  // task bar at the top
  HWND h = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
  ShowWindow(h, SW_MAXIMIZE);
  RECT r;
  GetWindowRect(h, &r);
  // A maximised window covers the work area and hangs its 4-pixel frame outside it: 0 - 4, 30 - 4,
  // 800 + 4, 600 + 4.
  EXPECT_EQ(r, (RECT{-4, 26, 804, 604}));
  DestroyWindow(h);
  // Puts back the defaults that other tests count on. The size goes first, because changing it
  // also recomputes the work area, which is then set outright.
  pu::SetScreenSize(1024, 768);
  pu::SetWorkArea({0, 0, 1024, 728});
}

TEST(Screen, CompositionIsOffAndFoundByName) {
  BOOL on = TRUE;
  // The result is a status, with 0 for success; the answer itself comes back through the pointer.
  EXPECT_EQ(DwmIsCompositionEnabled(&on), 0);
  EXPECT_FALSE(on);
  HMODULE dwm = GetModuleHandleA("dwmapi.dll");
  ASSERT_NE(dwm, 0u);
  EXPECT_NE(GetProcAddress(dwm, "DwmIsCompositionEnabled"), nullptr);
  // A function the module does not offer gives null, so callers that look it up by name can tell
  // that it is absent.
  EXPECT_EQ(GetProcAddress(dwm, "DwmSetWindowAttribute"), nullptr);
}

TEST(Backend, HearsAboutWindows) {
  // Turns each notification into a string, so that one comparison checks both the kinds and their
  // order.
  struct Recorder : pu::DisplayBackend {
    std::vector<std::string> events;
    void WindowCreated(HWND) override { events.push_back("created"); }
    void WindowDestroyed(HWND) override { events.push_back("destroyed"); }
    void WindowShown(HWND, bool visible) override { events.push_back(visible ? "shown" : "hidden"); }
    void WindowMoved(HWND, const RECT& r) override {
      events.push_back("moved " + std::to_string(r.left) + "," + std::to_string(r.top));
    }
    void WindowTextChanged(HWND) override { events.push_back("text"); }
    void CursorChanged(HCURSOR) override { events.push_back("cursor"); }
  } rec;
  pu::SetDisplayBackend(&rec);
  HWND h = Make(WS_POPUP, 10, 20, 100, 100);
  ShowWindow(h, SW_SHOWNA);
  // SWP_NOSIZE makes the zero width and height irrelevant, so this is a pure move and yields one
  // "moved" event.
  SetWindowPos(h, 0, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowTextA(h, "new");
  SetCursor(LoadCursorA(0, IDC_HAND));
  ShowWindow(h, SW_HIDE);
  DestroyWindow(h);
  pu::SetDisplayBackend(nullptr);
  // The initial position 10,20 is not reported as a move; it is part of "created".
  std::vector<std::string> want = {"created", "shown", "moved 30,40", "text", "cursor", "hidden", "destroyed"};
  EXPECT_EQ(rec.events, want);
  pu::CursorDescription d;
  ASSERT_TRUE(pu::DescribeCursor(LoadCursorA(0, IDC_HAND), &d));
  // IDC_HAND is 32649. A system id that does not exist, such as 1 below, loads as 0.
  EXPECT_EQ(d.system_id, 32649);
  EXPECT_EQ(LoadCursorA(0, MAKEINTRESOURCEA(1)), 0u);
}

}  // namespace
