// The small popup shown while a downloaded lobby update waits for the lobby
// to end and is installed: the "install" skin's border and watermark, one
// status line and a progress bar, on the kit's host window.
#pragma once

#include "update/qrlib/Controls/QrBorder.h"
#include "update/qrlib/Controls/TextWidget.h"
#include "update/qrlib/Widget/HostWnd.h"
#include "update/qrlib/Widget/Widget.h"

#include <string>

namespace update::patchmanager {

class InstallWaitPanel : public qrlib::HostWnd {
 public:
  static constexpr int kWidth = 265;
  static constexpr int kHeight = 61;

  // The hidden popup owned by `owner`, on top of the z-order, centred.
  bool Create(HWND owner);

  void SetStatusText(const std::string& text);
  const std::string& status() const { return status_; }
  // The bar is shown exactly when `maximum` is not 0; a position outside
  // 0 .. maximum keeps the previous one.
  void SetProgress(int position, int maximum);
  qrlib::BarWidget* bar() const { return bar_; }

  BOOL OnCreateWidgets() override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

 private:
  qrlib::QrBorder* border_ = nullptr;
  qrlib::TextWidget* text_ = nullptr;
  qrlib::BarWidget* bar_ = nullptr;
  std::string status_ = "等待大厅退出...";
};

}  // namespace update::patchmanager
