// The login's server lists from outside: the area's AppConfig.xml (area
// values, web addresses, login servers) read as the file the dialog loads,
// and the same text as the catalogue's document (web addresses, lobby,
// test and game servers); the catalogue file itself as the dialog loads it.
#include <string>
#include <vector>

#include "platform/fuzz/scratch.h"
#include "platform/fuzz/fuzz.h"
#include "platform/kernel/path.h"
#include "signin/ServerLists.h"
#include "utility/XmlDepth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path file = fuzz_check::ScratchFolder("signin_servers_fuzz") / "AppConfig.xml";
  fuzz_check::WriteFile(file, text);
  const std::string path = platform::ToSystemPath(file.string());
  signin::ServerLists lists;
  signin::LoadAppConfig(path, &lists);
  TiXmlDocument document;
  utility::ParseXmlWithinDepth(&document, text.c_str(), TIXML_ENCODING_LEGACY);
  const bool all = size > 0 && (data[0] & 1);
  if (!document.Error()) signin::ReadCatalogServerXml(lists.areaTypeId, all, document, &lists);
  signin::LoadCatalogServers(path, 1, all, &lists);
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      R"(<?xml version="1.0" encoding="GBK"?>)"
      R"(<App areaid="5" area="7" areatypeid="2" logintype="3"><WebURL><a type="10" url="http://p/10" key="k"/>)"
      R"(<b type="13" url="http://p/13"/></WebURL><LobbyServer><Server id="2" name="华东一区" ip="h2" port="20" nettype="4" seq="5"/>)"
      R"(</LobbyServer><Other/><loginservers><Server id="3" name="c" ip="h3" port="30"/></loginservers></App>)",
      R"(<GameCatalog><WebURL><u type="10" url="http://cat/10" keyword="kw"/></WebURL>)"
      R"(<LobbyServer><S id="5" name="cat-a" ip="ca" port="50" areatypeid="1"/><S id="6" name="cat-b" ip="cb" areatypeid="2"/></LobbyServer>)"
      R"(<TestServer><Server id="11" type="2" nettype="1" groupid="3" port="7000" ip="t1" name="n1" script="s1"/>)"
      R"(<Server id="12" ip="t2"/></TestServer><Servers><Server id="21" ip="g1" port="7100"/></Servers></GameCatalog>)",
      R"(<App><weburl><X TYPE="1" url="u"/></weburl><lobbyserver><SERVER id="6" name="e" ip="h6"/></lobbyserver></App>)",
  };
}
