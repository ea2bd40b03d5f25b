// The room's web settings: the JSON text of the game catalogue's web
// address entry 17.
#pragma once

class GameCatalogObject;

namespace TableRoomOne {

// True with the member's boolean value in `value` when the entry parses as
// an object holding a boolean of that name.
bool ReadWebSettingBool(GameCatalogObject* catalog, const char* member, bool* value);

}  // namespace TableRoomOne
