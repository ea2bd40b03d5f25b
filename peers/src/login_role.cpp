/*
 * Plays a login server whose replies come from a JSON script. ParseLoginPeerConfig validates the
 * script and fills the configuration; LoginServerRole then answers requests for agents, versions,
 * login, files and props from it. A login request is compared with the script's expectations, and
 * the outcome goes into LoginServerState, where other threads can read it or wait for it.
 * OnMessage stands in front of the handlers and can drop a request or replace its reply with
 * scripted bytes.
 */
#include "peers/login_role.h"

#include <json/json.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "common/aes_cfb_codec.h"
#include "common/settings.h"
#include "protocol/frame.h"
#include "protocol/v10/ids.h"
#include "protocol/v10/lobby2_bodies.h"

namespace peers {

namespace V10 = Protocol::V10;
namespace Lobby2 = Protocol::V10::Lobby2;

void LoginServerState::Add(LoginConnectCheck check) {
  // The lock covers both the list and the wake-up, so a waiter sees the new check when it tests
  // the count again.
  std::lock_guard<std::mutex> guard(lock_);
  checks_.push_back(std::move(check));
  changed_.notify_all();
}

std::vector<LoginConnectCheck> LoginServerState::Checks() const {
  std::lock_guard<std::mutex> guard(lock_);
  // Returns a copy made under the lock, so the caller can walk it while sessions add more.
  return checks_;
}

bool LoginServerState::WaitForChecks(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> guard(lock_);
  // Returns true as soon as the list holds at least count checks, including when it already does,
  // and false when the time runs out first.
  return changed_.wait_for(guard, timeout, [&] { return checks_.size() >= count; });
}

namespace {

// Carries a script fault from the helpers below up to ParseLoginPeerConfig, which turns it into
// the error text. This lets the helpers return plain values.
struct Fail {
  std::string why;
};

// A missing member gives the fallback, which isn't itself held against max. A member that is
// present must be a whole number from 0 to max: with max 255, 255 is accepted while 256, -1 and
// 1.5 throw.
uint32_t U32(const Json::Value& v, const char* name, uint32_t fallback, uint32_t max = 0xFFFFFFFFu) {
  if (!v.isMember(name)) return fallback;
  const Json::Value& x = v[name];
  if (!x.isIntegral() || x.asInt64() < 0 || x.asUInt64() > max) throw Fail{std::string(name) + " is not a number in range"};
  return static_cast<uint32_t>(x.asUInt64());
}

std::string Text(const Json::Value& v, const char* name) {
  // A missing member reads as empty text; a member of another type is a fault.
  if (!v.isMember(name)) return {};
  if (!v[name].isString()) throw Fail{std::string(name) + " is not a string"};
  return v[name].asString();
}

// Reads hex text into bytes. An exact of 0 accepts whatever length is given. A missing member
// returns no bytes even when exact is set, so callers that ask for 16 bytes must still expect an
// empty result.
Bytes Hex(const Json::Value& v, const char* name, size_t exact = 0) {
  Bytes b;
  if (!v.isMember(name)) return b;
  if (!v[name].isString() || !common::ParseHex(v[name].asString(), &b) || (exact && b.size() != exact)) {
    throw Fail{std::string(name) + " is not hex text" + (exact ? " of " + std::to_string(exact) + " bytes" : "")};
  }
  return b;
}

// Fills a fixed field, which must have a size of at least 1. Longer text is cut to leave room for
// the final zero: a field of 8 takes the first 7 characters. Clearing the field first keeps old
// bytes out of the message.
void CopyText(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// A file's whole text; a file that cannot be read is a script fault.
std::string ReadTextFile(const std::string& path) {
  // Binary mode avoids newline translation, so the size reported later matches the bytes on disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Fail{"cannot read xml_file " + path};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One zlib stream of the text, as a pushed list file carries it.
Bytes Compressed(const std::string& text) {
  // compressBound gives the worst case, so the buffer can't be too small. compress then overwrites
  // size with the length really used, and the buffer is cut down to it.
  uLongf size = compressBound(text.size());
  Bytes out(size);
  if (compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size()) != Z_OK) {
    throw Fail{"cannot compress xml_file"};
  }
  out.resize(size);
  return out;
}

// Lets a caller write a body without knowing its length beforehand: the buffer starts at the
// largest body size and is trimmed to the writer's final position.
template <class Write>
Bytes Encode(Write write) {
  Bytes buf(protocol::kMaxBodySize);
  PacketStream out = PacketStream::Writer(buf.data(), buf.size());
  write(out);
  buf.resize(out.Position());
  return buf;
}

}  // namespace

bool ParseLoginPeerConfig(const Json::Value& login, LoginPeerConfig* out, std::string* error) {
  try {
    if (!login.isObject()) throw Fail{"\"login\" is not an object"};
    // Filled locally and moved to *out after the last check, so a script fault leaves the caller's
    // configuration untouched.
    LoginPeerConfig c;
    for (const Json::Value& a : login["agents"]) {
      c.agents.push_back({static_cast<uint8_t>(U32(a, "type", 1, 255)), Text(a, "address")});
    }
    // Kept apart from the list itself so that a reply can announce a number other than the agents
    // given. When it is absent, AgentListBody uses the list's length.
    if (login.isMember("agent_count")) c.agent_count = U32(login, "agent_count", 0);
    c.version_result = U32(login, "version_result", 0);
    c.server_version = U32(login, "server_version", 0);
    const Json::Value& p = login["player"];
    if (!p.isNull()) {
      if (!p.isObject()) throw Fail{"\"player\" is not an object"};
      c.player.result = static_cast<uint8_t>(U32(p, "result", 0, 255));
      c.player.number_id = U32(p, "number_id", 0);
      c.player.account = Text(p, "account");
      c.player.pt_id = Text(p, "pt_id");
      c.player.third = Text(p, "third");
      c.player.nickname = Text(p, "nickname");
      c.player.sex = static_cast<uint8_t>(U32(p, "sex", 0, 255));
      c.player.value = U32(p, "value", 0);
      c.player.flags = U32(p, "flags", 0);
      // Ends up either empty or exactly 16 bytes long; the login reply copies it only in the
      // second case.
      c.player.session = Hex(p, "session", 16);
      const Json::Value& values = p["values"];
      // Takes at most five values; further ones are ignored, and a shorter list leaves the rest at
      // their defaults.
      for (Json::ArrayIndex i = 0; i < values.size() && i < 5; ++i) c.player.values[i] = values[i].asUInt();
      c.player.result_word = Text(p, "result_word");
      c.player.further = Text(p, "further");
      c.player.vip_level = U32(p, "vip_level", 0);
      c.player.area_type_id = U32(p, "area_type_id", 0);
      c.player.vip_time = U32(p, "vip_time", 0);
    }
    for (const std::string& id : login["raw_replies"].getMemberNames()) {
      Bytes body;
      // A key must be one to five decimal digits, so std::stoul below can't throw on it. An empty
      // key or "12a" is reported as a fault.
      const bool number = !id.empty() && id.size() <= 5 && id.find_first_not_of("0123456789") == std::string::npos;
      if (!number || !login["raw_replies"][id].isString() ||
          !common::ParseHex(login["raw_replies"][id].asString(), &body)) {
        throw Fail{"raw_replies." + id};
      }
      c.raw_replies[static_cast<uint16_t>(std::stoul(id))] = body;
    }
    for (const Json::Value& id : login["unanswered"]) c.unanswered.insert(static_cast<uint16_t>(id.asUInt()));
    c.file_set_id = U32(login, "file_set_id", 1);
    if (login.isMember("file_count")) c.file_count = static_cast<uint16_t>(U32(login, "file_count", 0, 0xFFFF));
    for (const Json::Value& f : login["files"]) {
      LoginFile file;
      file.id = static_cast<uint16_t>(U32(f, "id", 0, 0xFFFF));
      file.name = Text(f, "name");
      file.data = Hex(f, "hex");
      if (f.isMember("xml_file")) {
        // The test is for bytes, not for the member, so an empty "hex" beside "xml_file" is
        // accepted.
        if (!file.data.empty()) throw Fail{"give hex or xml_file, not both"};
        const std::string text = ReadTextFile(Text(f, "xml_file"));
        // The file is sent compressed, while size remembers the length of the plain text for the
        // defaults below.
        file.data = Compressed(text);
        file.size = static_cast<uint32_t>(text.size());
      }
      file.md5 = Hex(f, "md5", 16);
      // With no digest in the script, it is taken over the bytes as they are sent, which for an
      // xml_file means the compressed ones. After this step md5 holds 16 bytes, as FileVersionBody
      // needs.
      if (file.md5.empty()) {
        file.md5.resize(16);
        AesCfbCodec::Md5Digest(file.data.data(), file.data.size(), file.md5.data());
      }
      // Both sizes can be set by the script to differ from the data. By default, an xml_file of
      // 5000 bytes that compresses to 900 announces 900 and 5000, while 900 bytes of hex announce
      // 900 for both.
      file.compressed_size = U32(f, "compressed_size", static_cast<uint32_t>(file.data.size()));
      file.size = U32(f, "size", file.size ? file.size : file.compressed_size);
      c.files.push_back(std::move(file));
    }
    c.chunk_size = U32(login, "chunk_size", 3000);
    // SendFile divides by the chunk size, so zero has to be turned away here.
    if (c.chunk_size == 0) throw Fail{"chunk_size is 0"};
    c.chunk_delay_ms = U32(login, "chunk_delay_ms", 0);
    // Set only when the script names it, because 0 has its own meaning: close before the first
    // chunk.
    if (login.isMember("close_after_chunks")) c.close_after_chunks = U32(login, "close_after_chunks", 0);
    const Json::Value& props = login["props"];
    for (Json::ArrayIndex i = 0; i < props.size() && i < 3; ++i) c.props[i] = props[i].asUInt();
    const Json::Value& e = login["expect"];
    if (!e.isNull()) {
      if (!e.isObject()) throw Fail{"\"expect\" is not an object"};
      // These two set an expectation only when the script names it. One left unset is not compared
      // later, which differs from expecting empty text or 0.
      auto text = [&](const char* name, std::optional<std::string>* field) {
        if (e.isMember(name)) *field = Text(e, name);
      };
      auto number = [&](const char* name, std::optional<uint32_t>* field) {
        if (e.isMember(name)) *field = U32(e, name, 0);
      };
      text("account", &c.expect.account);
      text("password", &c.expect.password);
      text("machine_text", &c.expect.machine_text);
      number("login_type", &c.expect.login_type);
      number("area_id", &c.expect.area_id);
      number("area_type_id", &c.expect.area_type_id);
      number("system", &c.expect.system);
      number("screen_width", &c.expect.screen_width);
      number("screen_height", &c.expect.screen_height);
      number("ad", &c.expect.ad);
      number("lobby_version", &c.expect.lobby_version);
    }
    const Json::Value& refuse = login["refuse"];
    if (!refuse.isNull()) {
      if (!refuse.isObject()) throw Fail{"\"refuse\" is not an object"};
      // Without a code here, a mismatch is still recorded but the login goes on to the normal
      // player reply.
      if (refuse.isMember("account")) c.refuse_account = static_cast<uint8_t>(U32(refuse, "account", 0, 255));
      if (refuse.isMember("password")) c.refuse_password = static_cast<uint8_t>(U32(refuse, "password", 0, 255));
    }
    *out = std::move(c);
    return true;
  } catch (const Fail& f) {
    *error = "login: " + f.why;
    return false;
  }
}

// Decodes a login request and compares it with the expectations, collecting the names of what
// differs instead of stopping at the first. The connect handler looks these names up to choose a
// refusal, so the strings here and there must agree.
LoginConnectCheck LoginServerRole::Check(const Bytes& body, const LoginExpectation& expect) {
  LoginConnectCheck check;
  V10::LoginPlayerConnectBody request;
  try {
    V10::ReadBody(body.data(), body.size(), &request);
  } catch (const std::exception&) {
    // Nothing else can be compared without a decoded body, so this is the sole entry and the other
    // fields keep their defaults.
    check.mismatches.push_back("body");
    return check;
  }
  check.login_type = request.login_type;
  check.area_id = request.area_id;
  check.area_type_id = request.area_type_id;
  check.system = request.system;
  check.screen_width = request.screen_width;
  check.screen_height = request.screen_height;
  check.ad = request.ad;
  check.account = request.account;
  check.password = request.password;
  check.machine_hex = request.machine;
  uint8_t signature[16];
  // Recomputed from the account, screen height and machine text in the request together with the
  // configured signing text.
  V10::PlayerConnectSignature(common::Settings().login_signing_text, request.account, request.screen_height,
                              request.machine, signature);
  check.signature_ok = std::memcmp(signature, request.signature, 16) == 0;
  if (!check.signature_ok) check.mismatches.push_back("signature");
  if (!AesCfbCodec().DecryptTextHex(check.machine_hex, &check.machine_text)) check.mismatches.push_back("machine");
  // The four numbers must be zero and the two arrays must begin with zero; later elements of the
  // arrays aren't looked at.
  if (request.zero_a || request.zero_b || request.zero_c || request.zero_d || request.empty_a[0] ||
      request.empty_b[0]) {
    check.mismatches.push_back("zeros");
  }
  auto text = [&](const char* name, const std::optional<std::string>& want, const std::string& got) {
    if (want && *want != got) check.mismatches.push_back(name);
  };
  auto number = [&](const char* name, const std::optional<uint32_t>& want, uint32_t got) {
    if (want && *want != got) check.mismatches.push_back(name);
  };
  text("account", expect.account, check.account);
  text("password", expect.password, check.password);
  // A machine text that failed to decrypt is already listed, and the search keeps "machine" from
  // being listed twice.
  if (expect.machine_text && *expect.machine_text != check.machine_text &&
      std::find(check.mismatches.begin(), check.mismatches.end(), "machine") == check.mismatches.end()) {
    check.mismatches.push_back("machine");
  }
  number("login_type", expect.login_type, check.login_type);
  number("area_id", expect.area_id, check.area_id);
  number("area_type_id", expect.area_type_id, check.area_type_id);
  number("system", expect.system, check.system);
  number("screen_width", expect.screen_width, check.screen_width);
  number("screen_height", expect.screen_height, check.screen_height);
  number("ad", expect.ad, check.ad);
  return check;
}

// Tells whether a version request fits the expectations. A body that can't be decoded doesn't fit;
// an expectation that isn't set accepts whatever was sent.
bool LoginServerRole::VersionCheckHolds(const Bytes& body, const LoginExpectation& expect) {
  V10::ReqCheckVersionBody request;
  try {
    V10::ReadBody(body.data(), body.size(), &request);
  } catch (const std::exception&) {
    return false;
  }
  auto holds = [](const std::optional<uint32_t>& want, uint32_t got) { return !want || *want == got; };
  return holds(expect.area_id, request.area_id) && holds(expect.area_type_id, request.area_type_id) &&
         holds(expect.lobby_version, request.lobby_version);
}

Bytes LoginServerRole::AgentListBody(const LoginPeerConfig& config) {
  const uint32_t count = config.agent_count.value_or(static_cast<uint32_t>(config.agents.size()));
  return Encode([&](PacketStream& s) {
    s.WriteU32(count);
    // Agents repeat when the announced count is larger than the list: a count of 5 over two agents
    // writes 0, 1, 0, 1, 0. With no agents the body holds the count alone, and the modulo by zero
    // is never reached.
    for (uint32_t i = 0; i < count && !config.agents.empty(); ++i) {
      const LoginAgent& a = config.agents[i % config.agents.size()];
      s.WriteU8(a.type);
      s.WriteString(a.address.c_str());
    }
  });
}

Bytes LoginServerRole::FileVersionBody(const LoginPeerConfig& config) {
  const uint16_t count = config.file_count.value_or(static_cast<uint16_t>(config.files.size()));
  return Encode([&](PacketStream& s) {
    s.WriteU32(config.file_set_id);
    s.WriteU16(count);
    // Files repeat in the same way as agents. The index is wider than the 16-bit count, so it
    // can't wrap round at a count of 65535 and loop forever.
    for (uint32_t i = 0; i < count && !config.files.empty(); ++i) {
      const LoginFile& f = config.files[i % config.files.size()];
      // Reads 16 bytes whatever the vector's length, relying on the parser having filled md5.
      s.WriteRaw(f.md5.data(), 16);
      s.WriteU32(f.compressed_size);
      s.WriteU32(f.size);
      s.WriteU16(f.id);
      s.WriteString(f.name.c_str());
    }
  });
}

// A missing state is replaced by a fresh one, so the handlers can use state_ without a test. They
// capture this and read config_ when a request arrives, so the role must not move while they are
// in use.
LoginServerRole::LoginServerRole(LoginPeerConfig config, std::shared_ptr<LoginServerState> state)
    : config_(std::move(config)), state_(state ? std::move(state) : std::make_shared<LoginServerState>()) {
  On(Lobby2::ReqPatchAgentList, [this](Session& s, const Message&) {
    s.Send(Lobby2::RespPatchAgentList, AgentListBody(config_));
  });
  On(Lobby2::ReqCheckVersion, [this](Session& s, const Message& m) {
    // A request that doesn't fit is answered with 1, whatever version_result says.
    const uint32_t result = VersionCheckHolds(m.body, config_.expect) ? config_.version_result : 1;
    s.SendBody(Lobby2::RespCheckVersion, V10::RespCheckVersionBody{result, config_.server_version});
  });
  On(Lobby2::PlayerConnect, [this](Session& s, const Message& m) {
    LoginConnectCheck check = Check(m.body, config_.expect);
    auto mismatch = [&](const char* name) {
      return std::find(check.mismatches.begin(), check.mismatches.end(), name) != check.mismatches.end();
    };
    std::optional<uint8_t> refusal;
    // An account mismatch takes precedence over a password mismatch, and an undecodable body
    // counts as an account one. Others, such as "signature" or "zeros", are recorded without
    // causing a refusal.
    if (mismatch("body") || mismatch("account")) {
      refusal = config_.refuse_account;
    } else if (mismatch("password")) {
      refusal = config_.refuse_password;
    }
    // The check is moved away here, so the refusal has to be settled first. It is stored before
    // the reply is sent, so a waiter may wake before the client has its answer.
    state_->Add(std::move(check));
    V10::PlayerDataRecord r;
    // Clears the whole record, so a refusal carries nothing but its result and fields not set
    // below go out as zeros.
    std::memset(&r, 0, sizeof(r));
    if (refusal) {
      r.result = *refusal;
      s.SendBody(Lobby2::PlayerData, r);
      return;
    }
    const LoginPlayer& p = config_.player;
    r.result = p.result;
    r.number_id = p.number_id;
    CopyText(r.account, sizeof(r.account), p.account);
    CopyText(r.pt_id, sizeof(r.pt_id), p.pt_id);
    CopyText(r.third, sizeof(r.third), p.third);
    CopyText(r.nickname, sizeof(r.nickname), p.nickname);
    r.sex = p.sex;
    r.value = p.value;
    r.flags = p.flags;
    // Without a full 16-byte session the field stays zero.
    if (p.session.size() == 16) std::memcpy(r.session_id, p.session.data(), 16);
    std::copy(std::begin(p.values), std::end(p.values), r.values);
    CopyText(r.result_word, sizeof(r.result_word), p.result_word);
    r.vip_level = p.vip_level;
    r.area_type_id = p.area_type_id;
    CopyText(r.further, sizeof(r.further), p.further);
    r.vip_time = p.vip_time;
    s.SendBody(Lobby2::PlayerData, r);
  });
  On(Lobby2::ReqFileVer, [this](Session& s, const Message&) { s.Send(Lobby2::RespFileVer, FileVersionBody(config_)); });
  On(Lobby2::ReqFile, [this](Session& s, const Message& m) { SendFile(s, m); });
  On(Lobby2::ReqGetPropsAttrs, [this](Session& s, const Message&) {
    V10::RespGetPropsAttrsBody r;
    std::memset(&r, 0, sizeof(r));
    r.gold = config_.props[0];
    r.charm = config_.props[1];
    r.contribution = config_.props[2];
    s.SendBody(Lobby2::RespGetPropsAttrs, r);
  });
}

void LoginServerRole::OnMessage(Session& session, const Message& message) {
  // Tested first, so an identifier listed as unanswered gets no reply even if a raw reply exists
  // for it.
  if (config_.unanswered.count(message.id)) return;
  // Every login reply's identifier follows its request's.
  const auto raw = config_.raw_replies.find(static_cast<uint16_t>(message.id + 1));
  // A raw reply is listed under the reply's identifier: an entry for 101 answers request 100. It
  // bypasses the handler, so a login answered this way is neither checked nor added to the state.
  if (raw != config_.raw_replies.end()) {
    session.Send(raw->first, raw->second);
    return;
  }
  HandlerRole::OnMessage(session, message);
}

// Sends the requested file as a run of numbered chunks. A request that can't be decoded or names
// an unknown file gets no reply at all.
void LoginServerRole::SendFile(Session& session, const Message& message) {
  V10::ReqFileBody request;
  try {
    V10::ReadBody(message.body.data(), message.body.size(), &request);
  } catch (const std::exception&) {
    return;
  }
  const auto file = std::find_if(config_.files.begin(), config_.files.end(),
                                 [&](const LoginFile& f) { return f.id == request.file_id; });
  if (file == config_.files.end()) return;
  // The script's chunk size is capped at the protocol's limit.
  const size_t chunk = std::min<size_t>(config_.chunk_size, V10::kFileChunkLimit);
  // Rounds up: 7000 bytes in chunks of 3000 make three. An empty file still sends one chunk, with
  // a length of 0, so the client gets an answer.
  const uint32_t count = static_cast<uint32_t>(std::max<size_t>(1, (file->data.size() + chunk - 1) / chunk));
  for (uint32_t i = 0; i < count && session.IsOpen(); ++i) {
    // chunks_sent_ is a member and isn't reset here, so the limit runs across file requests. With
    // a limit of 2, two chunks go out and the session closes when a third is due.
    if (config_.close_after_chunks && chunks_sent_ >= *config_.close_after_chunks) {
      session.Close();
      return;
    }
    // The pause comes before the first chunk too, and it holds up the thread that handles this
    // session's messages.
    if (config_.chunk_delay_ms) std::this_thread::sleep_for(std::chrono::milliseconds(config_.chunk_delay_ms));
    const size_t at = i * chunk;
    // The inner minimum keeps the unsigned subtraction from going below zero. In the 7000-byte
    // example the last chunk starts at 6000 and n is 1000.
    const size_t n = std::min(chunk, file->data.size() - std::min(at, file->data.size()));
    const Bytes body = Encode([&](PacketStream& s) {
      s.WriteU8(0);
      s.WriteString(file->name.c_str());
      // Each chunk carries the total, its own index counted from 0 and its length, ahead of the
      // bytes.
      s.WriteU32(count);
      s.WriteU32(i);
      s.WriteU32(static_cast<uint32_t>(n));
      s.WriteRaw(file->data.data() + at, n);
    });
    session.Send(Lobby2::RespFile, body);
    ++chunks_sent_;
  }
}

}  // namespace peers
