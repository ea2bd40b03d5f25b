// pipe-peer: a stand-in update program speaking the client end of the
// lobby's pipe. Its header and block layouts are written out here on their
// own, so a field the client misplaces shows.
//
// The script (JSON, texts in UTF-8) is the file named by PIPE_PEER_SCRIPT:
//   {"record": "<linux path of the record file>",
//    "steps": [
//      {"hello": true}, {"hello": true, "pid": 1234},
//      {"expect": 12817, "fields": {"address": "http://a/"}, "timeout_ms": 5000},
//      {"wait_blocks": 3},
//      {"send": 12819, "fields": {"key": "ddz", "outcome": 0, "text": "完成更新"}},
//      {"send": 12819, "fields": {...}, "bytewise": true},
//      {"send_many": [{"send": 12819, "fields": {...}}, ...]},
//      {"raw_hex": "10 00 00 00"},
//      {"sleep_ms": 100},
//      {"close": true}]}
// The pipe is "\\.\pipe\quorra.Vantor.PatchManager.Upgrade.<platform>", the
// platform taken from "platform=" of the command line. The record file gets
// one JSON line with the command line and VERSIONSDATPATH, then one per
// block received (its id and fields), then "end". Exit code 0 when every
// step passed, 1 otherwise.
#include "platform/kernel/cmdline.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/env.h"
#include "platform/kernel/file.h"
#include "platform/kernel/owned.h"
#include "platform/kernel/pipe.h"
#include "platform/kernel/process.h"

#include <json/json.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Field {
  const char* name;
  size_t offset;
  size_t width;  // 0: a 32-bit integer, else a text array
};

struct Layout {
  int32_t id;
  size_t size;
  std::vector<Field> fields;
};

const std::vector<Layout>& Layouts() {
  static const std::vector<Layout> layouts = {
      {12817, 1040, {{"address", 8, 1024}, {"type", 1032, 0}, {"ping", 1036, 0}}},
      {12818, 3596,
       {{"server_type", 8, 0}, {"title", 12, 256}, {"key", 268, 256}, {"install_folder", 524, 1024},
        {"net_path", 1548, 1024}, {"local_folder", 2572, 1024}}},
      {12819, 1548, {{"key", 8, 256}, {"title", 264, 256}, {"outcome", 520, 0}, {"text", 524, 1024}}},
      {12820, 4128,
       {{"server_type", 8, 0}, {"title", 12, 256}, {"key", 268, 256}, {"install_folder", 524, 1024},
        {"net_path", 1548, 1024}, {"local_folder", 2572, 1024}, {"kind", 3596, 0}, {"mode", 3600, 0},
        {"stay_open", 3604, 0}, {"package_name", 3608, 260}, {"lobby_path", 3868, 260}}},
      {12821, 1036, {{"outcome", 8, 0}, {"text", 12, 1024}}},
      {12822, 12, {{"value", 8, 0}}},
      {12823, 32,
       {{"insert_after", 8, 0}, {"x", 12, 0}, {"y", 16, 0}, {"width", 20, 0}, {"height", 24, 0}, {"flags", 28, 0}}},
      {12824, 12, {{"value", 8, 0}}},
      {12825, 12, {{"value", 8, 0}}},
  };
  return layouts;
}

const Layout* LayoutOf(int32_t id) {
  for (const Layout& layout : Layouts()) {
    if (layout.id == id) return &layout;
  }
  return nullptr;
}

void Put(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
uint32_t Get(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// Header: length, kind -2, mark, version 2, a sequence number.
std::string Message(uint16_t mark, const std::string& payload) {
  static uint32_t sequence = 5000;
  std::string bytes(16, '\0');
  Put(bytes, 0, static_cast<uint32_t>(payload.size()));
  Put(bytes, 4, 0xFFFFFFFEu);
  bytes[8] = static_cast<char>(mark & 0xFF);
  bytes[9] = static_cast<char>(mark >> 8);
  bytes[10] = 2;
  Put(bytes, 12, ++sequence);
  return bytes + payload;
}

std::string Block(int32_t id, const Json::Value& fields) {
  const Layout* layout = LayoutOf(id);
  if (layout == nullptr) return {};
  std::string block(layout->size, '\0');
  Put(block, 0, static_cast<uint32_t>(layout->size));
  Put(block, 4, static_cast<uint32_t>(id));
  for (const Field& f : layout->fields) {
    if (!fields.isMember(f.name)) continue;
    if (f.width == 0) {
      Put(block, f.offset, static_cast<uint32_t>(fields[f.name].asInt64()));
    } else {
      const std::string text = platform::Utf8ToGbk(fields[f.name].asString());
      block.replace(f.offset, std::min(text.size(), f.width), text.substr(0, f.width));
    }
  }
  if (fields.isMember("size")) Put(block, 0, static_cast<uint32_t>(fields["size"].asInt64()));
  if (fields.isMember("length")) block.resize(fields["length"].asUInt());
  return block;
}

Json::Value Decode(const std::string& block) {
  Json::Value out;
  const int32_t id = block.size() >= 8 ? static_cast<int32_t>(Get(block, 4)) : 0;
  out["id"] = id;
  out["length"] = static_cast<Json::UInt>(block.size());
  out["size"] = block.size() >= 4 ? static_cast<Json::Int>(Get(block, 0)) : 0;
  const Layout* layout = LayoutOf(id);
  if (layout == nullptr || block.size() != layout->size) return out;
  for (const Field& f : layout->fields) {
    if (f.width == 0) {
      out[f.name] = static_cast<Json::Int>(Get(block, f.offset));
    } else {
      const std::string raw = block.substr(f.offset, f.width);
      out[f.name] = platform::GbkToUtf8(raw.substr(0, raw.find('\0')));
    }
  }
  return out;
}

std::string Line(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

class Peer {
 public:
  explicit Peer(std::string recordPath) : record_(recordPath, std::ios::app) {}

  bool Connect(const std::string& name) {
    pipe_.reset(platform::OpenPipeClient("\\\\.\\pipe\\quorra." + name, GENERIC_READ | GENERIC_WRITE, false));
    if (!pipe_) return false;
    reader_ = std::thread([this] { Read(); });
    return true;
  }
  ~Peer() {
    pipe_.reset();
    if (reader_.joinable()) reader_.join();
    Write("\"end\"");
  }

  bool Send(const std::string& bytes, bool bytewise) {
    if (!bytewise) return WriteAll(bytes);
    for (char c : bytes) {
      if (!WriteAll(std::string(1, c))) return false;
    }
    return true;
  }
  void Close() {
    CloseHandle(pipe_.release());
  }

  // Waits until `count` blocks arrived; the blocks so far.
  std::vector<Json::Value> WaitBlocks(size_t count, int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    arrived_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return blocks_.size() >= count || gone_; });
    return blocks_;
  }
  void Record(const Json::Value& line) { Write(Line(line)); }

 private:
  bool WriteAll(const std::string& bytes) {
    DWORD done = 0;
    return WriteFile(pipe_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
           done == bytes.size();
  }
  void Write(const std::string& line) {
    std::lock_guard<std::mutex> lock(recordMutex_);
    record_ << line << "\n";
    record_.flush();
  }
  void Read() {
    std::string input;
    char buffer[8192];
    for (;;) {
      DWORD got = 0;
      if (!ReadFile(pipe_.get(), buffer, sizeof buffer, &got, nullptr) || got == 0) break;
      input.append(buffer, got);
      while (input.size() >= 16 && input.size() >= 16 + Get(input, 0)) {
        const uint32_t length = Get(input, 0);
        const uint16_t mark = static_cast<uint16_t>(static_cast<uint8_t>(input[8]) | static_cast<uint8_t>(input[9]) << 8);
        const std::string payload = input.substr(16, length);
        input.erase(0, 16 + length);
        Json::Value line;
        if (mark == 0xFFFF) {
          line["hello"] = static_cast<Json::UInt>(payload.size() >= 4 ? Get(payload, 0) : 0);
          Write(Line(line));
          continue;
        }
        line = Decode(payload);
        Write(Line(line));
        std::lock_guard<std::mutex> lock(mutex_);
        blocks_.push_back(line);
        arrived_.notify_all();
      }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    gone_ = true;
    arrived_.notify_all();
  }

  std::ofstream record_;
  std::mutex recordMutex_;
  platform::OwnedHandle pipe_;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Json::Value> blocks_;
  bool gone_ = false;
};

std::string PlatformOf(const std::string& commandLine) {
  const size_t at = commandLine.find("platform=");
  if (at == std::string::npos) return {};
  const size_t end = commandLine.find(';', at);
  return commandLine.substr(at + 9, end == std::string::npos ? std::string::npos : end - at - 9);
}

std::string FromHex(const std::string& hex) {
  std::string bytes;
  std::istringstream in(hex);
  unsigned value = 0;
  while (in >> std::hex >> value) bytes.push_back(static_cast<char>(value));
  return bytes;
}

}  // namespace

int main() {
  const char* scriptPath = std::getenv("PIPE_PEER_SCRIPT");
  if (scriptPath == nullptr) return 2;
  std::ifstream file(scriptPath);
  Json::Value script;
  std::string errors;
  Json::CharReaderBuilder reader;
  if (!Json::parseFromStream(reader, file, &script, &errors)) return 2;

  Peer peer(script["record"].asString());
  const std::string commandLine = GetCommandLineA();
  char versions[1024] = {};
  GetEnvironmentVariableA("VERSIONSDATPATH", versions, sizeof versions);
  Json::Value start;
  start["command_line"] = platform::GbkToUtf8(commandLine);
  start["versionsdatpath"] = platform::GbkToUtf8(versions);
  start["pid"] = static_cast<Json::UInt>(GetCurrentProcessId());
  peer.Record(start);
  if (!peer.Connect("Vantor.PatchManager.Upgrade." + PlatformOf(commandLine))) {
    peer.Record(Json::Value("no pipe"));
    return 1;
  }

  int failures = 0;
  for (const Json::Value& step : script["steps"]) {
    if (step.isMember("hello")) {
      const uint32_t pid = step.isMember("pid") ? step["pid"].asUInt() : GetCurrentProcessId();
      std::string id(4, '\0');
      Put(id, 0, pid);
      peer.Send(Message(0xFFFF, id), false);
    } else if (step.isMember("expect")) {
      size_t seen = 0;
      bool found = false;
      const int ms = step.get("timeout_ms", 10000).asInt();
      while (!found) {
        const auto blocks = peer.WaitBlocks(seen + 1, ms);
        if (blocks.size() <= seen) break;
        for (; seen < blocks.size() && !found; ++seen) {
          const Json::Value& block = blocks[seen];
          found = block["id"].asInt() == step["expect"].asInt();
          for (const std::string& name : step["fields"].getMemberNames()) {
            found = found && block[name] == step["fields"][name];
          }
        }
      }
      if (!found) {
        ++failures;
        Json::Value missed;
        missed["missed"] = step;
        peer.Record(missed);
      }
    } else if (step.isMember("wait_blocks")) {
      peer.WaitBlocks(step["wait_blocks"].asUInt(), step.get("timeout_ms", 10000).asInt());
    } else if (step.isMember("send")) {
      peer.Send(Message(0xF001, Block(step["send"].asInt(), step["fields"])), step.get("bytewise", false).asBool());
    } else if (step.isMember("send_many")) {
      std::string bytes;
      for (const Json::Value& one : step["send_many"]) bytes += Message(0xF001, Block(one["send"].asInt(), one["fields"]));
      peer.Send(bytes, false);
    } else if (step.isMember("raw_hex")) {
      peer.Send(FromHex(step["raw_hex"].asString()), false);
    } else if (step.isMember("sleep_ms")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(step["sleep_ms"].asInt()));
    } else if (step.isMember("close")) {
      peer.Close();
    }
  }
  return failures == 0 ? 0 : 1;
}
