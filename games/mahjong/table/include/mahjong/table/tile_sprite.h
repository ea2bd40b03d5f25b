// TileSprite: one tile of the table, a control of three children (body,
// face, joker mark) whose pictures come from a gather of the skin
// catalogue, and the process-wide pool the views take sprites from.
#pragma once

#include "engine/gui/gui.h"
#include "mahjong/tiles.h"

#include <cstdint>

namespace mahjong {

// Sent to the event target when a movement of the sprite has finished.
inline constexpr uint32_t kNotifyTileMoved = 1530;
// Extra height of a raised tile: a transparent band below its pictures.
inline constexpr int32_t kTileRaise = 18;
// Code of a tile seen face down.
inline constexpr MahjongTile kTileFaceDown = 0x72;

// The four bytes that say what a sprite shows.
struct TileWord {
  MahjongTile code = 0;
  uint8_t raised = 0;
  uint8_t lying = 0;
  uint8_t markMode = 0;  // 0 none, 1 shown, 2 shown and animated
};

class TileSprite : public engine::GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnMoveFinished() override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  void SetGroup(uint8_t group, BOOL apply);
  void SetGather(uint8_t gather, BOOL apply);
  void SetTileWord(const TileWord& word, BOOL apply);
  const TileWord& GetTileWord() const { return word_; }
  uint8_t GetGroup() const { return group_; }
  uint8_t GetGather() const { return gather_; }
  // 0 (and nothing changed) for a (group, gather) pair not in the catalogue.
  int ApplyLook();
  void SetRaised(BOOL raised);
  BOOL IsRaised() const { return word_.raised != 0; }
  // The opacity of the children's frames, then of the sprite's own.
  void SetAlphaDeep(int32_t value, int32_t mode, int32_t frame);

  engine::GUI* Block() const { return block_; }
  engine::GUI* Face() const { return face_; }
  engine::GUI* Mark() const { return mark_; }

 private:
  engine::GUI* block_ = nullptr;
  engine::GUI* face_ = nullptr;
  engine::GUI* mark_ = nullptr;
  uint8_t previousGroup_ = 0, previousGather_ = 0;
  uint8_t group_ = 0, gather_ = 0;
  bool looksLoaded_ = false;  // the children hold the pictures of (group_, gather_)
  TileWord word_;
};

// The oldest pooled sprite or a new one ("麻将", 1 x 1); its event target
// becomes `owner`. Null when a new sprite cannot be created.
TileSprite* AcquireTileSprite(engine::GUI* owner);
// Fully opaque again and back to the pool; the caller removed it from its
// parent.
void ReleaseTileSprite(TileSprite* sprite);
// Deletes every pooled sprite, meld view and hand row (table teardown).
void DrainTileSpritePool();
size_t PooledTileSpriteCount();

}  // namespace mahjong
