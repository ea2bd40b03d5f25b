// The column header button.
#include "tilematch/client/list_head_item.h"

#include <algorithm>
#include <memory>

#include "tilematch/client/outline_label.h"
#include "tilematch/engine/gui/adopt_child.h"
#include "tilematch/engine/surface/surface.h"

namespace tilematch::client {

using engine::TypeInfo;

const TypeInfo ListHeadItem::kTypeInfo = {"ListHeadItem", sizeof(ListHeadItem), &engine::uiButton::kTypeInfo};
const TypeInfo* ListHeadItem::GetTypeInfo() { return &kTypeInfo; }

BOOL ListHeadItem::Create(const char* name, const char* animation, GUI* eventTarget) {
  return CreateWithAnimationEx(name, animation, 0, 0, 0, 0, eventTarget, 0);
}

// Adds a label of the header's own size on top of the button. Its text is the control's name, so
// the name given to Create is also the caption the user reads.
BOOL ListHeadItem::OnCreate(int32_t width, int32_t height) {
  if (!uiButton::OnCreate(width, height)) return FALSE;
  OutlineLabel* title = engine::AdoptChild(this, std::make_unique<OutlineLabel>(), [&](OutlineLabel& t) {
    return t.Create("标题栏内容", width, height, nullptr, 0) != FALSE;
  });
  if (title == nullptr) return FALSE;
  title->SetColors(0xFFFFFFFF, 0xFF010101);
  title->SetText(GetName(), OutlineLabel::kDefaultFormat, 8, 1);
  title->Enable(FALSE);  // clicks go to the header
  title_ = title;
  return TRUE;
}

void ListHeadItem::OnSize(int32_t width, int32_t height) {
  uiButton::OnSize(width, height);
  // title_ stays null until OnCreate has finished building the label, hence the test.
  if (title_ != nullptr) title_->SetSize(width, height);
}

void ListHeadItem::SetSortState(uint32_t state) {
  // Values other than 1 and 2 become 0. OnPaint multiplies the state by 3 to find its frames, so
  // this keeps the highest index at 8.
  state_ = state == 1 || state == 2 ? state : 0;
  InvalidateAndRedraw(nullptr, FALSE);
}

BOOL ListHeadItem::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  engine::ISurface* surface = GetShellSurface();
  // The animation must hold nine frames: left, middle and right piece for each of the three
  // states. State 1, for example, uses frames 3, 4 and 5. With fewer frames nothing is drawn.
  if (surface == nullptr || GetFrameCount() < 9) return TRUE;
  RECT whole = {x, y, x + width, y + height}, visible;
  if (!InvalidateRect(&whole, &visible, FALSE)) return TRUE;
  engine::AnimationFrameView* left = GetFrameView(3 * state_);
  engine::AnimationFrameView* middle = GetFrameView(3 * state_ + 1);
  engine::AnimationFrameView* right = GetFrameView(3 * state_ + 2);
  if (left == nullptr || middle == nullptr || right == nullptr) return TRUE;
  // `across` > 0: the piece repeated over that width.
  auto draw = [&](engine::AnimationFrameView* piece, int32_t at, const RECT& limit, int32_t across) {
    // Cuts the piece's own area down to the visible part, and an empty result draws nothing.
    RECT clip = {std::max(limit.left, visible.left), std::max(limit.top, visible.top),
                 std::min(limit.right, visible.right), std::min(limit.bottom, visible.bottom)};
    if (clip.left >= clip.right || clip.top >= clip.bottom) return;
    engine::SceneImageItem item = {piece->texture, piece->x, piece->y, piece->width, piece->height, 255};
    surface->DrawImage(&clip, at, y, across, across > 0 ? piece->height : 0, 0, &item);
  };
  // The right piece is placed back from the right edge. At x 0 with a width of 100, a left piece
  // of 10 and a right piece of 12, it starts at 88 and the middle fills the 78 pixels from 10 to
  // 88.
  const int32_t rightX = x + width - right->width;
  draw(left, x, {x, y, x + left->width, y + height}, 0);
  // Leaves out the middle when the end pieces meet or overlap, since the width to fill would be
  // zero or negative, and when the piece has no width to repeat.
  if (middle->width > 0 && rightX > x + left->width) {
    const RECT between = {x + left->width, y, rightX, y + height};
    draw(middle, x + left->width, between, rightX - (x + left->width));
  }
  draw(right, rightX, {rightX, y, x + width, y + height}, 0);
  return TRUE;
}

}  // namespace tilematch::client
