// The configured control panel: an element that turns one record of
// FrameworkConfig.xml (a layout group, or a nested "CfgGui" and the panels
// derived from it) into live controls of the 16 kinds, records them per
// kind by ID, places them by their records, forwards button clicks and
// edit-box Enter to the framework, finds controls by the match flags and
// keeps hosted browser views in step with its visibility and drags.
// Released children go to the kinds' pools (control_pool.h), so a rebuilt
// panel reuses the same objects.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "frame/core/control_config.h"
#include "frame/framework/adapter.h"

namespace frame {

// The suffix of the looks a skinned panel asks for.
inline constexpr char kSkinSuffix[] = "_New";

// Places and sizes a control in its parent by a record (PlaceControl's
// rules over the parent's size): moved first, then sized (a dimension of 0
// or less keeps the control's). False without a control, a record or a
// parent.
bool ApplyControlConfig(adapter::Element* control, const ControlConfig* config);

// Kinds a panel builds a control for (1 to 10, 12 to 15); 0, 11 and 16 are
// skipped.
bool IsBuiltKind(int kind);
// The kinds whose control is a ConfigPanel (10, 12 to 15).
bool IsPanelKind(int kind);

class ConfigPanel : public adapter::Element {
 public:
  ConfigPanel();
  // Only the tables are emptied: the children go with the element tree.
  ~ConfigPanel() override;

  // --- the panel's virtual operations, in their order ---
  // Gives the flag to every HtmlView and RichView child (their
  // show_hosted entry) and to every nested CfgGui panel (recursively); not
  // to the title-bar, animation and props panels.
  virtual void ShowHostedViews(BOOL visible);
  // Keeps the record (not copied: it must outlive the panel); false for null.
  virtual bool SetConfig(const ControlConfig* config);
  // Releases the children, then builds one control per child record of a
  // built kind, in order; false at the first child that cannot be made,
  // configured, appended or built (the children made so far stay appended
  // and recorded, the panel is not placed) and without a record. Then the
  // panel is placed by its own record and lays its children out.
  virtual bool CreateChildren();
  // Every child goes to its kind's pool (alpha 255 on all frames, hidden,
  // detached), a nested panel's children first, a player list's own
  // children destroyed; the game view is only detached. Nothing without a
  // record.
  virtual void ReleaseChildren();
  // Places every recorded control by the records of its kind and ID.
  virtual void LayoutChildren();
  // SetConfig, ReleaseChildren, CreateChildren, the panel's own placement
  // and LayoutChildren; false when SetConfig or CreateChildren fails.
  virtual bool Reload(const ControlConfig* config);

  // The panel when its own record matches, else the first child control
  // that matches (kinds 1 to 8 only when `kind` is theirs; the panel kinds
  // 10, 12 to 15 are searched through their own FindControl); null without
  // a record or a match. Flags kMatchKind, kMatchId, kMatchKeyword,
  // kMatchCaption; none never matches.
  adapter::Element* FindControl(int flags, int kind, int id, const char* keyword, const char* caption);
  // The control recorded under an ID for a kind, or null.
  adapter::Element* GetControl(int kind, int id) const;
  // Controls recorded for a kind.
  size_t CountRecorded(int kind) const;
  // The control recorded for a kind at a position in ascending ID order,
  // or null.
  adapter::Element* RecordedAt(int kind, size_t index) const;
  // The controls this panel appended, in the order it built them (second
  // controls of a duplicate ID included).
  std::vector<adapter::Element*> BuiltControls() const;
  const ControlConfig* config() const { return config_; }
  // The skin flag of the next builds: set, the configured looks of
  // pictures (kind 1 with a Res), buttons (2), style controls (4) and
  // animation panels (13) take the suffix "_New", the user list's bars too;
  // nested panels build with the flag they are given here. Kept across
  // rebuilds (a Reload builds with it).
  void SetSkin(bool skin) { skin_ = skin; }
  bool skin() const { return skin_; }

  // --- element operations ---
  // Only LayoutChildren.
  void OnSize(int32_t width, int32_t height) override;
  // Tells every HtmlView, RichView and nested CfgGui child that it moved.
  void OnDragged() override;
  // Only ShowHostedViews.
  void OnShow(BOOL visible) override;
  // 528 from a button child and 514 from an edit child go to
  // GameFramework::OnControlEvent with the child's kind name, ID and
  // keyword; 0 always.
  LRESULT OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  struct Built {
    int kind;
    adapter::Element* control;
  };
  bool BuildChild(const ControlConfig& child);
  void ReleaseControl(const Built& built);
  // The record a recorded control was built from, or null.
  const ControlConfig* RecordOf(int kind, const adapter::Element* control) const;

  const ControlConfig* config_ = nullptr;
  bool skin_ = false;
  // One table per built kind (index = kind), ID to control.
  std::map<int, adapter::Element*> tables_[kKindCfgItemView + 1];
  std::vector<Built> built_;
};

}  // namespace frame
