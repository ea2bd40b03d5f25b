#include "peers/mahjong_script.h"

#include <json/json.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <optional>
#include <map>
#include <thread>

#include "peers/game_inner.h"
#include "peers/game_role.h"
#include "peers/mahjong_fields.h"
#include "peers/script.h"
#include "protocol/v10/ids.h"

namespace peers {

namespace Seat = Protocol::V10::Game::GameSeat;

namespace {

// The framework's message a script expects besides the game's: the
// player's ready (8).
const MahjongMessageLayout& ReadyLayout() {
  using K = MahjongFieldKind;
  static const MahjongMessageLayout layout{
      8, 12, "Ready", {{"area_id", 0, K::kU32}, {"number_id", 4, K::kU32}, {"value", 8, K::kU32}}};
  return layout;
}

// The ready message of the game's client.
const MahjongMessageLayout& ReadyLayout(const GameFieldTable& table) {
  return table.ready ? *table.ready : ReadyLayout();
}

// What the client sends that the record keeps: game messages and the ready.
const MahjongMessageLayout* FindClientLayout(const GameFieldTable& table, uint16_t id) {
  return id == ReadyLayout(table).id ? &ReadyLayout(table) : table.Find(id);
}

std::string JsonText(const Json::Value& v) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, v);
}

Json::Value ParseJson(const std::string& text) {
  Json::Value v;
  ParseJsonText(text, &v, nullptr);
  return v;
}

// The expected value is found in the actual one: numbers by value, texts
// alike, arrays as a prefix, objects by the members expected.
bool Matches(const Json::Value& expected, const Json::Value& actual) {
  if (expected.isNumeric() && actual.isNumeric()) {
    if (expected.isIntegral() && actual.isIntegral()) {
      if (expected.isInt64() && actual.isInt64()) return expected.asInt64() == actual.asInt64();
      return expected.isUInt64() && actual.isUInt64() && expected.asUInt64() == actual.asUInt64();
    }
    return expected.asDouble() == actual.asDouble();
  }
  if (expected.isArray()) {
    if (!actual.isArray() || expected.size() > actual.size()) return false;
    for (Json::ArrayIndex i = 0; i < expected.size(); ++i)
      if (!Matches(expected[i], actual[i])) return false;
    return true;
  }
  if (expected.isObject()) {
    if (!actual.isObject()) return false;
    for (const std::string& name : expected.getMemberNames())
      if (!actual.isMember(name) || !Matches(expected[name], actual[name])) return false;
    return true;
  }
  return expected == actual;
}

// A game id by number or by the table's name; with `ready` also the
// framework's ready message.
bool GameId(const GameFieldTable& table, const Json::Value& v, bool ready, uint16_t* id, std::string* error) {
  const MahjongMessageLayout* layout = nullptr;
  if (v.isString()) {
    layout = table.Find(v.asString());
    if (!layout && ready && v.asString() == ReadyLayout(table).name) layout = &ReadyLayout(table);
  } else if (v.isUInt() && v.asUInt() <= 0xFFFF) {
    const auto n = static_cast<uint16_t>(v.asUInt());
    layout = ready ? FindClientLayout(table, n) : table.Find(n);
  }
  if (!layout) {
    *error = std::string("unknown ") + table.game + " message " + JsonText(v);
    return false;
  }
  *id = layout->id;
  return true;
}

// A value that names a kept one: "$name".
bool IsReference(const Json::Value& v) { return v.isString() && v.asString().size() > 1 && v.asString()[0] == '$'; }

bool HoldsReference(const Json::Value& v) {
  if (IsReference(v)) return true;
  if (v.isArray() || v.isObject()) {
    for (const Json::Value& member : v)
      if (HoldsReference(member)) return true;
  }
  return false;
}

// The value with every reference replaced by what was kept; the names of
// those nothing kept go to `missing`.
Json::Value Substitute(const Json::Value& v, const std::map<std::string, Json::Value>& kept,
                       std::vector<std::string>* missing) {
  if (IsReference(v)) {
    const std::string name = v.asString().substr(1);
    auto it = kept.find(name);
    if (it != kept.end()) return it->second;
    missing->push_back(name);
    return v;
  }
  if (v.isArray()) {
    Json::Value out(Json::arrayValue);
    for (const Json::Value& member : v) out.append(Substitute(member, kept, missing));
    return out;
  }
  if (v.isObject()) {
    Json::Value out(Json::objectValue);
    for (const std::string& name : v.getMemberNames()) out[name] = Substitute(v[name], kept, missing);
    return out;
  }
  return v;
}

// A member of decoded fields by a path of names and indexes ("meld.0");
// null when there is none.
Json::Value FieldAt(const Json::Value& fields, const std::string& path) {
  Json::Value at = fields;
  size_t from = 0;
  while (from <= path.size()) {
    const size_t dot = std::min(path.find('.', from), path.size());
    const std::string part = path.substr(from, dot - from);
    if (at.isArray() && !part.empty() && part.find_first_not_of("0123456789") == std::string::npos) {
      const auto index = static_cast<Json::ArrayIndex>(std::stoul(part));
      if (index >= at.size()) return Json::Value();
      at = Json::Value(at[index]);
    } else if (at.isObject() && at.isMember(part)) {
      at = Json::Value(at[part]);
    } else {
      return Json::Value();
    }
    from = dot + 1;
  }
  return at;
}

bool ParseSeat(const Json::Value& step, MahjongStep* out, std::string* error) {
  Json::Value columns(Json::objectValue);
  columns["id"] = 3;
  columns["columns"] = step.isMember("columns") ? step["columns"] : ParseJson(R"([{"kind": 2, "width": 110},
      {"kind": 1, "width": 70}])");
  Bytes body;
  if (!ParseInnerMessage(columns, &body, error)) return false;
  out->bodies.push_back(std::move(body));
  if (!step["seat"].isArray()) {
    *error = "\"seat\" is not a list of players";
    return false;
  }
  for (const Json::Value& player : step["seat"]) {
    if (!player.isObject()) {
      *error = "a seated player is not an object";
      return false;
    }
    Json::Value spec = player;
    spec["id"] = 4;
    if (!ParseInnerMessage(spec, &body, error)) return false;
    out->bodies.push_back(std::move(body));
  }
  return true;
}

bool ParseStep(const GameFieldTable& table, const Json::Value& step, MahjongStep* out, std::string* error) {
  if (!step.isObject()) {
    *error = "a step is not an object";
    return false;
  }
  if (step.isMember("seat")) {
    out->kind = MahjongStep::kSeat;
    return ParseSeat(step, out, error);
  }
  if (step.isMember("frame") && table.encode_frame) {
    out->kind = MahjongStep::kSend;
    Bytes body;
    if (!table.encode_frame(step["frame"], &body, error)) return false;
    out->bodies.push_back(std::move(body));
    return true;
  }
  if (step.isMember("send")) {
    out->kind = MahjongStep::kSend;
    if (!GameId(table, step["send"], false, &out->id, error)) return false;
    Bytes payload;
    if (step.isMember("payload")) {
      if (!step["payload"].isString() || !ParseHexBytes(step["payload"].asString(), &payload)) {
        *error = "\"payload\" is not hexadecimal text";
        return false;
      }
    } else if (HoldsReference(step["fields"])) {
      // Built when it runs; the fields without kept values are checked now.
      Json::Value known = step["fields"];
      if (known.isObject()) {
        for (const std::string& name : known.getMemberNames())
          if (HoldsReference(known[name])) known.removeMember(name);
      }
      if (!table.Encode(out->id, known, &payload, error)) return false;
      out->fields = JsonText(step["fields"]);
      return true;
    } else {
      Json::Value fields = step["fields"];
      if (table.fill_fields && !table.fill_fields(out->id, &fields, error)) return false;
      if (!table.Encode(out->id, fields, &payload, error)) return false;
    }
    out->bodies.push_back(InnerBody(out->id, payload));
    return true;
  }
  if (step.isMember("confirm")) {
    out->kind = MahjongStep::kConfirm;
    if (table.make_logic == nullptr) {
      *error = std::string(table.game) + " has no table logic to confirm with";
      return false;
    }
    if (!GameId(table, step["confirm"], false, &out->id, error)) return false;
    if (step.isMember("fields") && !step["fields"].isObject()) {
      *error = "\"fields\" of a confirm step is not an object";
      return false;
    }
    out->fields = step.isMember("fields") ? JsonText(step["fields"]) : "{}";
    if (!step.get("timeout_ms", 0).isIntegral()) {
      *error = "\"timeout_ms\" is not a number of milliseconds";
      return false;
    }
    out->ms = step.get("timeout_ms", 5000).asInt64();
    return true;
  }
  if (step.isMember("expect")) {
    out->kind = MahjongStep::kExpect;
    if (!GameId(table, step["expect"], true, &out->id, error)) return false;
    if (step.isMember("fields") && !step["fields"].isObject()) {
      *error = "\"fields\" of an expect step is not an object";
      return false;
    }
    out->fields = step.isMember("fields") ? JsonText(step["fields"]) : "{}";
    const Json::Value& keep = step["keep"];
    if (!keep.isNull() && !keep.isObject()) {
      *error = "\"keep\" of an expect step is not an object";
      return false;
    }
    for (const std::string& name : keep.getMemberNames()) {
      if (!keep[name].isString()) {
        *error = "\"keep\" names a field by a text";
        return false;
      }
      out->keep.emplace_back(name, keep[name].asString());
    }
    if (!step.get("timeout_ms", 0).isIntegral()) {
      *error = "\"timeout_ms\" is not a number of milliseconds";
      return false;
    }
    out->ms = step.get("timeout_ms", 5000).asInt64();
    return true;
  }
  if (step.isMember("wait")) {
    out->kind = MahjongStep::kWait;
    out->ms = step["wait"].asInt64();
    return true;
  }
  if (step.isMember("close")) {
    out->kind = MahjongStep::kClose;
    return true;
  }
  *error = "a step is none of seat, send, expect, wait, close";
  if (table.encode_frame) *error = "a step is none of seat, frame, send, expect, wait, close";
  return false;
}

// The client's game message in the record; its index, or -1 when the
// message is not a game message.
long RecordClientMessage(const GameFieldTable& table, const Message& m, MahjongRecord& record) {
  if (m.id != Seat::CMDT_GAME_TOSERVER) return -1;
  const std::optional<InnerMessage> inner = ReadInnerBody(m.body);
  if (!inner || (inner->id < table.first_game_id && inner->id != ReadyLayout(table).id)) return -1;
  MahjongSentMessage sent;
  sent.id = inner->id;
  const MahjongMessageLayout* layout = FindClientLayout(table, inner->id);
  sent.name = layout ? layout->name : "";
  Json::Value fields;
  std::string error = std::string("unknown ") + table.game + " message " + std::to_string(inner->id);
  if (layout && DecodeMahjongFields(*layout, inner->payload.data(), inner->payload.size(), &fields, &error)) {
    sent.fields = JsonText(fields);
  } else {
    record.Fail("the client sent " + std::to_string(inner->id) + " of " + std::to_string(inner->payload.size()) +
                " bytes: " + error);
  }
  record.Add(std::move(sent));
  return static_cast<long>(record.Messages().size()) - 1;
}

}  // namespace

void MahjongRecord::Add(MahjongSentMessage m) {
  std::lock_guard<std::mutex> guard(lock_);
  messages_.push_back(std::move(m));
  Changed();
}

void MahjongRecord::MarkExpected(size_t index) {
  std::lock_guard<std::mutex> guard(lock_);
  if (index < messages_.size()) messages_[index].expected = true;
  Changed();
}

void MahjongRecord::Fail(std::string why) {
  std::lock_guard<std::mutex> guard(lock_);
  failures_.push_back(std::move(why));
  Changed();
}

std::vector<MahjongSentMessage> MahjongRecord::Messages() const {
  std::lock_guard<std::mutex> guard(lock_);
  return messages_;
}

std::vector<std::string> SentNames(const MahjongRecord& record) {
  std::vector<std::string> names;
  for (const MahjongSentMessage& m : record.Messages())
    names.push_back(m.expected ? m.name : m.name + " (not expected) " + m.fields);
  return names;
}

std::vector<std::string> MahjongRecord::Failures() const {
  std::lock_guard<std::mutex> guard(lock_);
  return failures_;
}

bool MahjongRecord::Finished() const {
  std::lock_guard<std::mutex> guard(lock_);
  return finished_;
}

void MahjongRecord::SetFinished() {
  std::lock_guard<std::mutex> guard(lock_);
  finished_ = true;
  Changed();
}

size_t MahjongRecord::StepsRun() const {
  std::lock_guard<std::mutex> guard(lock_);
  return steps_run_;
}

void MahjongRecord::SetStepsRun(size_t steps) {
  std::lock_guard<std::mutex> guard(lock_);
  steps_run_ = steps;
  Changed();
}

bool MahjongRecord::WaitFinished(std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!Finished()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void MahjongRecord::SetFile(std::string path) {
  std::lock_guard<std::mutex> guard(lock_);
  file_ = std::move(path);
  Changed();
}

void MahjongRecord::Changed() {
  if (!file_.empty()) WriteLocked(file_);
}

void MahjongRecord::WriteFile(const std::string& path) const {
  std::lock_guard<std::mutex> guard(lock_);
  WriteLocked(path);
}

void MahjongRecord::WriteLocked(const std::string& path) const {
  std::string text;
  for (const MahjongSentMessage& m : messages_) {
    Json::Value line;
    line["id"] = m.id;
    line["name"] = m.name;
    line["fields"] = m.fields.empty() ? Json::Value() : ParseJson(m.fields);
    line["expected"] = m.expected;
    text += JsonText(line) + "\n";
  }
  for (const std::string& why : failures_) {
    Json::Value line;
    line["failure"] = why;
    text += JsonText(line) + "\n";
  }
  Json::Value state;
  state["steps_run"] = static_cast<Json::UInt64>(steps_run_);
  state["finished"] = finished_;
  text += JsonText(state) + "\n";
  // A reader sees the old record or the new one, never a part.
  const std::string temporary = path + ".new";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (std::fclose(f) == 0 && written) std::rename(temporary.c_str(), path.c_str());
}

bool MahjongRecord::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<MahjongSentMessage> messages;
  std::vector<std::string> failures;
  std::optional<Json::Value> state;
  for (std::string text; std::getline(in, text);) {
    Json::Value line;
    if (!ParseJsonText(text, &line, nullptr) || !line.isObject() || state) return false;
    if (line.isMember("failure")) {
      failures.push_back(line["failure"].asString());
    } else if (line.isMember("steps_run")) {
      state = line;
    } else {
      MahjongSentMessage m;
      m.id = static_cast<uint16_t>(line["id"].asUInt());
      m.name = line["name"].asString();
      m.fields = line["fields"].isNull() ? "" : JsonText(line["fields"]);
      m.expected = line["expected"].asBool();
      messages.push_back(std::move(m));
    }
  }
  if (!state) return false;  // a record always ends with its state
  std::lock_guard<std::mutex> guard(lock_);
  messages_ = std::move(messages);
  failures_ = std::move(failures);
  steps_run_ = (*state)["steps_run"].asUInt64();
  finished_ = (*state)["finished"].asBool();
  return true;
}

bool ParseGameSteps(const GameFieldTable& table, const Json::Value& steps, std::vector<MahjongStep>* out,
                    std::string* error) {
  if (!steps.isArray()) {
    *error = "\"mahjong\" is not a list of steps";
    return false;
  }
  std::vector<MahjongStep> parsed;
  for (Json::ArrayIndex i = 0; i < steps.size(); ++i) {
    MahjongStep step;
    if (!ParseStep(table, steps[i], &step, error)) {
      *error = std::string(table.game) + " step " + std::to_string(i) + ": " + *error;
      return false;
    }
    parsed.push_back(std::move(step));
  }
  *out = std::move(parsed);
  return true;
}

void RunGameSteps(const GameFieldTable& table, PeerRole& role, Session& session, const std::vector<MahjongStep>& steps,
                  MahjongRecord& record,
                     MahjongLink link, RoomCues* cues) {
  using Clock = std::chrono::steady_clock;
  bool connected = false;
  size_t next = 0;
  Clock::time_point deadline{};
  bool step_started = false;
  // Game messages of the client no expect step has looked at yet.
  std::vector<size_t> unseen;
  // Values the expects kept, by name.
  std::map<std::string, Json::Value> kept;
  // A step's fields with the kept values in them; false (and a failure)
  // when a value it names was never kept.
  // The game's table logic follows every game message the steps send.
  std::unique_ptr<GameTableLogic> logic = table.make_logic ? table.make_logic() : nullptr;
  auto sent_to_client = [&](const Bytes& body) {
    session.Send(Seat::CMDT_GAME_TOCLIENT, body);
    const std::optional<InnerMessage> inner = ReadInnerBody(body);
    Json::Value fields;
    if (logic && inner && table.Decode(inner->id, inner->payload.data(), inner->payload.size(), &fields, nullptr))
      logic->OnSent(inner->id, fields);
  };
  // The client's first message of the id no step has taken yet, now taken.
  auto take = [&](uint16_t id, const std::vector<MahjongSentMessage>& sent) -> std::optional<size_t> {
    for (auto it = unseen.begin(); it != unseen.end(); ++it) {
      // A message that did not read is a failure already.
      if (sent[*it].id != id || sent[*it].fields.empty()) continue;
      const size_t index = *it;
      record.MarkExpected(index);
      unseen.erase(it);
      return index;
    }
    return std::nullopt;
  };
  auto fill = [&](const std::string& text, Json::Value* out) {
    std::vector<std::string> missing;
    *out = Substitute(ParseJson(text), kept, &missing);
    for (const std::string& name : missing)
      record.Fail("step " + std::to_string(next) + " names $" + name + ", which no expect kept");
    return missing.empty();
  };
  while (session.IsOpen() && !session.Stopping()) {
    if (cues) SendWaitingCues(session, *cues);
    if (auto m = session.NextMessage(std::chrono::milliseconds(20))) {
      role.OnMessage(session, *m);
      if (m->id == Seat::CMDT_REQ_PLAYERCONNECT) {
        // A client that connects again once the steps have run (the player
        // sat down for another game) plays them again from the start.
        if (connected && next == steps.size()) {
          next = 0;
          step_started = false;
          unseen.clear();
          kept.clear();
          logic = table.make_logic ? table.make_logic() : nullptr;
        }
        connected = true;
      }
      const long index = RecordClientMessage(table, *m, record);
      if (index >= 0) unseen.push_back(static_cast<size_t>(index));
    }
    while (connected && next < steps.size() && session.IsOpen()) {
      const MahjongStep& step = steps[next];
      if (!step_started) {
        step_started = true;
        deadline = Clock::now() + std::chrono::milliseconds(step.ms);
      }
      bool done = true;
      switch (step.kind) {
        case MahjongStep::kSeat:
          for (const Bytes& body : step.bodies) session.Send(Seat::CMDT_GAME_TOCLIENT, body);
          break;
        case MahjongStep::kSend: {
          for (const Bytes& body : step.bodies) sent_to_client(body);
          Json::Value fields;
          if (step.bodies.empty() && fill(step.fields, &fields)) {
            Bytes payload;
            std::string error;
            if (table.Encode(step.id, fields, &payload, &error)) {
              sent_to_client(InnerBody(step.id, payload));
            } else {
              record.Fail("step " + std::to_string(next) + " with the kept values: " + error);
            }
          }
          break;
        }
        case MahjongStep::kWait:
          done = Clock::now() >= deadline;
          break;
        case MahjongStep::kClose:
          session.Close();
          break;
        case MahjongStep::kConfirm:
        case MahjongStep::kExpect: {
          const std::vector<MahjongSentMessage> sent = record.Messages();
          const std::optional<size_t> taken = take(step.id, sent);
          done = taken.has_value();
          Json::Value expected;
          if (taken && fill(step.fields, &expected) && !Matches(expected, ParseJson(sent[*taken].fields))) {
            record.Fail("expected " + std::to_string(step.id) + " with " + JsonText(expected) + ", got " +
                        sent[*taken].fields);
          }
          if (taken && step.kind == MahjongStep::kConfirm) {
            Json::Value answer;
            std::string why, error;
            Bytes payload;
            if (!logic->Confirm(step.id, ParseJson(sent[*taken].fields), &answer, &why)) {
              record.Fail("step " + std::to_string(next) + " refused " + std::to_string(step.id) + ": " + why);
            } else if (!table.Encode(step.id, answer, &payload, &error)) {
              record.Fail("step " + std::to_string(next) + ": " + error);
            } else {
              sent_to_client(InnerBody(step.id, payload));
            }
          } else if (taken) {
            const Json::Value fields = ParseJson(sent[*taken].fields);
            for (const auto& [name, path] : step.keep) {
              const Json::Value value = FieldAt(fields, path);
              if (value.isNull()) {
                record.Fail("expected " + std::to_string(step.id) + " has no " + path + " to keep as $" + name);
              } else {
                kept[name] = value;
              }
            }
          }
          if (!done && step.ms >= 0 && Clock::now() >= deadline) {
            record.Fail((step.kind == MahjongStep::kConfirm ? "confirm " : "expected ") + std::to_string(step.id) +
                        " within " + std::to_string(step.ms) + " ms");
            done = true;
          }
          break;
        }
      }
      if (!done) break;
      record.SetStepsRun(++next);
      step_started = false;
    }
    if (next == steps.size() && !record.Finished()) record.SetFinished();
  }
  // A room's link that never carried the game (another of its sessions)
  // is none of the hand's business.
  if (link == MahjongLink::kRoom && !connected) return;
  if (next < steps.size()) record.Fail("the link closed before step " + std::to_string(next));
  record.SetFinished();
}

bool FieldsMatch(const Json::Value& expected, const Json::Value& actual) { return Matches(expected, actual); }

long RecordGameMessage(const GameFieldTable& table, const Message& m, MahjongRecord& record) {
  return RecordClientMessage(table, m, record);
}

bool ParseGameStep(const GameFieldTable& table, const Json::Value& step, MahjongStep* out, std::string* error) {
  return ParseStep(table, step, out, error);
}

bool ParseMahjongSteps(const Json::Value& steps, std::vector<MahjongStep>* out, std::string* error) {
  return ParseGameSteps(MahjongFieldTable(), steps, out, error);
}

void RunMahjongSteps(PeerRole& role, Session& session, const std::vector<MahjongStep>& steps, MahjongRecord& record,
                     MahjongLink link, RoomCues* cues) {
  RunGameSteps(MahjongFieldTable(), role, session, steps, record, link, cues);
}

}  // namespace peers
