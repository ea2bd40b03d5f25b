/*
 * Implements a drop-down box from a background, a read-only edit field, a button and one child
 * element per item. The items exist from the moment they are added but stay hidden until a click
 * on the button makes OpenList show them, slide them into place and enlarge the box. A click on an
 * item comes back through OnNotify, which copies its text into the edit field and closes the list.
 * Losing a shell role closes it too, with the text unchanged.
 */
#include "frame/framework/combo_box.h"

#include <cstring>
#include <memory>
#include <new>

#include "engine/gui/adopt_child.h"
#include "engine/surface/surface.h"

namespace frame {

namespace {

constexpr int32_t kOpenSteps = 10;
constexpr int32_t kEditInsetX = 3, kEditInsetY = 4;
constexpr int32_t kItemTextInset = 3;
constexpr uint32_t kFrameColour = 0xFF000000u;
constexpr uint32_t kHoverFill = 0xFF316AC5u;
constexpr uint32_t kFill = 0xFFFFFFFFu;

// A one-pixel frame: the surface's own rectangle where it has one, else its
// four edges as lines.
template <typename Surface>
void DrawFrame(Surface* surface, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) {
  // The test depends on the template parameter: for a fixed type, a missing DrawRect would be a
  // compile error instead of choosing the other branch.
  if constexpr (requires { surface->DrawRect(nullptr, x, y, width, height, colour); }) {
    surface->DrawRect(nullptr, x, y, width, height, colour);
  } else {
    // The corners are inclusive: x 5 with width 10 ends at 14.
    const int32_t right = x + width - 1, bottom = y + height - 1;
    surface->DrawLine(nullptr, x, y, right, y, colour);
    surface->DrawLine(nullptr, right, y, right, bottom, colour);
    surface->DrawLine(nullptr, right, bottom, x, bottom, colour);
    surface->DrawLine(nullptr, x, bottom, x, y, colour);
  }
}

}  // namespace

const engine::EngineTypeInfo uiComboBoxItem::kTypeInfo = {"uiComboBoxItem", sizeof(uiComboBoxItem),
                                                          &adapter::TextCtrl::kTypeInfo};
const engine::EngineTypeInfo* uiComboBoxItem::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiComboBoxItem::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (engine::ISurface* surface = GetShellSurface()) {
    // The text marks only its own area; the frame and fill around it are
    // redrawn where the item was and where it is once it has moved.
    const RECT area{x, y, x + width, y + height};
    // Comparing with the last painted area keeps an item at rest from invalidating the surface on
    // each paint. During the slide the area changes, so both the old and the new place are marked;
    // an empty old area is skipped.
    if (area.left != painted_.left || area.top != painted_.top || area.right != painted_.right ||
        area.bottom != painted_.bottom) {
      if (painted_.right > painted_.left) surface->InvalidateRect(&painted_, nullptr);
      surface->InvalidateRect(&area, nullptr);
      painted_ = area;
    }
    DrawFrame(surface, x, y, width, height, kFrameColour);
    const uint32_t fill = hovered_ ? kHoverFill : kFill;
    // The fill keeps off the left, right and bottom lines of the frame. It starts on row y itself,
    // so it covers the top line between the sides.
    surface->FillRect(nullptr, x + 1, y, width - 2, height - 1, fill, fill);
  }
  return adapter::TextCtrl::OnPaint(x + kItemTextInset, y, width - kItemTextInset, height);
}

void uiComboBoxItem::OnMouseEnter() {
  hovered_ = true;
  SetTextColor(0xFFFFFFFFu);
  Invalidate(nullptr, FALSE);
  adapter::TextCtrl::OnMouseEnter();
}

void uiComboBoxItem::OnMouseLeave() {
  hovered_ = false;
  // The same colour AddItem gives a new item, so leaving restores its first look.
  SetTextColor(uiComboBox::kItemTextColour);
  Invalidate(nullptr, FALSE);
  adapter::TextCtrl::OnMouseLeave();
}

const engine::EngineTypeInfo uiComboBox::kTypeInfo = {"uiComboBox", sizeof(uiComboBox), &adapter::Element::kTypeInfo};
const engine::EngineTypeInfo* uiComboBox::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiComboBox::Create(const char* name, const ComboBoxStyle& style, int32_t width, int32_t item_height,
                        adapter::Element* event_target) {
  // OnCreate builds the children from these two values, so they are stored before the base class
  // creates the element.
  style_ = style;
  item_height_ = item_height;
  return adapter::Element::Create(name, width, item_height, event_target, 0);
}

BOOL uiComboBox::OnCreate(int32_t width, int32_t height) {
  adapter::Element::OnCreate(width, height);
  auto* background = engine::AdoptChild(
      this, std::unique_ptr<adapter::Element>(new (std::nothrow) adapter::Element), [&](adapter::Element& e) {
        return e.Create("编辑框", 1, 1, this, 0) && e.SetAnimation(style_.background, 0, 1, TRUE);
      });
  if (!background) return FALSE;
  background_ = background;
  auto* edit = engine::AdoptChild(
      this, std::unique_ptr<adapter::EditCtrl>(new (std::nothrow) adapter::EditCtrl),
      [&](adapter::EditCtrl& e) { return e.Create("编辑框", width, item_height_, this, 0) != FALSE; }, kEditInsetX,
      kEditInsetY);
  if (!edit) return FALSE;
  edit_ = edit;
  edit_->SetReadOnly(TRUE);
  edit_->SetText("6", 0, FALSE);
  auto* button = engine::AdoptChild(this, std::unique_ptr<adapter::Button>(new (std::nothrow) adapter::Button),
                                    [&](adapter::Button& e) { return e.Create("下拉按钮", style_.button, this) != FALSE; });
  if (!button) return FALSE;
  button_ = button;
  // This comes last because the closed height is taken from the background and OnSize places the
  // children made above.
  SetSize(width, BackgroundHeight());
  return TRUE;
}

int32_t uiComboBox::BackgroundHeight() const { return background_ ? background_->GetHeight() : 0; }

void uiComboBox::OnSize(int32_t width, int32_t height) {
  adapter::Element::OnSize(width, height);
  if (background_) background_->SetPosition(0, 0);
  if (edit_) edit_->SetPosition(kEditInsetX, kEditInsetY);
  // Keeps the button at the right edge: in a box 100 wide, a button of 18 sits at x 82. The null
  // checks cover sizes that arrive before OnCreate has made the children.
  if (button_) button_->SetPosition(width - button_->GetWidth(), 0);
}

int uiComboBox::AddItem(const char* text) {
  // The box is the item's event target, which is how its clicks reach OnNotify. The width is the
  // box's at this moment; OnSize does not adjust the items later.
  auto* item = engine::AdoptChild(this, std::unique_ptr<uiComboBoxItem>(new (std::nothrow) uiComboBoxItem),
                                  [&](uiComboBoxItem& e) { return e.Create("文本", GetWidth(), item_height_, this, 0) != FALSE; });
  if (!item) return 0;
  item->Show(FALSE);
  item->SetAutoSize(FALSE);
  item->SetText(text, 0);
  item->SetTextColor(kItemTextColour);
  // The order of this list is the order of the rows. Equal texts are kept as separate rows.
  items_.push_back(item);
  return 0;
}

const char* uiComboBox::GetText() const { return edit_ ? edit_->GetText() : ""; }

int32_t uiComboBox::SetText(const char* text) { return edit_ ? edit_->SetText(text, 0, FALSE) : 0; }

// Can be called while the list is already open: the items then jump back to the top and slide down
// again.
void uiComboBox::OpenList() {
  const int32_t top = BackgroundHeight();
  for (size_t i = 0; i < items_.size(); ++i) {
    uiComboBoxItem* item = items_[i];
    item->SetPosition(0, 0);
    item->Show(TRUE);
    // Neighbours share one pixel line.
    item->MoveDecelerated(0, top + static_cast<int32_t>(i) * (item_height_ - 1), kOpenSteps, FALSE);
  }
  // With a background height of 20 and three items of 16, the rows start at 20, 35 and 50 and the
  // box becomes 68 high. The last row ends at 66, because each shared line saves a pixel. Without
  // items the height stays at 20.
  SetSize(GetWidth(), top + item_height_ * static_cast<int32_t>(items_.size()));
}

// Repeating this on a closed list leaves it as it is, so callers need not check whether it is
// open.
void uiComboBox::CloseList() {
  for (uiComboBoxItem* item : items_) {
    item->Show(FALSE);
    item->SetPosition(0, 0);
  }
  SetSize(GetWidth(), BackgroundHeight());
}

void uiComboBox::OnShellRole(int32_t role, BOOL on) {
  // The role is not examined: the loss of whichever one is reported closes the list.
  if (!on) CloseList();
  adapter::Element::OnShellRole(role, on);
}

LRESULT uiComboBox::OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (sender == button_ && code == adapter::kClickCode) {
    OpenList();
    return 1;
  }
  if (code == engine::kNotifyLButton && wparam == engine::kButtonClick) {
    for (uiComboBoxItem* item : items_) {
      // Items are matched by pointer, so rows with equal text stay distinct. A click from another
      // sender falls through to the base class.
      if (item != sender) continue;
      // Also when the same text is shown already.
      SetText(item->GetText());
      CloseList();
      return 1;
    }
  }
  return adapter::Element::OnNotify(sender, code, wparam, lparam);
}

}  // namespace frame
