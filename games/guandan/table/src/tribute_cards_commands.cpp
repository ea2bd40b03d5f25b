// The framework's controls as the guandan view answers them: leaving with
// the escape penalty, settings, skin, pages, the screenshot and typed chat;
// and the web addresses with the pages built from them.
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <string>

#include "engine/controls/edit_ctrl.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/surface/surface.h"
#include "frame/core/players.h"
#include "frame/framework/web_view_registry.h"
#include "games/common/format_temp.h"
#include "guandan/table/settings_panel.h"
#include "guandan/table/status_controls.h"
#include "guandan/table/table_controls.h"
#include "guandan/table/table_dialogs.h"
#include "guandan/table/tribute_cards_game_ui.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/file.h"
#include "platform/kernel/shell.h"

namespace guandan {

namespace m = messages;

namespace {

constexpr uint32_t kScreenshotJpeg = 21;
constexpr char kTooFast[] = "【系统提示】你发言太快，请等待3秒才能继续发言......";

// Accepts 1 to 255 bytes. An address that has not arrived yet is empty and so counts as unusable.
bool Usable(const std::string& address) { return !address.empty() && address.size() < 256; }

}  // namespace

// Gives the factor for the score lost by leaving early. The order of the tests sets their
// priority: a level above 14 costs nothing whatever the table, and the silver cases come before
// the configured and anonymous ones. LeaveTable shows a plain question when the result is 0.
int32_t EscapeMultiplier(const EscapeInputs& in) {
  if (in.highestLevel > 14) return 0;
  if (in.silver == 1 && in.configured != 1) return 10;
  if (in.silver == 1) {
    // With a configured level of 8 and a highest level of 5 this gives 3 * 3 + 7 = 16. The
    // comparison also keeps the difference at 1 or more, so the subtraction cannot go below zero.
    if (in.highestLevel < in.configuredLevel && in.levelPassed == 0)
      return static_cast<int32_t>((in.configuredLevel - in.highestLevel) * 3 + 7);
    return in.phase == 3 ? 0 : 4;
  }
  if (in.configured == 1) return static_cast<int32_t>(in.fixedMultiplier);
  if (in.anonymous == 1) return 30;
  // What remains are tables that are neither silver, configured nor anonymous: 2 or 4 up to level
  // 5 depending on the phase, 4 up to level 10, and 10 for levels 11 to 14.
  if (in.highestLevel <= 5) return in.phase == 3 ? 2 : 4;
  if (in.highestLevel <= 10) return 4;
  return 10;
}

// Works byte by byte, so a multibyte character becomes several escapes. A space becomes %20.
std::string PercentEncode(const std::string& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The bytes must be unsigned: 0xC4 shifted by 4 gives index 12, while a signed char would give a
  // negative index into kHex.
  for (unsigned char c : value) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string PlayerPageAddress(const std::string& base, const frame::Player& player, bool own, bool withCharm) {
  // The gender is a single byte turned into a one-character string. A value of 1 is sent as %01,
  // and 0 leaves the parameter empty.
  const char sex[2] = {static_cast<char>(player.GetGender()), 0};
  // The query is started here, so base must not contain a question mark of its own.
  std::string address = base + "?numberid=" + PercentEncode(std::to_string(static_cast<int32_t>(player.GetNumberId()))) +
                        "&my=" + (own ? "1" : "0") + "&sex=" + PercentEncode(sex) +
                        "&vip=" + PercentEncode(std::to_string(static_cast<int32_t>(player.GetMemberValue()))) +
                        "&username=" + PercentEncode(player.GetNickname());
  if (withCharm) address += "&charm=" + PercentEncode(std::to_string(static_cast<int32_t>(player.GetCharm())));
  return address;
}

// The index is not range checked, so callers must pass one that exists in webAddresses_; the calls
// here use fixed numbers. Without a usable address the click has no effect.
void TributeCardsGameUI::OpenWebPage(int index) {
  const std::string& address = webAddresses_[index];
  if (!Usable(address)) return;
  // Server addresses only go to the web opener; anything else is logged.
  if (!platform::OpenUrl(address)) engine::WriteLog(0, "Refused page address of index %d", index);
}

// --- web addresses ---

void TributeCardsGameUI::OnWebAddress(const m::WebAddress& message) {
  // The index comes with the message and is used to write into the array, so it is checked first.
  if (message.index >= m::kWebAddresses) return;
  webAddresses_[message.index] = message.address;
  // The address is already stored at this point. Every message applies all usable addresses again,
  // so one that came before the framework or the end panel existed is used when a later one
  // arrives.
  if (!framework_) return;
  if (Usable(webAddresses_[2])) framework_->ShowWebArea(2, "AdBar", webAddresses_[2].c_str());
  if (Usable(webAddresses_[1])) framework_->ShowWebArea(3, "AdDown", webAddresses_[1].c_str());
  if (Usable(webAddresses_[3]) && endPanel_) endPanel_->NavigateBanner(webAddresses_[3].c_str());
  if (Usable(webAddresses_[4])) RefreshPlayerPages();
}

void TributeCardsGameUI::RefreshPlayerPages() {
  if (!framework_ || !Usable(webAddresses_[4])) return;
  frame::Player* self = nullptr;
  if (framework_->GetSelfPlayer(&self) && self)
    framework_->ShowWebArea(2, "LeftBarAd", PlayerPageAddress(webAddresses_[4], *self, true, true).c_str());
  // The faces use the same base address as the own page, but without the charm value.
  NavigateFaces();
}

void TributeCardsGameUI::NavigateFaces() {
  if (!framework_ || !Usable(webAddresses_[4])) return;
  const std::string& base = webAddresses_[4];
  frame::Player* self = nullptr;
  // If no own player is found, self stays null and none of the pages is marked as own, because the
  // loop skips null players.
  framework_->GetSelfPlayer(&self);
  for (uint16_t seat = 0; seat < kViews; ++seat) {
    frame::Player* player = nullptr;
    if (!framework_->GetPlayerBySeat(seat, &player) || !player) continue;
    HWND face = faceWindow_[SeatToView(seat)].get();
    if (face)
      frame::WebViewRegistry::Navigate(face, PlayerPageAddress(base, *player, player == self, false).c_str(), 0, 0);
  }
}

// --- framework controls ---

int TributeCardsGameUI::OnControlEvent(uint32_t code, uint32_t state, uint32_t, const char*, int, const char* keyword) {
  // Returning 0 leaves the event unhandled and 1 claims it. Before the view is created its panels
  // may not exist, so nothing is claimed.
  if (!keyword || !created_) return 0;
  const std::string key = keyword;
  // A right click of the chat target field opens the paste menu.
  if (code == engine::kNotifyRButton && key == "KW_CHAT_PLAYERLIST") {
    // Other states of the right button are claimed too, but only the click opens the menu.
    if (state == engine::kButtonClick) ShowPasteMenu();
    return 1;
  }
  if (code != 528) return 0;
  if (key == "KW_TITLE_BAR_BTN_CLOSE" || key == "KW_OUT") {
    LeaveTable();
  } else if (key == "TitleBarBtnSetup" || key == "KW_SET") {
    settingsPanel_->SetValues(settings_.sound, settings_.voice, settings_.windowTop, settings_.windowFlash,
                              settings_.pattern);
    settingsPanel_->Show(TRUE);
    settingsPanel_->BringToFront();
  } else if (key == "TitleBarBtnSkin") {
    SetSkin(settings_.skin == 0 ? 1 : 0);
  } else if (key == "TitleBarBtnHelp") {
    OpenWebPage(0);
  } else if (key == "KW_IMAGE") {
    OpenWebPage(8);
  } else if (key == "KW_RETURN") {
    OpenWebPage(7);
  } else if (key == "TitleBarBtnChongZhi") {
    OpenWebPage(6);
  } else if (key == "KW_GET_PICTURE") {
    SaveScreenshot();
  } else if (key == "KW_CHAT_PANEL_BTN_TALK") {
  } else if (key == "KW_CHAT_PANEL_BTN_SEND") {
    if (tableOptions_.anonymous == 1) ShowText(kColourRed, "此房间不允许发送聊天信息");
    else SendTypedChat();
  } else if (key == "KW_PLATER_LIST") {
    // On an anonymous table the click is claimed but opens no list of players.
    if (tableOptions_.anonymous == 1 || !framework_) return 1;
    // The target is reset and the list refilled before it is toggled, so it opens with the current
    // players.
    framework_->SetChatTarget(0, 0);
    FillChatTargets();
    PlaceChatLists();
    if (targets_) targets_->Toggle();
    if (phrases_) phrases_->Show(false);
  } else if (key == "KW_CHAT_LIST") {
    // Opening one chat list closes the other, here and in the branch above, so they never lie over
    // each other.
    if (phrases_) phrases_->Toggle();
    if (targets_) targets_->Show(false);
  } else {
    return 0;
  }
  return 1;
}

int32_t TributeCardsGameUI::CurrentEscapeMultiplier() {
  EscapeInputs in;
  // Levels count from 2, so a table whose levels are still 0 is treated as level 2.
  in.highestLevel = std::max<uint32_t>(2, *std::max_element(std::begin(levels_), std::end(levels_)));
  in.silver = tableOptions_.silverTable;
  in.configured = tableOptions_.configTable;
  in.anonymous = tableOptions_.anonymous;
  in.fixedMultiplier = tableOptions_.escapeMultiplier;
  in.configuredLevel = levelConfigRecord_.level;
  in.levelPassed = levelPassed_;
  in.phase = phase_;
  return EscapeMultiplier(in);
}

// Watchers leave at once. Players are only asked here: dialog 0 is for phase 0, where leaving
// costs nothing, and dialog 1 for the other phases, with the penalty in its text.
void TributeCardsGameUI::LeaveTable() {
  if (IsWatcher()) {
    if (framework_) framework_->ExitGame(0);
    return;
  }
  if (phase_ == 0) {
    leaveDialog_[0]->ShowText("你是否真的要退出？");
    leaveDialog_[0]->BringToFront();
    return;
  }
  const int32_t multiplier = CurrentEscapeMultiplier();
  frame::Player* self = nullptr;
  const bool member = framework_ && framework_->GetSelfPlayer(&self) && self && self->GetMemberValue() > 0;
  if (multiplier == 0) {
    leaveDialog_[1]->ShowText("你是否真的要退出？");
  } else if (member) {
    const uint32_t share = tableOptions_.silverTable == 0 ? tableOptions_.memberShareScore
                                                          : tableOptions_.memberShareSilver;
    // The share is a percentage and the result is cut to a whole number: a multiplier of 10 with a
    // share of 75 gives 7.5 and shows 7.
    const int32_t shown = static_cast<int32_t>(static_cast<double>(multiplier) * share * 0.01);
    leaveDialog_[1]->ShowText(
        games::FormatTemp("您是会员玩家 ，本次逃跑将扣除\n%d倍分，你真的要退出吗？", shown));
  } else {
    leaveDialog_[1]->ShowText(games::FormatTemp("游戏还没有结束，现在退出将会扣除\n%d倍分，你真的要退出吗？", multiplier));
  }
  leaveDialog_[1]->BringToFront();
}

// --- screenshot and typed chat ---

bool TributeCardsGameUI::SaveScreenshot() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  char stamp[64] = {};
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d-%02d-%02d-%02d", local.wYear, local.wMonth, local.wDay, local.wHour,
                local.wMinute, local.wSecond);
  char folder[MAX_PATH] = {};
  engine::MakeEnginePath("BugImage", folder, sizeof folder);
  // The folder is made when it is first needed. If that does not work, the save below fails and is
  // logged.
  if (GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES) CreateDirectoryA(folder, nullptr);
  char file[MAX_PATH] = {};
  const std::string relative = std::string("BugImage\\") + stamp + ".jpg";
  engine::MakeEnginePath(relative.c_str(), file, sizeof file);
  engine::ISurface* surface = GetShellSurface();
  // A missing surface is treated like a failed save: it is logged, the player sees no message, and
  // the result is false.
  if (!surface || !surface->SaveScreenshot(file, kScreenshotJpeg)) {
    engine::WriteLog(0, "Saving screenshot %s failure!", file);
    return false;
  }
  ShowText(kColourBlue, games::FormatTemp("【系统提示】截图已保存至%s", file));
  return true;
}

// Sends the text of the chat field after a chain of checks; each one that fails returns false and
// leaves the text in the field, so the player can try again.
bool TributeCardsGameUI::SendTypedChat() {
  if (!framework_ || !framework_->FindControl("Button", 543, "KW_CHAT_PANEL_BTN_SEND")) return false;
  if (ownMuted_) {
    ShowText(kColourRed, "提示：你暂时不能发消息");
    return false;
  }
  auto* edit = static_cast<frame::adapter::EditCtrl*>(framework_->FindControl("EditCtrl", 542, "KW_CHAT_PANEL_EDIT_CTRL"));
  // An empty field stops here, before the interval is looked at, so it does not use up the
  // player's next chance to send.
  if (!edit || edit->GetText()[0] == 0) return false;
  const uint64_t now = GetTickCount64() / 1000;
  if (TypedChatInterval().TooSoon(now, tableOptions_.phraseSeconds)) {
    ShowText(kColourRed, kTooFast);
    return false;
  }
  // Stamped only after the interval test has passed, so an attempt refused as too fast does not
  // lengthen the wait.
  TypedChatInterval().Stamp(now);
  frame::Player* self = nullptr;
  if (!framework_->GetSelfPlayer(&self) || !self) return false;
  // Copied into a string of its own, so the text does not depend on the field while it is sent and
  // cleared.
  const std::string text = edit->GetText();
  // Members write in red, other players in black.
  framework_->SendChatToTarget(self->GetMemberValue() > 0 ? kColourRed : kColourBlack, text.c_str());
  edit->ClearText();
  return true;
}

// Clears the stored time, so the next typed line is not measured against an earlier one.
void ResetTypedChatStamp() { TypedChatInterval().Reset(); }

}  // namespace guandan
