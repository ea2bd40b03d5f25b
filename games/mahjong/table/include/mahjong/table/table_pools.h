// What the table's controls share: the name of their pooled controls
// (games::ControlPool), the three-part shadow under a row of tiles, and
// the children they are built of.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"
#include "games/common/control_pool.h"
#include "mahjong/table/tile_skins.h"

#include <string>

namespace mahjong {

// The name of a new pooled control (games::ControlPool).
inline constexpr char kPooledControlName[] = "麻将";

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
