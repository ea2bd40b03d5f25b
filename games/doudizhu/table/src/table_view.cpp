/*
 * Builds and drives the card table: it creates the child elements, places them for the window
 * size, shows what game messages report and sends the own player's choices. Messages enter through
 * OnGameLogicMsg, which checks and decodes them before a handler changes the shared state (scores,
 * phase, turn, leader, last play) and usually calls OnSize to place everything again. Events of
 * the child elements enter through OnNotify, and button clicks go on to PressButton. Messages name
 * seats, while the element arrays are indexed by view position; PositionOf converts. The handlers
 * use the element pointers unchecked, so OnCreate must have succeeded first.
 */
#include "doudizhu/table/table_view.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "doudizhu/engine/core/engine_core.h"
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/rules/combinations.h"
#include "doudizhu/rules/voices.h"
#include "doudizhu/table/table_sounds.h"
#include "games/common/format_temp.h"
#include "platform/kernel/shell.h"
#include "platform/user/winuser.h"

namespace doudizhu {
namespace {

// The own player's view position, at the bottom of the table. Position 0 stands at the left edge
// and position 2 at the right.
constexpr int32_t kOwn = 1;
constexpr int32_t kDealStepY = 10;
// A mask tested against options_, not an option number: options_ 2 or 3 turns it on, 1 or 4 does
// not.
constexpr uint32_t kWealthOption = 2;

struct ButtonLook {
  const char* label;
  const char* look;
};
// The order is part of the contract. The index is the button's number in OnCreate and PressButton
// and its bit in the masks of a turn message, the bid value is computed from it, and
// HideMaskButtons counts on the start button being last.
constexpr ButtonLook kButtons[kButtonCount] = {
    {"不叫按钮", "game.buttonantepass"},      {"一分按钮", "game.buttonanteone"},
    {"二分按钮", "game.buttonantetwo"},       {"三分按钮", "game.buttonantethree"},
    {"不抢地主按钮", "game.buttonrobcancel"}, {"抢地主按钮", "game.buttonrobok"},
    {"不翻倍按钮", "game.buttondoublecancel"}, {"不服翻倍按钮", "game.buttondoubleok1"},
    {"亮牌按钮", "game.buttonshow"},          {"放弃按钮", "game.buttonpass"},
    {"出牌按钮", "game.buttonout"},           {"提示按钮", "game.buttonhint"},
    {"开始按钮", "game.buttonstart"},
};

// The static inside the function is built on first use, so the folder can be set early without
// depending on the order in which globals are initialised.
std::string& ClientFolder() {
  static std::string folder;
  return folder;
}

// A file of the client's folder: the engine's base folder unless a folder
// was named.
std::string ClientPath(const char* name) {
  if (!ClientFolder().empty()) return ClientFolder() + "/" + name;
  // The engine may answer null, and a std::string must not be built from a null pointer, so the
  // path is then empty.
  const char* full = engine::CompleteEnginePath(name);
  return full != nullptr ? full : "";
}

// The main window on top of the others, or not; its place stays.
void ApplyTopmost(int32_t topmost) {
  const HWND window = engine::GetMainWindow();
  if (window == 0) return;
  // SWP_NOMOVE and SWP_NOSIZE make the call ignore the four zeros. Only the value 1 counts as
  // topmost; another value takes the window out of the topmost group.
  SetWindowPos(window, topmost == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

std::vector<CardByte> ToCards(const std::vector<CardNumber>& numbers) {
  std::vector<CardByte> cards;
  for (CardNumber n : numbers) cards.push_back(NumberToCard(n));
  return cards;
}

// Hands a new element over to the parent. The unique_ptr owns it until AddChild has succeeded and
// only then lets go, so a refused element is destroyed here and the caller gets null. The returned
// pointer does not own the element.
template <typename Element>
Element* Adopt(engine::GUI* parent, std::unique_ptr<Element> element) {
  if (!element || parent->AddChild(element.get(), 0, 0) == 0) return nullptr;
  return element.release();
}

}  // namespace

const engine::EngineTypeInfo LandlordTableView::kTypeInfo{"LandlordTableView", sizeof(LandlordTableView),
                                                          &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* LandlordTableView::GetTypeInfo() const { return &kTypeInfo; }

engine::GameLogicArea* LandlordTableView::Make() { return new LandlordTableView; }

// Has to run before a view is made if Config.ini is to be read from that folder, because the
// constructor loads it at once. The destructor saves to the folder that is set at that moment.
void LandlordTableView::UseClientFolder(const std::string& folder) { ClientFolder() = folder; }

// Sound and topmost take effect at once, as they need no child element. The screen setting is
// applied only at the end of OnCreate.
LandlordTableView::LandlordTableView() {
  settings_ = LoadTableSettings(ClientPath("Config.ini"));
  engine::SetSoundOn(settings_.sound);
  ApplyTopmost(settings_.topmost);
}

// The maximised state is read back from the frame just before saving, because nothing else updates
// the screen setting while the table is open. Without a frame the loaded value is written again.
LandlordTableView::~LandlordTableView() {
  if (Frame() != nullptr) settings_.screen = Frame()->IsMaximized();
  SaveTableSettings(ClientPath("Config.ini"), settings_);
  // Cards still in a queue have not been passed to a hand by DealStep, so they are released from
  // here.
  for (auto& queue : deal_queues_) {
    for (CardElement* card : queue) ReleaseCard(card);
    queue.clear();
  }
  ClearFloatTextPool();
}

// Makes a picture from a named animation and adds it to the table. Null means that creating or
// adding failed, which OnCreate treats as a failure of the whole table. The result is a borrowed
// pointer, as with Adopt.
engine::GUI* LandlordTableView::AddPicture(const char* name, const char* animation, bool shown, bool mouse) {
  auto picture = std::make_unique<engine::GUI>();
  if (picture->CreateWithAnimation(name, animation, 0, 0, this, nullptr) == 0) return nullptr;
  picture->SetVisible(shown);
  picture->Enable(mouse);
  return Adopt(this, std::move(picture));
}

// Creates the elements one by one and returns 0 at the first that fails, leaving the later
// pointers unfilled. The view keeps the three fonts in its own members, because the elements are
// handed only the raw font pointers.
int LandlordTableView::OnCreate(int32_t width, int32_t height) {
  if (GameLogicArea::OnCreate(width, height) == 0) return 0;
  small_font_.reset(engine::CreateFontByName("宋体", 12, 0, 0));
  info_font_.reset(engine::CreateFontByName("黑体", 16, 0, 0));
  float_font_.reset(engine::CreateFontByName("宋体", 24, 0, 0));
  if ((logo_ = AddPicture("LOGO", "game.gamelogo", true, false)) == nullptr) return 0;
  logo_->PlayAnimation(1, 1, 0);
  auto settings = std::make_unique<SettingsDialog>();
  if (settings->Create(this) == 0 || (settings_dialog_ = Adopt(this, std::move(settings))) == nullptr) return 0;
  settings_dialog_->Hide();
  auto quit = std::make_unique<MessageDialog>();
  if (quit->Create(this) == 0 || (quit_dialog_ = Adopt(this, std::move(quit))) == nullptr) return 0;
  quit_dialog_->Hide();
  // Cards per row, by view position: a side hand has one card in a row and so runs downwards,
  // while the own hand runs across. A row of 20 takes the largest hand, the landlord's 17 dealt
  // cards plus the 3 bottom cards. The 6 of the side played areas is replaced in OnSize.
  const int32_t per_row_hand[3] = {1, 20, 1};
  const int32_t per_row_played[3] = {6, 20, 6};
  for (int p = 0; p < 3; ++p) {
    if ((waiting_[p] = AddPicture("等待动画", "game.waitplayer", false, true)) == nullptr) return 0;
    auto info = std::make_unique<PlayerInfo>();
    if (info->Create(static_cast<uint8_t>(p), this) == 0 || (infos_[p] = Adopt(this, std::move(info))) == nullptr)
      return 0;
    infos_[p]->Hide();
    infos_[p]->SetFont(small_font_.get());
    if ((start_signs_[p] = AddPicture("开始标志", "game.startsign", false, true)) == nullptr) return 0;
    char name[32];
    std::snprintf(name, sizeof name, "玩家%d手牌区", p);
    auto hand = std::make_unique<CardArea>();
    if (hand->Create(name, this) == 0 || (hands_[p] = Adopt(this, std::move(hand))) == nullptr) return 0;
    hands_[p]->SetPerRow(per_row_hand[p]);
    hands_[p]->SetAlign(p);
    // The own hand is the only area that takes input; OnNotify likewise accepts selections and
    // right clicks from that hand alone.
    hands_[p]->Enable(p == kOwn);
    std::snprintf(name, sizeof name, "玩家%d出牌区", p);
    auto played = std::make_unique<CardArea>();
    if (played->Create(name, this) == 0 || (played_[p] = Adopt(this, std::move(played))) == nullptr) return 0;
    played_[p]->SetPerRow(per_row_played[p]);
    played_[p]->SetAlign(p);
    played_[p]->Enable(0);
    if ((rob_signs_[p] = AddPicture("抢庄标志", "game.robsign", false, true)) == nullptr) return 0;
    if ((double_signs_[p] = AddPicture("翻倍标志", "game.doublesign", false, true)) == nullptr) return 0;
  }
  auto bottom = std::make_unique<CardArea>();
  if (bottom->Create("底牌区", this) == 0 || (bottom_ = Adopt(this, std::move(bottom))) == nullptr) return 0;
  // A step of a whole card width plus 10 sets the three bottom cards side by side with a gap,
  // where the hands use a step of 20.
  bottom_->SetStep(CardSize().cx + 10, 16);
  bottom_->SetPerRow(3);
  bottom_->Enable(0);
  auto line = std::make_unique<engine::uiTextCtrl>();
  if (line->GUI::Create("桌面信息", 300, 20, this, nullptr) == 0 || (info_line_ = Adopt(this, std::move(line))) == nullptr)
    return 0;
  info_line_->Hide();
  info_line_->SetFont(info_font_.get(), 0);
  auto clock = std::make_unique<TableClock>();
  if (clock->Create(this) == 0 || (clock_ = Adopt(this, std::move(clock))) == nullptr) return 0;
  clock_->SetOwner(kOwn);
  clock_->Hide();
  if ((auto_sign_ = AddPicture("托管标志", "game.autosign", false, true)) == nullptr) return 0;
  if ((landlord_sign_ = AddPicture("庄家标志", "game.bankersign", false, false)) == nullptr) return 0;
  if ((bid_number_ = AddPicture("叫分标志", "game.antenumber", false, true)) == nullptr) return 0;
  if ((double_animation_ = AddPicture("翻倍动画", "game.anidouble", false, true)) == nullptr) return 0;
  // Index 0 shows score changes and index 1 wealth changes; OnGameEnd picks the panel by the same
  // index.
  const char* panels[2] = {kEndPanel, kWealthEndPanel};
  for (int i = 0; i < 2; ++i) {
    auto panel = std::make_unique<EndPanel>();
    if (panel->Create(panels[i], this) == 0 || (end_panels_[i] = Adopt(this, std::move(panel))) == nullptr) return 0;
    end_panels_[i]->Hide();
    end_panels_[i]->SetFont(small_font_.get());
  }
  for (int b = 0; b < kButtonCount; ++b) {
    auto button = std::make_unique<engine::uiButton>(b);
    if (button->Create(kButtons[b].label, kButtons[b].look, this) == 0 ||
        (buttons_[b] = Adopt(this, std::move(button))) == nullptr)
      return 0;
    buttons_[b]->Hide();
  }
  for (int p = 0; p < 3; ++p) {
    // The own player's show is large because LayoutPosition centres it on the table; the two
    // others are small and stand at the edges.
    const int32_t side = p == kOwn ? 512 : 200;
    auto player = std::make_unique<MagicPlayer>();
    if (player->Create("等待动画", side, side, this, nullptr) == 0 ||
        (magic_players_[p] = Adopt(this, std::move(player))) == nullptr)
      return 0;
  }
  auto path = std::make_unique<engine::GUI>();
  if (path->CreateWithTexture("魔法路径", "tool.toolface", 254, 29, 26, 27, this, nullptr) == 0 ||
      (magic_path_ = Adopt(this, std::move(path))) == nullptr)
    return 0;
  magic_path_->Hide();
  magic_path_->Enable(0);
  SetFocus();
  // Comes last, so that a resize it causes finds the elements already created.
  if (Frame() != nullptr) Frame()->SetMaximized(settings_.screen);
  return 1;
}

// --- layout ---

int LandlordTableView::OnSize(int32_t width, int32_t height) {
  GameLogicArea::OnSize(width, height);
  // A size change that comes before the clock has been created is answered without any layout.
  if (clock_ == nullptr) return 1;
  for (EndPanel* panel : end_panels_) panel->CenterOn(this, 0, 0);
  settings_dialog_->CenterOn(this, 0, 0);
  // The row lengths are chosen before LayoutPosition runs, since they decide the size of the
  // played areas that it places.
  const bool wide = Frame() != nullptr && Frame()->IsMaximized() != 0;
  played_[0]->SetPerRow(wide ? 20 : 6);
  played_[2]->SetPerRow(wide ? 20 : 6);
  // The three positions come before the clock, the buttons and the signs, because those are placed
  // from the info boxes and the own hand. In another order they would follow the previous layout.
  for (int p = 0; p < 3; ++p) LayoutPosition(p);
  logo_->CenterOn(this, 0, 0);
  double_animation_->CenterOn(this, 0, -100);
  bottom_->SetPosition((width - bottom_->GetWidth()) / 2, 20);
  info_line_->SetPosition((width - info_line_->GetWidth()) / 2, 150);
  // Clock: centred without an owner, else at its owner's place.
  const uint8_t owner = clock_->GetOwner();
  if (owner >= 3) {
    clock_->CenterOn(this, 0, 0);
  } else {
    const POINT at = infos_[owner]->GetPosition();
    const int32_t iw = infos_[owner]->GetWidth();
    if (owner == 0) clock_->SetPosition(at.x + iw, at.y + 10);
    // The own clock stands above both the hand and the button row. With the info box at y 560, a
    // clock 40 high, a hand 100 high and a button 30 high, it goes to 560 - 40 - 100 - 30 - 5 =
    // 385.
    if (owner == 1)
      clock_->SetPosition((width - clock_->GetWidth()) / 2, at.y - clock_->GetHeight() - hands_[1]->GetHeight() -
                                                                buttons_[kButtonPlay]->GetHeight() - 5);
    if (owner == 2) clock_->SetPosition(at.x - clock_->GetWidth(), at.y + 10);
  }
  // Buttons on the own hand's top edge, each group centred.
  const int32_t top = hands_[1]->GetPosition().y;
  auto row = [&](std::initializer_list<int> group) {
    // Starts at -10 because the loop adds a gap after each button, including the last. Four
    // buttons 80 wide give -10 + 4 * 90 = 350, so in a width of 1000 the row begins at 325.
    int32_t total = -10;
    for (int b : group) total += buttons_[b]->GetWidth() + 10;
    int32_t x = (width - total) / 2;
    for (int b : group) {
      buttons_[b]->SetPosition(x, top - buttons_[b]->GetHeight());
      x += buttons_[b]->GetWidth() + 10;
    }
  };
  row({kButtonBidOne, kButtonBidTwo, kButtonBidThree, kButtonNoBid});
  row({kButtonNoRob, kButtonRob});
  row({kButtonNoDouble, kButtonDouble});
  const int32_t group = buttons_[kButtonPass]->GetWidth() + buttons_[kButtonPlay]->GetWidth() +
                        buttons_[kButtonHint]->GetWidth() + 20;
  int32_t x = (width - group) / 2;
  buttons_[kButtonPass]->SetPosition(x, top - buttons_[kButtonPass]->GetHeight());
  // Takes the same place as the pass button; the visible mask of the turn decides which of them is
  // seen.
  buttons_[kButtonShowCards]->SetPosition(x, top - buttons_[kButtonShowCards]->GetHeight());
  x += buttons_[kButtonPass]->GetWidth() + 10;
  buttons_[kButtonPlay]->SetPosition(x, top - buttons_[kButtonPlay]->GetHeight());
  buttons_[kButtonHint]->SetPosition(width / 2 + buttons_[kButtonHint]->GetWidth() / 2 + 20,
                                     top - buttons_[kButtonHint]->GetHeight());
  engine::uiButton* start = buttons_[kButtonStart];
  start->SetPosition((width - start->GetWidth()) / 2, infos_[1]->GetPosition().y - 3 * start->GetHeight());
  PlaceSigns();
  return 1;
}

// landlord_position_ has two uses: during phase 1 it is the last bidder, stored by OnBid, and
// later the landlord, stored by SetScores. At 3 or above there is nobody to place a sign for. The
// info boxes and the own hand must already be in place.
void LandlordTableView::PlaceSigns() {
  if (landlord_position_ >= 3) return;
  if (phase_ == 1) {
    // The bid number beside the last bidder.
    const int p = landlord_position_;
    const POINT at = infos_[p]->GetPosition();
    if (p == 0) bid_number_->SetPosition(at.x + infos_[p]->GetWidth() + 5, at.y);
    if (p == 1)
      bid_number_->SetPosition((GetWidth() - bid_number_->GetWidth()) / 2,
                               hands_[1]->GetPosition().y - bid_number_->GetHeight() - 5);
    if (p == 2) bid_number_->SetPosition(at.x - bid_number_->GetWidth() - 5, at.y);
    return;
  }
  // Where the landlord sign stands at a position.
  auto sign_place = [&](int p, const engine::GUI* sign) {
    const POINT at = infos_[p]->GetPosition();
    const int32_t iw = infos_[p]->GetWidth();
    const int32_t ih = infos_[p]->GetHeight();
    if (p == 0) return POINT{at.x, at.y - sign->GetHeight() - 5};
    if (p == 1) return POINT{at.x - sign->GetWidth() - 5, at.y + ih + 5 - sign->GetHeight()};
    return POINT{at.x + iw - sign->GetWidth(), at.y - sign->GetHeight() - 5};
  };
  landlord_sign_->SetPosition(sign_place(landlord_position_, landlord_sign_));
  for (int p = 0; p < 3; ++p) {
    POINT at = sign_place(p, double_signs_[p]);
    // Both signs use the same place rule, so the landlord's double sign would cover the landlord
    // sign. It moves aside by its width plus 5, to the right at position 0 and to the left
    // elsewhere: at position 0, a sign 40 wide goes from x 10 to x 55.
    if (p == landlord_position_) at.x += (p == 0 ? 1 : -1) * (double_signs_[p]->GetWidth() + 5);
    double_signs_[p]->SetPosition(at);
  }
}

// Places all that belongs to one view position. The two card areas are laid out first because
// their sizes, which the rest is computed from, depend on the cards in them. The info box then has
// to be placed before the rob sign and the start sign, which take their places from it.
void LandlordTableView::LayoutPosition(int p) {
  const int32_t W = GetWidth();
  const int32_t H = GetHeight();
  CardArea* hand = hands_[p];
  CardArea* played = played_[p];
  PlayerInfo* info = infos_[p];
  hand->Layout();
  played->Layout();
  const int32_t mid = (H - hand->GetHeight()) / 2;
  MagicPlayer* magic = magic_players_[p];
  if (p == 0) {
    hand->SetPosition(10, mid + 10);
    played->SetPosition(hand->GetWidth() + 20, mid + 50);
    info->SetPosition(10, mid + 30 - info->GetHeight());
    magic->SetPosition(10, mid + 30);
  } else if (p == 1) {
    // Keeps a gap of 10 between hand and info box. With H 768, a hand 100 high and an info box 60
    // high, the hand covers 583 to 683 and the box starts at 693.
    hand->SetPosition((W - hand->GetWidth()) / 2, H - hand->GetHeight() - info->GetHeight() - 25);
    played->SetPosition((W - played->GetWidth()) / 2, hand->GetPosition().y - played->GetHeight());
    info->SetPosition((W - info->GetWidth()) / 2, H - info->GetHeight() - 15);
    magic->SetPosition((W - magic->GetWidth()) / 2, (H - magic->GetHeight()) / 2);
  } else {
    hand->SetPosition(W - hand->GetWidth() - 10, mid + 10);
    played->SetPosition(W - hand->GetWidth() - played->GetWidth() - 20, mid + 40);
    info->SetPosition(W - info->GetWidth() - 10, mid + 30 - info->GetHeight());
    magic->SetPosition(W - magic->GetWidth(), mid + 30);
  }
  // The count is taken from the hand's children at each layout, so there is no separate counter to
  // keep in step. A change to a hand reaches the info box only once the position is laid out
  // again.
  info->SetCount(hand->GetChildCount(), Frame() != nullptr && Frame()->IsGameOn() != 0);
  engine::GUI* waiting = waiting_[p];
  if (p == 0) waiting->SetPosition(10, (H - waiting->GetHeight()) / 2);
  if (p == 1) waiting->SetPosition((W - waiting->GetWidth()) / 2, H - waiting->GetHeight() - 10);
  if (p == 2) waiting->SetPosition(W - waiting->GetWidth() - 10, (H - waiting->GetHeight()) / 2);
  engine::GUI* rob = rob_signs_[p];
  const POINT at = info->GetPosition();
  if (p == 0) rob->SetPosition(at.x + info->GetWidth() + 10, at.y);
  if (p == 1)
    rob->SetPosition((W - rob->GetWidth()) / 2, at.y - rob->GetHeight() - hand->GetHeight() - 10);
  if (p == 2) rob->SetPosition(at.x - rob->GetWidth() - 10, at.y);
  // The own sign stands 60 above the middle of its info box, the others 60 below.
  start_signs_[p]->CenterOn(info, 0, p == 1 ? -60 : 60);
}

// Keeps a dragged child 5 pixels inside the view. std::clamp requires that the lower bound not
// exceed the upper one, hence the inner max: in a view from 0 to 100, a child 200 wide would have
// the upper bound -105, which is lifted to 5, and the child stays at 5.
void LandlordTableView::OnChildDragging(engine::GUI* child, int32_t* x, int32_t* y) {
  const RECT view = GetScreenRect();
  *x = std::clamp(*x, view.left + 5, std::max<int32_t>(view.left + 5, view.right - child->GetWidth() - 5));
  *y = std::clamp(*y, view.top + 5, std::max<int32_t>(view.top + 5, view.bottom - child->GetHeight() - 5));
}

// --- helpers ---

void LandlordTableView::Say(const std::string& text, int kind) {
  if (Frame() != nullptr) Frame()->ShowSystemText(text.c_str(), kind);
}

// Takes a view position, not a seat. The result can be null, so callers fall back to an empty name
// or gender 0.
engine::SeatPlayer* LandlordTableView::PlayerAt(int position) const {
  return Frame() != nullptr ? Frame()->GetPlayerAtView(static_cast<uint8_t>(position)) : nullptr;
}

// Without a frame the own seat is mapped to position 1 and the others follow in seat order: with
// own seat 2, seat 0 gives (0 + 3 - 2 + 1) % 3 = 2. The added 3 keeps the sum from going negative.
// A frame's answer may lie outside 0 to 2, so most callers check it before indexing.
int LandlordTableView::PositionOf(int seat) const {
  return Frame() != nullptr ? Frame()->SeatToView(seat) : (seat + 3 - GetOwnSeat() + 1) % 3;
}

// Hides the buttons that a turn's masks control. The start button, last in order, is left out
// because it is shown between games, not by a turn.
void LandlordTableView::HideMaskButtons() {
  for (int b = 0; b < kButtonStart; ++b) buttons_[b]->Hide();
}

// Takes cards, signs, panels and turn buttons off the table, but leaves the scores, the phase and
// the last play as they are. The closing OnSize is needed because emptied areas change size and
// the card counts must drop.
void LandlordTableView::ResetTable() {
  bottom_->Clear(true);
  for (int p = 0; p < 3; ++p) {
    hands_[p]->Clear(true);
    played_[p]->Clear(true);
  }
  for (int p = 0; p < 3; ++p) {
    rob_signs_[p]->Hide();
    double_signs_[p]->Hide();
  }
  HideMaskButtons();
  for (EndPanel* panel : end_panels_) panel->Hide();
  landlord_sign_->Hide();
  bid_number_->Hide();
  info_line_->Hide();
  OnSize(GetWidth(), GetHeight());
}

// Writes the line from the stored fields, so a handler has to store its new bid or multiple before
// calling this. The wealth option decides which base value is shown.
void LandlordTableView::RewriteInfoLine() {
  info_line_->Show();
  if ((options_ & kWealthOption) != 0) {
    info_line_->SetText(games::FormatTemp("基础财富：%d  叫分：%d  倍率：%d", base_wealth_, bid_, multiple_), 0);
  } else {
    info_line_->SetText(games::FormatTemp("基础分：%d  叫分：%d  倍率：%d", base_score_, bid_, multiple_), 0);
  }
}

// Sorts a copy of the cards and puts it back, so the new order takes effect only through SetCards.
// The position is not refreshed here; callers follow with OnSize.
void LandlordTableView::SortHand(int position) {
  std::vector<CardByte> cards = hands_[position]->GetCards();
  SortByStrength(cards.data(), static_cast<int>(cards.size()));
  hands_[position]->SetCards(cards.data(), static_cast<int32_t>(cards.size()), true);
}

// Without a frame the message is dropped silently. The length is narrowed to 16 bits, so a body
// must stay below 65536 bytes.
void LandlordTableView::Send(uint16_t id, const std::vector<uint8_t>& body) {
  if (Frame() != nullptr) Frame()->SendGameMessage(id, body.data(), static_cast<uint16_t>(body.size()));
}

// Every play and every pass leaves through here; a pass is a null pointer with count 0. The
// buttons go at once, so the same turn is not answered again with them. Timer 2 is the one whose
// end makes OnCountdown pass, so it is set to 0 once an answer has been sent.
void LandlordTableView::SendPlay(const CardByte* cards, int32_t count) {
  Send(kMsgPlay, EncodePlay(GetOwnSeat(), cards, count));
  HideMaskButtons();
  if (Frame() != nullptr) Frame()->SetCountdown(2, 0);
}

// Asks the rules whether the raised cards may be played now. If the own seat made the last play it
// leads, and otherwise the cards have to beat last_play_. The result therefore depends on
// last_leader_ and last_play_ being updated together.
bool LandlordTableView::OwnPlayAllowed() const {
  CardByte raised[kMaxCards];
  const int32_t n = hands_[kOwn]->GetRaised(raised);
  return CanPlay(raised, n, last_leader_ == GetOwnSeat(), last_play_.data(), static_cast<int>(last_play_.size())) != 0;
}

void LandlordTableView::UpdatePlayButton() {
  if (buttons_[kButtonPlay]->IsVisible()) buttons_[kButtonPlay]->SetEnable(OwnPlayAllowed());
}

// --- messages ---

int LandlordTableView::OnGameLogicMsg(int32_t id, const void* data, int32_t size) {
  // The sign is tested before the cast, because a size of -1 would turn into a huge size_t.
  if (size < 0 || !IsAcceptedSize(id, static_cast<size_t>(size))) return 0;
  const auto* body = static_cast<const uint8_t*>(data);
  const size_t n = static_cast<size_t>(size);
  // A decoded message to its handler; 0 when the decoder refused it.
  auto handle = [](const auto& message, auto handler) {
    if (!message) return 0;
    handler(*message);
    return 1;
  };
  switch (id) {
    case kMsgFloatingText: return handle(DecodeFloatingText(body, n), [&](const auto& m) { OnFloatingText(m); });
    case kMsgShowStart: buttons_[kButtonStart]->Show(); return 1;
    case kMsgTableOptions: return handle(DecodeTableOptions(body, n), [&](int32_t options) { options_ = options; });
    case kMsgGameStart: OnGameStart(); return 1;
    case kMsgGameEnd: return handle(DecodeGameEnd(body, n), [&](const auto& m) { OnGameEnd(m); });
    case kMsgLandlord: return handle(DecodeLandlord(body, n), [&](const auto& m) { OnLandlord(m); });
    case kMsgClearPlays:
      for (CardArea* area : played_) area->Clear(true);
      // With the plays off the table there is nothing left to beat, so the stored play is
      // forgotten along with them.
      last_play_.clear();
      clock_->Hide();
      return 1;
    case kMsgSnapshot: return handle(DecodeSnapshot(body, n), [&](const auto& m) { OnSnapshot(m); });
    case kMsgPeekBottom: return handle(DecodePeekBottom(body, n), [&](const auto& m) { OnPeekBottom(m); });
    case kMsgPhase: return handle(DecodePhase(body, n), [&](uint8_t phase) { OnPhase(phase); });
    case kMsgTurn: return handle(DecodeTurn(body, n), [&](const auto& m) { OnTurn(m); });
    case kMsgCardPacket: return handle(DecodeCardPacket(body, n), [&](const auto& m) { OnCardPacket(m); });
    case kMsgPlay: return handle(DecodePlay(body, n), [&](const auto& m) { OnPlay(m); });
    case kMsgBid: return handle(DecodeBid(body, n), [&](const auto& m) { OnBid(m); });
    case kMsgRob: return handle(DecodeSeatWord(id, body, n), [&](const auto& m) { OnRob(m); });
    case kMsgDouble: return handle(DecodeSeatWord(id, body, n), [&](const auto& m) { OnDouble(m); });
    case kMsgMultiple: return handle(DecodeSeatWord(id, body, n), [&](const auto& m) { OnMultiple(m); });
    case kMsgShowCards: return handle(DecodeShowCards(body, n), [&](uint8_t seat) { OnShowCards(seat); });
    case kMsgScoreState: return handle(DecodeScoreState(body, n), [&](const auto& m) { OnScoreState(m); });
    case kMsgNothing: return 1;
    default: return 0;
  }
}

void LandlordTableView::OnPeekBottom(const PeekBottomMessage& m) {
  if (m.seat >= 3) return;
  engine::SeatPlayer* player = PlayerAt(PositionOf(m.seat));
  // The peek is only announced as text; the bottom cards on the table do not change.
  if (m.flag == 1 && player != nullptr) Say(games::FormatTemp("玩家 %s 瞄了眼底牌", player->name), 1);
}

// The text comes from a pool. If it cannot be added to the table it goes straight back; otherwise
// it stays a child until its move ends, when OnNotify removes and returns it. That needs the event
// target set here. The message is also written as a system line, even if no text could be had.
void LandlordTableView::OnFloatingText(const FloatingTextMessage& m) {
  uiFloatText* text = GetFloatText();
  if (text == nullptr) {
    engine::LogMessage(0, "不能获取浮动文本单元。");
  } else if (AddChild(text, 0, 0) == 0) {
    ReleaseFloatText(text);
  } else {
    text->SetEventTarget(this);
    text->SetFont(float_font_.get(), 0);
    text->SetText(m.text.c_str(), 1);
    text->SetTextColor(m.colour);
    // Mode 0 takes x and y as an offset from the centre of the table, any other mode as a
    // position.
    if (m.mode == 0) {
      text->CenterOn(this, m.x, m.y);
    } else {
      text->SetPosition(m.x, m.y);
    }
    // The target is counted from the place the text really got, whichever mode put it there: from
    // (400, 300), a dx of 0 and a dy of -60 lead to (400, 240).
    const POINT at = text->GetPosition();
    text->BringToFront();
    text->Start(at.x + m.dx, at.y + m.dy, m.steps);
  }
  Say(games::FormatTemp("【系统提示】%s", m.text.c_str()), 1);
}

void LandlordTableView::OnGameStart() {
  // Ends a wait for a player to start, so that later ticks of timer 1 are no longer read by
  // OnCountdown as that wait.
  start_wait_position_ = kNoPosition;
  buttons_[kButtonStart]->Hide();
  ResetTable();
  clock_->Hide();
  for (engine::GUI* sign : start_signs_) sign->Hide();
  Say("【系统提示】游戏开始", 1);
  PlayTableSound("game.snd_start");
}

// Result 0 is a scored end, 1 clears the table and 2 reports that the bidding failed. Any other
// value runs only the common steps before and after, which stop the turn, the countdown and the
// clock and offer the start button.
void LandlordTableView::OnGameEnd(const GameEndMessage& m) {
  Say("【系统提示】游戏结束", 1);
  PlayTableSound("game.snd_end");
  turn_seat_ = kNoPosition;
  if (m.result == 1) {
    ResetTable();
  } else if (m.result == 2) {
    Say("【系统提示】叫分失败，请重新开始!", 1);
  } else if (m.result == 0) {
    const bool wealth = (options_ & kWealthOption) != 0;
    EndPanel* panel = end_panels_[wealth ? 1 : 0];
    for (int seat = 0; seat < 3; ++seat) {
      // GetPlayer takes a seat, unlike PlayerAt, which takes a view position. For an empty seat
      // the row is still filled, with an empty name, but no score line is written.
      engine::SeatPlayer* player = Frame() != nullptr ? Frame()->GetPlayer(static_cast<uint8_t>(seat)) : nullptr;
      const char* name = player != nullptr ? player->name : "";
      panel->SetRow(seat, name, m.doubles[seat], wealth ? m.wealth_change[seat] : m.score_change[seat],
                    m.won[seat] > 0);
      if (name[0] != '\0') Say(games::FormatTemp("【系统提示】%s %d ", name, m.score_change[seat]), 1);
      if (seat == GetOwnSeat()) {
        if (m.wealth_change[seat] > 0) PlayTableSound("snd_win");
        if (m.wealth_change[seat] < 0) PlayTableSound("snd_lost");
      }
      if (player != nullptr) {
        player->scoreGained += m.score_change[seat];
        player->wealthGained += m.wealth_change[seat];
      }
      const int p = PositionOf(seat);
      if (p >= 0 && p < 3) hands_[p]->SetStep(20, 16);
    }
    if (Frame() != nullptr) Frame()->RefreshScoreList();
    // won is indexed by seat while the landlord is kept as a view position, so it is turned back
    // first. If either the landlord or the frame is missing, -1 makes the landlord count as not
    // having won.
    const int landlord_seat = landlord_position_ < 3 && Frame() != nullptr ? Frame()->ViewToSeat(landlord_position_) : -1;
    // The remainder keeps the index within the three entries whatever own seat is reported.
    panel->ShowResult(m.cards_shown != 0, m.won[GetOwnSeat() % 3] > 0,
                      landlord_seat >= 0 && landlord_seat < 3 && m.won[landlord_seat] > 0);
  }
  HideMaskButtons();
  if (Frame() != nullptr) Frame()->SetCountdown(1, 0);
  clock_->Hide();
  if (GetOwnRole() == 1 || GetOwnRole() == 2) buttons_[kButtonStart]->Show();
}

// Stores a full set of scores and rewrites the info line from them. Both callers reject seats of 3
// and above beforehand, and the seat is stored as a view position, which PlaceSigns needs.
void LandlordTableView::SetScores(uint8_t landlord_seat, int32_t base_score, int32_t base_wealth, int32_t bid,
                                  int32_t multiple) {
  landlord_position_ = static_cast<uint8_t>(PositionOf(landlord_seat));
  base_score_ = base_score;
  base_wealth_ = base_wealth;
  bid_ = bid;
  multiple_ = multiple;
  RewriteInfoLine();
}

void LandlordTableView::OnLandlord(const LandlordMessage& m) {
  // A landlord of no seat would stand at view position 0: the message is dropped.
  if (m.seat >= 3) return;
  SetScores(m.seat, m.base_score, m.base_wealth, m.bid, m.multiple);
  // The landlord opens the play, so it is recorded as the last leader with no cards to beat.
  // OwnPlayAllowed and the hints then treat its first turn as a free lead.
  last_leader_ = m.seat;
  turn_seat_ = kNoPosition;
  last_play_.clear();
  landlord_sign_->Show();
  bid_number_->SetFrame(bid_, 0);
  clock_->Hide();
  // Without an owner the clock is centred by the OnSize at the end.
  clock_->SetOwner(kNoPosition);
  OnSize(GetWidth(), GetHeight());
}

void LandlordTableView::OnScoreState(const ScoreState& m) {
  if (m.landlord >= 3) return;
  SetScores(m.landlord, m.base_score, m.base_wealth, m.bid, m.multiple);
  for (int seat = 0; seat < 3; ++seat) {
    const int p = PositionOf(seat);
    // A seat that has not doubled is skipped, which leaves its sign as it was; the signs are
    // hidden in ResetTable.
    if (m.doubled[static_cast<size_t>(seat)] == 0 || p < 0 || p >= 3) continue;
    double_signs_[p]->SetFrame(0, 0);
    double_signs_[p]->Show();
    double_signs_[p]->BringToFront();
  }
  landlord_sign_->Show();
  bid_number_->SetFrame(bid_, 0);
  OnSize(GetWidth(), GetHeight());
}

// Sets the whole table from one message: scores, bottom cards, hands, played cards, turn and
// leader. The cards come by seat, so each view position looks up its seat first; without a frame
// the position itself serves as the seat.
void LandlordTableView::OnSnapshot(const SnapshotMessage& m) {
  clock_->Hide();
  OnScoreState(m.score);
  const std::vector<CardByte> bottom = ToCards(std::vector<CardNumber>(m.bottom.begin(), m.bottom.end()));
  bottom_->SetCards(bottom.data(), 3, true);
  for (int p = 0; p < 3; ++p) {
    const int seat = Frame() != nullptr ? Frame()->ViewToSeat(p) : p;
    if (seat < 0 || seat >= 3) continue;
    std::vector<CardByte> hand = ToCards(m.hands[static_cast<size_t>(seat)]);
    SortByStrength(hand.data(), static_cast<int>(hand.size()));
    hands_[p]->SetStep(20, kDealStepY);
    hands_[p]->SetCards(hand.data(), static_cast<int32_t>(hand.size()), true);
    const std::vector<CardByte> played = ToCards(m.played[static_cast<size_t>(seat)]);
    played_[p]->SetCards(played.data(), static_cast<int32_t>(played.size()), true);
    if (p == kOwn) hands_[p]->Enable(GetOwnRole() != 3);
  }
  turn_seat_ = m.turn_seat;
  last_leader_ = m.leader;
  // The test protects the index. A leader of 3 or more means that no play stands, so last_play_
  // becomes empty.
  last_play_ = m.leader < 3 ? ToCards(m.played[m.leader]) : std::vector<CardByte>{};
  OnSize(GetWidth(), GetHeight());
}

void LandlordTableView::OnPhase(uint8_t phase) {
  // Values outside 1 to 5 become 0: phase 3 stays 3, phase 7 is stored as 0. It is set before
  // OnSize because PlaceSigns chooses between the bid number and the landlord signs by it.
  phase_ = phase >= 1 && phase <= 5 ? phase : 0;
  if (phase_ == 2) {
    bid_number_->Hide();
    RewriteInfoLine();
  }
  if (phase_ == 3 || phase_ == 4) {
    bid_number_->Hide();
    for (engine::GUI* sign : rob_signs_) sign->Hide();
  }
  OnSize(GetWidth(), GetHeight());
}

// Starts the turn of one seat: the clock moves to it, its former play is taken away and the
// buttons are set. turn_seat_ is stored even if the seat has no place on the table, and
// OnOwnHandRightClick relies on it.
void LandlordTableView::OnTurn(const TurnMessage& m) {
  turn_seat_ = m.seat;
  const int p = PositionOf(m.seat);
  if (p < 0 || p >= 3) return;
  const HWND window = engine::GetMainWindow();
  // The window is brought to the front only for the own turn, with the prompt setting at 1, and if
  // another window is in front.
  if (m.seat == GetOwnSeat() && settings_.window_prompt == 1 && window != 0 && GetForegroundWindow() != window) {
    SetForegroundWindow(window);
  }
  clock_->SetOwner(static_cast<uint8_t>(p));
  clock_->Show();
  clock_->SetSeconds(m.seconds);
  if (Frame() != nullptr) Frame()->SetCountdown(1, m.seconds);
  played_[p]->Clear(true);
  // A blocked turn still shows the clock and clears the old play, but the buttons and hints are
  // left alone.
  if (OwnTurnBlocked()) {
    OnSize(GetWidth(), GetHeight());
    return;
  }
  // One remaining card cannot beat a play of two or more cards, such as a pair. The wait is cut to
  // 2 seconds, and timer 2 then makes OnCountdown send the pass. This has to follow the settings
  // above, which it overrides.
  if (p == kOwn && last_play_.size() > 1 && hands_[kOwn]->GetChildCount() == 1 && last_leader_ != GetOwnSeat()) {
    if (Frame() != nullptr) {
      Frame()->SetCountdown(2, 2);
      Frame()->SetCountdown(1, 2);
    }
    clock_->SetSeconds(2);
  }
  // Bit b of each mask belongs to button b: a visible mask of 5 shows buttons 0 and 2. On another
  // player's turn they are all hidden, whatever the masks say.
  for (int b = 0; b < kButtonStart; ++b) {
    const bool visible = p == kOwn && ((m.visible >> b) & 1) != 0;
    buttons_[b]->SetVisible(visible);
    buttons_[b]->SetEnable(p == kOwn && ((m.enabled >> b) & 1) != 0);
  }
  // The rule check replaces the enabled bit of the play button, since it depends on the cards
  // raised at this moment.
  if (buttons_[kButtonPlay]->IsVisible()) {
    UpdatePlayButton();
    if (buttons_[kButtonHint]->IsVisible()) {
      const std::vector<CardByte> hand = hands_[kOwn]->GetCards();
      // A free lead passes no cards to beat, so the hints are for opening. Otherwise they are
      // built against the last play. PressButton takes them one after another until the next turn
      // builds them again.
      const bool free_lead = last_leader_ == GetOwnSeat();
      hints_.Build(hand.data(), static_cast<int>(hand.size()), free_lead ? nullptr : last_play_.data(),
                   free_lead ? 0 : static_cast<int>(last_play_.size()));
    }
  }
  OnSize(GetWidth(), GetHeight());
}

// Place 3 means the bottom cards and 0 to 2 a seat. The kind says what happens to a seat's hand: 0
// queues cards for dealing, 1 adds them at once, 2 removes them and 3 replaces the hand. Unknown
// places and kinds are reported as text and change nothing.
void LandlordTableView::OnCardPacket(const CardPacketMessage& m) {
  const std::vector<CardByte> cards = ToCards(m.cards);
  if (m.place == 3) {
    bottom_->SetCards(cards.data(), static_cast<int32_t>(cards.size()), true);
    OnSize(GetWidth(), GetHeight());
    return;
  }
  if (m.place > 3) {
    Say(games::FormatTemp("收到未知位置%d牌数据包", m.place), 1);
    return;
  }
  if (m.kind > 3) {
    Say(games::FormatTemp("收到未知类型%d牌数据包", m.kind), 1);
    return;
  }
  const int p = PositionOf(m.place);
  if (p < 0 || p >= 3) return;
  CardArea* hand = hands_[p];
  if (m.kind == 0) {
    engine::SeatPlayer* player = PlayerAt(p);
    for (CardByte card : cards) {
      CardElement* element = GetOneCard(this, card);
      // If no element can be had, that card is left out and the others are still queued.
      if (element == nullptr) continue;
      element->set_destination(static_cast<uint8_t>(p));
      // The hand does not grow yet; DealStep moves the queued elements over, one for each update.
      deal_queues_[p].push_back(element);
      Say(games::FormatTemp("给%s动画添加%s", player != nullptr ? player->name : "", GetCardName(card).c_str()), 1);
    }
  } else if (m.kind == 1) {
    hand->AddCards(cards.data(), static_cast<int32_t>(cards.size()), false);
    SortHand(p);
  } else if (m.kind == 2) {
    hand->RemoveCards(cards.data(), static_cast<int32_t>(cards.size()), false);
  } else {
    std::vector<CardByte> plain = cards;
    // The raised mark is cleared so that the new hand starts with no card selected.
    for (CardByte& c : plain) c &= static_cast<CardByte>(~kCardRaised);
    SortByStrength(plain.data(), static_cast<int>(plain.size()));
    hand->SetCards(plain.data(), static_cast<int32_t>(plain.size()), false);
  }
  hand->SetStep(20, kDealStepY);
  OnSize(GetWidth(), GetHeight());
  PlayTableSound("snd_cards");
  if (p == kOwn) hand->Enable(GetOwnRole() != 3);
}

// Deals one card to each position per update, and only while all three queues hold one, so the
// hands grow in step: queues of 17 cards each are dealt in 17 updates. The check of all queues
// comes first because front() on an empty queue is not allowed.
void LandlordTableView::DealStep() {
  for (const auto& queue : deal_queues_) {
    if (queue.empty()) return;
  }
  for (int p = 0; p < 3; ++p) {
    CardElement* card = deal_queues_[p].front();
    deal_queues_[p].pop_front();
    if (CardRank(card->card()) == 2) Say("拿到2了", 1);
    hands_[p]->AddCard(card, true);
    // The hand is sorted once, after its last queued card; until then the cards stay in the order
    // of dealing.
    if (deal_queues_[p].empty()) SortHand(p);
  }
  OnSize(GetWidth(), GetHeight());
}

// Shows a play and records it as the one to beat. Cards leave the hand and appear in the played
// area in the same step, and OnSize then updates the count.
void LandlordTableView::OnPlay(const PlayMessage& m) {
  if (m.seat >= 3) return;
  const int p = PositionOf(m.seat);
  if (p < 0 || p >= 3) return;
  const std::vector<CardByte> cards = ToCards(m.cards);
  // No cards means a pass. last_play_ and last_leader_ stay as they are, so the next player still
  // has to beat the same cards.
  if (cards.empty()) {
    PlayTableSound("game.snd_pass");
    return;
  }
  last_play_ = cards;
  last_leader_ = m.seat;
  // Lowering first drops a selection the player had made, so the cards left in the hand lie flat.
  hands_[p]->LowerAll(false);
  hands_[p]->RemovePlayed(cards.data(), static_cast<int32_t>(cards.size()), false);
  played_[p]->SetCards(cards.data(), static_cast<int32_t>(cards.size()), true);
  OnSize(GetWidth(), GetHeight());
  engine::SeatPlayer* player = PlayerAt(p);
  // The voice depends on the cards and the player's gender. The random source is passed in, so the
  // choice among variants stays with the caller; a bomb adds a second sound.
  const PlayVoice voice = VoiceOfPlay(cards.data(), static_cast<int>(cards.size()), player != nullptr ? player->gender : 0,
                                      [](int low, int high) { return engine::RandomInt(low, high); });
  PlayTableSound(voice.name);
  if (voice.bomb) PlayTableSound("game.snd_tomb");
}

void LandlordTableView::OnBid(const SeatValueMessage& m) {
  // The value indexes the four bid words, so 4 and above must be refused here; value 2 speaks
  // "2fen" in the voice family of the player.
  if (m.seat >= 3 || m.value >= 4) return;
  const int p = PositionOf(m.seat);
  // Stored as the last bidder, so that PlaceSigns puts the bid number beside this player.
  // OnLandlord later overwrites it with the real landlord.
  landlord_position_ = static_cast<uint8_t>(p);
  bid_ = m.value;
  multiple_ = 1;
  bid_number_->SetFrame(bid_, 0);
  bid_number_->Show();
  static const char* const kWords[4] = {"bujiao", "1fen", "2fen", "3fen"};
  engine::SeatPlayer* player = PlayerAt(p);
  PlayTableSound(std::string(VoiceFamily(player != nullptr ? player->gender : 0)) + kWords[m.value]);
  OnSize(GetWidth(), GetHeight());
}

void LandlordTableView::OnRob(const SeatValueMessage& m) {
  if (m.seat >= 3) return;
  const int p = PositionOf(m.seat);
  if (p < 0 || p >= 3) return;
  rob_signs_[p]->SetFrame(m.value != 0 ? 1 : 0, 0);
  rob_signs_[p]->Show();
  engine::SeatPlayer* player = PlayerAt(p);
  // The words are spoken only when the draw is even, so some calls stay silent while the sign is
  // always shown.
  if (engine::RandomInt(0, 10) % 2 == 0) {
    PlayTableSound(std::string(VoiceFamily(player != nullptr ? player->gender : 0)) + (m.value != 0 ? "jiao" : "bujiao"));
  }
}

void LandlordTableView::OnDouble(const SeatValueMessage& m) {
  if (m.seat >= 3) return;
  const int p = PositionOf(m.seat);
  if (p < 0 || p >= 3) return;
  // Only a real doubling shows the sign. A refusal, value 0, leaves it as it is and plays the pass
  // sound below.
  if (m.value > 0) {
    double_signs_[p]->SetFrame(0, 0);
    double_signs_[p]->Show();
    double_signs_[p]->BringToFront();
  }
  RewriteInfoLine();
  OnSize(GetWidth(), GetHeight());
  if (m.value >= 1) {
    engine::SeatPlayer* player = PlayerAt(p);
    if (engine::RandomInt(0, 10) % 2 == 0) {
      PlayTableSound(std::string(VoiceFamily(player != nullptr ? player->gender : 0)) +
                     (p == landlord_position_ ? "oppose" : "double"));
    }
  } else {
    PlayTableSound("game.snd_pass");
  }
}

void LandlordTableView::OnMultiple(const SeatValueMessage& m) {
  // Any value above 0 restarts the animation from its beginning, so a second doubling in quick
  // succession is seen too. OnNotify hides the picture when the animation ends.
  if (m.value > 0) {
    double_animation_->Show();
    double_animation_->BringToFront();
    double_animation_->PlayAnimationFromStart(1, 1, 0);
  }
  multiple_ = m.value;
  RewriteInfoLine();
  OnSize(GetWidth(), GetHeight());
}

void LandlordTableView::OnShowCards(uint8_t seat) {
  if (seat >= 3) return;
  const int p = PositionOf(seat);
  // The opened hand is spread wider, with a second step of 16 in place of 10. The own hand keeps
  // its spacing, as its owner sees it anyway.
  if (p != kOwn && p >= 0 && p < 3) hands_[p]->SetStep(20, 16);
  OnSize(GetWidth(), GetHeight());
  engine::SeatPlayer* player = PlayerAt(p);
  PlayTableSound(std::string(VoiceFamily(player != nullptr ? player->gender : 0)) + "mingpai");
}

int LandlordTableView::OnUpdate(float seconds) {
  DealStep();
  return GameLogicArea::OnUpdate(seconds);
}

// --- events and own actions ---

void LandlordTableView::OnNotify(engine::GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam) {
  const int32_t state = static_cast<int32_t>(wparam);
  if (code == kNotifyDialogClosed && sender == settings_dialog_) {
    // The word has the layout that ShowSettings gave the dialog through FlagWord. The changes act
    // at once on sound and window, and reach the file when the view is destroyed.
    settings_.ApplyFlagWord(static_cast<uint32_t>(wparam));
    engine::SetSoundOn(settings_.sound);
    ApplyTopmost(settings_.topmost);
  } else if (code == kNotifyDialogClosed && sender == quit_dialog_) {
    // Only the answer 1 leaves the table; this completes the quit that ConfirmQuit held back.
    if (wparam == 1 && Frame() != nullptr) Frame()->Quit();
  } else if (code == engine::kNotifyButtonClick) {
    for (int b = 0; b < kButtonCount; ++b) {
      if (sender == buttons_[b]) PressButton(b);
    }
  } else if (code == kNotifyCardSelection && sender == hands_[kOwn]) {
    // GetRaised with null only counts. With exactly two raised cards, CompleteChain works on a
    // copy of the hand, so its result counts only once SetCards has put it back. The play button
    // is checked afterwards, against the final selection.
    if (hands_[kOwn]->GetRaised(nullptr) == 2) {
      std::vector<CardByte> cards = hands_[kOwn]->GetCards();
      CompleteChain(cards.data(), static_cast<int>(cards.size()));
      hands_[kOwn]->SetCards(cards.data(), static_cast<int32_t>(cards.size()), true);
    }
    UpdatePlayButton();
    PlayTableSound("game.snd_selected");
  } else if (code == kNotifyHandRightClick && sender == hands_[kOwn]) {
    OnOwnHandRightClick();
  } else if (code == engine::kNotifyMoveFinished && sender != nullptr && sender->IsKindOf(&uiFloatText::kTypeInfo)) {
    auto* text = static_cast<uiFloatText*>(sender);
    // The text returns to the pool only once it has really left the table, so an element that is
    // still a child is never handed out again.
    if (RemoveChild(text, 0) != nullptr) ReleaseFloatText(text);
  } else if (code == kNotifyCardMoved && sender != nullptr && sender->IsKindOf(&CardElement::kTypeInfo)) {
    // A card that flew over the table lands in the hand it was heading for.
    Resume();
    auto* card = static_cast<CardElement*>(sender);
    const uint8_t to = card->destination();
    // Only a card lying directly on the table is moved, not one that already belongs to a hand. It
    // is removed here before the hand takes it, so it never has two parents.
    if (card->GetParent() == this && to < 3 && RemoveChild(card, 0) != nullptr) {
      hands_[to]->AddCard(card, true);
      LayoutPosition(to);
    }
  } else if (code == engine::kNotifyAnimationEnd) {
    Resume();
    if (sender == double_animation_) double_animation_->Hide();
  } else if (code == engine::kNotifyLButton && sender == buttons_[kButtonHint] && (state == 1 || state == 3)) {
    PressButton(kButtonHint);
  }
  (void)lparam;
}

// Carries out a button's action for clicks as well as for the hint and right-click shortcuts,
// which call it directly.
void LandlordTableView::PressButton(int button) {
  const uint8_t seat = GetOwnSeat();
  switch (button) {
    case kButtonStart:
      start_wait_position_ = kNoPosition;
      if (Frame() != nullptr) Frame()->SetCountdown(1, 0);
      ResetTable();
      if (Frame() != nullptr) Frame()->SendReady();
      buttons_[kButtonStart]->Hide();
      return;
    case kButtonShowCards:
      Send(kMsgShowCards, EncodeShowCards(seat));
      // Disabled rather than hidden, because the turn goes on and the other buttons stay in use.
      buttons_[kButtonShowCards]->SetEnable(0);
      return;
    case kButtonPass:
      SendPlay(nullptr, 0);
      return;
    case kButtonPlay: {
      CardByte raised[kMaxCards];
      const int32_t n = hands_[kOwn]->GetRaised(raised);
      // The rules are asked again at the moment of sending, so the button's state is not relied
      // on. A refused play sends nothing, and the player can choose again.
      if (!OwnPlayAllowed()) {
        Say("【系统提示】出的牌不符合规则", 1);
        return;
      }
      SendPlay(raised, n);
      return;
    }
    case kButtonHint: {
      const HintUnit* unit = hints_.Next();
      // When there is no hint to offer, the button passes.
      if (unit == nullptr) {
        SendPlay(nullptr, 0);
        return;
      }
      hands_[kOwn]->RaiseCards(unit->cards, unit->size);
      // No further check is made: the hints were built in OnTurn against the play that has to be
      // beaten.
      buttons_[kButtonPlay]->SetEnable(1);
      return;
    }
    case kButtonNoBid:
    case kButtonBidOne:
    case kButtonBidTwo:
    case kButtonBidThree:
      // The bid is the distance from the no-bid button: the two-point button gives 2 and no bid
      // gives 0. The four constants must therefore stay consecutive and in this order.
      Send(kMsgBid, EncodeBid(seat, static_cast<uint8_t>(button - kButtonNoBid)));
      HideMaskButtons();
      return;
    case kButtonNoRob:
    case kButtonRob:
      Send(kMsgRob, EncodeSeatWord(seat, button == kButtonRob ? 1 : 0));
      HideMaskButtons();
      return;
    case kButtonNoDouble:
    case kButtonDouble:
      Send(kMsgDouble, EncodeSeatWord(seat, button == kButtonDouble ? 1 : 0));
      HideMaskButtons();
      return;
    default:
      return;
  }
}

// A shortcut on the own hand during the own turn: it plays if the selection is allowed, and
// otherwise passes. Passing needs another player's lead and no raised card, so a half-made
// selection is never lost to a pass, and a leader, who must play, does not pass.
void LandlordTableView::OnOwnHandRightClick() {
  if (turn_seat_ != GetOwnSeat() || !buttons_[kButtonPlay]->IsVisible()) return;
  if (buttons_[kButtonPlay]->IsEnabled()) {
    PressButton(kButtonPlay);
  } else if (last_leader_ != GetOwnSeat() && hands_[kOwn]->GetRaised(nullptr) == 0) {
    PressButton(kButtonPass);
  }
}

// --- the frame's questions ---

int LandlordTableView::LoadMagicList() {
  magic_shows_ = LoadMagicShows(ClientPath("swf/list.xml").c_str());
  return 1;
}

// Returning 0 holds the quit back while the dialog asks; a confirmed answer then quits through
// OnNotify. Roles other than 1 and 2, or a table without a running game, may leave at once.
int LandlordTableView::ConfirmQuit() {
  if ((GetOwnRole() == 1 || GetOwnRole() == 2) && Frame() != nullptr && Frame()->IsGameOn() != 0) {
    quit_dialog_->CenterOn(this, 0, 0);
    quit_dialog_->ShowText("游戏中退出将扣分，确认退出吗？");
    return 0;
  }
  return 1;
}

void LandlordTableView::ShowSettings() { settings_dialog_->ShowSettings(settings_.FlagWord()); }

void LandlordTableView::OpenUrl(const char* text) {
  // ShellExecuteA would open a program or a file just as readily as a page, so text that is not a
  // web address must be stopped before it.
  if (text == nullptr || !platform::CheckWebAddress(text)) {
    engine::LogMessage(0, "OpenUrl refused: not a web address");
    return;
  }
  ShellExecuteA(engine::GetMainWindow(), "open", text, nullptr, nullptr, SW_SHOWNORMAL);
}

void LandlordTableView::PlayMagicShow(int32_t from, int32_t to, int32_t command) {
  const MagicShow* show = FindMagicShow(magic_shows_, command);
  // An unknown command or a position outside 0 to 2 ends here, before the arrays are indexed.
  if (show == nullptr || from < 0 || from >= 3 || to < 0 || to >= 3) return;
  engine::SeatPlayer* sender = PlayerAt(from);
  engine::SeatPlayer* target = PlayerAt(to);
  const char* sender_name = sender != nullptr ? sender->name : "";
  const char* target_name = target != nullptr ? target->name : "";
  // The path flies from the sender's name box to the middle of the target's player.
  const MagicPlayer* player = magic_players_[to];
  const POINT at = player->GetPosition();
  magic_path_->SetPosition(infos_[from]->GetPosition());
  magic_path_->Show();
  // Half the difference in size centres the flying picture: with a player at x 400 that is 200
  // wide and a picture 26 wide, the target is 400 + 87 = 487.
  magic_path_->MoveLinear(at.x + (player->GetWidth() - magic_path_->GetWidth()) / 2,
                          at.y + (player->GetHeight() - magic_path_->GetHeight()) / 2, 10, 0);
  // The temporary path string lives until the end of this statement, so Play gets a valid pointer
  // but must not need it afterwards.
  magic_players_[to]->Play(ClientPath(show->file.c_str()).c_str(), 1, 1, 0);
  if (from == to) {
    Say(games::FormatTemp("%s使用魔法秀：%s", sender_name, show->contents.c_str()), 5);
  } else {
    Say(games::FormatTemp("%s对%s使用魔法秀：%s", sender_name, target_name, show->contents.c_str()), 5);
  }
}

// Redraws one view position after its player changed. A player with a name replaces the waiting
// picture by the info box. Otherwise the place is emptied of cards, signs and magic show, and the
// waiting picture returns.
void LandlordTableView::OnSeatChanged(int32_t position, int32_t) {
  if (position < 0 || position >= 3) return;
  engine::SeatPlayer* player = PlayerAt(position);
  PlayerInfo* info = infos_[position];
  if (player != nullptr && player->name[0] != '\0') {
    info->SetPlayer(player->name);
    info->SetNameColour(player->status == 2 || player->status == 3 ? 0xFFFFFFFF : 0xFFC6CFAD);
    info->Show();
    waiting_[position]->Hide();
    waiting_[position]->StopAnimation();
    start_signs_[position]->SetVisible(player->status == 2);
    if (player->status == 2) start_signs_[position]->BringToFront();
  } else {
    hands_[position]->Clear(true);
    played_[position]->Clear(true);
    info->SetCount(0, Frame() != nullptr && Frame()->IsGameOn() != 0);
    info->Hide();
    waiting_[position]->Show();
    waiting_[position]->PlayAnimation(-1, 1, 0);
    // The first frame is drawn at random, so several empty places need not move alike.
    waiting_[position]->SetFrame(engine::RandomInt(0, 4), 0);
    start_signs_[position]->Hide();
    double_signs_[position]->Hide();
    magic_players_[position]->Stop();
    if (position == landlord_position_) landlord_sign_->Hide();
    // The player being waited for has gone, so the wait ends here; otherwise its countdown would
    // run on for an empty place.
    if (position == start_wait_position_) {
      if (Frame() != nullptr) Frame()->SetCountdown(1, 0);
      clock_->Hide();
      start_wait_position_ = kNoPosition;
    }
  }
  LayoutPosition(position);
}

void LandlordTableView::StartWaitCountdown(int32_t position, int32_t seconds) {
  // A repeated request for the same position is ignored, so it cannot start the countdown afresh.
  if (position == start_wait_position_) return;
  start_wait_position_ = static_cast<uint8_t>(position);
  if (Frame() != nullptr) Frame()->SetCountdown(1, seconds);
}

// Timer 1 serves two purposes: while start_wait_position_ is below 3 it counts the wait for that
// player to start, and otherwise it only feeds the clock of the current turn. Timer 2 passes for
// the own player when it reaches 0.
void LandlordTableView::OnCountdown(int32_t timer, int32_t remaining) {
  if (timer == 1 && start_wait_position_ < 3) {
    if (remaining == 0) {
      // Running out of time makes the own player leave the table; for another player only a notice
      // appears.
      if (start_wait_position_ == kOwn) {
        if (Frame() != nullptr) Frame()->Quit();
      } else {
        clock_->Hide();
        engine::SeatPlayer* player = PlayerAt(start_wait_position_);
        Say(games::FormatTemp("【系统提示】%s 在规定时间内未开始游戏！", player != nullptr ? player->name : ""), 1);
      }
      start_wait_position_ = kNoPosition;
      return;
    }
    if (remaining == 10) {
      // At 10 seconds the clock moves to the player being waited for, and OnSize is needed to put
      // it there.
      clock_->SetOwner(start_wait_position_);
      OnSize(GetWidth(), GetHeight());
      if (start_wait_position_ == kOwn) {
        Say("【系统提示】请在10秒钟内点击开始按钮，倒计时结束后将自动退出游戏！", 1);
      }
    }
    clock_->SetSeconds(remaining);
  } else if (timer == 1) {
    clock_->SetSeconds(remaining);
  } else if (timer == 2 && remaining == 0) {
    SendPlay(nullptr, 0);
  }
}

}  // namespace doudizhu
