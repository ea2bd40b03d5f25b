// The bound classes of the text, list and clock nodes, each on the
// creation frame of Bound (the node stored, the control made, joined to its
// parent, its flags, the layout) with its type's own steps.
#pragma once

#include "chess/controls/bound_controls.h"
#include "chess/controls/clock.h"
#include "chess/controls/control_cfgs.h"
#include "chess/controls/zoom_back.h"
#include "chess/engine/base_controls.h"

namespace chess::controls {

// "Number" (13): a plain element, then its digits on the "Res" animation
// (creation goes on whatever that gives).
class BoundNumber : public Bound<uiNumber> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// "ZoomBack" (14): a plain element.
class BoundZoomBack : public Bound<uiZoomBack> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// "PushButton" (15): the engine's two-state button on the "Res" look.
class BoundPushButton : public Bound<::chess::engine::uiPushButton> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// "Clock" (20): the style from the node ("Res" the background, "ResNum",
// "PtNum", "Effect", "Time"), then a plain element that builds its parts.
class BoundClock : public Bound<uiClock> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

}  // namespace chess::controls
