/*
 * Exposes the contacts window and its session as one COM-style object, made by the exported
 * CreateInstance. The first request for the right class starts the module: log, images, shadow
 * class and sockets. The object then passes most calls on to its frame window or to the frame's
 * controler, replacing null strings with empty ones in several of them. Its lifetime follows a
 * single reference count shared by both interfaces.
 */
#include "ContactHubObject.h"

#include "QrLib/Controls/QrShandowCtrl.h"
#include "QrLib/Painter/SkinImage.h"
#include "platform/kernel/module.h"
#include "platform/mfc/afxwin.h"
#include "platform/winsock/winsock.h"
#include "utility/LogRecord.h"

#include <cstring>

namespace contacts {

namespace {

std::atomic<int> g_live{0};

// The image lists of the contacts windows, in their loading order.
constexpr const char* kImageLists[] = {
    "res\\friend\\scrollbar.xml",  "res\\friend\\friendlist.xml", "res\\friend\\chatpanel.xml",
    "res\\friend\\ctrl.xml",       "res\\friend\\gametree.xml",   "res\\friend\\friendskin.xml",
    "res\\friend\\systemtip.xml",  "res\\friend\\toolbar.xml",    "res\\friend\\toolbar_1.xml",
    "res\\friend\\chatpanel_1.xml", "res\\friend\\ctrl_1.xml",    "res\\friend\\friendskin_1.xml",
    "res\\friend\\sysmessage.xml"};

// The module's application object: its start and end.
class ContactHubApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    utility::ConfigureLogFile((HostFolder() + "friend.log").c_str(), utility::LogToFile, utility::LockInProcess,
                              utility::ReplaceOldLogFile);
    utility::SetLinePrefixItems(false, false, false, false);
    utility::SetLogThreshold(utility::LogError);
    const std::string folder = HostFolder();
    for (const char* list : kImageLists) QrLib::SkinImageManager::Instance().LoadXml(folder + list);
    QrLib::QrShandowCtrl::Initialize(m_hInstance);
    WSADATA data{};
    sockets_ = platform::winsock::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    // Without sockets the start fails, and CreateInstance then returns FALSE.
    return sockets_;
  }
  int ExitInstance() override {
    QrLib::SkinImageManager::Instance().Clear();
    // Each successful WSAStartup needs one matching WSACleanup, so a failed one gets none.
    if (sockets_) platform::winsock::WSACleanup();
    sockets_ = false;
    return 0;
  }

 private:
  bool sockets_ = false;
};

struct ModuleState {
  ContactHubApp app;
  bool started = false;
  bool ok = false;
  ~ModuleState() {
    // This runs when the module's static objects are destroyed, and also after a start that
    // failed, since started is set before the attempt.
    if (started) platform::mfc::StopModuleApp(app);
  }
};

ModuleState& State() {
  // Built at the first call rather than at load, so loading the module alone starts nothing.
  static ModuleState state;
  return state;
}

}  // namespace

bool StartContactHub() {
  ModuleState& state = State();
  if (!state.started) {
    // Set before the attempt, so the start happens once; a failure is remembered and returned to
    // later callers without another try.
    state.started = true;
    state.ok = platform::mfc::StartModuleApp(state.app, platform::ThisModule()) != FALSE;
  }
  return state.ok;
}

ContactHubObject::ContactHubObject() { ++g_live; }

ContactHubObject::~ContactHubObject() {
  // The window may already be gone, for instance destroyed along with its parent, so the handle is
  // checked first.
  if (frame_.m_hWnd && ::IsWindow(frame_.m_hWnd)) frame_.DestroyWindow();
  --g_live;
}

int ContactHubObject::LiveCount() { return g_live.load(); }

// Both bases bring their own IUnknown, so IUnknown is always answered with the panel's pointer;
// COM callers compare that pointer to tell objects apart.
HRESULT ContactHubObject::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown || iid == kImPanelId) {
    *out = static_cast<IImPanel*>(this);
  } else if (iid == kImSessionId) {
    *out = static_cast<IImSession*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG ContactHubObject::AddRef() { return static_cast<ULONG>(++count_); }

ULONG ContactHubObject::Release() {
  // The new count is held in a local because count_ no longer exists after the delete.
  const int32_t left = --count_;
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

// Returns 1 even when no window was made; GetPanelWindow shows whether there is one. A null area
// gives an empty rectangle.
int32_t ContactHubObject::CreatePanelWindow(HWND parent, DWORD style, const RECT* area, uintptr_t, uintptr_t) {
  const RECT rect = area ? *area : RECT{};
  frame_.Create(rect, style, parent);
  if (frame_.m_hWnd) ::ShowWindow(frame_.m_hWnd, SW_SHOW);
  return 1;
}

void ContactHubObject::DestroyPanelWindow() {
  if (frame_.m_hWnd && ::IsWindow(frame_.m_hWnd)) frame_.DestroyWindow();
}

// The argument is ignored: SecondSkinSet decides, and the controler receives 2 or 1.
int32_t ContactHubObject::SetSkin(int32_t) {
  const bool second = SecondSkinSet();
  // The toolbar takes the background of the set at its next layout.
  if (const HWND toolbar = frame_.Toolbar().m_hWnd) {
    // Sending the toolbar its present size makes it lay itself out again without being resized.
    RECT r{};
    ::GetClientRect(toolbar, &r);
    ::SendMessageA(toolbar, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
    ::InvalidateRect(toolbar, nullptr, FALSE);
  }
  frame_.Controler().SetSkin(second ? 2 : 1);
  return 1;
}

HRESULT ContactHubObject::Login(const char* host, int32_t port, int32_t a, int32_t b, const char* name,
                                const char* text) {
  frame_.LoginDirect(host, port, a, b, name, text);
  return S_OK;
}

HRESULT ContactHubObject::LoginViaCompanion(const char* host, int32_t port, int32_t a, int32_t b, const char* name,
                                            const void* block) {
  FriendControler::LoginBlock values{};
  // A null block leaves all values zero; any other must point to at least sizeof values readable
  // bytes.
  if (block) std::memcpy(values.data(), block, sizeof values);
  frame_.LoginViaCompanion(host, port, a, b, name, values);
  return S_OK;
}

HRESULT ContactHubObject::MoveToBlacklist(int32_t a, int32_t b, const char* name) {
  frame_.MoveToBlacklist(a, b, name);
  return S_OK;
}

HRESULT ContactHubObject::AddFriend(int32_t a, int32_t b, const char* name) {
  // The flag is 0, so a nonzero b with a name is sent as mode 1, and anything else as mode 0.
  frame_.Controler().AddFriend(static_cast<uint32_t>(a), b, name ? name : "", 0);
  return S_OK;
}

HRESULT ContactHubObject::OpenChat(int32_t, int32_t, const char* key) {
  frame_.OpenChat(key ? key : "");
  return S_OK;
}

HRESULT ContactHubObject::SetSelfInfo(const char* text, int32_t) {
  frame_.SetSelfInfo(text ? text : "");
  return S_OK;
}

HRESULT ContactHubObject::GetSelectedContactId(char* buffer, int32_t size, int32_t) {
  return frame_.CopySelected(false, buffer, size);
}

HRESULT ContactHubObject::GetSelectedContactInfo(char* buffer, int32_t size) {
  return frame_.CopySelected(true, buffer, size);
}

HRESULT ContactHubObject::Logout() {
  frame_.Controler().Logout();
  return S_OK;
}

}  // namespace contacts

extern "C" __attribute__((visibility("default"))) BOOL CreateInstance(const CLSID* class_id, const IID* interface_id,
                                                                      void** out) {
  // The class is checked before the start, so a request for another class does not start the
  // module.
  if (!class_id || std::memcmp(class_id, &contacts::kContactHubClassId, sizeof(CLSID)) != 0) return FALSE;
  if (!interface_id || !out || !contacts::StartContactHub()) return FALSE;
  auto* object = new contacts::ContactHubObject();
  // The count begins at 0, and a successful query raises it to 1, which is the caller's reference.
  if (object->QueryInterface(*interface_id, out) == S_OK) return TRUE;
  // A refused interface took no reference. Release would bring the count to -1 and never delete,
  // so the object is deleted directly.
  delete object;
  return FALSE;
}
