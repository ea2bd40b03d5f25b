// The contacts module's two skinned dialog frames, host windows run from
// the module's empty dialog template 211: QrInputDlg asks for one new
// name, QrMessageDlg is a message box of one to three buttons that also
// serves as a modeless notice window. Results: 1 first button or Enter,
// 2 second button or Escape, 4 third button, 8 close button.
#pragma once

#include "contacts/windows/ContactsControls.h"
#include "update/qrlib/Controls/TextWidget.h"

#include <string>

namespace contacts {

inline constexpr UINT kDialogTemplateId = 211;
enum DialogResult : int { kResultFirst = 1, kResultSecond = 2, kResultThird = 4, kResultClose = 8 };

// "<set>.<item>", or "<set>_1.<item>" for the second skin set.
std::string SkinKey(const char* set, const char* item);

// What both frames share: border, title bar, embossed title, close button,
// the caption strip and the white edit background.
class QrDialogFrame : public update::qrlib::HostWnd {
 public:
  QrDialogFrame(std::string title, HWND owner, COLORREF title_light);
  // Modal run from template 211 of the resource module (0: the program).
  INT_PTR DoModal();
  void SetResourceModule(HINSTANCE module) { module_ = module; }
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

  update::qrlib::QrBorder& FrameBorder() { return border_; }
  update::qrlib::PictureWidget& TitleBar() { return title_bar_; }
  update::qrlib::ButtonWidget& CloseButton() { return close_; }
  const update::qrlib::TextWidget& TitleText(int copy) const { return copy ? title_dark_ : title_light_; }
  bool CompositionOn() const { return composition_; }
  // A button's click: its result.
  void OnButton(update::qrlib::ButtonWidget* button);

 protected:
  // Border, title bar, close button and titles, added in that order.
  void AddFrameWidgets(const std::string& close_prefix);
  void AddTitles();
  void LayoutFrame(int cx, int cy);
  // The window's region: a rectangle of cx + 1 by cy + 1 with 5-pixel round
  // corners, at the client area's place within the window when `at_client`.
  void SetRoundRegion(int cx, int cy, bool at_client);
  void CentreOnOwner();
  virtual void OnResult(int code) = 0;
  // The code of a button of the frame's subclass; 0 when none.
  virtual int CodeOf(update::qrlib::ButtonWidget* button) const = 0;

  std::string title_;
  HWND owner_;
  HINSTANCE module_ = 0;
  bool composition_ = false;
  update::qrlib::QrBorder border_;
  update::qrlib::PictureWidget title_bar_;
  update::qrlib::TextWidget title_light_;
  update::qrlib::TextWidget title_dark_;
  update::qrlib::ButtonWidget close_;
};

class QrInputDlg : public QrDialogFrame {
 public:
  static constexpr int kMaxLength = 29;
  QrInputDlg(std::string title, std::string noun, HWND owner);
  const std::string& GetResult() const { return result_; }
  EditWidget& Edit() { return edit_; }
  update::qrlib::ButtonWidget& OkButton() { return ok_; }
  update::qrlib::ButtonWidget& CancelButton() { return cancel_; }

  BOOL OnCreateWidgets() override;
  BOOL OnInitHostDialog() override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  void OnResult(int code) override;
  int CodeOf(update::qrlib::ButtonWidget* button) const override;

  std::string noun_;
  std::string result_;
  EditWidget edit_;
  update::qrlib::TextWidget label_;
  update::qrlib::ButtonWidget ok_;
  update::qrlib::ButtonWidget cancel_;
};

class QrMessageDlg : public QrDialogFrame {
 public:
  static constexpr UINT kTextId = 1333;
  QrMessageDlg(std::string title, int mode, int width, int height, HWND owner);
  void SetText(const std::string& message);
  // Modeless: made once, then shown for each notice.
  BOOL CreateModeless();
  void ShowNotice(const std::string& message, int mode, int width, int height);
  void SetMode(int mode);
  int GetMode() const { return mode_; }
  int LastResult() const { return last_result_; }
  update::qrlib::ButtonWidget& Button(int index) { return index == 0 ? first_ : index == 1 ? second_ : third_; }
  HWND TextWindow() const { return text_.m_hWnd; }

  BOOL OnCreateWidgets() override;
  BOOL OnInitHostDialog() override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  void OnResult(int code) override;
  int CodeOf(update::qrlib::ButtonWidget* button) const override;
  void ApplyMode();
  void LayoutButtons(int cx, int cy);

  std::string message_;
  int mode_;
  int width_, height_;
  int last_result_ = 0;
  CStatic text_;
  platform::gdi::OwnedObject text_font_;
  update::qrlib::ButtonWidget first_;
  update::qrlib::ButtonWidget second_;
  update::qrlib::ButtonWidget third_;
};

}  // namespace contacts
