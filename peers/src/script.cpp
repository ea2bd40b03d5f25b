/*
 * Turns a peer script, written as JSON, into session settings and a role, and plays the step list
 * of a plain script. Parse reads the whole text first: its helpers throw Fail with a reason, and
 * Parse turns that into an empty result and an error text, so no half-read Script gets out. Both
 * Load calls read files and end in Parse. Apply then lays the script's values over a base
 * SessionSettings, and MakeRole picks the role; ScriptRole::Run works through the steps on the
 * session it is given.
 */
#include "peers/script.h"

#include <json/json.h>

#include <fstream>
#include <iterator>
#include <functional>
#include <limits>
#include <sstream>
#include <thread>

#include "platform/kernel/codepage.h"
#include "protocol/log.h"
#include "protocol/packet_stream.h"
#include "common/settings.h"

namespace peers {
namespace {

// Carries the reason for refusing a script from any depth of the parsing helpers up to the handler
// in Script::Parse. A new caller of those helpers needs such a handler around it.
struct Fail {
  std::string why;
};

// Reads a whole number and holds it to lo..hi, both ends included. `what` names the place for the
// error text, such as "step 3 timeout_ms". jsoncpp also counts a real number without a fraction as
// integral, so 5.0 passes and 5.5 does not.
int64_t Int(const Json::Value& v, const std::string& what, int64_t lo, int64_t hi) {
  if (!v.isIntegral()) throw Fail{what + " is not an integer"};
  int64_t x = v.isUInt64() && v.asUInt64() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                  ? -1
                  : v.asInt64();
  if (x < lo || x > hi) throw Fail{what + " is out of range"};
  return x;
}

Bytes HexOf(const Json::Value& v, const std::string& what) {
  Bytes b;
  if (!v.isString() || !common::ParseHex(v.asString(), &b)) throw Fail{what + " is not hex text"};
  return b;
}

// Builds a message body from a list such as [{"u8": 1}, {"text": "hi"}], writing the entries one
// after another in list order. Entries are counted from 0 in errors, so a bad second entry of step
// 4 is reported as "step 4 field 1".
Bytes BuildFields(const Json::Value& fields, const std::string& where) {
  if (!fields.isArray()) throw Fail{where + ": fields is not an array"};
  // The writer works on a fixed buffer of the largest body allowed and keeps a pointer into it, so
  // the vector may only be resized once the writing is done. The cut to the written length comes
  // at the end.
  Bytes body(protocol::kMaxBodySize);
  PacketStream out = PacketStream::Writer(body.data(), body.size());
  try {
    for (Json::ArrayIndex i = 0; i < fields.size(); ++i) {
      const Json::Value& f = fields[i];
      std::string what = where + " field " + std::to_string(i);
      if (!f.isObject() || f.size() != 1) throw Fail{what + " is not an object of one member"};
      std::string kind = f.getMemberNames()[0];
      const Json::Value& v = f[kind];
      if (kind == "u8") {
        out.WriteU8(static_cast<uint8_t>(Int(v, what, 0, 0xFF)));
      } else if (kind == "i8") {
        // A signed byte goes out through the unsigned writer with its bit pattern kept: -1 is
        // written as 0xFF.
        out.WriteU8(static_cast<uint8_t>(Int(v, what, -128, 127)));
      } else if (kind == "u16") {
        out.WriteU16(static_cast<uint16_t>(Int(v, what, 0, 0xFFFF)));
      } else if (kind == "i16") {
        out.WriteI16(static_cast<int16_t>(Int(v, what, -32768, 32767)));
      } else if (kind == "u32") {
        out.WriteU32(static_cast<uint32_t>(Int(v, what, 0, 0xFFFFFFFFll)));
      } else if (kind == "i32") {
        out.WriteI32(static_cast<int32_t>(Int(v, what, INT32_MIN, INT32_MAX)));
      } else if (kind == "u64") {
        // Int returns an int64_t and can't carry the upper half of this range, so u64 is tested
        // and read by itself.
        if (!v.isUInt64()) throw Fail{what + " is not an unsigned integer"};
        out.WriteU64(v.asUInt64());
      } else if (kind == "i64") {
        out.WriteI64(Int(v, what, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()));
      } else if (kind == "text" || kind == "gbk") {
        if (!v.isString()) throw Fail{what + " is not a string"};
        // "gbk" converts the script's UTF-8 text first, so the length handed to WriteString counts
        // GBK bytes.
        std::string s = kind == "gbk" ? platform::Utf8ToGbk(v.asString()) : v.asString();
        out.WriteString(s.data(), s.size());
      } else if (kind == "short") {
        Bytes b = HexOf(v, what);
        out.WriteShortString(b.data(), b.size());
      } else if (kind == "bytes") {
        Bytes b = HexOf(v, what);
        out.WriteRaw(b.data(), b.size());
      } else if (kind == "zeros") {
        Bytes b(static_cast<size_t>(Int(v, what, 0, protocol::kMaxBodySize)), 0);
        out.WriteRaw(b.data(), b.size());
      } else {
        throw Fail{what + ": unknown kind \"" + kind + "\""};
      }
    }
  } catch (const biosexception& e) {
    // Fail is not a biosexception, so the reasons thrown above pass this handler unchanged. Only
    // failures of the stream are worded here.
    throw Fail{where + ": " + (e.code() == 3 ? "short string above 32 bytes" : "body above 16384 bytes")};
  }
  body.resize(out.Position());
  return body;
}

// Reads one step, whose kind follows from the member it has. The first match wins, and the order
// matters: "reply" is tested before "pieces" and "split_header", so those two modify a reply that
// carries them and become steps of their own only when no earlier key is present.
ScriptStep ParseStep(const Json::Value& s, const std::string& where) {
  if (!s.isObject()) throw Fail{where + " is not an object"};
  ScriptStep step;
  if (s.isMember("expect")) {
    step.kind = ScriptStep::kExpect;
    step.id = static_cast<uint16_t>(Int(s["expect"], where + " expect", 0, 0xFFFF));
    step.value = s.isMember("timeout_ms") ? Int(s["timeout_ms"], where + " timeout_ms", 0, 3600000) : 5000;
  } else if (s.isMember("reply")) {
    step.kind = ScriptStep::kReply;
    step.id = static_cast<uint16_t>(Int(s["reply"], where + " reply", 0, 0xFFFF));
    if (s.isMember("hex") && s.isMember("fields")) throw Fail{where + ": give fields or hex, not both"};
    if (s.isMember("hex")) {
      step.bytes = HexOf(s["hex"], where + " hex");
      if (step.bytes.size() > protocol::kMaxBodySize) throw Fail{where + ": body above 16384 bytes"};
    } else if (s.isMember("fields")) {
      step.bytes = BuildFields(s["fields"], where);
    }
    if (s.isMember("pieces")) step.pieces = static_cast<size_t>(Int(s["pieces"], where + " pieces", 0, 1 << 20));
    if (s.isMember("split_header")) {
      if (!s["split_header"].isBool()) throw Fail{where + " split_header is not true or false"};
      step.split_header = s["split_header"].asBool();
    }
  } else if (s.isMember("wait")) {
    step.kind = ScriptStep::kWait;
    step.value = Int(s["wait"], where + " wait", 0, 3600000);
  } else if (s.isMember("pieces")) {
    step.kind = ScriptStep::kPieces;
    step.value = Int(s["pieces"], where + " pieces", 0, 1 << 20);
  } else if (s.isMember("split_header")) {
    step.kind = ScriptStep::kSplitHeader;
    if (!s["split_header"].isBool()) throw Fail{where + " split_header is not true or false"};
    step.value = s["split_header"].asBool();
  } else if (s.isMember("raw")) {
    step.kind = ScriptStep::kRaw;
    step.bytes = HexOf(s["raw"], where + " raw");
  } else if (s.isMember("close")) {
    step.kind = ScriptStep::kClose;
  } else if (s.isMember("close_after")) {
    step.kind = ScriptStep::kCloseAfter;
    step.value = Int(s["close_after"], where + " close_after", 0, 1 << 30);
  } else {
    throw Fail{where + ": no known step (expect, reply, wait, pieces, split_header, raw, close, close_after)"};
  }
  return step;
}

// Waits in slices of at most 10 ms, so that a stop of the session is noticed soon and not after
// the whole wait, which may be an hour. A wait of 0 returns at once.
void Sleep(Session& session, int64_t ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!session.Stopping() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int64_t>(10, ms)));
  }
}

}  // namespace

bool ParseJsonText(const std::string& text, Json::Value* out, std::string* error) {
  Json::CharReaderBuilder b;
  b["collectComments"] = false;
  std::string errs;
  std::istringstream in(text);
  if (Json::parseFromStream(b, in, out, &errs)) return true;
  if (error) *error = errs;
  return false;
}

// Replaces each {"room_nickname": n} inside the game with the nickname of the room player whose
// number_id is n. With a player {"number_id": 7, "nickname": "Ann"}, {"room_nickname": 7} becomes
// "Ann". On failure, replacements made before the bad one stay in *game.
bool NameRoomPlayers(const Json::Value& room, Json::Value* game, std::string* error) {
  auto nickname_of = [&room](const Json::Value& number) -> const Json::Value* {
    if (!number.isIntegral()) return nullptr;
    for (const Json::Value& player : room["players"])
      if (player["number_id"].isIntegral() && player["number_id"].asInt64() == number.asInt64() &&
          player["nickname"].isString())
        return &player["nickname"];
    return nullptr;
  };
  std::function<bool(Json::Value*)> name = [&](Json::Value* v) {
    // Only an object with this single member is a marker; with a second member beside it, it is
    // walked like any other object.
    if (v->isObject() && v->size() == 1 && v->isMember("room_nickname")) {
      const Json::Value* nickname = nickname_of((*v)["room_nickname"]);
      if (nickname == nullptr) {
        const Json::Value& number = (*v)["room_nickname"];
        if (error)
          *error = number.isIntegral() ? "room_nickname " + std::to_string(number.asInt64()) + " is no player of the room"
                                       : "room_nickname is not a number id";
        return false;
      }
      *v = *nickname;
      return true;
    }
    if (v->isObject() || v->isArray())
      for (Json::Value& child : *v)
        if (!name(&child)) return false;
    return true;
  };
  if (!room.isObject()) return true;
  return name(game);
}

bool NameRoomPlayersOfFile(const std::string& room_script, Json::Value* game, std::string* error) {
  std::ifstream in(room_script, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + room_script;
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string delay = "@STEP_DELAY_MS@";
  // The bare placeholder is not valid JSON where a number belongs, and the delay has no part in
  // looking up players, so 0 will do. The loop ends because "0" can't form the placeholder again.
  for (size_t at; (at = text.find(delay)) != std::string::npos;) text.replace(at, delay.size(), "0");
  Json::Value root;
  if (!ParseJsonText(text, &root, error)) return false;
  return NameRoomPlayers(root["room"], game, error);
}

std::optional<Script> Script::Parse(const std::string& json, std::string* error) {
  Json::Value root;
  std::string errs;
  if (!ParseJsonText(json, &root, &errs)) {
    if (error) *error = "script is not JSON: " + errs;
    return std::nullopt;
  }
  try {
    if (!root.isObject()) throw Fail{"script is not a JSON object"};
    Script script;
    if (root.isMember("version")) {
      script.version_ = static_cast<uint32_t>(Int(root["version"], "version", 0, 0xFFFFFFFFll));
    }
    if (root.isMember("key")) {
      script.key_ = HexOf(root["key"], "key");
      if (script.key_->size() > 255) throw Fail{"key is longer than 255 bytes"};
    }
    if (root.isMember("interleave")) {
      if (!root["interleave"].isBool()) throw Fail{"interleave is not true or false"};
      script.interleave_ = root["interleave"].asBool();
    }
    if (root.isMember("room")) {
      RoomPeerConfig room;
      std::string why;
      if (!ParseRoomPeerConfig(root["room"], &room, &why)) throw Fail{why};
      script.room_ = std::move(room);
    }
    if (root.isMember("game")) {
      GamePeerConfig game;
      std::string why;
      // The markers have to be resolved first, so that ParseGamePeerConfig is handed the final
      // names.
      if (root.isMember("room") && !NameRoomPlayers(root["room"], &root["game"], &why)) throw Fail{why};
      if (!ParseGamePeerConfig(root["game"], &game, &why)) throw Fail{why};
      script.game_ = std::move(game);
      // Beside a room, the game is the room's game seat: the traffic the
      // room relays from its game client gets the game server's answers.
      if (script.room_) {
        // The game is copied into the room's config and script.game_ stays set as well, which is
        // why MakeRole has to ask for the room first.
        script.room_->game_seat = true;
        script.room_->game = *script.game_;
        // A client linked to the game seat itself reaches the player's room
        // session through the hub (its leave stands him up there).
        if (!script.room_->hub) script.room_->hub = std::make_shared<RoomHub>();
      }
    }
    if (root.isMember("login")) {
      LoginPeerConfig login;
      std::string why;
      if (!ParseLoginPeerConfig(root["login"], &login, &why)) throw Fail{why};
      script.login_ = std::move(login);
    }
    const Json::Value& steps = root["steps"];
    if (!steps.isNull() && !steps.isArray()) throw Fail{"steps is not an array"};
    for (Json::ArrayIndex i = 0; i < steps.size(); ++i) {
      script.steps_.push_back(ParseStep(steps[i], "step " + std::to_string(i)));
    }
    return script;
  } catch (const Fail& f) {
    if (error) *error = f.why;
    return std::nullopt;
  }
}

namespace {

// The text of a file; false with the reason.
bool ReadScriptText(const std::string& path, std::string* text, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  std::stringstream read;
  read << f.rdbuf();
  *text = read.str();
  return true;
}

}  // namespace

std::optional<Script> Script::Load(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadScriptText(path, &text, error)) return std::nullopt;
  auto script = Parse(text, error);
  if (!script && error) *error = path + ": " + *error;
  return script;
}

// Joins a script with the "game" object of a second file, which replaces any game the script
// already has. The merged tree is written out as text and goes through Parse, so it meets the same
// checks as a single file, the nickname lookup included.
std::optional<Script> Script::Load(const std::string& path, const std::string& game_path, std::string* error) {
  std::string text, game_text, why;
  if (!ReadScriptText(path, &text, error) || !ReadScriptText(game_path, &game_text, error)) return std::nullopt;
  Json::Value root, game;
  if (!ParseJsonText(text, &root, &why) || !root.isObject()) {
    if (error) *error = path + ": script is not a JSON object " + why;
    return std::nullopt;
  }
  if (!ParseJsonText(game_text, &game, &why) || !game.isObject() || !game["game"].isObject()) {
    if (error) *error = game_path + ": no \"game\" object " + why;
    return std::nullopt;
  }
  root["game"] = game["game"];
  Json::StreamWriterBuilder builder;
  builder["emitUTF8"] = true;
  auto script = Parse(Json::writeString(builder, root), error);
  if (!script && error) *error = path + " with " + game_path + ": " + *error;
  return script;
}

SessionSettings Script::Apply(SessionSettings base) const {
  if (version_) base.version = *version_;
  if (key_) base.key = *key_;
  if (interleave_) base.interleave = *interleave_;
  // A room's steps begin with the key reply of the handshake.
  if (room_ && room_->step_delay_ms > 0) base.key_reply_delay_ms = room_->step_delay_ms;
  return base;
}

// The order is a rule: a script with both a room and a game has to become a RoomRole, which holds
// the game as its seat. The steps are used only if none of the three configs is present.
std::unique_ptr<PeerRole> Script::MakeRole() const {
  if (room_) return std::make_unique<RoomRole>(*room_);
  if (game_) return std::make_unique<GameRole>(*game_);
  if (login_) return std::make_unique<LoginServerRole>(*login_);
  return std::make_unique<ScriptRole>(steps_);
}

// Plays the steps on the calling thread, then keeps the session going until the link closes or a
// stop comes. close_after is a threshold, not a close: it is compared with the received count
// after its own step and each later one, so {"close_after": 0} closes at once.
void ScriptRole::Run(Session& session) {
  std::optional<size_t> close_after;
  for (size_t i = 0; i < steps_.size() && session.IsOpen(); ++i) {
    const ScriptStep& step = steps_[i];
    switch (step.kind) {
      case ScriptStep::kExpect: {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(step.value);
        bool found = false;
        // Messages with another id are taken off the session and passed over. The deadline is set
        // once, so other traffic can't stretch it: with a timeout of 200 ms and a wrong message
        // after 150 ms, 50 ms are left for the right one.
        while (!found) {
          auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
          if (left.count() <= 0) break;
          auto m = session.NextMessage(left);
          if (!m) break;
          found = m->id == step.id;
        }
        if (!found) {
          protocol::LogFormat(protocol::LogHook(), 0, "peer => session %d: step %zu expected %d, none came",
                              session.index(), i, step.id);
          session.Close();
          return;
        }
        break;
      }
      case ScriptStep::kReply: {
        // Both settings are made before Send, as they are to shape this very reply. An explicit 0
        // or false counts as set and is applied.
        if (step.pieces) session.SetWritePieces(*step.pieces);
        if (step.split_header) session.SetSplitHeader(*step.split_header);
        session.Send(step.id, step.bytes);
        break;
      }
      case ScriptStep::kWait:
        Sleep(session, step.value);
        break;
      case ScriptStep::kPieces:
        session.SetWritePieces(static_cast<size_t>(step.value));
        break;
      case ScriptStep::kSplitHeader:
        session.SetSplitHeader(step.value != 0);
        break;
      case ScriptStep::kRaw:
        session.SendRaw(step.bytes);
        break;
      case ScriptStep::kClose:
        session.Close();
        return;
      case ScriptStep::kCloseAfter:
        close_after = static_cast<size_t>(step.value);
        break;
    }
    if (close_after && session.received_count() >= *close_after) {
      session.Close();
      return;
    }
  }
  // Go on answering and recording until the link closes.
  while (session.IsOpen() && !session.Stopping()) {
    if (close_after && session.received_count() >= *close_after) break;
    // The message is dropped. The short timeout bounds how long a stop or a reached threshold goes
    // unseen on a quiet link.
    session.NextMessage(std::chrono::milliseconds(50));
  }
  session.Close();
}

}  // namespace peers
