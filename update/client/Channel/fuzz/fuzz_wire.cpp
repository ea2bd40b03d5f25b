// The update channel's wire from outside: an input is what a peer writes
// into a server channel's pipe before it closes its end. The channel cuts
// it into messages (hello, data, a header announcing too much); every data
// message is read as each of the update messages, as the lobby and the
// update program read them.
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/fuzz/fuzz.h"
#include "platform/kernel/owned.h"
#include "platform/kernel/pipe.h"
#include "platform/kernel/process.h"
#include "update/channel/Channel.h"
#include "update/channel/UpdateMessage.h"
#include "utility/LogRecord.h"

namespace {

using namespace update;

template <class Block>
void ReadAs(const void* data, size_t size) {
  Block block;
  if (DecodeUpdateMessage(data, size, &block)) (void)EncodeUpdateMessage(block);
}

class Reader final : public ChannelListener {
 public:
  void OnData(Channel*, const void* data, uint32_t size) override {
    UpdateMessageId(data, size);
    ReadAs<AddServerMessage>(data, size);
    ReadAs<UpdatePackageMessage>(data, size);
    ReadAs<PackageResultMessage>(data, size);
    ReadAs<InstallLobbyMessage>(data, size);
    ReadAs<LobbyStatusMessage>(data, size);
    ReadAs<CloseMessage>(data, size);
    ReadAs<WindowPosMessage>(data, size);
    ReadAs<KeyCaseMessage>(data, size);
    ReadAs<SendValueMessage>(data, size);
  }
  void OnConnected(Channel*, uint32_t) override {}
  void OnError(Channel*, uint32_t) override {
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  }
  // Until the channel reported the end of the peer (or a failure).
  bool WaitForEnd() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return ended_; });
  }
  void Reset() { ended_ = false; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ended_ = false;
};

// Header and payload of a channel message.
std::string Wire(uint16_t mark, const std::string& payload) {
  std::string wire(16, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) wire[at + i] = static_cast<char>(v >> (8 * i));
  };
  put32(0, static_cast<uint32_t>(payload.size()));
  put32(4, 0xFFFFFFFEu);
  wire[8] = static_cast<char>(mark & 0xFF);
  wire[9] = static_cast<char>(mark >> 8);
  wire[10] = 2;
  put32(12, 1);
  return wire + payload;
}

std::string Hello() {
  const uint32_t id = GetCurrentProcessId();
  return Wire(ChannelMessage::kHelloMark, std::string(reinterpret_cast<const char*>(&id), 4));
}

template <class Block>
std::string Data(const Block& block) {
  const std::vector<uint8_t> bytes = EncodeUpdateMessage(block);
  return Wire(ChannelMessage::kDataMark, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The channel logs a forged hello: not into a file per input.
  static const int library = (utility::SetLogThreshold(utility::LogFatal + 1), InitChannelLibrary("fuzz"));
  (void)library;
  static Reader reader;
  static int names = 0;
  const std::string name = "update.fuzz." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(++names);
  reader.Reset();
  Channel* server = CreateChannel(name.c_str(), &reader, FALSE);
  if (server == nullptr) return 0;
  if (server->Open() == 1) {
    {
      platform::OwnedHandle peer(
          platform::OpenPipeClient("\\\\.\\pipe\\quorra." + name, GENERIC_READ | GENERIC_WRITE, false));
      DWORD done = 0;
      // A pipe holds what the channel has not read yet: at most 64 KiB.
      if (peer && size > 0) WriteFile(peer.get(), data, static_cast<DWORD>(std::min<size_t>(size, 1 << 16)), &done,
                                      nullptr);
    }
    if (!reader.WaitForEnd()) {
      std::fprintf(stderr, "fuzz_wire: the channel never reported its peer's end\n");
      std::abort();
    }
  }
  server->Close();
  server->Release();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  AddServerMessage server;
  server.address.Set("update.example.com:8080");
  server.type = 1;
  UpdatePackageMessage package;
  package.serverType = 1;
  package.title.Set("麻将");
  package.key.Set("MahjongPair");
  package.installFolder.Set("Games\\MahjongPair");
  package.netPath.Set("/games/MahjongPair/");
  package.localFolder.Set("Update\\MahjongPair");
  InstallLobbyMessage lobby;
  lobby.key.Set("Lobby");
  lobby.mode = 2;
  lobby.lobbyPath.Set("C:\\Game\\Lobby.exe");
  WindowPosMessage position;
  position.x = 10, position.width = 400, position.height = 300;
  KeyCaseMessage keys;
  keys.value = 1;
  PackageResultMessage result;
  result.key.Set("MahjongPair");
  result.text.Set("ok");
  const std::string piece = Data(lobby);
  return {
      Hello() + Data(server) + Data(package),
      Hello() + piece + Data(position) + Data(keys) + Data(CloseMessage{}),
      Data(result) + Hello() + Data(LobbyStatusMessage{}),
      Hello() + piece.substr(0, piece.size() / 2),
  };
}
