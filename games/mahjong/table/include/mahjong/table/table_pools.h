// What the table's controls share: the recycling pool of one control type
// (oldest first), the three-part shadow under a row of tiles, and the
// children they are built of.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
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
// A child of `owner` showing the animation, sized to it, at (x, y), with
// `owner` as its event target; null when it cannot be made.
engine::GUI* NewPicture(engine::GUI* owner, const char* name, const char* animation, int32_t x = 0, int32_t y = 0);
// A button of `owner` (its event target) with the skin style at (x, y).
engine::uiButton* NewButton(engine::GUI* owner, const char* name, const char* style, int32_t x, int32_t y);
// A text of `owner` at (x, y) in the colour, disabled for the mouse.
engine::uiTextCtrl* NewText(engine::GUI* owner, const char* name, uint32_t colour, int32_t x, int32_t y);
// The part's look becomes the animation with all its frames, sized to it
// (no look for a name without a resource).
void AttachLook(engine::GUI* part, const std::string& animation);

// The meld view and hand row pools emptied; DrainTileSpritePool calls them.
void DrainMeldViewPool();
void DrainHandRowPool();

}  // namespace mahjong
