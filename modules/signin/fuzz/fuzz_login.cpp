// The login connection on the login server's answers, after a handshake
// with an in-memory server end: the input is a run of records {answer,
// length (little-endian), body}, the answer byte picking one of the
// messages the login reads. The events play the dialog's part of the file
// phase with its download tasks (listed files admitted and asked for, chunks
// appended, a finished file's path checked). A crash, a read past a body, a
// task holding more than it claimed or a pushed path outside the user folder
// is a finding.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/fuzz/fuzz.h"
#include "protocol/testing/memory_peer.h"
#include "protocol/testing/memory_transport.h"
#include "protocol/v10/codec.h"
#include "signin/LoginConnection.h"
#include "signin/PushedFiles.h"

namespace {

namespace V10 = Protocol::V10;
namespace Lobby2 = Protocol::V10::Lobby2;
using signin::LoginConnection;

// The answer byte indexes this table modulo its size, so byte 8 picks entry 1, the same as byte 1.
// The seeds write these indices as plain numbers (1 for the centres up to 6 for the props
// attributes), so a changed order changes what they replay.
constexpr uint16_t kAnswers[] = {Lobby2::ReqEAuth,    Lobby2::RespPatchAgentList, Lobby2::RespCheckVersion,
                                 Lobby2::PlayerData, Lobby2::RespFileVer,        Lobby2::RespFile,
                                 Lobby2::RespGetPropsAttrs};
constexpr char kUserFolder[] = "C:\\Game\\Users\\4242";

// Aborts in each build, unlike assert, which NDEBUG removes; the fuzzer reports the abort as a
// crash.
void Check(bool ok) {
  if (!ok) std::abort();
}

struct Events : signin::LoginEvents {
  // Set once the connection exists, because the connection takes the events by reference in its
  // constructor. The file callbacks use it without a null check.
  LoginConnection* link = nullptr;
  signin::DownloadTaskList tasks;

  void LoginStatus(const std::string&) override {}
  void LoginNotify(uint32_t, int32_t, int32_t) override {}
  void LoginLook(bool) override {}
  void LoginInputsEnabled() override {}
  void DownloadCenters(const V10::RespPatchAgentListBody& list) override { Check(list.count <= 15); }
  bool VersionRefused(uint32_t) override { return false; }
  void SignedIn(LoginRecord&) override {}
  void SignInRefused(int, const std::string&) override {}
  void FileVersions(const V10::RespFileVerBody& versions) override {
    Check(versions.count <= 50);
    for (uint16_t i = 0; i < versions.count; ++i) {
      const V10::FileVersionEntry& entry = versions.entries[i];
      // The name must end inside its array before anything reads it as a C string.
      Check(std::memchr(entry.name, 0, sizeof entry.name) != nullptr);
      // One refused entry drops the whole list, tasks already added included, and no file is asked
      // for.
      if (!tasks.Admits(entry)) {
        tasks.Clear();
        return;
      }
      tasks.Add(entry);
    }
    // Only the first file is asked for here; FileChunk asks for the next one each time a last
    // chunk arrives.
    if (signin::DownloadTask* first = tasks.First()) link->LoginStep(7, first->entry().file_id);
  }
  void FileChunk(const V10::RespFileBody& chunk) override {
    Check(chunk.kept() <= V10::kFileChunkLimit);
    Check(std::memchr(chunk.name, 0, sizeof chunk.name) != nullptr);
    // Null when the chunk names no listed file. Such a chunk is not stored, but as a last chunk it
    // still triggers the next request.
    signin::DownloadTask* task = tasks.Find(chunk.name);
    if (task) {
      task->Append(chunk.chunk, chunk.kept());
      Check(task->received() <= task->entry().compressed_size && task->data().size() == task->received());
    }
    // Indices count from 0: with a chunk_count of 2, index 1 is the last chunk.
    if (chunk.chunk_count != chunk.chunk_index + 1) return;
    if (task) {
      std::string path;
      if (signin::PushedFilePath(kUserFolder, task->entry().name, &path)) {
        // rfind from position 0 is a prefix test. The search for ".." is needed as well, since a
        // path can begin with the folder and still climb out of it.
        Check(path.rfind(kUserFolder, 0) == 0 && path.find("..") == std::string::npos);
      }
      // Removed whether or not a path was granted, and before First() is asked, which could
      // otherwise return the finished file again.
      tasks.Remove(task->entry().name);
    }
    if (signin::DownloadTask* next = tasks.First()) {
      link->LoginStep(7, next->entry().file_id);
    } else {
      link->LoginStep(8);
    }
  }
  void PropsReady(LoginRecord&) override {}
  void LoginLinkLost(const protocol::LinkEvent&) override {}
  void LoginTimedOut() override {}
};

template <class Body>
std::string Encoded(const Body& body) {
  // The buffer is larger than the struct; only the bytes up to the writer's position are returned.
  std::vector<uint8_t> bytes(sizeof(Body) + 64);
  PacketStream out = PacketStream::Writer(bytes.data(), bytes.size());
  V10::WriteBody(out, body);
  return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(out.Position()));
}

// The length goes low byte first: 3000 is 0x0BB8, written as B8 0B. Two bytes hold it, so a body
// may have at most 65535 bytes.
void AppendRecord(std::string* out, uint8_t answer, const std::string& body) {
  *out += static_cast<char>(answer);
  *out += static_cast<char>(body.size() & 0xFF);
  *out += static_cast<char>(body.size() >> 8);
  *out += body;
}

}  // namespace

std::vector<std::string> FuzzSeeds() {
  // A whole sign-in: centres, version accepted, player data, one pushed
  // file in two chunks, the props attributes.
  auto agents = std::make_unique<V10::RespPatchAgentListBody>();
  // Zeroing first leaves each field not set below at 0 and the copied strings terminated.
  std::memset(agents.get(), 0, sizeof *agents);
  agents->count = 2;
  std::strcpy(agents->entries[0].address, "http://127.0.0.1/one/");
  agents->entries[0].network_type = 1;
  std::strcpy(agents->entries[1].address, "http://127.0.0.1/two/");
  agents->entries[1].network_type = 2;
  auto player = std::make_unique<V10::PlayerDataRecord>();
  std::memset(player.get(), 0, sizeof *player);
  player->number_id = 4242;
  std::strcpy(player->account, "Name");
  std::strcpy(player->nickname, "nick");
  auto versions = std::make_unique<V10::RespFileVerBody>();
  std::memset(versions.get(), 0, sizeof *versions);
  versions->file_set_id = 3, versions->count = 1;
  versions->entries[0].compressed_size = 10, versions->entries[0].size = 10, versions->entries[0].file_id = 1;
  std::strcpy(versions->entries[0].name, "Data\\rooms.xml");
  auto chunk = std::make_unique<V10::RespFileBody>();
  std::memset(chunk.get(), 0, sizeof *chunk);
  std::strcpy(chunk->name, "Data\\rooms.xml");
  chunk->chunk_count = 2, chunk->chunk_length = 6;
  std::memcpy(chunk->chunk, "<rooms", 6);
  std::string whole;
  AppendRecord(&whole, 1, Encoded(*agents));
  AppendRecord(&whole, 2, Encoded(V10::RespCheckVersionBody{0, 9}));
  AppendRecord(&whole, 3, Encoded(*player));
  AppendRecord(&whole, 4, Encoded(*versions));
  AppendRecord(&whole, 5, Encoded(*chunk));
  // The second chunk reuses the body: 6 + 4 bytes make the 10 the version entry claims, and index
  // 1 of 2 ends the file.
  chunk->chunk_index = 1, chunk->chunk_length = 4;
  std::memcpy(chunk->chunk, "/>\r\n", 4);
  AppendRecord(&whole, 5, Encoded(*chunk));
  AppendRecord(&whole, 6, std::string(16, '\0'));
  // Refusals: an old lobby, a sign-in refused with its word.
  std::string refused;
  AppendRecord(&refused, 2, Encoded(V10::RespCheckVersionBody{1, 12}));
  player->result = 5;
  std::strcpy(player->result_word, "NoSuchName");
  AppendRecord(&refused, 3, Encoded(*player));
  // A pushed name leaving the user folder, and a chunk longer than its file.
  std::string escape;
  std::strcpy(versions->entries[0].name, "..\\..\\Bin\\Lobby.exe");
  AppendRecord(&escape, 4, Encoded(*versions));
  std::strcpy(chunk->name, "..\\..\\Bin\\Lobby.exe");
  // A single chunk that is also the last, with 3000 bytes against the 10 its entry still claims.
  chunk->chunk_count = 1, chunk->chunk_index = 0, chunk->chunk_length = 3000;
  AppendRecord(&escape, 5, Encoded(*chunk));
  return {whole, refused, escape};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    // Events and record are declared before the connection, which refers to them, so they outlive
    // it.
    Events events;
    LoginRecord record;
    protocol::ClientConnection::Options options;
    options.log = [](int, const std::string&) {};
    LoginConnection link(protocol::testing::MemoryTransport::Interface(), events, record, options);
    events.link = &link;
    signin::LoginRequest request;
    request.areaId = 3, request.areaTypeId = 4, request.loginType = 1, request.lobbyVersion = 9;
    request.account = "name", request.password = "secret";
    if (!link.Start(request, 1, "127.0.0.1")) return 0;
    // Last() is read after Start, which connects the link.
    protocol::testing::MemorySocket* socket = protocol::testing::MemoryTransport::Last();
    protocol::testing::MemoryPeer peer(*socket, protocol::ServerHandshake::Config{});
    socket->DeliverConnect(0);
    peer.Exchange();
    size_t at = 0;
    while (size - at >= 3) {
      const uint16_t id = kAnswers[data[at] % std::size(kAnswers)];
      size_t length = static_cast<size_t>(data[at + 1] | data[at + 2] << 8);
      at += 3;
      // A length past the end of the input is cut to what is left, so the body is delivered short
      // and `at` never passes `size`, which keeps the subtraction in the loop condition from
      // wrapping.
      if (length > size - at) length = size - at;
      peer.Reply(id, std::vector<uint8_t>(data + at, data + at + length));
      at += length;
      // Exchanging after each reply lets the login handle it, and its own requests go out, before
      // the next record.
      peer.Exchange();
    }
  }
  // Runs after the inner scope has destroyed the connection and the peer, which use the
  // transport's socket; the next input then starts afresh.
  protocol::testing::MemoryTransport::Reset();
  return 0;
}
