// The module object: one reference count for the panel and session
// interfaces, and the contacts frame window they drive.
#pragma once

#include "contacts/ContactHub.h"
#include "contacts/frame/QrFrameWnd.h"

#include <atomic>

namespace contacts {

class ContactHubObject final : public IImPanel, public IImSession {
 public:
  ContactHubObject();
  ~ContactHubObject();

  // IUnknown (both interfaces)
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // IImPanel
  int32_t CreatePanelWindow(HWND parent, DWORD style, const RECT* area, uintptr_t reserved1,
                            uintptr_t reserved2) override;
  HWND GetPanelWindow() override { return frame_.m_hWnd; }
  void DestroyPanelWindow() override;
  int32_t SetSkin(int32_t skin) override;

  // IImSession
  HRESULT Login(const char* host, int32_t port, int32_t a, int32_t b, const char* name, const char* text) override;
  HRESULT LoginViaCompanion(const char* host, int32_t port, int32_t a, int32_t b, const char* name,
                            const void* block) override;
  int32_t IsFriend(int32_t a, int32_t b, const char* name) override { return frame_.IsFriend(a, b, name); }
  int32_t IsBlacklisted(int32_t a, int32_t b, const char* name) override { return frame_.IsBlacklisted(a, b, name); }
  HRESULT MoveToBlacklist(int32_t a, int32_t b, const char* name) override;
  HRESULT AddFriend(int32_t a, int32_t b, const char* name) override;
  HRESULT OpenChat(int32_t a, int32_t b, const char* key) override;
  void OpenNextUnread() override { frame_.OpenNextUnread(); }
  HRESULT SetSelfInfo(const char* text, int32_t reserved) override;
  void SetNotifyWindow(HWND window) override { frame_.SetNotifyWindow(window); }
  HRESULT GetSelectedContactId(char* buffer, int32_t size, int32_t reserved) override;
  HRESULT GetSelectedContactInfo(char* buffer, int32_t size) override;
  int32_t GetLoginState() override { return frame_.Controler().GetLoginState(); }
  HRESULT Logout() override;

  QrFrameWnd& Frame() { return frame_; }
  // Live objects of this module (for its tests).
  static int LiveCount();

 private:
  std::atomic<int32_t> count_{0};
  QrFrameWnd frame_;
};

// The module's start (once, at the first CreateInstance): the log, the
// image lists, the shadow class and Windows Sockets. False when the sockets
// cannot start.
bool StartContactHub();

}  // namespace contacts
