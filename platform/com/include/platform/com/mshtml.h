// The HTML document of the browser control and the interfaces through which
// the control asks its host (document host UI handler, script message
// boxes, security manager). Only the operations our programs call or
// implement are declared, in COM's slot order.
#pragma once

#include "platform/com/oleidl.h"

// Declares both directions of the talk between a program and the browser control's page. The
// program walks inward from the document to its window, body, elements and scroll positions, while
// the control calls outward to the host's UI handler, message display and security manager.
// Interfaces are obtained by the ids below, and the flags, menu kinds and result codes are the
// values passed through those calls. The types named first are only used through pointers, so a
// forward declaration is enough for them.
struct IOleCommandTarget;
struct IDropTarget;
struct IDataObject;
struct IEnumString;
struct IInternetSecurityMgrSite;

inline constexpr IID IID_IHTMLDocument = {0x626FC520, 0xA41E, 0x11CF, {0xA7, 0x31, 0x00, 0xA0, 0xC9, 0x08, 0x26, 0x37}};
inline constexpr IID IID_IHTMLDocument2 = {0x332C4425, 0x26CB, 0x11D0, {0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19}};
// Differs from the document's id in a single digit, 4427 against 4425; a mix-up compiles and shows
// only when the query is answered.
inline constexpr IID IID_IHTMLWindow2 = {0x332C4427, 0x26CB, 0x11D0, {0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19}};
inline constexpr IID IID_IHTMLElement = {0x3050F1FF, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
// The ids of the element family share everything after the first field, so that field alone tells
// them apart.
inline constexpr IID IID_IHTMLElement2 = {0x3050F434, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID IID_IHTMLTextContainer = {0x3050F230, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID IID_IHTMLElementCollection = {
    0x3050F21F, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID IID_IHTMLEventObj = {0x3050F32D, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID IID_IDocHostUIHandler = {0xBD3F23C0, 0xD43E, 0x11CF, {0x89, 0x3B, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x1A}};
inline constexpr IID IID_IDocHostUIHandler2 = {0x3050F6D0, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
inline constexpr IID IID_IDocHostShowUI = {0xC4D244B0, 0xD43E, 0x11CF, {0x89, 0x3B, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x1A}};
inline constexpr IID IID_IInternetSecurityManager = {
    0x79EAC9EE, 0xBAF9, 0x11CE, {0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B}};
// The service is named by the same value as its interface, so a host's service lookup compares
// both the service and the interface id with it.
inline constexpr GUID SID_SInternetSecurityManager = IID_IInternetSecurityManager;

// Host flags reported by IDocHostUIHandler::GetHostInfo.
constexpr DWORD DOCHOSTUIFLAG_DIALOG = 0x1;
// Separate bits, joined with | into dwFlags: no 3-D border and no scroll bars is 0x4 | 0x8 = 0xC.
constexpr DWORD DOCHOSTUIFLAG_DISABLE_HELP_MENU = 0x2;
constexpr DWORD DOCHOSTUIFLAG_NO3DBORDER = 0x4;
constexpr DWORD DOCHOSTUIFLAG_SCROLL_NO = 0x8;
constexpr DWORD DOCHOSTUIFLAG_DISABLE_SCRIPT_INACTIVE = 0x10;
constexpr DWORD DOCHOSTUIFLAG_OPENNEWWIN = 0x20;
constexpr DWORD DOCHOSTUIFLAG_FLAT_SCROLLBAR = 0x80;
constexpr DWORD DOCHOSTUIDBLCLK_DEFAULT = 0;

// Menu kinds of ShowContextMenu.
constexpr DWORD CONTEXT_MENU_DEFAULT = 0;
// Consecutive numbers rather than bits: compare with ==, because 3 (table) would also pass a bit
// test for 1 and 2.
constexpr DWORD CONTEXT_MENU_IMAGE = 1;
constexpr DWORD CONTEXT_MENU_CONTROL = 2;
constexpr DWORD CONTEXT_MENU_TABLE = 3;
constexpr DWORD CONTEXT_MENU_TEXTSELECT = 4;
constexpr DWORD CONTEXT_MENU_ANCHOR = 5;

// Security manager answers and the script action.
constexpr HRESULT INET_E_INVALID_URL = Hr(0x800C0002u);
// These codes have the top bit set, so as signed HRESULT values they are negative and count as
// failures.
constexpr HRESULT INET_E_NO_SESSION = Hr(0x800C0003u);
constexpr HRESULT INET_E_CANNOT_CONNECT = Hr(0x800C0004u);
constexpr HRESULT INET_E_RESOURCE_NOT_FOUND = Hr(0x800C0005u);
constexpr HRESULT INET_E_OBJECT_NOT_FOUND = Hr(0x800C0006u);
constexpr HRESULT INET_E_DATA_NOT_AVAILABLE = Hr(0x800C0007u);
constexpr HRESULT INET_E_DOWNLOAD_FAILURE = Hr(0x800C0008u);
constexpr HRESULT INET_E_CONNECTION_TIMEOUT = Hr(0x800C000Bu);
constexpr HRESULT INET_E_INVALID_REQUEST = Hr(0x800C000Cu);
constexpr HRESULT INET_E_UNKNOWN_PROTOCOL = Hr(0x800C000Du);
constexpr HRESULT INET_E_SECURITY_PROBLEM = Hr(0x800C000Eu);
// Numerically a failure, but as a security manager's answer it means that the host leaves the
// decision to the default manager.
constexpr HRESULT INET_E_DEFAULT_ACTION = Hr(0x800C0011u);
constexpr DWORD URLACTION_SCRIPT_RUN = 0x1400;
// Allow is zero, so a zeroed policy buffer already reads as permission; an implementer must write
// the policy it means.
constexpr DWORD URLPOLICY_ALLOW = 0x00;
constexpr DWORD URLPOLICY_QUERY = 0x01;
constexpr DWORD URLPOLICY_DISALLOW = 0x03;
constexpr DWORD PUAF_DEFAULT = 0x0;

// Filled by the host in GetHostInfo. The size field tells which layout the caller uses, and the
// two text pointers stay null when the host has no style sheet or namespaces to add.
struct DOCHOSTUIINFO {
  ULONG cbSize;
  DWORD dwFlags;
  DWORD dwDoubleClick;
  OLECHAR* pchHostCss;
  OLECHAR* pchHostNS;
};

// Adds no slots of its own: the type only keeps an event object from being mistaken for another
// IDispatch.
struct IHTMLEventObj : IDispatch {};

struct IHTMLElement : IDispatch {
  // The element's content as markup (the caller frees the text).
  virtual HRESULT get_innerHTML(BSTR* html) = 0;
  // The first text names the place, such as "beforeBegin" or "afterEnd", and the second is the
  // markup put there.
  virtual HRESULT insertAdjacentHTML(BSTR where, BSTR html) = 0;
};

// A separate interface, not a base of IHTMLElement, so an element must be queried for it before
// its scroll values can be read.
struct IHTMLElement2 : IDispatch {
  virtual HRESULT get_scrollHeight(LONG* height) = 0;
  virtual HRESULT get_scrollWidth(LONG* width) = 0;
  virtual HRESULT put_scrollTop(LONG top) = 0;
  virtual HRESULT get_scrollTop(LONG* top) = 0;
  virtual HRESULT put_scrollLeft(LONG left) = 0;
  virtual HRESULT get_scrollLeft(LONG* left) = 0;
};

// The same scroll properties, as the body's text container.
struct IHTMLTextContainer : IDispatch {
  // Comes ahead of the scroll methods, which puts each of them one slot later than in
  // IHTMLElement2. A pointer to one interface therefore cannot stand in for the other.
  virtual HRESULT createControlRange(IDispatch** range) = 0;
  virtual HRESULT get_scrollHeight(LONG* height) = 0;
  virtual HRESULT get_scrollWidth(LONG* width) = 0;
  virtual HRESULT put_scrollTop(LONG top) = 0;
  virtual HRESULT get_scrollTop(LONG* top) = 0;
  virtual HRESULT put_scrollLeft(LONG left) = 0;
  virtual HRESULT get_scrollLeft(LONG* left) = 0;
};

struct IHTMLElementCollection : IDispatch {
  // An element by id or name (a text) or by position (a number); with a
  // name and an index, the index-th element of that name.
  virtual HRESULT item(VARIANT name, VARIANT index, IDispatch** element) = 0;
};

struct IHTMLWindow2 : IDispatch {
  // There is a current event only while a page event is being handled.
  virtual HRESULT get_event(IHTMLEventObj** event) = 0;
  // Moves to a position given in pixels, both axes at once.
  virtual HRESULT scroll(LONG x, LONG y) = 0;
};

struct IHTMLDocument : IDispatch {
  // The page's script object (its window): page functions by name.
  virtual HRESULT get_Script(IDispatch** script) = 0;
};

// Inherits get_Script, so that slot precedes get_all; a document pointer can be used wherever the
// base interface is wanted.
struct IHTMLDocument2 : IHTMLDocument {
  virtual HRESULT get_all(IHTMLElementCollection** all) = 0;
  virtual HRESULT get_body(IHTMLElement** body) = 0;
  virtual HRESULT get_parentWindow(IHTMLWindow2** window) = 0;
  // The array holds VARIANTs, each with a piece of text, and not bare BSTRs.
  virtual HRESULT write(SAFEARRAY* texts) = 0;
  virtual HRESULT open(BSTR url, VARIANT name, VARIANT features, VARIANT replace, IDispatch** window) = 0;
  // Ends the output begun by open and write, so that the page is finished.
  virtual HRESULT close() = 0;
};

// Implemented by the host and called by the control. For several methods the answer is the return
// value itself: S_OK says the host has dealt with the matter, S_FALSE lets the control go on with
// its own behaviour.
struct IDocHostUIHandler : IUnknown {
  // S_OK suppresses the control's own menu, even when the host showed none.
  virtual HRESULT ShowContextMenu(DWORD id, POINT* point, IUnknown* command_target, IDispatch* object) = 0;
  virtual HRESULT GetHostInfo(DOCHOSTUIINFO* info) = 0;
  virtual HRESULT ShowUI(DWORD id, IOleInPlaceActiveObject* active, IOleCommandTarget* command_target,
                         IOleInPlaceFrame* frame, IOleInPlaceUIWindow* document) = 0;
  virtual HRESULT HideUI() = 0;
  virtual HRESULT UpdateUI() = 0;
  virtual HRESULT EnableModeless(BOOL enable) = 0;
  virtual HRESULT OnDocWindowActivate(BOOL activate) = 0;
  virtual HRESULT OnFrameWindowActivate(BOOL activate) = 0;
  virtual HRESULT ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frame_window) = 0;
  // S_OK swallows the key message; S_FALSE lets the control handle it.
  virtual HRESULT TranslateAccelerator(LPMSG msg, const GUID* group, DWORD command) = 0;
  virtual HRESULT GetOptionKeyPath(LPOLESTR* key, DWORD reserved) = 0;
  virtual HRESULT GetDropTarget(IDropTarget* drop_target, IDropTarget** replacement) = 0;
  // The object given here is what page script sees as window.external; the control takes over a
  // counted reference.
  virtual HRESULT GetExternal(IDispatch** external) = 0;
  virtual HRESULT TranslateUrl(DWORD translate, LPWSTR url, LPWSTR* translated) = 0;
  virtual HRESULT FilterDataObject(IDataObject* object, IDataObject** replacement) = 0;
};

// Extends the first handler at its end, so one object can answer queries for both ids with the
// same pointer.
struct IDocHostUIHandler2 : IDocHostUIHandler {
  virtual HRESULT GetOverrideKeyPath(LPOLESTR* key, DWORD reserved) = 0;
};

struct IDocHostShowUI : IUnknown {
  // With S_OK the host has shown the message itself, and the button chosen goes back through the
  // result.
  virtual HRESULT ShowMessage(HWND hwnd, LPOLESTR text, LPOLESTR caption, DWORD type, LPOLESTR help_file,
                              DWORD help_context, LRESULT* result) = 0;
  virtual HRESULT ShowHelp(HWND hwnd, LPOLESTR help_file, UINT command, DWORD data, POINT mouse,
                           IDispatch* object) = 0;
};

// A host that wants to decide only some questions still has to fill every slot, answering
// INET_E_DEFAULT_ACTION for the rest.
struct IInternetSecurityManager : IUnknown {
  virtual HRESULT SetSecuritySite(IInternetSecurityMgrSite* site) = 0;
  virtual HRESULT GetSecuritySite(IInternetSecurityMgrSite** site) = 0;
  virtual HRESULT MapUrlToZone(LPCWSTR url, DWORD* zone, DWORD flags) = 0;
  virtual HRESULT GetSecurityId(LPCWSTR url, BYTE* id, DWORD* id_size, DWORD_PTR reserved) = 0;
  // The policy goes out through a byte buffer, so its size has to be checked before a DWORD such
  // as URLPOLICY_DISALLOW is written into it.
  virtual HRESULT ProcessUrlAction(LPCWSTR url, DWORD action, BYTE* policy, DWORD policy_size, BYTE* context,
                                   DWORD context_size, DWORD flags, DWORD reserved) = 0;
  // Unlike ProcessUrlAction, gives out a buffer allocated by the callee, with its size beside it.
  virtual HRESULT QueryCustomPolicy(LPCWSTR url, REFGUID key, BYTE** policy, DWORD* policy_size, BYTE* context,
                                    DWORD context_size, DWORD reserved) = 0;
  virtual HRESULT SetZoneMapping(DWORD zone, LPCWSTR pattern, DWORD flags) = 0;
  virtual HRESULT GetZoneMappings(DWORD zone, IEnumString** patterns, DWORD flags) = 0;
};
