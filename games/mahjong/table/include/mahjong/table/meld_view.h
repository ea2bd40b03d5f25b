// MeldView: one exposed meld of three or four tiles (a fourth lies on the
// middle one) with its three-part shadow and the taken-from marker, and the
// pool the hand areas take views from.
#pragma once

#include "engine/gui/gui.h"
#include "mahjong/table/tile_sprite.h"

#include <cstdint>
#include <vector>

namespace mahjong {

// The skin pair of a row's tiles, its direction and its drawing order.
struct RowStyle {
  uint8_t group = 0;
  uint8_t gather = 0;
  uint8_t vertical = 0;     // tiles run top to bottom
  uint8_t frontInsert = 0;  // new tiles go in front of the earlier ones, at the list's start
};

struct MeldDisplayRecord {
  uint8_t kind = 0;
  uint8_t count = 0;  // 3 or 4
  TileWord tiles[4];
  int16_t markerFrame = 0;
};

class MeldView : public engine::GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // The tile count, 0 (nothing changed) for a count other than 3 or 4 or a
  // style whose pair is not in the catalogue.
  int SetMeld(const MeldDisplayRecord& record, const RowStyle& style, BOOL apply);
  void SetStyle(const RowStyle& style, BOOL apply);
  // The tiles go back to the sprite pool; their number.
  int Clear(BOOL apply);
  void ShowShadows(BOOL shown) { shadowsShown_ = shown; }
  void ShowMarker(BOOL shown) { markerShown_ = shown; }
  void Layout();

  const std::vector<TileSprite*>& Tiles() const { return tiles_; }
  engine::GUI* Marker() const { return marker_; }

 private:
  void LoadShadows();

  std::vector<TileSprite*> tiles_;
  engine::GUI* shadows_[3] = {};  // head, body, tail
  engine::GUI* marker_ = nullptr;
  RowStyle previousStyle_, style_;
  bool shadowsLoaded_ = false;
  bool markerLoaded_ = false;
  MeldDisplayRecord record_;
  BOOL shadowsShown_ = TRUE;
  BOOL markerShown_ = TRUE;
};

// The oldest pooled view or a new one ("麻将", 1 x 1); its event target
// becomes `owner`. Null when a new view cannot be created.
MeldView* AcquireMeldView(engine::GUI* owner);
// Back to the pool; the caller removed it from its parent.
void ReleaseMeldView(MeldView* view);
size_t PooledMeldViewCount();

}  // namespace mahjong
