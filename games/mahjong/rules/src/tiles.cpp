/*
 * Turns tile codes into display names, and meld entries into a fixed byte form and back. A name is
 * found by position: the index of a code in the first table picks the text in the second, so both
 * must keep the same order. The encoder and decoder share one layout, with the seat's low byte
 * first, and must change together.
 */
#include "mahjong/tiles.h"

namespace mahjong {

const MahjongTile kTileNameCodes[kTileNameCount] = {
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,
    0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29,
    0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39,
    0x41, 0x42, 0x43, 0x44,
    0x51, 0x52, 0x53,
    0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68,
    0x71,
};

namespace {

const char* const kTileNames[kTileNameCount] = {
    "一万", "二万", "三万", "四万", "五万", "六万", "七万", "八万", "九万",
    "一条", "二条", "三条", "四条", "五条", "六条", "七条", "八条", "九条",
    "一筒", "二筒", "三筒", "四筒", "五筒", "六筒", "七筒", "八筒", "九筒",
    "东风", "南风", "西风", "北风",
    "红中", "发财", "白板",
    "梅花", "兰花", "竹花", "菊花", "春花", "夏花", "秋花", "冬花",
    "空白",
};

}  // namespace

int TileNameIndex(MahjongTile tile) {
  for (int i = 0; i < kTileNameCount; ++i) {
    if (kTileNameCodes[i] == tile) return i;
  }
  return -1;
}

const char* TileName(MahjongTile tile) {
  const int index = TileNameIndex(tile);
  // An unlisted code has index -1, which must not reach the table.
  return index < 0 ? "错误" : kTileNames[index];
}

void EncodeMeldEntry(const MeldEntry& meld, uint8_t out[kMeldEntryBytes]) {
  out[0] = meld.kind;
  out[1] = meld.tileCount;
  for (int i = 0; i < 4; ++i) out[2 + i] = meld.tiles[i];
  const uint16_t seat = static_cast<uint16_t>(meld.seat);
  out[6] = static_cast<uint8_t>(seat & 0xFF);
  out[7] = static_cast<uint8_t>(seat >> 8);
}

MeldEntry DecodeMeldEntry(const uint8_t in[kMeldEntryBytes]) {
  MeldEntry meld;
  meld.kind = in[0];
  meld.tileCount = in[1];
  for (int i = 0; i < 4; ++i) meld.tiles[i] = in[2 + i];
  // Rebuilding through uint16_t keeps negative seats: -1 is stored as FF FF and comes back as -1.
  meld.seat = static_cast<int16_t>(static_cast<uint16_t>(in[6] | (in[7] << 8)));
  return meld;
}

}  // namespace mahjong
