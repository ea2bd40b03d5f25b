// The pieces of the room opening that need no frame: the room
// record, the room a site enters and the tree walks.
#pragma once

#include "panel/GameCatalogObject.h"
#include "panel/RoomRecord.h"

#include <string>

namespace lobby {

// The game entry of a game node, the room entry of a room node; null
// otherwise.
GameEntry* GameOf(const CatalogNode* node);
RoomEntry* RoomOf(const CatalogNode* node);
// The nearest ancestor of `kind` above `node` (the node itself excluded).
CatalogNode* NearestAncestor(const CatalogNode* node, int32_t kind);
// The item's text: its display text, or the entry's name when that is empty.
std::string ItemTitle(const CatalogNode* node);

// The first room item of the site (in tree order) with a room entry whose
// current players are below its capacity (tables x chairs) minus 10; else
// the last room item (which may have no entry); null without room items.
CatalogNode* PickSiteRoom(const CatalogNode* site);

// The record, zero-filled, then: host, port ("%d"), the two titles, the
// short name, the module name (".dll" appended to a name without a dot),
// ids and values; texts cut to their field size minus one without
// splitting a double-byte character.
RoomRecord BuildRoomRecord(const GameEntry& game, const std::string& gameTitle, const RoomEntry& room,
                           const std::string& roomTitle, CatalogNode* entered, CatalogNode* roomItem);

// The favourites value of an entered item: the source tree of a favourite
// copy, else the id of its own tree.
int32_t FavoriteValue(const CatalogNode* item);

}  // namespace lobby
