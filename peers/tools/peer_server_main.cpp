// peer-server: a scripted local server on 127.0.0.1.
//
//   peer-server [--script FILE] [--port-file FILE] [--record FILE]
//               [--bind 127.0.0.1] [--port N] [--version N] [--key HEX]
//               [--interleave] [--settings FILE]
//               [--lobby-server RESULT:FLAGS]
//
// --lobby-server makes every session the lobby server of the computer
// binding: each request 10121 is checked, the check written to standard
// output as one JSON line, and 10122 answered with the result and flags.
//
// Runs until SIGTERM or SIGINT. Every received message is written to the
// record file as one JSON line.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "peers/lobby_server.h"
#include "peers/peer_server.h"
#include "peers/script.h"
#include "protocol/settings.h"

namespace {

int Usage(const char* why) {
  std::fprintf(stderr, "peer-server: %s\n", why);
  std::fprintf(stderr,
               "usage: peer-server [--script FILE] [--port-file FILE] [--record FILE] [--bind 127.0.0.1]\n"
               "                   [--port N] [--version N] [--key HEX] [--interleave] [--settings FILE]\n"
               "                   [--lobby-server RESULT:FLAGS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string script_path, port_file, record_file, settings_file, key_hex, lobby_answer;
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
    if (a != "--script" && a != "--port-file" && a != "--record" && a != "--bind" && a != "--port" &&
        a != "--version" && a != "--key" && a != "--settings" && a != "--lobby-server") {
      return Usage(("unknown argument " + a).c_str());
    }
    if (!(v = value(a.c_str()))) return Usage((a + " needs a value").c_str());
    if (a == "--script") script_path = v;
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
    protocol::ProtocolSettings s = protocol::DefaultSettings();
    std::string error;
    if (!protocol::LoadSettingsFile(settings_file, &s, &error)) return Usage(error.c_str());
    protocol::UseSettings(s);
  }
  std::optional<peers::Script> script;
  if (!script_path.empty()) {
    std::string error;
    script = peers::Script::Load(script_path, &error);
    if (!script) return Usage(error.c_str());
    options.session = script->Apply(options.session);
    options.make_role = [&script] { return script->MakeRole(); };
  }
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
    if (!protocol::ParseHex(key_hex, &key) || key.size() > 255) return Usage("--key needs hex text of at most 255 bytes");
    options.session.key = key;
  }

  // Signals are taken by sigwait below; the threads started after this inherit the mask.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  peers::PeerServer server(options);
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
