// The contacts module's face towards its host: the factory export, the class
// and interface identifiers, and the slot tables of the panel and session
// interfaces (each after the three IUnknown slots). The module implements
// them; the lobby calls them.
#pragma once

#include "platform/com/objbase.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace contacts {

// {8ae3d12a-f4ab-4287-a9cb-f0a834766bf3}: the module object, the only class
// the factory makes.
inline constexpr CLSID kContactHubClassId = {
    0x8ae3d12a, 0xf4ab, 0x4287, {0xa9, 0xcb, 0xf0, 0xa8, 0x34, 0x76, 0x6b, 0xf3}};
// {a6f9857f-79d5-4fe6-b078-892b14d95b40}
inline constexpr IID kImPanelId = {0xa6f9857f, 0x79d5, 0x4fe6, {0xb0, 0x78, 0x89, 0x2b, 0x14, 0xd9, 0x5b, 0x40}};
// {f85289f4-50eb-45e6-9330-c9be5e1c4539}
inline constexpr IID kImSessionId = {0xf85289f4, 0x50eb, 0x45e6, {0x93, 0x30, 0xc9, 0xbe, 0x5e, 0x1c, 0x45, 0x39}};

// The export's name and signature: class identifier, interface identifier,
// out pointer. Non-zero when the class is the module object's and the object
// answered the interface; any other class gives 0.
inline constexpr const char* kCreateInstanceName = "CreateInstance";
typedef BOOL (*CreateInstanceFunction)(const CLSID* classId, const IID* interfaceId, void** out);

// Messages the module sends (synchronously) to its notify window.
inline constexpr UINT kUnreadCountMessage = 2535;   // wParam: unread messages, lParam 0
inline constexpr UINT kSystemMessageMessage = 2540;  // wParam 0, lParam: JSON text, valid during the call

// The friends panel window and its skin.
struct IImPanel : IUnknown {
  // Creates the panel window inside `parent` and shows it; 1.
  virtual int32_t CreatePanelWindow(HWND parent, DWORD style, const RECT* area, uintptr_t reserved1,
                                    uintptr_t reserved2) = 0;
  virtual HWND GetPanelWindow() = 0;
  // Destroys the panel window when there is one.
  virtual void DestroyPanelWindow() = 0;
  // Applies the skin (the module reads SKIN_INDEX); 1.
  virtual int32_t SetSkin(int32_t skin) = 0;
};

// Sign-in, unread messages and the rooms' contact questions, in the
// module's slot order. The slots the lobby does not call answer E_NOTIMPL
// unless the module overrides them.
struct IImSession : IUnknown {
  // Direct sign-in to a contacts server (no companion). S_OK.
  virtual HRESULT Login(const char* host, int32_t port, int32_t a, int32_t b, const char* name, const char* text) {
    (void)host, (void)port, (void)a, (void)b, (void)name, (void)text;
    return E_NOTIMPL;
  }
  // Keeps the sign-in values and starts the sign-in through the companion
  // program at host:port; `block` points to four 32-bit values. S_OK.
  virtual HRESULT LoginViaCompanion(const char* host, int32_t port, int32_t a, int32_t b, const char* name,
                                    const void* block) = 0;
  // 1 when the player (by name when given, else "a.b") is a friend / is
  // blacklisted, else 0.
  virtual int32_t IsFriend(int32_t a, int32_t b, const char* name) {
    (void)a, (void)b, (void)name;
    return 0;
  }
  virtual int32_t IsBlacklisted(int32_t a, int32_t b, const char* name) {
    (void)a, (void)b, (void)name;
    return 0;
  }
  virtual HRESULT MoveToBlacklist(int32_t a, int32_t b, const char* name) {
    (void)a, (void)b, (void)name;
    return E_NOTIMPL;
  }
  virtual HRESULT AddFriend(int32_t a, int32_t b, const char* name) {
    (void)a, (void)b, (void)name;
    return E_NOTIMPL;
  }
  virtual HRESULT Reserved9(int32_t, int32_t, int32_t) { return E_NOTIMPL; }
  virtual HRESULT Reserved10(int32_t, int32_t, int32_t) { return E_NOTIMPL; }
  // Opens a chat with the contact named by `key` (identifier or nickname).
  virtual HRESULT OpenChat(int32_t a, int32_t b, const char* key) {
    (void)a, (void)b, (void)key;
    return E_NOTIMPL;
  }
  // Opens the next pending chat and reports the new count (2535).
  virtual void OpenNextUnread() = 0;
  virtual HRESULT SetSelfInfo(const char* text, int32_t reserved) {
    (void)text, (void)reserved;
    return E_NOTIMPL;
  }
  virtual HRESULT Reserved14(int32_t, int32_t, int32_t, int32_t) { return E_NOTIMPL; }
  // The window that receives 2535 and 2540.
  virtual void SetNotifyWindow(HWND window) = 0;
  // The selected contact's identifier / information text, terminated:
  // S_FALSE when none is selected, E_POINTER when `size` leaves no room for
  // the text and its terminator (nothing is written then).
  virtual HRESULT GetSelectedContactId(char* buffer, int32_t size, int32_t reserved) {
    (void)buffer, (void)size, (void)reserved;
    return E_NOTIMPL;
  }
  virtual HRESULT GetSelectedContactInfo(char* buffer, int32_t size) {
    (void)buffer, (void)size;
    return E_NOTIMPL;
  }
  // 1 while signed in.
  virtual int32_t GetLoginState() = 0;
  virtual HRESULT Logout() = 0;
};

}  // namespace contacts
