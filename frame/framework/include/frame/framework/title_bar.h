// The title bar (kind 12, "CfgTitleBar"), the HTML view (kind 3,
// "HtmlView") and the animation panel (kind 13, "CfgAni") of the
// configured panels.
#pragma once

#include "frame/framework/adapter.h"
#include "frame/framework/config_panel.h"

namespace frame {

// Drags the borderless game window, toggles it between the whole work area
// and the normal client size centred in the work area (both measured from
// the work area's top-left corner), and closes it by its close button.
class TitleBar : public ConfigPanel {
 public:
  // Shows the restore button while maximised and the maximise button
  // otherwise; moves the window only when the state changes. 1.
  int SetMaximized(int maximized);
  int IsMaximized() const { return maximized_; }

  BOOL OnCreate(int32_t width, int32_t height) override;
  // A press drags the window, a double click toggles the state.
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  // The close button closes the game window; the rest is ConfigPanel's.
  LRESULT OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  int maximized_ = 0;
};

// A native "static" child window "AD" of the game window with a registered
// browser, one pixel inside the element, shown and hidden with it and with
// its panel. The browser is released before the window when the view goes.
class HtmlView : public adapter::Element {
 public:
  ~HtmlView() override;

  // 0 for a null or empty url; else the build's browser navigates (Silent
  // on) and the window is placed again. 1.
  int Navigate(const char* url);
  // From the panel: hidden with it; shown only when the view is visible.
  virtual void ShowHosted(BOOL visible);
  HWND host_window() const { return host_window_; }

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;
  void OnDragged() override;

 private:
  HWND host_window_ = 0;
  adapter::AdBrowser browser_;
};

// A ConfigPanel with an animation look; nothing of its own.
class AnimationPanel : public ConfigPanel {};

}  // namespace frame
