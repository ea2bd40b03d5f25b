// Small helpers of the room controller and its windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/controls/style_ctrl.h"
#include "platform/wintypes.h"

class CatalogNode;
class TiXmlNode;
class TiXmlElement;

namespace TableRoomOne {

struct PlayerRecord;

// Truncated wins / (wins + losses + draws) * 100; a zero total counts as 1.
int WinRate(const PlayerRecord& record);

// 0 for a missing element.
int GetGuiLeft(engine::GUI* element);
int GetGuiVisibleWidth(engine::GUI* element);
int GetGuiVisibleHeight(engine::GUI* element);

// The first child element named `name`; the first child element for an
// empty name; null otherwise.
const TiXmlElement* FindChildElement(const TiXmlNode* node, const char* name);

// The nearest node of kind 4 (a game) at or above the node; null when none.
CatalogNode* NearestGameNode(CatalogNode* node);
// The names from the game node down to the node, joined by " > ": each node
// gives its display text, or its record's name when that is empty.
std::string BuildLocationPath(const CatalogNode* node);

// 1 when the text and the byte string differ.
int IsDifferentText(const char* text, std::string_view bytes);

// Keeps a dragged element of `width` x `height` inside the area shrunk by 5
// pixels on every side (the table view's rectangle in shell coordinates).
void ConstrainDrag(int area_x, int area_y, int area_width, int area_height, int width, int height, POINT* position);

// A style-drawn element created from a style's animation.
class StyleElement : public engine::uiStyleCtrl {
 public:
  // Kinds 3 and 9 create the element at the style's size; others create
  // nothing and give 0.
  int CreateStyled(const char* name, const char* style, int kind, int reserved);
};

}  // namespace TableRoomOne
