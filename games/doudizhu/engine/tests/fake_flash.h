// A fake Flash control for the tests: registered in the layer's COM
// registry as the control's class, it plays when told, reports itself playing
// until the test says otherwise, draws its frame as a red rectangle and sends
// FSCommand events on request.
#pragma once

#include "doudizhu/engine/flash/flash_host.h"
#include "platform/com/objbase.h"
#include "platform/user/winuser.h"

#include <cstring>
#include <string>
#include <vector>

namespace doudizhu::engine::test {

// Copies the text, so the stored string outlives the caller's BSTR. COM treats a null BSTR as an
// empty string, and so does this.
inline std::u16string Text(BSTR text) { return text != nullptr ? std::u16string(text) : std::u16string(); }

// The control: plays when told, reports itself playing until the test says
// otherwise, draws its frame as a red rectangle.
class FakeFlash final : public IOleObject,
                        public IShockwaveFlash,
                        public IOleInPlaceObjectWindowless,
                        public IViewObject,
                        public IConnectionPointContainer,
                        public IConnectionPoint {
 public:
  // The newest fake still alive. A test can reach the control through it when other code has
  // created the object.
  static inline FakeFlash* latest = nullptr;
  FakeFlash() { latest = this; }

  // Each interface is a separate base with its own address, so the pointer must be cast to the
  // exact base before it goes out as void. IUnknown is answered through IOleObject each time,
  // because COM compares objects by that one pointer. IDispatch goes through IShockwaveFlash.
  HRESULT QueryInterface(REFIID iid, void** out) override {
    auto same = [&](REFIID other) { return std::memcmp(&iid, &other, sizeof(GUID)) == 0; };
    if (same(IID_IUnknown) || same(IID_IOleObject))
      *out = static_cast<IOleObject*>(this);
    else if (same(IID_IShockwaveFlash) || same(IID_IDispatch))
      *out = static_cast<IShockwaveFlash*>(this);
    else if (same(IID_IOleInPlaceObjectWindowless))
      *out = static_cast<IOleInPlaceObjectWindowless*>(this);
    else if (same(IID_IViewObject))
      *out = static_cast<IViewObject*>(this);
    else if (same(IID_IConnectionPointContainer))
      *out = static_cast<IConnectionPointContainer*>(this);
    else
      return *out = nullptr, E_NOINTERFACE;
    // The reference belongs to the caller. An unknown id has returned above with a null pointer
    // and takes no reference.
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++count; }
  ULONG Release() override {
    // The count is kept in a local because the member can't be read after the delete.
    ULONG left = --count;
    if (left == 0) {
      // Cleared just when it points here, so the end of an older fake doesn't hide a newer one.
      if (latest == this) latest = nullptr;
      delete this;
    }
    return left;
  }
  // IOleObject
  HRESULT SetClientSite(IOleClientSite* client) override {
    // The new site gains its reference before the old one loses its own. Setting the same site
    // again therefore can't drop it to zero in between.
    if (client != nullptr) client->AddRef();
    if (site != nullptr) site->Release();
    site = client;
    return S_OK;
  }
  // Like many methods here, this uses the comma operator to record the call and return S_OK in one
  // statement.
  HRESULT Close(DWORD) override { return ++closed, S_OK; }
  HRESULT DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override { return last_verb = verb, S_OK; }
  HRESULT Update() override { return S_OK; }
  HRESULT SetExtent(DWORD, SIZEL*) override { return S_OK; }
  // IDispatch
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  // IShockwaveFlash
  HRESULT get_TotalFrames(long* frames) override { return *frames = 12, S_OK; }
  // The flag changes through Play, StopPlay, put_Playing or a direct write by the test; no time
  // passes in the fake, so a movie doesn't end by itself.
  HRESULT get_Playing(VARIANT_BOOL* p) override { return *p = playing ? VARIANT_TRUE : VARIANT_FALSE, S_OK; }
  HRESULT put_Playing(VARIANT_BOOL p) override { return playing = p != VARIANT_FALSE, S_OK; }
  HRESULT get_BackgroundColor(long* c) override { return *c = 0x123456, S_OK; }
  HRESULT put_BackgroundColor(long) override { return S_OK; }
  HRESULT get_Loop(VARIANT_BOOL* l) override { return *l = loop, S_OK; }
  HRESULT put_Loop(VARIANT_BOOL l) override { return loop = l, S_OK; }
  HRESULT put_Movie(BSTR path) override { return movie = Text(path), S_OK; }
  HRESULT get_FrameNum(long* f) override { return *f = 3, S_OK; }
  HRESULT Play() override { return ++plays, playing = true, S_OK; }
  HRESULT Back() override { return S_OK; }
  HRESULT Forward() override { return S_OK; }
  HRESULT Rewind() override { return S_OK; }
  HRESULT StopPlay() override { return ++stops, playing = false, S_OK; }
  HRESULT GotoFrame(long) override { return S_OK; }
  HRESULT CurrentFrame(long* f) override { return *f = 3, S_OK; }
  HRESULT IsPlaying(VARIANT_BOOL* p) override { return get_Playing(p); }
  HRESULT PercentLoaded(long* p) override { return *p = 100, S_OK; }
  HRESULT FlashVersion(long* v) override { return *v = 0x00090000, S_OK; }
  HRESULT put_WMode(BSTR mode) override { return wmode = Text(mode), S_OK; }
  HRESULT put_Quality2(BSTR q) override { return quality = Text(q), S_OK; }
  // The new string belongs to the caller, who has to free it with SysFreeString.
  HRESULT TCurrentLabel(BSTR, BSTR* label) override { return *label = SysAllocString(u"intro"), S_OK; }
  HRESULT SetVariable(BSTR, BSTR) override { return S_OK; }
  HRESULT GetVariable(BSTR, BSTR* value) override { return *value = SysAllocString(u"42"), S_OK; }
  HRESULT TCallFrame(BSTR, int) override { return S_OK; }
  HRESULT TCallLabel(BSTR, BSTR) override { return S_OK; }
  // IOleInPlaceObjectWindowless
  HRESULT GetWindow(HWND*) override { return E_FAIL; }
  HRESULT ContextSensitiveHelp(BOOL) override { return S_OK; }
  // The rectangle is copied through the pointer, so the position must not be null. The clip
  // rectangle is ignored.
  HRESULT SetObjectRects(LPCRECT position, LPCRECT) override { return rect = *position, S_OK; }
  HRESULT OnWindowMessage(UINT message, WPARAM, LPARAM lparam, LRESULT* result) override {
    // The result 7 is a marker: a test can tell whether the answer of the control made its way
    // back to the sender of the message.
    last_message = message, last_lparam = lparam, *result = 7;
    return S_OK;
  }
  // IViewObject
  HRESULT Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECT bounds, LPCRECT, BOOL (*)(ULONG_PTR),
               ULONG_PTR) override {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, bounds, red);
    DeleteObject(red);
    return S_OK;
  }
  // IConnectionPointContainer and IConnectionPoint
  HRESULT FindConnectionPoint(REFIID, IConnectionPoint** point) override {
    *point = static_cast<IConnectionPoint*>(this);
    // The fake is its own connection point, whichever event interface is asked for, and the
    // pointer handed out carries a reference.
    AddRef();
    return S_OK;
  }
  HRESULT Advise(IUnknown* unknown, DWORD* cookie) override {
    // The query stores the sink and takes a reference to it, which is held until Unadvise or the
    // destructor. There is room for one sink.
    unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&sink));
    *cookie = 77;
    return S_OK;
  }
  HRESULT Unadvise(DWORD cookie) override {
    // Kept so that a test can compare it with the 77 that Advise gave out.
    unadvised = cookie;
    if (sink != nullptr) sink->Release();
    // Set to null so that the destructor doesn't release the sink again.
    sink = nullptr;
    return S_OK;
  }

  // Sends an FSCommand event with these arguments (last argument first).
  HRESULT Event(std::vector<VARIANT> arguments) {
    // Needs an earlier Advise, because the sink is called without a check. The parameters point
    // into the vector, which stays alive until the call returns.
    DISPPARAMS params{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    HRESULT result = sink->Invoke(kFlashFsCommand, IID_IUnknown, 0, 1, &params, nullptr, nullptr, nullptr);
    // Copying a VARIANT copies the string pointer, not the text. Event therefore takes over the
    // strings, and the caller must not clear them again.
    for (VARIANT& argument : arguments) VariantClear(&argument);
    return result;
  }

  // Starts at 0, so whoever creates a fake has to take the first reference.
  ULONG count = 0;
  IOleClientSite* site = nullptr;
  IDispatch* sink = nullptr;
  bool playing = false;
  VARIANT_BOOL loop = VARIANT_FALSE;
  int plays = 0, stops = 0, closed = 0;
  LONG last_verb = 0;
  DWORD unadvised = 0;
  UINT last_message = 0;
  LPARAM last_lparam = 0;
  RECT rect{};
  std::u16string movie, wmode, quality;

 private:
  // Private, so a fake can't live on the stack or be deleted from outside; it ends through
  // Release.
  ~FakeFlash() {
    if (site != nullptr) site->Release();
    if (sink != nullptr) sink->Release();
  }
};

inline HRESULT CreateFake(REFIID iid, void** out) {
  // The temporary reference keeps the object alive during the query: the count goes 0, 1, 2 and
  // back to 1, which is the caller's. If the interface is refused, it goes 0, 1, 0 and the fake
  // deletes itself.
  auto* fake = new FakeFlash();
  fake->AddRef();
  HRESULT result = fake->QueryInterface(iid, out);
  fake->Release();
  return result;
}

// The variant owns the new string. Passed to Event, it is freed there by VariantClear.
inline VARIANT Bstr(const char16_t* text) {
  VARIANT v{};
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(text);
  return v;
}

}  // namespace doudizhu::engine::test
