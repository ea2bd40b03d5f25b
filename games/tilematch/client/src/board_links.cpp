// Clicks, confirmed links, the hint and automatic-link items, and the path
// drawn with line, corner and end pieces.
#include "tilematch/client/tile_board.h"

#include "tilematch/engine/log/engine_log.h"

#include <typeinfo>

namespace tilematch::client {

using engine::WriteLog;

namespace {

// Index ranges in pieces_: 0 to 31 are horizontal lines, 32 to 47 vertical lines, 48 and 49 the
// ends, 50 to 53 one piece for each corner shape. The start of one group serves as the exclusive
// end of the group before it in IdlePiece calls, so the groups must stay adjacent and in this
// order.
constexpr int kRowPieces = 0, kColumnPieces = 32, kEndPieces = 48, kCornerLT = 50, kCornerRB = 51, kCornerRT = 52,
              kCornerLB = 53;

// A straight run of the path. The position is its first cell, and the length counts both end
// cells, so a corner cell belongs to the run before it and to the run after it.
struct Segment {
  int column, row, length, direction;
  bool first, last;
};

// The corner piece between a segment and the next.
int CornerPiece(int direction, int next) {
  // The choice assumes a right-angled turn. Moving right and then down gives the right-top corner,
  // and any next direction other than the tested one counts as its opposite.
  switch (direction) {
    case kRight: return next == kDown ? kCornerRT : kCornerRB;
    case kLeft: return next == kDown ? kCornerLT : kCornerLB;
    case kDown: return next == kRight ? kCornerLB : kCornerRB;
    default: return next == kRight ? kCornerLT : kCornerRT;
  }
}

// The tables are indexed by direction in the order right, down, left, up; the direction constants
// must keep that numbering.
void Move(int direction, int& column, int& row) {
  static constexpr int kDc[4] = {1, 0, -1, 0};
  static constexpr int kDr[4] = {0, 1, 0, -1};
  column += kDc[direction];
  row += kDr[direction];
}

bool InGrid(const PairPosition& p) {
  return p.column >= 0 && p.column < kGridColumns && p.row >= 0 && p.row < kGridRows;
}

}  // namespace

// Handles tile clicks on the full-size board; the small board ignores them. The type is compared
// before the cast because the sender arrives as a plain GUI. selected_ is -1 while no first tile
// is chosen, and a second tile of another kind, or one that can't be linked, becomes the new first
// tile.
LRESULT TileBoard::OnNotify(GUI* sender, UINT code, WPARAM wparam, LPARAM) {
  if (small_ != 0) return 0;
  if (code != engine::kNotifyLButton || wparam != engine::kButtonPressed || sender == nullptr ||
      sender->GetUserValue() != kTileUserValue || sender->GetTypeInfo() != &TileElement::kTypeInfo) {
    return 0;
  }
  auto* clickedTile = static_cast<TileElement*>(sender);
  const int r = clickedTile->row();
  const int c = clickedTile->column();
  if (GetKindAt(r, c) == kNoTileKind) {
    if (marker_ != nullptr) marker_->Show(FALSE);
    return 0;
  }
  PlayBoardSound("Default.selectchess");
  clicked_ = CellIndex(c, r);
  if (selected_ == -1) {
    selected_ = clicked_;
  } else if (selected_ == clicked_) {
    return 0;
  } else if (GetKindAtIndex(clicked_) != GetKindAtIndex(selected_)) {
    selected_ = clicked_;
  } else {
    GridCell& a = grid_.cell(selected_);
    GridCell& b = grid_.cell(clicked_);
    // A successful search leaves its path in grid_, and AnimateLink draws from there.
    if (!grid_.FindLinkPath(a, b)) {
      selected_ = clicked_;
    } else {
      selected_ = -1;
      if (mode_ == kBoardLocal) {
        LinkLocally(a, b);
      } else if (mode_ == kBoardServer && sink_ != nullptr) {
        // In server mode the click removes nothing: it sends both cells with their kinds to the
        // sink, and the tiles go when Link is called.
        sink_->OnLinkRequest(static_cast<uint8_t>(a.index()), a.kind, static_cast<uint8_t>(b.index()), b.kind);
      }
    }
  }
  if (marker_ != nullptr) {
    // Here selected_ is either the clicked cell or -1, so the clicked tile's row and column also
    // place the marker.
    if (selected_ >= 0) {
      marker_->SetPosition(c * kPitchX + 6, r * kPitchY + 2);
      marker_->Show(TRUE);
      marker_->BringToFront();
    } else {
      marker_->Show(FALSE);
    }
  }
  return 0;
}

// Needs the path of a search that has just succeeded for these two cells. The tiles are counted
// after RemovePair, so the number reported to the sink no longer includes the pair.
void TileBoard::LinkLocally(GridCell& a, GridCell& b) {
  AnimateLink();
  const int ia = a.index(), ib = b.index();
  grid_.RemovePair(a, b);
  if (tiles_[ia] != nullptr) tiles_[ia]->Show(FALSE);
  if (tiles_[ib] != nullptr) tiles_[ib]->Show(FALSE);
  if (sink_ != nullptr) sink_->OnTilesLeft(seat_, static_cast<uint32_t>(grid_.CountTiles()));
  PlayBoardSound("Default.linkeffect");
}

void TileBoard::Link(const PairPosition* a, const PairPosition* b) {
  // Positions come from the server's cell indices: off-grid ones are ignored.
  if (a == nullptr || b == nullptr || !InGrid(*a) || !InGrid(*b)) return;
  GridCell& ca = grid_.cell(a->column, a->row);
  GridCell& cb = grid_.cell(b->column, b->row);
  const struct {
    GridCell& cell;
    const char* warning;
  } ends[] = {{ca, "  start图形对不上"}, {cb, " end图形对不上"}};
  // A tile is hidden if its picture's frame index equals the cell's kind. A mismatch is just
  // logged, and the pair still leaves the grid below, as it does when no path is found.
  for (const auto& end : ends) {
    TileElement* tile = tiles_[end.cell.index()];
    if (tile != nullptr && tile->GetFrameIndex() == end.cell.kind) {
      tile->Show(FALSE);
    } else {
      WriteLog(1, "%s", end.warning);
    }
  }
  if (small_ == 0) {
    if (grid_.FindLinkPath(ca, cb)) {
      AnimateLink();
    } else {
      WriteLog(1, "严重错误");
    }
  }
  grid_.RemovePair(ca, cb);
  if (sink_ != nullptr) sink_->OnTilesLeft(seat_, static_cast<uint32_t>(grid_.CountTiles()));
  if (marker_ != nullptr) marker_->Show(FALSE);
}

// Draws a possible link without removing anything. In server mode both positions must be given and
// lie in the grid; in local mode the arguments are ignored, a pair is searched for, and a board
// with no linkable pair is shuffled.
void TileBoard::ShowHint(const PairPosition* a, const PairPosition* b) {
  if (mode_ == kBoardServer && a != nullptr && b != nullptr && InGrid(*a) && InGrid(*b)) {
    if (grid_.FindLinkPath(grid_.cell(a->column, a->row), grid_.cell(b->column, b->row))) AnimateLink();
  } else if (mode_ == kBoardLocal) {
    GridCell* pa = nullptr;
    GridCell* pb = nullptr;
    if (grid_.FindLinkablePair(pa, pb)) {
      AnimateLink();
    } else {
      Shuffle();
    }
  }
}

void TileBoard::AutoLink(const PairPosition* a, const PairPosition* b) {
  if (mode_ == kBoardServer && a != nullptr && b != nullptr && InGrid(*a) && InGrid(*b)) {
    // The first tile is preset as the selection and a click on the second is simulated, so the
    // checks of OnNotify apply and the link goes out as an ordinary request.
    selected_ = CellIndex(a->column, a->row);
    TileElement* target = tiles_[CellIndex(b->column, b->row)];
    if (target != nullptr) OnNotify(target, engine::kNotifyLButton, engine::kButtonPressed, 0);
  } else if (mode_ == kBoardLocal) {
    GridCell* pa = nullptr;
    GridCell* pb = nullptr;
    if (grid_.FindLinkablePair(pa, pb)) {
      const PairPosition first{pa->column, pa->row, static_cast<int32_t>(pa->kind)};
      const PairPosition second{pb->column, pb->row, static_cast<int32_t>(pb->kind)};
      Link(&first, &second);
      PlayBoardSound("Default.linkeffect");
    } else {
      Shuffle();
    }
  }
}

// Searches the half-open range from first to last and returns null when every existing piece in it
// is still playing; the line or end is then left undrawn.
GUI* TileBoard::IdlePiece(int first, int last) const {
  for (int i = first; i < last; ++i) {
    if (pieces_[i] != nullptr && !pieces_[i]->IsAnimationPlaying()) return pieces_[i];
  }
  return nullptr;
}

void TileBoard::StartPiece(GUI* piece, int x, int y) {
  piece->SetPosition(x, y);
  piece->Show(TRUE);
  piece->PlayAnimation(1, 1, FALSE);
}

// Accepts null, so the result of IdlePiece can be passed in unchecked.
void TileBoard::CentrePiece(GUI* piece, int column, int row) {
  if (piece == nullptr) return;
  StartPiece(piece, column * kPitchX + kCentreX - piece->GetWidth() / 2,
             row * kPitchY + kCentreY - piece->GetHeight() / 2);
}

// Cuts the path in grid_ into at most three straight runs and lays pieces along them. The path
// (0,0), (1,0), (2,0), (2,1) gives a run to the right of length 3 and a run down of length 2.
void TileBoard::AnimateLink() {
  const LinkStep* path = grid_.path();
  const int n = grid_.path_length();
  if (n < 2) return;
  Segment segments[3];
  int count = 1;
  // A step's direction is that of the move into its cell, so the first run takes its direction
  // from step 1, not step 0.
  segments[0] = {path[0].column, path[0].row, 1, path[1].direction, true, false};
  for (int i = 1; i < n; ++i) {
    if (path[i].direction != segments[count - 1].direction) {
      if (count == 3) return;  // not a path of this grid's search
      segments[count - 1].last = false;
      // The new run starts at the previous cell, where the path turned; the increment below then
      // counts the current cell.
      segments[count++] = {path[i - 1].column, path[i - 1].row, 1, path[i].direction, false, false};
    }
    ++segments[count - 1].length;
  }
  segments[count - 1].last = true;

  int column = 0, row = 0;
  for (int s = 0; s < count; ++s) {
    const Segment& segment = segments[s];
    column = segment.column;
    row = segment.row;
    // For that example this draws an end at (0,0), a horizontal piece at (1,0) and the right-top
    // corner at (2,0). The second run skips its first cell, which already has the corner, and
    // breaks at (2,1).
    for (int k = 0; k < segment.length; ++k) {
      if (k == 0) {
        if (segment.first) CentrePiece(IdlePiece(kEndPieces, kEndPieces + 2), column, row);
        Move(segment.direction, column, row);
      } else if (k == segment.length - 1) {
        if (segment.last) break;
        CentrePiece(pieces_[CornerPiece(segment.direction, segments[s + 1].direction)], column, row);
      } else {
        const int x = column * kPitchX, y = row * kPitchY;
        const bool across = segment.direction == kRight || segment.direction == kLeft;
        GUI* piece = across ? IdlePiece(kRowPieces, kColumnPieces) : IdlePiece(kColumnPieces, kEndPieces);
        if (piece != nullptr) {
          if (across) {
            StartPiece(piece, x, y + kCentreY - piece->GetHeight() / 2);
          } else {
            StartPiece(piece, x + kCentreX - piece->GetWidth() / 2, y);
          }
        }
        Move(segment.direction, column, row);
      }
    }
  }
  // The break left column and row on the last cell of the path, which gets the second end piece.
  CentrePiece(IdlePiece(kEndPieces, kEndPieces + 2), column, row);
  animating_ = 1;
  WantUpdates();
}

// Hides the pieces whose animation has ended. The flag is cleared in a pass that finds none
// playing, and by then that same pass has hidden them all.
BOOL TileBoard::OnUpdate(float time) {
  GUI::OnUpdate(time);
  if (animating_ != 0) {
    bool running = false;
    for (GUI* piece : pieces_) {
      if (piece == nullptr) continue;
      if (piece->IsAnimationPlaying()) {
        running = true;
      } else {
        piece->Show(FALSE);
      }
    }
    if (!running) animating_ = 0;
  }
  // Nothing to retire until the next link is drawn.
  if (animating_ == 0) RestOwnUpdate(typeid(TileBoard));
  return TRUE;
}

}  // namespace tilematch::client
