// Mahjong tiles of the library: the process-wide tile tables read from
// "MahjongConfig.xml" (the face list in file order, the groups with their
// gathers: ways of drawing tiles), the single-tile control `Mah` drawn from
// three sprites, and the pool its containers take tiles from.
#pragma once

#include "chess/controls/look_alpha.h"
#include "chess/engine/gui.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace chess::controls {

using ::chess::engine::GUI;

struct MahFace {
  uint8_t id = 0;  // frame of the face animation
  std::string key;
  uint8_t val = 0;  // the tile code
  std::string name;
};

struct MahPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const MahPoint&) const = default;
};

struct MahGather {
  uint8_t gatherId = 0;
  std::string keyword;
  std::string resMahBlock, resMahFace, resJoker;
  MahPoint faceOffset, jokerOffset;
  // Of the face animation when the file was read; kept whole.
  int32_t faceWidth = 0, faceHeight = 0;
  uint8_t setCount = 0, pieceCount = 0;
  std::string resShadowHead, resShadowBody, resShadowTail;
  std::string resSpaceLine;
  uint8_t stepWidth = 0, stepHeight = 0, overlap = 0;
  MahPoint shadowStart, shadowEnd;
  MahPoint raiseOffset{0, 18};
};

struct MahGroup {
  uint8_t groupId = 0;
  std::string keyword;
  std::string resShadowShowingMah;
  MahPoint shadowShowingMahOffset;
  std::string resCombListTop, resCombListBack, resCombListBottom, resCombListSelect;
  std::string resCombListThreeMahCircle, resCombListFourMahCircle, resCombListClose;
  std::string resCombFrom;
  std::map<uint8_t, MahGather> gathers;
};

// Each reads its part of the file once a process (later calls answer 1);
// 0 on a failure, keeping what was read before it.
int LoadMahFaces();
int LoadMahGroups();
// Forgets both parts so that the next tile reads the file again (tests).
void ResetMahTables();
const std::vector<MahFace>& MahFaces();
const MahGroup* FindMahGroup(uint8_t group);
const MahGather* FindMahGather(uint8_t group, uint8_t gather);
int32_t GetMahFaceWidth(uint8_t group, uint8_t gather);
int32_t GetMahFaceHeight(uint8_t group, uint8_t gather);
MahPoint GetMahRaise(uint8_t group, uint8_t gather);
int32_t FaceIdByCode(uint8_t code);       // -1 when no face has the code
std::string FaceNameByCode(uint8_t code);  // "错误" when none
uint8_t CodeByKey(const std::string& key);  // 0 when none

// What a tile shows.
struct MahValue {
  uint8_t code = 0;
  uint8_t raised = 0;
  uint8_t lying = 0;  // the second picture set, no mouse input
  uint8_t joker = 0;  // 1 to 9 a badge frame, 100 an endless badge, other values a still badge
  std::vector<uint8_t> extra;
  bool operator==(const MahValue&) const = default;
};

// Block frames: standing face-up, standing back, lying face-up, lying back.
enum MahBlockFrame : int32_t { kBlockStanding = 0, kBlockStandingBack = 1, kBlockLying = 2, kBlockLyingBack = 3 };

class Mah : public GUI {
 public:
  // The first tile made reads the tables.
  Mah();
  // The block, face and joker sprites.
  BOOL OnCreate(int32_t width, int32_t height) override;
  // A child's notification is passed on as the tile's own.
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  void OnMoveFinished() override {}

  int SetGroup(uint8_t id, BOOL refresh);
  int SetGather(uint8_t id, BOOL refresh);
  // In gather 1 the back's code is stored as the face's.
  int SetValue(const MahValue& value, BOOL refresh);
  const MahValue& GetValue() const { return value_; }
  const MahValue& GetPreviousValue() const { return previousValue_; }
  // Sized to the face, plus the raise when raised.
  void SetRaised(bool raised);
  bool IsRaised() const { return value_.raised != 0; }
  void SetAlphaAll(int32_t alpha, int32_t mode, int32_t frame);
  // 0 when the gather is not found.
  int RefreshLook();
  uint8_t group() const { return group_; }
  uint8_t gather() const { return gather_; }

  GUI* blockSprite() const { return block_; }
  GUI* faceSprite() const { return face_; }
  GUI* jokerSprite() const { return joker_; }

 private:
  GUI* block_ = nullptr;
  GUI* face_ = nullptr;
  GUI* joker_ = nullptr;
  uint8_t previousGroup_ = 0, previousGather_ = 0;
  uint8_t group_ = 0, gather_ = 0;
  // The ids whose pictures the sprites hold (-1: none yet).
  int32_t loadedGroup_ = -1, loadedGather_ = -1;
  MahValue previousValue_;
  MahValue value_;
};

// A pooled tile (or a new "麻将" of 1 x 1) whose event target is the owner;
// null when one cannot be made. The caller adds it as a child.
Mah* AcquireMahTile(GUI* owner);
// Opaque again and pooled; the caller removes it from its parent.
void ReleaseMahTile(Mah* tile);
size_t MahTilePoolSize();
// Deletes the pooled tiles (before the engine goes).
void DestroyMahTilePool();

}  // namespace chess::controls
