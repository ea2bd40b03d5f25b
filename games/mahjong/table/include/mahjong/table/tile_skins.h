// The tile skin catalogue read from "MahjongConfig.xml": skin groups, each
// with its gathers (ways of drawing tiles), keyed by unsigned bytes; the
// first of two equal keys wins.
#pragma once

#include "mahjong/tiles.h"

#include <cstdint>
#include <map>
#include <string>

namespace mahjong {

struct TileSkinGather {
  uint8_t gatherId = 0;
  std::string keyword;
  std::string resMahBlock;
  std::string resMahFace;
  std::string resJoker;
  int32_t faceX = 0, faceY = 0;
  int32_t jokerX = 0, jokerY = 0;
  uint8_t cellWidth = 0, cellHeight = 0;  // of the block animation, 0 without one
  uint8_t setCount = 0;
  uint8_t pieceCount = 0;
  std::string resShadowHead, resShadowBody, resShadowTail;
  uint8_t mahDisWidth = 0, mahDisHeight = 0;
  uint8_t mahDisOverlap = 0;
  int32_t shadowStartX = 0, shadowStartY = 0;
  int32_t shadowEndX = 0, shadowEndY = 0;
  std::string resSpaceLine;
};

struct TileSkinGroup {
  uint8_t groupId = 0;
  std::string keyword;
  std::string resShadowShowingMah;
  int32_t shadowShowingMahStartX = 0, shadowShowingMahStartY = 0;
  std::string resCombListTop, resCombListBack, resCombListBottom;
  std::string resCombListSelect;
  std::string resCombListThreeMahCircle, resCombListFourMahCircle;
  std::string resCombListClose;
  std::string resCombFrom;
  std::map<uint8_t, TileSkinGather> gathers;
};

// The faces in frame order (the rules' tile name table).
inline constexpr const MahjongTile* kTileFaceOrder = kTileNameCodes;
inline constexpr int kTileFaceCount = kTileNameCount;

// Empties the catalogue and reads "MahjongConfig.xml" of the base directory;
// 0 when the file cannot be loaded or has no root (the catalogue stays empty).
int LoadTileSkins();
const TileSkinGroup* FindTileSkinGroup(uint8_t group);
const TileSkinGather* FindTileSkinGather(uint8_t group, uint8_t gather);
// The gather's cell size, 0 for a pair not in the catalogue.
int32_t GetTileCellWidth(uint8_t group, uint8_t gather);
int32_t GetTileCellHeight(uint8_t group, uint8_t gather);
// The tile's name; "错误" for a code outside the face order.
const char* GetTileName(MahjongTile tile);

}  // namespace mahjong
