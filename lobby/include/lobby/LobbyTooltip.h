// The lobby's tooltip window, one per process. Its tools are the lobby
// window's elements, registered by id with a rectangle in that window.
// Defined by the lobby main frame; until it lands the element tests link a
// recorder in its place.
#pragma once

#include "engine/gui/gui.h"
#include "platform/wintypes.h"

#include <memory>
#include <string>
#include <vector>

class LobbyTooltip {
 public:
  static LobbyTooltip& Instance();
  // The tooltip window owned by `owner`; 0 when it cannot be made.
  BOOL Create(HWND owner);
  // A tool with a private copy of the text.
  BOOL AddTool(int left, int top, int right, int bottom, const char* text, HWND window, UINT id, UINT flags);
  BOOL SetToolRect(int left, int top, int right, int bottom, HWND window, UINT id);
  // The element's position and, when it is visible, its size (else an
  // empty size); nothing for a null element.
  void SetToolRectFromElement(engine::GUI* element, HWND window, UINT id);

 private:
  std::vector<std::unique_ptr<std::string>> texts_;
  HWND window_ = 0;
};
