/*
 * Builds and fills three small panels of the table: the scores per seat, a framed box with one
 * player's details, and a clickable list of items. Each OnCreate makes its fixed controls and
 * returns FALSE as soon as one of them fails. The fill methods first test a control made there, so
 * a call that comes before creation draws nothing. Score data is stored before it is drawn and
 * OnCreate ends with a redraw, so early scores still appear. List rows are borrowed from one pool
 * shared by all lists and go back to it on Clear.
 */
#include "guandan/table/table_panels.h"

#include "frame/core/players.h"
#include "frame/framework/game_framework.h"
#include "games/common/control_pool.h"
#include "games/common/format_temp.h"
#include "guandan/table/text_cuts.h"

#include <algorithm>
#include <cinttypes>
#include <memory>

namespace guandan {
namespace {

constexpr int32_t kLastHandCentre = 123, kTotalCentre = 218;

// Built on first use. Taking, returning, counting and draining all pass through this one pool, so
// a row given back by one list can serve another.
games::ControlPool<PropsItem>& PropsItems() {
  static games::ControlPool<PropsItem> pool("Test");
  return pool;
}

// The point is shared by a caption and its value label at creation; Fill then moves the value
// behind the caption's text.
struct InfoCaption {
  const char* text;
  POINT at;
};
// In PlayerInfoValues order.
constexpr InfoCaption kCaptions[PlayerInfoPanel::kFields] = {
    {"状态:", {6, 4}},   {"昵称:", {70, 4}},  {"等级:", {6, 24}},  {"积分:", {85, 24}}, {"财富:", {160, 24}},
    {"胜利:", {6, 44}},  {"失败:", {85, 44}}, {"盘数:", {6, 64}},  {"逃跑:", {150, 44}}, {"胜率:", {85, 64}},
};

}  // namespace

// --- HistoryPanel ---

BOOL HistoryPanel::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  back_ = NewBackPicture(this, "背景", "MainGame.AniDlgHistoryBack_New");
  if (!back_ || !font_.Create(12, false)) return FALSE;
  // The panel takes the size of its picture, whatever width and height the caller passed.
  SetSize(back_->GetWidth(), back_->GetHeight());
  static const char* const kNames[kColumns] = {"昵称", "上局", "总分"};
  for (auto& row : texts_) {
    for (int c = 0; c < kColumns; ++c) {
      row[c] = NewLabel(this, kNames[c], c == kNickname ? 80 : 60, 20, kColourWhite, font_.handle(), 0, 0);
      if (!row[c]) return FALSE;
      // The score labels follow the width of their numbers, while the nickname keeps its fixed 80.
      row[c]->SetAutoSize(c != kNickname);
    }
  }
  // Draws scores that SetScores stored while no labels existed.
  Refresh();
  return TRUE;
}

// Clips itself to the parent's screen rectangle and repaints its children by hand, so that single
// rows can be left out while the panel is partly above the view.
BOOL HistoryPanel::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  GUI* parent = GetParent();
  if (!parent) return GUI::OnPaint(x, y, width, height);
  RECT clip{};
  parent->GetScreenRect(&clip, nullptr);
  RECT old{};
  const BOOL clipped = SetShellClipRect(&clip, &old);
  GUI::OnPaint(x, y, width, height);
  // A text the view's top would cut is left out, so the folded edge (and a
  // glide) never shows the ends of a row.
  for (GUI* child = GetNextChild(nullptr); child; child = GetNextChild(child)) {
    if (!child->IsVisible()) continue;
    RECT at{};
    child->GetScreenRect(&at, nullptr);
    // The background is exempt: it may be cut by the edge, whereas a text is dropped whole. With
    // the panel at y -90, a row placed at y 20 starts at -70 and is skipped.
    if (child == back_ || at.top >= clip.top) child->Repaint();
  }
  // The previous rectangle goes back only if ours was set, because otherwise old holds nothing to
  // restore.
  if (clipped) SetShellClipRect(&old, nullptr);
  return FALSE;
}

void HistoryPanel::SetScores(const ScoreRecord& scores) {
  scores_ = scores;
  Refresh();
}

// Hides all labels first and then shows a row for each seat that has a player, so someone who left
// disappears without separate clean-up.
void HistoryPanel::Refresh() {
  if (!texts_[0][0]) return;
  for (auto& row : texts_) {
    for (engine::uiTextCtrl* text : row) {
      text->Show(FALSE);
      text->SetPosition(0, 0);
      text->SetTextColor(kColourWhite);
    }
  }
  int32_t y = 20;
  for (uint16_t seat = 0; seat < kRows; ++seat) {
    frame::Player* player = nullptr;
    if (!framework_ || !framework_->GetPlayerBySeat(seat, &player) || !player) continue;
    engine::uiTextCtrl* const* row = texts_[seat];
    row[kNickname]->SetText(CutName(player->GetNickname()).c_str(), 0);
    row[kNickname]->SetPosition(13, y);
    // Printed whole (the 64-bit conversion).
    CentreLabelOn(row[kLastHand], games::FormatTemp("%" PRId64, scores_.lastHand[seat]), kLastHandCentre, y);
    CentreLabelOn(row[kTotal], games::FormatTemp("%" PRId64, scores_.totals[seat]), kTotalCentre, y);
    for (int c = 0; c < kColumns; ++c) row[c]->Show(TRUE);
    // Moves down only after a drawn row, so empty seats leave no gap: with players at seats 0 and
    // 2 the rows stand at y 20 and 40. Scores are still read by seat, not by row.
    y += 20;
  }
}

// --- PlayerInfoPanel ---

BOOL PlayerInfoPanel::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  SetSize(kWidth, kHeight);
  // The nine pieces: corners as they are, edges and centre stretched.
  for (int i = 0; i < 9; ++i) {
    frame_[i] = NewBackPicture(this, "边框", "MainGame.ImagesNew_btn");
    if (!frame_[i]) return FALSE;
    frame_[i]->SetAnimation("MainGame.ImagesNew_btn", i, 1, TRUE);
  }
  // The top left piece gives the corner size for all four corners. The three widths add up to
  // kWidth and the three heights to kHeight, so the pieces meet without gap or overlap.
  const int32_t cw = frame_[0]->GetWidth(), ch = frame_[0]->GetHeight();
  const int32_t xs[3] = {0, cw, kWidth - cw}, ws[3] = {cw, kWidth - 2 * cw, cw};
  const int32_t ys[3] = {0, ch, kHeight - ch}, hs[3] = {ch, kHeight - 2 * ch, ch};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      engine::GUI* piece = frame_[row * 3 + col];
      piece->SetStretch(TRUE);
      piece->SetPosition(xs[col], ys[row]);
      piece->SetSize(ws[col], hs[row]);
    }
  }
  if (!font_.Create(12, false)) return FALSE;
  for (int i = 0; i < kFields; ++i) {
    captions_[i] = NewLabel(this, "标题", 40, 16, kColourWhite, font_.handle(), kCaptions[i].at.x, kCaptions[i].at.y);
    values_[i] = NewLabel(this, "内容", 80, 16, kColourWhite, font_.handle(), kCaptions[i].at.x, kCaptions[i].at.y);
    if (!captions_[i] || !values_[i]) return FALSE;
    captions_[i]->SetAutoSize(TRUE);
    values_[i]->SetAutoSize(TRUE);
    captions_[i]->SetText(kCaptions[i].text, 0);
  }
  return TRUE;
}

// Masks the values of a hidden player, except for the player's own panel. The order of given must
// match kCaptions, and index 1 must stay the nickname, which gets the longer mask.
void PlayerInfoPanel::Fill(const PlayerInfoValues& v, bool hidden, bool own) {
  if (!values_[0]) return;
  const char* const given[kFields] = {v.state, v.nickname, v.level,  v.score,  v.wealth,
                                      v.wins,  v.losses,   v.games,  v.escapes, v.winRate};
  const bool masked = hidden && !own;
  for (int i = 0; i < kFields; ++i) {
    const char* text = masked ? (i == 1 ? "******" : "*") : given[i];
    // A null value is shown as empty text.
    values_[i]->SetText(text ? text : "", 0);
    // Directly after its caption.
    values_[i]->SetPosition(captions_[i]->GetX() + captions_[i]->GetTextWidth(), captions_[i]->GetY());
  }
}

// --- PropsItemList ---

BOOL PropsItemList::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  back_ = NewBackPicture(this, "背景", "Framework.BackItemList");
  if (!back_ || !font_.Create(12, false)) return FALSE;
  back_->SetStretch(TRUE);
  return TRUE;
}

// propsId is the key: a second call with the same id replaces text and target of the existing row
// instead of adding one.
void PropsItemList::AddItem(const char* text, uint32_t propsId, uint64_t target) {
  if (!back_) return;
  auto same = std::find_if(items_.begin(), items_.end(), [&](PropsItem* item) { return item->propsId == propsId; });
  PropsItem* item = same != items_.end() ? *same : nullptr;
  if (!item) {
    item = PropsItems().Take(this);
    // The size is read before the row is added, so the first row lands at y 16, the second at 32.
    if (!item || !AddChild(item, 10, static_cast<int32_t>(items_.size() + 1) * 16)) {
      PropsItems().Put(item);
      return;
    }
    // A pooled row may have served another list, so its look and state are set again.
    item->SetAutoSize(TRUE);
    item->SetFont(font_.handle());
    item->Enable(TRUE);
    item->Show(TRUE);
    items_.push_back(item);
  }
  item->SetTextColor(kColourWhite);
  item->SetText(text, 0);
  item->propsId = propsId;
  item->target = target;
  SizeBackground();
}

void PropsItemList::SizeBackground() {
  int32_t widest = 0, tallest = 0;
  for (PropsItem* item : items_) {
    widest = std::max(widest, item->GetWidth());
    tallest = std::max(tallest, item->GetHeight());
  }
  // Two rows, the widest 50 and the tallest 12, give 70 by 60: 10 free on each side, and 16 below
  // the last row, which spans 32 to 44.
  const int32_t w = widest + 20, h = tallest + static_cast<int32_t>(items_.size()) * 16 + 16;
  back_->SetSize(w, h);
  SetSize(w, h);
}

void PropsItemList::Clear() {
  for (PropsItem* item : items_) {
    // Detached before it is pooled, so that the next list to take it does not get a row still
    // attached here.
    item->RemoveFromParent(FALSE);
    PropsItems().Put(item);
  }
  items_.clear();
}

bool PropsItemList::OwnPlayerIsMember() const {
  frame::Player* self = nullptr;
  return framework_ && framework_->GetSelfPlayer(&self) && self && self->GetMemberValue() > 0;
}

LRESULT PropsItemList::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM) {
  if (code == kNotifyClose) {
    Show(FALSE);
    return 0;
  }
  auto at = std::find(items_.begin(), items_.end(), sender);
  if (at == items_.end()) return 0;
  PropsItem* item = *at;
  if (code == engine::kNotifyMouseEnter) {
    // Recolours all rows, so no second row stays blue even if a leave notice did not come.
    for (PropsItem* other : items_) other->SetTextColor(other == item ? kColourBlue : kColourWhite);
  } else if (code == engine::kNotifyMouseLeave) {
    item->SetTextColor(kColourWhite);
  } else if (code == engine::kNotifyLButton && wparam == engine::kButtonDown) {
    // For a non-member this row does nothing and the list stays open.
    if (item->propsId == kPropsAskToLeave && !OwnPlayerIsMember()) return 0;
    Notify(kNotifyPropsChosen, item->propsId, static_cast<LPARAM>(item->target));
    Show(FALSE);
  }
  return 0;
}

void ReleasePropsItemPool() { PropsItems().Drain(); }
size_t PooledPropsItems() { return PropsItems().Size(); }

}  // namespace guandan
