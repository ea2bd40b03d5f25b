/*
 * Builds the two-player table view, lays out its controls and answers player and countdown events
 * from the framework. OnCreate makes the children first and sets created_ last; the layout and the
 * player events test that flag before they touch a control. Seats have a server number and a view
 * number: arrays are indexed by the view number, where 1 is the own side at the bottom and 0 the
 * opponent at the top. A resize runs LayoutTable, which restyles the tile areas, places both seats
 * and then the buttons that depend on them. OnUpdate drives the deal animation and the delayed
 * discards.
 */
#include "mahjong/table/mahjong_game_area.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/file/paths.h"
#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/clock.h"
#include "frame/core/players.h"
#include "frame/framework/game_framework.h"
#include "frame/framework/game_hooks.h"
#include "frame/framework/rich_view.h"
#include "mahjong/table/action_bar.h"
#include "mahjong/table/angle_label.h"
#include "mahjong/table/claim_choice_list.h"
#include "mahjong/table/hand_result_panel.h"
#include "mahjong/table/last_tile_panel.h"
#include "mahjong/table/selection_band.h"
#include "mahjong/table/status_panels.h"
#include "mahjong/table/table_dialogs.h"
#include "mahjong/table/table_pools.h"
#include "mahjong/table/tile_skins.h"
#include "mahjong/table/tile_words.h"
#include "mahjong/table/tip_panel.h"

namespace mahjong {

namespace {

// Someone in this state can share a seat number with the player being watched, so code that looks
// for the seated player has to test the state as well as the seat.
constexpr uint16_t kLookerOn = 5;
constexpr uint16_t kReady = 2;
constexpr uint32_t kEnterColour = 0xC01489u;
constexpr uint32_t kNoticeColour = 0xFF00FFu;
constexpr int kTurnCountdown = 1;
constexpr int kAutoPlayCountdown = 15;
// Compared with the framework's width, not the view's. It is separate from the limits in
// GetTileSizeKind: a window of 1005 by 700 is wide but still uses tile size kind 2.
constexpr int32_t kWideWindow = 1000;
// The own hand is centred as if it held this many tiles, so its left edge doesn't move when the
// number of tiles changes.
constexpr int kFullHand = 14;

const char* const kBackgroundLooks[9] = {"game.GameBack_TL", "game.GameBack_TC", "game.GameBack_TR",
                                         "game.GameBack_CL", "game.GameBack_CC", "game.GameBack_CR",
                                         "game.GameBack_BL", "game.GameBack_BC", "game.GameBack_BR"};

uint32_t GetTick() { return static_cast<uint32_t>(GetTickCount()); }

}  // namespace

MahjongGameArea::MahjongGameArea() {
  // OnUpdate flushes a discard for each running timer that has expired, so both start out stopped.
  pendingTimer_[0].Stop();
  pendingTimer_[1].Stop();
}

MahjongGameArea::~MahjongGameArea() {
  // Settings are loaded only once creation has succeeded. Saving after a failed creation would
  // store values that were never loaded.
  if (created_) SaveSettings();
  // The children go with the element; the pools they drew from are drained.
  RemoveAllChildren(TRUE);
  DrainTileSpritePool();
}

// --- creation ---

template <class T>
T* MahjongGameArea::AddControl(T* raw, const char* name, const char* look, bool visible, bool enabled) {
  // Takes ownership of raw at once, so callers can pass a plain new and must not delete it. A null
  // result means creation failed.
  T* control = engine::AdoptChild(this, std::unique_ptr<T>(raw),
                                  [&](T& e) { return e.Create(name, 1, 1, this, 0) != FALSE; });
  if (control == nullptr) return nullptr;
  // A null look leaves the control without a picture; actionPicture_, for instance, gets its look
  // each time an action is shown.
  if (look) AttachLook(control, look);
  control->Show(visible ? TRUE : FALSE);
  control->Enable(enabled ? TRUE : FALSE);
  return control;
}

engine::GUI* MahjongGameArea::AddPicture(const char* name, const char* look, bool visible, bool enabled) {
  return AddControl(new engine::GUI, name, look, visible, enabled);
}

engine::uiButton* MahjongGameArea::AddButton(const char* name, const char* style) {
  // The position 0, 0 is provisional: LayoutTable and PlaceButtons move the buttons once the view
  // has a size.
  engine::uiButton* button = NewButton(this, name, style, 0, 0);
  if (button) button->Show(FALSE);
  return button;
}

// Stops at the first control that can't be made, and OnCreate then fails. Controls made before
// that point stay attached until the destructor removes all children.
bool MahjongGameArea::CreateControls() {
  for (int i = 0; i < 9; ++i)
    if (!(background_[i] = AddPicture("游戏区背景", kBackgroundLooks[i], true, false))) return false;
  // LayoutTable stretches piece 4 over the whole view, so it has to lie behind everything else.
  background_[4]->MoveToBack();
  if (!(logo_ = AddPicture("GameLogo", "game.GameLogo", true, false))) return false;
  if (!(cover_ = AddControl(new SelectionBandLayer, "Cover", nullptr, false, true))) return false;
  for (auto& label : nameLabel_)
    if (!(label = AddControl(new AngleLabel, "Name", nullptr, true, false))) return false;
  for (auto& sign : startSign_)
    if (!(sign = AddPicture("开始标志", "game.StartSign", false, false))) return false;
  for (auto& sign : seatWindSign_)
    if (!(sign = AddPicture("门风", "game.MenFeng", false, false))) return false;
  const char* const dieNames[2] = {"骰子0", "骰子1"};
  for (int i = 0; i < 2; ++i)
    if (!(die_[i] = AddPicture(dieNames[i], nullptr, false, true))) return false;
  if (!(clock_ = AddControl(new ClockPanel, "时钟", nullptr, false, false))) return false;
  clock_->SetAspect(1);
  if (!(startButton_ = AddButton("开始按钮", "game.buttonstart"))) return false;
  if (!(startSortButton_ = AddButton("开始排序", "game.buttonstartorder"))) return false;
  if (!(endSortButton_ = AddButton("结束排序", "game.buttonendorder"))) return false;
  if (!(throwDiceButton_ = AddButton("掷骰子", "game.ButtonThrowChip"))) return false;
  if (!(actionBar_ = AddControl(new ActionBar, "行牌面版", nullptr, false, true))) return false;
  if (!(exitPanel_ = AddControl(new TableMessageBox, "退出面版", nullptr, false, true))) return false;
  if (!(noticePanel_ = AddControl(new TableMessageBox, "提示面版", nullptr, false, true))) return false;
  if (!(claimList_ = AddControl(new ClaimChoiceList, "供选吃碰杠麻将列表", nullptr, false, true))) return false;
  for (int v = 0; v < 2; ++v) {
    if (!(wall_[v] = AddControl(new WallArea, "麻将牌墙", nullptr, true, false))) return false;
    wall_[v]->SetDirection(GetSeatDirection(v));
  }
  for (auto& pile : discardPile_)
    if (!(pile = AddControl(new DiscardPile(TRUE), "出的麻将", nullptr, true, false))) return false;
  // Only the own hand, view seat 1, is enabled; the opponent's row is for display.
  for (int v = 0; v < 2; ++v)
    if (!(handArea_[v] = AddControl(new HandArea(TRUE, FALSE), "玩家麻将", nullptr, true, v == 1))) return false;
  HandArea* own = handArea_[1];
  // Drag previews are made only for the two rows of the own hand, and creation fails without them.
  if (!own->GetConcealedRow()->EnsureDragPreview() || !own->GetDrawnRow()->EnsureDragPreview()) return false;
  own->GetConcealedRow()->ShowSeparator(TRUE);
  for (auto& row : flowerArea_)
    if (!(row = AddControl(new HandRow(TRUE), "花", nullptr, false, false))) return false;
  for (auto& sign : bankerSign_)
    if (!(sign = AddPicture("庄家标志", "game.bankersign", false, false))) return false;
  for (auto& sign : waitSign_)
    if (!(sign = AddPicture("听牌标志", "game.waitsign", false, false))) return false;
  for (auto& tile : showingTile_)
    if (!(tile = AddControl(new ShowingTile, "出的麻将", nullptr, false, false))) return false;
  if (!(actionPicture_ = AddPicture("具体的行牌动作", nullptr, false, false))) return false;
  // Makes a hidden, disabled label from the shared look game.Others, each with its own rectangle.
  auto cut = [this](const char* name, int32_t x, int32_t y, int32_t w, int32_t h) -> engine::GUI* {
    engine::GUI* label = engine::AdoptChild(this, std::make_unique<engine::GUI>(), [&](engine::GUI& e) {
      return e.CreateWithTexture(name, "game.Others", x, y, w, h, this, 0) != FALSE;
    });
    if (label == nullptr) return nullptr;
    label->Show(FALSE);
    label->Enable(FALSE);
    return label;
  };
  if (!(exchangeWaitLabel_ = cut("等待换牌", 339, 298, 209, 23))) return false;
  if (!(autoPlayLabel_ = cut("以下为自动摸打", 346, 274, 185, 23))) return false;
  if (!(exchangeButton_ = AddButton("换牌按钮", "game.buttonchangecard"))) return false;
  if (!(resultPanel_ = AddControl(new HandResultPanel, "结算面版", nullptr, false, true))) return false;
  resultPanel_->SetDraggable(TRUE);
  if (!(settingsPanel_ = AddControl(new SetupPanel, "设置面版", nullptr, false, true))) return false;
  settingsPanel_->SetDraggable(TRUE);
  if (!(trustPanel_ = AddControl(new TrustMarker, "托管", nullptr, false, true))) return false;
  for (auto& tip : tipBubble_)
    if (!(tip = AddControl(new TipPanel, "托管", nullptr, false, false))) return false;
  if (!(sortReminder_ = AddPicture("Remind", "game.RemindSort", false, false))) return false;
  for (auto& sign : waitOrderSign_)
    if (!(sign = AddPicture("先听后听", "game.waitorder", false, false))) return false;
  if (!(seaBottomDialog_ = AddControl(new LastTilePanel, "海底捞月对话框", nullptr, false, true))) return false;
  return true;
}

BOOL MahjongGameArea::OnCreate(int32_t width, int32_t height) {
  if (!GameArea::OnCreate(width, height)) return FALSE;
  if (frame::GetGameFramework(&framework_) != 0 || framework_ == nullptr) return FALSE;
  // Key presses reach the view.
  SetShellRole(engine::kRoleFocus);
  ReadHelpAddress();
  // The skins are loaded before any control exists, so a failure here ends creation with only a
  // log line.
  if (!LoadTileSkins()) {
    engine::WriteLog(0, "错误 : 麻将脚本加载失败!");
    return FALSE;
  }
  gameState_.SetRuleOptions(MahjongRuleOptions{});
  if (!CreateControls()) return FALSE;
  // Raised once all children exist, so that controls made later don't cover them. Each call puts
  // its control above the earlier ones: the action picture ends above the clock, and the seat
  // signs of the next loop above both.
  for (engine::GUI* top : {exchangeWaitLabel_, static_cast<engine::GUI*>(clock_), autoPlayLabel_, actionPicture_})
    top->BringToFront();
  for (int v = 0; v < 2; ++v) {
    startSign_[v]->BringToFront();
    bankerSign_[v]->BringToFront();
    waitSign_[v]->BringToFront();
  }
  // Set before the settings are loaded and the window is maximized, because OnSize skips the
  // layout while this is false and a resize from that request would be lost.
  created_ = true;
  LoadSettings();
  // The window starts maximized when the setting asks for it.
  if (settings_.screen != 0) framework_->OnControlEvent(528, 0, 0, "Button", 0, "KW_TITLE_BAR_BTN_MAXIMIZE");
  return TRUE;
}

// --- frame and input ---

BOOL MahjongGameArea::OnUpdate(float seconds) {
  // One clock reading serves the deal and both timers, so everything in a frame is judged at the
  // same moment.
  const uint32_t now = GetTick();
  deal_.Tick(now, *this);
  for (int v = 0; v < 2; ++v) {
    // The tile shown large is hidden first and the pending discard of that seat is then flushed.
    // The two seats run independently, so both can expire in one frame.
    if (!pendingTimer_[v].IsRunning() || !pendingTimer_[v].Expired(now)) continue;
    if (showingTile_[v]) showingTile_[v]->Show(FALSE);
    FlushDiscard(v);
  }
  return GameArea::OnUpdate(seconds);
}

void MahjongGameArea::OnKey(UINT key, LPARAM lparam, BOOL down) {
  if (key == 0x20 && down && framework_) framework_->ShowSystemText(0xFFFFFFFFu, "VK_SPACE");
  GameArea::OnKey(key, lparam, down);
}

// Limits the dragged position so that part of the child always stays in reach. The bounds are in
// screen coordinates. For a child 400 wide in a view 1000 wide at screen x 0, x is held between
// -290 and 900, which leaves 110 pixels visible at the left and 100 at the right. The upper limits
// are applied last and win if the two conflict. The base class gets the corrected point.
void MahjongGameArea::OnChildDragging(engine::GUI* sender, POINT* p) {
  if (sender && p) {
    const int32_t left = GetScreenX(), top = GetScreenY();
    const int32_t w = sender->GetWidth(), h = sender->GetHeight();
    p->x = std::max<int32_t>(p->x, left - w * 3 / 4 + 10);
    p->y = std::max<int32_t>(p->y, top - h * 3 / 4);
    p->x = std::min<int32_t>(p->x, left + GetWidth() - w / 4);
    p->y = std::min<int32_t>(p->y, top + GetHeight() - h / 4 - 10);
  }
  GameArea::OnChildDragging(sender, p);
}

// --- layout ---

int32_t MahjongGameArea::FrameworkWidth() {
  // Before the framework is known the view's own size stands in for the window's.
  return framework_ ? framework_->GetWidth() : GetWidth();
}

int32_t MahjongGameArea::FrameworkHeight() {
  return framework_ ? framework_->GetHeight() : GetHeight();
}

uint8_t MahjongGameArea::GetTileSizeKind() {
  // Both limits must be met: 1200 by 700 gives kind 2 because of the height alone.
  return FrameworkWidth() >= 1014 && FrameworkHeight() >= 758 ? 1 : 2;
}

void MahjongGameArea::OnSize(int32_t width, int32_t height) {
  GameArea::OnSize(width, height);
  // Sizes that arrive during creation are passed to the base class only, since LayoutTable uses
  // the controls without null checks.
  if (created_) LayoutTable(width, height);
}

// The order of the steps matters. The tile areas are restyled before the seats are placed, because
// positions are worked out from the current sizes, and PlaceButtons comes after the seats because
// it reads the own hand's position.
void MahjongGameArea::LayoutTable(int32_t W, int32_t H) {
  // The frame of nine pieces: corners, stretched edges, the centre under all.
  engine::GUI* const* b = background_;
  const int32_t lw = b[0]->GetWidth(), th = b[0]->GetHeight();
  const int32_t rw = b[2]->GetWidth(), bh = b[6]->GetHeight();
  b[0]->SetPosition(0, 0);
  b[2]->SetPosition(W - rw, 0);
  b[6]->SetPosition(0, H - bh);
  b[8]->SetPosition(W - b[8]->GetWidth(), H - b[8]->GetHeight());
  b[1]->SetStretch(TRUE);
  // SetRect takes left, top, right and bottom. With corners 50 wide in a view of 1000, the top
  // edge runs from 50 to 950.
  b[1]->SetRect(lw, 0, W - rw, b[1]->GetHeight());
  b[7]->SetStretch(TRUE);
  b[7]->SetRect(b[6]->GetWidth(), H - b[7]->GetHeight(), W - b[8]->GetWidth(), H);
  b[3]->SetStretch(TRUE);
  b[3]->SetRect(0, th, b[3]->GetWidth(), H - bh);
  b[5]->SetStretch(TRUE);
  b[5]->SetRect(W - b[5]->GetWidth(), b[2]->GetHeight(), W, H - b[8]->GetHeight());
  b[4]->SetStretch(TRUE);
  b[4]->SetRect(0, 0, W, H);

  auto centre = [W, H](engine::GUI* g, int32_t dx, int32_t dy) {
    g->SetPosition((W - g->GetWidth()) / 2 + dx, (H - g->GetHeight()) / 2 + dy);
  };
  centre(logo_, 0, 0);
  cover_->SetSize(W, H);
  cover_->SetPosition(0, 0);
  centre(throwDiceButton_, 0, 50);
  centre(settingsPanel_, 0, 0);
  centre(noticePanel_, 0, 0);
  centre(exitPanel_, 0, 0);
  trustPanel_->SetPosition(0, 0);
  trustPanel_->SetSize(W, H);
  const bool wide = FrameworkWidth() >= kWideWindow;
  // A narrow window moves the bar 160 pixels to the right. With W 900 and a bar 300 wide, x is 550
  // instead of 390. This has to precede RelayoutSeat(1), which keeps the claim list off the bar.
  actionBar_->SetPosition(W - 210 - actionBar_->GetWidth() + (wide ? 0 : 160), H - 260);
  // While the last-tile dialog is open the clock sits at a fixed spot inside it; otherwise it
  // takes the middle of the table.
  if (seaBottomDialog_->IsVisible())
    clock_->SetPosition(seaBottomDialog_->GetX() + 88, seaBottomDialog_->GetY() + 110);
  else
    centre(clock_, 0, 0);
  centre(die_[0], -50, -80);
  centre(die_[1], 50, -80);
  RestyleAreas();
  RelayoutSeat(0);
  RelayoutSeat(1);
  PlaceButtons();
  centre(resultPanel_, 0, 0);
}

void MahjongGameArea::RestyleAreas() {
  // All tile areas of both seats get the same size kind, so tiles match wherever they appear.
  // Callers must place the areas again afterwards.
  const uint8_t kind = GetTileSizeKind();
  for (int v = 0; v < 2; ++v) {
    handArea_[v]->SetMeldGroup(kind, TRUE);
    handArea_[v]->SetRowGroup(kind, TRUE);
    discardPile_[v]->SetGroup(kind, TRUE);
    wall_[v]->SetGroup(kind, TRUE);
    flowerArea_[v]->SetGroup(kind, TRUE);
    showingTile_[v]->SetGroup(kind, TRUE);
  }
}

namespace {

// The gap kept between controls that are moved out of each other's way.
constexpr int32_t kClearance = 4;
// The video panels of a wide window: at x 10 of the view, the framework's
// large panel (a 160 x 120 picture in a 10-pixel border on each side).
constexpr int32_t kMediaPanelX = 10;
constexpr int32_t kMediaPanelWidth = 180;

// Whether the rectangle (x, y, w, h) meets the control's rectangle.
bool Overlaps(int32_t x, int32_t y, int32_t w, int32_t h, engine::GUI* control) {
  // The comparisons are strict, so rectangles that only touch don't overlap: one from x 0 with
  // width 10 is clear of a control at x 10.
  return x < control->GetX() + control->GetWidth() && control->GetX() < x + w &&
         y < control->GetY() + control->GetHeight() && control->GetY() < y + h;
}

}  // namespace

int32_t MahjongGameArea::ClearOfVideoPanels() {
  // Gives 10 + 180 + 4 = 194 in a wide window. The 0 for a narrow one lets callers use the result
  // in std::max without moving anything that already has a positive x. The width test is the same
  // one GetVideoPanelPlacement uses to decide whether there is a panel at all.
  return FrameworkWidth() >= kWideWindow ? kMediaPanelX + kMediaPanelWidth + kClearance : 0;
}

// Places everything that belongs to one view seat, using the current sizes of the controls. It has
// to run again when one of those sizes changes, as OnPlayerEnter does after setting a name.
void MahjongGameArea::RelayoutSeat(int v) {
  if (!created_ || v < 0 || v > 1) return;
  const int32_t W = GetWidth(), H = GetHeight();
  const bool wide = FrameworkWidth() >= kWideWindow;
  engine::GUI* wind = seatWindSign_[v];
  wind->SetPosition(W / 2 + 25 - wind->GetWidth() / 2, v == 0 ? 10 : H - 10 - wind->GetHeight());
  AngleLabel* name = nameLabel_[v];
  // The name hangs off the left side of the wind sign with a gap of 3, so the sign must be placed
  // first.
  name->SetPosition(wind->GetX() - 3 - name->GetWidth(), wind->GetY() + (wind->GetHeight() - name->GetHeight()) / 2);
  engine::GUI* start = startSign_[v];
  start->SetPosition((W - start->GetWidth()) / 2, (v == 0 ? 150 : H - 150) - start->GetHeight() / 2);

  // The wide table's anchors; a narrow window moves the hands closer to
  // the edges and the piles closer to the middle.
  const uint8_t kind = GetTileSizeKind();
  // Kept at 1 or more so that a missing cell width can't collapse the hand's width to nothing.
  const int32_t cell = std::max<int32_t>(1, GetTileCellWidth(kind, 1));
  HandArea* hand = handArea_[v];
  DiscardPile* pile = discardPile_[v];
  WallArea* wall = wall_[v];
  ShowingTile* showing = showingTile_[v];
  HandRow* flowers = flowerArea_[v];
  const int32_t pileLeft = W / 2 - (wide ? 210 : 160);
  if (v == 1) {
    const int32_t handY = H - (wide ? 145 : 120);
    // In a wide window the own hand starts right of the own video panel.
    const int32_t handX = (W - cell * kFullHand) / 2;
    // With W 1000 and cells of 50, centring gives x 150, which the video panel would cover, so the
    // hand starts at 194. With cells of 40 the centred x of 220 already clears it and is kept.
    hand->SetPosition(std::max(handX, ClearOfVideoPanels()), handY);
    // The pile's bottom edge is the fixed point, at H / 2 + 160 in a wide window, whatever the
    // pile's height.
    pile->SetPosition(pileLeft, H / 2 + (wide ? 160 : 120) - pile->GetHeight());
    const int32_t pileBottom = pile->GetY() + pile->GetHeight();
    // Centres the wall in the space between the pile and the hand. With H 760 in a wide window
    // that space runs from 540 to 615, so a wall 35 high goes to y 560 with 20 pixels free on each
    // side.
    wall->SetPosition((W - wall->GetWidth()) / 2, (pileBottom + handY - wall->GetHeight()) / 2);
    showing->SetPosition((W - showing->GetWidth()) / 2, H - (wide ? 200 : 170) - showing->GetHeight() / 2);
    flowers->SetPosition(wide ? 650 : W - 150, H - (wide ? 150 : 125));
    // The claim list stays clear of the action bar's buttons: it goes above
    // the bar when its usual place would cover them.
    int32_t claimY = H - 200 - claimList_->GetHeight();
    const int32_t claimX = W - 200 - claimList_->GetWidth();
    // Depends on whether the bar is visible at this moment, so the seat has to be laid out again
    // for the list to react to the bar appearing or disappearing.
    if (actionBar_->IsVisible() && Overlaps(claimX, claimY, claimList_->GetWidth(), claimList_->GetHeight(), actionBar_))
      claimY = actionBar_->GetY() - claimList_->GetHeight() - kClearance;
    claimList_->SetPosition(claimX, claimY);
    waitOrderSign_[1]->SetPosition(wide ? 538 : W / 2 + 100, H - 130);
    // Just above the hand, below a result panel centred on the table.
    engine::GUI* banker = bankerSign_[1];
    banker->SetPosition(wide ? ClearOfVideoPanels() : 40, handY - kClearance - banker->GetHeight());
    waitSign_[1]->SetPosition(banker->GetX() + banker->GetWidth() + 4, handY - kClearance - waitSign_[1]->GetHeight());
  } else {
    // The opponent's row is centred on y 35, and the banker sign below uses the same line.
    hand->SetPosition((W - hand->GetWidth()) / 2, 35 - hand->GetHeight() / 2);
    // The seat's wind and name go right of the opponent's row when they
    // would touch its tiles.
    if (Overlaps(name->GetX(), name->GetY(), name->GetWidth(), name->GetHeight(), hand) ||
        Overlaps(wind->GetX(), wind->GetY(), wind->GetWidth(), wind->GetHeight(), hand)) {
      // Both signs move even if only one of them touches the row. Here the wind comes first and
      // the name follows on its right, the reverse of the usual order, so that both grow away from
      // the tiles.
      const int32_t middle = hand->GetY() + hand->GetHeight() / 2;
      wind->SetPosition(hand->GetX() + hand->GetWidth() + kClearance, middle - wind->GetHeight() / 2);
      name->SetPosition(wind->GetX() + wind->GetWidth() + 3, middle - name->GetHeight() / 2);
    }
    pile->SetPosition(pileLeft, H / 2 - (wide ? 170 : 130) - pile->GetHeight());
    const int32_t handBottom = hand->GetY() + hand->GetHeight();
    wall->SetPosition((W - wall->GetWidth()) / 2, (handBottom + pile->GetY() - wall->GetHeight()) / 2);
    showing->SetPosition((W - showing->GetWidth()) / 2, (wide ? 140 : 110) - showing->GetHeight() / 2);
    flowers->SetPosition(wide ? 150 : 20, wide ? 90 : 70);
    waitOrderSign_[0]->SetPosition(wide ? 538 : W / 2 + 100, 100);
    // The signs run leftwards from the hand: the banker sign is measured from the hand and the
    // wait sign from the banker sign, so this order must be kept.
    bankerSign_[0]->SetPosition(hand->GetX() - bankerSign_[0]->GetWidth() - 10, 35 - bankerSign_[0]->GetHeight() / 2);
    waitSign_[0]->SetPosition(bankerSign_[0]->GetX() - waitSign_[0]->GetWidth() - 4, bankerSign_[0]->GetY());
  }
}

// Also called outside a resize, when a hand ends, because the start button's place depends on what
// is visible. Show or hide the result panel and the own hand before calling it.
void MahjongGameArea::PlaceButtons() {
  const int32_t W = GetWidth(), H = GetHeight();
  const bool wide = FrameworkWidth() >= kWideWindow;
  // Both sort buttons share one place, their right edge 50 pixels from the view's edge.
  const int32_t sortX = W - 50 - startSortButton_->GetWidth();
  startSortButton_->SetPosition(sortX, H - 50);
  endSortButton_->SetPosition(sortX, H - 50);
  const int32_t startGap = !wide && resultPanel_->IsVisible() ? 9 : 69;
  const int32_t startW = startButton_->GetWidth(), startH = startButton_->GetHeight();
  const int32_t startX = (W - startW) / 2;
  int32_t startY = H - startGap - startH;
  // Over a hand still on the table the button goes below it, or above it
  // when the view has no room below.
  HandArea* hand = handArea_[1];
  if (hand->IsVisible() && Overlaps(startX, startY, startW, startH, hand)) {
    const int32_t handBottom = hand->GetY() + hand->GetHeight();
    // With H 760, a hand from 615 to 715 and a button 40 high, the button ends at 759 and fits
    // below, at y 719. If the hand reached 725 it would end at 769, so it goes above the hand, at
    // y 571.
    startY = handBottom + kClearance + startH <= H ? handBottom + kClearance : hand->GetY() - kClearance - startH;
  }
  startButton_->SetPosition(startX, startY);
  exchangeButton_->SetPosition((W - exchangeButton_->GetWidth()) / 2, H - 120 - exchangeButton_->GetHeight());
  HandArea* own = handArea_[1];
  TipPanel* t0 = tipBubble_[0];
  // Measured from the own hand, like the sort reminder below, so the hand must already be in its
  // place.
  t0->SetPosition(own->GetX() + (own->GetWidth() - t0->GetWidth()) / 2, own->GetY() - t0->GetHeight());
  // Bubbles 1 and 2 stand on top of the sort buttons, aligned with their right edge.
  for (int i = 1; i <= 2; ++i)
    tipBubble_[i]->SetPosition(sortX + startSortButton_->GetWidth() - tipBubble_[i]->GetWidth(),
                               H - 50 - tipBubble_[i]->GetHeight());
  tipBubble_[3]->SetPosition((W - tipBubble_[3]->GetWidth()) / 2, H / 2 - 30 - tipBubble_[3]->GetHeight() / 2);
  // In a small view the reminder stops 50 pixels from the left edge instead of running out of the
  // view.
  sortReminder_->SetPosition(std::max<int32_t>(50, W - sortReminder_->GetWidth() - 100),
                             own->GetY() - sortReminder_->GetHeight());
}

void MahjongGameArea::ResetTableView() {
  if (!created_) return;
  // The casts give the list a single element type, which the loop needs to deduce it; entries
  // without a cast are already plain GUI pointers.
  for (engine::GUI* g : {static_cast<engine::GUI*>(clock_), static_cast<engine::GUI*>(actionBar_), resultPanel_,
                         static_cast<engine::GUI*>(exitPanel_), static_cast<engine::GUI*>(noticePanel_),
                         static_cast<engine::GUI*>(claimList_), static_cast<engine::GUI*>(trustPanel_),
                         static_cast<engine::GUI*>(throwDiceButton_), static_cast<engine::GUI*>(exchangeButton_),
                         static_cast<engine::GUI*>(startSortButton_), static_cast<engine::GUI*>(endSortButton_),
                         sortReminder_, static_cast<engine::GUI*>(seaBottomDialog_)})
    g->Show(FALSE);
  // Puts both rows of the own hand back into play mode, so a mode set in an earlier phase doesn't
  // carry over into the next hand.
  handArea_[1]->GetConcealedRow()->SetMode(kRowPlay);
  handArea_[1]->GetDrawnRow()->SetMode(kRowPlay);
  for (int v = 0; v < 2; ++v) {
    showingTile_[v]->Show(FALSE);
    discardPile_[v]->Clear(FALSE);
    discardPile_[v]->Show(FALSE);
    for (engine::GUI* g : {static_cast<engine::GUI*>(wall_[v]), static_cast<engine::GUI*>(handArea_[v]),
                           static_cast<engine::GUI*>(flowerArea_[v]), seatWindSign_[v], bankerSign_[v], waitSign_[v],
                           waitOrderSign_[v]})
      g->Show(FALSE);
  }
  // The clock may still stand inside the last-tile dialog, which has just been hidden, so it goes
  // back to the middle.
  clock_->SetPosition((GetWidth() - clock_->GetWidth()) / 2, (GetHeight() - clock_->GetHeight()) / 2);
}

// --- seats and players ---

frame::Player* MahjongGameArea::GetSelfPlayer() {
  frame::Player* player = nullptr;
  uint32_t low = 0, high = 0;
  // Null stands for no framework, no own id or an unknown id. Callers have to check for it.
  if (!framework_ || !framework_->GetSelfId(&low, &high)) return nullptr;
  framework_->GetPlayer(low, high, &player);
  return player;
}

int16_t MahjongGameArea::GetSelfSeat() {
  frame::Player* self = GetSelfPlayer();
  // Falls back to seat 0 when the own player is unknown, so seat conversion still works. Code that
  // must tell the two cases apart has to call GetSelfPlayer.
  return self ? static_cast<int16_t>(self->GetSeat()) : 0;
}

// Both conversions depend on the own seat at the time of the call, so a view seat shouldn't be
// kept across a change of seat.
int16_t MahjongGameArea::ToViewSeat(int16_t serverSeat) { return messages::ViewSeatOf(serverSeat, GetSelfSeat()); }
int16_t MahjongGameArea::ToServerSeat(int16_t viewSeat) { return messages::ServerSeatOf(viewSeat, GetSelfSeat()); }

frame::Player* MahjongGameArea::GetSeatPlayer(int16_t serverSeat) {
  frame::Player* player = nullptr;
  if (!framework_ || !framework_->FindPlayerIf(0, static_cast<uint16_t>(serverSeat), nullptr, &player)) return nullptr;
  return player;
}

// A view seat of 2 or more gives the player at server seat 0, not null.
frame::Player* MahjongGameArea::GetViewSeatPlayer(int16_t v) { return GetSeatPlayer(v < 2 ? ToServerSeat(v) : 0); }

bool MahjongGameArea::SelfIsSeated() {
  frame::Player* self = GetSelfPlayer();
  // A watching user has a player record too, so a non-null own player alone doesn't mean that
  // someone is seated.
  return self && self->GetState() != kLookerOn;
}

// The player must not be null; callers check this first.
int MahjongGameArea::ViewSeatOfPlayer(frame::Player* player) { return ToViewSeat(static_cast<int16_t>(player->GetSeat())); }

void MahjongGameArea::ShowChatLine(uint32_t colour, const std::string& text) {
  if (framework_) framework_->ShowSystemText(colour, text.c_str());
}

int MahjongGameArea::MatchPlayer(uint32_t flag, uint32_t seat, void*, frame::Player* player) {
  // Returns 0 for a match and -1 otherwise. Watchers are turned down so that one with the same
  // seat number isn't taken for the player.
  if (flag != 0 || !player) return -1;
  return player->GetSeat() == seat && player->GetState() != kLookerOn ? 0 : -1;
}

int MahjongGameArea::OnPlayerEnter(uint32_t low, uint32_t high, uint32_t) {
  frame::Player* player = nullptr;
  if (!created_ || !framework_ || !framework_->GetPlayer(low, high, &player) || !player) return 0;
  // A watcher entering must not replace the name of the player in that seat.
  if (player->GetState() == kLookerOn) return 0;
  const int v = ViewSeatOfPlayer(player);
  nameLabel_[v]->SetText(player->GetNickname(), kLabelUpright);
  nameLabel_[v]->Show(TRUE);
  // The text is set first, because the label's position is worked out from its width.
  RelayoutSeat(v);
  if (player->GetGameStatus() == kReady) startSign_[v]->Show(TRUE);
  return 0;
}

int MahjongGameArea::OnPlayerEvent6(uint32_t low, uint32_t high, uint32_t) {
  frame::Player* player = nullptr;
  if (!created_ || !framework_ || !framework_->GetPlayer(low, high, &player) || !player) return 0;
  ShowChatLine(kEnterColour, frame::EscapeChatText(player->GetNickname()) + " 进来了.");
  // Everyone's arrival is announced in the chat, but the start button appears only when the own
  // player arrives and is seated.
  if (player == GetSelfPlayer() && player->GetState() != kLookerOn) {
    startButton_->Show(TRUE);
    startButton_->BringToFront();
  }
  return 0;
}

int MahjongGameArea::OnPlayerLeave(uint32_t low, uint32_t high, const uint8_t*) {
  frame::Player* player = nullptr;
  if (!created_ || !framework_ || !framework_->GetPlayer(low, high, &player) || !player) return 0;
  if (player->GetState() == kLookerOn) return 0;
  const int v = ViewSeatOfPlayer(player);
  nameLabel_[v]->Show(FALSE);
  startSign_[v]->Show(FALSE);
  bankerSign_[v]->Show(FALSE);
  // The value 2 is no view seat and means that no start countdown is running. OnPlayerEvent9 can
  // then begin one for either seat, and OnCountdownTick treats its ticks as ordinary ones.
  countdownSeat_ = 2;
  frame::Player* self = GetSelfPlayer();
  // A player leaving between hands needs no notice; only a running hand is stopped and announced.
  if (gameState_.IsStarted()) {
    gameState_.StopHand();
    if (self && self->GetState() != kLookerOn) startButton_->Show(TRUE);
    noticePanel_->Show("有玩家退出,游戏结束.", 1);
    noticePanel_->SetPosition((GetWidth() - noticePanel_->GetWidth()) / 2, (GetHeight() - noticePanel_->GetHeight()) / 2);
    noticePanel_->BringToFront();
  }
  // Closes the game for a watcher whose watched player has left, recognised by the equal seat
  // numbers.
  if (self && self != player && self->GetState() == kLookerOn && self->GetSeat() == player->GetSeat()) {
    ShowChatLine(kNoticeColour, "您旁观的玩家已经离开,游戏窗口即将关闭.");
    framework_->ExitGame(10);
  }
  return 0;
}

int MahjongGameArea::OnPlayerEvent8(uint32_t low, uint32_t high, uint32_t) {
  frame::Player* player = nullptr;
  if (!created_ || !framework_ || !framework_->GetPlayer(low, high, &player) || !player) return 0;
  startSign_[ViewSeatOfPlayer(player)]->Show(TRUE);
  return 0;
}

int MahjongGameArea::OnPlayerEvent9(uint32_t low, uint32_t high, uint32_t, uint32_t seconds) {
  frame::Player* player = nullptr;
  if (!created_ || !framework_ || !framework_->GetPlayer(low, high, &player) || !player) return 0;
  const int v = ViewSeatOfPlayer(player);
  // A repeated event for the seat already counting down is ignored, so it can't restart the clock
  // or repeat the chat line.
  if (v == countdownSeat_) return 0;
  const uint8_t rule = tableConfig_.StartRule();
  // Only start rules 1 and 2 have a time limit. countdownSeat_ is set after this test and so stays
  // untouched under other rules.
  if (rule != 1 && rule != 2) return 0;
  countdownSeat_ = static_cast<uint8_t>(v);
  framework_->SetCountdown(kTurnCountdown, static_cast<int32_t>(seconds));
  clock_->SetAspect(static_cast<int16_t>(v));
  clock_->SetSeconds(seconds);
  clock_->Show(TRUE);
  if (player == GetSelfPlayer())
    ShowChatLine(kNoticeColour, rule == 1 ? "【系统提示】如果在规定时间内未开始游戏,将由系统自动开始！"
                                          : "【系统提示】如果在规定时间内未开始游戏,将自动退出游戏！");
  return 0;
}

int MahjongGameArea::OnCountdownTick(int32_t id, int32_t seconds) {
  if (!created_) return 0;
  if (id == kTurnCountdown) {
    // This branch is the end of a start countdown. During play countdownSeat_ is expected to be 2,
    // and the ticks go on to the clock below.
    if (countdownSeat_ < 2 && seconds == 0) {
      const uint8_t rule = tableConfig_.StartRule();
      // For the own seat, rule 1 presses start and rule 2 leaves the game. For the opponent's seat
      // only rule 2 does something, and that is just a chat line.
      if (countdownSeat_ == 1) {
        if (rule == 1) {
          PressStart();
        } else if (rule == 2 && framework_) {
          framework_->ExitGame(0);
        }
      } else if (rule == 2) {
        frame::Player* other = GetViewSeatPlayer(0);
        char line[256];
        // A long name is cut to fit the buffer, and snprintf still ends the text with a null.
        std::snprintf(line, sizeof line, "【系统提示】%s 在规定时间内未开始游戏，自动退出！",
                      other ? frame::EscapeChatText(other->GetNickname()).c_str() : "");
        ShowChatLine(kNoticeColour, line);
      }
      // Cleared so that another tick with 0 seconds doesn't start or exit a second time.
      countdownSeat_ = 2;
      clock_->Show(FALSE);
      return 1;
    }
    // A negative value would turn into a huge number in the cast, -1 into 4294967295, so it is
    // raised to 0 first.
    clock_->SetSeconds(static_cast<uint32_t>(std::max(0, seconds)));
    // With turnSeconds_ at 15 the sound plays on ticks from 4 down. With 5 or less it stays
    // silent, as it would otherwise accompany nearly the whole turn.
    if (seconds < 5 && turnSeconds_ > 5 && clock_->IsVisible() && settings_.sound)
      PlaySound("game.snd_clock", 100, 0, 1.0f, FALSE);
    return 0;
  }
  if (id == kAutoPlayCountdown && seconds == 0) autoPlayLabel_->Show(FALSE);
  return 0;
}

int MahjongGameArea::GetVideoPanelPlacement(uint32_t low, uint32_t high, frame::VideoPanelPlacement* out) {
  frame::Player* player = nullptr;
  // Returning 0 leaves out untouched. A narrow window gives no placement, in step with
  // ClearOfVideoPanels, which then reserves no room.
  if (!out || !framework_ || FrameworkWidth() < kWideWindow || !framework_->GetPlayer(low, high, &player) || !player)
    return 0;
  const int v = ViewSeatOfPlayer(player);
  out->x = GetScreenX() + kMediaPanelX;
  // The position is in screen coordinates: the opponent's panel is 120 below the view's top, the
  // own one 235 above its bottom.
  out->y = v == 0 ? GetScreenY() + 120 : GetScreenY() + GetHeight() - 235;
  out->size_mode = 1;
  out->visible = 1;
  return 1;
}

// --- the other game operations ---

int MahjongGameArea::OnGamePacket(uint16_t id, const uint8_t* payload, uint16_t size) {
  // The result is 0 whatever OnGameMessage does with the packet.
  OnGameMessage(id, payload, size);
  return 0;
}
int MahjongGameArea::Reserved2(uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }
int MahjongGameArea::OnChatSend(uint32_t, const char*) { return 0; }
int MahjongGameArea::OnSystemText(uint32_t, const char*) { return 0; }
int MahjongGameArea::Reserved13(uint32_t, uint32_t, uint32_t) { return 0; }
int MahjongGameArea::OnPlayerMenu(uint32_t, uint32_t, uint32_t) { return 0; }
void MahjongGameArea::GetGameVersion(uint32_t* version) {
  if (version) *version = kMahjongGameVersion;
}
void MahjongGameArea::OnLayoutChanged() {}

}  // namespace mahjong
