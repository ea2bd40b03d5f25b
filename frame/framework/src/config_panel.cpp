/*
 * Builds a panel's child controls from the child records of its configuration, places them inside
 * the panel and hands them back to per-kind pools on release. SetConfig has to come first, because
 * building, releasing and laying out return early without a configuration. Two members describe
 * the result: built_ lists the appended controls in build order and drives release, while tables_
 * finds a control by kind and ID for layout, searches and events. Nested panels go through the
 * same build and release calls recursively. Clicks and edit events of recorded children go to the
 * framework under the keyword and ID of their record.
 */
#include "frame/framework/config_panel.h"

#include <iterator>
#include <string>

#include "engine/gui/adopt_child.h"
#include "engine/gui/gui_notify_codes.h"
#include "engine/log/engine_log.h"
#include "frame/framework/control_kinds.h"
#include "frame/framework/control_pool.h"
#include "frame/framework/game_area.h"
#include "frame/framework/game_framework.h"
#include "frame/framework/game_hooks.h"

namespace frame {

namespace {

// Kinds created with the Res animation: buttons, style controls, animation
// panels and plain elements that name one.
bool Animated(const ControlConfig& c) {
  return c.kind == kKindButton || c.kind == kKindStyleCtrl || c.kind == kKindCfgAni ||
         (c.kind == kKindGui && !c.resource.empty());
}

// A new control of the kind, not created yet.
adapter::Element* MakeControl(int kind) {
  switch (kind) {
    case kKindGui:
      return new adapter::Element;
    case kKindButton:
      return new adapter::Button;
    case kKindStyleCtrl:
      return new adapter::StyleCtrl;
    case kKindTextCtrl:
      return new adapter::TextCtrl;
    case kKindEditCtrl:
      return new adapter::EditCtrl;
    case kKindCfgGui:
      return new ConfigPanel;
    default: {
      // The other kinds come from the entry table; an entry without a make function gives null,
      // which TakeControl passes on as a failure.
      const ControlKindEntry& entry = ControlKindEntryOf(kind);
      return entry.make ? entry.make() : nullptr;
    }
  }
}

// The look a record's control is made with: the configured one, with
// "_New" for the animated kinds of a skinned build.
std::string LookOf(const ControlConfig& c, bool skin) {
  return skin && Animated(c) ? c.resource + kSkinSuffix : c.resource;
}

// A control for the record: the oldest of the kind's pool made ready for
// the record, else a new one created for it; null when it cannot be made.
adapter::Element* TakeControl(const ControlConfig& c, const std::string& look_name) {
  // The kind must be a pooled one, since ControlPoolOf gives null for the rest and the pool is
  // used unchecked. BuildChild fetches the game area elsewhere for that reason.
  ControlPool* pool = ControlPoolOf(c.kind);
  const char* name = c.caption.c_str();
  const char* look = look_name.c_str();
  if (pool->empty()) {
    adapter::Element* control = MakeControl(c.kind);
    if (control == nullptr) return nullptr;
    BOOL created = FALSE;
    if (c.kind == kKindButton) {
      created = static_cast<adapter::Button*>(control)->Create(name, look, nullptr, 0);
    } else if (Animated(c)) {
      created = control->CreateWithAnimation(name, look, 0, 0, nullptr, 0);
    } else {
      created = control->Create(name, 0, 0, nullptr, 0);
    }
    if (!created) {
      // The control has no parent and is in no pool yet, so nothing else would free it.
      delete control;
      return nullptr;
    }
    return control;
  }
  // A pooled control still carries the state of its last use. Look, name, size and event target
  // are therefore set again here, and BuildChild sets the visible, enabled, drag and stretch flags
  // later.
  adapter::Element* control = pool->Take();
  if (Animated(c)) {
    control->ClearLook();
    // On failure the control goes to the back of the pool and the record fails; no second pooled
    // control is tried.
    if (!control->SetAnimation(look, 0, 0, FALSE)) {
      pool->Put(control);
      return nullptr;
    }
    control->SizeToLook(FALSE);
  } else if (c.kind == kKindGui && control->GetAnimationState() != nullptr) {
    // A plain element again.
    control->ClearLook();
  }
  control->SetName(name);
  // A button keeps the size SizeToLook gave it. The others restart at 0 by 0, and PlaceControl
  // later receives that as the current size.
  if (c.kind != kKindButton) control->SetSize(0, 0);
  control->SetEventTarget(nullptr);
  return control;
}

// A control made for a record that did not reach the panel.
void Unused(const ControlConfig& c, adapter::Element* control) {
  // The game area is borrowed from GetCurrentGameArea and belongs to no pool, so it is left
  // untouched.
  if (c.kind == kKindGameArea) return;
  control->Show(FALSE);
  ControlPoolOf(c.kind)->Put(control);
}

}  // namespace

// Works out the rectangle from the record, the parent's size and the control's present rectangle.
// A control without a parent has nothing to be placed against, so it stays as it is and the result
// is false.
bool ApplyControlConfig(adapter::Element* control, const ControlConfig* config) {
  if (control == nullptr || config == nullptr) return false;
  adapter::Element* parent = control->GetParent();
  if (parent == nullptr) return false;
  const ControlRect r = PlaceControl(*config, parent->GetWidth(), parent->GetHeight(),
                                     ControlRect{control->GetX(), control->GetY(), control->GetWidth(),
                                                 control->GetHeight()});
  control->SetPosition(r.x, r.y);
  control->SetSize(r.width, r.height);
  return true;
}

// Doubles as the bounds check for tables_: the lookups below test it before they use a kind as an
// index.
bool IsBuiltKind(int kind) {
  return kind >= kKindGui && kind <= kKindCfgItemView && kind != kKindCfgFramework;
}

// The kinds whose control must be a ConfigPanel. BuildChild and ReleaseControl still treat
// kKindCfgAni apart: it is given no record and its children are not released.
bool IsPanelKind(int kind) {
  return kind == kKindCfgGui || (kind >= kKindCfgTitleBar && kind <= kKindCfgItemView);
}

ConfigPanel::ConfigPanel() = default;

// Forgets the children without returning them to the pools; that is the work of ReleaseChildren.
ConfigPanel::~ConfigPanel() {
  for (auto& table : tables_) table.clear();
  built_.clear();
}

// Keeps the pointer and makes no copy, so the configuration must outlive its use by the panel.
// Null is refused and leaves the previous configuration in place.
bool ConfigPanel::SetConfig(const ControlConfig* config) {
  if (config == nullptr) return false;
  config_ = config;
  return true;
}

// Rebuilds from scratch, so a second call replaces the children instead of doubling them. When a
// child fails, those built before it stay recorded in built_ and the next ReleaseChildren takes
// them back.
bool ConfigPanel::CreateChildren() {
  if (config_ == nullptr) return false;
  ReleaseChildren();
  for (const ControlConfig& child : config_->children) {
    // A kind that is not built here is skipped and does not count as a failure.
    if (!IsBuiltKind(child.kind)) continue;
    if (!BuildChild(child)) return false;
  }
  // The panel's own size comes first, because LayoutChildren places the children against its width
  // and height.
  ApplyControlConfig(this, config_);
  LayoutChildren();
  return true;
}

bool ConfigPanel::BuildChild(const ControlConfig& child) {
  const int kind = child.kind;
  const ControlKindEntry& entry = ControlKindEntryOf(kind);
  adapter::Element* control = nullptr;
  if (kind == kKindGameArea) {
    // One shared object, not made per record: it is appended here and merely detached on release.
    control = GetCurrentGameArea();
    if (control == nullptr) {
      engine::WriteLog(0, "Can't create game interface!");
      return false;
    }
  } else {
    control = TakeControl(child, LookOf(child, skin_));
    if (control == nullptr) return false;
  }
  ConfigPanel* panel = nullptr;
  if (IsPanelKind(kind)) {
    // The static casts to ConfigPanel in ReleaseControl, ShowHostedViews and FindControl rely on
    // this check having passed.
    panel = dynamic_cast<ConfigPanel*>(control);
    if (panel == nullptr) {
      // An entry that made no panel: it never reaches a pool.
      delete control;
      return false;
    }
  }
  // The configuration before the control is appended.
  bool configured = true;
  if (kind == kKindUserList) {
    configured = entry.set_config && entry.set_config(control, &child);
    if (entry.set_skin) entry.set_skin(control, skin_);
  } else if (panel != nullptr && kind != kKindCfgAni) {
    configured = panel->SetConfig(&child);
    panel->SetSkin(skin_);
  }
  // The control is already created, so the first callback has nothing left to do but report
  // whether configuring worked. A refused control goes through Unused, which hides it and puts it
  // back in its pool.
  if (!engine::AdoptChild(
          this, control, [configured](adapter::Element&) { return configured; },
          [&child](adapter::Element& refused) { Unused(child, &refused); }))
    return false;
  // Recorded once appended, so a release takes it back whatever happens
  // next; of two children of one kind with one ID only the first is in the
  // table.
  built_.push_back(Built{kind, control});
  // With two buttons of ID 7, built_ gets both and this table keeps the first. Both are released,
  // but a lookup by ID finds the first one.
  tables_[kind].emplace(child.id, control);
  if (kind != kKindGameArea) {
    // Each flag is written for true and for false, since a control from the pool may still hold
    // the opposite value.
    control->Show(child.shown ? TRUE : FALSE);
    control->Enable(child.capture ? TRUE : FALSE);
    control->SetDraggable(child.drag_drop ? TRUE : FALSE);
    control->SetStretch(child.filled ? TRUE : FALSE);
  }
  switch (kind) {
    case kKindHtmlView:
      if (entry.navigate) entry.navigate(control, child.link.c_str());
      break;
    case kKindButton:
      if constexpr (adapter::kButtonEnabledAttribute)
        static_cast<adapter::Button*>(control)->SetEnable(child.enabled ? TRUE : FALSE);
      break;
    case kKindStyleCtrl:
      static_cast<adapter::StyleCtrl*>(control)->SetStyle(child.vertical ? 1 : 0);
      break;
    case kKindTextCtrl: {
      auto* text = static_cast<adapter::TextCtrl*>(control);
      text->SetAutoSize(TRUE);
      text->SetFont(0);
      text->SetText(child.text.c_str(), 0);
      text->SetTextColor(child.colour);
      break;
    }
    case kKindUserList:
      // The list creates its own children after it has been appended. A missing function counts as
      // a failure, just like a result of false.
      if (!entry.create_children || !entry.create_children(control)) return false;
      break;
    case kKindEditCtrl: {
      auto* edit = static_cast<adapter::EditCtrl*>(control);
      edit->SetCaretColor(child.cursor_colour);
      edit->SetTextColor(child.content_colour);
      if constexpr (adapter::kEditTextLimit) edit->SetMaxLength(child.text_limit);
      break;
    }
    case kKindCfgGui:
    case kKindCfgItemCase:
    case kKindCfgItemView:
      // The nested panel is appended by now, so the ApplyControlConfig call inside its
      // CreateChildren finds a parent. A failure deeper down travels up through each level and
      // ends the outermost build.
      if (!panel->CreateChildren()) return false;
      break;
    case kKindCfgTitleBar:
      if (!panel->CreateChildren()) return false;
      // Writes the bar's own state back to it once its children exist, with 0 when the entry has
      // no way to read that state.
      if (entry.set_maximized) entry.set_maximized(control, entry.is_maximized ? entry.is_maximized(control) : 0);
      break;
    default:
      break;
  }
  return true;
}

void ConfigPanel::ReleaseChildren() {
  if (config_ == nullptr) return;
  // In the order they were built, each before its own children: the pools
  // then hand the same objects out in the same order again.
  std::vector<Built> built;
  // The list is moved out and the tables are emptied before the first release, so a call that
  // reaches this panel meanwhile finds no half-released control, and the loop below runs over a
  // list nobody else changes.
  built.swap(built_);
  for (auto& table : tables_) table.clear();
  for (const Built& b : built) ReleaseControl(b);
}

void ConfigPanel::ReleaseControl(const Built& b) {
  adapter::Element* control = b.control;
  if (b.kind == kKindGameArea) {
    control->RemoveFromParent(FALSE);
    return;
  }
  control->AdjustAnimationAlpha(255, 0, -1);
  control->Show(FALSE);
  control->RemoveFromParent(FALSE);
  // The panel is queued before its own children. For panel P holding panel Q, both kKindCfgGui,
  // the pool receives P and then Q, so a rebuild that starts from an empty pool takes P for the
  // outer record and Q for the inner one again.
  ControlPoolOf(b.kind)->Put(control);
  if (b.kind == kKindCfgAni) return;
  if (IsPanelKind(b.kind)) {
    // The pooled panel still has its configuration, which ReleaseChildren needs in order to do
    // anything.
    static_cast<ConfigPanel*>(control)->ReleaseChildren();
  } else if (b.kind == kKindUserList) {
    const ControlKindEntry& entry = ControlKindEntryOf(b.kind);
    if (entry.destroy_children) entry.destroy_children(control);
  }
}

void ConfigPanel::LayoutChildren() {
  if (config_ == nullptr) return;
  for (const ControlConfig& child : config_->children) {
    // Records without a control, such as those of skipped kinds, are passed over.
    if (adapter::Element* control = GetControl(child.kind, child.id)) ApplyControlConfig(control, &child);
  }
}

// A null configuration is refused before anything is released, so the old children survive.
// Changing the configuration ahead of the release does no harm, because ReleaseChildren works from
// built_ and not from the records.
bool ConfigPanel::Reload(const ControlConfig* config) {
  if (!SetConfig(config)) return false;
  ReleaseChildren();
  if (!CreateChildren()) return false;
  ApplyControlConfig(this, config_);
  LayoutChildren();
  return true;
}

void ConfigPanel::ShowHostedViews(BOOL visible) {
  // A copy is walked, so a change of built_ during one of the calls does not invalidate the loop.
  const std::vector<Built> built = built_;
  for (const Built& b : built) {
    if (b.kind == kKindHtmlView || b.kind == kKindRichView) {
      const ControlKindEntry& entry = ControlKindEntryOf(b.kind);
      if (entry.show_hosted) entry.show_hosted(b.control, visible);
    } else if (b.kind == kKindCfgGui) {
      // Of the nested panels only kKindCfgGui is followed; title bars and item panels do not pass
      // the call on from here.
      static_cast<ConfigPanel*>(b.control)->ShowHostedViews(visible);
    }
  }
}

// Searches depth first in record order and returns the first match, testing the panel's own record
// before its children.
adapter::Element* ConfigPanel::FindControl(int flags, int kind, int id, const char* keyword, const char* caption) {
  if (config_ == nullptr) return nullptr;
  if (MatchControlConfig(*config_, flags, kind, id, keyword, caption)) return this;
  for (const ControlConfig& child : config_->children) {
    if (child.kind >= kKindGui && child.kind <= kKindRichView) {
      // Plain controls are compared only when their kind is the one asked for. Nested panels below
      // are entered whatever their kind, as the wanted control may lie inside them.
      if (child.kind != kind) continue;
      adapter::Element* control = GetControl(child.kind, child.id);
      if (control != nullptr && MatchControlConfig(child, flags, kind, id, keyword, caption)) return control;
    } else if (IsPanelKind(child.kind)) {
      auto* panel = static_cast<ConfigPanel*>(GetControl(child.kind, child.id));
      if (panel == nullptr) continue;
      if (adapter::Element* found = panel->FindControl(flags, kind, id, keyword, caption)) return found;
    }
  }
  return nullptr;
}

adapter::Element* ConfigPanel::GetControl(int kind, int id) const {
  if (!IsBuiltKind(kind)) return nullptr;
  const auto& table = tables_[kind];
  const auto it = table.find(id);
  return it != table.end() ? it->second : nullptr;
}

size_t ConfigPanel::CountRecorded(int kind) const { return IsBuiltKind(kind) ? tables_[kind].size() : 0; }

// The index counts in the order of the table, which need not be the build order; BuiltControls
// gives that one. An index past the end gives null.
adapter::Element* ConfigPanel::RecordedAt(int kind, size_t index) const {
  if (!IsBuiltKind(kind) || index >= tables_[kind].size()) return nullptr;
  return std::next(tables_[kind].begin(), static_cast<std::ptrdiff_t>(index))->second;
}

std::vector<adapter::Element*> ConfigPanel::BuiltControls() const {
  std::vector<adapter::Element*> controls;
  for (const Built& b : built_) controls.push_back(b.control);
  return controls;
}

// Goes from the control to its ID through the table, then to the first record of that kind and ID.
// The result points into the configuration and lives as long as it does. A control missing from
// the table, such as the second of two with one ID, gives null.
const ControlConfig* ConfigPanel::RecordOf(int kind, const adapter::Element* control) const {
  if (config_ == nullptr || !IsBuiltKind(kind)) return nullptr;
  for (const auto& [id, recorded] : tables_[kind]) {
    if (recorded != control) continue;
    for (const ControlConfig& child : config_->children) {
      if (child.kind == kind && child.id == id) return &child;
    }
  }
  return nullptr;
}

// The new size is not needed as an argument, because ApplyControlConfig reads it from the parent.
void ConfigPanel::OnSize(int32_t, int32_t) { LayoutChildren(); }

void ConfigPanel::OnDragged() {
  const std::vector<Built> built = built_;
  for (const Built& b : built) {
    if (b.kind == kKindHtmlView || b.kind == kKindRichView) {
      const ControlKindEntry& entry = ControlKindEntryOf(b.kind);
      // An entry may replace the reaction to a move; without one the control's own OnDragged runs.
      if (entry.moved) {
        entry.moved(b.control);
      } else {
        b.control->OnDragged();
      }
    } else if (b.kind == kKindCfgGui) {
      b.control->OnDragged();
    }
  }
}

void ConfigPanel::OnShow(BOOL visible) { ShowHostedViews(visible); }

// The code decides which kind's table is searched for the sender, so a click from a control that
// is not a button child of this panel finds no record and is dropped. The result is 0 in every
// case, whether or not the framework was told.
LRESULT ConfigPanel::OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  int kind = kKindNone;
  if (code == adapter::kClickCode) {
    kind = kKindButton;
  } else if (code == adapter::kEditEnterCode) {
    kind = kKindEditCtrl;
  } else if (adapter::kGameViewHooksOfTheTable && code == engine::kNotifyRButton) {
    kind = kKindEditCtrl;  // an edit's right button, for the game's menus
  } else {
    return 0;
  }
  const ControlConfig* record = RecordOf(kind, sender);
  if (record == nullptr) return 0;
  GameFramework* framework = nullptr;
  if (GetGameFramework(&framework) != 0 || framework == nullptr) return 0;
  // The texts by value: the handler may rebuild the panels.
  const std::string kind_name = ControlKindName(kind);
  const std::string keyword = record->keyword;
  const int id = record->id;
  framework->OnControlEvent(code, static_cast<uint32_t>(wparam), static_cast<uint32_t>(lparam), kind_name.c_str(), id,
                            keyword.c_str());
  return 0;
}

}  // namespace frame
