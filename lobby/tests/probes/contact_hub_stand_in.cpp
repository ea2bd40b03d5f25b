// A contacts module standing in for ContactHub: the factory export (left out
// with NO_FACTORY), one object answering the panel and session interfaces,
// its panel window made in the given parent, every call recorded in the host
// program's ContactHubProbe state, and 2535/2540 sent when the test asks.
#include "contact_hub_probe.h"
#include "contacts/ContactHub.h"
#include "platform/user/winuser.h"

#include <cstring>
#include <string>

extern "C" __attribute__((weak)) ContactHubProbeState* ContactHubProbe();

namespace {

ContactHubProbeState* State() {
  static ContactHubProbeState fallback;
  ContactHubProbeState* state = ContactHubProbe != nullptr ? ContactHubProbe() : nullptr;
  return state != nullptr ? state : &fallback;
}

void Record(const std::string& call) { State()->calls.push_back(call); }

class Hub final : public contacts::IImPanel, public contacts::IImSession {
 public:
  Hub() { ++State()->objects; }
  ~Hub() { --State()->objects; }

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == contacts::kImPanelId) {
      *out = static_cast<contacts::IImPanel*>(this);
    } else if (iid == contacts::kImSessionId) {
      *out = static_cast<contacts::IImSession*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override {
    ++State()->references;
    return static_cast<ULONG>(++count_);
  }
  ULONG Release() override {
    --State()->references;
    const int left = --count_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  int32_t CreatePanelWindow(HWND parent, DWORD style, const RECT* area, uintptr_t, uintptr_t) override {
    Record("CreatePanelWindow");
    ContactHubProbeState* state = State();
    state->parent = parent;
    state->style = style;
    state->area = *area;
    state->panelWindow = CreateWindowExA(0, "STATIC", "好友列表", style, area->left, area->top,
                                         area->right - area->left, area->bottom - area->top, parent, 0, 0, nullptr);
    if (state->panelWindow == 0) return 0;
    ShowWindow(state->panelWindow, SW_SHOW);
    return 1;
  }
  HWND GetPanelWindow() override { return State()->panelWindow; }
  void DestroyPanelWindow() override {
    Record("DestroyPanelWindow");
    if (State()->panelWindow != 0 && IsWindow(State()->panelWindow)) DestroyWindow(State()->panelWindow);
    State()->panelWindow = 0;
  }
  int32_t SetSkin(int32_t skin) override {
    Record("SetSkin " + std::to_string(skin));
    return 1;
  }

  HRESULT LoginViaCompanion(const char* host, int32_t port, int32_t a, int32_t b, const char* name,
                            const void* block) override {
    Record("LoginViaCompanion");
    ContactHubProbeState* state = State();
    state->loginHost = host;
    state->loginPort = port;
    state->loginA = a;
    state->loginB = b;
    state->loginName = name;
    std::memcpy(state->loginBlock, block, sizeof state->loginBlock);
    return state->loginAnswer;
  }
  void OpenNextUnread() override { Record("OpenNextUnread"); }
  void SetNotifyWindow(HWND window) override {
    Record("SetNotifyWindow");
    State()->notifyWindow = window;
  }
  int32_t GetLoginState() override {
    Record("GetLoginState");
    return State()->loginState;
  }
  HRESULT Logout() override {
    Record("Logout");
    return S_OK;
  }

 private:
  int count_ = 0;
};

struct UnloadMark {
  ~UnloadMark() { State()->unloaded = true; }
} g_unloadMark;

}  // namespace

#ifndef NO_FACTORY
extern "C" __attribute__((visibility("default"))) BOOL CreateInstance(const CLSID* classId, const IID* interfaceId,
                                                                      void** out) {
  if (classId == nullptr || !(*classId == contacts::kContactHubClassId) || out == nullptr) return FALSE;
  contacts::IImPanel* hub = new Hub;
  hub->AddRef();
  const HRESULT answer = hub->QueryInterface(*interfaceId, out);
  hub->Release();
  return answer == S_OK;
}
#endif

extern "C" __attribute__((visibility("default"))) LRESULT ContactHubProbeSend(UINT message, WPARAM wparam) {
  ContactHubProbeState* state = State();
  const LPARAM lparam =
      message == contacts::kSystemMessageMessage ? reinterpret_cast<LPARAM>(state->systemMessage.c_str()) : 0;
  return SendMessageA(state->notifyWindow, message, wparam, lparam);
}
