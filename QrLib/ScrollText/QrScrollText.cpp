/*
 * Shows one line of text that slides from right to left in a topmost popup window. Each timer tick
 * moves the shared offset and asks for a repaint, and painting draws the text shifted by that
 * offset. The size handler keeps the client rectangle that a new round starts from.
 */
#include "QrLib/Controls/QrScrollText.h"

#include "QrLib/Painter/SkinDC.h"
#include "QrLib/Utility/KitWindow.h"

#include <cstring>

namespace QrLib {
namespace {

constexpr const char* kClassName = "QrScrollText";

}  // namespace

QrScrollText::QrScrollText() = default;

BOOL QrScrollText::Create(CWnd* parent) {
  if (!RegisterKitClass(kClassName, CS_SAVEBITS)) return FALSE;
  return CreateKitWindow(this, WS_EX_TOPMOST, kClassName, nullptr, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                         0, 0, 0, parent ? parent->m_hWnd : 0);
}

int QrScrollText::OnCreate(LPCREATESTRUCTA cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  LOGFONTA lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "Tahoma");
  font_.CreateFontIndirect(&lf);
  return 0;
}

void QrScrollText::OnTimer(UINT_PTR id) {
  if (id != kTimer) return;
  // With text_width 100 and step 2, the offset runs down to -102, and the next tick puts the text
  // back at the right edge of the client area.
  if (offset < -text_width) {
    offset = client_.right - client_.left;
  } else {
    offset -= step;
  }
  Invalidate(FALSE);
}

void QrScrollText::OnPaint() {
  CPaintDC paint(this);
  SkinDC dc(&paint, TRUE);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_3DLIGHT));
  dc.Rectangle(&client);
  HGDIOBJ old = dc.SelectObject(font_.GetSafeHandle());
  CRect box = client;
  box.OffsetRect(offset, 0);
  dc.SetTextColor(text_colour);
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(text, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc.SelectObject(old);
}

// Painting fills the whole client area, so erasing first would only add flicker.
BOOL QrScrollText::OnEraseBkgnd(CDC*) { return TRUE; }

void QrScrollText::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  GetClientRect(&client_);
  Invalidate(FALSE);
}

void QrScrollText::OnMouseMove(UINT, CPoint) {}
void QrScrollText::OnLButtonDown(UINT, CPoint) {}

}  // namespace QrLib
