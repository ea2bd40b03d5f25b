// Outside bytes as a game-list file through Load: the container, the XML
// and the building of entries and trees, then the sub-trees on demand.
#include "catalog/CatalogObjectFactory.h"
#include "platform/fuzz/fuzz.h"
#include "platform/kernel/path.h"
#include "utility/ListContainer.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

std::string ListPath() {
  static const std::string path = [] {
    char folder[] = "/tmp/catalog_fuzz_XXXXXX";
    const char* made = mkdtemp(folder);
    return std::string(made ? made : "/tmp") + "/gamecatalog_2.zip";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = ListPath();
  // The first byte chooses: odd, the rest is the XML inside a valid
  // container; even, the rest is the file as it stands.
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) bytes = utility::EncodeListContainer(bytes);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return 0;
  }
  auto catalog = catalog::CreateCatalogObject();
  if (catalog->Load(platform::ToSystemPath(path).c_str(), 0)) {
    if (CatalogTree* tree = catalog->FindTreeByArchive(1)) {
      if (tree->root) tree->root->SumPlayerCounts(7);
      tree->FindNode(1, 4);
    }
  }
  catalog->Clear();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  const std::string list =
      "<Root><WebURL><u id='1' type='19' url='http://a/' config='c'/></WebURL>"
      "<DownloadCenters><c id='1' keyword='k' nettype='1' dir='http://d/'/></DownloadCenters>"
      "<OnlineCenters><c id='2' nettype='1' url='http://o/'/></OnlineCenters>"
      "<Games><g id='10' keyword='chess' name='Chess' tableroom='TableRoom'/></Games>"
      "<TableRooms><r id='20' name='R' ip='127.0.0.1' port='9000' playtype='2'/></TableRooms>"
      "<GameTrees><t nodename='T' id='1' nodetypeid='1'><n id='3' nodetypeid='3'>"
      "<n id='4' nodetypeid='4' contentid='10' havesubtree='1'><n id='5' nodetypeid='7' contentid='20'/></n>"
      "</n></t></GameTrees><SubTree id='4'><n id='6' nodetypeid='7' contentid='20'/></SubTree></Root>";
  return {std::string(1, '\1') + list, std::string(1, '\0') + utility::EncodeListContainer(list)};
}
