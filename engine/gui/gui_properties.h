// The private record of a GUI element.
#pragma once

#include "engine/gui/gui.h"

#include <deque>
#include <vector>

namespace engine {

// What the passes read of every element comes first, the names and the
// creation record last: a pass over a large tree touches one or two cache
// lines of each record.
struct GuiProperties {
  uint32_t signature[4] = {0x49554789u, 0x48A23725u, 0x149A3C85u, 0xC16CA0AAu};
  GuiShell* shell = nullptr;
  uint8_t style = kStyleVisible | kStyleUpdates | kStyleEnabled;
  uint8_t state = 0;
  // Passes walking paintList now: it is not rebuilt meanwhile, and a child
  // deleted meanwhile leaves a null entry in it.
  uint16_t passes = 0;
  // The element or one below it may have work in the update pass (its own
  // update, a look that plays, moves, deferred deletions); where it is
  // false the pass leaves the subtree out. Set by what may give work, here
  // and above; the pass clears it where it finds none.
  bool updates = true;
  // Its own update found nothing to do in its last visit (RestOwnUpdate).
  bool ownUpdateRests = false;
  uint32_t childrenChanged = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t screenX = 0;
  int32_t screenY = 0;
  int32_t width = 0;
  int32_t height = 0;
  RECT drawn{};
  // What the last paint of the subtree found, relative to screenX and
  // screenY: the union of its elements' rectangles and look areas, and
  // whether one of them holds a drawn area on the canvas. Forgotten (here
  // and above) by any change of the subtree's geometry, looks or children.
  RECT reach{};
  bool reachKnown = false;
  bool drewOnCanvas = false;
  AnimationState* animation = nullptr;
  GUI* parent = nullptr;
  std::vector<GUI*> children;
  std::vector<GUI*> paintList;
  // Places in paintList, in order, of the children whose `updates` is set
  // (the update pass visits these only), and this element's place in its
  // parent's paintList; both made again with paintList.
  std::vector<uint32_t> updateList;
  uint32_t paintIndex = 0;
  std::deque<POINT> moves;
  std::vector<GUI*> deferred;
  GUI* eventTarget = nullptr;
  HCURSOR cursor = 0;
  uint32_t tag = 0;
  char name[MAX_PATH] = {};
  char secondText[MAX_PATH] = {};
  GuiCreationRecord creation;
};

}  // namespace engine
