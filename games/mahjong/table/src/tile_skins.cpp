/*
 * Loads the tile skins from an XML file and looks them up by id. LoadTileSkins empties the shared
 * catalog and reads the groups with their gathers into it; a gather is found through its group,
 * and the cell getters go through the gather. The lookups return pointers into the catalog, so a
 * result must not be kept across another load, and null means that the id is unknown.
 */
#include "mahjong/table/tile_skins.h"

#include "engine/animation/animation.h"
#include "engine/config/xml_parser.h"
#include "engine/file/paths.h"
#include "engine/resource/missing_looks.h"
#include "engine/resource/resource_manager.h"

#include <cstdlib>
#include <memory>

namespace mahjong {
namespace {

// The map is built on the first call, so it exists even when another file's static initialisation
// asks for it.
std::map<uint8_t, TileSkinGroup>& Catalog() {
  static std::map<uint8_t, TileSkinGroup> catalog;
  return catalog;
}

// Lets unique_ptr give the parser back through Release instead of delete.
struct ParserRelease {
  void operator()(engine::XmlParser* parser) const { parser->Release(); }
};
using ParserPtr = std::unique_ptr<engine::XmlParser, ParserRelease>;

// Attribute readers: a missing text is empty, a missing number 0.
struct Reader {
  engine::XmlParser& xml;
  engine::XmlNode node;
  std::string Text(const char* name) const { return xml.GetAttribute(node, name, "", TRUE); }
  int32_t Int(const char* name) const {
    // strtol stops at the first character that does not belong to a number, so 12px reads as 12
    // and plain words as 0.
    return static_cast<int32_t>(std::strtol(xml.GetAttribute(node, name, "0", TRUE), nullptr, 10));
  }
  // Values outside 0 to 255 wrap: 300 becomes 44 and -1 becomes 255.
  uint8_t Byte(const char* name) const { return static_cast<uint8_t>(Int(name)); }
};

TileSkinGather ReadGather(const Reader& r) {
  TileSkinGather g;
  g.gatherId = r.Byte("GatherID");
  g.keyword = r.Text("Keyword");
  g.resMahBlock = r.Text("ResMahBlock");
  g.resMahFace = r.Text("ResMahFace");
  g.resJoker = r.Text("ResJoker");
  g.faceX = r.Int("FaceX");
  g.faceY = r.Int("FaceY");
  g.jokerX = r.Int("JokerX");
  g.jokerY = r.Int("JokerY");
  g.setCount = r.Byte("SetCount");
  g.pieceCount = r.Byte("PieceCount");
  g.resShadowHead = r.Text("ResShadowHead");
  g.resShadowBody = r.Text("ResShadowBody");
  g.resShadowTail = r.Text("ResShadowTail");
  g.mahDisWidth = r.Byte("MahDisWidth");
  g.mahDisHeight = r.Byte("MahDisHeight");
  g.mahDisOverlap = r.Byte("MahDisOverlap");
  g.shadowStartX = r.Int("ShadowStartX");
  g.shadowStartY = r.Int("ShadowStartY");
  g.shadowEndX = r.Int("ShadowEndX");
  g.shadowEndY = r.Int("ShadowEndY");
  g.resSpaceLine = r.Text("ResSpaceLine");
  if (!g.resMahBlock.empty()) {
    // The cell size is measured from the block picture, not read from the file, so loading needs
    // the picture resources. Without that picture the size keeps the defaults of TileSkinGather.
    if (engine::Animation* block = engine::GetAnimationResource(g.resMahBlock.c_str())) {
      g.cellWidth = static_cast<uint8_t>(block->GetWidth());
      g.cellHeight = static_cast<uint8_t>(block->GetHeight());
    }
  }
  return g;
}

// The gathers stay empty here; ReadCatalog adds them.
TileSkinGroup ReadGroup(const Reader& r) {
  TileSkinGroup g;
  g.groupId = r.Byte("GroupID");
  g.keyword = r.Text("Keyword");
  g.resShadowShowingMah = r.Text("ResShadowShowingMah");
  g.shadowShowingMahStartX = r.Int("ShadowShowingMahStartX");
  g.shadowShowingMahStartY = r.Int("ShadowShowingMahStartY");
  g.resCombListTop = r.Text("ResCombListTop");
  g.resCombListBack = r.Text("ResCombListBack");
  g.resCombListBottom = r.Text("ResCombListBottom");
  g.resCombListSelect = r.Text("ResCombListSelect");
  g.resCombListThreeMahCircle = r.Text("ResCombListThreeMahCircle");
  g.resCombListFourMahCircle = r.Text("ResCombListFourMahCircle");
  g.resCombListClose = r.Text("ResCombListClose");
  g.resCombFrom = r.Text("ResCombFrom");
  return g;
}

// Reads the groups of a loaded document; 0 without a root element.
int ReadCatalog(engine::XmlParser& xml) {
  engine::XmlNode root = xml.FirstChildElement(nullptr, nullptr, TRUE);
  if (!root) return 0;
  auto& catalog = Catalog();
  for (engine::XmlNode node = xml.FirstChildElement(root, "MahGroup", TRUE); node;
       node = xml.NextSiblingElement(node, nullptr, TRUE)) {
    TileSkinGroup group = ReadGroup({xml, node});
    for (engine::XmlNode child = xml.FirstChildElement(node, nullptr, TRUE); child;
         child = xml.NextSiblingElement(child, nullptr, TRUE)) {
      TileSkinGather gather = ReadGather({xml, child});
      // emplace keeps the first entry when an id comes twice, here and for the groups below. The
      // id is a plain byte, so moving the gather leaves it readable.
      group.gathers.emplace(gather.gatherId, std::move(gather));
    }
    // The group is moved into the map, so its gathers have to be in it by now.
    catalog.emplace(group.groupId, std::move(group));
  }
  return 1;
}

}  // namespace

int LoadTileSkins() {
  // Cleared before anything can fail, so a failed load leaves an empty catalog and not the old
  // skins.
  Catalog().clear();
  ParserPtr xml(engine::CreateXmlParser());
  if (!xml) return 0;
  char path[MAX_PATH] = {};
  engine::MakeEnginePath("MahjongConfig.xml", path, sizeof(path));
  if (!xml->LoadFile(path, 0)) return 0;
  // Has to be a named local that lives through ReadCatalog, because the pictures are asked for in
  // there.
  const engine::LookRequester asking("", path);  // the looks its groups name
  return ReadCatalog(*xml);
}

const TileSkinGroup* FindTileSkinGroup(uint8_t group) {
  auto it = Catalog().find(group);
  return it == Catalog().end() ? nullptr : &it->second;
}

const TileSkinGather* FindTileSkinGather(uint8_t group, uint8_t gather) {
  const TileSkinGroup* g = FindTileSkinGroup(group);
  if (!g) return nullptr;
  auto it = g->gathers.find(gather);
  return it == g->gathers.end() ? nullptr : &it->second;
}

int32_t GetTileCellWidth(uint8_t group, uint8_t gather) {
  const TileSkinGather* g = FindTileSkinGather(group, gather);
  // An unknown pair measures 0, and a tile sized from it has no width.
  return g ? g->cellWidth : 0;
}

int32_t GetTileCellHeight(uint8_t group, uint8_t gather) {
  const TileSkinGather* g = FindTileSkinGather(group, gather);
  return g ? g->cellHeight : 0;
}

const char* GetTileName(MahjongTile tile) { return TileName(tile); }

}  // namespace mahjong
