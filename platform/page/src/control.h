// The browser control (CLSID_WebBrowser): the COM faces of the engine, its
// window inside the host, and the document objects it hands out.
#pragma once

#include "engine.h"
#include "platform/com/exdisp.h"
#include "platform/com/mshtml.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::com {

// Answers EngineOf: QueryInterface for it gives the control itself.
inline constexpr IID IID_BrowserEngineAccess = {0x5B0E2C8A, 0x1F3D, 0x4E59, {0x9A, 0x41, 0x7C, 0x22, 0x6D, 0x8B, 0x30, 0x15}};

class WebBrowserControl;

// Reference counting shared by the small objects of the control.
template <typename Base>
class Counted : public Base {
 public:
  // The atomic pre-increment changes and reads the count in one step, so two threads adding
  // references at once each get their own correct count.
  ULONG AddRef() override { return ++refs_; }
  // The new count is kept in a local because the object may be gone by the return; reading refs_
  // again there would touch freed memory. When two owners let go of a count of 2, one gets 1 and
  // the other 0, so the delete runs once. Objects built on this must therefore come from new.
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  // Virtual because Release deletes through Counted<Base>; without it the destructor of the
  // derived class would not run.
  virtual ~Counted() = default;

 private:
  // Starts at 1, the creator's own reference: whoever makes the object owes one Release even if
  // AddRef was never called.
  std::atomic<ULONG> refs_{1};
};

// IDispatch methods of objects that have no automation of their own.
#define PLATFORM_COM_NO_AUTOMATION                                                                        \
  HRESULT GetTypeInfoCount(UINT* count) override {                                                       \
    if (count) *count = 0;                                                                               \
    return S_OK;                                                                                         \
  }                                                                                                      \
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }                           \
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }          \
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {       \
    return DISP_E_MEMBERNOTFOUND;                                                                        \
  }

// One object carries several COM interfaces over a single count, so a reference taken through one
// of them keeps the whole control alive. EngineEvents is a private base: outside code cannot
// convert the control to it, and the conversion has to happen inside the class.
class WebBrowserControl final : public IWebBrowser2,
                                public IOleObject,
                                public IOleInPlaceObject,
                                public IOleInPlaceActiveObject,
                                public IConnectionPointContainer,
                                private EngineEvents {
 public:
  WebBrowserControl();
  static HRESULT Create(REFIID iid, void** out);

  Engine& engine() { return *engine_; }
  // The cast names IWebBrowser2 because that base supplies the control's IDispatch. It adds no
  // reference, so a caller that keeps the pointer beyond its own hold on the control must call
  // AddRef.
  IDispatch* AsDispatch() { return static_cast<IWebBrowser2*>(this); }
  // The window objects of the page share one table of page-function names.
  DISPID DispidOf(const std::string& name);
  const std::string* NameOf(DISPID id) const;

  // IUnknown
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // IDispatch
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* arg_error) override;

  // IWebBrowser2
  HRESULT GoBack() override;
  HRESULT GoForward() override;
  HRESULT GoHome() override;
  HRESULT GoSearch() override;
  HRESULT Navigate(BSTR url, VARIANT* flags, VARIANT* target_frame, VARIANT* post_data, VARIANT* headers) override;
  HRESULT Refresh() override;
  HRESULT Refresh2(VARIANT* level) override;
  HRESULT Stop() override;
  HRESULT get_Document(IDispatch** document) override;
  HRESULT put_Left(LONG left) override;
  HRESULT put_Top(LONG top) override;
  HRESULT put_Width(LONG width) override;
  HRESULT put_Height(LONG height) override;
  HRESULT get_Busy(VARIANT_BOOL* busy) override;
  HRESULT get_StatusBar(VARIANT_BOOL* on) override;
  HRESULT put_StatusBar(VARIANT_BOOL on) override;
  // An int, unlike the VARIANT_BOOL of the other bars, so tool_bar_ is a field of its own type and
  // cannot go through SetFlag, which takes a bool pointer.
  HRESULT get_ToolBar(int* value) override;
  HRESULT put_ToolBar(int value) override;
  HRESULT get_MenuBar(VARIANT_BOOL* on) override;
  HRESULT put_MenuBar(VARIANT_BOOL on) override;
  HRESULT get_FullScreen(VARIANT_BOOL* on) override;
  HRESULT put_FullScreen(VARIANT_BOOL on) override;
  HRESULT Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target_frame, VARIANT* post_data,
                    VARIANT* headers) override;
  HRESULT get_ReadyState(READYSTATE* state) override;
  HRESULT get_Offline(VARIANT_BOOL* on) override;
  HRESULT put_Offline(VARIANT_BOOL on) override;
  HRESULT get_Silent(VARIANT_BOOL* on) override;
  HRESULT put_Silent(VARIANT_BOOL on) override;
  HRESULT get_AddressBar(VARIANT_BOOL* on) override;
  HRESULT put_AddressBar(VARIANT_BOOL on) override;
  HRESULT get_Resizable(VARIANT_BOOL* on) override;
  HRESULT put_Resizable(VARIANT_BOOL on) override;

  // IOleObject
  HRESULT SetClientSite(IOleClientSite* site) override;
  HRESULT Close(DWORD save_option) override;
  HRESULT DoVerb(LONG verb, LPMSG msg, IOleClientSite* site, LONG index, HWND parent, LPCRECT position) override;
  HRESULT Update() override;
  // OLE gives this size in units of 0.01 mm, not in the pixels that SetObjectRects uses: 2540
  // units are one inch, or 96 pixels at 96 dpi.
  HRESULT SetExtent(DWORD aspect, SIZEL* size) override;

  // IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject
  HRESULT GetWindow(HWND* hwnd) override;
  HRESULT ContextSensitiveHelp(BOOL enter) override;
  HRESULT SetObjectRects(LPCRECT position, LPCRECT clip) override;
  HRESULT TranslateAccelerator(LPMSG msg) override;

  // IConnectionPointContainer
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

  // The control's window.
  LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

 private:
  // Private, so outside code can neither delete the control nor put it on the stack; its life has
  // to end through the reference count.
  ~WebBrowserControl();
  // Declared here and defined elsewhere: the fields below hold plain pointers to these two
  // classes, which an incomplete type allows. As nested classes they can reach the control's
  // private members.
  class Connection;
  class FrameObject;

  // EngineEvents
  bool BeforeNavigate(int frame, const std::string& url, LONG flags, const std::string& target_frame,
                      const std::string* post_data, const std::string& headers) override;
  bool NewWindow(IDispatch** browser) override;
  void NavigateComplete(int frame, const std::string& url) override;
  void DocumentComplete(int frame, const std::string& url) override;
  bool NavigateError(int frame, const std::string& url, const std::string& target_frame, LONG status) override;
  void DownloadBegin() override;
  void DownloadComplete() override;
  // In the last-first order that Fire's vector keeps, maximum sits at index 0 and progress at
  // index 1.
  void ProgressChange(LONG progress, LONG maximum) override;
  void CommandStateChange(LONG command, bool enable) override;
  void TitleChange(const std::string& title) override;
  void StatusTextChange(const std::string& text) override;
  bool TranslateUrl(const std::string& url, std::string* translated) override;
  IDispatch* External() override;
  bool HostContextMenu(DWORD kind, POINT screen) override;
  bool ShowMessage(const std::string& text, bool confirm) override;
  bool ScriptAllowed(const std::string& url) override;
  POINT ToScreen(POINT client) override;
  void Invalidate() override;
  void TimersChanged() override;
  void TakeFocus() override;

  // Calls every advised sink; args as the sinks receive them (last first).
  void Fire(DISPID id, std::vector<VARIANT>& args);
  IDispatch* FrameDispatch(int frame);
  // Takes the same four VARIANT arguments as Navigate and Navigate2, but the address already as a
  // std::string, so the BSTR or VARIANT form must be converted before the call.
  HRESULT StartNavigation(const std::string& url, VARIANT* flags, VARIANT* target_frame, VARIANT* post_data,
                          VARIANT* headers);
  void ReadHostInfo();
  void ReleaseSite();
  void PlaceWindow();
  // VARIANT_TRUE is -1, not 1, so the value has to be turned into a bool by testing it against
  // zero before it is compared with the field.
  HRESULT SetFlag(const char* name, bool* field, VARIANT_BOOL on, DISPID event);

  std::atomic<ULONG> refs_{1};
  std::unique_ptr<Engine> engine_;
  Connection* connection_ = nullptr;
  // From here to security_ the fields are raw interface pointers, null at the start. Destroying
  // the control's fields releases none of them, so a reference held in one needs an explicit
  // Release.
  IOleClientSite* site_ = nullptr;
  IOleInPlaceSite* inplace_site_ = nullptr;
  IDocHostUIHandler* ui_handler_ = nullptr;
  IDocHostShowUI* show_ui_ = nullptr;
  IInternetSecurityManager* security_ = nullptr;
  // Destroying or clearing the vector frees the pointers, not the frame objects behind them.
  std::vector<FrameObject*> frames_;
  // Adding a name can move the strings, so a pointer into this vector does not outlive the next
  // insertion.
  std::vector<std::string> names_;
  HWND parent_ = 0;
  HWND hwnd_ = 0;
  RECT rect_{0, 0, 0, 0};
  bool offline_ = false, silent_ = false, menu_bar_ = true, status_bar_ = true, full_screen_ = false;
  bool address_bar_ = true, resizable_ = true;
  int tool_bar_ = 1;
};

// The page's document, window and elements.
HRESULT MakeDocument(WebBrowserControl* control, IDispatch** out);
HRESULT MakeWindow(WebBrowserControl* control, IHTMLWindow2** out);

}  // namespace platform::com
