// A label with state images: the image of its state ("NormalImg",
// "HoverImg", "PressImg", "DisableImg"; a missing one falls back to
// "NormalImg") stretched over the widget, then the text in the label's font,
// colour and format.
#pragma once

#include "QrLib/Widget/Controls/LabelWidget.h"

namespace QrLib {

class ButtonWidget : public LabelWidget {
 public:
  enum State { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };

  void Draw(SkinDC& dc) override;
  void OnMouseEnter(const WidgetEvent& event) override;
  void OnMouseLeave(const WidgetEvent& event) override;
  BOOL OnButtonDown(const WidgetEvent& event) override;
  void OnButtonUp(const WidgetEvent& event, int reserved) override;

  // Disabled whenever the widget is, else the mouse's state.
  State GetState() const;

 private:
  void SetMouseState(State state);
  State mouse_state_ = kNormal;
};

}  // namespace QrLib
