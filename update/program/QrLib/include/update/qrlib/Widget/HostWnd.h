// The kit's host window: QrLib's host ("QrUI HostWnd", registered for the
// module instance that creates it) with the refresh message 9913, the
// update build's cursor hook and left double clicks reported with the
// right-button bit, and a list of widgets handed to this host, deleted
// when this host is destroyed.
#pragma once

#include "QrLib/Widget/HostWnd.h"
#include "update/qrlib/Widget/Widget.h"

#include <memory>
#include <vector>

namespace update::qrlib {

using QrLib::RootWidget;

// Sent to a host: its child windows (of a top-level host, or when the long
// parameter is not 0), the host's OnRefresh and every widget's OnRefresh,
// then the whole client area repaints.
inline constexpr UINT kWidgetRefreshMessage = WM_USER + 8889;  // 9913

class HostWnd : public QrLib::HostWnd {
 public:
  HostWnd() = default;
  ~HostWnd() override;

  // The host deletes the widget when it is destroyed (or with this object).
  void Own(QrLib::Widget* widget);
  size_t OwnedCount() const { return owned_.size(); }
  // The host's own refresh slot; nothing here.
  virtual void OnRefresh() {}

  // The host as a dialog of a template of the module: run modally (the
  // EndDialog result; -1 when the template is missing) or made modeless.
  // The dialog window becomes this host at WM_INITDIALOG (the root is made
  // and laid out then), and OnInitHostDialog runs.
  INT_PTR RunDialog(HINSTANCE module, LPCSTR template_name, HWND owner);
  BOOL CreateDialogHost(HINSTANCE module, LPCSTR template_name, HWND owner);
  bool IsDialog() const { return dialog_; }
  bool IsModal() const { return modal_; }
  // Ends a modal run with the result; false when not running modally.
  bool EndModal(INT_PTR result);
  virtual BOOL OnInitHostDialog() { return TRUE; }

  void Lock() override { lock_.Lock(); }
  void Unlock() override { lock_.Unlock(); }

  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnDestroy() override;
#if QRKIT_UPDATE_BUILD
  BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message) override;
#endif

 private:
  void Refresh(WPARAM wparam, LPARAM lparam);
  void DeleteOwned();

  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void AttachDialog(HWND hwnd);

  std::vector<std::unique_ptr<QrLib::Widget>> owned_;
  Lockable lock_;
  bool dialog_ = false;
  bool modal_ = false;
};

// OnRefresh of a widget and then of every widget below it, parents first.
void RefreshWidgets(QrLib::Widget* widget);

}  // namespace update::qrlib
