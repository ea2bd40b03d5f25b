/*
 * Runs the whole update from timers on the window's thread, with the install itself on a second
 * thread. The wait timer polls for a running lobby and then calls StartInstall; the end timer
 * polls the thread and calls FinishInstall, which records the outcome, starts the lobby and quits.
 * The install thread writes outcome_, and the window reads it only once that thread has ended, so
 * no lock is used. Progress arrives by SendMessageA, so the window's thread has to keep handling
 * messages meanwhile.
 */
#include "update/installer/PatchAgentDlg.h"

#include "QrLib/Painter/SkinDC.h"
#include "QrLib/Painter/SkinImage.h"
#include "platform/display/layered.h"
#include "platform/gdi/owned.h"
#include "platform/kernel/resource.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/mfc/afxcmn.h"
#include "platform/mfc/commctrl.h"
#include "platform/mfc/menus.h"
#include "update/qrlib/FileUtil.h"
#include "utility/FolderFunctions.h"
#include "utility/LogRecord.h"

#include <atomic>

namespace patchagent {
namespace {

// OnTimer picks an entry with % 4, so the number of entries and that 4 must change together.
constexpr const char* kCycle[] = {"---", " \\", " |", " /"};
constexpr UINT kMessageBoxColor = 0;  // the WM_CTLCOLORMSGBOX type
// One count for the life of the process.
std::atomic<unsigned> g_cycle{0};

}  // namespace

// work_folder may stay empty, meaning the current folder, and before_install may stay empty
// because InstallThread tests it. The other members are called or used without a test and so get a
// default here.
PatchAgentDlg::PatchAgentDlg(AgentSetup setup) : CDialog(kTemplate), setup_(std::move(setup)) {
  if (setup_.program_folder.empty()) setup_.program_folder = utility::GetModuleFolder(0);
  if (!setup_.lobby_running) setup_.lobby_running = IsLobbyRunning;
  if (!setup_.start_lobby) setup_.start_lobby = StartLobby;
}

// The install thread works through a raw pointer to this object, so the members must outlive it.
PatchAgentDlg::~PatchAgentDlg() {
  if (install_thread_) {
    // Files may be half renamed: the install runs to its end.
    WaitForSingleObject(install_thread_.get(), INFINITE);
  }
}

BOOL PatchAgentDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE)) {
    char about[128] = "";
    LoadStringA(AfxGetResourceHandle(), kAboutText, about, sizeof about);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kAboutCommand, about);
  }
  // Kept in a member because OnWndMsg also answers WM_QUERYDRAGICON with it.
  icon_ = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kIcon));
  SendMessage(WM_SETICON, ICON_BIG, static_cast<LPARAM>(icon_));
  SendMessage(WM_SETICON, ICON_SMALL, static_cast<LPARAM>(icon_));
  // No focus and no taskbar button.
  ShowWindow(SW_HIDE);
  // The taskbar takes up the tool-window style only when a window is shown, so the style changes
  // while it is hidden.
  ModifyStyleEx(0, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
  ShowWindow(SW_SHOW);
  CenterWindow();
  SetTimer(kWaitTimer, 100);
  return TRUE;
}

std::string PatchAgentDlg::StatusText() const {
  CWnd* status = GetDlgItem(kStatus);
  return status ? status->GetWindowText() : std::string();
}

// The control only stores the text; OnPaint draws it. Invalidate and UpdateWindow therefore
// repaint at once, and FALSE leaves out the background erase.
void PatchAgentDlg::SetStatus(const std::string& text) {
  if (CWnd* status = GetDlgItem(kStatus)) status->SetWindowText(text);
  Invalidate(FALSE);
  ::UpdateWindow(m_hWnd);
}

void PatchAgentDlg::OnTimer(UINT_PTR id) {
  switch (id) {
    case kWaitTimer:
      if (setup_.lobby_running()) {
        SetStatus("请先退出大厅程序...");
      } else {
        // Stopped before the install starts, so a later tick cannot start a second one.
        KillTimer(kWaitTimer);
        StartInstall();
      }
      break;
    case kCycleTimer: {
      // Gives 0, 1, 2, 3, 0 and so on; the unsigned wrap-around keeps the sequence, as 2^32 is a
      // multiple of 4.
      const unsigned step = g_cycle++ % 4;
      SetStatus(std::string("正在安装大厅更新...") + kCycle[step]);
      break;
    }
    case kEndTimer:
      // A timeout of 0 only asks. A blocking wait here would hold up the thread's progress
      // messages, which this thread has to handle.
      if (install_thread_ && WaitForSingleObject(install_thread_.get(), 0) == WAIT_OBJECT_0) FinishInstall();
      break;
    default:
      CDialog::OnTimer(id);
  }
}

void PatchAgentDlg::StartInstall() {
  if (CWnd* bar = GetDlgItem(kBar)) {
    // The range 0 to 100 lets the install's percents serve as positions directly.
    bar->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    bar->SendMessage(PBM_SETPOS, 0);
  }
  if (install_thread_) WaitForSingleObject(install_thread_.get(), INFINITE);
  install_thread_.reset(CreateThread(nullptr, 0, InstallThread, this, 0, nullptr));
  if (!install_thread_) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "无法启动安装线程";
  }
  SetTimer(kEndTimer, 100);
  SetTimer(kCycleTimer, 200);
}

// Static because CreateThread takes a plain function; `this` comes in as the parameter.
DWORD PatchAgentDlg::InstallThread(LPVOID parameter) {
  auto* self = static_cast<PatchAgentDlg*>(parameter);
  if (self->setup_.before_install) self->setup_.before_install();
  const HWND bar = ::GetDlgItem(self->m_hWnd, kBar);
  // The callback captures just the bar's handle. SendMessageA returns once the window's thread has
  // handled the message, so each report waits for it.
  self->outcome_ = InstallLobbyUpdate(self->setup_.work_folder, self->setup_.program_folder,
                                      [bar](int percent) { SendMessageA(bar, PBM_SETPOS, percent, 0); });
  return 0;
}

// The outcome is recorded before the lobby starts, since the lobby reads the Update flag. It is
// started after a failed install too. PostQuitMessage is the way out, as OnOK and OnCancel do
// nothing.
void PatchAgentDlg::FinishInstall() {
  KillTimer(kEndTimer);
  KillTimer(kCycleTimer);
  SetStatus("正在重新启动大厅...");
  RecordLobbyVersion(setup_.work_folder, outcome_);
  setup_.start_lobby(setup_.program_folder);
  PostQuitMessage(0);
}

void PatchAgentDlg::OnSysCommand(UINT id, LPARAM lparam) {
  // Windows uses the low four bits of a system command itself, so 0x13 must still match 0x10; the
  // command's own value needs those bits clear.
  if ((id & 0xFFF0) == kAboutCommand) {
    CDialog about(kAboutTemplate, this);
    about.DoModal();
    return;
  }
  CDialog::OnSysCommand(id, lparam);
}

// Corners keep their size and the edges and centre stretch between them: with w = 400 and corners
// 10 wide, the top edge starts at 10 and is 380 wide. An image may be null, so each piece is drawn
// only when every image it takes a size from is there.
void PatchAgentDlg::OnPaint() {
  CPaintDC paint(this);
  RECT client{};
  GetClientRect(&client);
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;
  QrLib::SkinImageManager& images = QrLib::SkinImageManager::Instance();
  const QrLib::SkinImage* tl = images.GetImage("Update.BGTopLeft");
  const QrLib::SkinImage* t = images.GetImage("Update.BGTop");
  const QrLib::SkinImage* tr = images.GetImage("Update.BGTopRight");
  const QrLib::SkinImage* l = images.GetImage("Update.BGLeft");
  const QrLib::SkinImage* c = images.GetImage("Update.BGCenter");
  const QrLib::SkinImage* r = images.GetImage("Update.BGRight");
  const QrLib::SkinImage* bl = images.GetImage("Update.BGBottomLeft");
  const QrLib::SkinImage* b = images.GetImage("Update.BGBottom");
  const QrLib::SkinImage* br = images.GetImage("Update.BGBottomRight");
  {
    QrLib::SkinDC skin(paint.m_hDC, FALSE);
    if (tl) skin.AlphaBlendImage(tl, 0, 0, tl->width, tl->height, 255);
    if (tr) skin.AlphaBlendImage(tr, w - tr->width, 0, tr->width, tr->height, 255);
    if (tl && t && tr) skin.AlphaBlendImage(t, tl->width, 0, w - tr->width - tl->width, t->height, 255);
    if (l && tl && bl) skin.AlphaBlendImage(l, 0, tl->height, l->width, h - bl->height - tl->height, 255);
    if (r && tr && br) skin.AlphaBlendImage(r, w - r->width, tr->height, r->width, h - br->height - tr->height, 255);
    if (tl && c && br) {
      skin.AlphaBlendImage(c, tl->width, tl->height, w - br->width - tl->width, h - br->height - tl->height, 255);
    }
    if (bl) skin.AlphaBlendImage(bl, 0, h - bl->height, bl->width, bl->height, 255);
    if (br) skin.AlphaBlendImage(br, w - br->width, h - br->height, br->width, br->height, 255);
    if (bl && b && br) skin.AlphaBlendImage(b, bl->width, h - b->height, w - br->width - bl->width, b->height, 255);
  }
  // The status holder is never shown: its text is drawn in its place.
  const HWND status = ::GetDlgItem(m_hWnd, kStatus);
  if (!status) return;
  RECT box{};
  ::GetWindowRect(status, &box);
  // GetWindowRect gives screen coordinates, while the paint DC draws in client ones.
  ScreenToClient(&box);
  const std::string text = StatusText();
  const HFONT font = static_cast<HFONT>(::SendMessageA(status, WM_GETFONT, 0, 0));
  // WM_GETFONT gives null for a control with no font set; the stock font then stands in.
  platform::gdi::ScopedSelect selected(paint.m_hDC, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(paint.m_hDC, TRANSPARENT);
  DrawTextA(paint.m_hDC, text.c_str(), -1, &box, DT_LEFT | DT_TOP);
}

// The hollow brush lets the painted skin show through the controls. Being a stock object, it needs
// no deletion.
HBRUSH PatchAgentDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
  if (type == kMessageBoxColor) return CDialog::OnCtlColor(dc, wnd, type);
  if (dc) dc->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

void PatchAgentDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // The region leaves out its right and bottom edges, hence the + 1. After the call the system
  // owns the region, so it is not deleted here.
  SetWindowRgn(m_hWnd, CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 5, 5), TRUE);
}

BOOL PatchAgentDlg::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (message == WM_QUERYDRAGICON) {
    *result = static_cast<LRESULT>(icon_);
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wparam, lparam, result);
}

}  // namespace patchagent
