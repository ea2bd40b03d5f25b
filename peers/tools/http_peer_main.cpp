// http-peer: serves a folder read-only over HTTP on 127.0.0.1, for the
// update programs' tests and the demo.
//
//   http-peer --root DIR [--rules FILE] --port-file FILE --record FILE
//             [--bind 127.0.0.1] [--port N]
//
// GET and HEAD answer the files below DIR with Content-Length; the query
// string is ignored for the file but recorded. The rules file shapes the
// answers per path (peers/http_responder.h: status, delay_ms, cut, stall,
// rate, corrupt, refuse). One JSON line per answered request goes to the
// record file (method, target, path, query, headers, bytes_sent, ms). Runs
// until SIGTERM or SIGINT.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include "peers/http_responder.h"
#include "peers/loopback.h"

namespace {

int Usage(const std::string& why) {
  std::fprintf(stderr, "http-peer: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: http-peer --root DIR [--rules FILE] --port-file FILE --record FILE [--bind 127.0.0.1] "
               "[--port N]\n");
  return 2;
}

bool ReadText(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  *text = out.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root, rules, port_file, record_file, bind = "127.0.0.1";
  long port = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage(a + " needs a value");
    const std::string v = argv[++i];
    if (a == "--root") {
      root = v;
    } else if (a == "--rules") {
      rules = v;
    } else if (a == "--port-file") {
      port_file = v;
    } else if (a == "--record") {
      record_file = v;
    } else if (a == "--bind") {
      bind = v;
    } else if (a == "--port") {
      char* end = nullptr;
      port = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end || port < 0 || port > 65535) return Usage("--port needs a number from 0 to 65535");
    } else {
      return Usage("unknown option " + a);
    }
  }
  if (bind != "127.0.0.1") return Usage("only 127.0.0.1 may be bound, not " + bind);
  if (root.empty() || !std::filesystem::is_directory(root)) return Usage("--root needs an existing folder");
  if (port_file.empty() || record_file.empty()) return Usage("--port-file and --record are needed");

  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  FILE* record = std::fopen(record_file.c_str(), "a");
  if (!record) return Usage("cannot open " + record_file);
  std::mutex record_lock;
  {
    peers::HttpResponder server(static_cast<uint16_t>(port));
    if (!server.port()) {
      std::fprintf(stderr, "http-peer: cannot listen on 127.0.0.1:%ld\n", port);
      return 1;
    }
    server.ServeFolder(root);
    std::string error, text;
    if (!rules.empty() && (!ReadText(rules, &text) || !server.LoadRules(text, &error))) {
      return Usage(error.empty() ? "cannot read " + rules : error);
    }
    server.SetAnsweredObserver([&](const peers::HttpRequest& r) {
      std::lock_guard<std::mutex> lock(record_lock);
      std::fprintf(record, "%s\n", peers::HttpResponder::JsonLine(r).c_str());
      std::fflush(record);
    });
    if (!peers::WritePortFile(port_file, server.port(), &error)) {
      std::fprintf(stderr, "http-peer: %s\n", error.c_str());
      return 1;
    }
    std::fprintf(stderr, "http-peer: serving %s on 127.0.0.1:%u\n", root.c_str(), server.port());
    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    server.Stop();
  }
  std::fclose(record);
  return 0;
}
