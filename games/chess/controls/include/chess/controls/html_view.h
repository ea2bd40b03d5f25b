// A web page over an element: the client's browser in a "static" child
// window "AD" of the shell window, placed over the element inside its
// insets and shown and hidden with it.
#pragma once

#include "chess/controls/hosted_browser.h"
#include "chess/engine/gui.h"

#include <cstdint>

namespace chess::controls {

using ::chess::engine::EngineTypeInfo;
using ::chess::engine::GUI;

class uiHtmlView : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;

  // 0 for a null or empty address; else the page opens and the window is
  // placed again. 1.
  BOOL Navigate(const char* url);
  // The browser window's insets from the element's left, top, right and
  // bottom edges.
  void SetInsets(int32_t left, int32_t top, int32_t right, int32_t bottom);
  HWND GetHostWindow() const { return hosted_.window(); }
  ::chess::WEBImplement* GetBrowser() const { return hosted_.browser(); }

  // The window and the browser; 0 when either cannot be made.
  BOOL OnCreate(int32_t width, int32_t height) override;
  // The window over the element inside the insets, the browser filling it.
  void OnSize(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;
  void OnParentShow(BOOL visible) override;
  // The window goes where the drag takes the element.
  void OnDragging(POINT* delta) override;

 private:
  // The window for the element at its screen place moved by (dx, dy).
  void Place(int32_t width, int32_t height, int32_t dx, int32_t dy);

  class Events final : public ::chess::WEBImplementEvents {};
  Events events_;
  HostedBrowser hosted_;
  int32_t insetLeft_ = 0, insetTop_ = 0, insetRight_ = 0, insetBottom_ = 0;
};

}  // namespace chess::controls
