/*
 * Creates the controls for three node types, each by handing CreateFramed the step that makes the
 * control from its node.
 */
#include "chess/controls/view_bindings.h"

namespace chess::controls {

bool BoundHtmlView::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateFramed(
      cfg, parent, false, [&] { return CreatePlain(*cfg, parent); }, NoStep{},
      [&] {
        const HtmlViewFields& f = static_cast<HtmlViewCfg*>(cfg)->fields();
        SetInsets(f.htmlOffset.x, f.htmlOffset.y, f.htmlEndOffset.x, f.htmlEndOffset.y);
        Navigate(f.url.c_str());
      });
}

bool BoundRichView::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateFramed(cfg, parent, false, [&] {
    // The file name has to be in place before CreatePlain, since no later step here loads the
    // page.
    SetHtmlFile(static_cast<RichViewCfg*>(cfg)->fields().htmlFile);
    return CreatePlain(*cfg, parent);
  });
}

bool BoundAngleFont::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateFramed(cfg, parent, true, [&] { return CreateFromRes(*cfg, parent); });
}

}  // namespace chess::controls
