// contacts-peer --script FILE --port-file FILE --record FILE
// Serves the script on 127.0.0.1 (an ephemeral port, written to the port
// file once listening) and appends every decoded request to the record
// file, one line each, until it is stopped (SIGTERM or SIGINT).
#include "peers/contacts_peer.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

}  // namespace

int main(int argc, char** argv) {
  std::string script, port_file, record_file;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--script") script = argv[i + 1];
    if (flag == "--port-file") port_file = argv[i + 1];
    if (flag == "--record") record_file = argv[i + 1];
  }
  if (script.empty() || port_file.empty() || record_file.empty()) {
    std::cerr << "usage: contacts-peer --script FILE --port-file FILE --record FILE\n";
    return 2;
  }
  std::ifstream in(script);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::vector<peers::contacts::Step> steps = peers::contacts::ParseScript(text.str(), &error);
  if (steps.empty()) {
    std::cerr << "contacts-peer: " << script << ": " << error << "\n";
    return 2;
  }
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  peers::contacts::ContactsPeer peer(std::move(steps));
  {
    const std::string part = port_file + ".part";
    std::ofstream(part) << peer.port() << "\n";
    std::filesystem::rename(part, port_file);
  }
  size_t written = 0, failed = 0;
  std::ofstream record(record_file, std::ios::app);
  while (!g_stop) {
    const std::vector<std::string> records = peer.Records();
    for (; written < records.size(); ++written) record << records[written] << "\n";
    const std::vector<std::string> failures = peer.Failures();
    for (; failed < failures.size(); ++failed) record << "FAILED " << failures[failed] << "\n";
    record.flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}
