// The login dialog's combo boxes, painted entirely from the skin images
// "dt.*" (or "dt_1.*" when SKIN_INDEX is "1"), with owner-drawn items 32
// pixels high, a delete button on the selected item of the account list,
// type-ahead completion and key notifications to the owner window. The
// class subclasses the combo box, its edit field and its drop-down list;
// the current control and the previous procedures are module-wide.
#pragma once

#include "platform/mfc/afxwin.h"
#include "platform/mfc/commctrl.h"

#include <cstdint>

namespace signin {

// Sent (not posted) to the owner window.
inline constexpr UINT kComboNotifyMessage = 0x13A0;
inline constexpr WPARAM kComboKey = 1025;  // lParam 0: a key pressed, 1: the text changed
inline constexpr WPARAM kComboEnter = 530;  // lParam the edit window
inline constexpr WPARAM kComboTab = 531;    // lParam the edit window
// WM_COMMAND code after a click on an item's delete button.
inline constexpr WORD kComboDeleteEntry = 1024;

// Kinds the owner sets: a drop-down with edit field, a drop-down list.
inline constexpr int kComboDropDown = 2;
inline constexpr int kComboDropList = 3;

struct ComboPlacement {
  int x, y, width, height;
};

// The combo's own operations, with empty bodies; SkinComboBox overrides them.
class SkinComboBoxBase : public CComboBox {
 public:
  void DrawItem(LPDRAWITEMSTRUCT) override {}
  void MeasureItem(LPMEASUREITEMSTRUCT) override {}
  virtual void SetMousePoint(int, int) {}
  virtual BOOL IsSelected(int) { return FALSE; }
  virtual BOOL DeleteEntry(int) { return FALSE; }
  virtual void OnMouseMove(UINT, int, int) {}
  virtual void OnMouseHover(UINT) {}
  virtual void OnMouseLeave() {}
  virtual BOOL OnListClick(UINT, int, int) { return FALSE; }
  virtual void Paint(HWND) {}
  virtual void MakeCurrent() {}
  virtual void AutoComplete() {}
};

class SkinComboBox : public SkinComboBoxBase {
 public:
  static constexpr int kItemHeight = 32;
  static constexpr int kMaxTextLimit = 256;
  static constexpr RECT kEditRect{4, 5, 185, 17};
  static constexpr COLORREF kDisabledColour = 0xDEE6E2;

  ~SkinComboBox() override;

  // The combo (style | WS_CHILD | WS_VISIBLE | WS_BORDER) in the owner
  // window, subclassed and made current; moved to the placement when given.
  bool Create(DWORD style, int drop_height, HWND owner, const ComboPlacement* placement, UINT id);
  void SetDropHeight(int rows, int row_height, int extra);
  // Selects and keeps the index when there are at least that many items.
  void SelectIndex(int index);
  int GetSelectedIndex() const { return selected_; }
  // 0 normal, 1 hot, 3 disabled.
  void SetDropState(int state) { dropState_ = state; }
  void SetDeleteButtons(BOOL on) { deleteButtons_ = on ? 1 : 0; }
  // 0 to 256; anything else gives 256.
  void SetTextLimit(int n) { textLimit_ = n >= 0 && n <= kMaxTextLimit ? n : kMaxTextLimit; }
  int GetTextLimit() const { return textLimit_; }
  void SetKind(int kind) { kind_ = kind; }
  HWND GetListWindow() const { return list_; }
  HWND GetEditWindow() const { return edit_; }
  int GetDeleteOffset() const { return deleteOffset_; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
  void SetMousePoint(int x, int y) override;
  BOOL IsSelected(int index) override;
  BOOL DeleteEntry(int index) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  void OnMouseHover(UINT flags) override;
  void OnMouseLeave() override;
  BOOL OnListClick(UINT flags, int x, int y) override;
  void Paint(HWND window) override;
  void MakeCurrent() override;
  void AutoComplete() override;

  // The module's current control (the one that last got a message).
  static SkinComboBox* Current();

 private:
  friend LRESULT CALLBACK ComboProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK ListProc(HWND, UINT, WPARAM, LPARAM);

  // The item under a point of the list, or -1.
  int ItemAt(int x, int y, RECT* rect) const;
  bool OnDeleteButton(const RECT& item, int x, int y, int from) const;
  void PaintCombo();
  void PaintList();
  void Send(WPARAM wparam, LPARAM lparam) const;

  HWND list_ = 0;
  HWND edit_ = 0;
  ComboPlacement placement_{};
  int dropHeight_ = 0;
  int dropState_ = 0;
  BOOL tracking_ = FALSE;
  int selected_ = 0;
  int measureHeight_ = kItemHeight;
  int fieldHeight_ = kItemHeight;
  int typed_ = 1;
  int deleteButtons_ = 0;
  int textLimit_ = 32;
  RECT editRect_ = kEditRect;
  int kind_ = kComboDropDown;
  HWND owner_ = 0;
  int deleteOffset_ = 180;
  int deleteState_ = 1;
  POINT mouse_{-1, -1};
  bool completing_ = false;
};

}  // namespace signin
