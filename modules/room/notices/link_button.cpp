/*
 * A button that looks like a text link and opens its address when clicked. SetLink stores the
 * address and fits the button to its caption, SetState turns the hover look into an underline that
 * OnPaint draws, and Click hands the address to OpenWebAddress, which passes only checked web
 * addresses to the shell.
 */
#include "notices/link_button.h"

#include <memory>

#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "engine/surface/surface.h"
#include "platform/kernel/shell.h"
#include "platform/user/winuser.h"

namespace TableRoomOne {

int OpenWebAddress(const char* address) {
  if (!address || !*address) return 0;
  if (!platform::CheckWebAddress(address)) {
    engine::WriteLog(1, "Link not opened (no web address): %s", address);
    return 0;
  }
  const HINSTANCE result = ShellExecuteA(0, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecuteA reports success with a value above 32; lower ones are error codes.
  return result > 32 ? 1 : 0;
}

BOOL LinkButton::OnCreate(int32_t width, int32_t height) {
  if (!uiButton::OnCreate(width, height)) return FALSE;
  text_ = engine::AdoptChild(this, std::make_unique<engine::uiTextCtrl>(),
                             [](engine::uiTextCtrl& e) { return e.Create("链接按钮", 0, 0, nullptr, 0) != FALSE; });
  if (text_ == nullptr) return FALSE;
  text_->SetTextColor(kLinkColour);
  text_->Enable(FALSE);
  return TRUE;
}

void LinkButton::SetLink(const char* caption, const char* address) {
  // Stored even before the text child exists, so Click has the address either way.
  address_ = address ? address : "";
  if (!text_) return;
  text_->SetText(caption ? caption : "", 0);
  // The two extra pixels leave room for the underline, drawn on the button's last row.
  SetSize(text_->GetWidth(), text_->GetHeight() + 2);
}

void LinkButton::SetState(int32_t look, BOOL redraw) {
  // Set before the base call, so a repaint from there already sees the new state.
  underline_ = look == engine::kButtonLookHover;
  uiButton::SetState(look, redraw);
  RedrawLook();
}

BOOL LinkButton::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (underline_) {
    if (engine::ISurface* surface = GetShellSurface())
      surface->DrawLine(nullptr, x, y + height - 1, x + width, y + height - 1, kLinkColour);
  }
  return uiButton::OnPaint(x, y, width, height);
}

void LinkButton::Click() {
  OpenWebAddress(address_.c_str());
  uiButton::Click();
}

}  // namespace TableRoomOne
