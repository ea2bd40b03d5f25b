// Private conversations and game invitations: the room packs a private
// record into 11042, the server hands it to the partner's room, which
// shows it and acknowledges it; the sender shows its own chat line only
// when the acknowledgement arrives.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "chat/chat_html.h"
#include "chat/chat_rules.h"
#include "private_chat/private_chat_log.h"
#include "private_chat/private_chat_window.h"
#include "engine/file/work_folders.h"
#include "engine/gui/adopt_child.h"
#include "main_frame.h"
#include "panel/LoginRecord.h"
#include "platform/kernel/codepage.h"
#include "platform/user/winuser.h"
#include "private_chat/invitation.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;

namespace {

constexpr uint32_t kChatColour = 0xFF0071DAu;
constexpr uint32_t kGrey = 0xFF808080u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

std::string FieldText(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// "{NICKNAME}({NUMBERID})".
std::string PlayerTitle(const PlayerRecord& player) {
  return FieldText(player.info.nickname, sizeof player.info.nickname) + "(" + std::to_string(player.info.number_id) + ")";
}

}  // namespace

PrivateChatWindow* MainFrame::OpenPrivateChat(uint32_t area, uint32_t number, int show) {
  const uint64_t key = PlayerKey(number, area);
  PrivateChatRecord* record = FindPrivateChat(key);
  if (!record) {
    const PlayerRecord* partner = FindPlayer(number, area);
    if (!partner) return nullptr;
    const HWND room_window = GetShellWindow();
    std::unique_ptr<engine::BaseWnd> window = CreateChatWindow(room_window);
    if (!window || !window->GetShell()) return nullptr;
    PrivateChatWindow* element = engine::AdoptChild(
        window->GetShell(), std::make_unique<PrivateChatWindow>(), [](PrivateChatWindow& e) {
          return e.CreateWithAnimation("聊天视图", "Interface.StyleView1", 400, 300, nullptr, 0) != FALSE;
        });
    if (element == nullptr) {
      window->Destroy();
      return nullptr;
    }
    element->SetOwner(room_window);
    element->SetNotifyMessage(kPrivateChatFlushMessage);
    element->SetGameCatalog(catalog_);

    LoginRecord login;
    DecodeLoginRecord(login_, sizeof login_, &login);
    char folder[MAX_PATH] = {};
    engine::FormatWorkDirPath(folder, sizeof folder, "Users\\%d\\%d\\", static_cast<int>(login.areaId),
                              static_cast<int>(GetNumberId()));
    CreateDirectoryTree(folder);
    char file[MAX_PATH] = {};
    const int written =
        std::snprintf(file, sizeof file, "%sPM_%d_%d_%d_%d.xml", folder, static_cast<int>(current_room_.game_id),
                      static_cast<int>(current_room_.room_id), static_cast<int>(area), static_cast<int>(number));
    // A cut name would log into another file.
    if (written > 0 && written < static_cast<int>(sizeof file)) element->OpenLog(file);
    element->SetSendInterval(200);
    element->SetTitle(PlayerTitle(*partner).c_str(), 0xFF000000u);
    const std::string location = "玩家位置: " + FieldText(current_room_.game_title, sizeof current_room_.game_title) +
                                 " > " + FieldText(current_room_.room_title, sizeof current_room_.room_title);
    element->SetLocation(location.c_str(), 0xFF000000u);
    record = private_chats_.Add(key, PrivateChatRecord{std::move(window), element});
    element->AddSystemMessage("交谈中请勿轻信汇款、中奖信息，勿轻易拨打陌生电话。", 0xFF005096u);
  }
  record->chat->SetOnline(1);
  if (show) {
    const HWND window = record->window->GetWindow();
    if (!IsWindowVisible(window) &&
        !SetWindowPos(window, 0, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
      return nullptr;
  }
  return record->chat;
}

int MainFrame::TransferPrivateRecord(uint32_t area, uint32_t number, const std::string& text, uint32_t sequence,
                                     uint32_t kind, bool track) {
  const PlayerRecord* self = FindSelf();
  const PlayerRecord* partner = FindPlayer(number, area);
  if (!self || !partner) return 0;
  std::unique_ptr<PrivateRecord> record = outbox_.Take();
  record->magic = kPrivateMagic;
  record->version = kPrivateVersion;
  record->sender_area = self->info.area_id;
  record->sender_number = self->info.number_id;
  record->target_area = area;
  record->target_number = number;
  record->sequence = track ? outbox_.NextSequence() : sequence;
  record->kind = kind;
  record->length = static_cast<uint16_t>(platform::SafeCutLength(text, kPrivateTextMax));
  std::memcpy(record->text, text.data(), record->length);
  const std::vector<uint8_t> wire = EncodePrivateRecord(*record);
  auto transfer = std::make_unique<V10::ClientTransferBody>();
  std::memset(static_cast<void*>(transfer.get()), 0, sizeof *transfer);
  transfer->sender_area = record->sender_area;
  transfer->sender_number = record->sender_number;
  transfer->target_area = area;
  transfer->target_number = number;
  transfer->sequence = record->sequence;
  transfer->length = static_cast<uint16_t>(wire.size());
  std::memcpy(transfer->data, wire.data(), wire.size());
  if (track) {
    outbox_.Track(std::move(record));
  } else {
    outbox_.Return(std::move(record));
  }
  SendClientTransfer(*transfer);
  return 1;
}

int MainFrame::SendPrivateRecord(uint32_t area, uint32_t number, const char* text, uint32_t sequence, uint32_t kind) {
  return TransferPrivateRecord(area, number, text ? text : "", sequence, kind, sequence == 0);
}

void MainFrame::SendPrivateAck(uint32_t area, uint32_t number, const char* text, uint32_t sequence) {
  // An acknowledgement is never tracked itself, whatever sequence it answers.
  TransferPrivateRecord(area, number, text ? text : "", sequence, kPrivateNotice, false);
}

int MainFrame::SendPrivateChat(uint32_t area, uint32_t number, const char* text) {
  const uint64_t self_id = GetSelfId();
  const uint32_t self_area = static_cast<uint32_t>(self_id >> 32), self_number = static_cast<uint32_t>(self_id);
  if (PlayerKey(number, area) == self_id) {
    ShowPrivateLine(area, number, area, number, text, kChatColour, 0);
    return 1;
  }
  const PlayerRecord* partner = FindPlayer(number, area);
  if (!partner) {
    // The partner has gone, so the line cannot go through ShowPrivateLine.
    if (PrivateChatRecord* record = FindPrivateChat(PlayerKey(number, area)))
      record->chat->AddSystemMessage("发送聊天内容失败，该玩家可能已经不在线！", kGrey);
    return 0;
  }
  const PlayerRecord* self = FindSelf();
  if (self && self->info.table != 0xFFFF && self->info.table == partner->info.table) {
    ShowPrivateLine(area, number, self_area, self_number, "禁止与同桌的玩家聊天!", kRed, 1);
    return 0;
  }
  return SendPrivateRecord(area, number, text, 0, kPrivateChat);
}

void MainFrame::FlushPrivateChatWindow(uint32_t area, uint32_t number) {
  PrivateChatRecord* record = FindPrivateChat(PlayerKey(number, area));
  if (!record || !record->chat) return;
  std::string text;
  uint32_t notice = 0;
  while (record->chat->PopOutgoing(&text, &notice)) {
    if (notice) {
      SendPrivateRecord(area, number, text.c_str(), kPrivateUntracked, kPrivateNotice);
    } else {
      SendPrivateChat(area, number, text.c_str());
    }
    record = FindPrivateChat(PlayerKey(number, area));
    if (!record || !record->chat) return;
  }
}

void MainFrame::ClosePrivateChat(HWND window) {
  const uint64_t partner = FindPrivateChatPartner(window);
  if (!partner) return;
  // No acknowledgement can come for a closed conversation.
  outbox_.DropPartner(static_cast<uint32_t>(partner >> 32), static_cast<uint32_t>(partner));
  private_chats_.Remove(partner);
}

int MainFrame::AcceptsPrivateMessages(uint32_t area, uint32_t number) {
  PrivateChatWindow* chat = OpenPrivateChat(area, number, 0);
  if (!chat) return 0;
  const char* reject = GetPrivateMessageOption(chat->log().document(), "reject_pm", "0");
  return std::strtol(reject, nullptr, 10) != 0 ? 0 : 1;
}

void MainFrame::ShowPrivateLine(uint32_t partner_area, uint32_t partner_number, uint32_t speaker_area,
                                uint32_t speaker_number, const char* text, uint32_t colour, int notice) {
  PrivateChatWindow* chat = OpenPrivateChat(partner_area, partner_number, 1);
  if (!chat || !text || !*text) return;
  if (!FindPlayer(partner_number, partner_area)) {
    chat->SetOnline(0);
    return;
  }
  const PlayerRecord* speaker = FindPlayer(speaker_number, speaker_area);
  if (!speaker) return;
  if (notice) {
    chat->AddSystemMessage(text, colour);
    return;
  }
  std::string line = text;
  MaskWords(line, "*", true);
  std::string title = PlayerTitle(*speaker);
  EscapeHtml(title);
  chat->AddMessage(title.c_str(), kBlue, line.c_str(), colour);
}

int MainFrame::ShowInvitation(uint32_t area, uint32_t number, const char* text) {
  if (PlayerKey(number, area) == GetSelfId()) return 0;
  PrivateChatWindow* chat = OpenPrivateChat(area, number, 1);
  if (!chat) return 0;
  if (!FindPlayer(number, area)) {
    chat->SetOnline(0);
    return 0;
  }
  const std::string received = text ? text : "";
  // Another player's HTML is never appended: the invitation is rebuilt, any
  // other text shown as text.
  std::string html;
  if (const std::optional<Invitation> invitation = ParseInvitation(received)) {
    html = RebuildInvitation(*invitation);
  } else {
    html = received;
    EscapeHtml(html);
  }
  chat->AddHtml(html.c_str());
  chat->AddLineBreaks(1);
  return 1;
}

int MainFrame::InvitePlayer(uint32_t area, uint32_t number) {
  if (PlayerKey(number, area) == GetSelfId()) {
    if (message_box_) ShowRoomMessage("您不能邀请自己游戏！", 1, nullptr, 0);
    return 0;
  }
  const PlayerRecord* self = FindSelf();
  if (!self) return 0;
  if (self->info.table == 0xFFFF || self->info.state == 0) {
    ShowRoomMessage("您未坐在桌子上，无法邀请其他玩家游戏！", 1, nullptr, 0);
    return 0;
  }
  if (self->info.state >= 4) {
    const V10::TableRecord* desk = tables_->GetTableRecord(self->info.table);
    if (desk && desk->state == 2) {
      ShowRoomMessage("您已经开始游戏，无法邀请其他玩家游戏！", 1, nullptr, 0);
      return 0;
    }
  }
  const PlayerRecord* partner = FindPlayer(number, area);
  if (!partner) return 0;
  if (partner->info.state != 5 && partner->info.table != 0xFFFF) {
    const V10::TableRecord* desk = tables_->GetTableRecord(partner->info.table);
    if (desk && desk->state == 2) {
      ShowRoomMessage("您邀请的玩家已经开始游戏，请稍候再重新尝试！", 1, nullptr, 0);
      return 0;
    }
  }
  const std::string inviter = PlayerTitle(*self);
  const std::string location = FieldText(current_room_.game_title, sizeof current_room_.game_title) + "-" +
                               FieldText(current_room_.room_title, sizeof current_room_.room_title) + "-第" +
                               std::to_string(self->info.table) + "桌";
  PrivateChatWindow* chat = OpenPrivateChat(area, number, 1);
  if (!chat) return 0;
  chat->AddSystemMessage(("您已经邀请玩家进入 " + location + " 游戏，正在等待对方回复。").c_str(), kBlue);
  const std::string html = FillInvitation(inviter, location, self->info.table, self->info.seat, kPrivateTextMax);
  return SendPrivateRecord(area, number, html.c_str(), kPrivateUntracked, kPrivateInvitation);
}

void MainFrame::OnClientTransfer(const V10::ClientTransferBody& body) {
  const PlayerRecord* sender = FindPlayer(body.sender_number, body.sender_area);
  if (!sender || PlayerKey(body.target_number, body.target_area) != GetSelfId() || body.length == 0) return;
  PrivateRecord record;
  if (!DecodePrivateRecord(body.data, body.length, &record)) return;
  const uint32_t area = body.sender_area, number = body.sender_number;
  const uint64_t self_id = GetSelfId();
  const std::string text(record.text, record.length);
  switch (record.kind) {
    case kPrivateChat:
      if (AcceptsPrivateMessages(area, number)) {
        // Escaped by its sender only: undone and done again here.
        ShowPrivateLine(area, number, area, number, Reescaped(text).c_str(), kChatColour, 0);
        SendPrivateAck(area, number, "", record.sequence);
      } else {
        SendPrivateAck(area, number, "玩家拒绝接收你的聊天消息!", record.sequence);
      }
      return;
    case kPrivateNotice: {
      // Only the partner a record went to can acknowledge it.
      const PrivateRecord* pending = outbox_.Find(record.sequence);
      const bool own = pending && pending->target_area == area && pending->target_number == number;
      if (!text.empty()) {
        ShowPrivateLine(area, number, area, number, Reescaped(text).c_str(), kGrey, 1);
        if (own) outbox_.Return(outbox_.Release(record.sequence));
        return;
      }
      if (!own) return;
      std::unique_ptr<PrivateRecord> sent = outbox_.Release(record.sequence);
      if (sent->kind == kPrivateChat)
        ShowPrivateLine(area, number, static_cast<uint32_t>(self_id >> 32), static_cast<uint32_t>(self_id),
                        Reescaped(std::string(sent->text, sent->length)).c_str(), kChatColour, 0);
      outbox_.Return(std::move(sent));
      return;
    }
    case kPrivateInvitation:
      if (AcceptsPrivateMessages(area, number)) {
        ShowInvitation(area, number, text.c_str());
        SendPrivateAck(area, number, "", record.sequence);
      } else {
        SendPrivateAck(area, number, "玩家拒绝接收你的游戏邀请!", record.sequence);
      }
      return;
    default:
      return;
  }
}

void MainFrame::OnRespClientTransfer(const V10::RespClientTransferBody& body) {
  const PrivateRecord* pending = outbox_.Find(body.sequence);
  if (!pending || pending->kind != kPrivateChat || body.result == 0) return;
  const std::string message = FieldText(body.popup.message, sizeof body.popup.message);
  const uint64_t self_id = GetSelfId();
  ShowPrivateLine(pending->target_area, pending->target_number, static_cast<uint32_t>(self_id >> 32),
                  static_cast<uint32_t>(self_id), message.c_str(), kRed, 1);
  outbox_.Return(outbox_.Release(body.sequence));
}

LRESULT MainFrame::OnPrivateChatMessage(UINT message, LPARAM lparam) {
  const uint64_t partner = FindPrivateChatPartner(static_cast<HWND>(lparam));
  if (message == kPrivateChatFlushMessage) {
    if (partner) FlushPrivateChatWindow(static_cast<uint32_t>(partner >> 32), static_cast<uint32_t>(partner));
  } else if (message == kPrivateChatCloseMessage) {
    ClosePrivateChat(static_cast<HWND>(lparam));
  }
  return 0;
}

}  // namespace TableRoomOne
