/*
 * Plays a script on each accepted connection and logs what the client sends. ParseScript turns
 * JSON into steps with their payloads already encoded; the server's callback passes each
 * connection to Serve, which walks the steps from the first and then keeps reading until the link
 * ends or `stop_` is set. Frames that are read go through DescribeRequest into `records_`, and
 * unmet expectations go into `failures_`. Both lists are shared by all connections and guarded by
 * `lock_`. Frame lengths are big-endian, but numbers inside payloads are little-endian.
 */
#include "peers/contacts_peer.h"

#include <json/json.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace peers::contacts {

namespace {

// ---- reading a payload -----------------------------------------------------------------

class Fields {
 public:
  explicit Fields(const std::string& payload) : p_(payload) {}
  // Reads 1 to 4 bytes, lowest first: 2c 01 gives 300. The length is checked before `at_` moves,
  // so a short payload throws with the position unchanged.
  uint32_t Number(int bytes) {
    if (at_ + bytes > p_.size()) throw std::runtime_error("short");
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(p_[at_ + i])) << (8 * i);
    at_ += bytes;
    return v;
  }
  // The count takes one byte up to 254. A first byte of 0xFF means that two bytes follow, and a
  // value of 0xFFFE or more there means that four more do.
  std::string Text() {
    size_t n = Number(1);
    if (n == 0xFF) {
      n = Number(2);
      if (n >= 0xFFFE) n = Number(4);
    }
    if (at_ + n > p_.size()) throw std::runtime_error("short");
    std::string t = p_.substr(at_, n);
    at_ += n;
    return t;
  }
  std::string Rest() { return p_.substr(at_); }

 private:
  // A reference, not a copy: the payload must outlive the reader.
  const std::string& p_;
  size_t at_ = 0;
};

std::string Hex(const std::string& bytes) {
  std::string out;
  char b[4];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%02x", c);
    out += b;
  }
  return out;
}

// Other characters are skipped, so "3c 00 00 02 01" gives five bytes.
std::string Unhex(const std::string& text) {
  std::string out, digits;
  for (char c : text) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  }
  for (size_t i = 0; i + 1 < digits.size(); i += 2) out += char(std::stoi(digits.substr(i, 2), nullptr, 16));
  return out;
}

std::string Frame(int id, const std::string& payload) {
  const size_t n = payload.size();
  return std::string{char(id), char(n >> 16), char(n >> 8), char(n)} + payload;
}

// Also true when the peer has closed the link, so the read that follows can find the end.
bool Readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}

// One whole frame, or false at the end of the link or after `ms`.
bool ReadFrame(int fd, int ms, int* id, std::string* payload) {
  std::string head;
  if (!ReadExact(fd, 4, &head, ms)) return false;
  // The casts to uint8_t keep bytes from 0x80 up from being sign-extended into the length.
  const size_t n = size_t(uint8_t(head[1])) << 16 | size_t(uint8_t(head[2])) << 8 | uint8_t(head[3]);
  payload->clear();
  if (n && !ReadExact(fd, n, payload, ms)) return false;
  *id = uint8_t(head[0]);
  return true;
}

}  // namespace

// Fields are appended as they are read, so a short payload keeps those before the break. For id 2,
// 0a 00 gives "2 KeepAlive minutes=10", and 0a alone gives "2 KeepAlive malformed=0a".
std::string DescribeRequest(uint8_t id, const std::string& payload) {
  Fields f(payload);
  std::string d = std::to_string(id) + " ";
  auto n = [&](const char* name, int bytes) { d += std::string(" ") + name + "=" + std::to_string(f.Number(bytes)); };
  auto t = [&](const char* name) { d += std::string(" ") + name + "=" + f.Text(); };
  try {
    switch (id) {
      case 2: d += "KeepAlive"; n("minutes", 2); break;
      case 51: {
        d += "Login";
        n("user_number", 4);
        n("zero", 1);
        t("user");
        const uint32_t length = f.Number(2);
        d += " block=";
        // `length` counts bytes, so 12 gives three numbers. A remainder under four bytes is left
        // for "rest".
        for (uint32_t i = 0; i + 4 <= length; i += 4) d += (i ? "," : "") + std::to_string(f.Number(4));
        break;
      }
      case 55: d += "Presence"; n("presence", 1); break;
      case 57: d += "SelfInfo"; n("user_number", 4); t("info"); break;
      case 59:
        d += "OpenChat";
        // The comma operator runs these left to right, which must be the order of the fields in
        // the payload.
        n("one", 1), n("user_number", 4), t("account"), n("width", 4), n("height", 4), t("status"), t("extra");
        break;
      case 63: d += "Group"; n("operation", 1), t("name"), t("new_name"); break;
      case 65: d += "MoveFriend"; t("account"), t("group"); break;
      case 67:
        d += "AddFriend";
        t("name"), n("first", 4), t("number"), n("mode", 1), n("zero1", 4), n("zero2", 4), t("prompt"), t("text");
        break;
      case 70: d += "OpenConversation"; n("id", 4), n("flag", 1), n("width", 4), n("height", 4); break;
      case 71: d += "DeleteFriend"; t("account"); break;
      case 73: d += "FriendInfoReply"; n("id", 4), t("account"), t("status"), t("extra"); break;
      case 76: d += "Skin"; n("zero", 4), n("set", 4); break;
      case 78: d += "Remark"; t("account"), t("remark"); break;
      case 81: d += "SystemMessage"; n("user_number", 4), n("last_id", 4); break;
      default: d += "Unknown bytes=" + Hex(payload); return d;
    }
    // Bytes beyond the known layout are shown, so a request longer than expected stands out in the
    // record.
    const std::string rest = f.Rest();
    if (!rest.empty()) d += " rest=" + Hex(rest);
  } catch (const std::runtime_error&) {
    d += " malformed=" + Hex(payload);
  }
  return d;
}

std::vector<Step> ParseScript(const std::string& json, std::string* error) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  std::vector<Step> steps;
  if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors) || !root["steps"].isArray()) {
    if (error) *error = errors.empty() ? "no steps" : errors;
    return {};
  }
  for (const Json::Value& s : root["steps"]) {
    Step step;
    // The first key found in this chain decides the kind of step.
    if (s.isMember("expect")) {
      step.kind = Step::kExpect, step.id = s["expect"].asInt(), step.count = s.get("timeout_ms", 5000).asInt();
    } else if (s.isMember("send")) {
      step.kind = Step::kSend, step.id = s["send"].asInt();
      // Without "fields" the loop does not run, and the frame goes out with an empty payload.
      for (const Json::Value& field : s["fields"]) {
        const std::string name = field.getMemberNames().empty() ? "" : field.getMemberNames()[0];
        const Json::Value& v = field[name];
        if (name == "u8") step.bytes += char(v.asUInt());
        if (name == "u16") step.bytes += std::string{char(v.asUInt()), char(v.asUInt() >> 8)};
        if (name == "u32") {
          const uint32_t x = v.asUInt();
          step.bytes += std::string{char(x), char(x >> 8), char(x >> 16), char(x >> 24)};
        }
        if (name == "str") {
          const std::string text = v.asString();
          const size_t n = text.size();
          // 255 bytes already need the long form, because 0xFF is its marker: a text of 300 bytes
          // starts with ff 2c 01.
          step.bytes += n < 255 ? std::string(1, char(n)) : std::string{char(0xFF), char(n), char(n >> 8)};
          step.bytes += text;
        }
        if (name == "bytes") step.bytes += Unhex(v.asString());
      }
    } else if (s.isMember("pieces")) {
      step.kind = Step::kPieces, step.count = s["pieces"].asInt();
    } else if (s.isMember("together")) {
      step.kind = Step::kTogether, step.count = s["together"].asInt();
    } else if (s.isMember("pause_ms")) {
      step.kind = Step::kPause, step.count = s["pause_ms"].asInt();
    } else if (s.isMember("oversized")) {
      step.kind = Step::kOversized, step.count = s["oversized"].asInt();
    } else if (s.isMember("raw")) {
      step.kind = Step::kRaw, step.bytes = Unhex(s["raw"].asString());
    } else if (s.isMember("close")) {
      step.kind = Step::kClose;
    } else {
      if (error) *error = "unknown step";
      return {};
    }
    steps.push_back(step);
  }
  return steps;
}

// `server_` is the last member declared, so the steps, lock and lists exist before a connection
// can call Serve.
ContactsPeer::ContactsPeer(std::vector<Step> steps, uint16_t port)
    : steps_(std::move(steps)), server_(std::make_unique<LoopbackServer>([this](int fd) { Serve(fd); }, port)) {}

// `stop_` is set first so that running sessions can see it while the server, whose callback uses
// this object, is taken down.
ContactsPeer::~ContactsPeer() {
  stop_ = true;
  server_.reset();
}

void ContactsPeer::Record(const std::string& line) {
  std::lock_guard hold(lock_);
  records_.push_back(line);
}

void ContactsPeer::Fail(const std::string& line) {
  std::lock_guard hold(lock_);
  failures_.push_back(line);
}

// Returns a copy, so the caller can go through it while sessions go on recording.
std::vector<std::string> ContactsPeer::Records() {
  std::lock_guard hold(lock_);
  return records_;
}

std::vector<std::string> ContactsPeer::Failures() {
  std::lock_guard hold(lock_);
  return failures_;
}

bool ContactsPeer::WaitForRecords(size_t n, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (Records().size() >= n) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A last look after the deadline, so even a wait of 0 ms reports what is there.
  return Records().size() >= n;
}

void ContactsPeer::Serve(int fd) {
  int pieces = 1, together = 0;
  std::string joined;
  // While `together` is above 0, bytes are only collected, and they leave in one write when the
  // count reaches 0. Joining comes before splitting and leaves `pieces` for a later send.
  auto write = [&](const std::string& bytes) {
    if (together > 0) {
      joined += bytes;
      if (--together == 0) WriteAll(fd, joined), joined.clear();
      return;
    }
    // 12 bytes in 3 pieces go out 4 at a time. The inner max prevents a division by zero, and the
    // outer one keeps the loop moving when there are fewer bytes than pieces.
    const size_t step = std::max<size_t>(1, bytes.size() / size_t(std::max(1, pieces)));
    for (size_t at = 0; at < bytes.size(); at += step) {
      WriteAll(fd, bytes.substr(at, step));
      if (pieces > 1) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pieces = 1;
  };
  for (const Step& step : steps_) {
    // Checked only between steps, so a pause under way is slept to its end.
    if (stop_) return;
    switch (step.kind) {
      case Step::kExpect: {
        int id = -1;
        std::string payload;
        // Silence or a closed link ends the session, whereas a wrong id below is noted and the
        // script goes on.
        if (!ReadFrame(fd, step.count, &id, &payload)) {
          Fail("expected " + std::to_string(step.id) + ", got nothing");
          return;
        }
        Record(DescribeRequest(uint8_t(id), payload));
        if (id != step.id) Fail("expected " + std::to_string(step.id) + ", got " + std::to_string(id));
        break;
      }
      case Step::kSend: write(Frame(step.id, step.bytes)); break;
      case Step::kPieces: pieces = step.count; break;
      case Step::kTogether: together = step.count; break;
      case Step::kPause: std::this_thread::sleep_for(std::chrono::milliseconds(step.count)); break;
      case Step::kOversized: {
        const size_t n = size_t(step.count);
        // Written directly, so `pieces` and `together` do not apply. For 5000 the length bytes are
        // 00 13 88.
        WriteAll(fd, std::string{char(60), char(n >> 16), char(n >> 8), char(n)} + std::string(n, 'x'));
        break;
      }
      // Sent without a frame header, so the script must supply one if it wants it.
      case Step::kRaw: write(step.bytes); break;
      case Step::kClose: ::shutdown(fd, SHUT_RDWR); return;
    }
  }
  int id = -1;
  std::string payload;
  while (!stop_) {
    // Short waits let the loop notice `stop_` within about 50 ms on a quiet link; the longer limit
    // applies once something has arrived.
    if (!Readable(fd, 50)) continue;
    if (!ReadFrame(fd, 5000, &id, &payload)) return;
    Record(DescribeRequest(uint8_t(id), payload));
  }
}

}  // namespace peers::contacts
