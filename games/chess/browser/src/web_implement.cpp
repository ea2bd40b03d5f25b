/*
 * Wraps a framework browser host so that calls go down to it and its events come back up to one
 * chess sink. CreateWebImplement builds the wrapper and the inner host, Create then ties them to a
 * window and a sink, and the remaining calls are handed straight to the inner host. Two small
 * adapters are owned here while the inner host holds plain pointers to them, so the inner host has
 * to go first at teardown.
 */
#include "chess/browser/web_implement.h"

#include "frame/browser/web_implement.h"
#include "platform/com/mshtml.h"
#include "platform/com/oleidl.h"

#include <new>

namespace chess {

// The framework host's events, passed on to the chess sink.
class WEBImplement::Events final : public frame::BrowserEventSink {
 public:
  // The sink is borrowed, not owned: it must stay valid for as long as events can arrive.
  explicit Events(WEBImplementEvents* sink) : sink_(sink) {}
  void OnBeforeNavigate2(frame::WEBImplement*, const char* url, int flags, const char* target_frame,
                         const void* post_data, unsigned post_length, const char* headers, int* cancel) override {
    // Without a sink the event is dropped and `cancel` keeps the value it came with.
    if (sink_) sink_->OnBeforeNavigate(url, flags, target_frame, post_data, post_length, headers, cancel);
  }
  void OnNavigateComplete2(frame::WEBImplement*, const char* url) override {
    if (sink_) sink_->OnNavigateComplete(url);
  }
  void OnDocumentComplete(frame::WEBImplement*, const char* url) override {
    if (sink_) sink_->OnDocumentComplete(url);
  }
  void OnDownloadBegin(frame::WEBImplement*) override {
    if (sink_) sink_->OnDownloadBegin();
  }
  void OnDownloadComplete(frame::WEBImplement*) override {
    if (sink_) sink_->OnDownloadComplete();
  }
  void OnProgressChange(frame::WEBImplement*, int progress, int progress_max) override {
    if (sink_) sink_->OnProgressChange(progress, progress_max);
  }
  void OnTitleChange(frame::WEBImplement*, const char* title) override {
    if (sink_) sink_->OnTitleChange(title);
  }

 private:
  WEBImplementEvents* sink_;
};

// The document host's answers in place of the site's: the same defaults
// (the host flags the site has filled in stay), no context menu and no URL
// translation, so an "app:" link stays what it is. Lives with the host.
class WEBImplement::UiHandler final : public IDocHostUIHandler {
 public:
  // Hands out the pointer without counting it, since the count is fixed. `*out` is cleared before
  // the interface check, so a refused request leaves null there.
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IDocHostUIHandler)) return E_NOINTERFACE;
    *out = static_cast<IDocHostUIHandler*>(this);
    return S_OK;
  }
  // A constant count: `ui_` alone decides the lifetime, and a caller's Release never deletes the
  // handler.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

  // S_OK tells the browser that the host has dealt with the menu, so it shows none of its own.
  HRESULT ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override { return S_OK; }
  HRESULT GetHostInfo(DOCHOSTUIINFO*) override { return S_OK; }
  HRESULT ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                 IOleInPlaceUIWindow*) override {
    return S_OK;
  }
  HRESULT HideUI() override { return S_OK; }
  HRESULT UpdateUI() override { return S_OK; }
  HRESULT EnableModeless(BOOL) override { return S_OK; }
  HRESULT OnDocWindowActivate(BOOL) override { return S_OK; }
  HRESULT OnFrameWindowActivate(BOOL) override { return S_OK; }
  HRESULT ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  // S_FALSE leaves the key to the browser's own handling.
  HRESULT TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return S_FALSE; }
  HRESULT GetOptionKeyPath(LPOLESTR*, DWORD) override { return S_FALSE; }
  HRESULT GetDropTarget(IDropTarget*, IDropTarget**) override { return E_NOTIMPL; }
  HRESULT GetExternal(IDispatch**) override { return S_OK; }
  HRESULT TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) override {
    if (translated) *translated = nullptr;
    return S_FALSE;
  }
  HRESULT FilterDataObject(IDataObject*, IDataObject** replacement) override {
    if (replacement) *replacement = nullptr;
    return S_FALSE;
  }
};

WEBImplement::WEBImplement() = default;

// Members are destroyed after this body, so `events_` and `ui_` are still alive while the inner
// host shuts down.
WEBImplement::~WEBImplement() {
  // The framework host lets the handler and the sink go before it ends.
  if (inner_) inner_->Release();
}

int CreateWebImplement(WEBImplement** out) {
  if (!out) return 1;
  auto* host = new (std::nothrow) WEBImplement;
  if (!host) return 1;
  host->ui_.reset(new (std::nothrow) WEBImplement::UiHandler);
  // Any failure clears `inner_` first, so the destructor skips its Release; `*out` is then left
  // untouched.
  if (!host->ui_ || frame::CreateWebImplement(&host->inner_) != 0 || !host->inner_) {
    host->inner_ = nullptr;
    delete host;
    return 1;
  }
  *out = host;
  return 0;
}

int WEBImplement::Create(HWND host, WEBImplementEvents* sink) {
  // `events_` doubles as the mark that Create has succeeded.
  if (events_) return 0;
  events_ = std::make_unique<Events>(sink);
  if (inner_->Create(host, events_.get()) == 0) {
    // The inner host was given the `events_` pointer, so it is torn down before the adapter is
    // freed. The reset also lets Create be tried again.
    inner_->Destroy();
    events_.reset();
    return 0;
  }
  inner_->SetHandler(static_cast<IDocHostUIHandler*>(ui_.get()));
  return 1;
}

// The forwarders use `inner_` unchecked: the factory never hands out an object without one.
int WEBImplement::Move(int x, int y, int width, int height) { return inner_->Move(x, y, width, height); }
int WEBImplement::Navigate(const char* url) { return inner_->Navigate(url); }
int WEBImplement::WriteHtml(const char* html) { return inner_->WriteDocument(html); }
int WEBImplement::ScrollTo(int x, int y) { return inner_->ScrollTo(x, y); }
DWORD WEBImplement::SetHostFlags(DWORD flags) { return inner_->SetHostFlags(flags); }
int WEBImplement::QueryBrowser(IWebBrowser2** out) { return inner_->QueryBrowser(out); }
// Needs an object from the factory's `new`; the pointer is dead after this call.
void WEBImplement::Release() { delete this; }

}  // namespace chess
