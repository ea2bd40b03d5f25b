/*
 * Arranges groups of tiles on the table: discards in rows, a hand with its melds and drawn tile, a
 * single shown tile and the wall. For discards and hands, AreaStyle turns group and direction into
 * a style, child rows and meld views take the tiles, and Layout then measures these children and
 * sizes the area around them. Layout therefore has to follow a change of tiles or style. Setters
 * called with apply FALSE only record the value, so several changes can share one refresh.
 */
#include "mahjong/table/tile_areas.h"

#include <algorithm>
#include <memory>

#include "engine/gui/adopt_child.h"
#include "engine/gui/gui_notify_codes.h"
#include "mahjong/table/table_pools.h"
#include "mahjong/table/tile_skins.h"
#include "mahjong/table/tile_words.h"

namespace mahjong {

namespace {

// Rows sit 18 pixels up: the band a raised tile uses.
constexpr int32_t kRowTop = -kTileRaise;

}  // namespace

// ---- DiscardPile ----

HandRow* DiscardPile::NewRow(const TileWord* words, int count) {
  // The row comes ready made from AcquireHandRow, so the build step has nothing left to do. style_
  // and shadowsShown_ must be set before this call, because the new row takes both.
  HandRow* row =
      engine::AdoptChild(this, AcquireHandRow(this), [](HandRow&) { return true; }, engine::DeleteElement{});
  if (row == nullptr) return nullptr;
  row->ShowShadows(shadowsShown_);
  row->SetTiles(words, count, style_, TRUE);
  row->Show(TRUE);
  rows_.push_back(row);
  return row;
}

int DiscardPile::SetTiles(const std::vector<TileWord>& words, uint8_t group, uint8_t direction) {
  // tiles_ is replaced here but new rows go behind those already in rows_, so a filled pile has to
  // be cleared before it is set again.
  tiles_ = words;
  direction_ = direction;
  style_ = AreaStyle(AreaPart::kDiscardPile, group, direction);
  if (direction > 3) return 0;
  if (words.empty()) return 0;
  // The last row takes what is left: kTilesPerRow + 2 words make one full row and one of two.
  for (size_t first = 0; first < words.size(); first += kTilesPerRow) {
    const int count = static_cast<int>(std::min<size_t>(kTilesPerRow, words.size() - first));
    if (NewRow(words.data() + first, count) == nullptr) return 0;
  }
  Layout();
  return 1;
}

int DiscardPile::Append(const TileWord& word, BOOL layOut) {
  // The first discard has to come through SetTiles, which fixes direction and style; without rows
  // the tile is refused.
  if (rows_.empty()) return 0;
  tiles_.push_back(word);
  HandRow* last = rows_.back();
  if (last->TileCount() < kTilesPerRow) {
    last->AddTile(word, TRUE);
  } else if (NewRow(&word, 1) == nullptr) {
    return 0;
  }
  if (layOut) Layout();
  return 1;
}

void DiscardPile::Clear(BOOL layOut) {
  for (HandRow* row : rows_) {
    row->Clear(FALSE);
    RemoveChild(row, TRUE);
  }
  rows_.clear();
  tiles_.clear();
  if (layOut) Layout();
}

void DiscardPile::SetGroup(uint8_t group, BOOL apply) {
  style_.group = group;
  if (!apply) return;
  for (HandRow* row : rows_) row->SetStyle(style_, TRUE);
  Layout();
}

// A full row spans kTilesPerRow - 1 steps plus one whole cell, because neighbours may overlap:
// with a step of 18 and a cell of 20, six tiles would take 110. The loops run so that the lowest
// or rightmost row is placed last and ends up in front.
void DiscardPile::Layout() {
  const TileSkinGather* gather = FindTileSkinGather(style_.group, style_.gather);
  // With no rows, or a gather that the catalog lacks, position and size stay as they were.
  if (rows_.empty() || gather == nullptr) return;
  const int32_t n = kTilesPerRow, r = static_cast<int32_t>(rows_.size());
  const int32_t w = gather->mahDisWidth, h = gather->mahDisHeight;
  const int32_t cw = gather->cellWidth, ch = gather->cellHeight;
  const SIZE first = rows_.front()->GetSize();
  // Position and size are read before any SetSize, because directions 1 and 2 hold the far edge
  // still and need the old values.
  const POINT at = GetPosition();
  const SIZE old = GetSize();
  auto place = [](HandRow* row, int32_t x, int32_t y) {
    row->SetPosition(x, y);
    row->MoveToFront();
  };
  switch (direction_) {
    case 0:
      // Short rows are pushed to the right edge.
      for (int32_t i = 0; i < r; ++i) place(rows_[i], w * (n - 1) + cw - rows_[i]->GetSize().cx, kRowTop + i * h);
      // kRowTop is negative and takes the raise band out of the height: three rows 46 high with a
      // step of 24 give 46 + 48 - 18 = 76.
      SetSize(w * (n - 1) + cw, first.cy + h * (r - 1) + kRowTop);
      break;
    case 1: {
      const int32_t height = first.cy + h * (r - 1) + kRowTop;
      SetSize(cw + w * (n - 1), height);
      // The bottom edge stays put and the pile grows upward: a top of 100 with the height going
      // from 60 to 84 gives a new top of 76.
      SetPosition(at.x, at.y + old.cy - GetSize().cy);
      for (int32_t i = r - 1; i >= 0; --i) place(rows_[i], 0, kRowTop + (r - 1 - i) * h);
      break;
    }
    case 2: {
      SetSize(first.cx + w * (r - 1), ch + h * (n - 1));
      // Here the right edge stays put, so added rows push the pile to the left.
      SetPosition(at.x + old.cx - GetSize().cx, at.y);
      for (int32_t i = r - 1; i >= 0; --i)
        place(rows_[i], (r - 1 - i) * w, h * (n - 1) + ch - rows_[i]->GetSize().cy);
      break;
    }
    case 3:
      for (int32_t i = 0; i < r; ++i) place(rows_[i], i * w, 0);
      SetSize(first.cx + w * (r - 1), h * (n - 1) + ch);
      break;
    default:
      break;
  }
}

// ---- HandArea ----

HandRow* HandArea::NewRow() {
  // The two rows of a hand are built once in OnCreate and reused for each hand, unlike the pooled
  // meld views.
  HandRow* row = engine::AdoptChild(this, std::make_unique<HandRow>(shadowsShown_),
                                    [this](HandRow& e) { return e.Create("Mahjong", 1, 1, this, 0) != FALSE; });
  if (row != nullptr) row->Show(FALSE);
  return row;
}

BOOL HandArea::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  concealedRow_ = NewRow();
  if (concealedRow_ == nullptr) return FALSE;
  drawnRow_ = NewRow();
  return drawnRow_ != nullptr;
}

LRESULT HandArea::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  // The sender can be a row or a tile inside it. Entering one row lowers the raised tiles of the
  // other, so a choice does not stay up in both. The note is passed on in either case.
  if (code == engine::kNotifyMouseEnter && concealedRow_ && drawnRow_) {
    if (sender == concealedRow_ || (sender && sender->GetParent() == concealedRow_)) drawnRow_->LowerAll(TRUE);
    if (sender == drawnRow_ || (sender && sender->GetParent() == drawnRow_)) concealedRow_->LowerAll(TRUE);
  }
  return Notify(code, wparam, lparam);
}

void HandArea::ClearMelds(BOOL layOut) {
  for (MeldView* meld : melds_) {
    // The view is emptied and detached before the pool gets it, since the pool may lend it to
    // another owner. FALSE keeps it alive for that.
    meld->Clear(FALSE);
    RemoveChild(meld, FALSE);
    ReleaseMeldView(meld);
  }
  melds_.clear();
  if (layOut) Layout();
}

// Clears and hides the old hand, then builds the new melds. It also sets rowStyle_, which the
// callers need for their concealed tiles, so they call it first and stop when it returns false.
bool HandArea::StartHand(const std::vector<MeldDisplayRecord>& melds, uint8_t group, uint8_t direction) {
  if (concealedRow_ == nullptr || drawnRow_ == nullptr) return false;
  ClearMelds(FALSE);
  concealedRow_->Clear(FALSE);
  drawnRow_->Clear(FALSE);
  concealedRow_->Show(FALSE);
  drawnRow_->Show(FALSE);
  direction_ = direction;
  meldStyle_ = AreaStyle(AreaPart::kHandMelds, group, direction);
  rowStyle_ = AreaStyle(AreaPart::kHandRows, group, direction);
  if (direction > 3) return false;
  for (const MeldDisplayRecord& record : melds) {
    // A view that cannot be adopted goes back to its pool.
    MeldView* view = engine::AdoptChild(
        this, AcquireMeldView(this), [](MeldView&) { return true; }, [](MeldView& e) { ReleaseMeldView(&e); });
    if (view == nullptr) return false;
    view->ShowShadows(shadowsShown_);
    view->ShowMarker(markerShown_);
    view->SetMeld(record, meldStyle_, TRUE);
    // markerFrame is compared with the area's own direction: a marker that would point at this
    // very seat is hidden.
    if (record.markerFrame == direction_ && view->Marker()) view->Marker()->Show(FALSE);
    view->Show(TRUE);
    melds_.push_back(view);
  }
  return true;
}

// Runs after the concealed tiles are set, because Layout measures both rows. The drawn row appears
// only when it holds exactly one tile, the rule that CollectWords also follows.
void HandArea::FinishHand(int concealedCount, const std::vector<TileWord>& drawn) {
  drawnRow_->SetTiles(drawn, rowStyle_, TRUE);
  if (concealedCount > 0) concealedRow_->Show(TRUE);
  if (drawn.size() == 1) drawnRow_->Show(TRUE);
  concealedRow_->MoveToFront();
  Layout();
}

void HandArea::SetHand(const std::vector<MeldDisplayRecord>& melds, const std::vector<TileWord>& concealed,
                       const std::vector<TileWord>& drawn, uint8_t group, uint8_t direction) {
  if (!StartHand(melds, group, direction)) return;
  concealedRow_->SetTiles(concealed, rowStyle_, TRUE);
  FinishHand(static_cast<int>(concealed.size()), drawn);
}

void HandArea::SetHandTwoParts(const std::vector<MeldDisplayRecord>& melds, const std::vector<TileWord>& left,
                               const std::vector<TileWord>& right, const std::vector<TileWord>& drawn,
                               uint8_t group, uint8_t direction) {
  if (!StartHand(melds, group, direction)) return;
  concealedRow_->SetTwoParts(left, right, rowStyle_, TRUE);
  FinishHand(static_cast<int>(left.size() + right.size()), drawn);
}

void HandArea::Restyle() {
  for (MeldView* meld : melds_) meld->SetStyle(meldStyle_, TRUE);
  if (concealedRow_) concealedRow_->SetStyle(rowStyle_, TRUE);
  if (drawnRow_) drawnRow_->SetStyle(rowStyle_, TRUE);
  Layout();
}

void HandArea::SetMeldGroup(uint8_t group, BOOL apply) {
  meldStyle_.group = group;
  if (apply) Restyle();
}

void HandArea::SetRowGroup(uint8_t group, BOOL apply) {
  rowStyle_.group = group;
  if (apply) Restyle();
}

void HandArea::SetRowGather(uint8_t gather, BOOL apply) {
  rowStyle_.gather = gather;
  if (apply) Restyle();
}

std::vector<TileWord> HandArea::CollectWords() const {
  std::vector<TileWord> words;
  if (concealedRow_ == nullptr || drawnRow_ == nullptr) return words;
  words = concealedRow_->AllWords();
  if (drawnRow_->TileCount() == 1) words.push_back(drawnRow_->AllWords().front());
  return words;
}

// Directions 0 and 1 lay the hand out across, 2 and 3 downward. Directions 1 and 3 go melds,
// concealed, drawn; 0 and 2 go the other way round and walk melds_ backwards, so the first meld
// stays at the outer end.
void HandArea::Layout() {
  if (concealedRow_ == nullptr || drawnRow_ == nullptr) return;
  const SIZE concealed = concealedRow_->GetSize();
  const SIZE drawn = drawnRow_->GetSize();
  int32_t meldsWidth = 0, meldsHeight = 0;
  switch (direction_) {
    case 1: {
      // A meld 70 wide, a concealed row of 200 and a drawn tile of 20 put the rows at 80 and 290
      // and make the area 310 wide.
      int32_t x = 0;
      for (MeldView* meld : melds_) {
        // The rows keep an 18 pixel band at the top for raised tiles, and with gather 2 the melds
        // start just under it.
        meld->SetPosition(x, meldStyle_.gather == 2 ? 18 : 26);
        x += meld->GetSize().cx + 10;
      }
      concealedRow_->SetPosition(x, 0);
      drawnRow_->SetPosition(x + concealed.cx + 10, 0);
      SetSize(x + concealed.cx + 10 + drawn.cx, concealed.cy);
      break;
    }
    case 0: {
      drawnRow_->SetPosition(0, 0);
      concealedRow_->SetPosition(drawn.cx + 6, 0);
      // Without concealed tiles the melds close up to the drawn row. For a drawn row of 20 they
      // then start at 26; with a concealed row of 200 they start at 232.
      int32_t x = concealedRow_->TileCount() > 0 ? drawn.cx + concealed.cx + 12 : drawn.cx + 6;
      for (auto it = melds_.rbegin(); it != melds_.rend(); ++it) {
        (*it)->SetPosition(x, 18);
        x += (*it)->GetSize().cx + 6;
        meldsWidth += (*it)->GetSize().cx + 6;
      }
      SetSize(drawn.cx + meldsWidth + concealed.cx + 6, concealed.cy);
      break;
    }
    case 2: {
      drawnRow_->SetPosition(0, 0);
      concealedRow_->SetPosition(0, drawn.cy + 6);
      int32_t y = drawn.cy + concealed.cy + 12;
      // AreaStyle gives direction 2 gather 8 for the rows but 9 for the melds. The shift is made
      // only while the rows use 8; once they are switched to 9, both start at 0.
      const int32_t x = rowStyle_.gather == 8 ? -17 : 0;
      for (auto it = melds_.rbegin(); it != melds_.rend(); ++it) {
        (*it)->SetPosition(x, y);
        y += (*it)->GetSize().cy + 6;
        meldsHeight += (*it)->GetSize().cy + 6;
      }
      SetSize(concealed.cx, meldsHeight + concealed.cy + drawn.cy + 6);
      break;
    }
    case 3: {
      int32_t y = 0;
      for (MeldView* meld : melds_) {
        meld->SetPosition(0, y);
        y += meld->GetSize().cy + 6;
        meldsHeight += meld->GetSize().cy + 6;
      }
      concealedRow_->SetPosition(0, y);
      drawnRow_->SetPosition(0, y + concealed.cy + 6);
      SetSize(concealed.cx, meldsHeight + concealed.cy + drawn.cy + 6);
      break;
    }
    default:
      break;
  }
}

// ---- ShowingTile ----

BOOL ShowingTile::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  shadow_ = engine::AdoptChild(this, std::make_unique<engine::GUI>(),
                               [this](engine::GUI& e) { return e.Create("阴影", 1, 1, this, 0) != FALSE; });
  if (shadow_ == nullptr) return FALSE;
  shadow_->Enable(FALSE);
  // Starting at kRowTop puts the row's raise band above the top edge of the area.
  row_ = engine::AdoptChild(
      this, std::make_unique<HandRow>(), [this](HandRow& e) { return e.Create("Mahjong", 1, 1, this, 0) != FALSE; }, 0,
      kRowTop);
  if (row_ == nullptr) return FALSE;
  const SIZE size = row_->GetSize();
  SetSize(size.cx, size.cy);
  return TRUE;
}

// Compares with previousStyle_, so the setters record the old style before they change style_. An
// unchanged pair counts as success and keeps the loaded picture and its position.
int ShowingTile::ApplyShadowLook() {
  if (shadow_ == nullptr) return 0;
  if (style_.group == previousStyle_.group && style_.gather == previousStyle_.gather) return 1;
  const TileSkinGroup* group = FindTileSkinGroup(style_.group);
  if (group == nullptr) return 0;
  AttachLook(shadow_, group->resShadowShowingMah);
  shadow_->SetPosition(group->shadowShowingMahStartX, group->shadowShowingMahStartY);
  return 1;
}

void ShowingTile::SetTile(const TileWord& word, uint8_t group) {
  previousStyle_ = style_;
  word_ = word;
  // Only the group varies; the rest of the style is fixed, whichever seat shows the tile.
  style_ = RowStyle{group, 1, 0, 0};
  ApplyShadowLook();
  if (row_) row_->SetTiles(&word_, 1, style_, TRUE);
}

void ShowingTile::SetGroup(uint8_t group, BOOL apply) {
  previousStyle_.group = style_.group;
  style_.group = group;
  if (!apply) return;
  ApplyShadowLook();
  if (row_) row_->SetTiles(&word_, 1, style_, TRUE);
}

// ---- WallArea ----

BOOL WallArea::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  for (HandRow*& slot : rows_) {
    // Slots are filled in order and creation stops at the first failure, so a non-null rows_[3]
    // tells Layout that all four rows exist.
    HandRow* row = engine::AdoptChild(this, std::make_unique<HandRow>(),
                                      [this](HandRow& e) { return e.Create("Mahjong", 1, 1, this, 0) != FALSE; });
    if (row == nullptr) return FALSE;
    row->Show(FALSE);
    slot = row;
  }
  return TRUE;
}

void WallArea::SetGroup(uint8_t group, BOOL apply) {
  group_ = group;
  if (!apply) return;
  for (HandRow* row : rows_) {
    if (row == nullptr) return;
    // The group is only recorded here, so the row refreshes once, with the gather call.
    row->SetGroup(group_, FALSE);
    row->SetGather(gather_, TRUE);
  }
  Layout();
}

void WallArea::Layout() {
  const TileSkinGather* gather = FindTileSkinGather(group_, gather_);
  if (gather == nullptr || rows_[3] == nullptr) return;
  // In tile steps, counts[0..3] are the gaps before rows 0 to 3 and counts[4..7] the lengths of
  // these rows. Rows 0 and 2 follow each other in one layer, 1 and 3 in the other, and half of
  // counts[8] is the length of the wall.
  const int32_t* c = counts;
  const int32_t w = gather->mahDisWidth, h = gather->mahDisHeight, o = gather->mahDisOverlap;
  const int32_t half = c[8] / 2;
  // Steps along the wall of each row, and its offset across it.
  int32_t along[4];
  // Direction 0 counts from the far end, so a row's own length comes off too. With counts[8] at
  // 36, gaps of 2 and 3 and lengths of 5 and 4 for rows 0 and 2, these rows start at 11 and 4; in
  // the other directions they start at 2 and 10.
  if (direction_ == 0) {
    along[0] = half - c[0] - c[4];
    along[1] = half - c[5] - c[1];
    along[2] = half - c[6] - c[2] - c[0] - c[4];
    along[3] = half - c[7] - c[3] - c[5] - c[1];
  } else {
    along[0] = c[0];
    along[1] = c[1];
    along[2] = c[4] + c[2] + c[0];
    along[3] = c[5] + c[3] + c[1];
  }
  // Rows 1 and 3 are set off by the overlap, which is why the size below adds it once.
  const int32_t across[4] = {kRowTop, o + kRowTop, kRowTop, o + kRowTop};
  const bool horizontal = direction_ <= 1;
  for (int i = 0; i < 4; ++i) {
    if (horizontal) {
      rows_[i]->SetPosition(w * along[i], across[i]);
    } else {
      rows_[i]->SetPosition(across[i], h * along[i]);
    }
  }
  if (horizontal) {
    SetSize(half * w, h + o);
  } else {
    SetSize(w + o, half * h);
  }
}

}  // namespace mahjong
