// The room's handlers on a room server's messages: a panel per input made
// under a host window and entered into a room, as the lobby does (with the
// panel's own views), its link
// put in the session state the input's first byte picks (the joined room,
// 7, by default); then the records {id, size, body} go enciphered into the
// link's queue, the way its frame cutter hands them on, and each is
// dispatched. The sockets are the in-memory transport's. A crash or a read
// past a body is a finding.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "main_frame.h"
#include "panel/LoginRecord.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/records.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/user/winuser.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/ids.h"
#include "protocol/packet_stream.h"
#include "protocol/testing/memory_transport.h"
#include "room/TableRoomPanel.h"
#include "room_fixture.h"
#include "room_panel.h"
#include "stand_in_catalog.h"

namespace {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;

template <class Body>
std::string Encode(const Body& body) {
  std::vector<uint8_t> buf(protocol::kMaxBodySize);
  PacketStream out = PacketStream::Writer(buf.data(), buf.size());
  V10::WriteBody(out, body);
  return std::string(reinterpret_cast<const char*>(buf.data()), out.Position());
}

// What outlives the inputs: the work tree, the module, the host window.
struct Room {
  Room() {
    tree.SetVariables();
    platform::CaptureDebugOutput(true);
    // The module finds the lobby's network library loaded; its sockets are
    // the in-memory ones here, so that a send never leaves the process.
    platform::AddModuleRoot(room_test::BuiltWorkDir());
    if (!LoadLibraryA(platform::ToSystemPath(room_test::BuiltWorkDir() + "/Bin/Network.so").c_str())) std::abort();
    if (!TableRoomOne::ModelInit()) std::abort();
    TableRoomOne::Module().transport = protocol::testing::MemoryTransport::Interface();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "RoomFuzzHost";
    RegisterClassExA(&wc);
    host = CreateWindowExA(0, "RoomFuzzHost", "host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, 0, 0,
                           GetModuleHandleA(nullptr), nullptr);
    LoginRecord r;
    r.areaId = 3;
    r.numberId = 1001;
    r.SetAccountName("player1");
    r.SetPassword("secret-password");
    login = EncodeLoginRecord(r);
    std::strcpy(room.host, "127.0.0.1");
    std::strcpy(room.port, "9");
    std::strcpy(room.game_title, "象棋");
    std::strcpy(room.room_title, "新手房");
    std::strcpy(room.game_short_name, "RiverBoard");
    std::strcpy(room.room_module, "TableRoom.dll");
    room.game_id = 7;
    room.room_id = 5;
  }

  room_test::FixtureTree tree;
  HWND host = 0;
  LoginRecordImage login;
  RoomRecord room{};
  qr_test::StandInCatalog catalog;
};

Room& TheRoom() {
  static Room* room = [] {
    auto* made = new Room;
    // The module stays up to the end; the work tree goes.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(TheRoom().tree.root(), ignored);
    });
    return made;
  }();
  return *room;
}

}  // namespace

std::vector<std::string> FuzzSeeds() {
  // The answers of a room server from the version check to the joined room
  // (its information, a desk and a player), then a chat line, a desk's
  // state and a seat.
  V10::RespCheckClientVerBody version{};
  version.version = 100;
  V10::PlayerDataBody data{};
  data.area_id = 3, data.number_id = 1001;
  auto info = std::make_unique<V10::RespRoomInfoBody>();
  std::memset(static_cast<void*>(info.get()), 0, sizeof *info);
  info->server_id = 1, info->game_id = 7, info->room_count = 1;
  info->room.room_id = 5;
  std::strcpy(info->room.name, "新手房");
  info->room.words[0] = 20, info->room.words[1] = 2;
  V10::RespJoinRoomBody join{};
  join.room_id = 5;
  V10::TableRecord table{};
  table.table = 1;
  V10::PlayerInfoRecord player{};
  player.area_id = 3, player.number_id = 1002, player.seat = 0xFF;
  std::strcpy(player.nickname, "东风");
  V10::ChatMsgBody chat{};
  chat.kind = 1, chat.b = 3, chat.c = 1002;
  std::strcpy(chat.text, "你好 <b>all</b>");
  V10::TableStateBody state{};
  state.table = 1, state.state = 1;
  V10::PlayerStateInfoBody seated{};
  seated.state = 2, seated.table = 1, seated.seat = 0, seated.area_id = 3, seated.number_id = 1002;

  std::string entering(1, '\x03'), joined(1, '\x07'), chatting(1, '\x07');
  fuzz_records::Append(&entering, V10::RespCheckClientVer, Encode(version));
  fuzz_records::Append(&entering, RC::PlayerData, Encode(data));
  fuzz_records::Append(&joined, V10::BatchProtocol, Encode(V10::BatchProtocolBody{0, RC::RespRoomInfo, 1}));
  fuzz_records::Append(&joined, RC::RespRoomInfo, Encode(*info));
  fuzz_records::Append(&joined, V10::BatchProtocol, Encode(V10::BatchProtocolBody{1, RC::RespRoomInfo, 0}));
  fuzz_records::Append(&joined, RC::RespJoinRoom, Encode(join));
  fuzz_records::Append(&joined, V10::BatchProtocol, Encode(V10::BatchProtocolBody{0, RC::TableInfo, 1}));
  fuzz_records::Append(&joined, RC::TableInfo, Encode(table));
  fuzz_records::Append(&joined, V10::BatchProtocol, Encode(V10::BatchProtocolBody{1, RC::TableInfo, 0}));
  fuzz_records::Append(&joined, V10::BatchProtocol, Encode(V10::BatchProtocolBody{0, RC::PlayerInfo, 1}));
  fuzz_records::Append(&joined, RC::PlayerInfo, Encode(player));
  fuzz_records::Append(&joined, V10::BatchProtocol, Encode(V10::BatchProtocolBody{1, RC::PlayerInfo, 0}));
  fuzz_records::Append(&joined, RC::EnterRoomFinish, Encode(V10::U32Body{5}));
  fuzz_records::Append(&chatting, RC::PlayerInfo, Encode(player));
  fuzz_records::Append(&chatting, V10::ChatMsg, Encode(chat));
  fuzz_records::Append(&chatting, RC::TableState, Encode(state));
  fuzz_records::Append(&chatting, RC::PlayerStateInfo, Encode(seated));
  fuzz_records::Append(&chatting, RC::StartGame, Encode(V10::U8Body{0}));
  return {entering, joined, chatting};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Room& r = TheRoom();
  TableRoomPanelInterface* panel = TableRoomOne::CreatePanel();
  if (!panel->Create("room", r.host, 0, r.tree.root().c_str())) std::abort();
  TableRoomOne::MainFrame* frame = TableRoomOne::FindController(panel->GetWindow());
  if (!frame) std::abort();
  panel->SetLoginRecord(r.login.data());
  panel->SetGameCatalog(&r.catalog);
  panel->EnterRoom(&r.room);
  TableRoomOne::RoomLink& link = frame->link();
  link.SetState(1 + data[0] % 7);
  fuzz_records::ForEach(data + 1, size - 1, [&](uint16_t id, const std::vector<uint8_t>& body) {
    PacketBuffer* buffer = link.AcquireBuffer();
    if (!buffer) return;
    const uint16_t length = static_cast<uint16_t>(std::min(body.size(), protocol::kMaxBodySize));
    buffer->id = id;
    if (length) std::memcpy(buffer->body, body.data(), length);
    buffer->length = buffer->received = length;
    link.codec().EncryptBody(buffer->body, length);
    link.PushPacket(buffer);
    link.DispatchAll();
  });
  panel->DestroyWindow(0);
  panel->Release();
  protocol::testing::MemoryTransport::Reset();
  platform::TakeDebugOutput();
  return 0;
}
