// The creation entries of the control kinds whose classes the configured
// panels do not know themselves: HtmlView (3), UserList (6), RichView (8),
// TitleBar (12), AnimationPanel (13), ItemCase (14) and ItemView (15). Each
// entry says how a control of its kind is made and gives the panels the
// kind's own operations. The framework's defaults are in control_kinds.cpp,
// which the issues bringing these classes fill in; a kind whose entry cannot
// make a control fails a panel's build like a control that cannot be
// created. Tests put stand-ins in with SetControlKindEntry.
#pragma once

#include <functional>

#include "frame/core/control_config.h"
#include "frame/framework/adapter.h"

namespace frame {

struct ControlKindEntry {
  // A new control of the kind, not created yet (the panel creates it); null
  // when none can be made. For the panel kinds (12 to 15) it must be a
  // ConfigPanel.
  std::function<adapter::Element*()> make;
  // HtmlView: after the common steps, with the configured URL.
  std::function<int(adapter::Element*, const char* url)> navigate;
  // HtmlView and RichView: the panel's visibility for the native window.
  std::function<void(adapter::Element*, BOOL visible)> show_hosted;
  // HtmlView and RichView: the panel was dragged (empty: the control's
  // OnDragged).
  std::function<void(adapter::Element*)> moved;
  // UserList: the configuration before it is appended (false fails), its
  // own children after the common steps (false fails), and their end when
  // the panel releases it.
  std::function<bool(adapter::Element*, const ControlConfig*)> set_config;
  std::function<bool(adapter::Element*)> create_children;
  std::function<void(adapter::Element*)> destroy_children;
  // UserList: the panel's skin flag, before its own children are made.
  std::function<void(adapter::Element*, bool skin)> set_skin;
  // TitleBar: after it is built, SetMaximized with IsMaximized.
  std::function<int(adapter::Element*)> is_maximized;
  std::function<int(adapter::Element*, int maximized)> set_maximized;
};

// Whether a kind takes its control from an entry (3, 6, 8, 12 to 15).
bool IsEntryKind(int kind);
// The framework's own entry of a kind; an empty one for a kind whose class
// has not come yet and for a kind that is no entry kind.
ControlKindEntry DefaultControlKindEntry(int kind);
// The entry the panels use (the default until replaced); an empty one for a
// kind that is no entry kind.
const ControlKindEntry& ControlKindEntryOf(int kind);
// Replaces the entry of an entry kind and gives back the previous one
// (another kind: nothing, an empty entry back).
ControlKindEntry SetControlKindEntry(int kind, ControlKindEntry entry);

}  // namespace frame
