// The anti-cheat room's page over the table area: the theme's
// "Theme\PreventCheat\index.html" in a browser placed over the element. Its
// sign-up link is cancelled and becomes the sign-up signal; after each load
// the page is told the chair count (SetChairCount). The page's
// window.external refuses every call.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/controls/style_ctrl.h"
#include "engine/signal/signal.h"
#include "platform/com/oleauto.h"
#include "web/web_host.h"

namespace TableRoomOne {

// window.external of the page: answers only IDispatch and implements nothing.
class RefusingDispatch final : public IDispatch {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override { return --references_; }
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override;
  ULONG references() const { return references_; }

 private:
  std::atomic<ULONG> references_{0};
};

class AntiCheatPage : public engine::uiStyleCtrl, private TLN::WebShellEventsBase {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr const char* kPage = "Theme\\PreventCheat\\index.html";
  static constexpr const char* kSignupPrefix = "tableroom:cmd=signup;";

  ~AntiCheatPage() override;
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnMove(int32_t x, int32_t y) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;

  // Keeps the chair count, loads the page and shows or hides the element.
  void Open(int show, int32_t chairs);

  engine::Signal<>& signup_signal() { return signup_; }
  TLN::IWebShell* shell() const { return shell_.get(); }
  HWND host() const { return host_.get(); }
  IDispatch* external() { return &external_; }
  int32_t chairs() const { return chairs_; }

 private:
  void Place();
  void OnBeforeNavigate2(TLN::IWebShell*, const char* url, int, const char*, const void*, unsigned, const char*,
                         BOOL* cancel) override;
  void OnDocumentComplete(TLN::IWebShell*, const char*) override;

  RefusingDispatch external_;
  engine::Signal<> signup_;
  OwnedWindow host_;
  OwnedWebShell shell_;
  int32_t chairs_ = 0;
};

}  // namespace TableRoomOne
