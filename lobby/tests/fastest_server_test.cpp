// The fastest server choice over the catalogue's server lists, with the
// log line each choice writes to the debugger output.
#include "catalog/CatalogObjectFactory.h"
#include "catalog_nodes.h"
#include "frame_stand_ins.h"
#include "panel/GameServerEntry.h"
#include "platform/kernel/debug.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace lobby {
namespace {

using lobby_test::TestNode;

// Mind the names: group goes into id, which is compared with the room's serverId, while match goes
// into groupId, which together with the network type ties a server to a tested line.
GameServerEntry Server(int32_t group, int32_t net, int32_t match, const std::string& host) {
  GameServerEntry entry;
  entry.id = group;
  entry.networkType = net;
  entry.groupId = match;
  entry.host = host;
  return entry;
}

class FastestServerTest : public testing::Test {
 protected:
  void SetUp() override {
    frame_.catalogModule().panel = &panel_;
    frame_.loginModule().panel = &login_;
    // Turns up as net_type in the log line when a room keeps its own host.
    login_.loginValue = 6;
    room_item_.content = room_.get();
    platform::CaptureDebugOutput(true);
    // Drops anything written before the test, so that the first line taken is the test's own.
    platform::TakeDebugOutput();
  }
  void TearDown() override {
    platform::CaptureDebugOutput(false);
    // The modules let go of the panels here, before the fixture's members are destroyed.
    frame_.catalogModule().panel = nullptr;
    frame_.loginModule().panel = nullptr;
  }
  // The record's host after the choice, and the line written.
  std::pair<std::string, std::string> Choose(const std::string& host) {
    RoomRecord record;
    std::memset(&record, 0, sizeof record);
    std::snprintf(record.host, sizeof record.host, "%s", host.c_str());
    std::snprintf(record.port, sizeof record.port, "%s", "7001");
    // The choice reaches the room through this node: its kind must be a room, and its content
    // holds the serverId that selects the servers.
    record.room_node = &room_item_;
    // The result is 1 in every case, also when the record is left alone, so only the host and the
    // line tell what happened.
    EXPECT_EQ(frame_.ChooseFastestServer(&record), 1);
    return {record.host, platform::TakeDebugOutput()};
  }
  void Servers(std::vector<GameServerEntry> servers, std::vector<GameServerEntry> tested) {
    // Both lists are emptied first, or the servers of one row would still be there for the next.
    catalog_->ClearServerList();
    catalog_->ClearTestedServers();
    for (const auto& s : servers) catalog_->AddServer(s);
    for (const auto& s : tested) catalog_->AddTestedServer(s);
  }

  // Declared before the panel, which takes the pointer when it is constructed.
  std::unique_ptr<GameCatalogObject> catalog_ = catalog::CreateCatalogObject();
  lobby_test::StandInCatalogPanel panel_{catalog_.get()};
  lobby_test::StandInLoginPanel login_;
  lobby_test::RecordingFrame frame_;
  std::unique_ptr<RoomEntry> room_ = lobby_test::Room(1, "r", "", 7001, 10, 4, 30);
  TestNode room_item_{2, catalog_kind::kRoom};
};

TEST_F(FastestServerTest, TheChoiceRows) {
  // The room belongs to 30, so the server with 31 may be picked only by the last fallback. Tested
  // lines carry just a network type and a match value, and their order decides: with (2, 7) before
  // (1, 1) the result is line-b, though line-a stands earlier among the servers.
  const std::vector<GameServerEntry> servers = {Server(31, 1, 1, "other-group"), Server(30, 1, 1, "line-a"),
                                                Server(30, 2, 7, "line-b"), Server(30, 3, 3, "line-c")};
  // The line's first word tells the way taken. fast_server gives the matching line's own values;
  // default_server gives group 0 and the login value 6; first_server gives 0 for both and ignores
  // the room's group. The port is always the record's 7001.
  struct Row {
    const char* what;
    std::vector<GameServerEntry> servers;
    std::vector<GameServerEntry> tested;
    std::string host;
    std::string chosen;
    std::string line;
  } rows[] = {
      {"the first tested line wins, whatever the server order", servers,
       {Server(0, 2, 7, ""), Server(0, 1, 1, "")}, "room-host", "line-b",
       "LOG: \nfast_server => groupid: 7; net_type: 2; server: line-b:7001.\n\r\n"},
      {"the same lines the other way round", servers, {Server(0, 1, 1, ""), Server(0, 2, 7, "")}, "room-host",
       "line-a", "LOG: \nfast_server => groupid: 1; net_type: 1; server: line-a:7001.\n\r\n"},
      {"a line matching only another group's server is skipped", servers,
       {Server(0, 9, 9, ""), Server(0, 3, 3, "")}, "", "line-c",
       "LOG: \nfast_server => groupid: 3; net_type: 3; server: line-c:7001.\n\r\n"},
      {"both match values must agree", servers, {Server(0, 2, 1, ""), Server(0, 1, 7, "")}, "room-host",
       "room-host", "LOG: \ndefault_server => groupid: 0; net_type: 6; server: room-host:7001.\n\r\n"},
      {"no match: a room with a host keeps it", servers, {Server(0, 9, 9, "")}, "room-host", "room-host",
       "LOG: \ndefault_server => groupid: 0; net_type: 6; server: room-host:7001.\n\r\n"},
      {"no match and no host: the first server of the whole list", {Server(31, 1, 1, "other-group"),
       Server(30, 2, 2, "x")}, {Server(0, 1, 1, "")}, "", "other-group",
       "LOG: \nfirst_server => groupid: 0; net_type: 0; server: other-group:7001.\n\r\n"},
      {"a 70-character host is cut to 63", {Server(30, 1, 1, std::string(70, 'h'))}, {Server(0, 1, 1, "")}, "",
       std::string(63, 'h'),
       "LOG: \nfast_server => groupid: 1; net_type: 1; server: " + std::string(63, 'h') + ":7001.\n\r\n"},
      {"no server at all leaves the host empty", {}, {}, "", "",
       "LOG: \nfirst_server => groupid: 0; net_type: 0; server: :7001.\n\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Servers(row.servers, row.tested);
    const auto [host, line] = Choose(row.host);
    EXPECT_EQ(host, row.chosen);
    EXPECT_EQ(line, row.line);
  }
}

TEST_F(FastestServerTest, ARoomWithoutAGroupIsLeftAloneWithoutALine) {
  Servers({Server(30, 1, 1, "line-a")}, {Server(0, 1, 1, "")});
  // With serverId 0 the host stays and nothing is logged, unlike the fallbacks above, which write
  // a line each time.
  room_->serverId = 0;
  EXPECT_EQ(Choose("room-host"), std::make_pair(std::string("room-host"), std::string()));
  // Put back to 30, so that the second check depends on the node's kind alone.
  room_->serverId = 30;
  room_item_.kind = catalog_kind::kSite;
  EXPECT_EQ(Choose("room-host"), std::make_pair(std::string("room-host"), std::string()));
}

}  // namespace
}  // namespace lobby
