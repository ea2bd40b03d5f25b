// Owner-painted tree view: the platform's tree keeps items, expansion,
// selection and scrolling; the control paints a background and every
// visible item through two virtual operations, keeps a hot item with a hand
// cursor and the geometry of the whole scrolled content. No non-client area.
#pragma once

#include "platform/mfc/afxcmn.h"

namespace QrLib {

class SkinDC;
struct SkinImage;
class SkinFrame;


class QrTreeCtrl : public CTreeCtrl {
 public:
  QrTreeCtrl();

  // The base fills the client rectangle with white.
  virtual void DrawBackground(SkinDC& dc);
  // One visible item; the base draws nothing.
  virtual void DrawItem(SkinDC& dc, HTREEITEM item);

  HTREEITEM HotItem() const { return m_hot; }
  // The scrolled content relative to the client area (from the last WM_SIZE).
  CRect ContentRect() const { return CRect(m_contentLeft, m_contentTop, m_contentLeft + m_contentWidth, m_contentTop + m_contentHeight); }
  const CRect& ClientRect() const { return m_client; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnNcCalcSize(BOOL calc_valid, NCCALCSIZE_PARAMS* params) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;

  HTREEITEM m_hot = nullptr;
  CPoint m_last;
  int m_contentLeft = 0;
  int m_contentWidth = 0;
  int m_contentTop = 0;
  int m_contentHeight = 0;
  CRect m_client;
  HCURSOR m_hand = 0;
  HCURSOR m_arrow = 0;
};

}  // namespace QrLib
