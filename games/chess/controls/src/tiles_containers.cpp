#include "chess/controls/mah_containers.h"

#include "platform/kernel/clock.h"

#include <algorithm>
#include <memory>

namespace chess::controls {

namespace eng = ::chess::engine;

namespace {

constexpr int32_t kRaise = 18;  // the y of a gather's raise offset, as the layouts use it

// A plain 1 x 1 child named `name` whose event target is the parent.
GUI* AddPlain(GUI* parent, const char* name, bool disabled, bool hidden) {
  auto child = std::make_unique<GUI>();
  if (!child->Create(name, 1, 1, parent, 0) || !parent->AddChild(child.get(), 0, 0)) return nullptr;
  if (disabled) child->Enable(FALSE);
  if (hidden) child->Show(FALSE);
  return child.release();
}

template <typename Control>
Control* AddHidden(GUI* parent, const char* name) {
  auto child = std::make_unique<Control>();
  if (!child->Create(name, 1, 1, parent, 0) || !parent->AddChild(child.get(), 0, 0)) return nullptr;
  child->Show(FALSE);
  return child.release();
}

void LoadLook(GUI* element, const std::string& name) {
  element->ClearLook();
  if (!name.empty()) element->SetAnimation(name.c_str(), 0, 0, TRUE);
}

void ReloadPieces(const std::array<GUI*, 3>& pieces, const MahGather& g) {
  const std::string* names[] = {&g.resShadowHead, &g.resShadowBody, &g.resShadowTail};
  for (size_t i = 0; i < 3; ++i)
    if (pieces[i] != nullptr) LoadLook(pieces[i], *names[i]);
}

// The shadow's head, stretched body and tail along the control.
void PlaceShadow(const std::array<GUI*, 3>& s, const MahGather& g, bool vertical, GUI& control, int32_t raise) {
  if (s[0] == nullptr || s[1] == nullptr || s[2] == nullptr) return;
  if (vertical) {
    s[0]->SetPosition(g.shadowStart.x, g.shadowStart.y);
    s[1]->SetPosition(g.shadowStart.x, g.shadowStart.y + s[0]->GetHeight());
    s[1]->SetSize(s[1]->GetWidth(), g.shadowEnd.y - g.shadowStart.y + control.GetHeight() - s[0]->GetHeight() -
                                         s[2]->GetHeight());
    s[2]->SetPosition(g.shadowStart.x, s[1]->GetY() + s[1]->GetHeight());
  } else {
    s[0]->SetPosition(g.shadowStart.x, g.shadowStart.y + raise);
    s[1]->SetPosition(s[0]->GetX() + s[0]->GetWidth(), s[0]->GetY());
    s[1]->SetSize(g.shadowEnd.x - g.shadowStart.x + control.GetWidth() - s[0]->GetWidth() - s[2]->GetWidth(),
                  s[1]->GetHeight());
    s[2]->SetPosition(s[1]->GetX() + s[1]->GetWidth(), s[0]->GetY());
  }
}

// Hidden hands "Mahjong" of a seat's container.
template <size_t N>
BOOL MakeHands(GUI* parent, std::array<HandMah*, N>* hands) {
  for (HandMah*& hand : *hands)
    if ((hand = AddHidden<HandMah>(parent, "Mahjong")) == nullptr) return FALSE;
  return TRUE;
}

bool MakeShadow(GUI* parent, std::array<GUI*, 3>* pieces) {
  for (GUI*& piece : *pieces)
    if ((piece = AddPlain(parent, "阴影", true, true)) == nullptr) return false;
  return true;
}

}  // namespace

bool SeatWord(SeatTable table, uint8_t position, MahLayoutWord* word) {
  if (position > 3) return false;
  // gather, vertical, back order by position, one row per container.
  static constexpr uint8_t kSeats[4][4][3] = {
      {{6, 1, 0}, {2, 0, 0}, {9, 1, 1}, {12, 0, 1}},   // player melds
      {{5, 1, 0}, {1, 0, 0}, {8, 1, 1}, {11, 0, 1}},   // player hands
      {{6, 1, 0}, {3, 0, 0}, {9, 1, 1}, {12, 0, 1}},   // discards
      {{7, 1, 0}, {4, 0, 0}, {10, 1, 1}, {13, 0, 1}},  // wall
  };
  const uint8_t* seat = kSeats[static_cast<size_t>(table)][position];
  word->gather = seat[0];
  word->vertical = seat[1];
  word->backOrder = seat[2];
  return true;
}

// --- HandMah ---

BOOL HandMah::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height) || !MakeShadow(this, &shadow_)) return FALSE;
  if ((spaceLine_ = AddPlain(this, "阴影", false, true)) == nullptr) return FALSE;
  layoutPending_ = true;
  return TRUE;
}

bool HandMah::OwnsTile(const GUI* element) const {
  return std::find(first_.begin(), first_.end(), element) != first_.end() ||
         std::find(second_.begin(), second_.end(), element) != second_.end();
}

int32_t HandMah::SetTiles(const MahValues& values, const MahLayoutWord& word, BOOL relayout) {
  return SetTilesFromArray(values.data(), values.size(), word, relayout);
}

int32_t HandMah::SetTilesFromArray(const MahValue* values, size_t count, const MahLayoutWord& word, BOOL relayout) {
  ClearTiles(TRUE);
  previousWord_ = word_;
  word_ = word;
  ReloadShadow();
  ReloadSpaceLine();
  for (GUI* piece : shadow_)
    if (piece != nullptr) piece->Show(showShadow_);
  if (spaceLine_ != nullptr) spaceLine_->Show(showSpaceLine_);
  int32_t added = 0;
  for (size_t i = 0; i < count; ++i) {
    Mah* tile = AcquireMahTile(this);
    if (tile == nullptr) break;
    if (!AddChild(tile, 0, 0)) {
      ReleaseMahTile(tile);
      break;
    }
    tile->SetGroup(word_.group, FALSE);
    tile->SetGather(word_.gather, FALSE);
    tile->SetValue(values[i], TRUE);
    if (word_.backOrder) {
      tile->SendToBack();
      for (GUI* piece : shadow_)
        if (piece != nullptr) piece->SendToBack();
    }
    second_.push_back(tile);
    ++added;
  }
  if (relayout) Layout();
  return added;
}

int32_t HandMah::ClearTiles(BOOL relayout) {
  lastClicked_ = nullptr;
  int32_t removed = 0;
  for (auto* list : {&first_, &second_}) {
    for (Mah* tile : *list) {
      RemoveChild(tile, FALSE);
      ReleaseMahTile(tile);
      ++removed;
    }
    list->clear();
  }
  for (GUI* piece : shadow_)
    if (piece != nullptr) piece->Show(FALSE);
  if (relayout) Layout();
  return removed;
}

int32_t HandMah::LowerAll(BOOL relayout) {
  int32_t lowered = 0;
  for (auto* list : {&first_, &second_})
    for (Mah* tile : *list)
      if (tile->IsRaised()) tile->SetRaised(false), ++lowered;
  if (relayout) Layout();
  return lowered;
}

void HandMah::RaiseTile(Mah* tile, bool raised) {
  const MahGather* g = FindMahGather(word_.group, word_.gather);
  if (g == nullptr || tile == nullptr || tile->IsRaised() == raised) return;
  tile->SetPosition(tile->GetX(), tile->GetY() + (raised ? -g->raiseOffset.y : g->raiseOffset.y));
  tile->SetRaised(raised);
}

void HandMah::GetRaisedTiles(std::vector<Mah*>* out) const {
  out->clear();
  for (auto* list : {&first_, &second_})
    for (Mah* tile : *list)
      if (tile->IsRaised()) out->push_back(tile);
}

int32_t HandMah::GetRaisedValues(MahValues* out) const {
  std::vector<Mah*> raised;
  GetRaisedTiles(&raised);
  out->clear();
  for (Mah* tile : raised) out->push_back(tile->GetValue());
  return static_cast<int32_t>(out->size());
}

int HandMah::SetLayoutWord(const MahLayoutWord& word, BOOL refresh) {
  previousWord_ = word_;
  word_ = word;
  return refresh ? Refresh() : 0;
}

int HandMah::SetGroup(uint8_t id, BOOL refresh) {
  previousWord_.group = word_.group;
  word_.group = id;
  if (refresh) Refresh();
  return 1;
}

int HandMah::SetGather(uint8_t id, BOOL refresh) {
  previousWord_.gather = word_.gather;
  word_.gather = id;
  if (refresh) Refresh();
  return 1;
}

int HandMah::Refresh() {
  for (auto* list : {&first_, &second_})
    for (Mah* tile : *list) {
      tile->SetGroup(word_.group, FALSE);
      tile->SetGather(word_.gather, TRUE);
    }
  ReloadShadow();
  ReloadSpaceLine();
  Layout();
  return 1;
}

void HandMah::ReloadShadow() {
  if (word_.group == previousWord_.group && word_.gather == previousWord_.gather) return;
  if (const MahGather* g = FindMahGather(word_.group, word_.gather)) ReloadPieces(shadow_, *g);
}

void HandMah::ReloadSpaceLine() {
  if (!showSpaceLine_ || spaceLine_ == nullptr) return;
  if (word_.group == previousWord_.group && word_.gather == previousWord_.gather) return;
  if (const MahGather* g = FindMahGather(word_.group, word_.gather)) LoadLook(spaceLine_, g->resSpaceLine);
}

bool HandMah::IsAnyTileMoving() const {
  for (auto* list : {&first_, &second_})
    for (Mah* tile : *list)
      if (tile->HasQueuedMoves()) return true;
  return false;
}

void HandMah::SetAlphaAll(int32_t alpha, int32_t mode, int32_t frame) {
  for (GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child)) {
    if (OwnsTile(child)) {
      static_cast<Mah*>(child)->SetAlphaAll(alpha, mode, frame);
    } else {
      AdjustLookAlpha(child, alpha, mode, frame);
    }
  }
  AdjustLookAlpha(this, alpha, mode, frame);
}

void HandMah::Layout() {
  if (IsAnyTileMoving()) {
    layoutPending_ = true;
    return;
  }
  const MahGather* g = FindMahGather(word_.group, word_.gather);
  if (g == nullptr) return;
  layoutPending_ = false;
  const int32_t n = GetTileCount() & 0xFF;
  const int32_t W = g->stepWidth, H = g->stepHeight, FW = g->faceWidth, FH = g->faceHeight;
  if (n == 0) {
    SetSize(FW, FH);
    return;
  }
  const bool vertical = word_.vertical != 0;
  const bool space = spaceLine_ != nullptr && spaceLine_->IsVisible();
  if (vertical) {
    SetSize(FW, H * (n - 1) + (space ? spaceLine_->GetHeight() : 0) + FH);
  } else {
    SetSize(W * (n - 1) + (space ? spaceLine_->GetWidth() + 5 : 0) + FW, FH + kRaise);
  }
  int32_t x = space ? 5 : 0, y = vertical ? 0 : kRaise;
  auto place = [&](const std::vector<Mah*>& list) {
    for (Mah* tile : list) {
      tile->SetPosition(x, tile->IsRaised() ? y - kRaise : y);
      vertical ? y += H : x += W;
    }
  };
  place(first_);
  if (space) {
    spaceLine_->SetPosition(x, y);
    vertical ? y += spaceLine_->GetHeight() : x += spaceLine_->GetWidth();
  }
  place(second_);
  PlaceShadow(shadow_, *g, vertical, *this, kRaise);
}

LRESULT HandMah::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (sender != nullptr && OwnsTile(sender)) {
    auto* tile = static_cast<Mah*>(sender);
    if (code == eng::kNotifyMouseEnter) {
      LowerAll(TRUE);
      RaiseTile(tile, true);
    } else if (code == eng::kNotifyMouseLeave) {
      LowerAll(TRUE);
    } else if (code == eng::kNotifyLButton && wparam == eng::kButtonDown) {
      if (!tile->IsRaised()) {
        LowerAll(TRUE);
        RaiseTile(tile, true);
      }
      PlaySound("game.snd_mousedown");
      OnTileClicked(tile->GetValue(), IndexOfChild(tile));
      lastClicked_ = tile;
      Notify(kNotifyTilePressed, reinterpret_cast<WPARAM>(this), tile->GetValue().code);
    }
  }
  Notify(code, wparam, lparam);
  return 0;
}

// --- CombMah ---

BOOL CombMah::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  std::array<GUI*, 3> pieces{};
  for (GUI*& piece : pieces)
    if ((piece = AddPlain(this, "阴影", true, false)) == nullptr) return FALSE;
  shadow_ = pieces;
  return (from_ = AddPlain(this, "From", true, true)) != nullptr;
}

int CombMah::SetLayoutWord(const MahLayoutWord& word, BOOL refresh) {
  previousWord_ = word_;
  word_ = word;
  return refresh ? Refresh() : 0;
}

int CombMah::Refresh() {
  for (Mah* tile : tiles_) {
    tile->SetGroup(word_.group, TRUE);
    tile->SetGather(word_.gather, TRUE);
  }
  ReloadShadow();
  Layout();
  return 1;
}

void CombMah::ReloadShadow() {
  if (word_.group == previousWord_.group && word_.gather == previousWord_.gather) return;
  if (const MahGather* g = FindMahGather(word_.group, word_.gather)) ReloadPieces(shadow_, *g);
}

void CombMah::SetMeld(const MahMeldRecord& record, BOOL refresh) {
  for (Mah* tile : tiles_) {
    RemoveChild(tile, FALSE);
    ReleaseMahTile(tile);
  }
  tiles_.clear();
  record_ = record;
  for (const MahValue& value : record_.tiles) {
    Mah* tile = AcquireMahTile(this);
    if (tile == nullptr) break;
    if (!AddChild(tile, 0, 0)) {
      ReleaseMahTile(tile);
      break;
    }
    tile->SetGroup(word_.group, FALSE);
    tile->SetGather(word_.gather, FALSE);
    tile->SetValue(value, TRUE);
    if (word_.backOrder) tile->SendToBack();
    tiles_.push_back(tile);
  }
  if (refresh) Layout();
}

void CombMah::Layout() {
  const MahGather* g = FindMahGather(word_.group, word_.gather);
  if (g == nullptr || tiles_.empty()) return;
  const int32_t n = static_cast<int32_t>(tiles_.size());
  const int32_t W = g->stepWidth, H = g->stepHeight, O = g->overlap, FW = g->faceWidth, FH = g->faceHeight;
  const bool vertical = word_.vertical != 0;
  const uint8_t kind = record_.kind;
  const bool stacked = kind == 3 || kind == 4 || kind == 5 || kind == 8;
  auto in_row = [&](int32_t i) { vertical ? tiles_[i]->SetPosition(0, i * H) : tiles_[i]->SetPosition(i * W, 0); };
  if (!stacked) {
    for (int32_t i = 0; i < n; ++i) in_row(i);
    vertical ? SetSize(FW, H * (n - 1) + FH) : SetSize(W * (n - 1) + FW, FH);
  } else {
    if (n < 3) return;
    for (int32_t i = 0; i < 3; ++i) in_row(i);
    if (n == 4) {
      vertical ? tiles_[3]->SetPosition(0, H - O) : tiles_[3]->SetPosition(W, -O);
    } else {
      int32_t y = vertical ? 3 * H : 0;
      for (int32_t i = 3; i < n; ++i) {
        if (i % 3 == 0) y -= O;
        vertical ? tiles_[i]->SetPosition(0, y - (i % 3) * H) : tiles_[i]->SetPosition((i % 3) * W, y);
      }
    }
    vertical ? SetSize(FW, FH + 2 * H) : SetSize(FW + 2 * W, ((n + 1) / 3 - 1) * H + FH);
  }
  PlaceShadow(shadow_, *g, vertical, *this, 0);
  if (from_ == nullptr) return;
  from_->Show(FALSE);
  if (record_.from.empty()) return;
  for (Mah* tile : tiles_) {
    if (tile->GetValue().code != record_.from.front().code) continue;
    from_->SetPosition(tile->GetX() + (W - from_->GetWidth()) / 2, tile->GetY() + (H - from_->GetHeight()) / 2);
    from_->Show(TRUE);
    from_->BringToFront();
    break;
  }
}

// --- PlayerMah ---

BOOL PlayerMah::OnCreate(int32_t width, int32_t height) {
  return GUI::OnCreate(width, height) && MakeHands(this, &hands_);
}

void PlayerMah::SetSeat(uint8_t group, uint8_t position) {
  position_ = position;
  MahLayoutWord meld{group, 0, 0, 0}, hand{group, 0, 0, 0};
  if (!SeatWord(SeatTable::kPlayerMeld, position, &meld) || !SeatWord(SeatTable::kPlayerHand, position, &hand)) return;
  meldWord_ = meld;
  handWord_ = hand;
}

void PlayerMah::SetMeldWord(const MahLayoutWord& word, BOOL refresh) {
  meldWord_ = word;
  if (refresh) Refresh();
}

void PlayerMah::SetHandWord(const MahLayoutWord& word, BOOL refresh) {
  handWord_ = word;
  if (refresh) Refresh();
}

void PlayerMah::Refresh() {
  for (CombMah* meld : melds_) meld->SetLayoutWord(meldWord_, TRUE);
  for (HandMah* hand : hands_)
    if (hand != nullptr) hand->SetLayoutWord(handWord_, TRUE);
  Layout();
}

CombMah* PlayerMah::AddMeld(const MahMeldRecord& record) {
  auto meld = std::make_unique<CombMah>();
  if (!meld->Create("Mahjong", 1, 1, this, 0) || !AddChild(meld.get(), 0, 0)) return nullptr;
  meld->SetLayoutWord(meldWord_, FALSE);
  meld->SetMeld(record, TRUE);
  melds_.push_back(meld.release());
  return melds_.back();
}

void PlayerMah::Layout() {
  HandMah* first = hands_[0];
  HandMah* second = hands_[1];
  if (first == nullptr || second == nullptr) return;
  constexpr int32_t G = 6;
  switch (position_) {
    case 0: {
      int32_t y = 0;
      for (CombMah* meld : melds_) meld->SetPosition(0, y), y += meld->GetHeight() + G;
      first->SetPosition(0, y);
      y += first->GetHeight() + G;
      second->SetPosition(0, y);
      SetSize(first->GetWidth(), y + second->GetHeight());
      break;
    }
    case 1: {
      int32_t x = 0;
      for (CombMah* meld : melds_) meld->SetPosition(x, 26), x += meld->GetWidth() + 10;
      first->SetPosition(x, 0);
      x += first->GetWidth() + 10;
      second->SetPosition(x, 0);
      SetSize(x + second->GetWidth(), first->GetHeight());
      break;
    }
    case 2: {
      second->SetPosition(0, 0);
      first->SetPosition(0, second->GetHeight() + G);
      int32_t y = second->GetHeight() + G + first->GetHeight() + G;
      const int32_t x = first->word().gather == 8 ? -17 : 0;
      int32_t melds = 0;
      for (auto it = melds_.rbegin(); it != melds_.rend(); ++it) {
        (*it)->SetPosition(x, y);
        y += (*it)->GetHeight() + G;
        melds += (*it)->GetHeight() + G;
      }
      SetSize(first->GetWidth(), melds + first->GetHeight() + G + second->GetHeight());
      break;
    }
    case 3: {
      second->SetPosition(0, 0);
      first->SetPosition(second->GetWidth() + G, 0);
      int32_t x = second->GetWidth() + G + (first->GetTileCount() > 0 ? first->GetWidth() + G : 0);
      for (auto it = melds_.rbegin(); it != melds_.rend(); ++it) {
        (*it)->SetPosition(x, 18);
        x += (*it)->GetWidth() + G;
      }
      SetSize(x, first->GetHeight());
      break;
    }
    default:
      break;
  }
}

LRESULT PlayerMah::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  const bool from_hand = sender != nullptr && (sender == hands_[0] || sender == hands_[1]);
  if (code == kNotifyHandEvent) {
    if (from_hand) OnHandEvent(wparam, lparam);
    return 0;
  }
  if (from_hand && code == eng::kNotifyMouseEnter) (sender == hands_[0] ? hands_[1] : hands_[0])->LowerAll(TRUE);
  Notify(code, wparam, lparam);
  return 0;
}

// --- OutMah ---

void OutMah::SetSeat(uint8_t position, BOOL refresh) {
  position_ = position;
  MahLayoutWord word = word_;
  if (SeatWord(SeatTable::kOut, position, &word)) word_ = word;
  if (refresh) Refresh();
}

int OutMah::SetGroup(uint8_t id, BOOL refresh) {
  word_.group = id;
  if (refresh) Refresh();
  return 1;
}

void OutMah::Refresh() {
  for (HandMah* entry : entries_) entry->SetLayoutWord(word_, TRUE);
  Layout();
}

HandMah* OutMah::AddDiscard(const MahValue& value, BOOL relayout) {
  auto entry = std::make_unique<HandMah>();
  if (!entry->Create("Mahjong", 1, 1, this, 0) || !AddChild(entry.get(), 0, 0)) return nullptr;
  entry->SetTiles({value}, word_, TRUE);
  entries_.push_back(entry.release());
  if (relayout) Layout();
  return entries_.back();
}

void OutMah::Layout() {
  const MahGather* g = FindMahGather(word_.group, word_.gather);
  if (g == nullptr || entries_.empty()) return;
  const int32_t n = static_cast<int32_t>(entries_.size());
  const int32_t W = g->stepWidth, H = g->stepHeight, FW = g->faceWidth, FH = g->faceHeight, N = kCross;
  HandMah* first = entries_.front();
  switch (position_) {
    case 0:
      for (int32_t i = 0; i < n; ++i) entries_[i]->SetPosition(i * W, 0), entries_[i]->BringToFront();
      SetSize(first->GetWidth() + W * (n - 1), H * (N - 1) + FH);
      break;
    case 1: {
      const int32_t height = first->GetHeight() + H * (n - 1) - 18;
      SetPosition(GetX(), GetY() - (height - GetHeight()));
      for (int32_t k = 0; k < n; ++k) entries_[n - 1 - k]->SetPosition(0, -18 + k * H), entries_[n - 1 - k]->BringToFront();
      SetSize(W * (N - 1) + FW, height);
      break;
    }
    case 2: {
      const int32_t width = W * (n - 1) + first->GetWidth();
      SetPosition(GetX() - (width - GetWidth()), GetY());
      for (int32_t k = 0; k < n; ++k) {
        HandMah* entry = entries_[n - 1 - k];
        entry->SetPosition(k * W, H * (N - 1) + FH - entry->GetHeight());
        entry->BringToFront();
      }
      SetSize(width, H * (N - 1) + FH);
      break;
    }
    case 3:
      for (int32_t i = 0; i < n; ++i) {
        entries_[i]->SetPosition(W * (N - 1) + FW - entries_[i]->GetWidth(), -18 + i * H);
        entries_[i]->BringToFront();
      }
      SetSize(W * (N - 1) + FW, first->GetHeight() + H * (n - 1) - 18);
      break;
    default:
      break;
  }
}

// --- WallMah ---

BOOL WallMah::OnCreate(int32_t width, int32_t height) {
  return GUI::OnCreate(width, height) && MakeHands(this, &hands_);
}

bool WallMah::SetSeat(uint8_t position, BOOL refresh) {
  MahLayoutWord word{group_, gather_, vertical_, backOrder_};
  if (!SeatWord(SeatTable::kWall, position, &word)) return false;
  position_ = position;
  gather_ = word.gather;
  vertical_ = word.vertical;
  backOrder_ = word.backOrder;
  if (refresh) Refresh();
  return true;
}

int WallMah::SetGroup(uint8_t id, BOOL refresh) {
  group_ = id;
  if (refresh) Refresh();
  return 1;
}

void WallMah::Refresh() {
  for (HandMah* hand : hands_) {
    if (hand == nullptr) continue;
    hand->SetGroup(group_, FALSE);
    hand->SetGather(gather_, TRUE);
  }
  Layout();
}

void WallMah::Layout() {
  const MahGather* g = FindMahGather(group_, gather_);
  if (g == nullptr || hands_[3] == nullptr) return;
  const int32_t W = g->stepWidth, H = g->stepHeight, O = g->overlap;
  const WallCounts& c = counts_;
  const int32_t half = c.total / 2;
  // Stacks before each hand along the wall, position 0's order, then 2's.
  const int32_t ahead0[4] = {c.skippedUpper, c.skippedLower, c.firstUpper + c.upperGap + c.skippedUpper,
                             c.firstLower + c.lowerGap + c.skippedLower};
  const int32_t ahead2[4] = {half - c.skippedUpper - c.firstUpper, half - c.firstLower - c.skippedLower,
                             half - c.secondUpper - c.upperGap - c.skippedUpper - c.firstUpper,
                             half - c.secondLower - c.lowerGap - c.firstLower - c.skippedLower};
  const bool along_y = position_ == 0 || position_ == 2;
  const int32_t* ahead = position_ == 0 || position_ == 1 ? ahead0 : ahead2;
  for (int i = 0; i < 4; ++i) {
    const bool lower = i % 2 == 1;
    if (along_y) {
      hands_[i]->SetPosition(0, ahead[i] * H + (lower ? O : 0));
    } else {
      hands_[i]->SetPosition(ahead[i] * W, lower ? O - 18 : -18);
    }
  }
  along_y ? SetSize(W, half * H + O) : SetSize(half * W, O + H);
}

// --- ShowingMah ---

BOOL ShowingMah::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  if ((shadow_ = AddPlain(this, "阴影", true, false)) == nullptr) return FALSE;
  auto hand = std::make_unique<HandMah>();
  if (!hand->Create("Mahjong", 1, 1, this, 0) || !AddChild(hand.get(), 0, -18)) return FALSE;
  hand_ = hand.release();
  SetSize(hand_->GetWidth(), hand_->GetHeight());
  return TRUE;
}

int ShowingMah::SetLayoutWord(const MahLayoutWord& word, BOOL refresh) {
  previousWord_ = word_;
  word_ = word;
  return refresh ? Refresh() : 0;
}

int ShowingMah::Refresh() {
  if (shown_.code == 0 || hand_ == nullptr) return 0;
  ReloadShadow();
  hand_->SetTiles({shown_}, word_, TRUE);
  return 1;
}

void ShowingMah::ReloadShadow() {
  if (shown_.code == 0 || shadow_ == nullptr) return;
  if (word_.group == previousWord_.group && word_.gather == previousWord_.gather) return;
  const MahGroup* group = FindMahGroup(word_.group);
  if (group == nullptr) return;
  LoadLook(shadow_, group->resShadowShowingMah);
  shadow_->SetPosition(group->shadowShowingMahOffset.x, group->shadowShowingMahOffset.y);
}

void ShowingMah::HideAfter(uint32_t ms) { timer_.Start(GetTickCount(), ms); }

BOOL ShowingMah::OnUpdate(float seconds) {
  if (timer_.IsRunning() && timer_.Expired(GetTickCount())) {
    timer_.Stop();
    Show(FALSE);
  }
  return GUI::OnUpdate(seconds);
}

// --- CombMahList ---

BOOL CombMahList::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  auto back = std::make_unique<eng::uiStyleCtrl>();
  auto select = std::make_unique<eng::uiStyleCtrl>();
  if (!back->Create("阴影", 1, 1, this, 0) || !AddChild(back.get(), 0, 0)) return FALSE;
  back_ = back.release();
  if (!select->Create("阴影", 1, 1, this, 0) || !AddChild(select.get(), 0, 0)) return FALSE;
  select_ = select.release();
  select_->Enable(FALSE);
  if ((marker_ = AddPlain(this, "阴影", true, true)) == nullptr) return FALSE;
  marker_->SetPosition(202 - marker_->GetWidth(), (86 - marker_->GetHeight()) / 2 + back_->GetHeight());
  auto close = std::make_unique<eng::uiButton>();
  const MahGroup* g = FindMahGroup(group_);
  const bool skinned = g != nullptr && !g->resCombListClose.empty() &&
                       close->Create("关闭", g->resCombListClose.c_str(), this);
  if (!skinned && !close->GUI::Create("关闭", 1, 1, this, 0)) return FALSE;
  if (!AddChild(close.get(), 0, 0)) return FALSE;
  close_ = close.release();
  close_->Show(FALSE);
  Layout();
  return TRUE;
}

int CombMahList::SetGroup(uint8_t id, BOOL refresh) {
  previousGroup_ = group_;
  group_ = id;
  if (refresh) Refresh();
  return 1;
}

void CombMahList::Refresh() {
  for (HandMah* choice : choices_) choice->SetGroup(group_, TRUE);
  Layout();
}

HandMah* CombMahList::AddChoice(const MahMeldRecord& record) {
  auto choice = std::make_unique<HandMah>();
  if (!choice->Create("Mahjong", 1, 1, this, 0) || !AddChild(choice.get(), 0, 0)) return nullptr;
  choice->SetTiles(record.tiles, MahLayoutWord{group_, gather_, 0, 0}, TRUE);
  choices_.push_back(choice.release());
  records_.push_back(record);
  Layout();
  return choices_.back();
}

void CombMahList::Layout() {
  if (back_ == nullptr) return;
  int32_t w = 0;
  for (HandMah* choice : choices_) w = std::max(w, choice->GetWidth());
  int32_t h = choices_.empty() ? 86 : static_cast<int32_t>(choices_.size()) * choices_.front()->GetHeight();
  if (choices_.empty()) w = 216;
  back_->SetPosition(0, 0);
  back_->SetSize(std::max(w + 20, 216), std::max(h + 40, 86));
  back_->SendToBack();
  SetSize(back_->GetWidth(), back_->GetHeight());
  int32_t y = 11;
  for (HandMah* choice : choices_) {
    choice->SetPosition((back_->GetWidth() - choice->GetWidth()) / 2, y);
    choice->Show(TRUE);
    y += choice->GetHeight();
  }
  if (!choices_.empty()) {
    HandMah* first = choices_.front();
    marker_->Show(TRUE);
    marker_->SetPosition(GetWidth() - 5 - marker_->GetWidth(),
                         (first->GetHeight() - 18 - marker_->GetHeight()) / 2 + first->GetY() + 16);
    select_->SetPosition(first->GetX() - 2, first->GetY() + 16);
    select_->SetSize(first->GetWidth() + 4, first->GetHeight() - 14);
  }
  if (close_ != nullptr) close_->SetPosition(GetWidth() - 5 - close_->GetWidth(), 5);
}

LRESULT CombMahList::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM) {
  if (sender != nullptr && sender == close_ && code == eng::kNotifyButtonClick) {
    Show(FALSE);
    return 0;
  }
  auto it = std::find(choices_.begin(), choices_.end(), sender);
  if (it == choices_.end()) return 0;
  HandMah* choice = *it;
  const auto record = reinterpret_cast<LPARAM>(&records_[static_cast<size_t>(it - choices_.begin())]);
  if (code == eng::kNotifyMouseEnter) {
    marker_->MoveLinear(GetWidth() - 5 - marker_->GetWidth(),
                        (choice->GetHeight() - 18 - marker_->GetHeight()) / 2 + choice->GetY() + 16, 5, FALSE);
    select_->SetPosition(choice->GetX() - 2, choice->GetY() + 16);
    select_->SetSize(choice->GetWidth() + 4, choice->GetHeight() - 14);
    Notify(kNotifyMeldChoice, eng::kNotifyMouseEnter, record);
  } else if (code == eng::kNotifyMouseLeave) {
    Notify(kNotifyMeldChoice, eng::kNotifyMouseLeave, record);
  } else if (code == eng::kNotifyLButton && wparam == eng::kButtonDown) {
    Notify(kNotifyMeldChoice, eng::kNotifyLButton, record);
  }
  return 0;
}

}  // namespace chess::controls
