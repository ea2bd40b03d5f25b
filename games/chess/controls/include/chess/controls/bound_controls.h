// The bound classes of the library's node kinds built so far: each is its
// control class first and a GuiBinder behind it, and lets the binder act
// first on mouse enter and leave (the tip), each frame and a child
// control's notification.
#pragma once

#include "chess/controls/flag_cfgs.h"
#include "chess/controls/font_record.h"
#include "chess/controls/gui_binder.h"
#include "chess/controls/small_controls.h"
#include "chess/controls/text_cfgs.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/text_ctrl.h"

#include <string>

namespace chess::controls {

template <typename Control>
class Bound : public Control, public GuiBinder {
 public:
  GUI* GetControl() override { return this; }
  void OnMouseEnter() override {
    ShowTip();
    Control::OnMouseEnter();
  }
  void OnMouseLeave() override {
    HideTip();
    Control::OnMouseLeave();
  }
  BOOL OnUpdate(float seconds) override {
    UpdateTip(seconds);
    const BOOL result = Control::OnUpdate(seconds);
    // With no tip waiting the control's own update decides whether it rests.
    if (!TipPending()) this->template RestWithBase<Bound, Control>();
    return result;
  }
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override {
    OnChildNotify(sender, code, wparam, lparam);
    return Control::OnNotify(sender, code, wparam, lparam);
  }

 protected:
  // An element is created once: a control handed out again by its pool
  // takes the node's name, event target and look (`frames` of `look`, 0
  // for all; none for an empty name) instead of `create`.
  template <typename Create>
  bool CreateOrRenew(const GuiCfg& cfg, GUI* parent, const std::string& look, int32_t frames, Create&& create) {
    if (!this->IsCreated()) return create();
    this->SetName(cfg.GetCaption().c_str());
    this->SetEventTarget(parent);
    if (look.empty()) {
      this->ClearLook();
      return this->SetSize(1, 1) != FALSE;
    }
    return this->SetAnimation(look.c_str(), 0, frames, TRUE) != FALSE;
  }
  // A plain element, or one on the "Res" animation when given.
  bool CreateFromRes(const GuiCfg& cfg, GUI* parent) {
    return CreateOrRenew(cfg, parent, cfg.GetRes(), 0, [&] {
      const char* name = cfg.GetCaption().c_str();
      return (cfg.GetRes().empty() ? this->Create(name, 0, 0, parent, 0)
                                   : this->CreateWithAnimation(name, cfg.GetRes().c_str(), 0, 0, parent, 0)) != FALSE;
    });
  }
  // A plain element whatever "Res" says.
  bool CreatePlain(const GuiCfg& cfg, GUI* parent) {
    return CreateOrRenew(cfg, parent, std::string(), 0,
                         [&] { return this->Create(cfg.GetCaption().c_str(), 0, 0, parent, 0) != FALSE; });
  }

  struct NoStep {
    void operator()() const {}
  };
  // The creation frame of the later kinds: the node is stored, `create`
  // makes the control, it joins the parent at (0, 0) (the append line with
  // `log_append`), `appended` runs, then the node's four flags, `flagged`
  // and the layout. False at the first step that fails.
  template <typename Create, typename Appended = NoStep, typename Flagged = NoStep>
  bool CreateFramed(GuiCfg* cfg, GUI* parent, bool log_append, Create&& create, Appended&& appended = {},
                    Flagged&& flagged = {}) {
    if (cfg == nullptr || parent == nullptr) return false;
    this->SetCfg(cfg);
    if (!create() || !this->AppendControl(parent, log_append)) return false;
    appended();
    this->ApplyFlags();
    flagged();
    return static_cast<GuiBinder*>(this)->Layout();
  }
};


// "Gui" (1): a plain element from "Res" when given, placed even when
// "UnfixPos" is set.
class BoundGui : public Bound<GUI> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// "Button" (2): a uiButton of the "Res" skin, the hand cursor with
// "HandCursor".
class BoundButton : public Bound<::chess::engine::uiButton> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// "StyleCtrl" (3): a framed style from "Res", its style the "Vertical" flag.
class BoundStyleCtrl : public Bound<::chess::engine::uiStyleCtrl> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// "TitleBar" (9): with "ToShell" (the default) a press sends 3010 and a
// double click 3011 with the maximised flag; without it a press drags the
// window. Nothing before a sink is set.
inline constexpr uint32_t kEventTitlePress = 3010;
inline constexpr uint32_t kEventTitleMaximize = 3011;
class BoundTitleBar : public Bound<uiTitleBar> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
  BOOL OnDragStart() override;
  BOOL OnMaximize(BOOL maximized) override;

 private:
  bool ToShell() const { return static_cast<const TitleBarCfg*>(GetCfg())->Flag(); }
};

// "TextCtrl" (4) and "EditCtrl" (5): the control owns the font it makes
// from the node and releases it in OnRelease.
template <typename Control>
class BoundWithFont : public Bound<Control> {
 public:
  bool OnRelease() override;
  DWORD font() const { return font_.get(); }

 protected:
  // Made, added and flagged as every node, then the node's font.
  bool CreateWithFont(GuiCfg* cfg, GUI* parent, const std::string& face, int32_t size, uint32_t style,
                      uint32_t style_ex);

 private:
  FontRecord font_;
};

// A text node's fields on a text control, in their order, with the font.
void ApplyTextFields(::chess::engine::uiTextCtrl& text, const TextCtrlFields& fields, DWORD font);

class BoundTextCtrl : public BoundWithFont<::chess::engine::uiTextCtrl> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

class BoundEditCtrl : public BoundWithFont<::chess::engine::uiEditCtrl> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

}  // namespace chess::controls
