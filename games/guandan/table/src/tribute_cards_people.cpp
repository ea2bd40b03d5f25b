// The people around the guandan table: players entering, getting ready and
// leaving, watchers' look requests and the cards they are shown, props,
// the gift prompt, the server's chat lines and mutes.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/animation/animation.h"
#include "engine/controls/edit_ctrl.h"
#include "frame/core/players.h"
#include "frame/framework/rich_view.h"
#include "games/common/format_temp.h"
#include "guandan/table/card_area.h"
#include "guandan/table/table_controls.h"
#include "guandan/table/table_dialogs.h"
#include "guandan/table/table_panels.h"
#include "guandan/table/text_cuts.h"
#include "guandan/table/tribute_cards_game_ui.h"
#include "platform/kernel/module.h"
#include "platform/mfc/menus.h"

namespace guandan {

namespace m = messages;

namespace {

constexpr uint32_t kColourGrey = 0xFF777777u;
// Limits the finished markup, not the incoming text, which grows when it is escaped or turned into
// images.
constexpr size_t kChatRoom = 511;

// The cast is unchecked, so the id and keyword must belong to an edit control. Callers have to
// expect null.
frame::adapter::EditCtrl* FrameworkEdit(frame::GameFramework* framework, int id, const char* keyword) {
  if (!framework) return nullptr;
  return static_cast<frame::adapter::EditCtrl*>(framework->FindControl("EditCtrl", id, keyword));
}

void SetEditText(frame::adapter::EditCtrl* edit, const char* text) {
  if (edit) edit->SetText(text, static_cast<int32_t>(std::strlen(text)), FALSE);
}

// Compares plain character ranges, since bytes of Chinese text may be negative as char, and
// std::isdigit is undefined for those.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Gives the running program's folder without a trailing backslash: "C:\Games\play.exe" becomes
// "C:\Games". A path that fills the buffer was cut short, so it is discarded and the result is
// empty, as it is on failure.
std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(0, path, sizeof path);
  std::string program(path, length < sizeof path ? length : 0);
  const size_t slash = program.rfind('\\');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

// Turns codes of a slash, one or two digits and an e into images and escapes the rest. "/5e" shows
// 5.gif and "/12e" shows 12.gif, while "/123e" fits neither form and stays text. The folder is
// escaped once up front because it goes inside an attribute.
std::string EmoticonChatMarkup(const char* text, const std::string& folder) {
  const std::string place = frame::EscapeChatText(folder.c_str());
  std::string out;
  for (size_t i = 0; text[i] != 0 && i < 512;) {
    std::string piece;
    size_t step = 1;
    // The tests run from left to right and stop at the first mismatch, so a text that ends in the
    // middle of a code is not read past its terminator.
    if (text[i] == '/' && IsDigit(text[i + 1]) && IsDigit(text[i + 2]) && text[i + 3] == 'e') {
      piece = "<img src='" + place + "\\Emotion\\" + text[i + 1] + text[i + 2] + ".gif' width=20 height=20 />";
      step = 4;
    } else if (text[i] == '/' && IsDigit(text[i + 1]) && text[i + 2] == 'e') {
      piece = "<img src='" + place + "\\Emotion\\" + text[i + 1] + ".gif' width=20 height=20 />";
      step = 3;
    } else {
      const char one[2] = {text[i], 0};
      piece = frame::EscapeChatText(one);
    }
    // Stops before a piece that does not fit, so no tag or escape is cut in half. With a folder of
    // 20 characters a two-digit image takes 68, so seven fit in 511 (476) and an eighth (544) ends
    // the text.
    if (out.size() + piece.size() > kChatRoom) break;
    out += piece;
    i += step;
  }
  return out;
}

// --- players ---

int TributeCardsGameUI::OnPlayerEnter(uint32_t low, uint32_t high, uint32_t) {
  // Refreshes the four seats, not just the newcomer's, so the own entry also fills in the players
  // who were already sitting there.
  if (!created_ || !framework_) return 0;
  frame::Player* self = nullptr;
  const bool haveSelf = framework_->GetSelfPlayer(&self) && self;
  // A watcher whose member value is zero cannot type in the chat.
  if (haveSelf && self->GetState() == kWatcherState && self->GetMemberValue() == 0)
    if (auto* edit = FrameworkEdit(framework_, 542, "KW_CHAT_PANEL_EDIT_CTRL")) edit->SetReadOnly(TRUE);
  frame::Player* player = nullptr;
  if (!framework_->GetPlayer(low, high, &player) || !player) return 0;
  // The own entry is not announced. The nickname is escaped because ShowText takes markup, and a
  // name containing a tag would otherwise be read as one.
  if (player != self)
    ShowText(kColourBlue, games::FormatTemp("【系统提示】%s 进来了。", frame::EscapeChatText(player->GetNickname()).c_str()));
  if (player->GetState() != kWatcherState) NavigateFaces();
  for (uint16_t seat = 0; seat < kViews; ++seat) {
    frame::Player* seated = nullptr;
    // A watcher can be returned for a seat, but must not be drawn as the player there.
    if (!framework_->GetPlayerBySeat(seat, &seated) || !seated || seated->GetState() == kWatcherState) continue;
    const int view = SeatToView(seat);
    waiting_[view]->Show(FALSE);
    sexMark_[view]->SetFrame(TestGenderByte1(seated->GetGender()) ? 1 : 0, TRUE, TRUE);
    sexMark_[view]->Show(TRUE);
    playerPanel_[view]->Show(TRUE);
    nickname_[view]->SetText(CutName(seated->GetNickname()).c_str(), 0);
    nickname_[view]->SetTextColor(seated->GetMemberValue() > 0 ? kColourRed : kColourWhite);
    nickname_[view]->Show(TRUE);
    propsButton_[view]->Show(TRUE);
    // Data is indexed by seat and controls by view, hence the two different indexes.
    cardCount_[view]->SetValue(static_cast<int32_t>(handCounts_[seat]));
    cardCount_[view]->Show(TRUE);
    readyMark_[view]->Show(seated->GetGameStatus() == 2 ? TRUE : FALSE);
  }
  // Countdown 8 is a silent one, so this one-second timer leaves the visible clock untouched.
  StartClock(1, 8, 1);
  return 0;
}

// Messages and the silent countdown apply to anyone leaving; the table itself changes only when a
// seated player goes.
int TributeCardsGameUI::OnPlayerLeave(uint32_t low, uint32_t high, const uint8_t*) {
  if (!created_ || !framework_) return 0;
  frame::Player* player = nullptr;
  if (!framework_->GetPlayer(low, high, &player) || !player) return 0;
  frame::Player* self = nullptr;
  const bool haveSelf = framework_->GetSelfPlayer(&self) && self;
  if (player == self) {
    // The method continues after this call, so the own seat is cleared like any other.
    framework_->ExitGame(10);
  } else {
    ShowText(kColourGrey, games::FormatTemp("【系统提示】%s 离开了。", frame::EscapeChatText(player->GetNickname()).c_str()));
  }
  const uint16_t seat = player->GetSeat();
  // A watcher's departure leaves the match alone. The range test guards the arrays indexed by seat
  // below.
  if (player->GetState() != kWatcherState && seat < kViews) {
    // Chat goes back to everyone, as the chosen target or an entry in the list may be the player
    // who left.
    SetEditText(FrameworkEdit(framework_, 6, "KW_CHAT_PLAYERLIST"), "所有人");
    framework_->SetChatTarget(0, 0);
    if (targets_) {
      targets_->Clear();
      targets_->Show(false);
    }
    // Losing a player ends the match in progress: levels and phase return to the values of a full
    // reset. Of the scores, just those of the vacated seat are cleared.
    std::fill(std::begin(levels_), std::end(levels_), 2u);
    levelPlayed_ = 2;
    phase_ = 0;
    const int view = SeatToView(seat);
    if (faceWindow_[view].get()) ShowWindow(faceWindow_[view].get(), SW_HIDE);
    lastScores_[seat] = 0;
    totalScores_[seat] = 0;
    waiting_[view]->Show(TRUE);
    // A braced list in a range-for needs a single element type, so the controls of other types are
    // cast to their common base.
    for (engine::GUI* c : {sexMark_[view], readyMark_[view], playerPanel_[view],
                           static_cast<engine::GUI*>(propsButton_[view]), static_cast<engine::GUI*>(cardCount_[view])})
      c->Show(FALSE);
    nickname_[view]->SetText("", 0);
    nickname_[view]->Show(FALSE);
    StopClock(4);
    // A watcher has the same seat number as the player being watched, so a match here means that
    // this player has left.
    if (haveSelf && self->GetState() == kWatcherState && seat == GetOwnSeat()) notice_[0]->ShowText("旁观玩家已离开");
  }
  StartClock(1, 8, 1);
  return 0;
}

// Turns the ready mark on but not off. It is cleared by the refresh in OnPlayerEnter, by
// OnPlayerLeave and by ResetForNewHand.
int TributeCardsGameUI::OnPlayerEvent8(uint32_t low, uint32_t high, uint32_t) {
  frame::Player* player = nullptr;
  if (!created_ || !framework_ || !framework_->GetPlayer(low, high, &player) || !player) return 0;
  if (player->GetGameStatus() == 2 && player->GetSeat() < kViews) readyMark_[SeatToView(player->GetSeat())]->Show(TRUE);
  return 0;
}

// One win and two losses give "33.3%". A player without wins or losses is answered first, which
// avoids dividing by zero; the factor 100.0 makes the division a floating-point one.
std::string WinRateText(uint32_t wins, uint32_t losses) {
  if (wins + losses == 0) return "0.0%";
  return games::FormatTemp("%.1f%%", 100.0 * wins / (wins + losses));
}

int TributeCardsGameUI::OnUserRowSelected(uint32_t low, uint32_t high) {
  frame::Player* player = nullptr;
  if (!created_ || !framework_ || !framework_->GetPlayer(low, high, &player) || !player) return 0;
  const uint16_t state = player->GetState();
  const std::string level = tableOptions_.silverTable == 1 ? player->GetWealthTitle() : player->GetScoreTitle();
  // The formatted texts are held in local strings that outlive the call to Fill, so the pointers
  // taken from them below stay valid throughout it.
  const std::string score = games::FormatTemp("%lld", static_cast<long long>(player->GetScore()));
  const std::string wealth = games::FormatTemp("%lld", static_cast<long long>(player->GetWealth()));
  const std::string wins = games::FormatTemp("%d", static_cast<int32_t>(player->GetWins()));
  const std::string losses = games::FormatTemp("%d", static_cast<int32_t>(player->GetLosses()));
  const std::string played = games::FormatTemp("%d", static_cast<int32_t>(player->GetGamesPlayed()));
  const std::string escapes = games::FormatTemp("%d", static_cast<int32_t>(player->GetEscapes()));
  const std::string rate = WinRateText(player->GetWins(), player->GetLosses());
  PlayerInfoValues values;
  values.state = state == 2 ? "开始" : state == 3 ? "游戏" : "等待";
  values.nickname = player->GetNickname();
  values.level = level.c_str();
  values.score = score.c_str();
  values.wealth = wealth.c_str();
  values.wins = wins.c_str();
  values.losses = losses.c_str();
  values.games = played.c_str();
  values.escapes = escapes.c_str();
  values.winRate = rate.c_str();
  frame::Player* self = nullptr;
  const bool own = framework_->GetSelfPlayer(&self) && self == player;
  playerInfo_->Fill(values, tableOptions_.anonymous == 1, own);
  playerInfo_->Show(TRUE);
  playerInfo_->BringToFront();
  return 0;
}

// --- watchers ---

void TributeCardsGameUI::OnLookRequest(const m::LookRequest& msg) {
  // A request without a name is ignored, and so is one for which no dialog can be had.
  if (msg.nickname[0] == 0) return;
  LookRequestDialog* dialog = TakeLookRequestDialog(this, msg.requestKey);
  if (!dialog) return;
  // A dialog that is already a child of this view is not added twice. If adding fails, the dialog
  // is given back at once, so it does not stay taken.
  if (dialog->GetParent() != this && !AddChild(dialog, 0, 0)) {
    ReleaseLookRequestDialog(dialog);
    return;
  }
  dialog->ShowText(games::FormatTemp("玩家%s申请看你的牌,是否允许?", msg.nickname));
  dialog->SetPosition((GetWidth() - dialog->GetWidth()) / 2 + 30, (GetHeight() - dialog->GetHeight()) / 2);
  dialog->BringToFront();
}

// The dialog carries the key of its request, which lets several requests be open together. The key
// has to be read before the dialog is released, and the release comes last because the dialog is
// still used until then.
void TributeCardsGameUI::AnswerLookRequest(LookRequestDialog* dialog, bool allow) {
  m::LookAnswer answer{};
  answer.answer = allow ? 1 : 0;
  answer.requestKey = dialog->GetRequester();
  SendBody(answer);
  dialog->Show(FALSE);
  ReleaseLookRequestDialog(dialog);
}

void TributeCardsGameUI::OnLookAnswer(const m::LookAnswer& msg) {
  if (!IsWatcher()) return;
  ShowText(kColourRed, msg.answer ? "已经同意您的旁观请求。" : "旁观请求被拒绝。");
}

// Cards are stored under their real seat but drawn in fixed places: the first hand at the bottom,
// and a second one, if sent, at the top.
void TributeCardsGameUI::OnLookCards(const m::LookCards& msg) {
  if (!IsWatcher()) return;
  handCounts_[msg.seat] = msg.count;
  ShowCards(handArea_[1], msg.hand, msg.count, hands_[msg.seat]);
  if (msg.hasSecond == 1) {
    handCounts_[msg.secondSeat] = msg.secondCount;
    ShowCards(handArea_[3], msg.secondHand, msg.secondCount, hands_[msg.secondSeat]);
  }
  // The hand areas are centred by their width, which the new cards may have changed.
  Layout(GetWidth(), GetHeight());
}

// Forgets the stored cards of every seat as well as the two hands that OnLookCards fills, so
// nothing already shown stays on the table.
void TributeCardsGameUI::OnLookRevoke(const m::LookRevoke&) {
  if (!IsWatcher()) return;
  for (auto& row : hands_) std::fill(std::begin(row), std::end(row), GuandanCard{});
  handArea_[1]->RemoveAll(true);
  handArea_[3]->RemoveAll(true);
  ShowText(kColourRed, "看牌权限被取消。");
}

// --- props ---

void TributeCardsGameUI::UseChosenProps(uint32_t props, uint64_t key) {
  frame::Player* target = nullptr;
  // The key holds the number id in the low half and the area id in the high half: area 2 and
  // number 5 make 0x0000000200000005. GetPlayer takes the number first, while UseProps takes the
  // area first.
  const uint32_t low = static_cast<uint32_t>(key), high = static_cast<uint32_t>(key >> 32);
  if (!framework_ || !framework_->GetPlayer(low, high, &target) || !target) return;
  framework_->UseProps(props, 1, target->GetAreaId(), target->GetNumberId(), "");
}

// Kind 1 offers the friendly pair, diamond or rose; any other kind offers the brick and the egg.
void TributeCardsGameUI::OnGiftPrompt(const m::GiftPrompt& msg) {
  const bool praise = msg.kind == 1;
  gift_->Show(praise ? "表扬下你的对家的牌技，使用钻石或玫瑰？" : "鄙视下你对家的牌技，使用板砖或鸡蛋？", praise ? 1 : 0,
              static_cast<int32_t>(msg.seconds));
  gift_->BringToFront();
}

void TributeCardsGameUI::OpenPropsList(int view) {
  if (!framework_ || view < 0 || view >= kViews) return;
  frame::Player* player = nullptr;
  if (!framework_->GetPlayerBySeat(static_cast<uint16_t>(ViewToSeat(view)), &player) || !player) return;
  // The cast has to come before the shift, since shifting a 32-bit value by 32 is undefined.
  // UseChosenProps splits a key of this form.
  const uint64_t key = static_cast<uint64_t>(player->GetAreaId()) << 32 | player->GetNumberId();
  uint32_t ownLow = 0, ownHigh = 0;
  framework_->GetSelfId(&ownLow, &ownHigh);
  const uint64_t ownKey = static_cast<uint64_t>(ownHigh) << 32 | ownLow;
  itemList_->Clear();
  itemList_->SetPosition(0, 0);
  // The list itself covers the whole view; its background is sized on its own and placed at the
  // mouse further down.
  itemList_->SetSize(GetWidth(), GetHeight());
  itemList_->Show(TRUE);
  itemList_->BringToFront();
  const std::string name = player->GetNickname();
  static const struct {
    uint32_t props;
    const char* format;
  } kGifts[] = {{kPropsRose, "给%s送玫瑰1朵."}, {kPropsDiamond, "给%s送钻石1颗."}, {kPropsEgg, "给%s扔鸡蛋1枚."},
                {kPropsBrick, "给%s扔板砖1块."}};
  // Gifts are listed for the own player too; the own seat is excluded just from the request to
  // leave below.
  for (const auto& gift : kGifts) itemList_->AddItem(games::FormatTemp(gift.format, name.c_str()), gift.props, key);
  frame::Player* self = nullptr;
  // The request to leave needs a player, not a watcher, whose game status is at most 2, and a
  // target other than oneself. Non-members get the item too, with a label saying that it is a
  // member's privilege.
  if (framework_->GetSelfPlayer(&self) && self && key != ownKey && self->GetState() != kWatcherState &&
      self->GetGameStatus() <= 2) {
    frame::Player* again = nullptr;
    if (framework_->GetPlayer(player->GetNumberId(), player->GetAreaId(), &again) && again)
      itemList_->AddItem(games::FormatTemp(self->GetMemberValue() > 0 ? "请%s离开." : "请%s离开(会员特权).",
                                           again->GetNickname()),
                         PropsItemList::kPropsAskToLeave, key);
  }
  // From the mouse, kept 50 pixels inside the view's right and bottom.
  POINT mouse{};
  GetCursorPos(&mouse);
  // Brings the mouse into the game window's coordinates, which the limits below and
  // SetScreenPosition use.
  ScreenToClient(GetShellWindow(), &mouse);
  engine::GUI* back = itemList_->Background();
  const int32_t backWidth = back ? back->GetWidth() : 0, backHeight = back ? back->GetHeight() : 0;
  const int32_t right = GetScreenX() + GetWidth(), bottom = GetScreenY() + GetHeight();
  // Applied only when the menu would stick out: with the right edge at 1000, a menu 200 wide
  // opened at 900 would end at 1100, so it moves to 750. A menu that fits stays at the mouse.
  if (mouse.x + backWidth > right) mouse.x = right - 50 - backWidth;
  if (mouse.y + backHeight > bottom) mouse.y = bottom - 50 - backHeight;
  if (back) back->SetScreenPosition(mouse.x, mouse.y);
  itemList_->SetShellRole(6);
  itemList_->Show(TRUE);
}

// Anchors are derived from the nicknames, so they are valid only after Layout has placed those. An
// unknown view returns false and leaves x and y unchanged.
bool TributeCardsGameUI::GetPropsAnchor(int view, int32_t* x, int32_t* y) {
  if (view < 0 || view >= kViews) return false;
  const int32_t nx = nickname_[view]->GetX(), ny = nickname_[view]->GetY();
  switch (view) {
    case 2: *x = nx - 80, *y = ny - 100; break;
    // The top name is close to the upper edge, so its anchor lies below it; the others lie above.
    case 3: *x = nx, *y = ny + 50; break;
    default: *x = nx, *y = ny - 100; break;
  }
  return true;
}

void TributeCardsGameUI::PlaceAtAnchor(PropAnimation* animation, int view) {
  int32_t x = 0, y = 0;
  // Aligns the lower edge at 91 below the anchor whatever the height: an anchor at 260 and a
  // height of 120 give 231, so the picture ends at 351.
  if (GetPropsAnchor(view, &x, &y)) animation->SetPosition(x, y + 91 - animation->GetHeight());
}

int TributeCardsGameUI::OnHintUseProps(uint32_t senderArea, uint32_t senderNumber, uint32_t targetArea,
                                       uint32_t targetNumber, uint32_t props, uint32_t, const char*) {
  if (!created_ || !framework_) return 0;
  frame::Player* target = nullptr;
  if (!framework_->GetPlayer(targetNumber, targetArea, &target) || !target) return 0;
  const int targetView = SeatToView(target->GetSeat());
  // The kind is the column in propAni_, so this order has to match the order in which that table
  // is filled. Props not listed here show nothing.
  int kind = -1;
  switch (props) {
    case kPropsRose: kind = 0; break;
    case kPropsDiamond: kind = 1; break;
    case kPropsBrick: kind = 2; break;
    case kPropsEgg: kind = 3; break;
    default: return 0;
  }
  frame::Player* sender = nullptr;
  const bool known = framework_->GetPlayer(senderNumber, senderArea, &sender) && sender;
  // If the sender cannot be found, the prop counts as sent from the target's own view and plays in
  // place.
  const int senderView = known ? SeatToView(sender->GetSeat()) : targetView;
  // There is one animation per sender view and kind, so sending the same prop again restarts it
  // even if the first is still on its way.
  PropAnimation* animation = propAni_[senderView][kind];
  // Remembered so that Layout can put the animation at its target after a resize.
  animation->targetView = static_cast<uint8_t>(targetView);
  if (senderView == targetView) {
    PlaceAtAnchor(animation, targetView);
    animation->SetFrame(0, FALSE, TRUE);
    if (engine::AnimationState* state = animation->GetAnimationState()) state->Play(1, 1, FALSE);
    animation->Show(TRUE);
    animation->BringToFront();
    return 0;
  }
  animation->SetFrame(0, TRUE, TRUE);
  PlaceAtAnchor(animation, senderView);
  animation->Show(TRUE);
  animation->BringToFront();
  if (engine::AnimationState* state = animation->GetAnimationState()) state->Play(0, 1, FALSE);
  int32_t x = 0, y = 0;
  GetPropsAnchor(targetView, &x, &y);
  // Uses the same height correction as PlaceAtAnchor, so the flight ends exactly where a later
  // Layout would put the picture.
  animation->MoveLinear(x, y + 91 - animation->GetHeight(), 10, FALSE);
  return 0;
}

// --- the player menu ---

namespace {
// Ties the menu item to the WM_COMMAND test in OnFrameworkWindowMessage, and must differ from the
// paste command because both menus report to the same window.
constexpr UINT kMuteCommand = 101;
// The paste menu's one item; the field it is for is read-only, so it does
// nothing.
constexpr UINT kPasteCommand = 109;
}  // namespace

// The popup menus are created once and reused, so they are destroyed here with their owner and not
// after each display.
TributeCardsGameUI::OwnedMenu::~OwnedMenu() {
  if (menu) DestroyMenu(menu);
}

// A member who is not watching may mute a non-member. The last test also rules out muting oneself,
// because the own member value is already known to be nonzero.
bool TributeCardsGameUI::MayMuteMenuPlayer() {
  frame::Player* self = nullptr;
  frame::Player* chosen = nullptr;
  if (!framework_ || !framework_->GetSelfPlayer(&self) || !self) return false;
  if (self->GetMemberValue() == 0 || self->GetState() == kWatcherState) return false;
  const uint32_t low = static_cast<uint32_t>(menuPlayer_), high = static_cast<uint32_t>(menuPlayer_ >> 32);
  return framework_->GetPlayer(low, high, &chosen) && chosen && chosen->GetMemberValue() == 0;
}

void TributeCardsGameUI::ShowPasteMenu() {
  // The item is appended only when the menu is first created; otherwise each opening would add
  // another copy.
  if (!pasteMenu_.menu && (pasteMenu_.menu = CreatePopupMenu()) != 0)
    AppendMenuA(pasteMenu_.menu, MF_STRING, kPasteCommand, "&粘贴");
  if (pasteMenu_.menu) TrackPopupAtCursor(pasteMenu_.menu);
}

// The choice is not returned here: Windows sends it to the shell window as WM_COMMAND, and
// OnFrameworkWindowMessage picks it up.
void TributeCardsGameUI::TrackPopupAtCursor(HMENU menu) {
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_LEFTALIGN, at.x, at.y, 0, GetShellWindow(), nullptr);
}

int TributeCardsGameUI::OnUserRowActivated(uint32_t low, uint32_t high) {
  // Set before MayMuteMenuPlayer, which reads it, and kept after the menu closes so that the
  // command knows whom to mute.
  menuPlayer_ = static_cast<uint64_t>(high) << 32 | low;
  if (!created_) return 0;
  playerInfo_->Show(FALSE);
  if (!MayMuteMenuPlayer()) return 0;
  frame::Player* chosen = nullptr;
  framework_->GetPlayer(low, high, &chosen);
  if (!playerMenu_.menu) playerMenu_.menu = CreatePopupMenu();
  if (!playerMenu_.menu) return 0;
  // The label contains the player's name, so the old item is replaced on each opening. On a new
  // menu there is nothing to remove and the call simply fails.
  RemoveMenu(playerMenu_.menu, kMuteCommand, MF_BYCOMMAND);
  AppendMenuA(playerMenu_.menu, MF_STRING, kMuteCommand, games::FormatTemp("使%s本局禁言", chosen->GetNickname()));
  TrackPopupAtCursor(playerMenu_.menu);
  return 0;
}

// The framework's own handling of the message goes on (the flag stays).
LRESULT TributeCardsGameUI::OnFrameworkWindowMessage(UINT message, WPARAM wparam, LPARAM, int*) {
  // The right to mute is checked again because the player may have left, or a member value may
  // have changed, while the menu was open.
  if (message != WM_COMMAND || LOWORD(wparam) != kMuteCommand || !MayMuteMenuPlayer()) return 0;
  m::MuteRequest request{};
  request.numberId = static_cast<uint32_t>(menuPlayer_);
  request.areaId = static_cast<uint32_t>(menuPlayer_ >> 32);
  SendBody(request);
  return 0;
}

// --- chat and mutes ---

void TributeCardsGameUI::SetOwnMuted(bool muted) {
  // The state is kept even when the phrase list does not exist yet.
  ownMuted_ = muted ? 1 : 0;
  if (phrases_) phrases_->SetMuted(muted);
}

void TributeCardsGameUI::FillChatTargets() {
  if (!targets_ || !framework_) return;
  targets_->Clear();
  // The entry for everyone has ids 0, 0, the same pair OnPlayerLeave passes to SetChatTarget.
  targets_->AddEntry(0, 0, 0, "所有人");
  const uint8_t own = GetOwnSeat();
  uint16_t index = 1;
  for (uint16_t seat = 0; seat < kViews; ++seat) {
    frame::Player* player = nullptr;
    if (seat == own || !framework_->GetPlayerBySeat(seat, &player) || !player) continue;
    // The index advances only for players added, so the numbers have no gaps: with own seat 1 and
    // seat 2 empty, seats 0 and 3 become 1 and 2.
    targets_->AddEntry(index++, player->GetNumberId(), player->GetAreaId(), player->GetNickname());
  }
}

void TributeCardsGameUI::PlaceChatLists() {
  HWND game = GetShellWindow();
  if (!game) return;
  RECT client{};
  GetClientRect(game, &client);
  if (phrases_) MoveWindow(phrases_->window(), client.right - 210, client.bottom - 177, 160, 145, TRUE);
  if (targets_) {
    const int n = targets_->Count();
    if (n > 0) {
      // The lower edge stays 55 above the window's bottom and the list grows upward by 16 per
      // entry: four entries are 64 high and start at bottom - 119. The place depends on the count,
      // so it has to be computed again after the list is refilled.
      MoveWindow(targets_->window(), client.right - 210, client.bottom - n * 16 - 55, 153, n * 16, TRUE);
      MoveWindow(targets_->list(), 0, 0, 153, n * 16, TRUE);
    } else {
      MoveWindow(targets_->window(), client.right - 210, client.bottom - 55, 0, 0, TRUE);
    }
  }
}

void TributeCardsGameUI::OnEmoticonChat(const m::EmoticonChat& msg) {
  // The text is escaped inside EmoticonChatMarkup, so the images are the only markup it adds to
  // the line.
  ShowText(msg.colour, EmoticonChatMarkup(msg.text, ProgramFolder()).c_str());
}

void TributeCardsGameUI::OnMuteNotice(const m::MuteNotice& msg) {
  uint32_t low = 0, high = 0;
  // A notice about someone else leaves the own state alone, and nothing here lifts a mute. The
  // line below is shown for any muted player who can be found, oneself included.
  if (framework_ && framework_->GetSelfId(&low, &high) && msg.mutedNumber == low && msg.mutedArea == high)
    SetOwnMuted(true);
  frame::Player* muted = nullptr;
  if (framework_ && framework_->GetPlayer(msg.mutedNumber, msg.mutedArea, &muted) && muted)
    ShowText(kColourRed,
             games::FormatTemp("系统提示：玩家 %s 被禁言了", frame::EscapeChatText(muted->GetNickname()).c_str()));
}

}  // namespace guandan
