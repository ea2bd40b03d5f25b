#include "chess/controls/card_hand.h"

#include "platform/kernel/crt.h"
#include "platform/user/winuser.h"

#include <algorithm>

namespace chess::controls {

using platform::rand;
namespace eng = ::chess::engine;

namespace {

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

bool Intersects(const RECT& a, const RECT& b) {
  return !Empty(a) && !Empty(b) && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where a card's queued path ends, else where it is.
POINT RestingPoint(uiCard& card) {
  POINT at{card.GetX(), card.GetY()};
  for (const POINT& step : card.MoveQueue()) at.x += step.x, at.y += step.y;
  return at;
}

void PushIdleSteps(uiCard& card, int32_t steps) {
  for (int32_t i = 0; i < steps; ++i) card.MoveQueue().push_back(POINT{0, 0});
}

}  // namespace

const EngineTypeInfo uiPlayCards::kTypeInfo = {"uiPlayCards", sizeof(uiPlayCards), &GUI::kTypeInfo};
const EngineTypeInfo* uiPlayCards::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiPlayCards::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  SetCaptureHits(TRUE);
  return TRUE;
}

GUI* uiPlayCards::HitTest(int32_t local_x, int32_t local_y) {
  const int32_t x = local_x + GetScreenX(), y = local_y + GetScreenY();
  for (GUI* child = GetLastChild(nullptr); child != nullptr; child = GetLastChild(child)) {
    if (!child->IsVisible() || !child->IsEnabled()) continue;
    if (GUI* hit = child->HitTest(x, y, TRUE)) return hit;
  }
  return nullptr;
}

void uiPlayCards::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  Notify(kNotifyHandSized, 0, 0);
}

std::vector<uiCard*> uiPlayCards::Cards(bool visible_only) const {
  std::vector<uiCard*> out;
  for (GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child))
    if (child->IsKindOf(&uiCard::kTypeInfo) && (!visible_only || child->IsVisible()))
      out.push_back(static_cast<uiCard*>(child));
  return out;
}

int32_t uiPlayCards::CountCards() const { return static_cast<int32_t>(Cards(true).size()); }

// --- size and layout ---

void uiPlayCards::GetLayoutSize(int32_t* width, int32_t* height, int32_t count) const {
  int32_t cw = 0, ch = 0;
  if (!GetCardSize(group_, &cw, &ch)) return;
  const int32_t n = count != 0 ? count : CountCards();
  const bool rows = perRow_ > 0 && perRow_ < n;
  const int32_t columns = rows ? perRow_ : n;
  const int32_t row_count = rows ? (n + perRow_ - 1) / perRow_ : 1;
  if (width != nullptr) *width = (columns - 1) * spacing_ + cw;
  if (height != nullptr) *height = (row_count - 1) * rowStep_ + raise_ + ch;
}

void uiPlayCards::UpdateSize(int32_t count) {
  int32_t cw = 0, ch = 0;
  if (!GetCardSize(group_, &cw, &ch)) return;
  const int32_t n = count != 0 ? count : CountCards();
  if (n == 0) {
    SetSize(0, 0);
    return;
  }
  int32_t w = 0, h = 0;
  GetLayoutSize(&w, &h, n);
  SetSize(w, h);
}

void uiPlayCards::Layout(BOOL at_once, BOOL replace) {
  Invalidate(nullptr, TRUE);
  UpdateSize(0);
  OnLayoutStart();
  int32_t cw = 0, ch = 0;
  GetLayoutSize(&cw, &ch, 0);
  const int32_t w = GetWidth(), h = GetHeight();
  const int32_t x0 = horAlign_ == 0 ? (w - cw) / 2 : horAlign_ == 1 ? w - cw : 0;
  const int32_t y0 = verAlign_ == 0 ? (h - ch) / 2 : verAlign_ == 1 ? h - ch : 0;
  const bool flies = !at_once && animate_ != 0;
  moving_ = 0;
  arrived_ = 0;
  int32_t x = x0, y = y0, in_row = 0;
  for (uiCard* card : Cards(true)) {
    card->SetGroup(group_);
    card->ApplyGroup(TRUE);
    card->GoHome();
    const int32_t target_y = card->IsSelected() ? y : y + raise_;
    if (flies) {
      card->MoveDecelerated(x, target_y, card->GetMoveSteps(), replace ? FALSE : TRUE);
      ++moving_;
    } else {
      card->ShowPendingCode();
      card->MoveQueue().clear();
      card->SetPosition(x, target_y);
    }
    if (perRow_ > 0 && ++in_row == perRow_) {
      in_row = 0;
      x = 0;
      y += rowStep_;
    } else {
      x += spacing_;
    }
  }
  if (!flies && pendingValue_ != 0) {
    const int32_t value = pendingValue_;
    pendingValue_ = 0;
    Notify(kNotifyHandDealt, 0, static_cast<LPARAM>(value));
  }
  Invalidate(nullptr, TRUE);
}

void uiPlayCards::SetGroup(uint8_t group, BOOL refresh) {
  previousGroup_ = group_;
  group_ = group;
  for (uiCard* card : Cards(false)) card->SetGroup(group);
  if (refresh) Refresh();
}

void uiPlayCards::Refresh() {
  for (uiCard* card : Cards(true)) card->ApplyGroup(TRUE);
  Layout(TRUE, TRUE);
}

void uiPlayCards::SetPendingNotify(int32_t value) {
  if (pendingValue_ != 0) Notify(kNotifyHandDealt, 0, static_cast<LPARAM>(pendingValue_));
  pendingValue_ = value;
}

void uiPlayCards::NotifyDealt(int32_t value) { Notify(kNotifyHandDealt, 0, static_cast<LPARAM>(value)); }

// --- filling ---

int32_t uiPlayCards::SetCards(const uint8_t* codes, size_t count, BOOL lay_out) {
  ClearCards(FALSE);
  int32_t added = 0;
  for (size_t i = 0; i < count; ++i) {
    uiCard* card = AcquireCard();
    if (card == nullptr) continue;
    if (card->GetParent() != nullptr) continue;
    if (!AddChild(card, 0, 0)) {
      ReleaseCard(card);
      continue;
    }
    card->SetCursor(SystemHandCursor());
    card->SetCode(codes[i]);
    SetCardSelected(card, FALSE, TRUE);
    ++added;
  }
  if (lay_out) Layout(TRUE, TRUE);
  return added;
}

int32_t uiPlayCards::ClearCards(BOOL lay_out) {
  const std::vector<uiCard*> cards = Cards(false);
  for (uiCard* card : cards) {
    card->SetCode(0);
    ReleaseCard(card);
  }
  if (lay_out) Layout(FALSE, TRUE);
  return static_cast<int32_t>(cards.size());
}

int32_t uiPlayCards::RemoveCards(const CardCodes& codes, BOOL lay_out) {
  const std::vector<uiCard*> cards = Cards(false);
  std::vector<bool> chosen(cards.size(), false);
  std::vector<bool> found(codes.size(), false);
  auto choose = [&](size_t i) {
    chosen[i] = true;
    cards[i]->SetCode(0);
  };
  for (size_t c = 0; c < codes.size(); ++c)
    for (size_t i = 0; i < cards.size() && !found[c]; ++i)
      if (!chosen[i] && cards[i]->GetCode() == codes[c]) choose(i), found[c] = true;
  for (size_t c = 0; c < codes.size(); ++c)
    for (size_t i = 0; i < cards.size() && !found[c]; ++i)
      if (!chosen[i]) choose(i), found[c] = true;
  int32_t removed = 0;
  for (size_t i = 0; i < cards.size(); ++i)
    if (chosen[i]) ReleaseCard(cards[i]), ++removed;
  if (lay_out) Layout(FALSE, TRUE);
  return removed;
}

uiCard* uiPlayCards::TakeCard(uint8_t code, BOOL lay_out, BOOL from_end) {
  std::vector<uiCard*> cards = Cards(true);
  if (from_end) std::reverse(cards.begin(), cards.end());
  auto first = [&](auto&& wanted) -> uiCard* {
    for (uiCard* card : cards)
      if (wanted(*card)) return card;
    return nullptr;
  };
  uiCard* card = first([&](uiCard& c) { return c.IsSelected() && c.GetCode() == code; });
  if (card == nullptr) card = first([&](uiCard& c) { return !c.IsSelected() && c.GetCode() == code; });
  if (card == nullptr) card = first([](uiCard&) { return true; });
  if (card == nullptr) return nullptr;
  if (revealTaken_) card->SetCode(code);
  card->SetPendingCode(code);
  if (card->overlayLayer() != nullptr) card->overlayLayer()->FadeOut(TRUE);
  card->SetHome(nullptr, nullptr);
  RemoveChild(card, FALSE);
  if (lay_out) Layout(FALSE, TRUE);
  return card;
}

// --- selection ---

BOOL uiPlayCards::SetCardSelected(uiCard* card, BOOL selected, BOOL at_once) {
  if (card == nullptr) return FALSE;
  const BOOL previous = card->IsSelected();
  if ((previous != 0) == (selected != 0)) return previous;
  const POINT rest = RestingPoint(*card);
  card->MoveQueue().clear();
  card->SetSelected(selected, at_once);
  card->SetPosition(rest.x, selected ? rest.y - raise_ : rest.y + raise_);
  return previous;
}

int32_t uiPlayCards::DeselectAll() {
  int32_t k = 0;
  for (uiCard* card : Cards(true)) {
    if (!card->IsSelected()) continue;
    SetCardSelected(card, FALSE, FALSE);
    ++k;
    if (animate_) PushIdleSteps(*card, k);
  }
  return k;
}

int32_t uiPlayCards::SelectCards(const uint8_t* codes, size_t count) {
  DeselectAll();
  const std::vector<uiCard*> cards = Cards(false);
  int32_t selected = 0;
  for (size_t c = 0; c < count; ++c) {
    for (uiCard* card : cards) {
      if (card->IsSelected() || card->GetCode() != codes[c]) continue;
      SetCardSelected(card, TRUE, FALSE);
      ++selected;
      if (animate_) PushIdleSteps(*card, selected);
      break;
    }
  }
  return selected;
}

int32_t uiPlayCards::GetCards(CardCodes* out) const {
  int32_t n = 0;
  for (uiCard* card : Cards(true)) out->push_back(card->GetCode()), ++n;
  return n;
}

int32_t uiPlayCards::GetSelectedCards(CardCodes* out) const {
  out->clear();
  for (uiCard* card : Cards(true))
    if (card->IsSelected()) out->push_back(card->GetCode());
  return static_cast<int32_t>(out->size());
}

int32_t uiPlayCards::GetSelectedSpan(CardCodes* out) const {
  out->clear();
  const std::vector<uiCard*> cards = Cards(true);
  auto first = std::find_if(cards.begin(), cards.end(), [](uiCard* c) { return c->IsSelected(); });
  auto last = std::find_if(cards.rbegin(), cards.rend(), [](uiCard* c) { return c->IsSelected(); });
  if (first == cards.end()) return 0;
  for (auto it = first; it != last.base(); ++it) out->push_back((*it)->GetCode());
  return static_cast<int32_t>(out->size());
}

// --- notifications ---

LRESULT uiPlayCards::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  const bool from_card = sender != nullptr && sender->IsKindOf(&uiCard::kTypeInfo) && sender->GetParent() == this;
  if (code == kNotifyCardClick && from_card) {
    auto* card = static_cast<uiCard*>(sender);
    if (wparam == eng::kButtonClick) SetCardSelected(card, card->IsSelected() ? FALSE : TRUE, FALSE);
    if (wparam == eng::kButtonClick || wparam == eng::kButtonDoubleClick) Notify(kNotifyHandClick, wparam, lparam);
    return 0;
  }
  if (code == eng::kNotifyRButton && from_card) return Notify(kNotifyHandRButton, wparam, lparam);
  if (code == kNotifyCardLanded && from_card) {
    ++arrived_;
    if (arrived_ == moving_) {
      if (pendingValue_ != 0) {
        const int32_t value = pendingValue_;
        pendingValue_ = 0;
        Notify(kNotifyHandDealt, 0, static_cast<LPARAM>(value));
      }
      OnLayoutLanded();
    }
  }
  return 0;
}

// --- rubber band ---

void uiPlayCards::OnButtonPressed(int32_t button, int32_t x, int32_t y) {
  if (!IsEnabled() || !rubberBand_ || button != eng::kShellButtonLeft) {
    GUI::OnButtonPressed(button, x, y);
    return;
  }
  dragging_ = true;
  anchorX_ = GetShellMouseX();
  anchorY_ = GetShellMouseY();
  SetShellRole(eng::kRoleFocus);
}

void uiPlayCards::EndDrag(int32_t button, int32_t x, int32_t y, bool inside) {
  if (!IsEnabled() || !dragging_ || button != eng::kShellButtonLeft) {
    inside ? GUI::OnButtonReleasedInside(button, x, y) : GUI::OnButtonReleasedOutside(button, x, y);
    return;
  }
  dragging_ = false;
  if (ApplyRubberBand()) Notify(kNotifyHandBanded, 0, 0);
}

void uiPlayCards::OnButtonReleasedInside(int32_t button, int32_t x, int32_t y) { EndDrag(button, x, y, true); }
void uiPlayCards::OnButtonReleasedOutside(int32_t button, int32_t x, int32_t y) { EndDrag(button, x, y, false); }

BOOL uiPlayCards::OnUpdate(float seconds) {
  if (dragging_) {
    const int32_t mx = GetShellMouseX(), my = GetShellMouseY();
    RECT band{std::min(anchorX_, mx), std::min(anchorY_, my), std::max(anchorX_, mx), std::max(anchorY_, my)};
    const bool flat_x = band.left == band.right, flat_y = band.top == band.bottom;
    if (!(flat_x && flat_y)) {
      if (flat_x) ++band.right;
      if (flat_y) ++band.bottom;
    }
    UpdateRubberBand(band);
  }
  return GUI::OnUpdate(seconds);
}

RECT uiPlayCards::HitArea(const uiCard& card, bool last) const {
  RECT area = card.GetScreenRect();
  if (!last) area.right = std::min<LONG>(area.right, area.left + spacing_);
  return area;
}

void uiPlayCards::UpdateRubberBand(const RECT& rect) {
  if (rect.left == rubber_.left && rect.top == rubber_.top && rect.right == rubber_.right &&
      rect.bottom == rubber_.bottom)
    return;
  rubber_ = rect;
  const std::vector<uiCard*> cards = Cards(true);
  for (size_t i = 0; i < cards.size(); ++i) {
    uiCard& card = *cards[i];
    if (card.IsSelected() || card.overlayLayer() == nullptr) continue;
    Intersects(HitArea(card, i + 1 == cards.size()), rect) ? card.overlayLayer()->FadeIn(TRUE)
                                                            : card.overlayLayer()->FadeOut(TRUE);
  }
}

int uiPlayCards::ApplyRubberBand() {
  if (Empty(rubber_)) return 0;
  const std::vector<uiCard*> cards = Cards(true);
  std::vector<uiCard*> unselected, selected;
  for (size_t i = 0; i < cards.size(); ++i) {
    uiCard& card = *cards[i];
    if (card.overlayLayer() != nullptr) card.overlayLayer()->FadeOut(TRUE);
    if (!Intersects(HitArea(card, i + 1 == cards.size()), rubber_)) continue;
    (card.IsSelected() ? selected : unselected).push_back(&card);
  }
  if (unselected.size() + selected.size() < 2) return 0;
  const bool select = !unselected.empty();
  int32_t k = 0;
  for (uiCard* card : select ? unselected : selected) {
    SetCardSelected(card, select ? TRUE : FALSE, FALSE);
    PushIdleSteps(*card, k++);
  }
  rubber_ = RECT{0, 0, 0, 0};
  return 1;
}

// --- deals ---

int uiPlayCards::Deal(const std::vector<DealEntry>& entries) {
  const std::vector<DealEntry> copy = entries;
  return DealRandom(copy);
}

int uiPlayCards::DealRandom(const std::vector<DealEntry>& entries) {
  if (dealModes_.empty()) return 0;
  const int32_t mode = dealModes_[static_cast<size_t>(rand()) % dealModes_.size()];
  if (mode < 0 || mode > 7) return 1;
  DealTo(entries, mode < 4, (mode & 2) == 0, (mode & 1) == 0);
  return 1;
}

int uiPlayCards::DealTo(const std::vector<DealEntry>& entries, BOOL fixed, BOOL together, BOOL parallel) {
  int32_t d = 0;
  for (const DealEntry& entry : entries) {
    if (entry.target == nullptr) {
      RemoveCards(entry.codes, TRUE);
      d += static_cast<int32_t>(entry.codes.size());
      continue;
    }
    int32_t k = 0;
    for (uint8_t code : entry.codes) {
      ++k;
      uiCard* card = TakeCard(code, FALSE, FALSE);
      if (card == nullptr) continue;
      card->SetHome(nullptr, nullptr);
      if (!entry.target->AddChild(card, 0, 0)) {
        ReleaseCard(card);
        continue;
      }
      if (!parallel) card->BeginFlight(together ? d : d + k);
      if (parallel && !together) card->BeginFlight(k);
      const int32_t range = maxDealSteps_ - minDealSteps_;
      card->SetMoveSteps(fixed ? dealSteps_ : range > 0 ? minDealSteps_ + rand() % range : minDealSteps_);
      card->SetSelected(FALSE, FALSE);
      card->SetOwner(entry.target);
    }
    d += static_cast<int32_t>(entry.codes.size());
    Layout(FALSE, FALSE);
    entry.target->SetPendingNotify(entry.value);
    entry.target->Layout(FALSE, FALSE);
  }
  return 1;
}

}  // namespace chess::controls
