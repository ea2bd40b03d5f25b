#include "protocol/v10/room_dispatcher.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "protocol/resolve.h"
#include "protocol/testing/golden.h"
#include "protocol/v10/ids.h"

using protocol::testing::Bytes;
using protocol::testing::Golden;
using namespace Protocol::V10;

namespace {

class RoomDispatcherTest : public ::testing::Test {
 protected:
  RoomDispatcherTest() : dispatcher([this](int, const std::string& line) { lines.push_back(line); }) {}
  void Dispatch(uint16_t id, const Bytes& body) {
    dispatcher.Dispatch(id, body.data(), static_cast<uint16_t>(body.size()));
  }
  std::vector<std::string> lines;
  RoomDispatcher dispatcher;
};

TEST_F(RoomDispatcherTest, UnknownIdentifierIsLoggedOnceWithItsDump) {
  Bytes body(40);
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(0xC0 + i);
  Dispatch(4321, body);
  ASSERT_EQ(lines.size(), 1u);
  std::string dump;
  for (int i = 0; i < 32; ++i) {
    char item[4];
    std::snprintf(item, sizeof item, "%X ", 0xC0 + i);
    dump += item;
  }
  EXPECT_EQ(lines[0], "OnPacketException(xyid = 4321, buff = \"" + dump + "...\", size = 40)");
}

TEST_F(RoomDispatcherTest, PassThroughGoesToTheChannelHookOrIsDroppedSilently) {
  Dispatch(Game::GameSeat::CMDT_GAME_TOCLIENT, Bytes{1, 2, 3});
  EXPECT_TRUE(lines.empty());
  std::vector<uint16_t> passed;
  dispatcher.SetPassThrough([&](uint16_t id, const uint8_t* body, uint16_t length) {
    passed.push_back(id);
    EXPECT_EQ(Bytes(body, body + length), Bytes({1, 2, 3}));
  });
  for (uint16_t id : {uint16_t(11102), uint16_t(11103), uint16_t(11200)}) Dispatch(id, Bytes{1, 2, 3});
  EXPECT_EQ(passed, std::vector<uint16_t>({11102, 11103, 11200}));
  EXPECT_TRUE(lines.empty());
}

TEST_F(RoomDispatcherTest, FailingReadOrHandlerIsLoggedAndTheNextIsHandled) {
  int joined = 0;
  dispatcher.On<RespJoinRoomBody>(Game::RoomClient::RespJoinRoom, [&](const RespJoinRoomBody& b) {
    if (b.room_id == 13) throw std::runtime_error("handler fault");
    ++joined;
  });
  Dispatch(Game::RoomClient::RespJoinRoom, Golden().u8(0).u8(0).u32(13));  // handler throws
  Dispatch(Game::RoomClient::RespJoinRoom, Golden().u8(0).u8(0));          // body too short
  Dispatch(Game::RoomClient::RespJoinRoom, Golden().u8(0).u8(0).u32(14));
  EXPECT_EQ(joined, 1);
  std::vector<std::string> expected = {
      "PACKET: Protocol::V10::Game::RoomClient::RespJoinRoom",
      "OnPacketException(xyid = 11008, buff = \"0 0 D 0 0 0 \", size = 6)",
      "PACKET: Protocol::V10::Game::RoomClient::RespJoinRoom",
      "OnPacketException(xyid = 11008, buff = \"0 0 \", size = 2)",
      "PACKET: Protocol::V10::Game::RoomClient::RespJoinRoom",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(RoomDispatcherTest, BulkIdentifiersAreNotLogged) {
  Dispatch(Game::RoomClient::PlayerData, Golden().u8(0).u32(1).u32(2).zeros(32));
  Dispatch(Game::RoomClient::PlayerInfo, Bytes(10));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "PACKET: Protocol::V10::Game::RoomClient::PlayerData");
}

TEST(RoomDispatcherLists, ReadBulkAndPassedIdentifiersAreExactlyTheTables) {
  const std::set<uint16_t> read = {1,     2,     12,    101,   106,   107,   114,   11002, 11004, 11008,
                                   11009, 11012, 11013, 11014, 11015, 11017, 11021, 11027, 11028, 11038,
                                   11040, 11041, 11042, 11043, 11051, 11053, 11054, 11055, 11056, 11061,
                                   11063, 11065, 11067, 11071, 11104, 11352, 13404};
  const std::set<uint16_t> bulk = {106, 11009, 11014, 11015, 11027, 11028, 11054, 11055};
  const std::set<uint16_t> passed = {11102, 11103, 11200};
  for (uint32_t id = 0; id <= 0xFFFF; ++id) {
    const uint16_t n = static_cast<uint16_t>(id);
    ASSERT_EQ(RoomDispatcher::IsRead(n), read.count(n) == 1) << id;
    ASSERT_EQ(RoomDispatcher::IsBulk(n), bulk.count(n) == 1) << id;
    ASSERT_EQ(RoomDispatcher::IsPassedToGameClient(n), passed.count(n) == 1) << id;
  }
}

TEST(MessageNames, TableIsSortedAndNamesTheLists) {
  size_t count = 0;
  const MessageEntry* table = MessageTable(&count);
  for (size_t i = 1; i < count; ++i) EXPECT_LT(table[i - 1].id, table[i].id);
  EXPECT_STREQ(MessageName(Encrypt::RespKey), "Protocol::V10::Encrypt::RespKey");
  EXPECT_STREQ(MessageName(Lobby2::ReqBindMachine), "Protocol::V10::Lobby2::ReqBindMachine");
  EXPECT_STREQ(MessageName(Game::GameSeat::PlayerLeaveEx_ToClient),
               "Protocol::V10::Game::GameSeat::PlayerLeaveEx_ToClient");
  EXPECT_EQ(MessageName(9999), nullptr);
  EXPECT_STREQ(MessageNameOrNumber(9999), "UNKNOWN(9999)");
  for (uint16_t id = 1; id < 20000; ++id) {
    if (RoomDispatcher::IsRead(id)) {
      EXPECT_NE(MessageName(id), nullptr) << id;
    }
  }
}

TEST(ResolveHostAddress, LocalhostUnknownAndThePick) {
  char buf[64];
  ASSERT_EQ(ResolveHostAddress("localhost", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "127.0.0.1");
  EXPECT_EQ(ResolveHostAddress("no-such-host.invalid", buf, sizeof buf), 0);

  protocol::SetResolverHooks({[](const char*, std::vector<std::string>* out) {
                                *out = {"10.0.0.1", "10.0.0.2", "10.0.0.3"};
                                return true;
                              },
                              [] { return 32767; }});
  ASSERT_EQ(ResolveHostAddress("three.example", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "10.0.0.3");
  char tiny[5];
  EXPECT_EQ(ResolveHostAddress("three.example", tiny, sizeof tiny), 0) << "the text does not fit";
  protocol::SetResolverHooks({});
  for (int r : {0, 1, 16383, 32767, 32768, 65535, 0x7fffffff}) {
    for (size_t count : {size_t(1), size_t(2), size_t(3), size_t(7)}) {
      EXPECT_LT(protocol::PickAddressIndex(r, count), count) << r << " " << count;
    }
  }
  EXPECT_EQ(protocol::PickAddressIndex(0, 3), 0u);
  EXPECT_EQ(protocol::PickAddressIndex(16384, 2), 1u);
}

}  // namespace
