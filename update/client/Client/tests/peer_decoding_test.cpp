// The nine blocks as our encoder writes them, read by pipe-peer's own
// transcription of the layouts on the far end of a real channel.
#include "update/channel/Channel.h"
#include "update/channel/UpdateMessage.h"
#include "update/client/VersionRecords.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel/codepage.h"
#include "platform/kernel/owned.h"
#include "platform/kernel/process.h"
#include "platform/kernel/slowdown.h"
#include "platform/kernel/sync.h"
#include "json_lines.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace update;

// Ignores data and errors and keeps just the process id given on connect, so the test can compare
// it with the program it started.
class Quiet : public ChannelListener {
 public:
  void OnData(Channel*, const void*, uint32_t) override {}
  void OnConnected(Channel*, uint32_t processId) override { peer = processId; }
  void OnError(Channel*, uint32_t) override {}
  std::atomic<uint32_t> peer{0};
};

// encode is called twice, once to send the block and once to check what arrived, so it must give
// the same bytes each time.
struct BlockRow {
  const char* name;
  std::function<std::vector<uint8_t>()> encode;
  // pipe-peer's field names and the values it must read.
  std::function<Json::Value()> fields;
};

// The test's literals and the records hold GBK bytes, while the JSON values are UTF-8, so expected
// Chinese texts are converted before the comparison.
std::string U8(const std::string& gbk) { return platform::GbkToUtf8(gbk); }

ModuleRecord Record(const char* type) {
  ModuleRecord module;
  module.key = "sound";
  module.name = "音效";
  module.type = type;
  module.localPath = "Common\\";
  module.netPath = "Update/Common/";
  module.tempPath = "Update\\";
  return module;
}

std::vector<BlockRow> Rows() {
  return {
      {"a server with a 1024-byte address",
       [] {
         AddServerMessage m;
         m.address.Set(std::string(1024, 'h'));  // no terminator
         m.type = 2;
         m.ping = 49162;
         return EncodeUpdateMessage(m);
       },
       [] {
         Json::Value f;
         f["address"] = std::string(1024, 'h');
         f["type"] = 2;
         f["ping"] = 49162;
         return f;
       }},
      {"a module's package",
       [] { return EncodeUpdateMessage(MakeUpdateInfo(Record("Module"), 2)); },
       [] {
         Json::Value f;
         f["server_type"] = 2;
         f["title"] = U8("音效");
         f["key"] = "sound";
         f["install_folder"] = "Common\\";
         f["net_path"] = "Update/Common/sound/";
         f["local_folder"] = "Update\\sound\\";
         return f;
       }},
      {"a game's package",
       [] { return EncodeUpdateMessage(MakeUpdateInfo(Record("Game"), 1)); },
       [] {
         // A row lists only the fields it wants compared; title, key and the other paths were
         // covered by the row before.
         Json::Value f;
         f["server_type"] = 1;
         f["install_folder"] = "Common\\sound\\";
         return f;
       }},
      {"a result",
       [] {
         PackageResultMessage m;
         m.key.Set("ddz");
         m.title.Set("斗地主");
         m.outcome = 1;
         m.text.Set(std::string(1024, 'e'));
         return EncodeUpdateMessage(m);
       },
       [] {
         Json::Value f;
         f["key"] = "ddz";
         f["title"] = U8("斗地主");
         f["outcome"] = 1;
         f["text"] = std::string(1024, 'e');
         return f;
       }},
      {"the lobby's install request",
       [] {
         InstallLobbyMessage m;
         m.serverType = 3;
         m.title.Set("大厅更新包");
         m.key.Set("Lobby");
         // An empty install folder must arrive as an empty string and not as a missing field.
         m.installFolder.Set("");
         m.netPath.Set("Update/Lobby/");
         m.localFolder.Set("Update\\Lobby\\");
         m.kind = 1;
         m.mode = 2;
         m.stayOpen = 1;
         m.packageName.Set(std::string(260, 'p'));
         m.lobbyPath.Set("\\work\\Lobby.exe");
         return EncodeUpdateMessage(m);
       },
       [] {
         Json::Value f;
         f["server_type"] = 3;
         f["title"] = U8("大厅更新包");
         f["key"] = "Lobby";
         f["install_folder"] = "";
         f["net_path"] = "Update/Lobby/";
         f["local_folder"] = "Update\\Lobby\\";
         f["kind"] = 1;
         f["mode"] = 2;
         f["stay_open"] = 1;
         f["package_name"] = std::string(260, 'p');
         f["lobby_path"] = "\\work\\Lobby.exe";
         return f;
       }},
      {"the lobby's status",
       [] {
         LobbyStatusMessage m;
         m.outcome = 2;
         m.text.Set("已取消");
         return EncodeUpdateMessage(m);
       },
       [] {
         Json::Value f;
         f["outcome"] = 2;
         f["text"] = U8("已取消");
         return f;
       }},
      {"close", [] { return EncodeUpdateMessage(CloseMessage{7}); },
       [] {
         Json::Value f;
         f["value"] = 7;
         return f;
       }},
      {"the placement of the lobby's edge case",
       [] { return EncodeUpdateMessage(WindowPosMessage{0, -1, -1, -1, -1, 0x43}); },
       [] {
         Json::Value f;
         f["insert_after"] = 0;
         f["x"] = -1;
         f["y"] = -1;
         f["width"] = -1;
         f["height"] = -1;
         f["flags"] = 0x43;
         return f;
       }},
      {"the key case", [] { return EncodeUpdateMessage(KeyCaseMessage{1}); },
       [] {
         Json::Value f;
         f["value"] = 1;
         return f;
       }},
      {"a value", [] { return EncodeUpdateMessage(SendValueMessage{-5}); },
       [] {
         // A negative number shows that the peer reads the value as signed.
         Json::Value f;
         f["value"] = -5;
         return f;
       }},
  };
}

const auto& RecordLines = update_test::JsonLines;

// All blocks are queued first, then a real peer process is started, reads them and writes a
// record, which is compared with the rows after the peer has ended.
TEST(PeerDecodingTest, EveryBlockReachesTheFarEndFieldByField) {
  update_test::TempRoot root;
  ASSERT_EQ(InitChannelLibrary("peer_decoding"), 1);
  // The process id in the name keeps test runs at the same time on channels of their own; the peer
  // learns the name's ending from platform= on its command line.
  const std::string platform = "BLOCKS." + std::to_string(GetCurrentProcessId());
  Quiet listener;
  Channel* server = CreateChannel(("Vantor.PatchManager.Upgrade." + platform).c_str(), &listener, FALSE);
  ASSERT_NE(server, nullptr);
  ASSERT_EQ(server->Open(), 1);
  const std::vector<BlockRow> rows = Rows();
  // Queued before any client: written after its hello.
  for (const BlockRow& row : rows) {
    const std::vector<uint8_t> block = row.encode();
    ASSERT_EQ(server->Send(block.data(), static_cast<uint32_t>(block.size())), 1) << row.name;
  }

  Json::Value script;
  script["record"] = root.Linux("peer.jsonl");
  script["steps"][0]["hello"] = true;
  // The peer waits for exactly as many blocks as were queued, so it ends by itself after the last
  // one.
  script["steps"][1]["wait_blocks"] = static_cast<Json::UInt>(rows.size());
  update_test::WriteFile(root.Linux("peer.json"), Json::writeString(Json::StreamWriterBuilder(), script));
  // An environment block ends with an empty string: the added zero closes the one entry, and the
  // terminator of c_str() closes the block. CreateProcessA takes it in place of the inherited
  // environment.
  const std::string environment = "PIPE_PEER_SCRIPT=" + root.Linux("peer.json") + std::string(1, '\0');
  // CreateProcessA wants a writable command line, so this string isn't const.
  std::string commandLine = "runmode=normal;platform=" + platform + ";";
  STARTUPINFOA start{};
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessA(PIPE_PEER, commandLine.data(), nullptr, nullptr, FALSE, 0,
                             const_cast<char*>(environment.c_str()), nullptr, &start, &started));
  const platform::OwnedProcess peer(started);
  // The peer must have ended before the channel is closed and its record read; otherwise blocks
  // could be missing from the file.
  ASSERT_EQ(WaitForSingleObject(started.hProcess, 20000 * platform::testing::kSlowdown), WAIT_OBJECT_0);
  // Starts as 1 so that a failed query can't pass for exit code 0.
  DWORD code = 1;
  GetExitCodeProcess(started.hProcess, &code);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(listener.peer.load(), started.dwProcessId);
  // The channel is closed and released before the library that made it is shut down.
  server->Close();
  server->Release();
  ShutdownChannelLibrary();

  const auto lines = RecordLines(root.Linux("peer.jsonl"));
  std::vector<Json::Value> blocks;
  // Stays false when no hello line comes at all, and turns false when a block was recorded before
  // it.
  bool helloFirst = false;
  for (const Json::Value& line : lines) {
    if (line.isObject() && line.isMember("hello")) {
      helloFirst = blocks.empty();
      EXPECT_EQ(line["hello"].asUInt(), GetCurrentProcessId());
    }
    if (line.isObject() && line.isMember("id")) blocks.push_back(line);
  }
  EXPECT_TRUE(helloFirst);
  // Stops here on a wrong count, since the loop below indexes blocks by row.
  ASSERT_EQ(blocks.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    const std::vector<uint8_t> bytes = rows[i].encode();
    EXPECT_EQ(blocks[i]["id"].asInt(), UpdateMessageId(bytes.data(), bytes.size()));
    EXPECT_EQ(blocks[i]["length"].asUInt(), bytes.size());
    // The size the block states has to agree with the length that arrived.
    EXPECT_EQ(blocks[i]["size"].asUInt(), bytes.size());
    const Json::Value expected = rows[i].fields();
    // The names come from the expected value, so fields the peer records beyond these aren't
    // compared.
    for (const std::string& name : expected.getMemberNames()) {
      EXPECT_EQ(blocks[i][name], expected[name]) << name;
    }
  }
}

}  // namespace
