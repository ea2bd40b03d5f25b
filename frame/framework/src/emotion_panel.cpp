/*
 * Shows a grid of emotion cells inside a border of nine pieces and reports the cell that was
 * clicked. OnCreate makes the pieces and cells as children, and Layout then gives them their
 * places. Each cell shows or hides its own frame as the mouse enters or leaves, while clicks
 * arrive in the panel's OnNotify and go on as kNotifyEmotionChosen with the cell's index.
 */
#include "frame/framework/emotion_panel.h"

#include <memory>
#include <new>
#include <string>

#include "engine/gui/adopt_child.h"

namespace frame {

namespace {

constexpr const char* kPieces[9] = {"Emotion.Back_TL", "Emotion.Back_TC", "Emotion.Back_TR",
                                    "Emotion.Back_ML", "Emotion.Back_MC", "Emotion.Back_MR",
                                    "Emotion.Back_BL", "Emotion.Back_BC", "Emotion.Back_BR"};

// A child showing a look, as large as asked and stretched to it, taking no
// mouse input; null when it cannot be made.
adapter::Element* LookChild(adapter::Element* parent, const char* name, const char* look, int32_t width,
                            int32_t height) {
  auto* child = engine::AdoptChild(parent, std::unique_ptr<adapter::Element>(new (std::nothrow) adapter::Element),
                                   [&](adapter::Element& e) { return e.Create(name, width, height, parent, 0) != FALSE; });
  if (!child) return nullptr;
  child->SetAnimation(look, 0, 1, FALSE);
  child->SetStretch(TRUE);
  child->SetSize(width, height);
  child->Enable(FALSE);
  return child;
}

}  // namespace

BOOL EmotionCell::OnCreate(int32_t width, int32_t height) {
  adapter::Element::OnCreate(width, height);
  // The index selects the look: cell 5 shows "Emotion.e5".
  SetAnimation(("Emotion.e" + std::to_string(index_)).c_str(), 0, 1, FALSE);
  SetStretch(TRUE);
  // The frame is as large as the cell. LookChild disables it, so it does not take the mouse from
  // the cell whose enter and leave events switch it.
  frame_ = LookChild(this, "Emotion.Target", "Emotion.Target", width, height);
  if (!frame_) return FALSE;
  frame_->Show(FALSE);
  return TRUE;
}

void EmotionCell::OnMouseEnter() {
  if (frame_) frame_->Show(TRUE);
  adapter::Element::OnMouseEnter();
}

void EmotionCell::OnMouseLeave() {
  if (frame_) frame_->Show(FALSE);
  adapter::Element::OnMouseLeave();
}

BOOL EmotionPanel::OnCreate(int32_t width, int32_t height) {
  adapter::Element::OnCreate(width, height);
  for (int i = 0; i < 9; ++i) {
    // The size of 1 by 1 is provisional; Layout sets the real one.
    pieces_[i] = LookChild(this, kPieces[i], kPieces[i], 1, 1);
    if (!pieces_[i]) return FALSE;
  }
  for (int i = 0; i < kCells; ++i) {
    auto* cell = engine::AdoptChild(this, std::unique_ptr<EmotionCell>(new (std::nothrow) EmotionCell(i)), [&](EmotionCell& e) {
      return e.Create("EmotionCell", kCellSize, kCellSize, this, 0) != FALSE;
    });
    // Returning FALSE makes the creation fail, with the slots from this one on left unset.
    if (!cell) return FALSE;
    cells_[i] = cell;
  }
  Layout();
  return TRUE;
}

void EmotionPanel::Layout() {
  SetSize(kSide, kSide);
  // Corners of the border's size, edges between them, the middle inside.
  const int32_t b = kBorder, inner = kSide - 2 * kBorder;
  // The panel is square, so one set of offsets and lengths serves columns and rows alike. Piece 5
  // has column 2 and row 1: it sits at x = kSide - b, y = b and is b wide and inner high.
  const int32_t xs[3] = {0, b, kSide - b}, ws[3] = {b, inner, b};
  for (int i = 0; i < 9; ++i) {
    if (!pieces_[i]) continue;
    const int col = i % 3, row = i / 3;
    pieces_[i]->SetPosition(xs[col], xs[row]);
    pieces_[i]->SetSize(ws[col], ws[row]);
  }
  for (int i = 0; i < kCells; ++i) {
    // Cells fill row by row from inside the border. Cell 0 sits at (b, b), and cell kColumns
    // starts the second row at (b, kCellSize + b).
    if (cells_[i]) cells_[i]->SetPosition((i % kColumns) * kCellSize + b, (i / kColumns) * kCellSize + b);
  }
}

LRESULT EmotionPanel::OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyLButton && wparam == engine::kButtonClick) {
    for (EmotionCell* cell : cells_) {
      // The sender is matched by address, so a click from anything but a cell falls through to the
      // base class.
      if (cell != sender) continue;
      Notify(kNotifyEmotionChosen, static_cast<WPARAM>(cell->index()), 0);
      // The click is reported as handled and does not reach the base class.
      return 1;
    }
  }
  return adapter::Element::OnNotify(sender, code, wparam, lparam);
}

}  // namespace frame
