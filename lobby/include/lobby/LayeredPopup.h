// The lobby's dialog windows: an engine popup owned by the lobby window,
// layered with the colour key RGB 255, 0, 255 (the background, so unpainted
// parts are transparent), whose root element is made when it starts.
#pragma once

#include "engine/shell/base_wnd.h"

#include <functional>

namespace lobby {

class LayeredPopup : public engine::BaseWnd {
 public:
  static constexpr COLORREF kColourKey = 0x00FF00FF;  // RGB 255, 0, 255
  static constexpr uint32_t kFrameRate = 50;
  // Makes the root element in the shell at the client size; 0 stops the start.
  using MakeRoot = std::function<BOOL(engine::GuiShell* shell, int32_t width, int32_t height)>;

  explicit LayeredPopup(MakeRoot makeRoot) : makeRoot_(std::move(makeRoot)) {}

  // A 1 x 1 popup owned by `owner`, layered, started and hidden; 0 when the
  // window cannot be made or started.
  HWND Open(const char* title, HWND owner);

  BOOL OnInitialize(engine::GuiShell* shell) override;

 private:
  MakeRoot makeRoot_;
};

}  // namespace lobby
