// The login dialog's lists: the area values and the login servers and web
// addresses of the area's AppConfig.xml, replaced by those of the
// catalogue file when it has them, and the game servers of the catalogue
// file (test servers and servers).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "panel/GameCatalogObject.h"
#include "panel/GameServerEntry.h"

class TiXmlDocument;

namespace signin {

struct ServerEntry {
  int32_t id = 0;
  int32_t areaId = 0;
  int32_t areaTypeId = 0;
  int32_t loginType = 0;
  std::string name;
  std::string host;
  int32_t port = 0;
  int32_t networkType = 0;
  int32_t sequence = 0;
};

struct ServerLists {
  int32_t areaId = 0;
  int32_t areaTypeId = 0;
  int32_t loginType = 0;
  std::map<int32_t, ServerEntry> servers;     // by id; the first of an id stays
  std::map<int32_t, WebUrlEntry> webUrls;     // by type; the first of a type stays
  std::vector<GameServerEntry> testServers;   // file order
  std::vector<GameServerEntry> gameServers;   // file order

  // Adds when name and host are both set and the id is new.
  static void AddServer(std::map<int32_t, ServerEntry>* map, ServerEntry entry);
};

// AppConfig.xml (a system path): area values, web addresses, login servers.
// A file that cannot be parsed reads nothing.
void LoadAppConfig(const std::string& path, ServerLists* lists);
void ReadAppConfig(const TiXmlDocument& document, ServerLists* lists);

// "gamecatalog_1.zip" for area types below 1, else "unattachedgamecatalog_1.zip".
const char* CatalogServerFileName(int32_t areaTypeId);
// The catalogue file (a system path) read through the list container; 1
// when its XML was read, else 0 with the lists as they were. A file that is
// plain XML is refused and logged ("RELEASE: Can't load %s(XML).").
int32_t LoadCatalogServers(const std::string& path, int32_t areaTypeId, bool showAllLobbyServers, ServerLists* lists);
// The sections of the catalogue's document; 0 and nothing changed without
// `WebURL`, 0 without `LobbyServer` (web addresses read), else 1.
int32_t ReadCatalogServerXml(int32_t areaTypeId, bool showAllLobbyServers, const TiXmlDocument& document,
                             ServerLists* lists);

}  // namespace signin
