// The record with which the lobby tells a room panel which room to enter,
// filled from the catalogue node the player opened. It stays in the lobby's
// process: the two node fields are real pointers into the catalogue's tree,
// so its size here is not the 804 bytes of the 32-bit layout.
#pragma once

#include <cstdint>

class CatalogNode;

struct RoomRecord {
  char host[64];          // room server host name or address
  char port[64];          // decimal text
  char unused[128];
  char game_title[128];
  char room_title[128];
  char game_short_name[128];  // the game's folder under Games
  char room_module[128];      // module file name, ".dll" appended when it has no dot
  uint32_t game_id;
  uint32_t room_id;
  uint32_t play_type;
  uint32_t play_type2;
  uint32_t table_count;
  uint32_t chairs_per_table;
  uint32_t table_style;
  CatalogNode* opened_node;   // the node the player opened (a game or room node)
  CatalogNode* room_node;     // the room node that is entered
};
