// The tile board element: 180 tiles over a LinkGrid, the selection marker,
// clicks and links, the hint and automatic-link items, and the path drawn
// with line, corner and end pieces.
#pragma once

#include <array>
#include <cstdint>

#include "tilematch/board/board_record.h"
#include "tilematch/board/link_grid.h"
#include "tilematch/engine/gui/gui.h"

namespace tilematch::client {

using engine::GUI;

// What the board reports to the game view.
class BoardEventSink {
 public:
  virtual ~BoardEventSink() = default;
  virtual void OnLinkRequest(uint32_t indexA, uint32_t kindA, uint32_t indexB, uint32_t kindB) = 0;
  virtual void OnTilesLeft(uint32_t seat, uint32_t count) = 0;
};

// A cell handed to Link, ShowHint and AutoLink; the kind is not read.
struct PairPosition {
  int32_t column = 0;
  int32_t row = 0;
  int32_t kind = 0;
};

inline constexpr uint32_t kTileUserValue = 0xFF00FF00;

class TileElement : public GUI {
 public:
  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;
  // 0 for a row of 10 or more or a column of 18 or more.
  BOOL SetCell(int row, int column);
  // The frame shown, or 255 when hidden.
  uint32_t GetKind() const;
  uint8_t row() const { return row_; }
  uint8_t column() const { return column_; }

 private:
  uint8_t row_ = kGridRows;
  uint8_t column_ = kGridColumns;
};

enum BoardMode : uint32_t { kBoardIdle = 0, kBoardServer = 1, kBoardLocal = 4 };

class TileBoard : public GUI {
 public:
  static constexpr int kPieceCount = 54;
  // Cell pitch of the large board and the centre of a cell.
  static constexpr int kPitchX = 31, kPitchY = 35, kCentreX = 15, kCentreY = 17;

  TileBoard();
  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;
  // Creation width 37 gives the large board, any other the small one.
  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float time) override;
  LRESULT OnNotify(GUI* sender, UINT code, WPARAM wparam, LPARAM lparam) override;

  void Layout();
  void SetBoard(const BoardRecord& record);
  uint32_t GetKindAt(int row, int column) const;
  uint32_t GetKindAtIndex(int index) const;
  int CountTiles() const { return grid_.CountTiles(); }
  uint32_t GetMode() const { return mode_; }
  void SetMode(uint32_t mode) { mode_ = mode; }
  void Shuffle();
  void EnableAll(BOOL enable);
  void SetTilesAlpha(uint8_t alpha);

  void Link(const PairPosition* a, const PairPosition* b);
  void ShowHint(const PairPosition* a, const PairPosition* b);
  void AutoLink(const PairPosition* a, const PairPosition* b);
  void AnimateLink();

  void SetSink(BoardEventSink* sink) { sink_ = sink; }
  void SetSeat(uint32_t seat) { seat_ = seat; }
  uint32_t seat() const { return seat_; }
  bool small() const { return small_ != 0; }
  int selected() const { return selected_; }
  bool animating() const { return animating_ != 0; }
  TileElement* tile(int index) const { return index >= 0 && index < kGridCells ? tiles_[index] : nullptr; }
  GUI* marker() const { return marker_; }
  GUI* piece(int index) const { return pieces_[index]; }
  const LinkGrid& grid() const { return grid_; }

 protected:
  // Every sound of the board goes through here.
  virtual void PlayBoardSound(const char* name);

 private:
  void ShowTilesOfGrid();
  void LinkLocally(GridCell& a, GridCell& b);
  void CreatePieces();
  // First piece of [first, last) whose animation is not running.
  GUI* IdlePiece(int first, int last) const;
  void StartPiece(GUI* piece, int x, int y);
  void CentrePiece(GUI* piece, int column, int row);

  uint32_t seat_ = 0;
  BoardEventSink* sink_ = nullptr;
  std::array<TileElement*, kGridCells> tiles_{};  // children of the board
  LinkGrid grid_;
  GUI* marker_ = nullptr;
  int selected_ = -1;
  int clicked_ = -1;
  std::array<GUI*, kPieceCount> pieces_{};
  uint32_t animating_ = 0;
  uint32_t piecesCreated_ = 0;
  uint32_t mode_ = kBoardIdle;
  uint32_t small_ = 0;
};

}  // namespace tilematch::client
