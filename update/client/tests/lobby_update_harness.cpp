// lobby-update-harness: hosts one real update client of the lobby's library
// as the lobby does, and runs the calls of a script on it (JSON, texts in
// UTF-8; argv[1]):
//   {"record": "<linux path>",
//    "calls": [{"op": "SetPlatform", "args": ["P.1"]}, {"op": "Initialize"},
//              {"op": "StartUpdate", "args": [1, "", 1, 0]},
//              {"pump_until": "connected", "timeout_ms": 5000},
//              {"pump_until": "listener", "count": 1},
//              {"pump_until": "echoing"},
//              {"pump_ms": 300}],
//    "loop": true, "echo": "never", "clock_pace": 10}
// Without a script it only appends its command line to "lobby-starts.txt"
// beside itself (the lobby that an update program starts again).
// Every operation's result and every listener call becomes a JSON line of
// the record; with "loop" the harness then runs the message loop until the
// client ends it ("quit"). The client is shut down and released at the end.
// "echo": "never" gives ICMP a transport whose echoes never answer, "zero"
// one that answers every echo in 0 ms, "none" no ICMP at all;
// "clock_pace" runs the layer clock that many times faster. "pump_until"
// also takes "pings_done" (the ping thread has ended and nothing it posted
// waits), "active" (`GetActiveCount` equals "count") and "program_gone"
// (the update program the client started has ended) and "panel_at" (its
// upgrade panel's window is at "x", "y" on the screen) and "file_exists"
// (the file of the Linux "path" exists).
#include "lobby/PatchManagerClient.h"
#include "lobby/UpdateLink.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/icmp.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/user/automation.h"
#include "platform/user/winuser.h"
#include "utility/FolderFunctions.h"

#include <json/json.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <chrono>
#include <thread>

namespace {

std::ofstream g_record;
int g_listenerCalls = 0;
bool g_quit = false;

void Record(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  g_record << Json::writeString(builder, value) << "\n";
  g_record.flush();
}

std::string Gbk(const Json::Value& v) { return platform::Utf8ToGbk(v.asString()); }
std::string Utf8(const std::string& gbk) { return platform::GbkToUtf8(gbk); }

class Listener : public lobby::UpdateListener {
 public:
  void OnPackagesDone(const std::vector<lobby::ResultRecord>& results) override {
    Json::Value line;
    line["listener"] = "OnPackagesDone";
    for (const lobby::ResultRecord& r : results) {
      Json::Value item;
      item["key"] = Utf8(r.key);
      item["name"] = Utf8(r.name);
      item["text"] = Utf8(r.resultText);
      item["status"] = r.status;
      line["results"].append(item);
    }
    Record(line);
    ++g_listenerCalls;
  }
  void OnUpdateFailed(int32_t status, const char* text) override {
    Json::Value line;
    line["listener"] = "OnUpdateFailed";
    line["status"] = status;
    line["text"] = Utf8(text != nullptr ? text : "");
    Record(line);
    ++g_listenerCalls;
  }
};

// Echoes sent to the silent transport so far ("pump_until": "echoing").
std::atomic<int> g_echoes{0};

// An echo that never comes back (the thread waits for ever).
class SilentTransport : public platform::icmp::EchoTransport {
 public:
  platform::icmp::EchoReply Echo(const platform::icmp::EchoRequest&) override {
    ++g_echoes;
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  }
};

// Every echo answered at once.
class ZeroTransport : public platform::icmp::EchoTransport {
 public:
  platform::icmp::EchoReply Echo(const platform::icmp::EchoRequest& request) override {
    platform::icmp::EchoReply reply;
    reply.status = IP_SUCCESS;
    reply.from = request.destination;
    reply.round_trip_ms = 0;
    reply.ttl = 64;
    return reply;
  }
};

// A client end of the harness itself: a process the client did not start.
class Stranger : public update::ChannelListener {
 public:
  void OnData(update::Channel*, const void*, uint32_t) override {}
  void OnConnected(update::Channel*, uint32_t) override { ++connected; }
  void OnError(update::Channel*, uint32_t) override { ++errors; }
  std::atomic<int> connected{0};
  std::atomic<int> errors{0};
};

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
  const uint64_t end = platform::clock::NowMs() + ms;
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        g_quit = true;
        return done();
      }
      DispatchMessageA(&message);
    }
    if (done()) return true;
    if (platform::clock::NowMs() >= end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    // Started without a script (as the lobby an update program restarts):
    // the start is recorded beside the program.
    std::ofstream starts(std::string(platform::ToLinuxPath(utility::GetModuleFolder(0))) + "/lobby-starts.txt",
                         std::ios::app);
    starts << GetCommandLineA() << "\n";
    return 0;
  }
  std::ifstream file(argv[1]);
  Json::Value script;
  std::string errors;
  Json::CharReaderBuilder reader;
  if (!Json::parseFromStream(reader, file, &script, &errors)) return 2;
  g_record.open(script["record"].asString(), std::ios::app);
  const std::string echo = script.get("echo", "").asString();
  if (echo == "never") {
    platform::icmp::SetTransportFactory([] { return std::make_unique<SilentTransport>(); });
  } else if (echo == "zero") {
    platform::icmp::SetTransportFactory([] { return std::make_unique<ZeroTransport>(); });
  } else if (echo == "none") {
    platform::icmp::SetTransportFactory([] { return std::unique_ptr<platform::icmp::EchoTransport>(); });
  }
  if (script.isMember("clock_pace")) platform::clock::SetTestClock(1000000, script["clock_pace"].asDouble());
  platform::CaptureDebugOutput(true);

  Listener listener;
  Stranger stranger;
  update::Channel* strangerEnd = nullptr;
  auto* client = static_cast<lobby::PatchManagerClient*>(lobby::NewPatchManagerClient());
  using Args = const Json::Value&;
  const std::map<std::string, std::function<Json::Value(Args)>> ops = {
      {"SetPlatform", [&](Args a) { client->SetPlatform(Gbk(a[0]).c_str()); return Json::Value(); }},
      {"SetListener", [&](Args) { client->SetListener(&listener); return Json::Value(); }},
      {"SetVersionsPath", [&](Args a) { client->SetVersionsPath(Gbk(a[0]).c_str()); return Json::Value(); }},
      {"SetServerType", [&](Args a) { client->SetServerType(a[0].asInt()); return Json::Value(); }},
      {"SetHwnd", [&](Args a) { client->SetHwnd(a[0].asInt()); return Json::Value(); }},
      {"SetKeyCase", [&](Args a) { client->SetKeyCase(a[0].asInt()); return Json::Value(); }},
      {"SetUrlVersion", [&](Args a) { client->SetUrlVersion(Gbk(a[0]).c_str()); return Json::Value(); }},
      {"SetUserInfo",
       [&](Args a) {
         client->SetUserInfo(Gbk(a[0]).c_str(), Gbk(a[1]).c_str(), Gbk(a[2]).c_str());
         return Json::Value();
       }},
      {"AddServer",
       [&](Args a) {
         client->AddServer(Gbk(a[0]).c_str(), a[1].asInt(), a[2].asInt());
         return Json::Value();
       }},
      {"Initialize", [&](Args) { return Json::Value(client->Initialize()); }},
      {"IsConnected", [&](Args) { return Json::Value(client->IsConnected()); }},
      {"GetActiveCount", [&](Args) { return Json::Value(client->GetActiveCount()); }},
      {"IsUpdateReady", [&](Args) { return Json::Value(client->IsUpdateReady()); }},
      {"LoadVersionCombine", [&](Args a) { return Json::Value(client->LoadVersionCombine(Gbk(a[0]).c_str())); }},
      {"StartUpdate",
       [&](Args a) {
         client->StartUpdate(a[0].asInt(), Gbk(a[1]).c_str(), a[2].asInt(), a[3].asInt());
         return Json::Value();
       }},
      {"DownloadGame",
       [&](Args a) { return Json::Value(client->DownloadGame(Gbk(a[0]).c_str(), Gbk(a[1]).c_str(), a[2].asInt())); }},
      {"CheckGameUpdate",
       [&](Args a) {
         int32_t result = -1;
         Json::Value out;
         out["value"] = client->CheckGameUpdate(Gbk(a[0]).c_str(), a[1].asInt(), &result);
         out["out"] = result;
         return out;
       }},
      {"SendClose", [&](Args a) { client->SendClose(a[0].asInt()); return Json::Value(); }},
      {"SendValue", [&](Args a) { client->SendValue(a[0].asInt()); return Json::Value(); }},
      {"SendWindowPos",
       [&](Args a) {
         client->SendWindowPos(static_cast<HWND>(a[0].asUInt()), a[1].asInt(), a[2].asInt(), a[3].asInt(),
                               a[4].asInt(), a[5].asUInt());
         return Json::Value();
       }},
      {"State",
       [&](Args) {
         Json::Value out;
         out["channel"] = client->hasChannel();
         out["window"] = client->dispatcherWindow() != 0;
         out["event"] = client->stopEvent() != 0;
         return out;
       }},
      {"ConnectStranger",
       [&](Args a) {
         const std::string name = "Vantor.PatchManager.Upgrade." + Gbk(a[0]);
         strangerEnd = update::CreateChannel(name.c_str(), &stranger, TRUE);
         return Json::Value(strangerEnd->Open());
       }},
      {"RefreshServerPings", [&](Args a) { return Json::Value(client->RefreshServerPings(a[0].asInt())); }},
      {"Servers",
       [&](Args) {
         Json::Value out(Json::arrayValue);
         for (const update::DownloadServer& server : client->servers()) {
           Json::Value item;
           item["url"] = Utf8(server.url);
           item["type"] = server.type;
           item["ping"] = server.ping;
           out.append(item);
         }
         return out;
       }},
      {"Shutdown",
       [&](Args) {
         const HWND window = client->dispatcherWindow();
         const uint64_t before = platform::clock::NowMs();
         client->Shutdown();
         Json::Value out;
         out["elapsed_ms"] = static_cast<Json::UInt64>(platform::clock::NowMs() - before);
         out["window"] = IsWindow(window) != 0;
         out["event"] = client->stopEvent() != 0;
         out["thread"] = client->pingThread() != 0;
         out["left_running"] = platform::TakeDebugOutput().find("ping thread") != std::string::npos;
         return out;
       }},
  };

  for (const Json::Value& call : script["calls"]) {
    Json::Value line;
    if (call.isMember("pump_until")) {
      const std::string what = call["pump_until"].asString();
      const int count = call.get("count", 1).asInt();
      const DWORD ms = call.get("timeout_ms", 10000).asUInt();
      line["pump_until"] = what;
      line["result"] = PumpUntil(
          [&] {
            if (what == "connected") return client->IsConnected() == count;
            if (what == "stranger_dropped") return stranger.errors.load() >= count;
            if (what == "echoing") return g_echoes.load() >= count;
            if (what == "active") return client->GetActiveCount() == count;
            if (what == "program_gone") return !lobby::IsProcessRunning(client->programProcessId());
            if (what == "file_exists") return access(call["path"].asString().c_str(), F_OK) == 0;
            if (what == "panel_at") {
              // The update program's upgrade panel at the given screen place.
              for (const auto& w : platform::user::ListTopLevelWindows()) {
                if (w.class_name == "Vantor.UpgradePanel" && w.process_id == client->programProcessId() &&
                    w.window.left == call["x"].asInt() && w.window.top == call["y"].asInt()) {
                  return true;
                }
              }
              return false;
            }
            if (what == "pings_done") {
              // Ended: whatever it posted is in the queue already, and the
              // pump above has handled it.
              const HANDLE thread = client->pingThread();
              if (thread == 0) return true;
              if (WaitForSingleObject(thread, 0) != WAIT_OBJECT_0) return false;
              MSG message;
              return PeekMessageA(&message, 0, 0, 0, PM_NOREMOVE) == 0;
            }
            return g_listenerCalls >= count;
          },
          ms);
    } else if (call.isMember("pump_ms")) {
      PumpUntil([] { return false; }, call["pump_ms"].asUInt());
      continue;
    } else {
      const std::string op = call["op"].asString();
      const auto found = ops.find(op);
      line["op"] = op;
      line["result"] = found != ops.end() ? found->second(call["args"]) : Json::Value("unknown");
    }
    Record(line);
    if (g_quit) break;
  }
  if (script.get("loop", false).asBool() && !g_quit) PumpUntil([] { return g_quit; }, INFINITE);
  if (g_quit) Record(Json::Value("quit"));
  client->Shutdown();
  client->Release();
  if (strangerEnd != nullptr) {
    Json::Value line;
    line["stranger_connected"] = stranger.connected.load();
    Record(line);
    strangerEnd->Release();
  }
  Record(Json::Value("end"));
  g_record.close();
  ExitProcess(0);  // a ping thread left running ends with the process
}
