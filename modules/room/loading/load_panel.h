// The room's status panel while it connects and loads: a skinned host
// window with one line of text followed by animated dots and, during batch
// transfers, a progress bar ("LoadPanel.*" images).
#pragma once

#include <string>

#include "QrLib/Widget/Controls/BarWidget.h"
#include "QrLib/Widget/Controls/ButtonWidget.h"
#include "QrLib/Widget/Controls/PictureWidget.h"
#include "QrLib/Widget/HostWnd.h"
#include "room_views.h"

namespace TableRoomOne {

class LoadPanel : public QrLib::HostWnd {
 public:
  static constexpr UINT_PTR kDotsTimer = 2004;
  static constexpr UINT_PTR kRedrawTimer = 2005;
  static constexpr UINT kTextFormat = 34853;  // centred both ways, one line, no prefix, ellipsis
  static constexpr int kWidth = 269;
  static constexpr int kHeight = 60;

  LoadPanel();
  ~LoadPanel() override;

  // A hidden child of `parent` (or a popup without one) of 269 x 60.
  BOOL Create(HWND parent);
  BOOL OnCreateWidgets() override;
  // Shows with both timers (re)started and an immediate redraw; hides with
  // both stopped.
  void Show(BOOL show);
  // The base text (null: empty); the bar shown for a total other than 0,
  // with range 0..total and position done. 1.
  int SetState(const char* text, int total, int done);

  void OnTimer(UINT_PTR id) override;
  void OnSize(UINT type, int cx, int cy) override;

  const std::string& BaseText() const { return base_text_; }
  const std::string& Dots() const { return dots_; }
  QrLib::ButtonWidget& TextWidget() { return text_; }
  QrLib::BarWidget& Bar() { return bar_; }

 private:
  void Redraw();

  QrLib::ButtonWidget text_;
  QrLib::PictureWidget picture_;
  QrLib::BarWidget bar_;
  std::string base_text_;
  std::string dots_;
};

// The controller's loading view over the panel: a text shows the panel
// when it is hidden (a shown panel keeps its dots running), Hide hides it.
class LoadPanelView : public LoadingPanel {
 public:
  void Attach(LoadPanel* panel) { panel_ = panel; }
  void ShowText(const char* text, uint32_t range, uint32_t position) override;
  void Hide() override;

 private:
  LoadPanel* panel_ = nullptr;
};

}  // namespace TableRoomOne
