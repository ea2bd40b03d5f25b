/*
 * Small stateless helpers for win rates, catalog paths, element geometry and text comparison. The
 * catalog helpers walk parent links upwards, and the geometry helpers treat a missing element as
 * zero so that layout code can add their results unchecked.
 */
#include "room_helpers.h"

#include <tinyxml.h>

#include <cstring>

#include "panel/GameCatalogObject.h"
#include "players_model.h"

namespace TableRoomOne {

// Escapes are left out of the total. The first operand is a double, so the sum cannot overflow an
// integer; 2 wins and 1 loss give 66.67, cut to 66.
int WinRate(const PlayerRecord& record) {
  const double wins = record.info.wins;
  double total = static_cast<double>(record.info.wins) + record.info.losses + record.info.draws;
  if (total == 0) total = 1;
  return static_cast<int>(wins / total * 100.0);
}

CatalogNode* NearestGameNode(CatalogNode* node) {
  for (; node; node = node->parent)
    if (node->kind == catalog_kind::kGame) return node;
  return nullptr;
}

std::string BuildLocationPath(const CatalogNode* node) {
  std::string path;
  for (; node; node = node->parent) {
    const std::string& name = node->nodeName.empty() && node->content ? node->content->name : node->nodeName;
    // Names are prepended because the walk runs from leaf to root; an empty path takes the name
    // alone, so no separator trails.
    path = path.empty() ? name : name + " > " + path;
    if (node->kind == catalog_kind::kGame) break;
  }
  return path;
}

int GetGuiLeft(engine::GUI* element) { return element ? element->GetX() : 0; }
int GetGuiVisibleWidth(engine::GUI* element) { return element && element->IsVisible() ? element->GetWidth() : 0; }
int GetGuiVisibleHeight(engine::GUI* element) { return element && element->IsVisible() ? element->GetHeight() : 0; }

const TiXmlElement* FindChildElement(const TiXmlNode* node, const char* name) {
  if (!node) return nullptr;
  if (!name || !*name) return node->FirstChildElement();
  return node->FirstChildElement(name);
}

int IsDifferentText(const char* text, std::string_view bytes) {
  // The text ends at its first zero byte and null counts as empty, while the byte string is
  // compared at its full length.
  const std::string_view a(text ? text : "");
  return a == bytes ? 0 : 1;
}

void ConstrainDrag(int area_x, int area_y, int area_width, int area_height, int width, int height, POINT* p) {
  if (!p) return;
  const int left = area_x + 5, top = area_y + 5;
  const int right = area_x + area_width - 5, bottom = area_y + area_height - 5;
  if (p->x < left) p->x = left;
  if (p->y < top) p->y = top;
  // The right and bottom limits are applied last, so they win when the element is larger than the
  // area.
  if (p->x + width > right) p->x = right - width;
  if (p->y + height > bottom) p->y = bottom - height;
}

int StyleElement::CreateStyled(const char* name, const char* style, int kind, int) {
  if (kind != 3 && kind != 9) return 0;
  return CreateWithAnimation(name, style, 0, 0, nullptr, 0);
}

}  // namespace TableRoomOne
