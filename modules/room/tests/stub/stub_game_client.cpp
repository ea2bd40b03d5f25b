// A stand-in game client for the room's tests. Started by the room with the
// store key as its second word, it records how it was started, reads its
// start record from the shared store, connects through PacketKit to the
// record's host and port, runs the handshake 1/11/113/11100 and then the
// script "stub_script.txt" of its folder; every message that arrives is
// appended to "stub_record.txt" there as "<id> <hex body>".
//
// Script lines (after 11103 arrived):
//   send <id> [hex]     a message (the body enciphered like every body)
//   sendsize <id> <n>   a message of n pattern bytes
//   raw <hex>           bytes as they are
//   wait <id>           until a message of that id arrived
//   second              a second connection to the same address
//   close               closes the link and goes on
//   exit                ends the program (code 0)
// A script whose first line is "unlinked" makes the program wait without
// linking at all (a client that dies before it links).
// After the script the program keeps running; it ends by itself after 30 s.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/aes_cfb_codec.h"
#include "outside/start_record.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"
#include "protocol/frame.h"
#include "protocol/launch_block.h"
#include "protocol/shared_store_client.h"
#include "outside/transport.h"

namespace {

std::string g_folder;

void Record(const std::string& line) {
  std::ofstream out(g_folder + "/stub_record.txt", std::ios::app);
  out << line << "\n";
}

std::string Hex(const uint8_t* p, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) s += digits[p[i] >> 4], s += digits[p[i] & 15];
  return s;
}

std::vector<uint8_t> Unhex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return out;
}

class Client : public PacketQueue, public SocketSink {
 public:
  Client(QTPInterfaceFn factory, const protocol::LaunchBlock& block) : factory_(factory), block_(block), cutter_(*this, nullptr) {
    codec_.UseDefaultKey();
    std::ifstream script(g_folder + "/stub_script.txt");
    for (std::string line; std::getline(script, line);)
      if (!line.empty()) script_.push_back(line);
  }

  bool Start() {
    socket_ = static_cast<TransportSocket*>(factory_(kTransportPlainSocket, 0));
    if (!socket_) return false;
    socket_->SetSink(this);
    return socket_->Connect(static_cast<uint16_t>(std::atoi(block_.port)), block_.host);
  }

  void Send(uint16_t id, const std::vector<uint8_t>& body) {
    if (!socket_) return;
    std::vector<uint8_t> frame(protocol::kFrameHeaderSize + body.size());
    const size_t n = protocol::BuildFrame(frame.data(), body.size(), id, &codec_, body.data(), body.size());
    socket_->Send(frame.data(), static_cast<int>(n));
  }

  void OnConnect(TransportSocket* s, int error) override {
    if (s == second_) {
      Record("second-connected " + std::to_string(error));
      return;
    }
    Record("connected " + std::to_string(error));
    if (error == 0) Send(1, {7, 0, 0, 0});
  }
  void OnReceive(TransportSocket* s, int error) override {
    uint8_t bytes[4096];
    if (s == second_) {
      if (s->Recv(bytes, sizeof bytes) > 0) Record("second-received");
      return;
    }
    if (error) return;
    const int n = s->Recv(bytes, sizeof bytes);
    if (n > 0) {
      cutter_.Feed(bytes, static_cast<size_t>(n));
      DispatchAll();
    }
  }
  void OnClose(TransportSocket* s, int error) override {
    Record(std::string(s == second_ ? "second-closed " : "closed ") + std::to_string(error));
  }

  void HandlePacket(uint16_t id, uint8_t* body, uint16_t length) override {
    codec_.DecryptBody(body, length);
    Record(std::to_string(id) + " " + Hex(body, length));
    arrived_.push_back(id);
    switch (id) {
      case 1:
        Send(11, {});
        break;
      case 12:
        if (length >= 1 && body[0] <= 32 && length >= 1 + body[0]) codec_.SetKey(body + 1, body[0]);
        Send(113, {1, 0, 0, 0});
        break;
      case 114: {
        std::vector<uint8_t> connect(44, 0);
        std::memcpy(connect.data(), block_.session, strnlen(block_.session, 32));
        auto put = [&](size_t at, uint32_t v) {
          for (int i = 0; i < 4; ++i) connect[at + i] = static_cast<uint8_t>(v >> (8 * i));
        };
        put(32, block_.area_id), put(36, block_.number_id), put(40, block_.room_id);
        Send(11100, connect);
        break;
      }
      case 11103:
        running_ = true;
        break;
      default:
        break;
    }
  }

  // Runs script lines until one has to wait.
  void Step() {
    while (running_ && next_ < script_.size()) {
      std::istringstream words(script_[next_]);
      std::string op;
      words >> op;
      if (op == "wait") {
        unsigned id = 0;
        words >> id;
        bool seen = false;
        for (uint16_t a : arrived_) seen |= a == id;
        if (!seen) return;
      } else if (op == "send" || op == "sendsize") {
        unsigned id = 0;
        std::string arg;
        words >> id >> arg;
        std::vector<uint8_t> body;
        if (op == "send") {
          body = Unhex(arg);
        } else {
          body.resize(std::stoul(arg));
          for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(i * 7);
        }
        Send(static_cast<uint16_t>(id), body);
      } else if (op == "raw") {
        std::string arg;
        words >> arg;
        const std::vector<uint8_t> bytes = Unhex(arg);
        if (socket_) socket_->Send(bytes.data(), static_cast<int>(bytes.size()));
      } else if (op == "second") {
        second_ = static_cast<TransportSocket*>(factory_(kTransportPlainSocket, 0));
        if (second_) {
          second_->SetSink(this);
          second_->Connect(static_cast<uint16_t>(std::atoi(block_.port)), block_.host);
        }
      } else if (op == "close") {
        if (socket_) socket_->Close();
        Record("closed-by-stub");
      } else if (op == "exit") {
        Record("exit");
        std::_Exit(0);
      }
      ++next_;
    }
  }

 private:
  QTPInterfaceFn factory_;
  protocol::LaunchBlock block_;
  AesCfbCodec codec_;
  protocol::FrameCutter cutter_;
  TransportSocket* socket_ = nullptr;
  TransportSocket* second_ = nullptr;
  std::vector<std::string> script_;
  size_t next_ = 0;
  bool running_ = false;
  std::vector<uint16_t> arrived_;
};

}  // namespace

int main(int argc, char** argv) {
  outside::WriteStartRecord(argc, argv);
  char self[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  g_folder = std::string(self, n > 0 ? static_cast<size_t>(n) : 0);
  g_folder.erase(g_folder.find_last_of('/'));
  if (argc != 2) {
    Record("words " + std::to_string(argc));
    return 2;
  }
  // The libraries come from the built work tree, not from the test's tree.
  platform::AddModuleRoot(STUB_WORK_DIR);
  protocol::SharedStoreClient store;
  protocol::LaunchBlock block;
  bool have_block = false;
  if (store.Load(STUB_SHARED_PATH)) {
    const int entry = store.store()->Find(argv[1]);
    if (entry != -1) have_block = protocol::ReadLaunchBlock(store.store()->GetData(entry), store.store()->GetSize(entry), &block);
  }
  Record(std::string("block ") + (have_block ? std::string(block.host) + " " + block.port : "missing"));
  if (!have_block) return 3;

  HMODULE kit = LoadLibraryA(STUB_PACKETKIT_PATH);
  auto startup = kit ? reinterpret_cast<BOOL (*)()>(GetProcAddress(kit, "QTPStartup")) : nullptr;
  auto factory = kit ? reinterpret_cast<QTPInterfaceFn>(GetProcAddress(kit, "QTPInterface")) : nullptr;
  if (!startup || !factory || !startup()) {
    Record("no transport");
    return 4;
  }
  std::ifstream script(g_folder + "/stub_script.txt");
  std::string first;
  if (std::getline(script, first) && first == "unlinked") {
    Record("unlinked");
    for (const DWORD end = GetTickCount() + 30000; GetTickCount() < end;) usleep(20000);
    return 0;
  }
  Client client(factory, block);
  if (!client.Start()) {
    Record("no socket");
    return 5;
  }
  const DWORD end = GetTickCount() + 30000;
  while (GetTickCount() < end) {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    client.Step();
    usleep(2000);
  }
  return 0;
}
