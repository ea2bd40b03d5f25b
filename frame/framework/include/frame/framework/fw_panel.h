// The framework panel: built from a layout group's record. Until the
// configured panels exist it places only the game view (kind 9).
#pragma once

#include "frame/core/control_config.h"
#include "frame/framework/adapter.h"

namespace frame {

class FWPanel : public adapter::Element {
 public:
  // The group's record; false without one.
  bool SetConfig(const ControlConfig* group);
  // Adds the game view where the group's kind-9 record places it; false
  // when the view cannot be added.
  bool CreateChildren(adapter::Element* game_view);
  // Places the panel in its parent and the game view in the panel.
  void Layout(int32_t parent_width, int32_t parent_height);
  // A new group's record: the panel is laid out again; false without one.
  bool Rebuild(const ControlConfig* group);
  const ControlConfig* config() const { return group_; }

 private:
  const ControlConfig* group_ = nullptr;
  adapter::Element* game_view_ = nullptr;
};

}  // namespace frame
