// A room of a chosen mode entered on the room peer with the real table view
// from the start (chair layouts of the built tree), the toolbar's commands
// enabled as the room's toolbar file would, and a recording stand-in of the
// other windows' operations.
#pragma once

#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QrLib/Controls/QrMsgWnd.h"
#include "commands/room_services.h"
#include "controls/room_toolbar.h"
#include "main_frame.h"
#include "notices/message_box_panel.h"
#include "peers/room_role.h"
#include "room_panel.h"
#include "room_peer.h"
#include "transport_support.h"

namespace room_test {

// What the commands asked of the other windows, one text each.
class RecordingServices : public TableRoomOne::RoomServices {
 public:
  // Kept in the order of the calls, so a test can check the sequence as well as the presence of a
  // request.
  std::vector<std::string> calls;
  void ShowBankWindow(int show) override { calls.push_back("bank " + std::to_string(show)); }
  // Area comes before number in the text: props 5 for player 1002 of area 3, once, is recorded as
  // "props 5 3/1002 x1".
  void UseTargetProp(uint32_t props, uint32_t area, uint32_t number, uint32_t count) override {
    calls.push_back("props " + std::to_string(props) + " " + std::to_string(area) + "/" + std::to_string(number) +
                    " x" + std::to_string(count));
  }
  // The record is read at once and only its number is kept, so `r` must not be null but need not
  // outlive the call. The blacklist and tip recorders work the same way.
  int AddFriend(const TableRoomOne::PlayerRecord* r) override {
    calls.push_back("friend " + std::to_string(r->info.number_id));
    return 1;
  }
  int AddToBlacklist(const TableRoomOne::PlayerRecord* r) override {
    calls.push_back("blacklist " + std::to_string(r->info.number_id));
    return 1;
  }
  void MaskOtherPlayers(int mask) override { calls.push_back("mask " + std::to_string(mask)); }
  void ShowPlayerTip(const TableRoomOne::PlayerRecord* r, HWND) override {
    calls.push_back("tip " + std::to_string(r->info.number_id));
  }
  void SmallLoudspeaker() override { calls.push_back("small loudspeaker"); }
  void LargeLoudspeaker() override { calls.push_back("large loudspeaker"); }
  // Compares whole texts, not prefixes: "friend 100" does not match "friend 1002".
  bool Has(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }
};

// The room message box's text ("" while it is hidden).
inline std::string BoxText(TableRoomOne::MainFrame* frame) {
  // A hidden box gives a null pointer, from which a std::string must not be built.
  const char* text = ShownMessage(frame);
  return text ? text : "";
}

// The notifications an element receives.
class NotifyRecorder : public engine::GUI {
 public:
  // The defaulted comparison lets a test check a notification, or the whole `seen` list, against
  // expected values in one go.
  struct Seen {
    uint32_t code;
    WPARAM wparam;
    LPARAM lparam;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  // Only the bare values are stored. If lparam carries a pointer, what it points to may be gone by
  // the time the test looks, so compare it and do not follow it.
  LRESULT OnNotify(GUI*, uint32_t code, WPARAM wparam, LPARAM lparam) override {
    seen.push_back({code, wparam, lparam});
    return 0;
  }
};

// The defaults describe a mode 0 room of three desks with two seats each; a test sets just what it
// is about.
struct ModeRoomOptions {
  uint16_t mode = 0;
  int16_t desks = 3;
  int16_t seats = 2;
  uint8_t bank = 2;
  // When false, the peer's room list stays empty, and mode, bank and the other room values are not
  // sent to it, though the tables are still made.
  bool room_info = true;
  int join_queue_result = -1;
  int signup_result = -1;
  std::string queue_message;
  std::function<void(peers::RoomPeerConfig&)> adjust;  // last changes to the peer's set-up
  std::function<void(RoomRecord&)> adjust_room;        // last changes to the entered record
};

// Construct it, then call Enter, and go on only if that returns true: frame() and panel() are null
// before it, and the helpers below use the frame without checking.
class ModeRoom {
 public:
  // Puts the layouts into the tree before any panel is opened and builds the whole config before
  // the peer. That is why peer_ is a pointer: it can only be made at the end of the body.
  explicit ModeRoom(const ModeRoomOptions& o) : cues_(std::make_shared<peers::RoomCues>()) {
    namespace fs = std::filesystem;
    for (int chairs = 2; chairs <= 4; ++chairs) {
      const std::string name = "Theme/default/0/chair" + std::to_string(chairs) + ".layout";
      // copy_file does not create folders, so the parent has to be there first.
      fs::create_directories(fs::path(host_.tree().Path(name)).parent_path());
      fs::copy_file(BuiltWorkDir() + "/" + name, host_.tree().Path(name), fs::copy_options::overwrite_existing);
    }
    peers::RoomPeerConfig c;
    c.area_id = 3;
    c.number_id = 1001;
    if (o.room_info) {
      peers::RoomPeerConfig::Room room{kRoomId, "排队房"};
      room.mode = o.mode, room.desk_count = o.desks, room.seats_per_desk = o.seats, room.bank = o.bank;
      c.rooms = {room};
    }
    // Tables are numbered from 1, so three desks give tables 1, 2 and 3, and zero desks give none.
    for (int16_t d = 1; d <= o.desks; ++d) {
      Protocol::V10::TableRecord t;
      // Clears the whole record, so fields that are not set below go out as zero and not as
      // leftover memory.
      std::memset(static_cast<void*>(&t), 0, sizeof t);
      t.table = static_cast<uint16_t>(d);
      t.chairs = static_cast<uint8_t>(o.seats);
      c.tables.push_back(t);
    }
    c.join_queue_result = o.join_queue_result;
    c.signup_result = o.signup_result;
    c.queue_message = o.queue_message;
    c.cues = cues_;
    Protocol::V10::PlayerInfoRecord p{};
    p.area_id = 3, p.number_id = 1001, p.table = 0xFFFF, p.seat = 0xFF;
    std::strcpy(p.nickname, "me");
    c.players.push_back(p);
    // The same record is reused for the second player, who keeps the area, table and seat set
    // above and differs in number and nickname.
    p.number_id = 1002;
    std::strcpy(p.nickname, "other");
    c.players.push_back(p);
    // Runs after everything else is filled in, so it can override any value above, tables and
    // players included.
    if (o.adjust) o.adjust(c);
    // Kept for Enter, because the room record needs the port of a peer that does not exist yet.
    adjust_room_ = o.adjust_room;
    peer_ = std::make_unique<RoomPeer>(c);
  }

  // Opens the panel, enables the toolbar's commands and enters; false when
  // the room is not entered with both players.
  bool Enter() {
    panel_ = host_.Open();
    if (!panel_) return false;
    frame_ = TableRoomOne::FindController(panel_->GetWindow());
    if (!frame_) return false;
    // Views, services and commands are all set before EnterRoom, so that whatever entry triggers
    // already finds them.
    frame_->SetViews(&host_.loading, nullptr, &host_.hooks);
    frame_->SetServices(&services);
    // Walks the ids from first to last inclusive, which relies on the toolbar commands being
    // numbered without gaps.
    for (uint32_t c = TableRoomOne::kCommandScoreReset; c <= TableRoomOne::kCommandFastPay; ++c) {
      frame_->toolbar()->AddCommand(c);
      frame_->toolbar()->SetCommandVisible(c, 1, 0);
    }
    // The ids are those of the peer's first player, which lets FindSelf succeed below.
    const std::vector<uint8_t> login = LoginImage(3, 1001, "player1");
    panel_->SetLoginRecord(login.data());
    panel_->SetGameCatalog(&host_.catalog);
    // The test's changes come after the port and room id are filled in, so it may replace those as
    // well.
    RoomRecord room = MakeRoom(peer_->port(), kRoomId);
    if (adjust_room_) adjust_room_(room);
    panel_->EnterRoom(&room);
    // State 7 alone is not enough: the tests also need both player records. FindPlayer takes the
    // number first and the area second, the reverse of LoginImage.
    return outside_test::PumpUntil(
        [&] { return frame_->session_state() == 7 && frame_->FindPlayer(1002, 3) && frame_->FindSelf(); }, 10000);
  }

  // A command without a button counts as not shown.
  bool ButtonShown(uint32_t command) {
    engine::GUI* b = frame_->toolbar()->GetCommandButton(command);
    return b && b->IsVisible();
  }
  // Hands the box the click notification directly, with its OK button as the sender, so no mouse
  // input or layout is involved.
  void PressOk() {
    TableRoomOne::MessageBoxPanel* box = frame_->message_box();
    box->OnNotify(box->okButton(), engine::kNotifyButtonClick, 1, 0);
  }
  // Text left in a hidden status window is not reported; it reads as "", the same as when no
  // status window was made.
  std::string Status() {
    QrLib::QrMsgWnd* status = frame_->command_state().status.get();
    return status && IsWindowVisible(frame_->status_window()) ? status->Message() : "";
  }
  bool LogHas(const std::string& text) {
    log_ += TakeLog();
    return log_.find(text) != std::string::npos;
  }

  // The frame is given this object's address, so it is declared ahead of host_ and is destroyed
  // after it.
  RecordingServices services;
  RoomHost& host() { return host_; }
  RoomPeer& peer() { return *peer_; }
  peers::RoomCues& cues() { return *cues_; }
  TableRoomOne::MainFrame* frame() { return frame_; }
  TableRoomPanelInterface* panel() { return panel_; }

 private:
  std::shared_ptr<peers::RoomCues> cues_;
  std::function<void(RoomRecord&)> adjust_room_;
  RoomHost host_;
  std::unique_ptr<RoomPeer> peer_;
  // Both are borrowed from the opened panel and are not deleted here.
  TableRoomPanelInterface* panel_ = nullptr;
  TableRoomOne::MainFrame* frame_ = nullptr;
  std::string log_;
};

}  // namespace room_test
