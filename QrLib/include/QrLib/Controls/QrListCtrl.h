// Report-style list with a skinned header: the list paints double-buffered
// on a fixed background, keeps a hot row, answers a settable row height and
// keeps the sort column and direction; the header paints skin images and
// white text at a settable height.
#pragma once

#include "platform/mfc/afxcmn.h"

namespace QrLib {

class SkinDC;
struct SkinImage;
class SkinFrame;


class QrHeaderCtrl : public CHeaderCtrl {
 public:
  // Looks up "ListCtrl.HeadCtrl.StartHover", "...SpanHover", "...EndHover".
  void LoadSkin();
  // 0 keeps the header's own height.
  void SetHeight(int height) { m_height = height; }
  int Height() const { return m_height; }

  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;

 private:
  int m_height = 0;
  SkinImage* m_start = nullptr;
  SkinImage* m_span = nullptr;
  SkinImage* m_end = nullptr;
};

class QrListCtrl : public CListCtrl {
 public:
  // Sorts by the sort column and direction; the base does nothing.
  virtual void Sort() {}
  // Called with the new hot row (-1: none) before the rows are repainted.
  virtual void OnHotRowChanged(int row) { (void)row; }

  // Stores the height and makes the list view ask for it again.
  void SetRowHeight(int height);
  CWnd* GetParentWindow() const { return GetParent(); }

  int RowHeight() const { return m_rowHeight; }
  int HotRow() const { return m_hotRow; }
  int SortColumn() const { return m_sortColumn; }
  bool Ascending() const { return m_ascending; }
  int ClientWidth() const { return m_clientWidth; }

  COLORREF m_background = RGB(228, 230, 235);

  BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;

 private:
  LRESULT CustomDraw(NMLVCUSTOMDRAW* cd) const;
  void ColumnClicked(int column);

  int m_rowHeight = 0;
  int m_hotRow = -1;
  int m_clientWidth = 0;
  bool m_ascending = false;
  int m_sortColumn = 0;
};

}  // namespace QrLib
