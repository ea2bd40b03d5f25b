// A host of the contacts module as the lobby is one: from the work tree
// given as its argument it loads Bin/Network and Modules/ContactHub, makes
// the module's object, nests its panel three windows deep, names its notify
// window and signs in through the companion with the four values. Every
// message the notify window and the panel's third ancestor receive from the
// module is appended to the record file. Runs until its window closes.
//   contacts-host-probe <work tree> <record file> <user>
#include "contacts/ContactHub.h"

#include "platform/com/objbase.h"
#include "platform/display/display.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/user/winuser.h"

#include <fstream>
#include <string>

namespace {

std::string g_record;

void Record(const std::string& line) { std::ofstream(g_record, std::ios::app) << line << "\n"; }

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case contacts::kUnreadCountMessage:
      Record("2535 " + std::to_string(wparam));
      return 0;
    case contacts::kSystemMessageMessage:
      Record("2540 " + std::string(reinterpret_cast<const char*>(lparam)));
      return 0;
    case 2538:
      Record("2538 " + std::to_string(wparam));
      return 0;
    case 20252:
      Record("20252");
      return 0;
    case WM_DESTROY:
      if (!::GetParent(window)) ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcA(window, message, wparam, lparam);
  }
}

HWND Make(const char* title, DWORD style, int x, int y, int w, int h, HWND parent) {
  return ::CreateWindowExA(0, "ContactsHostProbe", title, style, x, y, w, h, parent, 0, 0, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || !platform::display::Start()) return 2;
  g_record = argv[2];
  const std::string work = argv[1];
  ::OleInitialize(nullptr);
  platform::AddModuleRoot(work);
  if (!::LoadLibraryA(platform::ToSystemPath(work + "/Bin/Network.so").c_str())) return 3;
  const HMODULE hub = ::LoadLibraryA(platform::ToSystemPath(work + "/Modules/ContactHub.so").c_str());
  auto create = hub ? reinterpret_cast<contacts::CreateInstanceFunction>(::GetProcAddress(hub, contacts::kCreateInstanceName))
                    : nullptr;
  if (!create) return 4;
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "ContactsHostProbe";
  ::RegisterClassA(&wc);
  const HWND top = Make("联系人", WS_POPUP | WS_VISIBLE, 40, 40, 250, 500, 0);
  const HWND middle = Make("middle", WS_CHILD | WS_VISIBLE, 0, 0, 250, 500, top);
  const HWND host = Make("host", WS_CHILD | WS_VISIBLE, 0, 0, 250, 500, middle);
  const HWND notify = Make("notify", WS_POPUP, 0, 0, 1, 1, 0);
  IUnknown* object = nullptr;
  if (!create(&contacts::kContactHubClassId, &IID_IUnknown, reinterpret_cast<void**>(&object))) return 5;
  contacts::IImPanel* panel = nullptr;
  contacts::IImSession* session = nullptr;
  object->QueryInterface(contacts::kImPanelId, reinterpret_cast<void**>(&panel));
  object->QueryInterface(contacts::kImSessionId, reinterpret_cast<void**>(&session));
  object->Release();
  if (!panel || !session) return 6;
  const RECT area{6, 22, 244, 494};
  panel->CreatePanelWindow(host, 0x52000000, &area, 0, 0);
  session->SetNotifyWindow(notify);
  panel->SetSkin(0);
  const int32_t block[4] = {101, 202, 303, 404};
  session->LoginViaCompanion("127.0.0.1", 2000, 4242, 7, argv[3], block);
  Record("panel " + std::to_string(static_cast<unsigned>(panel->GetPanelWindow())));
  MSG msg;
  while (::GetMessageA(&msg, 0, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  panel->DestroyPanelWindow();
  session->Release();
  panel->Release();
  ::DestroyWindow(notify);
  return 0;
}
