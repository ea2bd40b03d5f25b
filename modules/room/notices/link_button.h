// A text link: a button showing its caption in blue, underlined while the
// mouse is over it, that opens its web address when clicked.
#pragma once

#include <string>

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"

namespace TableRoomOne {

inline constexpr uint32_t kLinkColour = 0xFF0000FFu;

// Opens an http or https address with the desktop's opener; anything else
// (files, local paths, programs) is not opened and is logged. 1 when opened.
int OpenWebAddress(const char* address);

class LinkButton : public engine::uiButton {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void SetState(int32_t look, BOOL redraw) override;
  // Opens the address, then notifies 544 like every button.
  void Click() override;

  // The caption and the address; the button takes the caption's size
  // (2 pixels higher).
  void SetLink(const char* caption, const char* address);

  const std::string& address() const { return address_; }
  bool underlined() const { return underline_; }
  engine::uiTextCtrl* caption() const { return text_; }

 private:
  engine::uiTextCtrl* text_ = nullptr;
  std::string address_;
  bool underline_ = false;
};

}  // namespace TableRoomOne
