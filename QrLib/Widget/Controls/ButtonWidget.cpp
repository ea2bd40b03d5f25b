#include "QrLib/Widget/Controls/ButtonWidget.h"

#include "QrLib/Painter/SkinDC.h"
#include "Widget/Controls/PropertyImage.h"

namespace QrLib {

ButtonWidget::State ButtonWidget::GetState() const { return IsEnabled() ? mouse_state_ : kDisabled; }

void ButtonWidget::SetMouseState(State state) {
  if (state == mouse_state_) return;
  mouse_state_ = state;
  Invalidate();
}

void ButtonWidget::Draw(SkinDC& dc) {
  static const char* const kImages[] = {"NormalImg", "HoverImg", "PressImg", "DisableImg"};
  const SkinImage* image = PropertyImage(*this, kImages[GetState()]);
  if (image == nullptr) image = PropertyImage(*this, "NormalImg");
  if (image != nullptr) {
    const RECT whole = GetClientRect();
    dc.DrawImageInRect(image, &whole, 255);
  }
  LabelWidget::Draw(dc);
}

void ButtonWidget::OnMouseEnter(const WidgetEvent& event) {
  LabelWidget::OnMouseEnter(event);
  SetMouseState(kHover);
}

void ButtonWidget::OnMouseLeave(const WidgetEvent& event) {
  LabelWidget::OnMouseLeave(event);
  SetMouseState(kNormal);
}

BOOL ButtonWidget::OnButtonDown(const WidgetEvent& event) {
  BOOL accepted = LabelWidget::OnButtonDown(event);
  SetMouseState(kPressed);
  return accepted;
}

void ButtonWidget::OnButtonUp(const WidgetEvent& event, int reserved) {
  LabelWidget::OnButtonUp(event, reserved);
  SetMouseState(kHover);
}

}  // namespace QrLib
