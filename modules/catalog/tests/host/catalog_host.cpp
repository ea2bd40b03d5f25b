// The lobby's part for the catalogue module's tests: loads GameCatalog
// through the layer's module loader, puts its panel into a main window and
// calls the panel's slots when the test asks (WM_COPYDATA with a command
// text); every result and every 0x2400 notification from the trees is
// appended to the record file, one line each.
//
// Usage: catalog_host <module file> <record file>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "QrLib/Controls/SkinScrollBar.h"
#include "catalog/CatalogPanel.h"
#include "lobby/ScrollBarHooks.h"
#include "platform/mfc/afxcmn.h"
#include "panel/PanelNotifyRecord.h"
#include "platform/display/display.h"
#include "platform/kernel/env.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/mfc/commctrl.h"
#include "platform/user/winuser.h"

namespace {

// These are shared by RunCommand and HostProc, which both run on the thread of the message loop.
// The panel is set before the window exists and becomes null on release, so code reached from a
// message has to test it.
FILE* g_record = nullptr;
HWND g_host = 0;
CatalogPanelInterface* g_panel = nullptr;
PanelModelExitFn g_exit = nullptr;
// The attribute stands on a separate declaration because GCC does not accept it in this place on a
// definition. It lets the compiler check the arguments against the format.
void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Record(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(g_record, format, args);
  va_end(args);
  std::fputc('\n', g_record);
  // Another process reads the file while this one runs, so each line has to leave the buffer at
  // once.
  std::fflush(g_record);
}

CListCtrl* g_list = nullptr;
HBITMAP g_skin = 0;

// The scroll-bar skin of the tests: one colour per 16 x 16 cell.
HBITMAP MakeCellSkin() {
  HDC screen = GetDC(0);
  // The bitmap is made from the screen's context because a new memory context holds a monochrome
  // bitmap, and a bitmap compatible with that would have no colours.
  HBITMAP skin = CreateCompatibleBitmap(screen, 256, 48);
  ReleaseDC(0, screen);
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, skin);
  for (int y = 0; y < 48; y += 16) {
    for (int x = 0; x < 256; x += 16) {
      // Column and row of a cell can be read from its colour: red is column * 12 + 10 and green
      // row * 70 + 20. The cell at x 128, y 0 is column 8, row 0, so it gets 106, 20, 150.
      // CellColour in the panel test repeats this formula, and the two must agree.
      HBRUSH brush = CreateSolidBrush(RGB((x / 16) * 12 + 10, (y / 16) * 70 + 20, 150));
      RECT r{x, y, x + 16, y + 16};
      FillRect(dc, &r, brush);
      DeleteObject(brush);
    }
  }
  // The skin has to be out of the context before the context is deleted, since the caller goes on
  // using the bitmap.
  SelectObject(dc, old);
  DeleteDC(dc);
  return skin;
}

// A report list at (320, 10), 300 x 200, with skinned bars; rows appended.
void AddListRows(int rows) {
  // The list is created by the first command and kept, so rows add up over the commands: 3, then
  // 27, then 270 give 300 rows.
  if (!g_list) {
    g_list = new CListCtrl;
    g_list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_REPORT, CRect(320, 10, 620, 210), CWnd::FromHandle(g_host),
                   2001);
    g_list->InsertColumn(0, "name", LVCFMT_LEFT, 200);
    g_skin = MakeCellSkin();
    QrLib::AttachSkinScrollBar(g_list->m_hWnd, g_skin);
  }
  for (int i = 0; i < rows; ++i) g_list->InsertItem(g_list->GetItemCount(), ("row " + std::to_string(i)).c_str());
  // RDW_FRAME includes the bars outside the client area, and RDW_UPDATENOW paints before the call
  // returns, so a picture taken after the command shows the new state.
  RedrawWindow(g_list->m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  const QrLib::SkinScrollState* state = QrLib::GetSkinScrollState(g_list->m_hWnd);
  Record("list %u rows %d max %d page %u shown %d", g_list->m_hWnd, g_list->GetItemCount(), state ? state->vert.nMax : -1,
         state ? state->vert.nPage : 0u, (GetWindowLongA(g_list->m_hWnd, GWL_STYLE) & WS_VSCROLL) ? 1 : 0);
}

// "kind id name found": found is 1 when the main tree holds this very node.
std::string DescribeNode(uintptr_t address) {
  auto* node = reinterpret_cast<CatalogNode*>(address);
  if (!node) return "null";
  std::string name = node->nodeName;
  if (name.empty() && node->content) name = node->content->name;
  bool found = false;
  if (GameCatalogObject* catalog = g_panel ? g_panel->GetGameCatalog() : nullptr) {
    // FindNode searches by content id and kind and may return a different node with the same
    // content. Comparing the addresses makes the answer 1 only for the very node of the
    // notification.
    if (CatalogTree* tree = catalog->FindTreeByArchive(1)) found = tree->FindNode(node->contentId, node->kind) == node;
  }
  return std::to_string(node->kind) + " " + std::to_string(node->id) + " " + name + " " + (found ? "1" : "0");
}

LRESULT RunCommand(const std::string& text) {
  std::istringstream in(text);
  std::string verb;
  in >> verb;
  std::string rest;
  std::getline(in, rest);
  // Only the one separating space goes, so paths and texts keep any further spaces. "settext "
  // with nothing behind it gives an empty string.
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  int a = 0, b = 0, c = 0, d = 0;
  std::istringstream numbers(rest);
  // Reading stops at the first word that is not a number, and the remaining values stay 0. For
  // verbs with a text, such as load, the numbers are simply not used.
  numbers >> a >> b >> c >> d;
  if (verb == "create") {
    const std::string work = platform::env::Get("ZK_ENVAR_DIR_WORK").value_or("");
    const HWND window = g_panel->Create("GameCatalog", g_host, 0, platform::ToSystemPath(work).c_str());
    Record("create %u", window);
    return window;
  }
  if (verb == "settext") return g_panel->SetText(rest.c_str());
  if (verb == "gettext") {
    const char* got = g_panel->GetText();
    // The quotes tell an empty text from a null one in the record. The temporary string lives
    // until the end of the whole statement, so its c_str() is still valid inside Record.
    Record("text %s", got ? (std::string("\"") + got + "\"").c_str() : "null");
    return got ? static_cast<LRESULT>(std::strlen(got)) : -1;
  }
  if (verb == "move") return g_panel->Move(a, b, c, d);
  if (verb == "show") return g_panel->Show(a);
  if (verb == "load") return g_panel->LoadGameCatalog(rest.c_str());
  if (verb == "online") {
    g_panel->ShowOnlineCount(a);
    return 1;
  }
  if (verb == "clear") {
    g_panel->ClearCatalog();
    return 1;
  }
  if (verb == "redraw") {
    g_panel->RedrawTree();
    return 1;
  }
  if (verb == "favorite") {
    g_panel->UpdateFavorite(a, b);
    return 1;
  }
  if (verb == "notify") {
    PanelNotifyRecord record;
    record.code = static_cast<uint32_t>(a);
    // SendMessageA returns only after the panel has handled the message, so a record on the stack
    // is enough.
    const LRESULT answer = SendMessageA(g_panel->GetWindow(), kPanelNotifyMessage, static_cast<WPARAM>(g_host),
                                        reinterpret_cast<LPARAM>(&record));
    Record("notify-answer %ld", static_cast<long>(answer));
    return answer;
  }
  if (verb == "list") {
    AddListRows(a);
    return static_cast<LRESULT>(g_list->m_hWnd);
  }
  if (verb == "release") {
    // The order matters: the panel is released while its module is still initialised, the pointer
    // is cleared so that later messages do not reach it, and only then does the module's exit
    // function run. Destroying the window comes last, because WM_DESTROY ends the message loop.
    g_panel->Release();
    g_panel = nullptr;
    Record("exit %d", g_exit());
    DestroyWindow(g_host);
    return 1;
  }
  Record("unknown %s", verb.c_str());
  return -1;
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kPanelNotifyMessage: {
      const auto* note = reinterpret_cast<const PanelNotifyRecord*>(lparam);
      if (!note) return 0;
      const bool from_panel = g_panel && static_cast<HWND>(wparam) == g_panel->GetWindow();
      Record("note 0x%x %s %s %lu", note->code, from_panel ? "panel" : "other", DescribeNode(note->a).c_str(),
             static_cast<unsigned long>(note->b));
      return 0;
    }
    case WM_COPYDATA: {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
      if (!data || !data->lpData) return -1;
      // The sender's data is valid only during this message and need not end in a null, so it is
      // copied with its length. The result of the command goes back to the sender as the answer.
      return RunCommand(std::string(static_cast<const char*>(data->lpData), data->cbData));
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  g_record = std::fopen(argv[2], "a");
  if (!g_record) return 3;
  const std::string module = argv[1];
  // Drops the last two parts of the path: /tmp/w/Bin/module gives /tmp/w. The inner search finds
  // the last slash, and the outer one starts just before it, so the argument needs at least two
  // slashes.
  const std::string work = module.substr(0, module.rfind('/', module.rfind('/') - 1));
  platform::AddModuleRoot(work);
  platform::display::Start();
  InitCommonControls();
  InstallScrollBarHooks();  // as the lobby does at start
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "CatalogHost";
  RegisterClassA(&wc);
  const HMODULE library = LoadLibraryA(platform::ToSystemPath(module).c_str());
  if (!library) {
    Record("load-failed %u", GetLastError());
    return 4;
  }
  const auto init = reinterpret_cast<PanelModelInitFn>(GetProcAddress(library, "PanelModelInit"));
  const auto create = reinterpret_cast<PanelInterfaceCreateFn>(GetProcAddress(library, "PanelInterfaceCreate"));
  g_exit = reinterpret_cast<PanelModelExitFn>(GetProcAddress(library, "PanelModelExit"));
  // Each way of failing has its own exit code, from 2 for wrong arguments to 5 for a missing
  // export, so the cause can be told without the record.
  if (!init || !create || !g_exit) return 5;
  Record("init %d", init());
  g_panel = static_cast<CatalogPanelInterface*>(create());
  // The window comes last: once the test finds it, the module is ready.
  g_host = CreateWindowExA(0, "CatalogHost", "CatalogHost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 720, 0, 0,
                           0, nullptr);
  Record("host %u", g_host);
  MSG msg;
  // GetMessageA gives 0 for WM_QUIT and -1 for an error; the comparison ends the loop on both.
  while (GetMessageA(&msg, 0, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  std::fclose(g_record);
  return 0;
}
