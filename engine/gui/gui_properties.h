// The private record of a GUI element.
#pragma once

#include "engine/gui/gui.h"

#include <deque>
#include <vector>

namespace engine {

struct GuiProperties {
  uint32_t signature[4] = {0x49554789u, 0x48A23725u, 0x149A3C85u, 0xC16CA0AAu};
  GuiShell* shell = nullptr;
  uint8_t style = kStyleVisible | kStyleUpdates | kStyleEnabled;
  uint8_t state = 0;
  char name[MAX_PATH] = {};
  char secondText[MAX_PATH] = {};
  int32_t x = 0;
  int32_t y = 0;
  int32_t screenX = 0;
  int32_t screenY = 0;
  int32_t width = 0;
  int32_t height = 0;
  RECT drawn{};
  HCURSOR cursor = 0;
  uint32_t tag = 0;
  GuiCreationRecord creation;
  uint32_t childrenChanged = 0;
  std::vector<GUI*> children;
  std::vector<GUI*> paintList;
  std::vector<GUI*> deferred;
  GUI* parent = nullptr;
  GUI* eventTarget = nullptr;
  std::deque<POINT> moves;
  AnimationState* animation = nullptr;
};

}  // namespace engine
