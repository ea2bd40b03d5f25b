// peer-server: a scripted local server on 127.0.0.1.
//
//   peer-server [--script FILE [--game FILE]] [--port-file FILE] [--record FILE]
//               [--bind 127.0.0.1] [--port N] [--version N] [--key HEX]
//               [--interleave] [--settings FILE]
//               [--lobby-server RESULT:FLAGS]
//   peer-server --http ANSWERS.json [--port-file FILE] [--record FILE]
//   peer-server --socks5-proxy | --connect-proxy [--proxy-user U --proxy-password P]
//               [--port-file FILE] [--record FILE]
//
// --game takes the "game" object of another script in place of the
// script's own (a room's game seat of a file of its own).
//
// --lobby-server makes every session the lobby server of the computer
// binding: each request 10121 is checked, the check written to standard
// output as one JSON line, and 10122 answered with the result and flags.
//
// --http serves the answers of the JSON table (peers/http_responder.h) and
// records every request; --socks5-proxy and --connect-proxy relay to
// loopback targets and record every request (host, port, user; never the
// password). These three listen on an ephemeral port of 127.0.0.1.
//
// Runs until SIGTERM or SIGINT. Every received message is written to the
// record file as one JSON line.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "peers/doudizhu_fields.h"
#include "peers/game_inner.h"
#include "peers/http_responder.h"
#include "peers/lobby_server.h"
#include "peers/loopback.h"
#include "peers/peer_server.h"
#include "peers/room_role.h"
#include "peers/script.h"
#include "common/settings.h"

namespace {

int Usage(const char* why) {
  std::fprintf(stderr, "peer-server: %s\n", why);
  std::fprintf(stderr,
               "usage: peer-server [--script FILE [--game FILE]] [--port-file FILE] [--record FILE] [--bind 127.0.0.1]\n"
               "                   [--port N] [--version N] [--key HEX] [--interleave] [--settings FILE]\n"
               "                   [--lobby-server RESULT:FLAGS]\n"
               "       peer-server --http ANSWERS.json [--port-file FILE] [--record FILE]\n"
               "       peer-server --socks5-proxy | --connect-proxy [--proxy-user U --proxy-password P]\n"
               "                   [--port-file FILE] [--record FILE]\n");
  return 2;
}

sigset_t BlockStopSignals() {
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  return stop_signals;
}

// Appends whole lines to the record file from any thread.
class LineRecord {
 public:
  bool Open(const std::string& path, std::string* error) {
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "a");
    if (!file_ && error) *error = "cannot open " + path;
    return file_ != nullptr;
  }
  ~LineRecord() {
    if (file_) std::fclose(file_);
  }
  void Write(const std::string& line) {
    std::lock_guard<std::mutex> lock(lock_);
    if (!file_) return;
    std::fprintf(file_, "%s\n", line.c_str());
    std::fflush(file_);
  }

 private:
  std::mutex lock_;
  FILE* file_ = nullptr;
};

// A JSON string's inside: quotes and backslashes escaped, control bytes dropped.
std::string JsonText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out;
}

std::string ProxyJsonLine(const peers::ProxyRequest& r) {
  return "{\"host\":\"" + JsonText(r.host) + "\",\"port\":" + std::to_string(r.port) + ",\"user\":\"" +
         JsonText(r.user) + "\"}";
}

// The HTTP responder and proxy roles: listen, record, wait for a stop signal.
template <class Server>
int RunLoopbackRole(Server& server, const std::string& port_file, const char* what, const sigset_t& stop_signals) {
  if (!server.port()) {
    std::fprintf(stderr, "peer-server: cannot listen on 127.0.0.1\n");
    return 1;
  }
  std::string error;
  if (!port_file.empty() && !peers::WritePortFile(port_file, server.port(), &error)) {
    std::fprintf(stderr, "peer-server: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(stderr, "peer-server: %s on 127.0.0.1:%u\n", what, server.port());
  int signal_number = 0;
  sigwait(&stop_signals, &signal_number);
  return 0;
}

// Runs --http, --socks5-proxy or --connect-proxy; -1 when none was asked.
int RunLoopbackRoles(int argc, char** argv) {
  std::string http, port_file, record_file, user, password;
  int proxy = 0;
  bool loopback = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--socks5-proxy" || a == "--connect-proxy") {
      proxy = a == "--socks5-proxy" ? 1 : 2;
      loopback = true;
      continue;
    }
    if (a == "--http" || a == "--port-file" || a == "--record" || a == "--proxy-user" || a == "--proxy-password") {
      if (i + 1 >= argc) return Usage((a + " needs a value").c_str());
      const std::string v = argv[++i];
      if (a == "--http") http = v, loopback = true;
      if (a == "--port-file") port_file = v;
      if (a == "--record") record_file = v;
      if (a == "--proxy-user") user = v;
      if (a == "--proxy-password") password = v;
      continue;
    }
    if (a.rfind("--", 0) == 0 && loopback) return Usage(("unknown argument " + a + " for the loopback roles").c_str());
  }
  if (!loopback) return -1;
  if (!http.empty() && proxy) return Usage("--http and a proxy role exclude each other");
  if (!http.empty() && !user.empty()) return Usage("--proxy-user belongs to a proxy role");
  const sigset_t stop_signals = BlockStopSignals();
  LineRecord record;
  std::string error;
  if (!record.Open(record_file, &error)) {
    std::fprintf(stderr, "peer-server: %s\n", error.c_str());
    return 1;
  }
  if (!http.empty()) {
    std::ifstream in(http, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    peers::HttpResponder server;
    if (!in || !server.LoadAnswers(text.str(), &error)) return Usage(in ? error.c_str() : ("cannot read " + http).c_str());
    server.SetObserver([&record](const peers::HttpRequest& r) { record.Write(peers::HttpResponder::JsonLine(r)); });
    return RunLoopbackRole(server, port_file, "HTTP responder", stop_signals);
  }
  peers::LoopbackProxy server(proxy, user, password);
  server.SetObserver([&record](const peers::ProxyRequest& r) { record.Write(ProxyJsonLine(r)); });
  return RunLoopbackRole(server, port_file, proxy == 1 ? "SOCKS5 proxy" : "HTTP CONNECT proxy", stop_signals);
}

}  // namespace

int main(int argc, char** argv) {
  if (const int loopback = RunLoopbackRoles(argc, argv); loopback >= 0) return loopback;
  std::string script_path, game_path, port_file, record_file, settings_file, key_hex, lobby_answer;
  peers::PeerOptions options;
  std::optional<uint32_t> version;
  bool interleave = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    const char* v = nullptr;
    if (a == "--interleave") {
      interleave = true;
      continue;
    }
    if (a != "--script" && a != "--game" && a != "--port-file" && a != "--record" && a != "--bind" && a != "--port" &&
        a != "--version" && a != "--key" && a != "--settings" && a != "--lobby-server") {
      return Usage(("unknown argument " + a).c_str());
    }
    if (!(v = value(a.c_str()))) return Usage((a + " needs a value").c_str());
    if (a == "--script") script_path = v;
    if (a == "--game") game_path = v;
    if (a == "--port-file") port_file = v;
    if (a == "--record") record_file = v;
    if (a == "--bind") options.bind_address = v;
    if (a == "--settings") settings_file = v;
    if (a == "--key") key_hex = v;
    if (a == "--lobby-server") lobby_answer = v;
    if (a == "--port" || a == "--version") {
      char* end = nullptr;
      unsigned long n = std::strtoul(v, &end, 10);
      if (!*v || *end || (a == "--port" && n > 65535) || n > 0xFFFFFFFFul) return Usage((a + " needs a number").c_str());
      if (a == "--port") options.port = static_cast<uint16_t>(n);
      if (a == "--version") version = static_cast<uint32_t>(n);
    }
  }

  if (!settings_file.empty()) {
    common::ProtocolSettings s = common::DefaultSettings();
    std::string error;
    if (!common::LoadSettingsFile(settings_file, &s, &error)) return Usage(error.c_str());
    common::UseSettings(s);
  }
  std::optional<peers::Script> script;
  if (!script_path.empty()) {
    std::string error;
    script = game_path.empty() ? peers::Script::Load(script_path, &error)
                               : peers::Script::Load(script_path, game_path, &error);
    if (!script) return Usage(error.c_str());
    options.session = script->Apply(options.session);
    options.make_role = [&script] { return script->MakeRole(); };
  }
  if (!game_path.empty() && script_path.empty()) return Usage("--game belongs to a --script");
  if (!lobby_answer.empty()) {
    unsigned result = 0, flags = 0;
    char tail = 0;
    if (std::sscanf(lobby_answer.c_str(), "%u:%u%c", &result, &flags, &tail) != 2 || result > 255) {
      return Usage("--lobby-server needs RESULT:FLAGS");
    }
    auto state = std::make_shared<peers::LobbyServerState>();
    state->answer.result = static_cast<uint8_t>(result);
    state->answer.flags = flags;
    state->on_check = [](const peers::BindMachineCheck& check) {
      std::printf("%s\n", peers::LobbyServerRole::JsonLine(check).c_str());
      std::fflush(stdout);
    };
    options.make_role = [state] { return std::make_unique<peers::LobbyServerRole>(state); };
  }
  if (version) options.session.version = *version;
  if (interleave) options.session.interleave = true;
  if (!key_hex.empty()) {
    peers::Bytes key;
    if (!common::ParseHex(key_hex, &key) || key.size() > 255) return Usage("--key needs hex text of at most 255 bytes");
    options.session.key = key;
  }

  // Signals are taken by sigwait below; the threads started after this inherit the mask.
  const sigset_t stop_signals = BlockStopSignals();

  peers::PeerServer server(options);
  if (script && script->IsRoom()) server.recorder().SetDescriber(peers::DescribeRoomRequest);
  if (script && script->IsGame())
    server.recorder().SetDescriber(script->IsDoudizhuGame() ? peers::DescribeDoudizhuMessage : peers::DescribeGameMessage);
  std::string error;
  if (!record_file.empty() && !server.recorder().OpenFile(record_file, &error)) {
    std::fprintf(stderr, "peer-server: %s\n", error.c_str());
    return 1;
  }
  if (!server.Start(&error)) {
    std::fprintf(stderr, "peer-server: %s\n", error.c_str());
    return 1;
  }
  if (!port_file.empty() && !server.WritePortFile(port_file, &error)) {
    std::fprintf(stderr, "peer-server: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(stderr, "peer-server: listening on 127.0.0.1:%u\n", server.port());
  int signal_number = 0;
  sigwait(&stop_signals, &signal_number);
  server.Stop();
  return 0;
}
