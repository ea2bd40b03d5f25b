/*
 * Places the frame panel by its configuration group and hosts the game's view inside it. A group
 * must be set through SetConfig or Rebuild first, since CreateChildren fails and Layout does
 * nothing without one. The group is held as a bare pointer, so the configuration must outlive its
 * use here.
 */
#include "frame/framework/fw_panel.h"

namespace frame {

namespace {

ControlRect PlaceElement(const ControlConfig& config, adapter::Element* element, int32_t parent_width,
                         int32_t parent_height) {
  POINT at = element->GetPosition();
  SIZE size = element->GetSize();
  // The element's present rectangle is the starting point for the placement. A result of 0 or less
  // is set as 1, but the returned rectangle keeps the raw value.
  ControlRect r = PlaceControl(config, parent_width, parent_height,
                               ControlRect{at.x, at.y, static_cast<int>(size.cx), static_cast<int>(size.cy)});
  element->SetPosition(r.x, r.y);
  element->SetSize(r.width > 0 ? r.width : 1, r.height > 0 ? r.height : 1);
  return r;
}

}  // namespace

bool FWPanel::SetConfig(const ControlConfig* group) {
  if (!group) return false;
  group_ = group;
  return true;
}

bool FWPanel::CreateChildren(adapter::Element* game_view) {
  if (!group_) return false;
  game_view_ = game_view;
  if (!game_view_) return true;
  const ControlConfig* place = FindControlConfig(group_, kMatchKind, kKindGameArea, 0, nullptr, nullptr);
  // A group without a game area is no failure: the view is remembered and Rebuild can attach it
  // later.
  if (!place) return true;
  return AddChild(game_view_, 0, 0) != 0;
}

void FWPanel::Layout(int32_t parent_width, int32_t parent_height) {
  if (!group_) return;
  PlaceElement(*group_, this, parent_width, parent_height);
  if (!game_view_ || game_view_->GetParent() != this) return;
  const ControlConfig* place = FindControlConfig(group_, kMatchKind, kKindGameArea, 0, nullptr, nullptr);
  if (!place) return;
  // Read after the panel itself was placed, so the view is fitted to the new size.
  SIZE size = GetSize();
  PlaceElement(*place, game_view_, size.cx, size.cy);
}

bool FWPanel::Rebuild(const ControlConfig* group) {
  if (!group) return false;
  group_ = group;
  // The parent test keeps a view that is already a child from being added twice.
  if (game_view_ && game_view_->GetParent() != this &&
      FindControlConfig(group_, kMatchKind, kKindGameArea, 0, nullptr, nullptr)) {
    AddChild(game_view_, 0, 0);
  }
  return true;
}

}  // namespace frame
