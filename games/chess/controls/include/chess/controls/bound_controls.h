// The bound classes of the library's node kinds built so far: each is its
// control class first and a GuiBinder behind it, and lets the binder act
// first on mouse enter and leave (the tip), each frame and a child
// control's notification.
#pragma once

#include "chess/controls/flag_cfgs.h"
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
    return Control::OnUpdate(seconds);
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
  DWORD font() const { return font_; }

 protected:
  // Made, added and flagged as every node, then the node's font.
  bool CreateWithFont(GuiCfg* cfg, GUI* parent, const std::string& face, int32_t size, uint32_t style,
                      uint32_t style_ex);

 private:
  DWORD font_ = 0;
};

class BoundTextCtrl : public BoundWithFont<::chess::engine::uiTextCtrl> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

class BoundEditCtrl : public BoundWithFont<::chess::engine::uiEditCtrl> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

}  // namespace chess::controls
