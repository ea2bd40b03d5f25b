// HandRow: a line of tiles in two parts around a separator, with a
// three-part shadow. In play mode the tile under the mouse rises and a
// press is reported; in arrange mode presses toggle tiles and raised tiles
// are dragged to a new place with a half-transparent preview.
#pragma once

#include "engine/gui/gui.h"
#include "mahjong/table/meld_view.h"
#include "mahjong/table/tile_sprite.h"

#include <cstdint>
#include <vector>

namespace mahjong {

// Notifications of a row to its event target.
inline constexpr uint32_t kNotifyTilePressed = 1524;    // TileWord*, child index
inline constexpr uint32_t kNotifyRowPressed = 1544;     // the row, the sprite
inline constexpr uint32_t kNotifySeparatorIn = 1545;    // the row, 0
inline constexpr uint32_t kNotifySeparatorOut = 1546;   // the row, 0

enum HandRowMode : uint8_t { kRowPlay = 0, kRowArrange = 1 };

class HandRow : public engine::GUI {
 public:
  explicit HandRow(BOOL shadowsShown = TRUE) : shadowsShown_(shadowsShown) {}

  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  // A press in play mode; sends 1524 with the word and the child index.
  virtual void OnTilePressed(const TileWord* word, int32_t childIndex);

  void SetGroup(uint8_t group, BOOL apply);
  void SetGather(uint8_t gather, BOOL apply);
  void SetStyle(const RowStyle& style, BOOL apply);
  const RowStyle& GetStyle() const { return style_; }
  void Refresh();

  // The number of tiles added; 0 and nothing changed for a style whose pair
  // is not in the catalogue.
  int SetTiles(const std::vector<TileWord>& words, const RowStyle& style, BOOL apply);
  int SetTiles(const TileWord* words, int count, const RowStyle& style, BOOL apply);
  int SetTwoParts(const std::vector<TileWord>& left, const std::vector<TileWord>& right, const RowStyle& style,
                  BOOL apply);
  int SetTwoParts(const TileWord* left, int leftCount, const TileWord* right, int rightCount, const RowStyle& style,
                  BOOL apply);
  // Into the right part (front or back by the front-insert flag).
  BOOL AddSprite(TileSprite* sprite, BOOL apply);
  BOOL AddTile(const TileWord& word, BOOL apply);
  // The tiles go back to the sprite pool; their number.
  int Clear(BOOL apply);

  void ShowShadows(BOOL shown);
  void ShowSeparator(BOOL shown);
  void SetMode(uint8_t mode) { mode_ = mode; }
  uint8_t GetMode() const { return mode_; }

  void RaiseTile(TileSprite* sprite, BOOL raised);
  int LowerAll(BOOL apply);
  // Raises every tile whose screen rectangle meets the given one.
  void RaiseInRect(const RECT& screen);
  void EnableTiles(BOOL enabled);
  void SetAlphaDeep(int32_t value, int32_t mode, int32_t frame);
  void Layout();
  // Ends an arrange-mode drag: a drop inside the drag band moves the
  // dragged tiles there.
  void Drop();

  int TileCount() const { return static_cast<int>(left_.size() + right_.size()); }
  // Over the left part, then the right part; null out of range.
  TileSprite* TileAt(int index) const;
  BOOL IndexOf(const TileSprite* sprite, int* index) const;
  std::vector<MahjongTile> Codes() const;
  std::vector<MahjongTile> LeftCodes() const;
  std::vector<MahjongTile> RightCodes() const;
  // Codes or words into a buffer of `capacity` entries; the number written.
  int Codes(MahjongTile* out, int capacity) const;
  int Words(TileWord* out, int capacity) const;
  std::vector<TileWord> AllWords() const;
  std::vector<TileWord> LeftWords() const;
  std::vector<TileWord> RightWords() const;
  std::vector<TileSprite*> RaisedSprites() const;
  int RaisedWords(std::vector<TileWord>* out) const;
  BOOL IsInLeft(const TileSprite* sprite) const;
  BOOL AnyTileMoving() const;

  // The new hand's codes merged into the row's two parts, keeping the
  // player's order: 1, or 0 with both counts 0 when the two hands do not
  // differ by what the last press allows.
  int MergeHand(const MahjongTile* codes, int count, std::vector<MahjongTile>* left,
                std::vector<MahjongTile>* right) const;

  BOOL EnsureDragPreview();
  HandRow* DragPreview() const { return preview_; }
  engine::GUI* Separator() const { return separator_; }
  engine::GUI* Shadow(int i) const { return shadows_[i]; }
  TileSprite* LastPressed() const { return lastPressed_; }
  const std::vector<TileSprite*>& Left() const { return left_; }
  const std::vector<TileSprite*>& Right() const { return right_; }

 private:
  bool PreviewShown() const;
  bool InDragBand(POINT mouse) const;
  bool IsTile(const engine::GUI* element) const;
  void LoadLooks(bool pairChanged);
  int32_t ChildIndex(const engine::GUI* child) const;
  void PlayNotify(TileSprite* tile, uint32_t code, WPARAM wparam);
  void ArrangeNotify(TileSprite* tile, uint32_t code, WPARAM wparam);
  void DragStep();

  std::vector<TileSprite*> left_;
  std::vector<TileSprite*> right_;
  engine::GUI* shadows_[3] = {};  // head, body, tail
  engine::GUI* separator_ = nullptr;
  TileSprite* lastPressed_ = nullptr;
  RowStyle previousStyle_, style_;
  BOOL shadowsShown_;
  BOOL separatorShown_ = FALSE;
  BOOL layoutPending_ = TRUE;
  HandRow* preview_ = nullptr;
  TileSprite* pressTile_ = nullptr;
  uint8_t mode_ = kRowPlay;
  POINT pressPoint_{};
  int32_t lastDragLayoutX_ = 0;
  bool looksLoaded_ = false;
};

// A new row ("麻将", shadows shown) whose event target is `owner`; rows are
// not pooled. Null when it cannot be created.
HandRow* AcquireHandRow(engine::GUI* owner);

// The shell's last mouse position (0, 0 without a shell).
POINT ShellMouse(const engine::GUI& element);

}  // namespace mahjong
