// The skinned list control: double-buffered paint, hot row, row height,
// custom draw and the sort state.
#include "QrLib/Controls/QrListCtrl.h"

#include "QrLib/Painter/SkinDC.h"

namespace QrLib {

// A list asks for its row height while handling a position change, so this sends one with the
// current size. The resulting WM_MEASUREITEM comes back through OnChildNotify to OnMeasureItem.
void QrListCtrl::SetRowHeight(int height) {
  m_rowHeight = height;
  CRect r;
  GetWindowRect(&r);
  WINDOWPOS pos{m_hWnd, 0, 0, 0, r.Width(), r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER};
  SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void QrListCtrl::OnMeasureItem(int, LPMEASUREITEMSTRUCT mis) {
  if (mis) mis->itemHeight = static_cast<UINT>(m_rowHeight);
}

LRESULT QrListCtrl::CustomDraw(NMLVCUSTOMDRAW* cd) const {
  switch (cd->nmcd.dwDrawStage) {
    // Without this answer the control sends no per-item stage, and the text colour below would not
    // be applied.
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      cd->clrText = RGB(255, 2, 2);
      return CDRF_DODEFAULT;
    default: return 0;
  }
}

// A new column starts ascending and a repeated click reverses it: clicks on 2, 2, 0 sort
// ascending, descending, ascending.
void QrListCtrl::ColumnClicked(int column) {
  if (column != m_sortColumn) {
    m_sortColumn = column;
    m_ascending = true;
  } else {
    m_ascending = !m_ascending;
  }
  Sort();
}

// Receives the messages the list sends to its parent. Returning TRUE ends the handling here, so
// the measure and custom draw answers don't reach the parent's own handlers.
BOOL QrListCtrl::OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  switch (message) {
    case WM_MEASUREITEM:
      OnMeasureItem(static_cast<int>(wparam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lparam));
      *result = TRUE;
      return TRUE;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lparam);
      if (hdr->code == NM_CUSTOMDRAW) {
        *result = CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lparam));
        return TRUE;
      }
      if (hdr->code == LVN_COLUMNCLICK) ColumnClicked(reinterpret_cast<NMLISTVIEW*>(lparam)->iSubItem);
      break;  // the parent still gets the click
    }
    default: break;
  }
  return CListCtrl::OnChildNotify(message, wparam, lparam, result);
}

void QrListCtrl::OnMouseMove(UINT, CPoint point) {
  int row = HitTest(point);
  if (row != m_hotRow) {
    // m_hotRow still holds the old row here and until both rows are invalidated; updating it
    // earlier would leave the old highlight on screen.
    OnHotRowChanged(row);
    CRect r;
    if (row >= 0 && GetItemRect(row, &r, LVIR_BOUNDS)) InvalidateRect(&r, TRUE);
    if (m_hotRow >= 0 && GetItemRect(m_hotRow, &r, LVIR_BOUNDS)) InvalidateRect(&r, TRUE);
    m_hotRow = row;
  }
  Default();
}

void QrListCtrl::OnSize(UINT, int cx, int) {
  m_clientWidth = cx;
  Default();
}

BOOL QrListCtrl::OnMouseWheel(UINT, short, CPoint) {
  Default();
  return TRUE;
}

BOOL QrListCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void QrListCtrl::OnPaint() {
  CPaintDC paint(this);
  SkinDC dc(&paint, TRUE);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_background);
  // The list paints into the DC passed as wParam, on top of the fill that replaces the skipped
  // erase. dc is destroyed before paint, so the buffer reaches the screen before painting ends.
  DefWindowProc(WM_PAINT, static_cast<WPARAM>(dc.m_hDC), 0);
}

}  // namespace QrLib
