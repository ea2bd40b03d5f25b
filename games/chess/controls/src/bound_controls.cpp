/*
 * Builds live controls from configuration records. Each CreateSelf stores the record, creates or
 * renews the control, attaches it to the parent, applies the record's fields and ends with a
 * layout, returning false at the first step that fails. Controls with text go through
 * CreateWithFont, which also makes the font they own. The title bar has a second job: it reports
 * presses and maximizing through Send when ToShell says so.
 */
#include "chess/controls/bound_controls.h"

#include "chess/controls/floating_text.h"
#include "chess/engine/gui_shell.h"
#include "engine/pool/object_pools.h"
#include "platform/gdi/wingdi.h"
#include "platform/user/winuser.h"

namespace chess::controls {

bool BoundGui::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr || parent == nullptr) return false;
  SetCfg(cfg);
  if (!CreateFromRes(*cfg, parent) || !AttachCreated(parent, true)) return false;
  return ForceLayout();
}

bool BoundTitleBar::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr || parent == nullptr) return false;
  SetCfg(cfg);
  if (!CreateFromRes(*cfg, parent) || !AttachCreated(parent, true)) return false;
  return Layout();
}

BOOL BoundTitleBar::OnDragStart() {
  if (!IsAttached()) return FALSE;
  // Either the press is sent on as an event or the window is dragged here, never both.
  if (ToShell()) {
    uint8_t record = 0;
    Send(kEventTitlePress, &record, sizeof record);
  } else {
    DragShellWindow();
  }
  return TRUE;
}

BOOL BoundTitleBar::OnMaximize(BOOL maximized) {
  if (!IsAttached()) return FALSE;
  if (ToShell()) {
    // Makes the BOOL exactly 1 or 0, so a value such as 5 goes out as 1. Without ToShell nothing
    // is sent, yet the answer is still TRUE.
    uint32_t record = maximized ? 1 : 0;
    Send(kEventTitleMaximize, &record, sizeof record);
  }
  return TRUE;
}

bool BoundButton::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr || parent == nullptr) return false;
  SetCfg(cfg);
  if (!CreateOrRenew(*cfg, parent, cfg->GetRes(), ::chess::engine::uiButton::kFrames,
                     [&] { return Create(cfg->GetCaption().c_str(), cfg->GetRes().c_str(), parent) != FALSE; }))
    return false;
  if (!AttachCreated(parent, false)) return false;
  // The cast is unchecked: the record passed in must really be a ButtonCfg.
  if (static_cast<ButtonCfg*>(cfg)->Flag()) {
    // Loaded once, for the first button that has the flag, and shared by the later ones.
    static const HCURSOR hand = LoadCursorA(0, IDC_HAND);
    SetCursor(hand);
  }
  return Layout();
}

bool BoundStyleCtrl::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr || parent == nullptr) return false;
  SetCfg(cfg);
  if (!CreateOrRenew(*cfg, parent, cfg->GetRes(), 0, [&] {
        return CreateWithAnimation(cfg->GetCaption().c_str(), cfg->GetRes().c_str(), 0, 0, parent, 0) != FALSE;
      }))
    return false;
  if (!AttachCreated(parent, false)) return false;
  SetStyle(static_cast<StyleCtrlCfg*>(cfg)->Flag() ? 1 : 0);
  return Layout();
}

template <typename Control>
bool BoundWithFont<Control>::CreateWithFont(GuiCfg* cfg, GUI* parent, const std::string& face, int32_t size,
                                            uint32_t style, uint32_t style_ex) {
  if (cfg == nullptr || parent == nullptr) return false;
  this->SetCfg(cfg);
  if (!this->CreateOrRenew(*cfg, parent, std::string(), 0, [&] {
        return this->Create(cfg->GetCaption().c_str(), 0, 0, parent, 0) != FALSE;
      }))
    return false;
  if (!this->AttachCreated(parent, false)) return false;
  // The font is made last, so font() is ready only after this method succeeds; callers apply their
  // fields after it.
  font_.Make(face, size, style, style_ex);
  return true;
}

template <typename Control>
bool BoundWithFont<Control>::OnRelease() {
  // Pairs with font_.Make in CreateWithFont.
  font_.Release();
  return true;
}

void ApplyTextFields(::chess::engine::uiTextCtrl& text, const TextCtrlFields& f, DWORD font) {
  text.SetLineLimit(f.lineLimit);
  // Both bits are cleared before the record's choice is added, so a renewed control does not keep
  // old ones. Flags with DT_WORDBREAK set and a record asking only for the ellipsis end with the
  // ellipsis alone, and unrelated bits stay.
  DWORD flags = text.record().flags & ~static_cast<DWORD>(DT_END_ELLIPSIS | DT_WORDBREAK);
  if (f.endEllipsis) flags |= DT_END_ELLIPSIS;
  if (f.wordBreak) flags |= DT_WORDBREAK;
  text.SetFlags(flags);
  text.SetTextColor(f.textColor);
  text.SetSecondColor(f.backColor);
  text.SetFont(font);
  text.SetAlign(f.horLayout, f.verLayout);
  text.SetAutoSize(f.autoSize ? TRUE : FALSE);
  text.SetText(f.text.c_str());
}

bool BoundTextCtrl::CreateSelf(GuiCfg* cfg, GUI* parent) {
  // Checked here as well because the fields are read before CreateWithFont makes its own test; a
  // null parent is left to that one.
  if (cfg == nullptr) return false;
  const TextCtrlFields& f = static_cast<TextCtrlCfg*>(cfg)->fields();
  if (!CreateWithFont(cfg, parent, f.fontName, f.fontSize, f.style, f.styleEx)) return false;
  ApplyTextFields(*this, f, font());
  return Layout();
}

bool BoundEditCtrl::CreateSelf(GuiCfg* cfg, GUI* parent) {
  if (cfg == nullptr) return false;
  const EditCtrlFields& f = static_cast<EditCtrlCfg*>(cfg)->fields();
  if (!CreateWithFont(cfg, parent, f.fontName, f.fontSize, f.style, f.styleEx)) return false;
  // For an edit box lineLimit is the maximum text length, while ApplyTextFields uses the field of
  // that name as a line limit. It is set before the text goes in.
  SetMaxLength(f.lineLimit);
  SetMaskChar(static_cast<uint8_t>(f.passwordChar));
  SetPassword(f.encrypt ? TRUE : FALSE);
  SetModified(f.modified ? TRUE : FALSE);
  SetKeepSelection(f.noHideSel ? TRUE : FALSE);
  SetReadOnly(f.readOnly ? TRUE : FALSE);
  SetCaretColor(f.caretColor);
  SetTextColor(f.textColor);
  SetSelectedTextColor(f.selectColor);
  SetSelectionColor(f.selBackColor);
  SetFont(font());
  SetText(f.text.c_str());
  // Only ever takes the role; a record without the flag does not give it up.
  if (f.focusActive) SetShellRole(::chess::engine::kRoleActive);
  return Layout();
}

// The template bodies live in this source file, so each control type used with them elsewhere
// needs a line here, or linking fails.
template class BoundWithFont<::chess::engine::uiTextCtrl>;
template class BoundWithFont<::chess::engine::uiEditCtrl>;
template class BoundWithFont<uiMovingText>;
template class BoundWithFont<uiTextClock>;

}  // namespace chess::controls
