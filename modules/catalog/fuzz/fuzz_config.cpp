// The catalogue's own XML files from outside: the recent games file (first
// byte odd), loaded over a real game list, and the online count texts
// (first byte even), read and used to word counts of every kind.
#include <string>
#include <vector>

#include "CatalogObject.h"
#include "catalog/CatalogObjectFactory.h"
#include "platform/fuzz/scratch.h"
#include "platform/fuzz/fuzz.h"
#include "platform/kernel/path.h"
#include "utility/ListContainer.h"

namespace {

// The favourites seed leans on these ids: game 10 and tree 1 exist here, game 11 and tree 9 do
// not.
const char kList[] =
    "<Root><Games><g id='10' keyword='chess' name='Chess' tableroom='TableRoom'/></Games>"
    "<TableRooms><r id='20' name='R' ip='127.0.0.1' port='9000' playtype='2'/></TableRooms>"
    "<GameTrees><t nodename='T' id='1' nodetypeid='1'><n id='3' nodetypeid='3'>"
    "<n id='4' nodetypeid='4' contentid='10'/></n></t></GameTrees></Root>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without this, size - 1 below would wrap and data[0] would read past the input.
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 1) == 0) {
    catalog::OnlineCountTexts texts;
    // The outcome of Configure is not looked at, so Format also runs after text that could not be
    // used.
    texts.Configure(rest);
    std::string text;
    for (int32_t kind = 0; kind < 4; ++kind)
      for (int32_t count : {-1, 0, 5, 150, 100000}) texts.Format(count, kind, text);
    return 0;
  }
  const std::filesystem::path& folder = fuzz_check::ScratchFolder("catalog_config_fuzz");
  // The list never changes, so the static writes it once per process; the comma expression merely
  // gives the initialiser a value. The favourites file below is written anew for each input.
  static const bool listed = (fuzz_check::WriteFile(folder / "gamecatalog_2.zip", utility::EncodeListContainer(kList)), true);
  (void)listed;
  fuzz_check::WriteFile(folder / "favorites.xml", rest);
  auto catalog = catalog::CreateCatalogObject();
  if (catalog->Load(platform::ToSystemPath((folder / "gamecatalog_2.zip").string()).c_str(), 0)) {
    catalog->LoadFavorites(platform::ToSystemPath((folder / "favorites.xml").string()).c_str(), 0);
  }
  catalog->Clear();
  return 0;
}

// The first seed names a known game, an unknown one, and the known one again with nothing but its
// id. The second has an open-ended range (max -1) and a reversed one (5 to 2). The head is joined
// as a char, so the zero byte is kept, where a C string would end at it.
std::vector<std::string> FuzzSeeds() {
  auto input = [](char head, const std::string& body) { return head + body; };
  return {
      input('\1', "<?xml version=\"1.0\" encoding=\"GBK\"?><Favorites><Game id=\"10\" treeid=\"1\" areaid=\"0\" "
                  "weight=\"3\" date=\"2026-12-17\"/><Game id=\"11\" treeid=\"9\" areaid=\"0\" weight=\"1\"/>"
                  "<Game id=\"10\"/></Favorites>"),
      input('\0', "<onlinecount type=\"1\"><totallevel show=\"1\"><l min=\"0\" max=\"100\" name=\"空闲\" color=\"00FF00\"/>"
                  "<l min=\"101\" max=\"-1\" name=\"拥挤得很的一个很长的名字\" color=\"FF0000\"/></totallevel>"
                  "<gamelevel show=\"0\"/><roomlevel show=\"1\"><l min=\"5\" max=\"2\"/></roomlevel></onlinecount>"),
  };
}
