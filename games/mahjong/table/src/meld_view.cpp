#include "mahjong/table/meld_view.h"

#include "engine/gui/adopt_child.h"
#include "mahjong/table/table_pools.h"
#include "mahjong/table/tile_skins.h"

#include <memory>

namespace mahjong {
BOOL MeldView::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  for (engine::GUI*& shadow : shadows_) shadow = NewTilePart(this, "阴影");
  marker_ = NewTilePart(this, "From");
  if (marker_) marker_->Show(FALSE);
  return shadows_[0] && shadows_[1] && shadows_[2] && marker_;
}

LRESULT MeldView::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  engine::GUI* target = GetEventTarget();
  return target ? target->OnNotify(sender, code, wparam, lparam) : 0;
}

void MeldView::LoadShadows() {
  const TileSkinGather* gather = FindTileSkinGather(style_.group, style_.gather);
  if (gather == nullptr || marker_ == nullptr) return;
  AttachLook(shadows_[0], gather->resShadowHead);
  AttachLook(shadows_[1], gather->resShadowBody);
  AttachLook(shadows_[2], gather->resShadowTail);
  shadows_[1]->SetStretch(TRUE);
  shadowsLoaded_ = true;
}

int MeldView::SetMeld(const MeldDisplayRecord& record, const RowStyle& style, BOOL apply) {
  if (record.count != 3 && record.count != 4) return 0;
  record_ = record;
  if (FindTileSkinGather(style.group, style.gather) == nullptr || marker_ == nullptr) return 0;
  Clear(FALSE);
  const bool group_changed = !markerLoaded_ || style.group != style_.group;
  const bool pair_changed = !shadowsLoaded_ || group_changed || style.gather != style_.gather;
  previousStyle_ = style_;
  style_ = style;
  if (pair_changed) LoadShadows();
  for (engine::GUI* shadow : shadows_) shadow->Show(shadowsShown_);
  if (group_changed) {
    const TileSkinGroup* group = FindTileSkinGroup(style_.group);
    if (group == nullptr) return 0;
    AttachLook(marker_, group->resCombFrom);
    markerLoaded_ = true;
  }
  for (int i = 0; i < record.count; ++i) {
    TileSprite* sprite = engine::AdoptChild(
        this, AcquireTileSprite(this), [](TileSprite&) { return true; }, [](TileSprite& e) { ReleaseTileSprite(&e); });
    if (sprite == nullptr) return 0;
    sprite->SetGroup(style_.group, FALSE);
    sprite->SetGather(style_.gather, FALSE);
    sprite->SetTileWord(record.tiles[i], TRUE);
    if (style_.frontInsert && i < 3) {
      sprite->MoveToBack();
      for (int s = 2; s >= 0; --s) shadows_[s]->MoveToBack();
      tiles_.insert(tiles_.begin(), sprite);
    } else {
      tiles_.push_back(sprite);
    }
  }
  marker_->MoveToFront();
  marker_->SetFrame(record.markerFrame, TRUE, TRUE);
  marker_->Show(markerShown_);
  if (apply) Layout();
  return record.count;
}

void MeldView::SetStyle(const RowStyle& style, BOOL apply) {
  previousStyle_ = style_;
  style_ = style;
  if (!apply) return;
  for (TileSprite* tile : tiles_) {
    tile->SetGroup(style_.group, FALSE);
    tile->SetGather(style_.gather, TRUE);
  }
  LoadShadows();
  Layout();
}

int MeldView::Clear(BOOL apply) {
  const int count = static_cast<int>(tiles_.size());
  for (TileSprite* tile : tiles_) {
    RemoveChild(tile, FALSE);
    ReleaseTileSprite(tile);
  }
  tiles_.clear();
  if (apply) Layout();
  return count;
}

void MeldView::Layout() {
  const TileSkinGather* gather = FindTileSkinGather(style_.group, style_.gather);
  if (gather == nullptr || tiles_.size() < 3) return;
  const int32_t cw = gather->cellWidth, ch = gather->cellHeight;
  const int32_t dw = gather->mahDisWidth, dh = gather->mahDisHeight, overlap = gather->mahDisOverlap;
  const bool vertical = style_.vertical != 0;
  if (vertical)
    SetSize(cw, ch + 2 * dh);
  else
    SetSize(cw + 2 * dw, ch);
  // The fourth tile stays last in the list, also with front insert.
  for (size_t i = 0; i < tiles_.size(); ++i) {
    const auto slot = static_cast<int32_t>(i);
    if (slot == 3)
      tiles_[i]->SetPosition(vertical ? 0 : dw, vertical ? dh - overlap : -overlap);
    else
      tiles_[i]->SetPosition(vertical ? 0 : dw * slot, vertical ? dh * slot : 0);
  }
  LayOutShadows(shadows_, *gather, vertical, GetWidth(), GetHeight(), 0);
  const int32_t w = GetWidth(), h = GetHeight();
  const int32_t mw = marker_->GetWidth(), mh = marker_->GetHeight();
  if (!vertical)
    marker_->SetPosition(style_.frontInsert ? w - mw : 0, style_.frontInsert ? h - overlap - mh : 0);
  else
    marker_->SetPosition(style_.frontInsert ? 0 : w - mw, style_.frontInsert ? h - overlap - mh : 0);
}

}  // namespace mahjong

namespace mahjong {
namespace {
games::ControlPool<MeldView>& Pool() {
  static games::ControlPool<MeldView> pool(kPooledControlName);
  return pool;
}
}  // namespace

MeldView* AcquireMeldView(engine::GUI* owner) { return Pool().Take(owner); }
void ReleaseMeldView(MeldView* view) { Pool().Put(view); }
void DrainMeldViewPool() { Pool().Drain(); }
size_t PooledMeldViewCount() { return Pool().Size(); }

}  // namespace mahjong
