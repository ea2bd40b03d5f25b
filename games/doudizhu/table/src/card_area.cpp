/*
 * Shows a set of playing cards as overlapping faces in rows, raises and lowers them on mouse
 * clicks, and recycles the card elements through one pool that every area shares. Each element
 * carries its card byte, and the kCardRaised bit in it records whether the card stands raised, so
 * the bytes from GetCards are enough to rebuild an area with SetCards. Cards come from GetOneCard,
 * enter through AddCard and leave through ReturnToPool. Methods that change several cards at once
 * alter only bits and children; positions are out of date until Layout runs, which is why many
 * take a layout flag.
 */
#include "doudizhu/table/card_area.h"

#include <deque>
#include <memory>
#include <optional>

#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/resource/resource_manager.h"

namespace doudizhu {
namespace {

// Pixels a raised card moves up. Layout keeps the same space free above the first row, so a raised
// card there lands at y = 0 instead of a negative y.
constexpr int32_t kRaiseHeight = 20;

// Spare cards leave at the front and come back at the back, so the one that has been idle longest
// is reused first.
std::deque<std::unique_ptr<CardElement>>& Pool() {
  static std::deque<std::unique_ptr<CardElement>> pool;
  return pool;
}

// Null for a null element and for one of another type, so senders and children can be passed in
// unchecked.
CardElement* AsCard(engine::GUI* element) {
  return element != nullptr && element->IsKindOf(&CardElement::kTypeInfo) ? static_cast<CardElement*>(element)
                                                                            : nullptr;
}

}  // namespace

const engine::EngineTypeInfo CardElement::kTypeInfo{"CardElement", sizeof(CardElement), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* CardElement::GetTypeInfo() const { return &kTypeInfo; }

void CardElement::OnMoveFinished() { Notify(kNotifyCardMoved, 0, 0); }

// The frame is looked up before anything changes, so a byte without a face returns false and
// leaves the element as it was. `copy` is stored unchecked; GetOneCard tests it beforehand.
bool CardElement::SetCard(CardByte card, CardByte copy) {
  const int frame = GetCardFaceFrame(card);
  if (frame < 0) return false;
  SetFrame(frame, 0);
  SetName(GetCardName(card).c_str());
  card_ = card;
  copy_ = copy;
  return true;
}

SIZE CardSize() {
  const std::optional<engine::GameResource> face = engine::FindGameResource(kCardFace);
  return face ? SIZE{face->frame_width, face->frame_height} : SIZE{0, 0};
}

// The caller owns the result and must either add it to an area or hand it to ReleaseCard. Null
// when either byte has no face or a new element cannot be created.
CardElement* GetOneCard(engine::GUI* owner, CardByte card, CardByte copy) {
  // A copy of 0 means the card itself, raised bit included.
  if (copy == 0) copy = card;
  if (GetCardFaceFrame(card) < 0 || GetCardFaceFrame(copy) < 0) {
    engine::LogMessage(0, "GetOneCard()=%d,%d", CardSuit(card), CardRank(card));
    return nullptr;
  }
  std::unique_ptr<CardElement> element;
  if (!Pool().empty()) {
    element = std::move(Pool().front());
    Pool().pop_front();
  } else {
    element = std::make_unique<CardElement>();
    if (element->CreateWithAnimation("纸牌", kCardFace, 0, 0, owner, nullptr) == 0) return nullptr;
  }
  // A pooled element may hold values from its last use, so target, card and destination are set
  // for new and reused elements alike.
  element->SetEventTarget(owner);
  element->SetCard(card, copy);
  element->set_destination(kNoDestination);
  return element.release();
}

// The pool becomes the owner. The card must be detached from its parent first and must not be
// released twice, or two owners would delete it.
void ReleaseCard(CardElement* card) {
  if (card != nullptr) Pool().emplace_back(card);
}

size_t CardPoolSize() { return Pool().size(); }

void ClearCardPool() { Pool().clear(); }

const engine::EngineTypeInfo CardArea::kTypeInfo{"CardArea", sizeof(CardArea), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* CardArea::GetTypeInfo() const { return &kTypeInfo; }

// Runs before the GUI destructor, while the children can still be moved to the pool.
CardArea::~CardArea() { Clear(false); }

int CardArea::Create(const char* name, engine::GUI* event_target) {
  const SIZE card = CardSize();
  return GUI::Create(name, card.cx, card.cy, event_target, nullptr);
}

// Layout derives every width and height from the card face, so a face that is missing or has no
// size yields 0.
int CardArea::OnCreate(int32_t, int32_t) {
  const SIZE card = CardSize();
  return card.cx > 0 && card.cy > 0 ? 1 : 0;
}

// Acts only on cards that are direct children of this area. A left press toggles one card, a
// double click raises its neighbours of equal rank, and a right press is passed on.
void CardArea::OnNotify(engine::GUI* sender, int32_t code, WPARAM wparam, LPARAM) {
  CardElement* card = AsCard(sender);
  if (card == nullptr || card->GetParent() != this) return;
  const int32_t state = static_cast<int32_t>(wparam);
  if (code == engine::kNotifyLButton && state == engine::kButtonPressed) {
    SetRaised(card, !IsRaised(card->card()));
  } else if (code == engine::kNotifyLButton && state == engine::kButtonDoubleClick) {
    // A result of 0 means the children were rebuilt and `card` may now show another byte, so it is
    // used again only when nothing was raised.
    if (SelectSameRank(card, IndexOf(card)) != 0) SetRaised(card, !IsRaised(card->card()));
  } else if (code == engine::kNotifyRButton && state == engine::kButtonPressed) {
    OnRightClick();
  }
}

void CardArea::OnSelectionChanged(CardElement* card, int32_t index) {
  Notify(kNotifyCardSelection, reinterpret_cast<WPARAM>(card), index);
}

// Walks outward from `index` both ways and stops at another rank or at a card already raised. With
// ranks 5 7 7 7 9 and index 2, the cards at 1 and 3 are raised and the one at 2 stays as it is.
// Returns 0 when something was raised, 1 when nothing changed.
int CardArea::SelectSameRank(CardElement* card, int32_t index) {
  std::vector<CardByte> cards = GetCards();
  const int32_t n = static_cast<int32_t>(cards.size());
  if (card == nullptr || index < 0 || index >= n) return 1;
  const int rank = CardRank(cards[static_cast<size_t>(index)]);
  int raised = 0;
  auto walk = [&](int32_t from, int32_t step) {
    for (int32_t i = from; i >= 0 && i < n; i += step) {
      CardByte& neighbour = cards[static_cast<size_t>(i)];
      if (CardRank(neighbour) != rank || IsRaised(neighbour)) break;
      neighbour |= kCardRaised;
      ++raised;
    }
  };
  walk(index - 1, -1);
  walk(index + 1, 1);
  if (raised == 0) return 1;
  SetCards(cards.data(), n, true);
  // The old elements went through the pool, so the card is fetched again by its index.
  OnSelectionChanged(CardAt(index), index);
  return 0;
}

void CardArea::OnRightClick() {
  engine::LogMessage(0, "右击手牌区");
  Notify(kNotifyHandRightClick, 0, 0);
}

void CardArea::SetStep(int32_t x, int32_t y) {
  step_x_ = x == 0 ? 1 : x;
  step_y_ = y == 0 ? 1 : y;
  Layout();
}

// At least 1, because Layout divides by this value.
void CardArea::SetPerRow(int32_t count) {
  per_row_ = count <= 0 ? 1 : count;
  Layout();
}

// 1 centres a shorter last row and 2 moves it to the right; other values leave it on the left.
void CardArea::SetAlign(int32_t alignment) {
  alignment_ = alignment;
  Layout();
}

CardElement* CardArea::CardAt(int32_t index) const { return AsCard(GetChild(index)); }

int32_t CardArea::IndexOf(const engine::GUI* card) const { return GetChildIndex(card); }

std::vector<CardByte> CardArea::GetCards() const {
  std::vector<CardByte> cards;
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    if (CardElement* card = CardAt(i)) cards.push_back(card->card());
  }
  return cards;
}

// A null `out` only counts; otherwise it needs room for every card in the area.
int32_t CardArea::GetCards(CardByte* out) const {
  const std::vector<CardByte> cards = GetCards();
  if (out != nullptr) std::copy(cards.begin(), cards.end(), out);
  return static_cast<int32_t>(cards.size());
}

int32_t CardArea::GetRaised(CardByte* out) const {
  int32_t count = 0;
  for (CardByte card : GetCards()) {
    if (!IsRaised(card)) continue;
    if (out != nullptr) out[count] = card;
    ++count;
  }
  return count;
}

// Each entry raises one match that is not yet raised, so two equal entries raise two elements.
// Entries without a match are skipped and the result is still 1. With n <= 0 the present selection
// stays.
int32_t CardArea::RaiseCards(const CardByte* cards, int32_t n) {
  if (n <= 0) return 0;
  LowerAll(false);
  for (int32_t k = 0; k < n; ++k) {
    for (int32_t i = 0; i < GetChildCount(); ++i) {
      CardElement* card = CardAt(i);
      if (card != nullptr && !IsRaised(card->card()) && SameCard(card->card(), cards[k])) {
        card->set_card(card->card() | kCardRaised);
        break;
      }
    }
  }
  Layout();
  return 1;
}

// Clears the bits only; without `layout` the cards keep their raised positions.
void CardArea::LowerAll(bool layout) {
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    if (CardElement* card = CardAt(i)) card->set_card(card->card() & ~kCardRaised);
  }
  if (layout) Layout();
}

// Shows the copy byte from here on, whatever face the card had before. On 0 the caller still owns
// the card, which is why AddCards releases it.
int CardArea::AddCard(CardElement* card, bool layout) {
  if (card == nullptr) return 0;
  card->SetCard(card->copy(), card->copy());
  if (AddChild(card, 0, 0) == 0) return 0;
  if (layout) Layout();
  return 1;
}

// Stops at the first card that cannot be made or added; those before it stay and are counted in
// the result.
int32_t CardArea::AddCards(const CardByte* cards, int32_t n, bool layout) {
  int32_t added = 0;
  for (int32_t k = 0; k < n; ++k) {
    CardElement* card = GetOneCard(this, cards[k]);
    if (card == nullptr) break;
    if (AddCard(card, false) == 0) {
      ReleaseCard(card);
      break;
    }
    ++added;
  }
  if (layout) Layout();
  return added;
}

int32_t CardArea::SetCards(const CardByte* cards, int32_t n, bool layout) {
  Clear(false);
  return AddCards(cards, n, layout);
}

void CardArea::ReturnToPool(CardElement* card) {
  if (RemoveChild(card, 0) != nullptr) ReleaseCard(card);
}

int32_t CardArea::Clear(bool layout) {
  int32_t count = 0;
  // Takes child 0 each time because removal shifts the indexes. Children that are not cards are
  // removed too, but neither pooled nor counted.
  while (GetChildCount() > 0) {
    CardElement* card = CardAt(0);
    if (card == nullptr) {
      RemoveChild(GetChild(0), 1);
      continue;
    }
    ReturnToPool(card);
    ++count;
  }
  if (layout) Layout();
  return count;
}

// Each entry removes at most one element, the first match. The inner loop must end after a
// removal, since the child indexes have shifted.
int32_t CardArea::RemoveMatching(const CardByte* cards, int32_t n) {
  int32_t removed = 0;
  for (int32_t k = 0; k < n; ++k) {
    for (int32_t i = 0; i < GetChildCount(); ++i) {
      CardElement* card = CardAt(i);
      if (card != nullptr && SameCard(card->card(), cards[k])) {
        ReturnToPool(card);
        ++removed;
        break;
      }
    }
  }
  return removed;
}

void CardArea::RemoveCards(const CardByte* cards, int32_t n, bool layout) {
  RemoveMatching(cards, n);
  if (layout) Layout();
}

// If fewer than n cards match, more are taken from the front until n are gone or the area is
// empty. With n = 3 and one match, the two front cards go as well, so the hand still shrinks by
// the number played.
void CardArea::RemovePlayed(const CardByte* cards, int32_t n, bool layout) {
  for (int32_t removed = RemoveMatching(cards, n); removed < n && GetChildCount() > 0; ++removed) {
    ReturnToPool(CardAt(0));
  }
  if (layout) Layout();
}

// Position and bit change together, so no Layout is needed. The selection notification goes out
// even when the card was already in the wanted state.
void CardArea::SetRaised(CardElement* card, bool raised) {
  if (card == nullptr) return;
  if (IsRaised(card->card()) != raised) {
    const POINT at = card->GetPosition();
    card->SetPosition(at.x, at.y + (raised ? -kRaiseHeight : kRaiseHeight));
    card->set_card(raised ? card->card() | kCardRaised : card->card() & ~kCardRaised);
  }
  OnSelectionChanged(card, IndexOf(card));
}

// Example: 14 cards, 10 per row, step 20 and a face 80 wide give 2 rows and a width of 9 * 20 + 80
// = 260. The last row holds 4 cards and is 3 * 20 + 80 = 140 wide, so it starts at 60 when centred
// and at 120 when right-aligned.
void CardArea::Layout() {
  const SIZE size = CardSize();
  const int32_t n = GetChildCount();
  if (n == 0) {
    SetSize(size.cx, size.cy, 0);
    Refresh();
    return;
  }
  const int32_t columns = n < per_row_ ? n : per_row_;
  const int32_t rows = n < per_row_ ? 1 : (n + per_row_ - 1) / per_row_;
  const int32_t width = (columns - 1) * step_x_ + size.cx;
  SetSize(width, (rows - 1) * step_y_ + size.cy + kRaiseHeight, 0);
  int32_t row_start = 0;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t column = k % per_row_;
    if (column == 0 && k > 0) {
      const int32_t remaining = n - k;
      // Reset for each new row; only the last one can be short. The first row needs no shift
      // because the area's width is taken from it.
      row_start = 0;
      if (remaining < per_row_) {
        const int32_t row_width = (remaining - 1) * step_x_ + size.cx;
        if (alignment_ == 1) row_start = (width - row_width) / 2;
        if (alignment_ == 2) row_start = width - row_width;
      }
    }
    CardElement* card = CardAt(k);
    if (card == nullptr) continue;
    const int32_t y = kRaiseHeight + (k / per_row_) * step_y_ - (IsRaised(card->card()) ? kRaiseHeight : 0);
    card->SetPosition(row_start + column * step_x_, y);
  }
  Refresh();
}

}  // namespace doudizhu
