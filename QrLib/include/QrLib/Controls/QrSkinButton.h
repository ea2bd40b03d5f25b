// An owner-drawn push button whose looks are four skin images: normal,
// hover (the mouse rests on it), pressed and inactive (disabled).
#pragma once

#include "QrLib/Painter/SkinImage.h"
#include "platform/mfc/afxwin.h"

namespace QrLib {

class QrSkinButton : public CButton {
 public:
  // Looks each non-empty name up in the skin image manager and sizes the
  // button to the first image found (normal, hover, pressed, inactive).
  void SetImages(const char* normal, const char* hover, const char* pressed, const char* inactive);
  void DrawItem(LPDRAWITEMSTRUCT dis) override;

  bool IsHover() const { return hover_; }
  bool IsTracking() const { return tracking_; }

 protected:
  void PreSubclassWindow() override;
  int OnCreate(LPCREATESTRUCTA cs) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseHover(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  BOOL OnEraseBkgnd(CDC* dc) override;

 private:
  void MakeOwnerDrawn();
  void RedrawOverParent();

  SkinImage* pressed_image_ = nullptr;
  SkinImage* hover_image_ = nullptr;
  SkinImage* normal_image_ = nullptr;
  SkinImage* inactive_image_ = nullptr;
  bool hover_ = false;
  bool tracking_ = false;
};

}  // namespace QrLib
