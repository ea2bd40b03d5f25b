// The skinned header: its height in the list's layout and its painting.
#include "QrLib/Controls/QrListCtrl.h"

#include "QrLib/Painter/SkinDC.h"

#include <cstdio>

namespace QrLib {

// The base class computes the layout first, then the height is replaced. With m_height 24 the
// header becomes 24 high and the list's rows start at y 24; zero keeps the standard height.
LRESULT QrHeaderCtrl::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = CHeaderCtrl::WindowProc(message, wparam, lparam);
  if (message == HDM_LAYOUT && m_height != 0) {
    auto* layout = reinterpret_cast<HDLAYOUT*>(lparam);
    if (layout && layout->pwpos) layout->pwpos->cy = m_height;
    if (layout && layout->prc) layout->prc->top = m_height;
  }
  return result;
}

BOOL QrHeaderCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

// The image manager owns these pointers, and a name it lacks gives null, which OnPaint tests piece
// by piece.
void QrHeaderCtrl::LoadSkin() {
  auto& images = SkinImageManager::Instance();
  m_start = images.GetImage("ListCtrl.HeadCtrl.StartHover");
  m_span = images.GetImage("ListCtrl.HeadCtrl.SpanHover");
  m_end = images.GetImage("ListCtrl.HeadCtrl.EndHover");
}

void QrHeaderCtrl::OnPaint() {
  CPaintDC paint(this);
  SkinDC dc(&paint, TRUE);
  LOGFONTA lf{};
  lf.lfHeight = 12;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "宋体");
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old_font = dc.SelectObject(&font);
  CRect client;
  GetClientRect(&client);
  if (m_span) dc.StretchImage(m_span, 0, 0, client.Width(), m_span->height);
  const int scroll = ::GetScrollPos(m_hWnd, SB_HORZ);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  for (int i = 0, n = GetItemCount(); i < n; ++i) {
    // The buffer is one byte longer than the limit passed below and starts zeroed, so the text
    // stays terminated for DrawText.
    char text[261] = {};
    HDITEMA item{};
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_ORDER;
    item.pszText = text;
    item.cchTextMax = 260;
    GetItem(i, &item);
    CRect r;
    GetItemRect(i, &r);
    if (r.right < scroll || r.left > client.Width() + scroll) continue;
    if (m_start) dc.StretchImage(m_start, r.left, r.top, m_start->width, m_start->height);
    if (m_start && m_span && m_end) {
      // The drawing order matters: for an item from 100 to 200 with 4 pixel end pieces, the span
      // covers 104 to 200 and the end piece then paints over 196 to 200.
      dc.StretchImage(m_span, r.left + m_start->width, 0, r.right - m_end->width - r.left, m_span->height);
    }
    if (m_end) dc.StretchImage(m_end, r.right - m_end->width, 0, m_end->width, m_end->height);
    // The column format never changes the alignment.
    CRect box(r.left + 6, r.top + 2, r.right - 2, r.bottom - 2);
    dc.DrawText(text, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  // The font is destroyed before dc, and GDI can't delete a font that is still selected.
  dc.SelectObject(old_font);
}

}  // namespace QrLib
