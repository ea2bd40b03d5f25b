// The skinned header: its height in the list's layout and its painting.
#include "QrLib/Controls/QrListCtrl.h"

namespace QrLib {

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

void QrHeaderCtrl::LoadSkin() {}

void QrHeaderCtrl::OnPaint() { Default(); }

}  // namespace QrLib
