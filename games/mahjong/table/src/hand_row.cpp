/*
 * Displays a row of mahjong tiles in a left and a right part, with an optional separator between
 * them and shadows behind. Tile sprites come from a pool, are held in left_ and right_ while
 * shown, and go back in Clear. Layout derives size and positions from the skin's cell measures and
 * is put off while a tile is moving. In play mode, mouse events raise a tile and report a press.
 * In arrange mode, a press sets pressTile_, OnUpdate drives the drag through DragStep, and Drop
 * reorders the two parts.
 */
#include "mahjong/table/hand_row.h"

#include "engine/gui/adopt_child.h"
#include "engine/shell/gui_shell.h"
#include "mahjong/table/table_pools.h"
#include "mahjong/table/tile_skins.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace mahjong {
namespace {

constexpr int32_t kSeparatorGap = 5;
constexpr int32_t kGapShift = -5;      // tiles left of the mouse close up while dragging
constexpr int32_t kDragStart = 5;      // pixels the mouse moves before a drag starts
constexpr int32_t kDragRelayout = 10;  // pixels between two gap layouts
constexpr int32_t kPreviewAlpha = 150;

int32_t CentreX(engine::GUI* element) { return element->GetScreenX() + element->GetWidth() / 2; }

// Removes one `code` from `codes`; false when there is none.
bool RemoveCode(std::vector<MahjongTile>& codes, MahjongTile code) {
  auto it = std::find(codes.begin(), codes.end(), code);
  if (it == codes.end()) return false;
  codes.erase(it);
  return true;
}

// The codes of `from` that `minus` does not hold (multiset difference).
std::vector<MahjongTile> Difference(std::vector<MahjongTile> from, std::vector<MahjongTile> minus) {
  std::vector<MahjongTile> out;
  // A match uses up one entry of `minus`, so duplicates count: {1, 1, 2} less {1} gives {1, 2}.
  // `minus` is a copy, so the caller's list is unaffected.
  for (MahjongTile code : from)
    if (!RemoveCode(minus, code)) out.push_back(code);
  return out;
}

}  // namespace

POINT ShellMouse(const engine::GUI& element) {
  // An element without a shell gets the point (0, 0), which cannot be told apart from a mouse in
  // the corner.
  engine::GuiShell* shell = element.GetShell();
  return shell != nullptr ? shell->lastMousePosition() : POINT{0, 0};
}

BOOL HandRow::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  for (engine::GUI*& shadow : shadows_) shadow = NewTilePart(this, "阴影");
  separator_ = NewTilePart(this, "阴影");
  if (separator_ == nullptr) return FALSE;
  // The separator takes part in mouse input because OnNotify turns its enter and leave events into
  // notifications for the owner.
  separator_->Enable(TRUE);
  separator_->Show(separatorShown_);
  for (engine::GUI* shadow : shadows_) {
    if (shadow == nullptr) return FALSE;
    shadow->Show(FALSE);
  }
  return TRUE;
}

void HandRow::LoadLooks(bool pairChanged) {
  const TileSkinGather* gather = FindTileSkinGather(style_.group, style_.gather);
  if (gather == nullptr || separator_ == nullptr) return;
  // looksLoaded_ covers the first call: when the requested pair equals the initial style,
  // pairChanged is false although no shadow has its look yet.
  if (pairChanged || !looksLoaded_) {
    AttachLook(shadows_[0], gather->resShadowHead);
    AttachLook(shadows_[1], gather->resShadowBody);
    AttachLook(shadows_[2], gather->resShadowTail);
    shadows_[1]->SetStretch(TRUE);
    looksLoaded_ = true;
  }
  AttachLook(separator_, gather->resSpaceLine);
}

void HandRow::SetGroup(uint8_t group, BOOL apply) {
  RowStyle style = style_;
  style.group = group;
  SetStyle(style, apply);
}

void HandRow::SetGather(uint8_t gather, BOOL apply) {
  RowStyle style = style_;
  style.gather = gather;
  SetStyle(style, apply);
}

// Without `apply` just the stored style changes; the tiles keep their group and gather until
// Refresh passes the new ones on.
void HandRow::SetStyle(const RowStyle& style, BOOL apply) {
  previousStyle_ = style_;
  style_ = style;
  if (apply) Refresh();
}

void HandRow::Refresh() {
  for (auto* part : {&left_, &right_})
    for (TileSprite* tile : *part) {
      // The first setter gets FALSE and the second TRUE, so the tile applies group and gather
      // together instead of passing through a mixed pair. AddTile follows the same pattern, with
      // the tile word last.
      tile->SetGroup(style_.group, FALSE);
      tile->SetGather(style_.gather, TRUE);
    }
  LoadLooks(true);
  Layout();
}

int HandRow::SetTiles(const std::vector<TileWord>& words, const RowStyle& style, BOOL apply) {
  // A single list fills the right part and leaves the left one empty.
  return SetTwoParts(nullptr, 0, words.data(), static_cast<int>(words.size()), style, apply);
}

int HandRow::SetTiles(const TileWord* words, int count, const RowStyle& style, BOOL apply) {
  return SetTwoParts(nullptr, 0, words, count, style, apply);
}

int HandRow::SetTwoParts(const std::vector<TileWord>& left, const std::vector<TileWord>& right,
                         const RowStyle& style, BOOL apply) {
  return SetTwoParts(left.data(), static_cast<int>(left.size()), right.data(), static_cast<int>(right.size()), style,
                     apply);
}

// Replaces the whole content and returns the number of tiles added, which is lower than the number
// asked for when a sprite cannot be added.
int HandRow::SetTwoParts(const TileWord* left, int leftCount, const TileWord* right, int rightCount,
                         const RowStyle& style, BOOL apply) {
  // This check comes before Clear, so an unknown style or a row that has not been created returns
  // 0 with the present tiles untouched.
  if (FindTileSkinGather(style.group, style.gather) == nullptr || separator_ == nullptr) return 0;
  Clear(FALSE);
  // Must be worked out before style_ is overwritten, or the comparison would find no change and
  // LoadLooks would keep the old shadows.
  const bool pairChanged = style.group != style_.group || style.gather != style_.gather;
  previousStyle_ = style_;
  style_ = style;
  LoadLooks(pairChanged);
  // Clear has just hidden the shadows, so their remembered visibility is put back here.
  for (engine::GUI* shadow : shadows_) shadow->Show(shadowsShown_);
  separator_->Show(separatorShown_);
  if (preview_ != nullptr) preview_->Show(FALSE);
  int added = 0;
  // AddTile fills the right part; the left words go first and move over.
  for (int i = 0; i < leftCount && AddTile(left[i], FALSE); ++i) ++added;
  left_ = std::move(right_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before the right
  // words are added.
  right_.clear();
  for (int i = 0; i < rightCount && AddTile(right[i], FALSE); ++i) ++added;
  if (apply) Layout();
  return added;
}

BOOL HandRow::AddSprite(TileSprite* sprite, BOOL apply) {
  if (sprite == nullptr) return FALSE;
  if (sprite->GetParent() != this && !AddChild(sprite, 0, 0)) return FALSE;
  if (style_.frontInsert) {
    // The shadows are sent back after the sprite so that they stay behind it, and counting down
    // leaves shadows_[0] rearmost. Inserting at the front also reverses the order: words a, b, c
    // end up as c, b, a.
    sprite->MoveToBack();
    for (int s = 2; s >= 0; --s) shadows_[s]->MoveToBack();
    right_.insert(right_.begin(), sprite);
  } else {
    right_.push_back(sprite);
  }
  if (apply) Layout();
  return TRUE;
}

BOOL HandRow::AddTile(const TileWord& word, BOOL apply) {
  TileSprite* sprite = engine::AdoptChild(
      this, AcquireTileSprite(this), [](TileSprite&) { return true; }, [](TileSprite& e) { ReleaseTileSprite(&e); });
  if (sprite == nullptr) return FALSE;
  sprite->SetGroup(style_.group, FALSE);
  sprite->SetGather(style_.gather, FALSE);
  sprite->SetTileWord(word, TRUE);
  return AddSprite(sprite, apply);
}

int HandRow::Clear(BOOL apply) {
  // Both pointers refer to sprites that are about to go back to the pool. Left set, they would let
  // MergeHand or DragStep work on a sprite this row no longer holds.
  lastPressed_ = nullptr;
  pressTile_ = nullptr;
  const int count = TileCount();
  for (auto* part : {&left_, &right_}) {
    for (TileSprite* tile : *part) {
      // The sprite is detached from the row before the pool gets it, so it is not handed out again
      // while still a child here.
      RemoveChild(tile, FALSE);
      ReleaseTileSprite(tile);
    }
    part->clear();
  }
  for (engine::GUI* shadow : shadows_)
    if (shadow) shadow->Show(FALSE);
  if (apply) Layout();
  return count;
}

void HandRow::ShowShadows(BOOL shown) {
  // The flag is stored even before the shadows exist; SetTwoParts applies it again after Clear has
  // hidden them.
  shadowsShown_ = shown;
  for (engine::GUI* shadow : shadows_)
    if (shadow) shadow->Show(shown);
}

void HandRow::ShowSeparator(BOOL shown) {
  separatorShown_ = shown;
  if (separator_) separator_->Show(shown);
}

void HandRow::RaiseTile(TileSprite* sprite, BOOL raised) {
  // The position changes by a relative step, so a repeated call with the same state must do
  // nothing; otherwise the tile would climb by kTileRaise again.
  if (sprite == nullptr || sprite->IsRaised() == (raised != 0)) return;
  const POINT at = sprite->GetPosition();
  sprite->SetPosition(at.x, at.y + (raised ? -kTileRaise : kTileRaise));
  sprite->SetRaised(raised);
}

// Clears the raised flags, while the positions are corrected by Layout. With `apply` FALSE the
// tiles stay drawn at their raised height until the next layout.
int HandRow::LowerAll(BOOL apply) {
  int lowered = 0;
  for (auto* part : {&left_, &right_})
    for (TileSprite* tile : *part)
      if (tile->IsRaised()) {
        tile->SetRaised(FALSE);
        ++lowered;
      }
  if (apply) Layout();
  return lowered;
}

void HandRow::RaiseInRect(const RECT& screen) {
  for (auto* part : {&left_, &right_})
    for (TileSprite* tile : *part) {
      RECT r{};
      tile->GetScreenRect(&r, nullptr);
      // The comparisons are strict, so a shared edge is no overlap: a tile spanning 10 to 30 does
      // not meet a rectangle whose left is 30.
      const bool meets = r.left < screen.right && screen.left < r.right && r.top < screen.bottom &&
                         screen.top < r.bottom;
      if (meets && !tile->IsRaised()) RaiseTile(tile, TRUE);
    }
}

void HandRow::EnableTiles(BOOL enabled) {
  for (auto* part : {&left_, &right_})
    for (TileSprite* tile : *part) tile->Enable(enabled);
}

void HandRow::SetAlphaDeep(int32_t value, int32_t mode, int32_t frame) {
  for (engine::GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child)) {
    // The IsTile test is what makes the downcast valid. Shadows and separator take the plain
    // animation alpha, while tiles and preview pass it on to their own children.
    if (IsTile(child))
      static_cast<TileSprite*>(child)->SetAlphaDeep(value, mode, frame);
    else if (child == preview_)
      preview_->SetAlphaDeep(value, mode, frame);
    else
      child->AdjustAnimationAlpha(value, mode, frame);
  }
  AdjustAnimationAlpha(value, mode, frame);
}

bool HandRow::PreviewShown() const { return preview_ != nullptr && preview_->IsVisible(); }

bool HandRow::InDragBand(POINT mouse) const {
  if (!PreviewShown()) return false;
  auto* self = const_cast<HandRow*>(this);
  // The band reaches half a cell above and below the row and ignores x. With a cell height of 40,
  // a row at y = 200 and 50 high accepts a mouse y from 181 to 269.
  const int32_t half = GetTileCellHeight(style_.group, style_.gather) / 2;
  const int32_t top = self->GetScreenY();
  return mouse.y > top - half && mouse.y < top + self->GetHeight() + half;
}

void HandRow::Layout() {
  // Setting positions now would disturb tiles in motion. OnNotify runs the postponed layout once a
  // tile reports its move and no other is still moving.
  if (AnyTileMoving()) {
    layoutPending_ = TRUE;
    return;
  }
  const TileSkinGather* gather = FindTileSkinGather(style_.group, style_.gather);
  if (gather == nullptr || separator_ == nullptr) return;
  const int32_t cw = gather->cellWidth, ch = gather->cellHeight;
  const int n = TileCount();
  if (n == 0) {
    // An empty row keeps the size of one cell instead of shrinking to nothing.
    SetSize(cw, ch);
    return;
  }
  const bool vertical = style_.vertical != 0;
  const bool separator = separatorShown_ != 0;
  // The last tile takes a full cell and the ones before it a step. With cell width 30, step 28, 13
  // tiles and a separator 4 wide, that is 30 + 28 * 12 + 4 + 5 = 375. The horizontal height adds
  // kTileRaise so that a raised tile fits inside the row.
  if (!vertical)
    SetSize(cw + gather->mahDisWidth * (n - 1) + (separator ? separator_->GetWidth() + kSeparatorGap : 0),
            ch + kTileRaise);
  else
    SetSize(cw, ch + gather->mahDisHeight * (n - 1) + (separator ? separator_->GetHeight() : 0));

  const bool gap = mode_ == kRowArrange && PreviewShown();
  const int32_t mouseX = ShellMouse(*this).x;
  int32_t x = separator ? kSeparatorGap : 0;
  int32_t y = vertical ? 0 : kTileRaise;
  // x and y are captured by reference, so the right part continues where the left part and the
  // separator stopped.
  auto place = [&](const std::vector<TileSprite*>& part) {
    for (TileSprite* tile : part) {
      // The centre is read before the tile is moved, so the test uses its position from the
      // previous layout. Tiles left of the mouse shift by -5 and open a gap where the dragged
      // tiles would land.
      const int32_t d = gap && mouseX > CentreX(tile) ? kGapShift : 0;
      tile->SetPosition(x + d, y - (tile->IsRaised() ? kTileRaise : 0));
      if (vertical)
        y += gather->mahDisHeight;
      else
        x += gather->mahDisWidth;
    }
  };
  place(left_);
  if (separator) {
    // Compares with the separator's left edge, the same edge Drop uses to choose the part, so the
    // gap opens on the side where the tiles will go.
    const int32_t d = gap && mouseX > separator_->GetScreenX() ? kGapShift : 0;
    separator_->SetPosition(x + d, y);
    if (vertical)
      y += separator_->GetHeight();
    else
      x += separator_->GetWidth();
  }
  place(right_);
  LayOutShadows(shadows_, *gather, vertical, GetWidth(), GetHeight(), vertical ? 0 : kTileRaise);
  layoutPending_ = FALSE;
}

TileSprite* HandRow::TileAt(int index) const {
  if (index < 0 || index >= TileCount()) return nullptr;
  const int leftCount = static_cast<int>(left_.size());
  // Indexes run through the left part first: with 4 tiles on the left, index 6 is right_[2].
  return index < leftCount ? left_[index] : right_[index - leftCount];
}

BOOL HandRow::IndexOf(const TileSprite* sprite, int* index) const {
  for (int i = 0; i < TileCount(); ++i)
    if (TileAt(i) == sprite) {
      if (index) *index = i;
      return TRUE;
    }
  // 0 is also a valid index, so callers must look at the return value to tell a miss from the
  // first tile.
  if (index) *index = 0;
  return FALSE;
}

std::vector<MahjongTile> HandRow::Codes() const {
  std::vector<MahjongTile> codes = LeftCodes();
  for (MahjongTile code : RightCodes()) codes.push_back(code);
  return codes;
}

std::vector<MahjongTile> HandRow::LeftCodes() const {
  std::vector<MahjongTile> codes;
  for (TileSprite* tile : left_) codes.push_back(tile->GetTileWord().code);
  return codes;
}

std::vector<MahjongTile> HandRow::RightCodes() const {
  std::vector<MahjongTile> codes;
  for (TileSprite* tile : right_) codes.push_back(tile->GetTileWord().code);
  return codes;
}

// Copies at most `capacity` codes and returns the number written, so a short buffer gets the front
// of the row, left part first.
int HandRow::Codes(MahjongTile* out, int capacity) const {
  int n = 0;
  for (MahjongTile code : Codes()) {
    if (n >= capacity) break;
    out[n++] = code;
  }
  return n;
}

int HandRow::Words(TileWord* out, int capacity) const {
  int n = 0;
  for (const TileWord& word : AllWords()) {
    if (n >= capacity) break;
    out[n++] = word;
  }
  return n;
}

std::vector<TileWord> HandRow::AllWords() const {
  std::vector<TileWord> words = LeftWords();
  for (const TileWord& word : RightWords()) words.push_back(word);
  return words;
}

std::vector<TileWord> HandRow::LeftWords() const {
  std::vector<TileWord> words;
  for (TileSprite* tile : left_) words.push_back(tile->GetTileWord());
  return words;
}

std::vector<TileWord> HandRow::RightWords() const {
  std::vector<TileWord> words;
  for (TileSprite* tile : right_) words.push_back(tile->GetTileWord());
  return words;
}

std::vector<TileSprite*> HandRow::RaisedSprites() const {
  std::vector<TileSprite*> raised;
  for (auto* part : {&left_, &right_})
    for (TileSprite* tile : *part)
      if (tile->IsRaised()) raised.push_back(tile);
  return raised;
}

int HandRow::RaisedWords(std::vector<TileWord>* out) const {
  std::vector<TileSprite*> raised = RaisedSprites();
  // `out` may be null when just the number of raised tiles is wanted.
  if (out) {
    out->clear();
    for (TileSprite* tile : raised) out->push_back(tile->GetTileWord());
  }
  return static_cast<int>(raised.size());
}

BOOL HandRow::IsInLeft(const TileSprite* sprite) const {
  return std::find(left_.begin(), left_.end(), sprite) != left_.end();
}

BOOL HandRow::AnyTileMoving() const {
  for (auto* part : {&left_, &right_})
    for (TileSprite* tile : *part)
      if (tile->IsMoving()) return TRUE;
  return FALSE;
}

bool HandRow::IsTile(const engine::GUI* element) const {
  return std::find(left_.begin(), left_.end(), element) != left_.end() ||
         std::find(right_.begin(), right_.end(), element) != right_.end();
}

// Counts through the whole child list, shadows, separator and preview included, so the result
// differs from the tile index that TileAt takes.
int32_t HandRow::ChildIndex(const engine::GUI* child) const {
  int32_t index = 0;
  for (engine::GUI* c = GetNextChild(nullptr); c != nullptr; c = GetNextChild(c), ++index)
    if (c == child) return index;
  return -1;
}

// Works out how a new hand divides between the two parts while leaving the row itself unchanged.
// Tiles that stay keep their part and new ones go to the end of the right. Both output pointers
// must be valid. With left {1, 2}, right {2, 3} and new hand {1, 2, 4}, the right part loses 2 and
// 3 and gains 4, giving {1, 2} and {4}.
int HandRow::MergeHand(const MahjongTile* codes, int count, std::vector<MahjongTile>* left,
                       std::vector<MahjongTile>* right) const {
  *left = LeftCodes();
  *right = RightCodes();
  const std::vector<MahjongTile> fresh(codes, codes + std::max(count, 0));
  const std::vector<MahjongTile> departed = Difference(Codes(), fresh);
  const std::vector<MahjongTile> arrived = Difference(fresh, Codes());
  auto fail = [&] {
    left->clear();
    right->clear();
    return 0;
  };
  // When one tile has left, the last pressed one shows which part it came from, which matters when
  // both parts hold the same code. If the pressed code differs from the departed one, nothing is
  // removed and the size check below rejects the merge.
  if (departed.size() == 1 && lastPressed_ != nullptr) {
    if (lastPressed_->GetTileWord().code == departed[0]) {
      const bool inLeft = IsInLeft(lastPressed_) != 0;
      std::vector<MahjongTile>& first = inLeft ? *left : *right;
      std::vector<MahjongTile>& other = inLeft ? *right : *left;
      if (!RemoveCode(first, departed[0]) && !RemoveCode(other, departed[0])) return fail();
    }
  } else {
    for (MahjongTile code : departed)
      if (!RemoveCode(*right, code) && !RemoveCode(*left, code)) return fail();
  }
  for (MahjongTile code : arrived) right->push_back(code);
  // Also rejects a negative count, which was treated as an empty hand above but cannot equal a
  // size.
  if (static_cast<int>(left->size() + right->size()) != count) return fail();
  return 1;
}

BOOL HandRow::EnsureDragPreview() {
  // The preview is itself a HandRow, so it is made on first need and then reused. Creating it in
  // OnCreate would make one row build another without end.
  if (preview_ != nullptr) return TRUE;
  HandRow* preview = engine::AdoptChild(this, std::make_unique<HandRow>(TRUE),
                                        [this](HandRow& e) { return e.Create("花", 1, 1, this, 0) != FALSE; });
  if (preview == nullptr) return FALSE;
  preview->Enable(FALSE);
  preview->Show(FALSE);
  preview->SetAlphaDeep(kPreviewAlpha, 0, -1);
  preview_ = preview;
  return TRUE;
}

void HandRow::OnTilePressed(const TileWord* word, int32_t childIndex) {
  Notify(kNotifyTilePressed, reinterpret_cast<WPARAM>(word), childIndex);
}

LRESULT HandRow::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (sender == separator_) {
    // During a drag the separator stays silent, so passing over it with tiles in hand does not
    // reach the owner.
    if (!PreviewShown()) {
      if (code == engine::kNotifyMouseEnter) Notify(kNotifySeparatorIn, reinterpret_cast<WPARAM>(this), 0);
      if (code == engine::kNotifyMouseLeave) Notify(kNotifySeparatorOut, reinterpret_cast<WPARAM>(this), 0);
    }
    return 0;
  }
  if (!IsTile(sender)) return 0;
  auto* tile = static_cast<TileSprite*>(sender);
  // Completes a layout that was postponed while tiles were moving. It runs before the mode
  // handling, so it works in every mode.
  if (code == kNotifyTileMoved && layoutPending_ && !AnyTileMoving()) Layout();
  if (mode_ == kRowPlay) {
    PlayNotify(tile, code, wparam);
    // In play mode the event target also gets the raw event, after the row's own reaction, and its
    // result is returned. Arrange mode keeps the events to itself.
    engine::GUI* target = GetEventTarget();
    return target ? target->OnNotify(sender, code, wparam, lparam) : 0;
  }
  if (mode_ == kRowArrange) ArrangeNotify(tile, code, wparam);
  return 0;
}

void HandRow::PlayNotify(TileSprite* tile, uint32_t code, WPARAM wparam) {
  if (code == engine::kNotifyMouseEnter) {
    // Lowering the whole row first leaves the tile under the mouse as the single raised one, even
    // if a leave event was missed.
    LowerAll(TRUE);
    RaiseTile(tile, TRUE);
  } else if (code == engine::kNotifyMouseLeave) {
    LowerAll(TRUE);
  } else if (code == engine::kNotifyLButton && wparam == engine::kButtonDown) {
    if (!tile->IsRaised()) {
      LowerAll(TRUE);
      RaiseTile(tile, TRUE);
    }
    PlaySound("game.snd_mousedown", 100, 0, 1.0f, FALSE);
    OnTilePressed(&tile->GetTileWord(), ChildIndex(tile));
    // MergeHand reads this later to decide which part a departed tile came from.
    lastPressed_ = tile;
    Notify(kNotifyRowPressed, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(tile));
  }
}

void HandRow::ArrangeNotify(TileSprite* tile, uint32_t code, WPARAM wparam) {
  if (code != engine::kNotifyLButton) return;
  if (wparam == engine::kButtonDown) {
    // A press just records the tile and the starting point; DragStep decides from them whether it
    // becomes a drag.
    pressTile_ = tile;
    pressPoint_ = ShellMouse(*this);
  } else if (wparam == engine::kButtonUp) {
    // Only the pressed tile toggles: a release that ends on another tile
    // (a refused drag, or after the drop) leaves that one alone.
    if (!PreviewShown() && tile == pressTile_) RaiseTile(tile, !tile->IsRaised());
    // Must follow the toggle above, because Drop clears pressTile_. After a plain click no preview
    // is shown, so Drop changes no order and lays the row out again.
    Drop();
  } else if (wparam == engine::kButtonReleasedElsewhere) {
    Drop();
  }
}

void HandRow::DragStep() {
  const POINT mouse = ShellMouse(*this);
  // More than 5 pixels on either axis starts the drag: 5 is still a click, 6 is not.
  if (std::abs(mouse.x - pressPoint_.x) > kDragStart || std::abs(mouse.y - pressPoint_.y) > kDragStart) {
    if (!PreviewShown()) {
      std::vector<TileWord> raised;
      RaisedWords(&raised);
      // When some tiles are raised, the drag must begin on one of them. With none raised, the
      // pressed tile is dragged alone.
      if (!raised.empty() && !pressTile_->IsRaised()) return;
      if (!EnsureDragPreview()) return;
      if (raised.empty()) raised.push_back(pressTile_->GetTileWord());
      preview_->SetTiles(raised, style_, TRUE);
      // SetTiles has just put new sprites into the preview, so the alpha set at its creation has
      // to be applied to them again.
      preview_->SetAlphaDeep(kPreviewAlpha, 0, -1);
      preview_->Show(TRUE);
      preview_->MoveToFront();
      lastDragLayoutX_ = mouse.x;
    } else if (std::abs(mouse.x - lastDragLayoutX_) > kDragRelayout && InDragBand(mouse)) {
      lastDragLayoutX_ = mouse.x;
      Layout();
    }
  }
  if (preview_ != nullptr) preview_->SetScreenPosition(mouse.x, mouse.y - kTileRaise);
}

BOOL HandRow::OnUpdate(float seconds) {
  // pressTile_ stays set from press to release, so the drag follows the mouse per update without
  // move events.
  if (pressTile_ != nullptr) DragStep();
  return GUI::OnUpdate(seconds);
}

void HandRow::Drop() {
  const POINT mouse = ShellMouse(*this);
  // InDragBand is false while no preview is shown, so a click or a release away from the row skips
  // the reordering and just ends the press.
  if (pressTile_ != nullptr && InDragBand(mouse)) {
    std::vector<TileSprite*> moving = RaisedSprites();
    if (moving.empty()) moving.push_back(pressTile_);
    const bool toLeft = mouse.x < separator_->GetScreenX();
    // Rebuilds one part without the moving tiles, which are inserted at the mouse position if the
    // drop belongs here. For A B C D with B dragged between the centres of C and D, the first loop
    // keeps A and C, then B goes in and D follows: A C B D.
    auto rebuild = [&](const std::vector<TileSprite*>& part, bool here) {
      std::vector<TileSprite*> out;
      auto stays = [&](TileSprite* t) { return !t->IsRaised() && t != pressTile_; };
      size_t i = 0;
      for (; i < part.size() && CentreX(part[i]) < mouse.x; ++i)
        if (stays(part[i])) out.push_back(part[i]);
      if (here) out.insert(out.end(), moving.begin(), moving.end());
      for (; i < part.size(); ++i)
        if (stays(part[i])) out.push_back(part[i]);
      return out;
    };
    std::vector<TileSprite*> left = rebuild(left_, toLeft);
    std::vector<TileSprite*> right = rebuild(right_, !toLeft);
    // The move must neither lose nor duplicate a tile. If the pressed tile is not raised while
    // others are, it would be taken out but not put back, so the totals differ and the old order
    // is kept.
    if (left.size() + right.size() != left_.size() + right_.size()) {
      pressTile_ = nullptr;
      preview_->Show(FALSE);
      return;
    }
    left_ = std::move(left);
    right_ = std::move(right);
  }
  pressTile_ = nullptr;
  // Hidden before Layout runs, because a visible preview would make Layout open the drag gap
  // again.
  if (preview_ != nullptr) preview_->Show(FALSE);
  Layout();
}

namespace {
games::ControlPool<HandRow>& RowMaker() {
  // Built on first use and shared by AcquireHandRow and DrainHandRowPool, so both work on the same
  // pool.
  static games::ControlPool<HandRow> maker(kPooledControlName);
  return maker;
}
}  // namespace

HandRow* AcquireHandRow(engine::GUI* owner) { return RowMaker().Take(owner); }
void DrainHandRowPool() { RowMaker().Drain(); }

}  // namespace mahjong
