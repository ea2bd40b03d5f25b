#include "signin/ServerLists.h"

#include <tinyxml.h>

#include "engine/log/engine_log.h"
#include "platform/kernel/file.h"
#include "utility/ListContainer.h"
#include "utility/XmlDepth.h"
#include "utility/XmlLookup.h"

namespace signin {

namespace {

using utility::FirstChildElementNoCase;
using utility::NextSiblingElementNoCase;

int32_t IntOf(const TiXmlElement& element, const char* name, int32_t fallback) {
  int value = fallback;
  return element.QueryIntAttribute(name, &value) == TIXML_SUCCESS ? value : fallback;
}

std::string TextOf(const TiXmlElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? value : "";
}

void ReadWebUrls(const TiXmlElement& section, const char* keyword, std::map<int32_t, WebUrlEntry>* map) {
  for (const TiXmlElement* e = FirstChildElementNoCase(&section, nullptr); e; e = NextSiblingElementNoCase(e, nullptr)) {
    WebUrlEntry entry;
    entry.id = IntOf(*e, "id", 0);
    entry.type = IntOf(*e, "type", 0);
    entry.keyword = TextOf(*e, keyword);
    entry.url = TextOf(*e, "url");
    entry.config = TextOf(*e, "config");
    map->emplace(entry.type, std::move(entry));
  }
}

ServerEntry ReadServer(const TiXmlElement& e, const ServerLists& lists, bool withAreaType) {
  ServerEntry entry;
  entry.id = IntOf(e, "id", 0);
  entry.areaId = IntOf(e, "areaid", lists.areaId);
  entry.areaTypeId = withAreaType ? IntOf(e, "areatypeid", lists.areaTypeId) : lists.areaTypeId;
  entry.loginType = IntOf(e, "logintype", lists.loginType);
  entry.name = TextOf(e, "name");
  entry.host = TextOf(e, "ip");
  entry.port = IntOf(e, "port", 0);
  entry.networkType = IntOf(e, "nettype", 0);
  entry.sequence = IntOf(e, "seq", 0);
  return entry;
}

std::vector<GameServerEntry> ReadGameServers(const TiXmlElement& section) {
  std::vector<GameServerEntry> out;
  for (const TiXmlElement* e = FirstChildElementNoCase(&section, "Server"); e; e = NextSiblingElementNoCase(e, "Server")) {
    GameServerEntry entry;
    entry.id = IntOf(*e, "id", 0);
    entry.type = IntOf(*e, "type", 0);
    entry.networkType = IntOf(*e, "nettype", 0);
    entry.groupId = IntOf(*e, "groupid", 0);
    entry.port = IntOf(*e, "port", 0);
    entry.host = TextOf(*e, "ip");
    entry.name = TextOf(*e, "name");
    entry.script = TextOf(*e, "script");
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace

void ServerLists::AddServer(std::map<int32_t, ServerEntry>* map, ServerEntry entry) {
  if (entry.name.empty() || entry.host.empty()) return;
  map->emplace(entry.id, std::move(entry));
}

void LoadAppConfig(const std::string& path, ServerLists* lists) {
  std::string text;
  if (!platform::ReadWholeFile(path, &text)) return;
  TiXmlDocument document;
  utility::ParseXmlWithinDepth(&document, text.c_str(), TIXML_ENCODING_LEGACY);
  if (document.Error()) return;
  ReadAppConfig(document, lists);
}

void ReadAppConfig(const TiXmlDocument& document, ServerLists* lists) {
  const TiXmlElement* root = document.RootElement();
  if (!root) return;
  lists->areaId = IntOf(*root, "areaid", 0);
  if (lists->areaId == 0) lists->areaId = IntOf(*root, "area", 0);
  lists->areaTypeId = IntOf(*root, "areatypeid", 0);
  lists->loginType = IntOf(*root, "logintype", 0);
  const TiXmlElement* web = FirstChildElementNoCase(root, "WebURL");
  if (!web) web = FirstChildElementNoCase(root, "weburls");
  if (web) ReadWebUrls(*web, "key", &lists->webUrls);
  const TiXmlElement* group = FirstChildElementNoCase(root, "LobbyServer");
  if (!group) group = FirstChildElementNoCase(root, "loginservers");
  for (; group; group = NextSiblingElementNoCase(group, "LobbyServer")) {
    for (const TiXmlElement* e = FirstChildElementNoCase(group, "Server"); e; e = NextSiblingElementNoCase(e, "Server")) {
      ServerLists::AddServer(&lists->servers, ReadServer(*e, *lists, false));
    }
  }
}

const char* CatalogServerFileName(int32_t areaTypeId) {
  return areaTypeId < 1 ? "gamecatalog_1.zip" : "unattachedgamecatalog_1.zip";
}

int32_t LoadCatalogServers(const std::string& path, int32_t areaTypeId, bool showAllLobbyServers, ServerLists* lists) {
  std::string raw;
  if (!platform::ReadWholeFile(path, &raw)) return 0;
  {
    TiXmlDocument plain;
    utility::ParseXmlWithinDepth(&plain, raw.c_str(), TIXML_ENCODING_LEGACY);
    if (!plain.Error() && plain.RootElement()) {
      engine::WriteLog(0, "RELEASE: Can't load %s(XML).", path.c_str());
      return 0;
    }
  }
  std::string text;
  if (!utility::DecodeListContainer(raw, &text)) return 0;
  TiXmlDocument document;
  utility::ParseXmlWithinDepth(&document, text.c_str(), TIXML_ENCODING_LEGACY);
  if (document.Error()) return 0;
  return ReadCatalogServerXml(areaTypeId, showAllLobbyServers, document, lists);
}

int32_t ReadCatalogServerXml(int32_t areaTypeId, bool showAllLobbyServers, const TiXmlDocument& document,
                             ServerLists* lists) {
  const TiXmlElement* root = document.RootElement();
  if (!root) return 0;
  const TiXmlElement* web = FirstChildElementNoCase(root, "WebURL");
  if (!web) return 0;
  lists->webUrls.clear();
  ReadWebUrls(*web, "keyword", &lists->webUrls);
  if (!FirstChildElementNoCase(root, "LobbyServer")) return 0;
  std::map<int32_t, ServerEntry> found;
  for (const TiXmlElement* group = FirstChildElementNoCase(root, "LobbyServer"); group;
       group = NextSiblingElementNoCase(group, "LobbyServer")) {
    for (const TiXmlElement* e = FirstChildElementNoCase(group, nullptr); e; e = NextSiblingElementNoCase(e, nullptr)) {
      ServerEntry entry = ReadServer(*e, *lists, true);
      if (showAllLobbyServers || entry.areaTypeId == areaTypeId) ServerLists::AddServer(&found, std::move(entry));
    }
  }
  if (!found.empty()) lists->servers = std::move(found);
  if (const TiXmlElement* s = FirstChildElementNoCase(root, "TestServer")) lists->testServers = ReadGameServers(*s);
  if (const TiXmlElement* s = FirstChildElementNoCase(root, "Servers")) lists->gameServers = ReadGameServers(*s);
  return 1;
}

}  // namespace signin
