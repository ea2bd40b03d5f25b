/*
 * Wraps a TLN::IWebShell as a WEBImplement and adds thread hand-over, an event sink and document
 * writing. Create records the calling thread as owner; most later calls pass through Call, which
 * runs the work at once on that thread and otherwise hands it over with OnOwnerThread. Events go
 * the other way, from the shell through SinkBridge to the sink, with the host as sender. Destroy
 * cuts off the sink and the host window, while Release ends the object. The shared flag alive_
 * outlasts the object, so work still under way can tell that it has ended.
 */
#include "frame/browser/web_implement.h"

#include "platform/com/com_ref.h"
#include "platform/com/mshtml.h"
#include "platform/com/oleidl.h"
#include "platform/com/owner_thread.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "webshell/text.h"
#include "webshell/web_shell.h"

#include <atomic>
#include <memory>
#include <new>
#include <type_traits>

namespace frame {
namespace {

using platform::com::ComRef;

// The cancel pointers of the shell go to the sink as they are, so both must point to the same
// type.
static_assert(std::is_same_v<BOOL, int>, "the sink's flags are the shell's BOOLs");

// Hands one interface of a handler object to the shell, which takes the
// handler of a kind as the object's answer to IID_IDispatch.
class HandlerFace final : public IUnknown {
 public:
  // Borrows both arguments and takes no reference; the interface id must outlive the face.
  HandlerFace(IUnknown* handler, REFIID iid) : handler_(handler), iid_(iid) {}
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualGUID(iid, IID_IDispatch)) return E_NOINTERFACE;
    // The shell receives the handler's own interface here, not the face, so it may keep that
    // pointer after the face is gone.
    return handler_->QueryInterface(iid_, out);
  }
  // The counts are constant because the face lives on the stack of SetHandler and must not delete
  // itself.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

 private:
  IUnknown* handler_;
  const IID& iid_;
};

class WebImplementHost;

// The shell's events, passed on to the host's sink with the host as owner.
class SinkBridge final : public TLN::IWebShellEvents {
 public:
  // The bridge is a member of its owner, so this plain back pointer stays valid for the bridge's
  // whole life.
  SinkBridge(WebImplementHost* owner) : owner_(owner) {}
  void SetSink(BrowserEventSink* sink) { sink_ = sink; }

  void OnBeforeNavigate2(TLN::IWebShell*, const char* url, int flags, const char* frame, const void* post,
                         unsigned length, const char* headers, BOOL* cancel) override;
  void OnNewWindow2(TLN::IWebShell*, IDispatch** window, BOOL* cancel) override;
  void OnNavigateComplete2(TLN::IWebShell*, const char* url) override;
  void OnDocumentComplete(TLN::IWebShell*, const char* url) override;
  void OnNavigateError(TLN::IWebShell*, const char* url, const char* frame, int status, BOOL* cancel) override;
  void OnStatusTextChange(TLN::IWebShell*, const char* text) override;
  void OnDownloadComplete(TLN::IWebShell*) override;
  void OnCommandStateChange(TLN::IWebShell*, int command, BOOL enable) override;
  void OnDownloadBegin(TLN::IWebShell*) override;
  void OnProgressChange(TLN::IWebShell*, int progress, int progress_max) override;
  void OnPropertyChange(TLN::IWebShell*, const char* property) override;
  void OnTitleChange(TLN::IWebShell*, const char* title) override;
  void OnQuit(TLN::IWebShell*) override;
  void OnVisible(TLN::IWebShell*, BOOL on) override;
  void OnToolBar(TLN::IWebShell*, BOOL on) override;
  void OnMenuBar(TLN::IWebShell*, BOOL on) override;
  void OnStatusBar(TLN::IWebShell*, BOOL on) override;
  void OnFullScreen(TLN::IWebShell*, BOOL on) override;
  void OnTheaterMode(TLN::IWebShell*, BOOL on) override;
  int OnShowContextMenu(TLN::IWebShell*, DWORD menu_id, POINT* point) override;

 private:
  WEBImplement* Owner() const;
  WebImplementHost* owner_;
  BrowserEventSink* sink_ = nullptr;
};

// An owned BSTR.
struct Bstr {
  explicit Bstr(BSTR adopted) : text(adopted) {}
  // SysFreeString accepts null, so a failed allocation needs no test.
  ~Bstr() { SysFreeString(text); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  BSTR text;
};

class WebImplementHost final : public WEBImplement {
 public:
  WebImplementHost() : bridge_(this) {}
  // Must succeed before the object is handed out: most methods use shell_ without testing it.
  bool Init() { return CreateWebShell(&shell_) == 0 && shell_; }

  DWORD GetVersion() override { return kWebImplementVersion; }

  void Release() override {
    // Comes first, so work that holds its own copy of the flag sees the end before anything is
    // torn down.
    alive_->store(false);
    if (handler_) handler_->Release();
    handler_ = nullptr;
    // The shell takes its site and event connection away from the control
    // before letting it go, so a load still running calls nobody.
    if (shell_) shell_->Release();
    shell_ = nullptr;
    if (registered_) platform::com::UnregisterOwnerThread();
    delete this;
  }

  int Create(HWND host, BrowserEventSink* sink) override {
    // Destroy sets host_ back to 0, after which Create is accepted again.
    if (!host || !IsWindow(host) || host_.load()) return 0;
    // Sink, owner thread and host are in place before the shell's Create, so an event raised
    // during it already finds them.
    bridge_.SetSink(sink);
    owner_thread_ = GetCurrentThreadId();
    host_.store(host);
    // Registered once even when Create runs again after Destroy; Release undoes it once.
    if (!registered_) registered_ = platform::com::RegisterOwnerThread();
    return shell_->Create(host, &bridge_) == S_OK ? 1 : 0;
  }

  void Destroy() override {
    // Before Create there is no owner, so this path is taken and OnOwnerThread returns without
    // doing anything.
    if (!OnOwner()) {
      OnOwnerThread([this] {
        Forget();
        return 1;
      });
      return;
    }
    Forget();
  }

  int Move(int x, int y, int width, int height) override {
    return Call([=, this] { return shell_->Move(x, y, width, height) == S_OK; });
  }
  // The shell takes the headers ahead of the post data, while this interface has them last; the
  // order is switched in the call.
  int NavigateEx(const char* url, int flags, const char* frame, const void* post, int length,
                 const char* headers) override {
    return Call([=, this] { return shell_->NavigateEx(url, flags, frame, headers, post, length) == S_OK; });
  }
  int Navigate2(const char* url, int flags, const char* frame, const void* post, int length,
                const char* headers) override {
    return Call([=, this] { return shell_->Navigate2(url, flags, frame, headers, post, length) == S_OK; });
  }
  int Navigate(const char* url) override {
    return Navigate2(url && *url ? url : "about:blank", 0, nullptr, nullptr, 0, nullptr);
  }

  int LoadHtml(const char* html) override {
    return Call([=, this] {
      // A copy on the stack: if the object ends during the navigation or the wait, alive_ itself
      // can no longer be read.
      const std::shared_ptr<std::atomic<bool>> alive = alive_;
      // The result is ignored, as there may be no document to close yet.
      CloseDocument();
      ComRef<IWebBrowser2> browser = Browser();
      if (!browser) return false;
      if (shell_->Navigate2("about:blank", 0, nullptr, nullptr, nullptr, 0) != S_OK) return false;
      const HWND host = host_.load();
      // The wait runs the host's window procedures: they may end the host.
      // "about:" pages complete inside Navigate2, where the host's sink may
      // end the host as well.
      if (WaitBrowserReadyState(host, READYSTATE_COMPLETE, 1000, browser.get()) == -2 || !IsWindow(host))
        return false;
      // A timeout (-1) does not stop the load: after about 1000 ms the text goes into the document
      // that is there. The flag is tested before WriteDocument because that call uses members.
      if (!alive->load() || !WriteDocument(html)) return false;
      return CloseDocument() == 1;
    });
  }

  int WriteDocument(const char* html) override {
    // Empty text is refused before any change of thread.
    if (!html || !*html) return 0;
    return Call([=, this] {
      ComRef<IHTMLDocument2> document = Document();
      if (!document) return false;
      // IHTMLDocument2::write takes an array of VARIANTs, so the one text is wrapped in a vector
      // with a single element.
      SAFEARRAY* texts = SafeArrayCreateVector(VT_VARIANT, 0, 1);
      if (!texts) return true;
      VARIANT* element = nullptr;
      if (SUCCEEDED(SafeArrayAccessData(texts, reinterpret_cast<void**>(&element)))) {
        BSTR text = TLN::AnsiToBstr(html);
        if (text) {
          // From here the array owns the string: SafeArrayDestroy clears the element and frees the
          // BSTR with it, so freeing it separately would free it twice.
          element->vt = VT_BSTR;
          element->bstrVal = text;
        }
        // Unlocked before use, since SafeArrayDestroy refuses an array that is still locked.
        SafeArrayUnaccessData(texts);
        if (text) document->write(texts);
      }
      SafeArrayDestroy(texts);
      return true;
    });
  }

  int CloseDocument() override {
    return Call([this] {
      ComRef<IHTMLDocument2> document = Document();
      return document && SUCCEEDED(document->close());
    });
  }

  int ClearDocument() override {
    return Call([this] {
      ComRef<IHTMLDocument2> document = Document();
      if (!document) return false;
      document->close();
      // The type is passed as a bare BSTR and needs an owner of its own; the name below sits in a
      // VARIANT, which VariantClear frees.
      Bstr type(SysAllocString(u"text/html"));
      VARIANT name, features, replace;
      VariantInit(&name);
      // These two stay VT_EMPTY, which stands for arguments not given.
      VariantInit(&features);
      VariantInit(&replace);
      name.vt = VT_BSTR;
      // "_self" reopens the document in the same window instead of a new one.
      name.bstrVal = SysAllocString(u"_self");
      IDispatch* window = nullptr;
      if (document->open(type.text, name, features, replace, &window) == S_OK && window) {
        // open returns a reference to the window; it is not needed here and would leak if kept.
        window->Release();
        if (ComRef<IWebBrowser2> browser = Browser()) browser->Refresh();
      }
      VariantClear(&name);
      return true;
    });
  }

  int TranslateAccelerator(MSG* message) override {
    // 0x100 (WM_KEYDOWN) to 0x108 are keyboard messages. Others, such as WM_MOUSEMOVE (0x200),
    // return 0 without reaching the shell.
    if (!message || message->message < 0x100 || message->message > 0x108) return 0;
    return Call([=, this] { return shell_->TranslateAccelerator(message) == S_OK; });
  }

  int ScrollTo(int x, int y) override { return Call([=, this] { return shell_->ScrollTo(x, y) == S_OK; }); }

  int GetScrollSize(int* width, int* height) override {
    return Call([=, this] { return shell_->GetScrollInfo(nullptr, nullptr, width, height) == S_OK; });
  }

  int SetOption(int which, int on) override {
    // Options run from 0 to 7; 8 or -1 is refused here.
    if (which < kOptionOffline || which > kOptionResizable) return 0;
    return Call([=, this] { return shell_->SetOption(which, on ? TRUE : FALSE) == S_OK; });
  }

  int GetOption(int which, int* on) override {
    if (which < kOptionOffline || which > kOptionResizable || !on) return 0;
    return Call([=, this] {
      BOOL value = FALSE;
      // The caller's variable is written only after the shell has answered, so it keeps its value
      // on failure.
      if (shell_->GetOption(which, &value) != S_OK) return false;
      *on = value ? 1 : 0;
      return true;
    });
  }

  DWORD SetHostFlags(DWORD flags) override {
    DWORD previous = 0;
    // Goes straight to the shell on the calling thread instead of through Call, so it needs no
    // owner thread or host. The result stays 0 if the shell reports no flags.
    shell_->GetHostFlags(&previous);
    shell_->SetHostFlags(flags);
    return previous;
  }
  DWORD GetHostFlags() override {
    DWORD flags = 0;
    shell_->GetHostFlags(&flags);
    return flags;
  }
  HWND GetHostWindow() override { return host_.load(); }

  int QueryBrowser(IWebBrowser2** out) override {
    if (!out) return 0;
    // Success also requires a non-null pointer, so after a 1 the caller may use *out untested.
    return Call([=, this] { return shell_->QueryBrowser(out) == S_OK && *out; });
  }

  int SetHandler(IUnknown* object) override {
    static constexpr struct {
      int kind;
      const IID* iid;
    } kFaces[] = {{TLN::kHandlerClientSite, &IID_IOleClientSite},
                  {TLN::kHandlerInPlaceSite, &IID_IOleInPlaceSite},
                  {TLN::kHandlerFrame, &IID_IOleInPlaceFrame},
                  {TLN::kHandlerUiHandler, &IID_IDocHostUIHandler}};
    // Taken before the old handler is released: setting the same object again could otherwise drop
    // its last reference.
    if (object) object->AddRef();
    for (const auto& face : kFaces) {
      // The face lasts for one turn of the loop, so the shell has to fetch the interface during
      // SetHandler. With a null object the face is never passed on.
      HandlerFace handler_face(object, *face.iid);
      // A face the object lacks is cleared.
      if (!object || shell_->SetHandler(face.kind, &handler_face) != S_OK) shell_->SetHandler(face.kind, nullptr);
    }
    // Released last, after each of the four kinds has been switched to the new object or cleared.
    if (handler_) handler_->Release();
    handler_ = object;
    return 1;
  }
  int GetHandler(IUnknown** out) override {
    if (out) *out = handler_;
    return 1;
  }

  // The result of this and the following actions says that a browser was there to ask; GoBack with
  // no earlier page still gives 1.
  int GoBack() override { return Reach([](IWebBrowser2* b) { b->GoBack(); }); }
  int GoForward() override { return Reach([](IWebBrowser2* b) { b->GoForward(); }); }
  int GoHome() override { return Reach([](IWebBrowser2* b) { b->GoHome(); }); }
  int GoSearch() override { return Reach([](IWebBrowser2* b) { b->GoSearch(); }); }
  int Refresh() override { return Reach([](IWebBrowser2* b) { b->Refresh(); }); }
  int Refresh2(int level) override {
    return Reach([level](IWebBrowser2* b) {
      VARIANT v;
      VariantInit(&v);
      // A VT_I4 value owns no memory, so no VariantClear is needed.
      v.vt = VT_I4;
      v.lVal = level;
      b->Refresh2(&v);
    });
  }
  int Stop() override { return Reach([](IWebBrowser2* b) { b->Stop(); }); }

  WEBImplement* Self() { return this; }

 private:
  // Private, so the object ends through the delete in Release and cannot be placed on the stack by
  // other code.
  ~WebImplementHost() = default;

  bool OnOwner() const { return owner_thread_ != 0 && GetCurrentThreadId() == owner_thread_; }

  void Forget() {
    // The sink goes first, so events raised while the shell lets go of the window are dropped.
    bridge_.SetSink(nullptr);
    // With no host, calls from other threads return 0, including those already waiting in the
    // owner's queue.
    host_.store(0);
    if (shell_) shell_->Destroy();
  }

  // Runs `work` on the owner thread: directly there, else through the
  // owner's queue while the host is set. Worker threads initialise COM for
  // the call (the layer counts it).
  template <class Work>
  int OnOwnerThread(Work&& work) {
    // Without a host or an owner, before Create or after Destroy, there is no thread to hand the
    // work to.
    if (!host_.load() || owner_thread_ == 0) return 0;
    if (CoInitializeEx(nullptr, COINIT_MULTITHREADED) != S_OK) return 0;
    int result = 0;
    // The work refers to these locals, so CallOnOwnerThread must not run it after returning. The
    // copied pointer keeps the flag readable if the object is deleted meanwhile.
    std::shared_ptr<std::atomic<bool>> alive = alive_;
    const bool ran = platform::com::CallOnOwnerThread(owner_thread_, [&] {
      // The object may have ended, or been destroyed, before the owner
      // came to the call.
      if (alive->load() && host_.load()) result = work() ? 1 : 0;
    });
    CoUninitialize();
    // Reads locals only, because the object may have ended during the call.
    return ran ? result : 0;
  }

  template <class Work>
  int Call(Work&& work) {
    // A Move from a worker thread waits for the owner, while one from the owner runs directly. The
    // direct path does not look at host_, so the owner's calls still reach the shell after
    // Destroy.
    if (!OnOwner()) return OnOwnerThread(std::forward<Work>(work));
    return work() ? 1 : 0;
  }

  template <class Action>
  int Reach(Action action) {
    return Call([&] {
      ComRef<IWebBrowser2> browser = Browser();
      if (!browser) return false;
      action(browser.get());
      return true;
    });
  }

  ComRef<IWebBrowser2> Browser() {
    ComRef<IWebBrowser2> browser;
    // A failed query becomes an empty reference, which callers test as false.
    if (shell_->QueryBrowser(reinterpret_cast<IWebBrowser2**>(browser.Receive())) != S_OK) browser.Reset();
    return browser;
  }

  ComRef<IHTMLDocument2> Document() {
    ComRef<IWebBrowser2> browser = Browser();
    if (!browser) return {};
    ComRef<IDispatch> dispatch;
    // The call can succeed and still give no document, so the pointer is tested too.
    if (FAILED(browser->get_Document(reinterpret_cast<IDispatch**>(dispatch.Receive()))) || !dispatch) return {};
    // Empty when the browser shows something other than an HTML document.
    return dispatch.Query<IHTMLDocument2>(IID_IHTMLDocument2);
  }

  TLN::IWebShell* shell_ = nullptr;
  SinkBridge bridge_;
  // Atomic because other threads read it while the owner sets or clears it; 0 means no host.
  std::atomic<HWND> host_{0};
  // Set by Create and kept after Destroy; 0 until then.
  DWORD owner_thread_ = 0;
  bool registered_ = false;
  IUnknown* handler_ = nullptr;
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

// Defined below WebImplementHost because Self needs the complete class.
WEBImplement* SinkBridge::Owner() const { return owner_->Self(); }

// Tests the sink anew for each event, so those arriving without a sink or after Destroy are
// dropped.
#define FRAME_SINK(call) \
  if (sink_) sink_->call

void SinkBridge::OnBeforeNavigate2(TLN::IWebShell*, const char* url, int flags, const char* frame, const void* post,
                                   unsigned length, const char* headers, BOOL* cancel) {
  FRAME_SINK(OnBeforeNavigate2(Owner(), url, flags, frame, post, length, headers, cancel));
}
void SinkBridge::OnNewWindow2(TLN::IWebShell*, IDispatch** window, BOOL* cancel) {
  FRAME_SINK(OnNewWindow2(Owner(), window, cancel));
}
void SinkBridge::OnNavigateComplete2(TLN::IWebShell*, const char* url) { FRAME_SINK(OnNavigateComplete2(Owner(), url)); }
void SinkBridge::OnDocumentComplete(TLN::IWebShell*, const char* url) { FRAME_SINK(OnDocumentComplete(Owner(), url)); }
void SinkBridge::OnNavigateError(TLN::IWebShell*, const char* url, const char* frame, int status, BOOL* cancel) {
  FRAME_SINK(OnNavigateError(Owner(), url, frame, status, cancel));
}
void SinkBridge::OnStatusTextChange(TLN::IWebShell*, const char* text) { FRAME_SINK(OnStatusTextChange(Owner(), text)); }
void SinkBridge::OnDownloadComplete(TLN::IWebShell*) { FRAME_SINK(OnDownloadComplete(Owner())); }
void SinkBridge::OnCommandStateChange(TLN::IWebShell*, int command, BOOL enable) {
  // A BOOL may be any nonzero value; -1, for example, reaches the sink as 1.
  FRAME_SINK(OnCommandStateChange(Owner(), command, enable ? 1 : 0));
}
void SinkBridge::OnDownloadBegin(TLN::IWebShell*) { FRAME_SINK(OnDownloadBegin(Owner())); }
void SinkBridge::OnProgressChange(TLN::IWebShell*, int progress, int progress_max) {
  FRAME_SINK(OnProgressChange(Owner(), progress, progress_max));
}
void SinkBridge::OnPropertyChange(TLN::IWebShell*, const char* property) {
  FRAME_SINK(OnPropertyChange(Owner(), property));
}
void SinkBridge::OnTitleChange(TLN::IWebShell*, const char* title) { FRAME_SINK(OnTitleChange(Owner(), title)); }
void SinkBridge::OnQuit(TLN::IWebShell*) { FRAME_SINK(OnQuit(Owner())); }
void SinkBridge::OnVisible(TLN::IWebShell*, BOOL on) { FRAME_SINK(OnVisible(Owner(), on ? 1 : 0)); }
void SinkBridge::OnToolBar(TLN::IWebShell*, BOOL on) { FRAME_SINK(OnToolBar(Owner(), on ? 1 : 0)); }
void SinkBridge::OnMenuBar(TLN::IWebShell*, BOOL on) { FRAME_SINK(OnMenuBar(Owner(), on ? 1 : 0)); }
void SinkBridge::OnStatusBar(TLN::IWebShell*, BOOL on) { FRAME_SINK(OnStatusBar(Owner(), on ? 1 : 0)); }
void SinkBridge::OnFullScreen(TLN::IWebShell*, BOOL on) { FRAME_SINK(OnFullScreen(Owner(), on ? 1 : 0)); }
void SinkBridge::OnTheaterMode(TLN::IWebShell*, BOOL on) { FRAME_SINK(OnTheaterMode(Owner(), on ? 1 : 0)); }
int SinkBridge::OnShowContextMenu(TLN::IWebShell*, DWORD menu_id, POINT* point) {
  // Without a sink the answer is 0, which keeps the browser's own menu away.
  return sink_ ? sink_->OnContextMenu(menu_id, point) : 0;
}

#undef FRAME_SINK

}  // namespace

int CreateWebImplementInstance(const IID* iid, WEBImplement** out) {
  if (!out || !iid || !IsEqualGUID(*iid, IID_WEBImplement)) return 1;
  auto* host = new (std::nothrow) WebImplementHost;
  if (!host) return 1;
  if (!host->Init()) {
    // Release copes with a half-made object: it tests shell_, and nothing has been registered yet.
    host->Release();
    return 1;
  }
  *out = host;
  return 0;
}

int CreateWebImplement(WEBImplement** out) { return CreateWebImplementInstance(&IID_WEBImplement, out); }

int WaitBrowserReadyState(HWND window, int wanted, DWORD timeout_ms, IWebBrowser2* browser) {
  if (!browser) return -1;
  READYSTATE state = READYSTATE_UNINITIALIZED;
  // Ready states grow from uninitialized (0) to complete (4), so a later state than the wanted one
  // also counts. When it is already reached, no message is pumped.
  if (SUCCEEDED(browser->get_ReadyState(&state)) && state >= wanted) return 0;
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    // The filter takes messages of this window and its children; those of other windows stay
    // queued.
    while (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    // Tested after dispatching, since a handler may just have destroyed the window.
    if (!window || !IsWindow(window)) return -2;
    if (SUCCEEDED(browser->get_ReadyState(&state)) && state >= wanted) return 0;
    // Keeps the loop from spinning; the time limit is therefore checked in steps of about 10 ms.
    Sleep(10);
    // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 gives 32
    // ms.
    if (timeout_ms != 0 && GetTickCount() - start > timeout_ms) return -1;
  }
}

}  // namespace frame
