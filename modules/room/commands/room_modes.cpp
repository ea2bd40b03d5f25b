// Room modes: the mode steps of each room set-up,
// the queue and anti-cheat sign-up flow with its prompt and status window,
// and the seat changes of players at the table view.
#include <cstring>
#include <memory>

#include "QrLib/Controls/QrMsgWnd.h"
#include "QrLib/Controls/QrMsgWndPlacement.h"
#include "controls/anti_cheat_page.h"
#include "commands/room_commands.h"
#include "controls/room_toolbar.h"
#include "engine/gui/adopt_child.h"
#include "main_frame.h"
#include "protocol/v10/ids.h"
#include "table_view.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;

namespace {

// SetCommandVisible ignores any of these that the controller has not added to the toolbar, so the
// list may name commands a room does not have.
constexpr uint32_t kHiddenInQueueModes[] = {kCommandScoreReset, kCommandJoin, kCommandFind, kCommandOwnTable};

}  // namespace

void MainFrame::RegisterCommandHandlers() {
  dispatcher_.On<V10::RespUserJoinQueueBody>(RC::RespUserJoinQueue, [this](const auto& b) { OnRespUserJoinQueue(b); });
  dispatcher_.On<V10::RespPreventCheatSignupBody>(RC::RespPreventCheatSignup,
                                                  [this](const auto& b) { OnRespPreventCheatSignup(b); });
}

// Without a live status window this does nothing, so callers need not test for one before
// reporting a state.
void MainFrame::ShowStatus(const char* text) {
  QrLib::QrMsgWnd* status = commands_.status.get();
  if (!status || !status->m_hWnd) return;
  status->SetMessage(text, TRUE, 200, 80);
  status->PlaceAtElement(table_view_element_);
  ShowWindow(status->m_hWnd, SW_SHOW);
  BringWindowToTop(status->m_hWnd);
}

void MainFrame::HideStatus() {
  if (status_window_) ShowWindow(status_window_, SW_HIDE);
}

void MainFrame::ShowQueuePrompt() { ShowRoomMessage(kQueuePrompt, 0x2001, this, kQueuePromptId); }

void MainFrame::SetBankButton() {
  if (toolbar_) toolbar_->SetCommandVisible(kCommandBank, commands_.bank_visible, 1);
}

// The first switch only logs; the tests after it do the work. Modes up to 2 and mode 4 let the
// player use the table view. The queue modes 3 and 200 block it and ask through the prompt
// instead, and 200 also opens the anti-cheat page. A mode such as 5 matches neither test and
// leaves input and toolbar as they were.
void MainFrame::ApplyRoomMode(int mode, int seats) {
  switch (mode) {
    case 0:
    case 4:
      RoomLog("房间模式：单个立即启动模式，一个人自己点了开始就开始了");
      break;
    case 1:
      RoomLog("房间模式：全员同时启动模式，满桌的人都点了开始");
      break;
    case 2:
      RoomLog("房间模式：所有在的玩家都开始了, 开始的玩家数目大于等于2");
      break;
    case 3:
    case 200:
      RoomLog("房间模式：随机排坐模式");
      break;
    default:
      RoomLog("房间模式：未知模式");
      break;
  }
  if (mode <= 2 || mode == 4) {
    if (table_view_) table_view_->SetInputEnabled(1);
  } else if (IsQueueMode(mode)) {
    if (table_view_) table_view_->SetInputEnabled(0);
    if (toolbar_) {
      // Relayout is 0 for these four, so the toolbar is laid out once, by the table settings call
      // that follows, and not five times.
      for (uint32_t command : kHiddenInQueueModes) toolbar_->SetCommandVisible(command, 0, 0);
      toolbar_->SetCommandVisible(kCommandTableSettings, 0, 1);
    }
    ShowQueuePrompt();
    commands_.services->MaskOtherPlayers(1);
  }
  if (mode == 200) {
    // The page is built once and then reused, so the sign-up signal is connected once and one
    // click sends one request. If creation fails the pointer stays null and the next switch to
    // mode 200 tries again.
    if (!commands_.anti_cheat) {
      AntiCheatPage* page = engine::AdoptChild(this, std::make_unique<AntiCheatPage>(), [](AntiCheatPage& e) {
        return e.Create("防作弊视图", 0, 0, nullptr, 0) != FALSE;
      });
      if (page != nullptr) {
        page->Show(FALSE);
        page->signup_signal().Connect(this, &MainFrame::RequestPreventCheatSignup);
        commands_.anti_cheat = page;
      }
    }
    if (AntiCheatPage* page = commands_.anti_cheat) {
      // Over the table area.
      if (table_view_element_) {
        // Place and size are taken anew at each switch, because the table view may have moved or
        // changed size since the page was made.
        page->SetPosition(table_view_element_->GetX(), table_view_element_->GetY());
        page->SetSize(table_view_element_->GetWidth(), table_view_element_->GetHeight());
      }
      page->Open(1, seats);
    }
  } else if (commands_.anti_cheat) {
    // Leaving mode 200 only hides the page; it stays ready for the next time.
    commands_.anti_cheat->Show(FALSE);
  }
}

// The hook hears of every change first, even one with a null record. After that the chair map is
// brought up to date, and only the own player's change in a queue mode touches the prompt and the
// status window.
void MainFrame::OnPlayerSeatChanged(const PlayerRecord* record, uint16_t old_desk, uint8_t old_seat) {
  hooks_->OnPlayerSeatChanged(record, old_desk, old_seat);
  if (!record) return;
  const bool own = PlayerKey(*record) == players_.GetSelfId();
  if (own && table_view_) table_view_->HighlightDesk(record->info.table, commands_.services->DeskHighlightHidden());
  const uint16_t state = record->info.state;
  if (state == 0) {
    // The old chair is cleared only while it still holds this record. If another player's record
    // was put there before this change arrived, clearing it blindly would remove the newcomer from
    // the table.
    if (old_desk != kNoTable && old_seat != kNoChair && tables_->GetChairPlayer(old_desk, old_seat) == record)
      tables_->SetChairPlayer(old_desk, old_seat, nullptr);
  } else if (state <= 4) {
    // States 1 to 4 put the player on the chair named in the record; a state above 4 leaves the
    // chair map alone.
    tables_->SetChairPlayer(record->info.table, record->info.seat, record);
    if (table_view_) table_view_->UpdatePlayerFace(record);
  }
  if (!own || !IsQueueMode(CurrentRoomMode())) return;
  // State 0 means the own player is off the table, so the queue cycle starts again: prompt up,
  // status hidden, and the bank button, which a successful sign-up hid, back to its configured
  // visibility.
  if (state == 0) {
    ShowQueuePrompt();
    HideStatus();
    SetBankButton();
  } else {
    ShowStatus("正在游戏中");
  }
}

void MainFrame::OnQueuePopupResult(uint32_t id, int answer) {
  // Only answer 1 acts. Confirming the prompt sends the request that fits the current mode;
  // confirming the refusal message brings the prompt back, so a refused player can try again.
  if (answer != 1) return;
  if (id == kQueuePromptId) {
    if (CurrentRoomMode() == 3) RequestJoinQueue(commands_.queue_value);
    if (CurrentRoomMode() == 200) RequestPreventCheatSignup();
  } else if (id == kQueueRefusedId) {
    ShowQueuePrompt();
    RoomLog("显示请求加入排队面板");
  }
}

void MainFrame::RequestJoinQueue(uint32_t value) {
  ShowStatus("正在排队中");
  SendJoinQueue(value);
  RoomLog("请求加入排队");
}

// Reached both from the confirmed prompt in mode 200 and from the sign-up link of the anti-cheat
// page.
void MainFrame::RequestPreventCheatSignup() {
  ShowStatus("正在排队中");
  SendPreventCheatSignup(0, 0, 0, 1);
  RoomLog("请求加入排队");
}

// Shared by both sign-up replies. On success the waiting status stays up until the own seat
// changes; on any other result it is hidden, and the server's text is shown if there is one.
void MainFrame::OnQueueAnswer(uint8_t result, const V10::PopupRecord* popup) {
  if (result == 0) {
    RoomLog("加入排队成功。");
    if (toolbar_) toolbar_->SetCommandVisible(kCommandBank, 0, 1);
    commands_.services->ShowBankWindow(0);
    return;
  }
  HideStatus();
  if (popup && popup->message[0]) {
    // The message field may fill its array without a closing zero, so the length is bounded by the
    // array and the copy supplies the terminator.
    const std::string text(popup->message, strnlen(popup->message, sizeof popup->message));
    ShowRoomMessage(text.c_str(), 0x4001, this, kQueueRefusedId);
  }
  RoomLog("加入排队失败。");
}

void MainFrame::OnRespUserJoinQueue(const V10::RespUserJoinQueueBody& body) {
  // The popup is handed on only for result 1. Any other failure passes null and ends with just the
  // log line.
  OnQueueAnswer(body.result, body.result == 1 ? &body.popup : nullptr);
}

void MainFrame::OnRespPreventCheatSignup(const V10::RespPreventCheatSignupBody& body) {
  OnQueueAnswer(body.result, body.result == 1 ? &body.popup : nullptr);
}

}  // namespace TableRoomOne
