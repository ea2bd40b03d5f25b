// The system-message popup: a layered window that slides in at the corner
// of the work area by the taskbar, shows the theme page with the message
// appended (through the HTML allow-list), and slides out after its time.
#pragma once

#include "contacts/frame/QrHtmlView.h"
#include "update/qrlib/Controls/ButtonWidget.h"
#include "update/qrlib/Controls/QrBorder.h"
#include "update/qrlib/Widget/HostWnd.h"

#include <string>

namespace contacts {

inline constexpr UINT_PTR kPopupStepTimer = 209187;
inline constexpr UINT_PTR kPopupHideTimer = 209188;
inline constexpr UINT kPopupViewId = 3311;

enum class TaskbarSide { kBottom, kTop, kLeft, kRight };
TaskbarSide FindTaskbarSide(SIZE screen, const RECT& work_area);
// Where a window of `size` starts and ends while showing (hiding swaps them).
void PopupPoints(TaskbarSide side, const RECT& work_area, SIZE size, POINT* start, POINT* end);
// The popup's size for a page of `document` at the requested size.
SIZE PopupSize(SIZE document, SIZE requested);

class QrSysMsgWnd : public update::qrlib::HostWnd {
 public:
  bool CreatePopup(HWND owner);
  bool LoadPage(const std::string& address, int flags);
  void SetMessage(const std::string& title, const std::string& text, const std::string& link);
  // Shows the popup once the page is complete.
  void Show(SIZE size, bool auto_hide, int display_ms);
  void StartHiding();

  QrHtmlView& View() { return view_; }
  update::qrlib::ButtonWidget& CloseButton() { return close_; }
  update::qrlib::ButtonWidget& DetailButton() { return detail_; }
  SIZE RequestedSize() const { return requested_; }
  int Alpha() const { return alpha_; }
  bool Hiding() const { return hiding_; }
  const std::string& Text() const { return text_; }

  BOOL OnCreateWidgets() override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

 private:
  void OnPageReady(std::string address);
  void OnButton(update::qrlib::ButtonWidget* button);
  void StartAnimation(bool hiding);
  void Step();

  update::qrlib::QrBorder background_;
  update::qrlib::ButtonWidget close_;
  update::qrlib::ButtonWidget detail_;
  QrHtmlView view_;
  std::string title_, text_, link_;
  SIZE requested_{0, 0};
  bool auto_hide_ = false;
  int display_ms_ = 5000;
  POINT start_{}, end_{}, current_{};
  int alpha_ = 0;
  int step_ = 0;
  bool hiding_ = false;
};

}  // namespace contacts
