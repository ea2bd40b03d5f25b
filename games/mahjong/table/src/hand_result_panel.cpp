/*
 * Shows the outcome of a finished hand: melds, concealed tiles, the winning tile, the scoring fans
 * and both players' points. SetResult copies the data into members without touching the child
 * controls. When the panel becomes visible, OnShow hides the children and calls Fill, which loads
 * the stored data into them and ends with Layout. The free functions turn fan entries into
 * fixed-width text lines and join those into one block.
 */
#include "mahjong/table/hand_result_panel.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>

#include "engine/gui/adopt_child.h"
#include "games/common/format_temp.h"
#include "mahjong/fan_table.h"
#include "mahjong/table/table_pools.h"

namespace mahjong {
namespace {

constexpr uint32_t kGoldColour = 0xFFF0BD3Du;
constexpr uint32_t kFanColour = 0xFFF8D470u;
constexpr uint32_t kPlayerColour = 0xFFFFFFFFu;
constexpr uint32_t kExposedKong = 73, kConcealedKong = 66, kAllSmall = 26, kLastFan = 80;
constexpr int kLinesPerTextLine = 3;
constexpr RowStyle kRowStyle{1, 3, 0, 0};
constexpr int32_t kPlayerRowY[2] = {290, 308};

// These ids are the ones whose repeat count is written out as a multiplication in FanLine.
bool IsCountedFan(uint32_t id) { return id == 63 || id == 64 || (id >= 68 && id <= 72); }

// The names and points come from the fan table; it is used for nothing else.
const FanTable& Fans() {
  static const FanTable table;
  return table;
}

// The name padded with blanks to `width` bytes.
std::string Padded(const std::string& name, size_t width) {
  // The comparison guards the unsigned subtraction, which would wrap to a huge length for a name
  // longer than `width`. Such a name is returned unpadded; a 4-byte name with width 12 gets 8
  // blanks.
  return name + std::string(width > name.size() ? width - name.size() : 0, ' ');
}

}  // namespace

std::string FanLine(uint32_t id, uint8_t count) {
  // An id above the last fan gives an empty string, which FanLines takes as a sign to drop the
  // entry.
  if (id > kLastFan) return std::string();
  const std::string name = Fans().GetFanName(static_cast<int>(id));
  const int points = Fans().GetFanPoints(static_cast<int>(id));
  char tail[32];
  // With 2 points and a count of 3 the tail is "2*3". The name is padded to 11 here and to 12
  // below, so a three-character tail and a two-character one both end at 14 bytes. A count of 0 or
  // 1 falls through to the plain form.
  if (IsCountedFan(id) && count >= 2) {
    std::snprintf(tail, sizeof tail, "%d*%d", points, count);
    return Padded(name, 11) + tail;
  }
  // The one label that is not padded to 14 bytes.
  if (id == kAllSmall) return name + "  \t  24";
  std::snprintf(tail, sizeof tail, "%2d", points);
  return Padded(name, 12) + tail;
}

std::vector<std::string> FanLines(const messages::FanEntry* entries, int count) {
  std::vector<std::string> lines;
  if (!entries || count <= 0) return lines;
  auto holds = [&](uint32_t id) {
    return std::any_of(entries, entries + count, [id](const messages::FanEntry& e) { return e.id == id; });
  };
  // When both kong fans are present, one joint line stands in for the two and goes first. Entries
  // 73, 66 and 68 thus give two lines: the joint one and the one for 68.
  const bool bothKongs = holds(kExposedKong) && holds(kConcealedKong);
  if (bothKongs) lines.push_back("明杠暗杠      6");
  // The limit counts finished lines, the joint line included, not entries read. Entries that are
  // skipped or give no text take up no room, and lines beyond kFanLineRoom are dropped.
  for (int i = 0; i < count && lines.size() < HandResultPanel::kFanLineRoom; ++i) {
    const messages::FanEntry& e = entries[i];
    if (bothKongs && (e.id == kExposedKong || e.id == kConcealedKong)) continue;
    std::string line = FanLine(e.id, e.count);
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

std::string JoinFanLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    // Indexes 2, 5, 8 and so on end a row with a blank line after it; the others are followed by
    // six blanks. Four lines give a row of three and then a row of one.
    text += i % kLinesPerTextLine == kLinesPerTextLine - 1 ? "\n\n" : "      ";
  }
  return text;
}

BOOL HandResultPanel::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  if (!(background_ = NewPicture(this, "结束标记", "game.endback"))) return FALSE;
  background_->Enable(FALSE);
  // Rows start hidden, and their 1 by 1 size is provisional: HandRow sizes itself when Fill gives
  // it tiles.
  auto row = [this](const char* name, BOOL shadows) -> HandRow* {
    HandRow* made = engine::AdoptChild(this, std::make_unique<HandRow>(shadows),
                                       [&](HandRow& e) { return e.Create(name, 1, 1, this, 0) != FALSE; });
    if (made == nullptr) return nullptr;
    made->Enable(FALSE);
    made->Show(FALSE);
    return made;
  };
  // The loop variable is a reference to the pointer, so the new row is stored in meldRows_ itself.
  for (HandRow*& meld : meldRows_)
    if (!(meld = row("麻将组", FALSE))) return FALSE;
  if (!(handRow_ = row("手牌", TRUE)) || !(winningRow_ = row("手牌", TRUE))) return FALSE;
  if (!(winner_ = NewText(this, "名字", kGoldColour, 0, 0))) return FALSE;
  auto cut = [this](const char* name, const char* texture, int32_t x, int32_t y, int32_t w, int32_t h) -> engine::GUI* {
    engine::GUI* picture = engine::AdoptChild(this, std::make_unique<engine::GUI>(), [&](engine::GUI& e) {
      return e.CreateWithTexture(name, texture, x, y, w, h, this, 0) != FALSE;
    });
    if (picture != nullptr) picture->Show(FALSE);
    return picture;
  };
  if (!(playerPicture_ = cut("玩家：", "game.wanjia", 473, 47, 40, 15))) return FALSE;
  if (!(selfDrawnPicture_ = cut("自摸", "game.zimo", 479, 19, 42, 21))) return FALSE;
  if (!(onDiscardPicture_ = cut("放炮", "game.fanghu", 540, 19, 42, 21))) return FALSE;
  if (!(base_ = NewText(this, "名字", kGoldColour, 0, 0))) return FALSE;
  if (!(fanText_ = NewText(this, "名字", kFanColour, 0, 0))) return FALSE;
  for (int i = 0; i < 2; ++i) {
    if (!(name_[i] = NewText(this, "名字", kPlayerColour, 0, 0)) ||
        !(points_[i] = NewText(this, "名字", kPlayerColour, 0, 0)) ||
        !(total_[i] = NewText(this, "名字", kPlayerColour, 0, 0)))
      return FALSE;
    // These texts are placeholders; Fill replaces them with the stored names and numbers.
    name_[i]->SetText("玩家", 0);
    points_[i]->SetText("胡牌", 0);
    total_[i]->SetText("总计", 0);
  }
  SetSize(background_->GetWidth(), background_->GetHeight());
  SetDraggable(TRUE);
  return TRUE;
}

// Copies what it is given, so the caller's arrays need not outlive the call. The controls take up
// the new values when OnShow next runs Fill.
void HandResultPanel::SetResult(const MeldDisplayRecord* melds, int meldCount, const TileWord* concealed,
                                int concealedCount, const TileWord* winning, int winningCount,
                                const std::string& winnerName, uint8_t selfDrawn, int32_t basePoints,
                                const messages::FanEntry* fans, int fanCount, const std::string (&names)[2],
                                const int32_t (&points)[2], const int64_t (&totals)[2]) {
  // A null pointer or a negative count becomes zero melds, and melds beyond kMeldRows are cut off.
  // The concealed tiles below follow the same rule with their own limit.
  meldCount_ = melds ? std::clamp(meldCount, 0, kMeldRows) : 0;
  std::copy(melds, melds + meldCount_, melds_);
  concealedCount_ = concealed ? std::clamp(concealedCount, 0, kConcealedRoom) : 0;
  std::copy(concealed, concealed + concealedCount_, concealed_);
  winningCount_ = winning ? std::clamp(winningCount, 0, 1) : 0;
  // Without a winning tile the old value stays in winning_, but winningCount_ of 0 keeps Fill from
  // using it.
  if (winningCount_) winning_ = *winning;
  winnerName_ = winnerName;
  selfDrawn_ = selfDrawn;
  basePoints_ = basePoints;
  fanLines_ = FanLines(fans, fanCount);
  hasResult_ = true;
  for (int i = 0; i < 2; ++i) {
    playerNames_[i] = names[i];
    playerPoints_[i] = points[i];
    playerTotals_[i] = totals[i];
  }
}

void HandResultPanel::OnShow(BOOL visible) {
  GUI::OnShow(visible);
  // Until SetResult has run there is nothing to fill in, so the children are left as they are.
  if (!visible || !background_ || !hasResult_) return;
  // Fill shows just the meld rows in use, so the rest must be hidden first. Otherwise a hand with
  // one meld shown after a hand with four would keep three old rows on screen.
  for (engine::GUI* c = GetNextChild(nullptr); c; c = GetNextChild(c)) c->Show(FALSE);
  Fill();
}

void HandResultPanel::Show() {
  Show(TRUE);
  BringToFront();
}

void HandResultPanel::Fill() {
  if (!background_) return;
  for (int i = 0; i < meldCount_; ++i) {
    // Passing TRUE makes the row lay itself out now, so that its width is current when Layout
    // reads it at the end of Fill.
    meldRows_[i]->SetTiles(melds_[i].tiles, std::clamp<int>(melds_[i].count, 0, 4), kRowStyle, TRUE);
    meldRows_[i]->Show(TRUE);
  }
  handRow_->SetTiles(concealed_, concealedCount_, kRowStyle, TRUE);
  handRow_->Show(TRUE);
  // With no winning tile this empties the row. An empty HandRow keeps the size of one cell, so
  // Layout still reserves that width.
  winningRow_->SetTiles(&winning_, winningCount_, kRowStyle, TRUE);
  winningRow_->Show(TRUE);
  winner_->SetText(games::FormatTemp("赢家:   %s", winnerName_.c_str()), 0);
  // The winner's text has its own label: the "玩家：" picture under it stays hidden.
  winner_->Show(TRUE);
  selfDrawnPicture_->Show(selfDrawn_ ? TRUE : FALSE);
  onDiscardPicture_->Show(selfDrawn_ ? FALSE : TRUE);
  base_->SetText(games::FormatTemp("底 :  %d", basePoints_), 0);
  base_->Show(TRUE);
  for (int i = 0; i < 2; ++i) {
    name_[i]->SetText(playerNames_[i].c_str(), 0);
    points_[i]->SetText(games::FormatTemp("%d", playerPoints_[i]), 0);
    total_[i]->SetText(games::FormatTemp("%" PRId64, playerTotals_[i]), 0);
    for (engine::GUI* text : {name_[i], points_[i], total_[i]}) text->Show(TRUE);
  }
  const std::string fans = JoinFanLines(fanLines_);
  fanText_->SetText(fans.c_str(), 0);
  fanText_->Show(TRUE);
  background_->Show(TRUE);
  Layout();
}

void HandResultPanel::Layout() {
  if (!background_) return;
  const int32_t width = GetWidth();
  // The 3-pixel gap is counted after the last meld too. In a panel 400 wide, two melds of 60 total
  // 126, so they start at x = 137 and x = 200.
  int32_t total = 0;
  for (int i = 0; i < meldCount_; ++i) total += meldRows_[i]->GetWidth() + 3;
  int32_t x = (width - total) / 2;
  for (int i = 0; i < meldCount_; ++i) {
    meldRows_[i]->SetPosition(x, 48);
    x += meldRows_[i]->GetWidth() + 3;
  }
  const int32_t handWidth = handRow_->GetWidth(), winningWidth = winningRow_->GetWidth();
  // The offsets of -4 and -1 leave 3 pixels between hand and winning tile. With widths 500, 260
  // and 20, x0 is 110: the hand runs from 106 to 366 and the winning tile starts at 369.
  const int32_t x0 = (width - handWidth - winningWidth) / 2;
  // Without melds the hand moves up towards the free meld line at y = 48.
  const int32_t y = meldCount_ == 0 ? 70 : 95;
  handRow_->SetPosition(x0 - 4, y);
  winningRow_->SetPosition(x0 + handWidth - 1, y);
  playerPicture_->SetPosition(36, 38);
  winner_->SetPosition(36, 38);
  selfDrawnPicture_->SetPosition(200, 38);
  onDiscardPicture_->SetPosition(210, 35);
  base_->SetPosition(320, 38);
  fanText_->SetPosition(40, 162);
  for (int i = 0; i < 2; ++i) {
    const int32_t rowY = kPlayerRowY[i];
    name_[i]->SetPosition(69, rowY);
    // A negative number starts 6 pixels further left, which leaves room for the minus sign ahead
    // of the digits. The totals below do the same.
    points_[i]->SetPosition(playerPoints_[i] < 0 ? 220 : 226, rowY);
    total_[i]->SetPosition(playerTotals_[i] < 0 ? 353 : 359, rowY);
  }
}

}  // namespace mahjong
