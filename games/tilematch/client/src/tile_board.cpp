// The tile board: creation, layout, records and the tiles' looks.
#include "tilematch/client/tile_board.h"

#include <cstring>
#include <memory>
#include <string>

#include "tilematch/engine/gui/adopt_child.h"
#include "tilematch/engine/shell/describe_text.h"

namespace tilematch::client {

using engine::TypeInfo;

const TypeInfo TileElement::kTypeInfo = {"TileElement", sizeof(TileElement), &GUI::kTypeInfo};
const TypeInfo* TileElement::GetTypeInfo() { return &kTypeInfo; }

BOOL TileElement::SetCell(int row, int column) {
  // The check comes before the narrowing to uint8_t, which would turn -1 into 255. A refused cell
  // leaves the old one in place.
  if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return FALSE;
  row_ = static_cast<uint8_t>(row);
  column_ = static_cast<uint8_t>(column);
  return TRUE;
}

// The animation frame doubles as the tile's kind and a hidden tile counts as empty, so SetFrame
// and Show change what the board reports, not just its look.
uint32_t TileElement::GetKind() const { return IsVisible() ? GetFrameIndex() : kNoTileKind; }

const TypeInfo TileBoard::kTypeInfo = {"TileBoard", sizeof(TileBoard), &GUI::kTypeInfo};
const TypeInfo* TileBoard::GetTypeInfo() { return &kTypeInfo; }

TileBoard::TileBoard() {
  // Automation reads each tile's kind as its text, as a player reads its face.
  engine::SetDescribedText(&TileElement::kTypeInfo, [](engine::GUI* tile) {
    return std::to_string(static_cast<TileElement*>(tile)->GetKind());
  });
}

BOOL TileBoard::OnCreate(int32_t width, int32_t) {
  // The width picks the tile set: 37 means large tiles, any other width small ones.
  const bool large = width == 37;
  small_ = large ? 0 : 1;
  // Rows from the top, columns from the right: where large tiles overlap,
  // a tile lies over its right neighbour's left edge and under the one below.
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = kGridColumns - 1; column >= 0; --column) {
      TileElement* tile = engine::AdoptChild(this, std::make_unique<TileElement>(), [&](TileElement& t) {
        return t.CreateWithAnimation(large ? "chess" : "smallchess", large ? "Default.chess" : "Default.SmallChessAni",
                                     0, 0, this, 0) != FALSE;
      });
      // A tile that could not be made leaves its slot null and the board goes on without it, so
      // code that walks tiles_ has to expect gaps.
      if (tile == nullptr) continue;
      tile->SetFrame(row, FALSE, FALSE);
      tile->SetUserValue(kTileUserValue);
      tile->SetCell(row, column);
      tiles_[CellIndex(column, row)] = tile;
    }
  }
  GUI* marker = engine::AdoptChild(this, std::make_unique<GUI>(), [this](GUI& m) {
    return m.CreateWithTexture("选中", "Default.Element", 527, 170, 29, 32, this, 0) != FALSE;
  });
  if (marker == nullptr) return FALSE;
  marker->Show(FALSE);
  // The marker lies over the selected tile; clicks go through it to the tile.
  marker->Enable(FALSE);
  marker_ = marker;
  return TRUE;
}

// Places the tiles by their own cell and then fits the board around the grid, using the size of
// the last tile found. Large tiles are recognised by their width of 37 and set closer together
// than their size, at kPitchX across and 6 pixels less than their height down, which makes them
// overlap. With no tiles the board shrinks to nothing.
void TileBoard::Layout() {
  int w = 0, h = 0;
  for (TileElement* tile : tiles_) {
    if (tile == nullptr) continue;
    w = tile->GetWidth();
    h = tile->GetHeight();
    if (w == 37) {
      w = kPitchX;
      h -= 6;
    }
    tile->SetPosition(tile->column() * w, tile->row() * h);
  }
  SetSize(kGridColumns * w, kGridRows * h);
}

// Loads a record into both the visible tiles and grid_, which have to agree. A kind that HoldsTile
// refuses hides its tile, so GetKind then reports kNoTileKind. Marker, animation state and line
// pieces of the previous board are reset as well.
void TileBoard::SetBoard(const BoardRecord& record) {
  for (int i = 0; i < kGridCells; ++i) {
    if (tiles_[i] == nullptr) continue;
    if (HoldsTile(record.kinds[i])) {
      tiles_[i]->SetFrame(record.kinds[i], FALSE, FALSE);
      tiles_[i]->Show(TRUE);
    } else {
      tiles_[i]->Show(FALSE);
    }
  }
  Show(TRUE);
  if (marker_ != nullptr) marker_->Show(FALSE);
  mode_ = record.FromServer() ? kBoardServer : kBoardLocal;
  animating_ = 0;
  for (GUI* piece : pieces_) {
    if (piece != nullptr) piece->Show(FALSE);
  }
  grid_.SetKinds(record);
  // The pieces are made with the first board and kept for later ones; if creation stopped short,
  // the next board tries again.
  if (piecesCreated_ == 0) CreatePieces();
}

void TileBoard::CreatePieces() {
  struct Kind {
    const char* animation;
    int count;
  };
  // The order and counts fix the slots in pieces_: 0 to 31 are row pieces, 32 to 47 column pieces,
  // 48 and 49 bombs, and 50 to 53 the corners LT, RB, RT and LB. Code that picks a piece by index
  // depends on this, and pieces_ needs room for 54.
  static constexpr Kind kKinds[] = {{"Default.ANI_LINE_ROW", 32}, {"Default.ANI_LINE_COL", 16},
                                    {"Default.ANI_BOMB", 2},      {"Default.ANI_LINE_LT", 1},
                                    {"Default.ANI_LINE_RB", 1},   {"Default.ANI_LINE_RT", 1},
                                    {"Default.ANI_LINE_LB", 1}};
  int next = 0;
  for (const Kind& kind : kKinds) {
    // Points past the prefix inside the same literal, so "Default.ANI_BOMB" gives the name
    // "ANI_BOMB" without a copy.
    const char* name = kind.animation + std::strlen("Default.");
    for (int k = 0; k < kind.count; ++k, ++next) {
      if (pieces_[next] != nullptr) continue;  // made by an earlier call that stopped short
      GUI* piece = engine::AdoptChild(this, std::make_unique<GUI>(), [&](GUI& p) {
        return p.CreateWithAnimation(name, kind.animation, 0, 0, this, 0) != FALSE;
      });
      // Returning here leaves piecesCreated_ at 0, and the pieces made so far stay in their slots.
      if (piece == nullptr) return;
      piece->Show(FALSE);
      pieces_[next] = piece;
    }
  }
  piecesCreated_ = 1;
}

// Answers from the visible tile and not from grid_. A cell outside the board, a missing tile and a
// hidden one all give kNoTileKind.
uint32_t TileBoard::GetKindAt(int row, int column) const {
  if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return kNoTileKind;
  TileElement* tile = tiles_[CellIndex(column, row)];
  return tile != nullptr ? tile->GetKind() : kNoTileKind;
}

uint32_t TileBoard::GetKindAtIndex(int index) const {
  if (index < 0 || index >= kGridCells) return kNoTileKind;
  // Cells are numbered row by row, so index kGridColumns is row 1, column 0.
  return GetKindAt(index / kGridColumns, index % kGridColumns);
}

// Copies the kinds in grid_ to the tiles. It has to follow a change made to grid_ alone, as in
// Shuffle, or GetKindAt would go on reporting the old faces.
void TileBoard::ShowTilesOfGrid() {
  for (int i = 0; i < kGridCells; ++i) {
    if (tiles_[i] == nullptr) continue;
    const uint32_t kind = grid_.cell(i).kind;
    if (HoldsTile(kind)) {
      tiles_[i]->SetFrame(static_cast<int32_t>(kind), FALSE, FALSE);
      tiles_[i]->Show(TRUE);
    } else {
      tiles_[i]->Show(FALSE);
    }
  }
}

void TileBoard::Shuffle() {
  grid_.Shuffle();
  ShowTilesOfGrid();
}

void TileBoard::EnableAll(BOOL enable) {
  for (TileElement* tile : tiles_) {
    if (tile == nullptr) break;
    tile->Enable(enable);
  }
  Enable(enable);
}

void TileBoard::SetTilesAlpha(uint8_t alpha) {
  for (TileElement* tile : tiles_) {
    if (tile != nullptr) tile->SetFrameAlpha(alpha, 0, -1);
  }
}

void TileBoard::PlayBoardSound(const char* name) { PlaySound(name, 100, 0, 1.0f, FALSE); }

}  // namespace tilematch::client
