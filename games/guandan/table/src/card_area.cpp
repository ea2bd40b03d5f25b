/*
 * Keeps a wrapped fan of card sprites as child controls and turns mouse notices from them into
 * raising, group picking, drag reordering and play requests for the parent. The child order is the
 * card order, so indexes, layout and drops are worked out from the children, with no second list
 * to keep in step. A button press is recorded in OnNotify, OnUpdate turns it into a moving drag
 * image, and the release toggles the card or drops it at its new place. SmallCardArea, at the end,
 * is a plain grid of pictures without this mouse handling.
 */
#include "guandan/table/card_area.h"

#include "engine/animation/animation.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/gui_shell.h"
#include "guandan/table/table_controls.h"
#include "platform/user/winuser.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace guandan {

// Static, so one value serves every area. While it is set, a right click lowers the cards instead
// of asking to play them.
bool CardArea::dragging_ = false;
bool CardArea::doubleClicked_ = false;

namespace {

constexpr int32_t kDragThreshold = 5;
// Pulls the right-hand drop limit inwards, because Drop compares the left edge of the drag image
// and not the mouse position.
constexpr int32_t kRightDropBand = 30;

// An unknown animation counts as 1 by 1, so layouts built on the face size still get a positive
// size.
SIZE AnimationSize(const char* name) {
  engine::Animation* animation = engine::GetAnimationResource(name);
  return animation ? SIZE{animation->GetWidth(), animation->GetHeight()} : SIZE{1, 1};
}

POINT ShellMouse(const engine::GUI& element) {
  engine::GuiShell* shell = element.GetShell();
  return shell ? shell->lastMousePosition() : POINT{0, 0};
}

// Returns a snapshot, so callers can remove or reorder children while they loop without skipping
// any. The cast relies on the area having no children but CardSprites.
std::vector<CardSprite*> Sprites(const engine::GUI& area) {
  std::vector<CardSprite*> sprites;
  for (size_t i = 0; engine::GUI* child = area.GetChildAt(i); ++i) sprites.push_back(static_cast<CardSprite*>(child));
  return sprites;
}

}  // namespace

CardArea::CardArea() {
  // A small screen gets tighter rows.
  if (GetSystemMetrics(SM_CXSCREEN) == 800) stepY_ = 14;
}

SIZE CardArea::FaceSize() const { return AnimationSize(kBigFaces); }

BOOL CardArea::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  const SIZE face = FaceSize();
  // The requested width and height serve the base class only; an empty area is as large as one
  // card face.
  SetSize(face.cx, face.cy);
  return TRUE;
}

void CardArea::OnSelectionChanged(GuandanCard* card, int32_t index) {
  Notify(kNotifySelectionChanged, reinterpret_cast<WPARAM>(card), index);
}

void CardArea::OnPlayRequest() { Notify(kNotifyPlayRequest, 0, 0); }

int32_t CardArea::GetCount() const {
  int32_t n = 0;
  while (GetChildAt(static_cast<size_t>(n))) ++n;
  return n;
}

CardSprite* CardArea::CardAt(int32_t index) const {
  // The negative test must come before the cast, which would turn -1 into a huge unsigned index.
  // IndexOf returns -1 for a stranger, so such results can be passed in here.
  return index < 0 ? nullptr : static_cast<CardSprite*>(GetChildAt(static_cast<size_t>(index)));
}

int32_t CardArea::IndexOf(const CardSprite* card) const {
  for (int32_t i = 0; CardSprite* child = CardAt(i); ++i)
    if (child == card) return i;
  return -1;
}

// Stops at the first card that cannot be made or attached and returns how many were placed. A null
// list adds nothing.
int32_t CardArea::AddCards(const GuandanCard* cards, int32_t n, bool arrange) {
  int32_t placed = 0;
  for (; cards && placed < n; ++placed) {
    CardSprite* sprite = GetOneCard(this, &cards[placed], nullptr);
    if (!sprite) break;
    if (!AddChild(sprite, 0, 0)) {
      // The sprite did not become a child, so nothing else would hand it back to the pool.
      ReturnCardSprite(sprite);
      break;
    }
  }
  if (arrange) Arrange();
  return placed;
}

int32_t CardArea::SetCards(const GuandanCard* cards, int32_t n, bool arrange) {
  // The layout is skipped here because the area is about to be filled again.
  RemoveAll(false);
  return AddCards(cards, n, arrange);
}

int32_t CardArea::RemoveAll(bool arrange) {
  int32_t removed = 0;
  for (CardSprite* sprite : Sprites(*this)) {
    ReturnCardSprite(sprite);
    ++removed;
  }
  // The sprites are back in the pool and may reappear as other cards, so no pointer to them may
  // remain. This also means that refilling the area ends a press in progress.
  hoverCard_ = lastRaised_ = pressedCard_ = downCard_ = nullptr;
  if (arrange) Arrange();
  return removed;
}

int32_t CardArea::RemoveCards(const GuandanCard* cards, int32_t n, bool arrange) {
  int32_t removed = 0;
  // Forgets the sprite in each of the four tracking pointers before it goes to the pool, for the
  // same reason as in RemoveAll.
  auto drop = [&](CardSprite* sprite) {
    if (sprite == hoverCard_) hoverCard_ = nullptr;
    if (sprite == lastRaised_) lastRaised_ = nullptr;
    if (sprite == pressedCard_) pressedCard_ = nullptr;
    if (sprite == downCard_) downCard_ = nullptr;
    ReturnCardSprite(sprite);
    ++removed;
  };
  for (int32_t i = 0; cards && i < n; ++i) {
    CardSprite* plain = nullptr;
    CardSprite* raised = nullptr;
    // The snapshot is taken again for each wanted card, so a sprite dropped for an earlier entry
    // cannot match twice. If two equal cards are held and the second is raised, the raised one
    // goes first; otherwise the match nearest the front goes.
    for (CardSprite* sprite : Sprites(*this)) {
      if (!SameCard(sprite->Card(), cards[i])) continue;
      if (sprite->IsRaised()) {
        raised = sprite;
        break;
      }
      if (!plain) plain = sprite;
    }
    if (CardSprite* chosen = raised ? raised : plain) drop(chosen);
  }
  // Cards the area does not show by face (backs) go from the front.
  while (removed < n && CardAt(0)) drop(CardAt(0));
  if (arrange) Arrange();
  return n;
}

// With a null out it just counts. Otherwise out needs room for GetCount() entries, as no limit is
// passed.
int32_t CardArea::GetAllCards(GuandanCard* out) const {
  int32_t n = 0;
  for (CardSprite* sprite : Sprites(*this)) {
    if (out) out[n] = sprite->Card();
    ++n;
  }
  return n;
}

int32_t CardArea::GetRaisedCards(GuandanCard* out) const {
  int32_t n = 0;
  for (CardSprite* sprite : Sprites(*this)) {
    if (!sprite->IsRaised()) continue;
    if (out) out[n] = sprite->Card();
    ++n;
  }
  return n;
}

// Shifts the card relative to where it stands, so position and mark have to change together and
// just once per change of state. The selection notice goes out even when the state was already
// right.
void CardArea::SetRaised(CardSprite* card, bool raised) {
  if (!card) return;
  if (card->IsRaised() != raised) {
    const POINT at = card->GetPosition();
    card->SetPosition(at.x, at.y + (raised ? -kRaise : kRaise));
    card->Card().mark = raised ? 1 : 0;
    if (card->Overlay()) card->Overlay()->Show(FALSE);
    // This is the starting point for a later shift click. Lowering a card clears it, so the next
    // shift click has no range to extend.
    lastRaised_ = raised ? card : nullptr;
  }
  OnSelectionChanged(&card->Card(), IndexOf(card));
}

// Replaces the present selection. Each entry raises at most one sprite, and sprites already raised
// are passed over, so listing a card twice raises two equal copies. Entries without a match are
// ignored, and no selection notice is sent.
bool CardArea::RaiseCards(const GuandanCard* cards, int32_t n) {
  if (!cards || n <= 0) return false;
  // No layout yet: here only marks change, and the single Arrange() at the end moves the cards.
  LowerAll(false);
  for (int32_t i = 0; i < n; ++i) {
    for (CardSprite* sprite : Sprites(*this)) {
      if (sprite->IsRaised() || !SameCard(sprite->Card(), cards[i])) continue;
      sprite->Card().mark = 1;
      if (sprite->Overlay()) sprite->Overlay()->Show(FALSE);
      break;
    }
  }
  Arrange();
  return true;
}

void CardArea::LowerAll(bool arrange) {
  for (CardSprite* sprite : Sprites(*this)) {
    sprite->Card().mark = 0;
    if (sprite->Overlay()) sprite->Overlay()->Show(FALSE);
  }
  lastRaised_ = nullptr;
  if (arrange) Arrange();
}

CardSprite* CardArea::FindFirstByRaised(bool raised) const {
  for (CardSprite* sprite : Sprites(*this))
    if (sprite->IsRaised() == raised) return sprite;
  return nullptr;
}

CardSprite* CardArea::FindLastByRaised(bool raised) const {
  const std::vector<CardSprite*> sprites = Sprites(*this);
  for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
    if ((*it)->IsRaised() == raised) return *it;
  return nullptr;
}

void CardArea::SetCardsOpacity(int32_t value) {
  for (CardSprite* sprite : Sprites(*this)) sprite->AdjustAnimationAlpha(value, 0, -1);
}

void CardArea::SetSpacing(int32_t dx, int32_t dy) {
  // A zero step would put the cards exactly on top of each other, so it becomes one pixel.
  stepX_ = dx != 0 ? dx : 1;
  stepY_ = dy != 0 ? dy : 1;
  Arrange();
}

void CardArea::SetPerRow(int32_t n) {
  // Arrange() divides by this value, so it must stay at 1 or more.
  perRow_ = n > 0 ? n : 1;
  Arrange();
}

void CardArea::SetArrange(bool on) {
  arrange_ = on;
  Arrange();
}

void CardArea::SetAlign(int32_t mode) {
  align_ = mode;
  Arrange();
}

// Either argument may be null; the code that uses these pointers tests them first.
void CardArea::SetDragImages(CardArea* dragArea, CardSprite* dragMarker) {
  dragArea_ = dragArea;
  dragMarker_ = dragMarker;
  // The images follow the mouse without taking it.
  if (dragArea_) dragArea_->Enable(FALSE);
  if (dragMarker_) dragMarker_->Enable(FALSE);
}

// Puts the incomplete row at the top and full rows below. With 30 cards and 27 per row there are
// (30 + 26) / 27 = 2 rows: the first holds 30 % 27 = 3 cards, the second 27. The height includes
// kRaise so that a raised card in the top row still lies inside the area.
void CardArea::Arrange() {
  const SIZE face = FaceSize();
  const std::vector<CardSprite*> sprites = Sprites(*this);
  const int32_t n = static_cast<int32_t>(sprites.size());
  if (n == 0) {
    SetSize(face.cx, face.cy);
    return;
  }
  const int32_t columns = std::min(n, perRow_);
  const int32_t rows = n < perRow_ ? 1 : (n + perRow_ - 1) / perRow_;
  SetSize((columns - 1) * stepX_ + face.cx, (rows - 1) * stepY_ + face.cy + kRaise);
  // With arranging off the area is still resized, but the cards stay where they are.
  if (!arrange_) return;
  // A remainder of zero means that the top row is full as well: 54 cards at 27 per row start with
  // 27, not 0.
  const int32_t first = n % perRow_ > 0 ? n % perRow_ : perRow_;
  const int32_t firstWidth = (first - 1) * stepX_ + face.cx;
  // Alignment shows only when there are several rows, since a single row is exactly as wide as the
  // area. The rows below are full and therefore start at 0.
  int32_t x = align_ == kAlignCentre ? (GetWidth() - firstWidth) / 2 : align_ == kAlignRight ? GetWidth() - firstWidth : 0;
  int32_t y = kRaise;
  int32_t inRow = 0, rowSize = first;
  for (CardSprite* sprite : sprites) {
    if (inRow == rowSize) {
      inRow = 0;
      rowSize = perRow_;
      x = 0;
      y += stepY_;
    }
    sprite->SetPosition(x, sprite->IsRaised() ? y - kRaise : y);
    x += stepX_;
    ++inRow;
  }
}

// Raises the neighbours of equal value on both sides of a card. Returns true when nothing was
// added, which tells the caller to toggle the single card itself, and false when the group was
// raised here. For values 9 9 9 K, all lowered, index 1 marks cards 0 and 2 and returns false.
bool CardArea::RaiseGroup(CardSprite* card, int32_t index) {
  GuandanCard cards[kMaxCards * 4];
  const int32_t n = std::min(GetAllCards(nullptr), static_cast<int32_t>(sizeof cards / sizeof cards[0]));
  if (index < 0 || index >= n) return true;
  GetAllCards(cards);
  // Marked in the local copy only; the sprites change when SetCards rebuilds them below.
  cards[index].mark = 1;
  const uint8_t value = cards[index].value;
  int32_t counted = 0;
  auto walk = [&](int32_t from, int32_t step) {
    // A run ends at another value or at a card that is already raised. A card equal to wild_ is
    // skipped without ending the run, so equal cards beyond it are still reached.
    for (int32_t i = from; i >= 0 && i < n && cards[i].value == value && cards[i].mark == 0; i += step) {
      if (SameCard(cards[i], wild_)) continue;  // passed over, not raised
      cards[i].mark = 1;
      ++counted;
    }
  };
  walk(index - 1, -1);
  walk(index + 1, +1);
  (void)card;
  if (counted == 0) return true;
  // The marks travel inside the copied cards, so the rebuilt sprites come back raised. The old
  // sprites are in the pool now, which is why the card is looked up again by index.
  SetCards(cards, n, true);
  CardSprite* now = CardAt(index);
  if (now) OnSelectionChanged(&now->Card(), index);
  return false;
}

// Stores the point from which OnUpdate measures the drag distance.
void CardArea::SetPressed(CardSprite* card) {
  pressedCard_ = card;
  const POINT mouse = ShellMouse(*this);
  pressX_ = mouse.x;
  pressY_ = mouse.y;
}

void CardArea::HideDragImages() {
  if (dragArea_) dragArea_->Show(FALSE);
  if (dragMarker_) dragMarker_->Show(FALSE);
}

// Ends the press whatever its outcome. downCard_ is left alone, because a double click still needs
// to know which card the first press hit.
void CardArea::EndPress() {
  pressedCard_ = nullptr;
  const POINT mouse = ShellMouse(*this);
  pressX_ = mouse.x;
  pressY_ = mouse.y;
  dragging_ = false;
  HideDragImages();
}

// Moves the dragged cards next to a target. The hovered card wins; failing that, a drag image left
// of the area means before the first lowered card, and one near or past the right edge means after
// the last lowered card. Anywhere else nothing moves. pressedCard_ must not be null here.
void CardArea::Drop() {
  CardSprite* target = hoverCard_;
  bool after = true;
  if (!target && dragArea_) {
    const int32_t dragX = dragArea_->GetScreenX(), left = GetScreenX();
    if (dragX < left) {
      target = FindFirstByRaised(false);
      // With the area at 100 and 400 wide, the limit is 100 + 400 - 30 = 470, so an image whose
      // left edge is at 471 counts as right of the cards.
      after = false;
    } else if (dragX > left + GetWidth() - kRightDropBand) {
      target = FindLastByRaised(false);
    }
  }
  if (!target) return;
  std::vector<CardSprite*> moving;
  // Dragging a raised card takes the whole selection along, in its present order; a lowered card
  // moves alone.
  if (pressedCard_->IsRaised()) {
    for (CardSprite* sprite : Sprites(*this))
      if (sprite->IsRaised()) moving.push_back(sprite);
  } else if (pressedCard_ != target) {
    moving.push_back(pressedCard_);
  }
  // Each moved card becomes the anchor for the next, and after the first one insertion is behind
  // the anchor. Moving A and B before T thus gives A B T, and after T gives T A B.
  CardSprite* anchor = target;
  for (CardSprite* sprite : moving) {
    // The target cannot be taken out and inserted beside itself, so it keeps its place.
    if (sprite == target) continue;
    RemoveChild(sprite, FALSE);
    InsertChild(sprite, 0, 0, anchor, after ? TRUE : FALSE);
    anchor = sprite;
    after = true;
  }
  Arrange();
}

LRESULT CardArea::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  auto* card = static_cast<CardSprite*>(sender);
  // The sender is only compared by pointer until it is known to be a child; others go to the base
  // class untouched.
  const int32_t index = IndexOf(card);
  if (index < 0) return GUI::OnNotify(sender, code, wparam, lparam);
  switch (code) {
    case engine::kNotifyMouseEnter:
      // The overlay is shown just over lowered cards during a drag, so its visibility decides
      // whether this card can be a drop target.
      hoverCard_ = card->Overlay() && card->Overlay()->IsVisible() ? card : nullptr;
      break;
    case engine::kNotifyMouseLeave:
      hoverCard_ = nullptr;
      break;
    case engine::kNotifyLButton:
      if (wparam == engine::kButtonDown) {
        if (lastRaised_ && ShiftHeld()) {
          // Read before the loop, since SetRaised changes lastRaised_ as it goes. If card 2 was
          // raised last and card 5 is shift clicked, cards 2 to 5 are raised; a click to the left
          // walks downwards.
          const int32_t from = IndexOf(lastRaised_);
          const int32_t step = index >= from ? 1 : -1;
          for (int32_t i = from; from >= 0; i += step) {
            SetRaised(CardAt(i), true);
            if (i == index) break;
          }
        }
        downCard_ = card;
        SetPressed(card);
      } else if (wparam == engine::kButtonDoubleClick) {
        doubleClicked_ = true;
        // If the second click slipped onto another card, the card of the first press is the one
        // meant.
        CardSprite* target = downCard_ && downCard_ != card ? downCard_ : card;
        if (RaiseGroup(target, IndexOf(target))) SetRaised(target, !target->IsRaised());
        downCard_ = nullptr;
        EndPress();
      } else if (wparam == engine::kButtonUp) {
        // A shift click did its raising on button down, and a double click has already acted, so
        // toggling here would undo their work.
        if (!doubleClicked_ && card == pressedCard_ && !ShiftHeld()) SetRaised(card, !card->IsRaised());
        EndPress();
        doubleClicked_ = false;
      } else if (wparam == engine::kButtonReleasedElsewhere) {
        // Drop() reads pressedCard_, so it has to run before EndPress() clears it.
        if (pressedCard_ && dragArea_ && dragArea_->GetCount() > 0) Drop();
        EndPress();
      }
      break;
    case engine::kNotifyRButton:
      if (wparam == engine::kButtonDown) {
        if (dragging_) {
          LowerAll(true);
        } else {
          OnPlayRequest();
        }
      }
      break;
    default:
      return GUI::OnNotify(sender, code, wparam, lparam);
  }
  return 0;
}

void CardArea::MoveDragArea(POINT mouse) {
  RECT area{};
  GetScreenRect(&area, nullptr);
  // The image may go kRaise pixels past the left edge; without that room Drop() could not see it
  // as lying left of the area.
  const int32_t x = std::clamp<int32_t>(mouse.x, area.left - kRaise, area.right);
  const int32_t y = std::clamp<int32_t>(mouse.y, area.top, area.bottom);
  dragArea_->SetScreenPosition(x, y);
}

BOOL CardArea::OnUpdate(float seconds) {
  if (pressedCard_ && dragArea_) {
    // Set as soon as an update sees the press, before any movement, and also in areas without a
    // drag image.
    dragging_ = true;
    const POINT mouse = ShellMouse(*this);
    // Only sideways movement counts: 5 pixels still hide the images, 6 show them.
    if (std::abs(mouse.x - pressX_) <= kDragThreshold) {
      HideDragImages();
    } else {
      // The drag area is filled once, when it appears; later updates merely move it. The choice of
      // cards matches the one in Drop(): the selection for a raised card, otherwise the pressed
      // card alone.
      if (!dragArea_->IsVisible()) {
        dragArea_->BringToFront();
        dragArea_->Show(TRUE);
        if (dragMarker_) dragMarker_->Show(TRUE);
        GuandanCard dragged[kMaxCards * 4];
        int32_t count = 0;
        if (pressedCard_->IsRaised()) {
          count = GetRaisedCards(dragged);
        } else {
          dragged[0] = pressedCard_->Card();
          dragged[0].mark = 1;
          count = 1;
        }
        dragArea_->SetCards(dragged, count, true);
        dragArea_->SetCardsOpacity(150);
      }
      MoveDragArea(mouse);
    }
  } else if (pressedCard_) {
    dragging_ = true;
  }
  return GUI::OnUpdate(seconds);
}

// --- SmallCardArea ---

int32_t SmallCardArea::GetCount() const {
  int32_t n = 0;
  while (GetChildAt(static_cast<size_t>(n))) ++n;
  return n;
}

int32_t SmallCardArea::RemoveAll() {
  int32_t removed = 0;
  // Takes child 0 again and again, which ends only because ReturnSmallCard detaches the picture
  // from its parent.
  while (engine::GUI* child = GetChildAt(0)) {
    ReturnSmallCard(child);
    ++removed;
  }
  return removed;
}

// Replaces the pictures and returns how many were placed. A step of zero or less falls back to the
// face size, so the cards lie edge to edge. With 5 per row, index 7 goes to column 7 % 5 = 2 in
// row 7 / 5 = 1.
int32_t SmallCardArea::SetCards(const GuandanCard* cards, int32_t n) {
  RemoveAll();
  const SIZE face = AnimationSize(kSmallFaces);
  const int32_t dx = stepX_ > 0 ? stepX_ : face.cx, dy = stepY_ > 0 ? stepY_ : face.cy;
  int32_t placed = 0;
  for (; cards && placed < n; ++placed) {
    engine::GUI* picture = NewSmallCard(&cards[placed]);
    if (!picture) break;
    if (!AddChild(picture, (placed % perRow_) * dx, (placed / perRow_) * dy)) {
      ReturnSmallCard(picture);
      break;
    }
  }
  const int32_t columns = std::min(placed, perRow_);
  // At least one row is counted, so an empty area keeps the size of one face.
  const int32_t rows = placed < perRow_ ? 1 : (placed + perRow_ - 1) / perRow_;
  SetSize(std::max(0, columns - 1) * dx + face.cx, (rows - 1) * dy + face.cy);
  return placed;
}

}  // namespace guandan
