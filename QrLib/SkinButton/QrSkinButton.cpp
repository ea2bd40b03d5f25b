/*
 * Draws a push button entirely from images, one for each state. Mouse tracking keeps a hover flag,
 * a change of it repaints the parent's area below and then the button, and DrawItem picks the
 * image from the item state and that flag.
 */
#include "QrLib/Controls/QrSkinButton.h"

#include "QrLib/Painter/SkinDC.h"

namespace QrLib {

void QrSkinButton::SetImages(const char* normal, const char* hover, const char* pressed, const char* inactive) {
  auto& manager = SkinImageManager::Instance();
  auto find = [&manager](const char* name) { return name && *name ? manager.GetImage(name) : nullptr; };
  normal_image_ = find(normal);
  hover_image_ = find(hover);
  pressed_image_ = find(pressed);
  inactive_image_ = find(inactive);
  for (SkinImage* image : {normal_image_, hover_image_, pressed_image_, inactive_image_}) {
    if (image) {
      // The button takes the size of the first image found, in the order normal, hover, pressed,
      // inactive.
      SetWindowPos(nullptr, 0, 0, image->width, image->height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
  }
}

void QrSkinButton::MakeOwnerDrawn() { SetButtonStyle((GetButtonStyle() & 0xF4) | BS_OWNERDRAW, TRUE); }

void QrSkinButton::PreSubclassWindow() {
  MakeOwnerDrawn();
  CButton::PreSubclassWindow();
}

int QrSkinButton::OnCreate(LPCREATESTRUCTA cs) {
  int result = CButton::OnCreate(cs);
  MakeOwnerDrawn();
  return result;
}

void QrSkinButton::OnMouseMove(UINT flags, CPoint point) {
  // Windows ends the tracking when the pointer leaves, so OnMouseLeave clears the flag and the
  // next move starts it again. A failed request is retried on the next move.
  if (!tracking_) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = m_hWnd;
    track.dwHoverTime = 1;
    tracking_ = TrackMouseEvent(&track) != FALSE;
  }
  CButton::OnMouseMove(flags, point);
}

void QrSkinButton::OnMouseHover(UINT, CPoint) {
  hover_ = true;
  RedrawOverParent();
}

void QrSkinButton::OnMouseLeave() {
  hover_ = false;
  tracking_ = false;
  RedrawOverParent();
}

void QrSkinButton::RedrawOverParent() {
  if (CWnd* parent = GetParent()) {
    CRect rect;
    GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    parent->RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
  }
  Invalidate(FALSE);
}

void QrSkinButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  SkinImage* image = normal_image_;
  // Pressed wins over disabled, and disabled over hover. A state without an image draws nothing.
  if (dis->itemState & ODS_SELECTED) {
    image = pressed_image_;
  } else if (dis->itemState & ODS_DISABLED) {
    image = inactive_image_;
  } else if (hover_) {
    image = hover_image_;
  }
  if (!image) return;
  SkinDC dc(dis->hDC, FALSE);
  dc.DrawImageAt(image, 0, 0, 255);
}

BOOL QrSkinButton::OnEraseBkgnd(CDC*) { return TRUE; }

}  // namespace QrLib
