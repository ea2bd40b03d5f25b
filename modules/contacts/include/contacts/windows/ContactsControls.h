// The contacts module's small skinned controls and helpers: the font
// cache, parent backgrounds, the compositor queries (absent on this layer,
// so the fallbacks run), the skinned menu's colour set, the animated
// picture, the skinned edit field and the toolbar of image buttons.
#pragma once

#include "QrLib/Controls/QrSkinMenu.h"
#include "platform/gdi/owned.h"
#include "platform/mfc/afxcmn.h"
#include "update/qrlib/Controls/ButtonWidget.h"
#include "update/qrlib/Controls/QrBorder.h"
#include "update/qrlib/Widget/HostWnd.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace contacts {

// True when the environment variable SKIN_INDEX is "1" (the second skin set).
bool SecondSkinSet();

// Fonts of the face "宋体" by height key (0: the default, height -12),
// made from DEFAULT_GUI_FONT's description, anti-aliased; deleted with the cache.
class FontCache {
 public:
  static FontCache& Instance();
  HFONT GetFont(int key);
  size_t Size() const { return fonts_.size(); }

 private:
  FontCache();
  std::unordered_map<int, platform::gdi::OwnedObject> fonts_;
};

// The parent's background under a control: the theme library's function
// when there is one, else WM_ERASEBKGND to the parent with the DC's origin
// moved to the control's place. `clip` (optional) limits the drawing.
void DrawParentBackground(HWND control, HDC dc, const RECT* clip = nullptr);
// DwmSetWindowAttribute (non-client rendering disabled), when available.
void DisableNcRendering(HWND window);
bool IsDwmCompositionEnabled();
// The contacts colours of the skinned menu for the skin set of SKIN_INDEX.
void ApplyMenuColours(QrLib::QrSkinMenu& menu);

// An animated picture (frames of one bitmap) with an optional caption.
class QrAnimCtrl : public CStatic {
 public:
  static constexpr UINT_PTR kFrameTimer = 1;
  QrAnimCtrl() = default;
  // Frames `frame_width` wide cut from a bitmap of the resource module;
  // `mask` (-1: none) is transparent. 0 on failure.
  BOOL LoadFrames(UINT bitmap_id, int frame_width, COLORREF mask, BOOL auto_size);
  // Takes the list (owned), stops, resizes, repaints.
  void SetImageList(std::unique_ptr<CImageList> list, BOOL auto_size);
  // 0 without frames or when running; a non-zero interval replaces the stored one.
  BOOL Start(UINT interval = 0);
  // 0 when not running; else back to frame 0, repainted at once.
  BOOL Stop();
  void SetText(const std::string& text);
  const std::string& GetText() const { return caption_; }
  void SetBackgroundColour(COLORREF colour) { background_ = colour; }
  void SetResourceModule(HINSTANCE module) { module_ = module; }

  int GetFrame() const { return frame_; }
  int GetFrameCount() const { return frames_; }
  bool IsRunning() const { return running_; }
  SIZE GetWholeSize() const { return whole_; }

  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

 private:
  void Resize();
  void Paint();

  std::unique_ptr<CImageList> images_;
  int frames_ = 0;
  int frame_ = 0;
  bool running_ = false;
  UINT interval_ = 500;
  COLORREF background_ = static_cast<COLORREF>(-1);
  std::string caption_;
  platform::gdi::OwnedObject font_;
  SIZE frame_size_{0, 0};
  SIZE whole_{0, 0};
  BOOL auto_size_ = 1;
  HINSTANCE module_ = 0;
};

class EditWidget;

// The edit window of an EditWidget (class "QrEdit": the "EDIT" class again
// with a white background): mouse and focus messages go to the widget too.
class QrEditWnd : public CWnd {
 public:
  explicit QrEditWnd(EditWidget* widget) : widget_(widget) {}
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

 private:
  EditWidget* widget_;
  bool tracking_ = false;
};

// A skinned field around a real edit window: the ".normal" or ".hover"
// image of its prefix in nine parts, hover while the mouse is over it or
// the edit has the focus.
class EditWidget : public update::qrlib::Widget {
 public:
  EditWidget();
  ~EditWidget() override;
  // The edit window as a child of the host over the widget; false without a host.
  BOOL Create(DWORD style, int font_height);
  void SetSkin(const std::string& prefix, int left, int top, int right, int bottom);
  // A text, or (below 0x10000) the id of a string of the resource module.
  void SetCueBanner(const char* text_or_id);
  void SetResourceModule(HINSTANCE module) { module_ = module; }
  HWND GetEditWindow() const { return edit_ ? edit_->m_hWnd : 0; }
  bool IsHover() const { return hover_; }

  void Draw(update::qrlib::SkinDC& dc) override;
  void OnSize(const RECT& old_rect, const RECT& new_rect) override;
  void OnRefresh() override;
  // From the edit window.
  void OnEditMessage(UINT message);

 private:
  void SetHover(bool hover);
  std::unique_ptr<QrEditWnd> edit_;
  std::string prefix_;
  const QrLib::SkinImage* normal_ = nullptr;
  const QrLib::SkinImage* hover_image_ = nullptr;
  int margins_[4] = {0, 0, 0, 0};
  bool hover_ = false;
  platform::gdi::OwnedObject font_;
  HINSTANCE module_ = 0;
};

// A bar of image buttons laid out from the right; a click posts WM_COMMAND
// (command id, the button's parameter) to the owner.
class QrToolbar : public update::qrlib::HostWnd {
 public:
  QrToolbar() = default;
  ~QrToolbar() override;
  BOOL Create(const RECT& rect, LPCSTR title, DWORD style, DWORD ex_style, HWND owner);
  int AddButton(const std::string& tooltip, const std::string& prefix, UINT id, LPARAM lparam);
  update::qrlib::ButtonWidget* GetButton(int index) const { return entries_.at(index).button.get(); }
  const update::qrlib::QrBorder& Background(int set) const { return set ? second_ : first_; }

  BOOL OnCreateWidgets() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;

 private:
  struct Entry {
    LPARAM lparam;
    WORD id;
    std::string tooltip;
    std::unique_ptr<update::qrlib::ButtonWidget> button;
  };
  void Layout();
  void OnButtonClick(update::qrlib::ButtonWidget* button);

  HWND owner_ = 0;
  update::qrlib::QrBorder first_;
  update::qrlib::QrBorder second_;
  std::vector<Entry> entries_;
};

}  // namespace contacts
