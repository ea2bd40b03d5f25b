/*
 * Hosts the Flash control without a window of its own and draws it through a memory bitmap. Create
 * loads and activates the control, LoadMovie starts a movie and sizes the bitmap, and DrawTo
 * renders a frame. The control calls back through two COM objects: FlashSite turns its
 * invalidations into a redraw flag, and FlashEventSink queues its commands for PopCommand. Both
 * keep a plain pointer to the host along with a Hold on it, and Release must detach them before
 * the host lets go.
 */
#include "doudizhu/engine/flash/flash_host.h"

#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/surface/dib_section.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/user/window_dc.h"
#include "platform/user/winuser.h"

#include <cstring>
#include <vector>

namespace doudizhu::engine {
namespace {

constexpr const char* kFlashLibrary = "flash.ocx";

// A BSTR owned for one call.
class Bstr {
 public:
  explicit Bstr(const char* ansi) {
    if (ansi == nullptr) ansi = "";
    int length = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
    // Zero-filled with at least one element, so a failed conversion still leaves a terminated
    // empty string.
    std::vector<WCHAR> wide(static_cast<size_t>(length > 0 ? length : 1), 0);
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide.data(), length);
    text_ = SysAllocString(wide.data());
  }
  ~Bstr() { SysFreeString(text_); }
  // A copy would free the same string twice.
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  // The string lives as long as the object; a temporary written inside a call's arguments lasts
  // until that call has returned.
  BSTR get() const { return text_; }

 private:
  BSTR text_;
};

std::string ToAnsi(BSTR text) {
  if (text == nullptr) return std::string();
  int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string out(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), length, nullptr, nullptr);
  // The converted length counts the terminator: "abc" reports 4 and is cut back to 3. The BSTR
  // itself is left for its owner to free.
  out.resize(static_cast<size_t>(length - 1));
  return out;
}

// Takes a BSTR result and frees it.
std::string TakeAnsi(BSTR text) {
  std::string out = ToAnsi(text);
  SysFreeString(text);
  return out;
}

bool SameIid(REFIID a, REFIID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// Loads a library from the program's folder only (a bare name) or by the
// path given.
HMODULE LoadFromProgramFolder(const char* name) {
  const char* path = CompleteEnginePath(name);
  return path != nullptr ? LoadLibraryA(path) : 0;
}

}  // namespace

// The host's site: the windowless in-place site and the client site.
class FlashSite final : public IOleInPlaceSiteWindowless, public IOleClientSite {
 public:
  // The Hold is paired with one Unhold: from Release when the last reference goes, or from the
  // host itself if it has detached the site. The count starts at 0, so the creator must call
  // AddRef.
  explicit FlashSite(FlashHost* host) : host_(host) { host_->Hold(); }

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    // There are two COM bases, each with its own IUnknown, so the casts decide which pointer goes
    // out. IUnknown is answered from the in-place base, the same on each query, as COM identity
    // requires.
    if (SameIid(iid, IID_IUnknown) || SameIid(iid, IID_IOleWindow) || SameIid(iid, IID_IOleInPlaceSite) ||
        SameIid(iid, IID_IOleInPlaceSiteEx) || SameIid(iid, IID_IOleInPlaceSiteWindowless) ||
        SameIid(iid, DIID_IShockwaveFlashEvents))
      *out = static_cast<IOleInPlaceSiteWindowless*>(this);
    else if (SameIid(iid, IID_IOleClientSite))
      *out = static_cast<IOleClientSite*>(this);
    else
      return E_NOTIMPL;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return static_cast<ULONG>(++count_); }
  ULONG Release() override {
    // Kept in a local because the member is gone after the delete.
    int32_t left = --count_;
    if (left == 0) {
      if (host_ != nullptr) host_->Unhold();
      delete this;
    }
    return static_cast<ULONG>(left);
  }
  // The control may hold its own reference and outlive the host's; from here on callbacks find a
  // null host and do nothing.
  void Detach() { host_ = nullptr; }

  // IOleWindow
  HRESULT GetWindow(HWND*) override { return E_FAIL; }
  HRESULT ContextSensitiveHelp(BOOL) override { return S_OK; }
  // IOleInPlaceSite
  HRESULT CanInPlaceActivate() override { return S_OK; }
  HRESULT OnInPlaceActivate() override { return S_OK; }
  HRESULT OnUIActivate() override { return S_OK; }
  HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position, LPRECT clip,
                           LPOLEINPLACEFRAMEINFO info) override {
    // There is no frame or document window to offer. Position and clip are both the movie's
    // rectangle, or an empty one after Detach.
    if (frame != nullptr) *frame = nullptr;
    if (document != nullptr) *document = nullptr;
    RECT movie = host_ != nullptr ? host_->movie_rect() : RECT{};
    if (position != nullptr) *position = movie;
    if (clip != nullptr) *clip = movie;
    if (info != nullptr) {
      // The caller sets cb to the size of its structure, so it is kept across the clearing.
      UINT size = info->cb;
      *info = OLEINPLACEFRAMEINFO{};
      info->cb = size;
    }
    return S_OK;
  }
  HRESULT Scroll(SIZE) override { return S_OK; }
  HRESULT OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT OnInPlaceDeactivate() override { return S_OK; }
  HRESULT DiscardUndoState() override { return S_OK; }
  HRESULT DeactivateAndUndo() override { return S_OK; }
  HRESULT OnPosRectChange(LPCRECT) override { return S_OK; }
  // IOleInPlaceSiteEx
  HRESULT OnInPlaceActivateEx(BOOL*, DWORD) override { return S_OK; }
  HRESULT OnInPlaceDeactivateEx(BOOL) override { return S_OK; }
  // S_FALSE turns the request down without reporting an error.
  HRESULT RequestUIActivate() override { return S_FALSE; }
  // IOleInPlaceSiteWindowless
  HRESULT CanWindowlessActivate() override { return S_OK; }
  // Mouse capture is never granted; the host passes mouse messages in by itself.
  HRESULT GetCapture() override { return S_FALSE; }
  HRESULT SetCapture(BOOL) override { return S_FALSE; }
  HRESULT GetFocus() override { return S_OK; }
  HRESULT SetFocus(BOOL) override { return S_OK; }
  // No device context is given out, so the control cannot paint through the site; its picture is
  // fetched by DrawTo.
  HRESULT GetDC(LPCRECT, DWORD, HDC*) override { return E_INVALIDARG; }
  HRESULT ReleaseDC(HDC) override { return E_INVALIDARG; }
  // The rectangle is ignored: any change marks the whole movie, and TakeRedraw reports the full
  // rectangle.
  HRESULT InvalidateRect(LPCRECT, BOOL) override {
    if (host_ != nullptr) host_->RequestRedraw();
    return S_OK;
  }
  HRESULT InvalidateRgn(HRGN, BOOL) override {
    if (host_ != nullptr) host_->RequestRedraw();
    return S_OK;
  }
  HRESULT ScrollRect(INT, INT, LPCRECT, LPCRECT) override { return S_OK; }
  // Accepts the rectangle without changing it.
  HRESULT AdjustRect(LPRECT rect) override { return rect != nullptr ? S_OK : E_INVALIDARG; }
  // S_FALSE tells the control that no default handling took place.
  HRESULT OnDefWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return S_FALSE; }
  // IOleClientSite
  HRESULT SaveObject() override { return S_OK; }
  HRESULT GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
    if (moniker != nullptr) *moniker = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetContainer(IOleContainer** container) override {
    if (container != nullptr) *container = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT ShowObject() override { return E_NOTIMPL; }
  HRESULT OnShowWindow(BOOL) override { return E_NOTIMPL; }
  HRESULT RequestNewObjectLayout() override { return E_NOTIMPL; }

 private:
  // Private, so that Release is the way to destroy the object and it cannot live on the stack.
  ~FlashSite() = default;
  int32_t count_ = 0;
  FlashHost* host_;
};

// The control's events: FSCommand pairs go to the host's queue.
class FlashEventSink final : public IDispatch {
 public:
  // Takes no Hold yet; Connect does that and records it in connected_.
  explicit FlashEventSink(FlashHost* host) : host_(host) {}

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    if (!SameIid(iid, IID_IUnknown) && !SameIid(iid, IID_IDispatch) && !SameIid(iid, DIID_IShockwaveFlashEvents))
      return E_NOTIMPL;
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return static_cast<ULONG>(++count_); }
  ULONG Release() override {
    int32_t left = --count_;
    if (left == 0) {
      // Runs only if Connect took the Hold and the host has not detached the sink.
      if (host_ != nullptr && connected_) host_->Unhold();
      delete this;
    }
    return static_cast<ULONG>(left);
  }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Only a command with exactly two string arguments is queued; any other shape is dropped, still
  // with S_OK. The strings belong to the caller, so copies go into the queue.
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    switch (id) {
      case kFlashFsCommand:
        // Arguments come last first: the command is the second entry.
        if (host_ != nullptr && params != nullptr && params->cArgs == 2 && params->rgvarg[0].vt == VT_BSTR &&
            params->rgvarg[1].vt == VT_BSTR)
          host_->PushCommand(ToAnsi(params->rgvarg[1].bstrVal), ToAnsi(params->rgvarg[0].bstrVal));
        return S_OK;
      case kFlashOnProgress:
      case kFlashOnReadyStateChange:
        return S_OK;
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

  // Advises the control's event point; false when it has none.
  bool Connect(IUnknown* control) {
    // Taken before the steps that can fail. The host's Release gives back one Hold for an existing
    // sink without asking whether Connect succeeded.
    host_->Hold();
    connected_ = true;
    platform::com::ComRef<IConnectionPointContainer> container;
    if (control == nullptr || FAILED(control->QueryInterface(IID_IConnectionPointContainer, container.Receive())))
      return false;
    if (FAILED(container->FindConnectionPoint(DIID_IShockwaveFlashEvents,
                                              reinterpret_cast<IConnectionPoint**>(point_.Receive()))))
      return false;
    return SUCCEEDED(point_->Advise(static_cast<IDispatch*>(this), &cookie_));
  }
  void Disconnect() {
    // Ends the mutual references: the connection point holds the sink while the sink holds the
    // point.
    if (point_) point_->Unadvise(cookie_);
    point_.Reset();
  }
  void Detach() { host_ = nullptr; }

 private:
  ~FlashEventSink() = default;
  int32_t count_ = 0;
  FlashHost* host_;
  bool connected_ = false;
  platform::com::ComRef<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

// Tries the given library, then the one in the program's folder, then the registered control.
// After a false return the site, the library and COM stay in place until Release. True means that
// the OLE object exists; the narrower interfaces may still be missing, so the other methods test
// for them.
bool FlashHost::Create(const char* library_path) {
  CoInitialize(nullptr);
  com_initialised_ = true;
  if (site_ == nullptr) {
    site_ = new FlashSite(this);
    site_->AddRef();
  }
  if (library_path != nullptr && library_path[0] != 0) library_ = LoadLibraryA(library_path);
  if (library_ == 0) library_ = LoadFromProgramFolder(kFlashLibrary);
  if (library_ != 0) {
    using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);
    // Asking the library for its class factory directly needs no registration of the control. If
    // this route fails, the registered control is not tried.
    auto get_class_object = reinterpret_cast<GetClassObject>(GetProcAddress(library_, "DllGetClassObject"));
    platform::com::ComRef<IClassFactory> factory;
    if (get_class_object == nullptr ||
        FAILED(get_class_object(CLSID_ShockwaveFlash, IID_IClassFactory, factory.Receive())) || !factory ||
        FAILED(factory->CreateInstance(nullptr, IID_IOleObject, ole_object_.Receive())))
      return false;
  } else if (FAILED(CoCreateInstance(CLSID_ShockwaveFlash, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                     ole_object_.Receive()))) {
    return false;
  }
  if (!ole_object_) return false;
  IOleClientSite* client = static_cast<IOleClientSite*>(site_);
  client->AddRef();
  // The site has to be set before the activation verb below, because the control asks its site
  // about windowless activation while that verb runs. The window mode is chosen before it too.
  ole_object_->SetClientSite(client);
  flash_ = ole_object_.Query<IShockwaveFlash>(IID_IShockwaveFlash);
  if (flash_) flash_->put_WMode(Bstr("Transparent").get());
  ole_object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, client, 0, 0, nullptr);
  client->Release();
  // Queried after activation. When it is null, mouse messages and rectangles are simply not passed
  // on.
  windowless_ = ole_object_.Query<IOleInPlaceObjectWindowless>(IID_IOleInPlaceObjectWindowless);
  if (flash_) view_ = flash_.Query<IViewObject>(IID_IViewObject);
  sink_ = new FlashEventSink(this);
  sink_->AddRef();
  sink_->Connect(ole_object_.get());
  return true;
}

void FlashHost::SetQuality(int level) {
  static const char* const kLevels[] = {"Low", "Medium", "High"};
  // Levels outside 0 to 2 are ignored, which also keeps the table index in range.
  if (flash_ && level >= 0 && level <= 2) flash_->put_Quality2(Bstr(kLevels[level]).get());
}

void FlashHost::Play() {
  if (flash_) flash_->Play();
}

bool FlashHost::LoadMovie(const char* path, int32_t width, int32_t height, HWND window, int32_t dib_width,
                          int32_t dib_height) {
  if (!flash_) return false;
  flash_->put_Movie(Bstr(path).get());
  // A paused host loads the movie without starting it; Resume plays it when the count returns to
  // 0.
  if (pause_count_ == 0 && FAILED(flash_->Play())) return false;
  movie_size_ = SIZE{width, height};
  movie_rect_ = RECT{0, 0, width, height};
  // Without a bitmap size, the bitmap takes the movie's size.
  if (dib_width == 0 || dib_height == 0) dib_width = width, dib_height = height;
  CreateDib(window, dib_width, dib_height);
  if (windowless_) windowless_->SetObjectRects(&movie_rect_, &movie_rect_);
  // Commands still queued from the previous movie must not reach readers of the new one.
  commands_.clear();
  state_ = kPlaying;
  return true;
}

void FlashHost::CreateDib(HWND window, int32_t width, int32_t height) {
  if (window == 0) return;
  // The device context is made once and reused; later calls replace only the bitmap.
  if (!dc_) {
    dc_.Reset(CreateCompatibleDC(platform::user::WindowDC(window).get()));
    if (!dc_) return;
    SetMapMode(dc_.get(), MM_TEXT);
    SetBkColor(dc_.get(), RGB(255, 255, 255));
    SetBkMode(dc_.get(), TRANSPARENT);
  }
  // An unchanged size keeps the present bitmap and its pixels.
  if (dib_ && dib_size_.cx == width && dib_size_.cy == height) return;
  void* bits = nullptr;
  platform::gdi::OwnedObject dib(CreateTopDownDibSection(dc_.get(), width, height, 32, &bits));
  // On failure the earlier bitmap, if any, stays selected and in use.
  if (!dib) return;
  // The new bitmap is selected before the assignment below destroys the old one, since GDI does
  // not delete a bitmap that is selected into a device context.
  HGDIOBJ replaced = SelectObject(dc_.get(), dib.get());
  // Only the first replaced object is the context's own bitmap; later ones are earlier DIBs.
  // Release needs the original to put it back.
  if (replaced_bitmap_ == 0) replaced_bitmap_ = replaced;
  dib_ = std::move(dib);
  bits_ = bits;
  dib_size_ = SIZE{width, height};
}

bool FlashHost::DrawTo(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, bool fill) {
  if (!view_) return false;
  // Without a target the movie goes to the host's own bitmap at its origin, and the position given
  // is ignored.
  if (dc == 0) {
    dc = dc_.get();
    x = y = 0;
  }
  if (w == 0 || h == 0) w = movie_size_.cx, h = movie_size_.cy;
  // Right and bottom are edges, not sizes: x 10, y 20, w 100, h 50 gives 10, 20, 110, 70.
  RECT bounds{x, y, x + w, y + h};
  // The movie is set to transparent, so without the fill old pixels show wherever it draws
  // nothing.
  if (fill) FillRect(dc, &bounds, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return SUCCEEDED(view_->Draw(DVASPECT_CONTENT, 1, nullptr, nullptr, 0, dc, &bounds, nullptr, nullptr, 0));
}

// Returns 0 when a playing movie is found to have ended, and 1 otherwise. The end is reported
// once: the next call sees kFinished and answers 1. A failed query counts as an end.
int FlashHost::CheckFinished() {
  if (state_ != kPlaying) return 1;
  VARIANT_BOOL playing = VARIANT_FALSE;
  if (flash_ && SUCCEEDED(flash_->get_Playing(&playing)) && playing != VARIANT_FALSE) return 1;
  state_ = kFinished;
  return pause_count_ != 0 ? 1 : 0;
}

int FlashHost::TakeRedraw(RECT* rect) {
  if (rect != nullptr) *rect = movie_rect_;
  // Reading clears the flag, so several invalidations between two calls give one redraw. The
  // rectangle is filled in even when the answer is 0.
  return std::exchange(redraw_, 0) != 0 ? 1 : 0;
}

// Pauses nest: two calls need two Resumes before the movie plays again. A finished movie still
// counts them, which keeps the pairs balanced, but its state stays kFinished.
void FlashHost::Pause() {
  bool first = pause_count_++ == 0;
  if (state_ == kFinished) return;
  state_ = kPaused;
  if (first && flash_) flash_->StopPlay();
}

void FlashHost::Resume() {
  // Each call must match an earlier Pause; an extra one would take the count to -1, and the next
  // Pause would no longer see 0 and stop the movie.
  if (--pause_count_ == 0 && state_ != kFinished) {
    state_ = kPlaying;
    Play();
  }
}

void FlashHost::PushCommand(std::string command, std::string args) {
  commands_.emplace_back(std::move(command), std::move(args));
}

// Hands out commands in the order they arrived. A null output drops that half, yet the whole pair
// leaves the queue.
bool FlashHost::PopCommand(std::string* command, std::string* args) {
  if (commands_.empty()) return false;
  if (command != nullptr) *command = std::move(commands_.front().first);
  if (args != nullptr) *args = std::move(commands_.front().second);
  commands_.pop_front();
  return true;
}

bool FlashHost::IsPlaying() {
  VARIANT_BOOL playing = VARIANT_FALSE;
  return flash_ && SUCCEEDED(flash_->IsPlaying(&playing)) && playing != VARIANT_FALSE;
}

void FlashHost::StopPlaying() {
  if (flash_) flash_->put_Playing(VARIANT_FALSE);
}

void FlashHost::Back() {
  if (!flash_) return;
  flash_->Back();
  // Play follows the move so that the movie runs on from its new place; Rewind, Forward and
  // GotoFrame do the same.
  flash_->Play();
}

void FlashHost::Rewind() {
  if (!flash_) return;
  flash_->Rewind();
  flash_->Play();
}

void FlashHost::Forward() {
  if (!flash_) return;
  flash_->Forward();
  flash_->Play();
}

void FlashHost::GotoFrame(long frame) {
  if (!flash_) return;
  flash_->GotoFrame(frame);
  flash_->Play();
}

namespace {
// A long the control answers, or -1.
template <typename Getter>
long AskLong(IShockwaveFlash* flash, Getter getter) {
  long value = -1;
  // The getter is a pointer to one of the interface's methods, which lets one function serve the
  // four queries below. A missing control gives -1, just as a failed call does.
  if (flash == nullptr || FAILED((flash->*getter)(&value))) return -1;
  return value;
}
}  // namespace

long FlashHost::CurrentFrame() { return AskLong(flash_.get(), &IShockwaveFlash::CurrentFrame); }
long FlashHost::TotalFrames() { return AskLong(flash_.get(), &IShockwaveFlash::get_TotalFrames); }
long FlashHost::FrameNum() { return AskLong(flash_.get(), &IShockwaveFlash::get_FrameNum); }
long FlashHost::PercentLoaded() { return AskLong(flash_.get(), &IShockwaveFlash::PercentLoaded); }

long FlashHost::GetBackgroundColor() {
  long colour = 0;
  // A 0 may be black or may mean that the control gave no answer.
  return flash_ && SUCCEEDED(flash_->get_BackgroundColor(&colour)) ? colour : 0;
}

void FlashHost::SetBackgroundColor(long colour) {
  if (flash_) flash_->put_BackgroundColor(colour);
}

bool FlashHost::IsLooping() {
  VARIANT_BOOL loop = VARIANT_FALSE;
  return flash_ && SUCCEEDED(flash_->get_Loop(&loop)) && loop == VARIANT_TRUE;
}

void FlashHost::SetLoop(bool loop) {
  // VARIANT_TRUE is -1, not 1, so the bool is translated and not passed directly; IsLooping
  // compares with the same constant.
  if (flash_) flash_->put_Loop(loop ? VARIANT_TRUE : VARIANT_FALSE);
}

void FlashHost::CallFrame(const char* target, int frame) {
  if (flash_) flash_->TCallFrame(Bstr(target).get(), frame);
}

void FlashHost::CallLabel(const char* target, const char* label) {
  if (flash_) flash_->TCallLabel(Bstr(target).get(), Bstr(label).get());
}

void FlashHost::SetVariable(const char* name, const char* value) {
  if (flash_) flash_->SetVariable(Bstr(name).get(), Bstr(value).get());
}

std::string FlashHost::GetVariable(const char* name) {
  BSTR value = nullptr;
  if (!flash_ || FAILED(flash_->GetVariable(Bstr(name).get(), &value))) return std::string();
  // The control hands over ownership of the returned string, so it is copied and then freed. A
  // failed call and an empty value both come back as an empty string.
  return TakeAnsi(value);
}

std::string FlashHost::CurrentLabel(const char* target) {
  BSTR label = nullptr;
  if (!flash_ || FAILED(flash_->TCurrentLabel(Bstr(target).get(), &label))) return std::string();
  return TakeAnsi(label);
}

namespace {
LPARAM PointParameter(int32_t x, int32_t y) {
  // Packs y into the high word and x into the low one: x 10, y 20 gives 0x0014000A. The mask stops
  // the sign bits of a negative x from spilling into y.
  return static_cast<LPARAM>(static_cast<uint32_t>(y) << 16 | (static_cast<uint32_t>(x) & 0xFFFF));
}
}  // namespace

void FlashHost::SendMouseMove(int32_t x, int32_t y) { SendWindowMessage(WM_MOUSEMOVE, 0, PointParameter(x, y)); }
// The 1 is MK_LBUTTON, the flag for a left button held down.
void FlashHost::SendMouseDown(int32_t x, int32_t y) { SendWindowMessage(WM_LBUTTONDOWN, 1, PointParameter(x, y)); }
void FlashHost::SendMouseUp(int32_t x, int32_t y) { SendWindowMessage(WM_LBUTTONUP, 0, PointParameter(x, y)); }

LRESULT FlashHost::SendWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  // The control has no window to send to, so the message goes through its windowless interface;
  // without one the result is 0.
  if (windowless_) windowless_->OnWindowMessage(message, wparam, lparam, &result);
  return result;
}

// Undoes Create and LoadMovie in an order that matters: bitmap, interfaces, sink, OLE object,
// site, library, COM. Members are cleared on the way, so a second call finds nothing left to free.
void FlashHost::Release() {
  // Puts the context's original bitmap back so that the DIB is no longer selected when it is
  // deleted.
  if (dc_ && replaced_bitmap_ != 0) SelectObject(dc_.get(), replaced_bitmap_);
  replaced_bitmap_ = 0;
  dib_.Reset();
  dc_.Reset();
  bits_ = nullptr;
  dib_size_ = SIZE{};
  view_.Reset();
  windowless_.Reset();
  flash_.Reset();
  if (sink_ != nullptr) {
    sink_->Disconnect();
    // A detached sink no longer calls Unhold itself, so the call below gives back its Hold exactly
    // once, even if the control keeps the sink alive. The site is handled in the same way.
    sink_->Detach();
    sink_->Release();
    sink_ = nullptr;
    Unhold();
  }
  if (ole_object_) {
    // Closed while the site is still set, then separated from it, then dropped.
    ole_object_->Close(OLECLOSE_NOSAVE);
    ole_object_->SetClientSite(nullptr);
    ole_object_.Reset();
  }
  if (site_ != nullptr) {
    site_->Detach();
    site_->Release();
    site_ = nullptr;
    Unhold();
  }
  // Unloaded only after the host's interface pointers are gone, because their code lives in this
  // library.
  if (library_ != 0) FreeLibrary(library_);
  library_ = 0;
  commands_.clear();
  if (com_initialised_) CoUninitialize();
  com_initialised_ = false;
}

// Asks the registered control, not a library from the program's folder; 0 means that it could not
// be created or gave no version.
double GetFlashPlayerVersion() {
  CoInitialize(nullptr);
  double version = 0;
  platform::com::ComRef<IOleObject> object;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShockwaveFlash, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                 object.Receive()))) {
    auto flash = object.Query<IShockwaveFlash>(IID_IShockwaveFlash);
    long word = 0;
    // The major version is in the high word, so 0x000B8000 gives 11.5.
    if (flash && SUCCEEDED(flash->FlashVersion(&word))) version = word / 65536.0;
  }
  CoUninitialize();
  return version;
}

}  // namespace doudizhu::engine
