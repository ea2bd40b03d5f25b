/*
 * Draws one tile from three parts, a block, a face and a mark, and recycles tiles through a pool.
 * The setters store group, gather and word, and ApplyLook turns them into pictures, frames,
 * visibility and size. With apply FALSE a setter leaves that to a later call, so group and gather
 * can change together with one reload.
 */
#include "mahjong/table/tile_sprite.h"

#include "engine/animation/animation.h"
#include "mahjong/table/table_pools.h"
#include "mahjong/table/tile_skins.h"

namespace mahjong {
namespace {

games::ControlPool<TileSprite>& SpritePool() {
  static games::ControlPool<TileSprite> pool(kPooledControlName);
  return pool;
}

}  // namespace

BOOL TileSprite::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  block_ = NewTilePart(this, "麻将块");
  face_ = NewTilePart(this, "麻将花色");
  mark_ = NewTilePart(this, "财神标志");
  return block_ && face_ && mark_;
}

void TileSprite::OnMoveFinished() { Notify(kNotifyTileMoved, 0, 0); }

LRESULT TileSprite::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  // The note goes on with its original sender, so the target can still tell which control it came
  // from.
  engine::GUI* target = GetEventTarget();
  return target ? target->OnNotify(sender, code, wparam, lparam) : 0;
}

void TileSprite::SetGroup(uint8_t group, BOOL apply) {
  // The old group is kept so that ApplyLook can see that the loaded pictures no longer match.
  previousGroup_ = group_;
  group_ = group;
  if (apply) ApplyLook();
}

void TileSprite::SetGather(uint8_t gather, BOOL apply) {
  previousGather_ = gather_;
  gather_ = gather;
  if (apply) ApplyLook();
}

void TileSprite::SetTileWord(const TileWord& word, BOOL apply) {
  word_ = word;
  if (apply) ApplyLook();
}

int TileSprite::ApplyLook() {
  const TileSkinGather* gather = FindTileSkinGather(group_, gather_);
  if (gather == nullptr || block_ == nullptr) return 0;
  // The pictures are reloaded only when the pair differs from the one the
  // children hold.
  if (!looksLoaded_ || previousGroup_ != group_ || previousGather_ != gather_) {
    AttachLook(block_, gather->resMahBlock);
    AttachLook(face_, gather->resMahFace);
    AttachLook(mark_, gather->resJoker);
    previousGroup_ = group_;
    previousGather_ = gather_;
    looksLoaded_ = true;
  }
  // Only a gather with two picture sets has separate frames for lying tiles. The block then uses
  // frames 2 and 3 in place of 0 and 1, and the face with index 5 uses 5 + kTileFaceCount.
  const bool second_set = word_.lying != 0 && gather->setCount >= 2;
  // A face-down tile shows just the back of its block and takes no mouse, lying or not.
  if (word_.code == kTileFaceDown) {
    SetName(GetTileName(word_.code));
    Enable(FALSE);
    block_->Show(TRUE);
    face_->Show(FALSE);
    mark_->Show(FALSE);
    block_->SetFrame(second_set ? 3 : 1, TRUE, TRUE);
    face_->SetPosition(gather->faceX, gather->faceY);
    mark_->SetPosition(gather->jokerX, gather->jokerY);
    return 1;
  }
  const int k = TileNameIndex(word_.code);
  // A code without a face index leaves the tile as it was and still counts as success.
  if (k < 0) return 1;
  SetName(GetTileName(word_.code));
  Enable(word_.lying == 0);
  block_->Show(TRUE);
  face_->Show(TRUE);
  block_->SetFrame(second_set ? 2 : 0, TRUE, TRUE);
  face_->SetFrame(second_set ? k + kTileFaceCount : k, TRUE, TRUE);
  mark_->Show(word_.markMode != 0);
  if (engine::AnimationState* mark = mark_->GetAnimationState()) {
    if (word_.markMode == 2)
      mark->Play(-1, 1, FALSE);
    else
      mark->Play(0, 1, FALSE);
  }
  face_->SetPosition(gather->faceX, gather->faceY);
  mark_->SetPosition(gather->jokerX, gather->jokerY);
  SetRaised(word_.raised);
  return 1;
}

void TileSprite::SetRaised(BOOL raised) {
  word_.raised = raised ? 1 : 0;
  const int32_t width = GetTileCellWidth(group_, gather_);
  const int32_t height = GetTileCellHeight(group_, gather_);
  // Raising adds kTileRaise to the height, so a cell of 28 becomes 46. The flag is kept in word_,
  // which lets the next ApplyLook arrive at the same size.
  SetSize(width, height + (raised ? kTileRaise : 0));
}

void TileSprite::SetAlphaDeep(int32_t value, int32_t mode, int32_t frame) {
  for (engine::GUI* part : {block_, face_, mark_})
    if (part) part->AdjustAnimationAlpha(value, mode, frame);
  AdjustAnimationAlpha(value, mode, frame);
}

TileSprite* AcquireTileSprite(engine::GUI* owner) { return SpritePool().Take(owner); }

void ReleaseTileSprite(TileSprite* sprite) {
  if (sprite == nullptr) return;
  // A faded tile has to be opaque again before the pool lends it to its next owner.
  sprite->SetAlphaDeep(255, 0, -1);
  SpritePool().Put(sprite);
}

void DrainTileSpritePool() {
  // Melds and rows hold tiles, so their pools go first; sprites that they give back are then still
  // drained below.
  DrainMeldViewPool();
  DrainHandRowPool();
  SpritePool().Drain();
}

size_t PooledTileSpriteCount() { return SpritePool().Size(); }

}  // namespace mahjong
