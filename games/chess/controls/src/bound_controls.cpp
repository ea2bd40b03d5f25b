#include "chess/controls/bound_controls.h"

#include "platform/user/winuser.h"

namespace chess::controls {

bool BoundGui::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr || parent == nullptr) return false;
  SetCfg(cfg);
  const bool made = CreateOrRenew(*cfg, parent, 0, [&] {
    return cfg->GetRes().empty()
               ? Create(cfg->GetCaption().c_str(), 0, 0, parent, 0) != FALSE
               : CreateWithAnimation(cfg->GetCaption().c_str(), cfg->GetRes().c_str(), 0, 0, parent, 0) != FALSE;
  });
  return made && AttachCreated(parent, true, true);
}

bool BoundButton::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr || parent == nullptr) return false;
  SetCfg(cfg);
  if (!CreateOrRenew(*cfg, parent, ::chess::engine::uiButton::kFrames,
                     [&] { return Create(cfg->GetCaption().c_str(), cfg->GetRes().c_str(), parent) != FALSE; }))
    return false;
  if (static_cast<ButtonCfg*>(cfg)->Flag()) {
    static const HCURSOR hand = LoadCursorA(0, IDC_HAND);
    SetCursor(hand);
  }
  return AttachCreated(parent, false, false);
}

bool BoundStyleCtrl::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr || parent == nullptr) return false;
  SetCfg(cfg);
  if (!CreateOrRenew(*cfg, parent, 0, [&] {
        return CreateWithAnimation(cfg->GetCaption().c_str(), cfg->GetRes().c_str(), 0, 0, parent, 0) != FALSE;
      }))
    return false;
  SetStyle(static_cast<StyleCtrlCfg*>(cfg)->Flag() ? 1 : 0);
  return AttachCreated(parent, false, false);
}

}  // namespace chess::controls
