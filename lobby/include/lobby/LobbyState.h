// The lobby's process-wide state that its pieces read: the catalogue
// module's GameCatalogObject, the current login record and the switch
// "open_maclock". The main frame sets them; all are empty (0) until then.
// Also the opening of web pages the catalogue names.
#pragma once

#include "panel/LoginRecord.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <string>
#include <string_view>

class GameCatalogObject;

namespace lobby {

void SetLobbyCatalog(GameCatalogObject* catalog);
GameCatalogObject* LobbyCatalog();

// The record is not copied: it must outlive its use (null clears it).
void SetCurrentLoginRecord(const LoginRecord* record);
const LoginRecord* CurrentLoginRecord();

void SetOpenMacLock(int32_t value);
int32_t OpenMacLock();

// The catalogue's web address of `type` (at most 258 bytes), empty when the
// catalogue is missing or has none.
std::string CatalogWebUrl(GameCatalogObject* catalog, int32_t type);

// Bytes other than letters, digits and "-._~" as %XX.
std::string PercentEncode(std::string_view value);

// Every "{AREAID}", "{NUMBERID}" (decimal) and "{USERNAME}" (the account
// name, percent-encoded) of the address filled in from the record.
std::string FillMemberPlaceholders(std::string address, const LoginRecord& record);

// Opens an http or https address with the shell's "open" verb for `owner`;
// anything else is refused. True when the opener started.
bool OpenWebPage(HWND owner, const std::string& address);

}  // namespace lobby
