// What the tile controls share: the recycling pool of one control type
// (oldest first) and the three-part shadow under a row of tiles.
#pragma once

#include "engine/gui/gui.h"
#include "mahjong/table/tile_skins.h"

#include <deque>
#include <memory>
#include <string>

namespace mahjong {

template <typename T>
class ControlPool {
 public:
  // The oldest pooled control, or a new one ("麻将", 1 x 1); its event
  // target becomes `owner`. Null when a new control cannot be created.
  T* Take(engine::GUI* owner) {
    std::unique_ptr<T> control;
    if (!pool_.empty()) {
      control = std::move(pool_.front());
      pool_.pop_front();
    } else {
      control = std::make_unique<T>();
      if (!control->Create("麻将", 1, 1, nullptr, 0)) return nullptr;
    }
    control->SetEventTarget(owner);
    return control.release();
  }
  void Put(T* control) {
    if (control) pool_.emplace_back(control);
  }
  void Drain() { pool_.clear(); }
  size_t Size() const { return pool_.size(); }

 private:
  std::deque<std::unique_ptr<T>> pool_;
};

// Head, body (stretched) and tail of a shadow under a row of the given
// size; `offset` is added to the y of a horizontal row's shadow.
void LayOutShadows(engine::GUI* const (&shadows)[3], const TileSkinGather& gather, bool vertical, int32_t width,
                   int32_t height, int32_t offset);

// A child of `owner` for one picture: 1 x 1 at (0, 0), disabled for the
// mouse; null when it cannot be made.
engine::GUI* NewTilePart(engine::GUI* owner, const char* name);
// The part's look becomes the animation with all its frames, sized to it
// (no look for a name without a resource).
void AttachLook(engine::GUI* part, const std::string& animation);

// The meld view and hand row pools emptied; DrainTileSpritePool calls them.
void DrainMeldViewPool();
void DrainHandRowPool();

}  // namespace mahjong
