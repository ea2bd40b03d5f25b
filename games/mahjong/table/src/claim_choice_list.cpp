/*
 * Lists the melds a player can choose from, one row of tiles for each, on a background that grows
 * with the rows. AddOption applies the skin, takes a row from the pool and calls Layout; Clear
 * gives up all rows. OnNotify moves the selection frame and the circles to the row under the mouse
 * and reports enter, leave and press with the row's option. rows_ and options_ run in parallel, so
 * an entry must be added to or removed from both.
 */
#include "mahjong/table/claim_choice_list.h"

#include "engine/gui/adopt_child.h"

#include "mahjong/table/table_pools.h"
#include "mahjong/table/tile_skins.h"

#include <algorithm>
#include <memory>

namespace mahjong {
namespace {
constexpr int32_t kEmptyPitch = 86;
constexpr int32_t kFrameSteps = 5;
}  // namespace

BOOL ClaimChoiceList::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  for (engine::GUI*& piece : pieces_) {
    piece = NewTilePart(this, "阴影");
    if (piece == nullptr) return FALSE;
    piece->SetEventTarget(this);
  }
  pieces_[kTop]->Enable(TRUE);
  pieces_[kBody]->Enable(TRUE);
  pieces_[kBottom]->Enable(TRUE);
  engine::GUI* frame = pieces_[kFrame];
  frame->Show(FALSE);
  frame->SetPosition(202 - frame->GetWidth(), (kEmptyPitch - frame->GetHeight()) / 2 + pieces_[kTop]->GetHeight());
  // Made through the plain GUI::Create, without a style; its look comes from the skin group in
  // AddOption. As close_ is set last, a null close_ tells the other methods that creation did not
  // finish.
  engine::uiButton* close = engine::AdoptChild(this, std::make_unique<engine::uiButton>(), [this](engine::uiButton& e) {
    return e.engine::GUI::Create("关闭", 1, 1, this, 0) != FALSE;
  });
  if (close == nullptr) return FALSE;
  close->Show(FALSE);
  close_ = close;
  Layout();
  return TRUE;
}

void ClaimChoiceList::AddOption(const MeldDisplayRecord& option) {
  const TileSkinGroup* group = FindTileSkinGroup(style_.group);
  if (group == nullptr || close_ == nullptr) return;
  // The order must match the Piece values, since the loop below uses one index for both arrays.
  const std::string* looks[kPieceCount] = {&group->resCombListTop,   &group->resCombListBack,
                                           &group->resCombListBottom, &group->resCombListThreeMahCircle,
                                           &group->resCombListFourMahCircle, &group->resCombListSelect};
  for (int i = 0; i < kPieceCount; ++i) AttachLook(pieces_[i], *looks[i]);
  AttachLook(close_, group->resCombListClose);
  for (Piece shown : {kTop, kBody, kBottom, kFrame}) pieces_[shown]->Show(TRUE);
  close_->Show(TRUE);
  // One option of four tiles is enough to switch all rows to the larger circle. The new option is
  // tested separately because it is not in options_ yet.
  const bool four = option.count == 4 || std::any_of(options_.begin(), options_.end(),
                                                      [](const MeldDisplayRecord& o) { return o.count == 4; });
  pieces_[kFourCircle]->Show(four);
  pieces_[kThreeCircle]->Show(!four);

  HandRow* row =
      engine::AdoptChild(this, AcquireHandRow(this), [](HandRow&) { return true; }, engine::DeleteElement{});
  if (row == nullptr) return;
  const int count = std::clamp<int>(option.count, 0, 4);
  row->SetTiles(option.tiles, count, style_, TRUE);
  row->Show(TRUE);
  // OnNotify looks the sender up among the rows, so an event coming from a tile would be ignored.
  row->EnableTiles(FALSE);
  rows_.push_back(row);
  options_.push_back(option);
  Layout();
}

// The pieces and the size stay as they are until the next AddOption lays the list out again.
void ClaimChoiceList::Clear() {
  for (HandRow* row : rows_) {
    row->Clear(FALSE);
    RemoveChild(row, TRUE);
  }
  rows_.clear();
  options_.clear();
}

void ClaimChoiceList::Layout() {
  if (close_ == nullptr) return;
  const int n = static_cast<int>(rows_.size());
  // The first row's height is the pitch of all rows. With two rows of 80 and a top of 20, the body
  // is 160 high, the rows stand at y = 11 and 91, and the bottom starts at 180.
  const int32_t p = n > 0 ? rows_[0]->GetHeight() : kEmptyPitch;
  const int32_t b = p * std::max(n, 1);
  engine::GUI* top = pieces_[kTop];
  engine::GUI* body = pieces_[kBody];
  engine::GUI* bottom = pieces_[kBottom];
  const int32_t topH = top->GetHeight();
  top->SetPosition(0, 0);
  body->SetPosition(0, topH);
  body->SetStretch(TRUE);
  body->SetSize(body->GetWidth(), b);
  bottom->SetPosition(0, topH + b);
  // Keeps the stretched body behind the rows and the other pieces.
  body->MoveToBack();
  for (int i = 0; i < n; ++i) {
    HandRow* row = rows_[i];
    row->SetPosition((top->GetWidth() - row->GetWidth()) / 2, (p - row->GetHeight()) / 2 + i * p + topH - 9);
    row->Show(TRUE);
  }
  // Must come before FramePoint and the close button's placing, which both measure from the list's
  // new width.
  SetSize(top->GetWidth(), topH + b + bottom->GetHeight());
  if (n > 0) {
    const POINT at = FramePoint(rows_[0]);
    pieces_[kFrame]->Show(TRUE);
    pieces_[kFrame]->SetPosition(at.x, at.y);
    const POINT first = rows_[0]->GetPosition();
    pieces_[kThreeCircle]->SetPosition(first.x - 2, first.y + 16);
    pieces_[kFourCircle]->SetPosition(first.x - 2, first.y + 16);
  }
  close_->SetPosition(GetWidth() - close_->GetWidth() - 5, 5);
}

// For a row at y = 11 that is 86 high and a frame 40 high, y is 11 + 16 + (86 - 40 - 18) / 2 = 41.
POINT ClaimChoiceList::FramePoint(HandRow* row) {
  engine::GUI* frame = pieces_[kFrame];
  return {GetWidth() - frame->GetWidth() - 5,
          row->GetPosition().y + 16 + (row->GetHeight() - frame->GetHeight() - 18) / 2};
}

LRESULT ClaimChoiceList::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM) {
  if (sender == close_) {
    if (code == engine::kNotifyButtonClick) Show(FALSE);
    return 0;
  }
  auto it = std::find(rows_.begin(), rows_.end(), sender);
  if (it == rows_.end()) return 0;
  HandRow* row = *it;
  // Points into options_, so the receiver may use it only until the next AddOption or Clear.
  const auto option = reinterpret_cast<LPARAM>(&options_[it - rows_.begin()]);
  if (code == engine::kNotifyMouseEnter) {
    const POINT at = FramePoint(row);
    pieces_[kFrame]->MoveLinear(at.x, at.y, kFrameSteps, FALSE);
    const POINT p = row->GetPosition();
    pieces_[kThreeCircle]->SetPosition(p.x - 2, p.y + 16);
    pieces_[kFourCircle]->SetPosition(p.x - 2, p.y + 16);
    Notify(kNotifyClaimOption, 0, option);
  } else if (code == engine::kNotifyMouseLeave) {
    Notify(kNotifyClaimOption, 1, option);
  } else if (code == engine::kNotifyLButton && wparam == engine::kButtonDown) {
    Notify(kNotifyClaimOption, 2, option);
  }
  return 0;
}

}  // namespace mahjong
