/*
 * A GUI element that shows a web page in a hosted browser window. Because that window is separate
 * from the element, each size, show and drag event is passed on to it, and Place computes its
 * rectangle from the element's screen position and the insets.
 */
#include "chess/controls/html_view.h"

#include <algorithm>

namespace chess::controls {

const EngineTypeInfo uiHtmlView::kTypeInfo = {"uiHtmlView", sizeof(uiHtmlView), &GUI::kTypeInfo};
const EngineTypeInfo* uiHtmlView::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiHtmlView::OnCreate(int32_t, int32_t) { return hosted_.Make(GetShellWindow(), &events_) ? TRUE : FALSE; }

BOOL uiHtmlView::Navigate(const char* url) {
  if (url == nullptr || *url == '\0') return FALSE;
  if (GetBrowser() != nullptr) GetBrowser()->Navigate(url);
  // The size stays; the window is placed again.
  SetSize(GetWidth(), GetHeight());
  return TRUE;
}

// Only stores the values; they take effect at the next Place, for instance through OnSize.
void uiHtmlView::SetInsets(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  insetLeft_ = left;
  insetTop_ = top;
  insetRight_ = right;
  insetBottom_ = bottom;
}

void uiHtmlView::Place(int32_t width, int32_t height, int32_t dx, int32_t dy) {
  if (GetHostWindow() == 0) return;
  // A width of 300 with insets of 10 on both sides leaves 280; insets wider than the element give
  // 0, not a negative size.
  const int32_t w = std::max(0, width - insetLeft_ - insetRight_);
  const int32_t h = std::max(0, height - insetTop_ - insetBottom_);
  hosted_.PlaceWindow(GetScreenX() + dx + insetLeft_, GetScreenY() + dy + insetTop_, w, h);
  if (GetBrowser() != nullptr) GetBrowser()->Move(0, 0, w, h);
}

void uiHtmlView::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  Place(width, height, 0, 0);
}

void uiHtmlView::OnShow(BOOL visible) {
  GUI::OnShow(visible);
  hosted_.Show(visible);
}

void uiHtmlView::OnParentShow(BOOL visible) {
  GUI::OnParentShow(visible);
  hosted_.ParentShown(visible, IsVisible());
}

void uiHtmlView::OnDragging(POINT* delta) {
  GUI::OnDragging(delta);
  // A null delta counts as no movement.
  Place(GetWidth(), GetHeight(), delta != nullptr ? delta->x : 0, delta != nullptr ? delta->y : 0);
}

}  // namespace chess::controls
