// The game clients' builds of the transport, each in the folder its client
// loads it from; the chess generation's factory also takes the sink.
#include <filesystem>

#include <gtest/gtest.h>

#include "peers/loopback.h"
#include "platform/kernel/module.h"
#include "test_support.h"
#include "transport_support.h"

namespace {

using namespace outside_test;
using namespace peers;

TEST(PacketKit, EachGameFolderHasABuildThatConnects) {
  // After its greeting the peer keeps reading, so the connection stays open until the client lets
  // go.
  LoopbackServer server([](int fd) { WriteAll(fd, "game"); ReadToEnd(fd); });
  for (const char* folder : {"MahjongPair", "TributeCards", "Billiards", "PairLink"}) {
    SCOPED_TRACE(folder);
    // Loaded anew in each round, and the trace above names the folder whose build failed.
    Transport kit(std::string("Games/") + folder + "/PacketKit.dll");
    ASSERT_TRUE(kit.loaded());
    TransportSocket* socket = kit.Socket();
    RecordingSink sink;
    ASSERT_EQ(ConnectAndWait(socket, sink, server.port()), 0);
    ASSERT_TRUE(PumpUntil([&] { return sink.received == "game"; }));
    // Released inside the round, while the sink and the library behind the socket still exist.
    socket->Release();
  }
}

TEST(PacketKit, TheChessBuildTakesTheSinkWithTheKind) {
  LoopbackServer server([](int fd) { WriteAll(fd, "chess"); ReadToEnd(fd); });
  HMODULE kit = LoadFromWork("Games/RiverBoard/PacketKit.dll");
  ASSERT_NE(kit, HMODULE(0));
  auto startup = reinterpret_cast<BOOL (*)()>(GetProcAddress(kit, "QTPStartup"));
  auto factory = reinterpret_cast<QTPInterfaceWithSinkFn>(GetProcAddress(kit, "QTPInterface"));
  ASSERT_TRUE(startup && factory);
  startup();
  RecordingSink sink;
  // The sink is given at creation here, so the test connects directly instead of through
  // ConnectAndWait, which takes a sink itself.
  auto* socket = static_cast<TransportSocket*>(factory(&sink, kTransportPlainSocket, 0));
  ASSERT_NE(socket, nullptr);
  ASSERT_TRUE(socket->Connect(server.port(), "127.0.0.1"));
  ASSERT_TRUE(PumpUntil([&] { return sink.received == "chess"; }));
  // The connect must be reported before any data, even when both are already waiting.
  EXPECT_EQ(sink.calls.front().event, Event::kConnect);
  EXPECT_EQ(sink.calls.front().error, 0);
  socket->Release();
  // A kind the factory does not know gives null, not a socket that fails later.
  EXPECT_EQ(factory(&sink, 0x20002, 0), nullptr);
}

}  // namespace

namespace {

// The lobby loads "Bin\Network.dll"; its modules only look it up by name.
TEST(Placement, ModulesFindTheLoadedNetworkByName) {
  Transport network("Bin/Network.dll");
  ASSERT_TRUE(network.loaded());
  HMODULE found = GetModuleHandleA("Network.dll");
  ASSERT_NE(found, HMODULE(0));
  // Equal function addresses show that the name led to the library already loaded and not to a
  // second copy.
  EXPECT_EQ(reinterpret_cast<QTPInterfaceFn>(GetProcAddress(found, "QTPInterface")), network.factory);
}

}  // namespace
