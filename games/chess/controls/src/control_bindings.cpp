#include "chess/controls/control_bindings.h"

namespace chess::controls {

bool BoundNumber::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateFramed(
      cfg, parent, false, [&] { return CreatePlain(*cfg, parent); }, [&] { CreateDigits(cfg->GetRes().c_str()); });
}

bool BoundZoomBack::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateFramed(cfg, parent, false, [&] { return CreatePlain(*cfg, parent); });
}

bool BoundPushButton::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateFramed(cfg, parent, false, [&] {
    return CreateOrRenew(*cfg, parent, cfg->GetRes(), 0,
                         [&] { return Create(cfg->GetCaption().c_str(), cfg->GetRes().c_str(), parent) != FALSE; });
  });
}

bool BoundClock::CreateSelf(GuiCfg* cfg, GUI* parent) {
  return CreateFramed(cfg, parent, false, [&] {
    const ClockFields& f = static_cast<ClockCfg*>(cfg)->fields();
    SetStyle({cfg->GetRes(), f.resNum, f.ptNum.x, f.ptNum.y, f.effect, static_cast<uint32_t>(f.time)});
    return CreatePlain(*cfg, parent);
  });
}

}  // namespace chess::controls
