// The login dialog on the login server's answers: a dialog per input in an
// engine window of its own, connected to a server entry over the in-memory
// transport, the handshake made with the server end; then the input's
// records {answer, length (little-endian), body}, the answer byte picking
// one of the messages the login reads, each answered and taken by the
// dialog's updates. The dialog's own part runs: the download centres, the
// sign-in, its refusals, the pushed files written to the user folder and
// their checksums. A crash, a read past a body or a file written outside
// the user folder is a finding.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/base_app.h"
#include "engine/app/engine_start_info.h"
#include "engine/file/paths.h"
#include "engine/image/image_codecs.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "platform/display/display.h"
#include "platform/fuzz/fuzz.h"
#include "platform/kernel/path.h"
#include "platform/kernel/protect.h"
#include "protocol/testing/memory_peer.h"
#include "protocol/testing/memory_transport.h"
#include "protocol/v10/codec.h"
#include "signin/SignInDialog.h"
#include "skin_keys.h"

namespace {

namespace V10 = Protocol::V10;
namespace Lobby2 = Protocol::V10::Lobby2;
namespace fs = std::filesystem;

constexpr uint16_t kAnswers[] = {Lobby2::ReqEAuth,    Lobby2::RespPatchAgentList, Lobby2::RespCheckVersion,
                                 Lobby2::PlayerData, Lobby2::RespFileVer,        Lobby2::RespFile,
                                 Lobby2::RespGetPropsAttrs};

std::string PngBytes(int32_t width, int32_t height, uint32_t rgb) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFF000000u | rgb);
  char* data = nullptr;
  size_t size = 0;
  FILE* memory = open_memstream(&data, &size);
  if (memory == nullptr) return {};
  const bool written = engine::WritePngFile(memory, pixels.data(), width, width, height, 0);
  std::fclose(memory);
  std::string bytes = written ? std::string(data, size) : std::string();
  std::free(data);
  return bytes;
}

// The module's skin keys as plain animations of one colour a frame.
void AddSkinKeys() {
  uint32_t colour = 0x204060;
  for (const signin_test::SkinKey& key : signin_test::LoginSkinKeys()) {
    std::string script = "<animation>";
    for (int i = 0; i < key.frames; ++i) {
      const std::string texture = std::string(key.name) + "#" + std::to_string(i);
      const std::string png = PngBytes(key.width, key.height, colour + 0x101010u * i);
      if (!engine::LoadResource(engine::kResourceTexture, texture.c_str(), png.data(), static_cast<DWORD>(png.size())))
        std::abort();
      script += "<aniframe texture=\"" + texture + "\" rectangle=\"0,0," + std::to_string(key.width) + "," +
                std::to_string(key.height) + "\" alpha=\"255\"/>";
    }
    script += "</animation>";
    if (!engine::LoadResource(engine::kResourceAnimation, key.name, script.data(), static_cast<DWORD>(script.size())))
      std::abort();
    colour += 0x0a0305;
  }
}

// The lobby's part: the engine, a work tree with its user folder, the
// window the dialog lives in.
struct Lobby {
  Lobby() {
    top = fs::weakly_canonical(fs::temp_directory_path() / ("signin-dialog-fuzz-" + std::to_string(getpid())))
              .string();
    root = top + "/a/b/work";
    fs::remove_all(top);
    fs::create_directories(root + "/Area/Config");
    fs::create_directories(root + "/Users");
    fs::create_directories(top + "/layer/desktop");
    setenv("PLATFORM_DESKTOP", (top + "/layer/desktop").c_str(), 0);
    setenv("PLATFORM_DISPLAY", "headless", 1);
    if (!platform::display::Start()) std::abort();
    engine::EngineStartInfo info;
    info.flags = engine::EngineStartInfo::kNoLogFile;
    if (!app.Initialize(0, &info, nullptr)) std::abort();
    setenv("ZK_ENVAR_DIR_WORK", root.c_str(), 1);
    setenv("ZK_ENVAR_DIR_AREA", (root + "/Area").c_str(), 1);
    setenv("ZK_ENVAR_DIR_USER", (root + "/Users").c_str(), 1);
    setenv("PLATFORM_REGISTRY", (top + "/layer/registry").c_str(), 1);
    engine::SetBaseDirectory(platform::ToSystemPath(root).c_str());
    platform::protect::SetStoreFolder(top + "/layer/protect");
    AddSkinKeys();
    // The message box's looks are the global skin's.
    const std::string index = platform::ToSystemPath(std::string(SIGNIN_ASSETS) + "/skins/Interface/Index.xml");
    if (!engine::LoadSkinIndex("no-pack.skin", index.c_str(), "", "global")) std::abort();
    if (!wnd.Create("signin", 402, 282, engine::kShellPopup, 0, 0)) std::abort();
    shell = wnd.GetShell();
    if (!shell || !wnd.Start(0, 0xFF000000u, 100, 0, 0)) std::abort();
  }

  std::string top, root;
  engine::BaseApp app;
  engine::BaseWnd wnd;
  engine::GuiShell* shell = nullptr;
};

Lobby& TheLobby() {
  static Lobby* lobby = [] {
    auto* made = new Lobby;
    // The window and the engine end before the engine's pools; the folder goes.
    std::atexit([] {
      Lobby& lobby = TheLobby();
      lobby.wnd.Destroy();
      lobby.app.Release(nullptr);
      std::error_code ignored;
      fs::remove_all(lobby.top, ignored);
    });
    return made;
  }();
  return *lobby;
}

// What the login writes lies in the user folder, the area's folder, the
// layer's own folders or is the accounts file of the work tree; the work
// tree sits three levels down, so that a name climbing out of the user
// folder still lands in the folder looked at.
void CheckWritten(const Lobby& lobby) {
  const std::string accounts = lobby.root + "/CustomInfo.dat";
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(lobby.top)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = fs::weakly_canonical(entry.path()).string();
    bool allowed = path == accounts;
    for (const std::string& folder : {lobby.root + "/Users/", lobby.root + "/Area/", lobby.top + "/layer/"})
      allowed = allowed || path.rfind(folder, 0) == 0;
    if (!allowed) std::abort();
  }
}

template <class Body>
std::string Encoded(const Body& body) {
  std::vector<uint8_t> bytes(sizeof(Body) + 64);
  PacketStream out = PacketStream::Writer(bytes.data(), bytes.size());
  V10::WriteBody(out, body);
  return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(out.Position()));
}

void AppendRecord(std::string* out, uint8_t answer, const std::string& body) {
  *out += static_cast<char>(answer);
  *out += static_cast<char>(body.size() & 0xFF);
  *out += static_cast<char>(body.size() >> 8);
  *out += body;
}

// The dialog's updates until the link has nothing queued.
void Update(signin::SignInDialog& dialog) {
  for (int i = 0; i < 64; ++i) {
    signin::LoginConnection* link = dialog.loginConnection();
    if (!link || link->PendingCount() == 0) return;
    dialog.OnUpdate(0.01f);
  }
}

// Both ends take what the other sent, a few rounds (the dialog answers in
// its updates).
void Exchange(protocol::testing::MemoryPeer& peer, signin::SignInDialog& dialog) {
  for (int i = 0; i < 4; ++i) {
    peer.Exchange();
    Update(dialog);
  }
}

}  // namespace

std::vector<std::string> FuzzSeeds() {
  // A whole sign-in: centres, version accepted, player data, one pushed
  // file in two chunks, the props attributes.
  auto agents = std::make_unique<V10::RespPatchAgentListBody>();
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
  // A pushed name leaving the user folder, in one chunk.
  std::string escape;
  std::strcpy(versions->entries[0].name, "..\\..\\Bin\\Lobby.exe");
  versions->entries[0].compressed_size = 3, versions->entries[0].size = 3;
  AppendRecord(&escape, 4, Encoded(*versions));
  std::strcpy(chunk->name, "..\\..\\Bin\\Lobby.exe");
  chunk->chunk_count = 1, chunk->chunk_index = 0, chunk->chunk_length = 3;
  AppendRecord(&escape, 5, Encoded(*chunk));
  return {whole, refused, escape};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Lobby& lobby = TheLobby();
  auto* dialog = new signin::SignInDialog(protocol::testing::MemoryTransport::Interface());
  if (!dialog->CreateWithAnimation("MainFrame", "SignInPanel.RemindPass", 0, 0, nullptr, 0)) std::abort();
  dialog->SetSize(402, 282);
  if (!lobby.shell->AddChild(dialog, 0, 0)) std::abort();
  signin::ServerEntry entry;
  entry.id = 1, entry.areaId = 3, entry.areaTypeId = 4, entry.loginType = 1;
  entry.name = "one", entry.host = "127.0.0.1", entry.port = 9000;
  dialog->ConnectToServer(entry);
  protocol::testing::MemorySocket* socket = protocol::testing::MemoryTransport::Last();
  if (!socket) std::abort();
  {
    protocol::testing::MemoryPeer peer(*socket, protocol::ServerHandshake::Config{});
    socket->DeliverConnect(0);
    Exchange(peer, *dialog);
    size_t at = 0;
    while (size - at >= 3) {
      const uint16_t id = kAnswers[data[at] % std::size(kAnswers)];
      size_t length = static_cast<size_t>(data[at + 1] | data[at + 2] << 8);
      at += 3;
      if (length > size - at) length = size - at;
      peer.Reply(id, std::vector<uint8_t>(data + at, data + at + length));
      at += length;
      Exchange(peer, *dialog);
    }
  }
  lobby.shell->RemoveChild(dialog, FALSE);
  delete dialog;
  protocol::testing::MemoryTransport::Reset();
  CheckWritten(lobby);
  return 0;
}
