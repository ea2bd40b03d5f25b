// The owner-painted tree control.
#include "QrLib/Controls/QrTreeCtrl.h"

#include "QrLib/Painter/SkinDC.h"

#include <algorithm>

namespace QrLib {

QrTreeCtrl::QrTreeCtrl() : m_hand(LoadCursorA(0, IDC_HAND)), m_arrow(LoadCursorA(0, IDC_ARROW)) {}

void QrTreeCtrl::DrawItem(SkinDC&, HTREEITEM) {}

BOOL QrTreeCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void QrTreeCtrl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}

void QrTreeCtrl::OnLButtonDblClk(UINT, CPoint) { Default(); }

void QrTreeCtrl::OnSize(UINT, int, int) {
  Default();
  GetClientRect(&m_client);
  SCROLLINFO info{};
  if (GetScrollInfo(SB_HORZ, &info, SIF_RANGE | SIF_POS)) {
    m_contentLeft = -info.nPos;
    m_contentWidth = std::max(info.nMax + 1, m_client.Width());
  } else {
    m_contentLeft = m_client.left;
    m_contentWidth = m_client.Width();
  }
  if (GetScrollInfo(SB_VERT, &info, SIF_RANGE | SIF_POS)) {
    int max = info.nMin == 0 && info.nMax == 100 ? 0 : info.nMax;
    int h = static_cast<int>(GetItemHeight());
    m_contentTop = -(h * info.nPos);
    int needed = (h + 1) * (max + 2);
    m_contentHeight = needed > m_client.Height() ? needed : m_client.Height();
  } else {
    m_contentTop = m_client.top;
    m_contentHeight = m_client.Height();
  }
}

void QrTreeCtrl::OnMouseMove(UINT, CPoint point) {
  Default();
  m_last = point;
  CRect text;
  bool had_text = m_hot && GetItemRect(m_hot, &text, TRUE);
  HTREEITEM under = HitTest(point);
  if (under != m_hot) {
    m_hot = under;
    Invalidate(TRUE);
  }
  ::SetCursor(had_text && text.PtInRect(point) ? m_hand : m_arrow);
}

void QrTreeCtrl::DrawBackground(SkinDC& dc) {
  CRect client;
  GetClientRect(&client);
  CBrush white(RGB(255, 255, 255));
  dc.FillRect(&client, &white);
}

void QrTreeCtrl::OnPaint() {
  CPaintDC paint(this);
  SkinDC dc(&paint, TRUE);
  DrawBackground(dc);
  CRect client;
  GetClientRect(&client);
  for (HTREEITEM item = GetFirstVisibleItem(); item; item = GetNextVisibleItem(item)) {
    CRect r;
    GetItemRect(item, &r, FALSE);
    if (r.top > client.bottom) break;
    DrawItem(dc, item);
  }
}

}  // namespace QrLib
