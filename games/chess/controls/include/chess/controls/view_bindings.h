// The bound classes of the HTML, rich-text and rotated-text nodes.
#pragma once

#include "chess/controls/bound_controls.h"
#include "chess/controls/control_cfgs.h"
#include "chess/controls/html_view.h"
#include "chess/controls/rich_view.h"

namespace chess::controls {

// "HtmlView" (7): a plain element, its insets ("HtmlOffset" left and top,
// "HtmlEndOffset" right and bottom), then the "URL" page when one is given.
class BoundHtmlView : public Bound<uiHtmlView> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// "RichView" (8): the "HtmlFile" template, then a plain element; the view's
// own before-navigate check stays.
class BoundRichView : public Bound<uiRichView> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// "AngleFont" (10): from "Res" when given, else plain (the append line on
// refusal); it shows no tip and passes no child notification on.
class BoundAngleFont : public Bound<uiAngleFontDraw> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
  void OnMouseEnter() override { uiAngleFontDraw::OnMouseEnter(); }
  void OnMouseLeave() override { uiAngleFontDraw::OnMouseLeave(); }
  BOOL OnUpdate(float seconds) override {
    const BOOL result = uiAngleFontDraw::OnUpdate(seconds);
    RestWithBase<BoundAngleFont, uiAngleFontDraw>();
    return result;
  }
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override {
    return uiAngleFontDraw::OnNotify(sender, code, wparam, lparam);
  }
};

}  // namespace chess::controls
