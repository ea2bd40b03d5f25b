/*
 * Runs one scripted game table for several member sessions at once. Parse turns the JSON into
 * members and steps and builds a TableHub, whose runner thread waits until every member has joined
 * and then takes the steps in order. Each member's session runs RunTableMember, which finds out
 * who the member is, joins, hands received messages to the hub and sends the cues that the runner
 * queued. The seats are shared between these threads, with one mutex, lock_, and one condition
 * variable, changed_, that wakes waiters on a join, a message, a leave or the shutdown.
 */
#include "peers/table_role.h"

#include <json/json.h>

#include <algorithm>
#include <cstring>
#include <exception>

#include "peers/game_fields.h"
#include "peers/game_inner.h"
#include "peers/game_role.h"
#include "peers/script.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/ids.h"

namespace peers {

namespace V10 = Protocol::V10;
namespace GameSeat = Protocol::V10::Game::GameSeat;

namespace {

Json::Value JsonOf(const std::string& text) {
  Json::Value v;
  ParseJsonText(text, &v, nullptr);
  return v;
}

}  // namespace

// One member's side of the table. `joined` stays true once set, and only the start of the steps
// waits on it; `open` goes back to false when the member leaves. `unseen` pairs an index into
// `record` with the body, so that a relay can pass on the bytes as they came.
struct TableHub::Seat {
  MahjongRecord record;
  std::shared_ptr<RoomCues> cues;
  bool joined = false;
  bool open = false;
  // The record's game messages no step has taken yet, with their bodies.
  std::vector<std::pair<size_t, Bytes>> unseen;
};

TableHub::TableHub(const GameFieldTable& table, std::vector<TableMember> members, std::vector<TableStep> steps)
    : table_(table), members_(std::move(members)), steps_(std::move(steps)) {
  for (size_t i = 0; i < members_.size(); ++i) seats_.push_back(std::make_unique<Seat>());
  runner_ = std::thread([this] { RunSteps(); });
}

TableHub::~TableHub() {
  {
    // stopping_ changes under the lock so that a waiter between testing it and going to sleep
    // can't miss the wake-up. The lock is released before the join, since the runner needs it to
    // see the flag.
    std::lock_guard<std::mutex> lock(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  runner_.join();
}

std::shared_ptr<TableHub> TableHub::Parse(const Json::Value& table, std::string* error) {
  if (!table.isObject()) {
    *error = "\"table\" is not an object";
    return nullptr;
  }
  const GameFieldTable* fields = FindGameFieldTable(table.get("game", "").asString());
  if (fields == nullptr) {
    *error = "\"table\" names no game the peer knows";
    return nullptr;
  }
  std::vector<TableMember> members;
  for (const Json::Value& m : table["members"]) {
    if (!m.isObject() || !m["name"].isString() || !m["number_id"].isUInt()) {
      *error = "a table member is not {\"name\", \"number_id\"}";
      return nullptr;
    }
    members.push_back({m["name"].asString(), m["number_id"].asUInt()});
  }
  if (members.empty()) {
    *error = "the table has no members";
    return nullptr;
  }
  const auto known = [&](const std::string& name) {
    return std::any_of(members.begin(), members.end(), [&](const TableMember& m) { return m.name == name; });
  };
  std::vector<TableStep> steps;
  const Json::Value& list = table["steps"];
  if (!list.isArray()) {
    *error = "the table's \"steps\" is not a list";
    return nullptr;
  }
  for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
    const std::string where = "table step " + std::to_string(i) + ": ";
    Json::Value spec = list[i];
    TableStep step;
    if (spec.isObject() && spec.isMember("relay")) {
      step.relay = true;
      // A relay is read as an expect with extras: its own members are noted and removed, and what
      // is left goes to ParseGameStep as a plain expect.
      spec["expect"] = spec["relay"];
      step.echo = spec.get("echo", false).asBool();
      if (spec.isMember("set")) {
        if (!spec["set"].isObject()) {
          *error = where + "a relay's \"set\" is not an object";
          return nullptr;
        }
        Json::StreamWriterBuilder text;
        text["indentation"] = "";
        step.set = Json::writeString(text, spec["set"]);
      }
      if (spec.isMember("as")) {
        const GameMessageLayout* as = spec["as"].isString() ? fields->Find(spec["as"].asString()) : nullptr;
        if (as == nullptr) {
          *error = where + "a relay's \"as\" names no message of the game";
          return nullptr;
        }
        step.as = as->id;
      }
      for (const char* key : {"relay", "echo", "set", "as"}) spec.removeMember(key);
    }
    // An expect or relay waits on one sender, named under "from". Other steps use "to", and a send
    // without it goes to everyone.
    const char* address = spec.isObject() && (spec.isMember("expect")) ? "from" : "to";
    if (spec.isObject() && spec.isMember(address)) {
      step.member = spec[address].asString();
      spec.removeMember(address);
      if (!known(step.member)) {
        *error = where + "\"" + address + "\" names no member";
        return nullptr;
      }
    }
    if (!ParseGameStep(*fields, spec, &step.step, error)) {
      *error = where + *error;
      return nullptr;
    }
    if (step.step.kind == MahjongStep::kConfirm ||
        (step.step.kind == MahjongStep::kSend && step.step.bodies.empty())) {
      *error = where + "a table sends what its script holds (no confirm, no kept values)";
      return nullptr;
    }
    if (step.step.kind == MahjongStep::kExpect && step.member.empty()) {
      *error = where + "an expect or relay names the member it is \"from\"";
      return nullptr;
    }
    steps.push_back(std::move(step));
  }
  auto hub = std::make_shared<TableHub>(*fields, std::move(members), std::move(steps));
  if (table.isMember("record")) {
    // The runner thread already lives, but it is parked until all members join, and nobody can
    // join before the hub is returned. The files are therefore set before the first step runs.
    const std::string prefix = table["record"].asString();
    for (size_t i = 0; i < hub->members_.size(); ++i)
      hub->seats_[i]->record.SetFile(prefix + hub->members_[i].name + ".jsonl");
    hub->steps_record_.SetFile(prefix + "table.jsonl");
  }
  return hub;
}

int TableHub::MemberOf(uint32_t number_id) const {
  for (size_t i = 0; i < members_.size(); ++i)
    if (members_[i].number_id == number_id) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<RoomCues> TableHub::Join(int member) {
  std::shared_ptr<RoomCues> cues = std::make_shared<RoomCues>();
  {
    std::lock_guard<std::mutex> lock(lock_);
    Seat& seat = *seats_[static_cast<size_t>(member)];
    seat.cues = cues;
    seat.joined = seat.open = true;
  }
  changed_.notify_all();
  return cues;
}

void TableHub::Received(int member, const Message& m) {
  {
    std::lock_guard<std::mutex> lock(lock_);
    Seat& seat = *seats_[static_cast<size_t>(member)];
    const long index = RecordGameMessage(table_, m, seat.record);
    if (index >= 0) seat.unseen.emplace_back(static_cast<size_t>(index), m.body);
  }
  changed_.notify_all();
}

void TableHub::Left(int member) {
  {
    std::lock_guard<std::mutex> lock(lock_);
    seats_[static_cast<size_t>(member)]->open = false;
  }
  changed_.notify_all();
}

const MahjongRecord* TableHub::Record(const std::string& name) const {
  for (size_t i = 0; i < members_.size(); ++i)
    if (members_[i].name == name) return &seats_[i]->record;
  return nullptr;
}

bool TableHub::Open(int member) const { return seats_[static_cast<size_t>(member)]->open; }

// Takes the oldest untaken message of this id from one member and marks it as expected in the
// record. Others stay in `unseen`: with ids 5 and 7 waiting, a step for 7 takes the second and a
// later step for 5 still succeeds. A negative ms waits without a limit; false means a timeout, a
// closed link or the shutdown.
bool TableHub::Take(int member, uint16_t id, int64_t ms, size_t* index, Bytes* body) {
  Seat& seat = *seats_[static_cast<size_t>(member)];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
  std::unique_lock<std::mutex> lock(lock_);
  while (true) {
    const std::vector<MahjongSentMessage> sent = seat.record.Messages();
    for (auto it = seat.unseen.begin(); it != seat.unseen.end(); ++it) {
      // One that did not read is a failure already.
      if (sent[it->first].id != id || sent[it->first].fields.empty()) continue;
      *index = it->first;
      *body = std::move(it->second);
      seat.unseen.erase(it);
      seat.record.MarkExpected(*index);
      return true;
    }
    // Tested after the scan, so a message that came before the link closed can still be taken.
    if (stopping_ || !seat.open) return false;
    if (ms < 0) {
      changed_.wait(lock);
    } else if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
      return false;
    }
  }
}

// For a relay, step.member is the sender to leave out; for other steps it is the one to reach, and
// empty means all. With members A, B and C, a relay from A reaches B and C, with echo all three,
// and a send to B only B. Bodies are just queued here; the member's own thread sends them.
void TableHub::SendTo(const TableStep& step, uint16_t id, const Bytes& body) {
  std::lock_guard<std::mutex> lock(lock_);
  for (size_t i = 0; i < members_.size(); ++i) {
    const bool addressed = step.member.empty() || members_[i].name == step.member;
    // A relay goes to everyone but its sender (unless it echoes).
    if (step.relay ? step.echo || !addressed : addressed) {
      if (seats_[i]->cues) seats_[i]->cues->Push(id, body);
    }
  }
}

void TableHub::RunSteps() {
  {
    std::unique_lock<std::mutex> lock(lock_);
    changed_.wait(lock, [&] {
      return stopping_ || std::all_of(seats_.begin(), seats_.end(), [](const auto& s) { return s->joined; });
    });
    if (stopping_) return;
  }
  size_t next = 0;
  for (; next < steps_.size(); ++next) {
    const TableStep& ts = steps_[next];
    const MahjongStep& step = ts.step;
    const std::string where = "step " + std::to_string(next) + ": ";
    switch (step.kind) {
      case MahjongStep::kSeat:
      case MahjongStep::kSend:
        for (const Bytes& body : step.bodies) SendTo(ts, GameSeat::CMDT_GAME_TOCLIENT, body);
        break;
      case MahjongStep::kWait: {
        std::unique_lock<std::mutex> lock(lock_);
        // Waits on the condition variable instead of sleeping, so that the shutdown cuts the wait
        // short.
        changed_.wait_for(lock, std::chrono::milliseconds(step.ms), [&] { return stopping_; });
        break;
      }
      case MahjongStep::kClose: {
        // A blank TableStep has no member and is no relay, so the close reaches every joined seat,
        // whatever the step itself names.
        TableStep all;
        SendTo(all, kCueClose, Bytes{});
        break;
      }
      case MahjongStep::kExpect: {
        int member = 0;  // named when the steps were read
        while (members_[static_cast<size_t>(member)].name != ts.member) ++member;
        size_t index = 0;
        Bytes body;
        // A message that does not come is recorded as a failure and the table goes on with the
        // next step. A mismatch of fields further down is recorded too, but that message is still
        // relayed.
        if (!Take(member, step.id, step.ms, &index, &body)) {
          steps_record_.Fail(where + ts.member + " sent no " + std::to_string(step.id) +
                             (Open(member) ? " within " + std::to_string(step.ms) + " ms" : " before its link closed"));
          break;
        }
        const std::string fields = seats_[static_cast<size_t>(member)]->record.Messages()[index].fields;
        if (!FieldsMatch(JsonOf(step.fields), JsonOf(fields)))
          steps_record_.Fail(where + "expected " + std::to_string(step.id) + " with " + step.fields + " from " +
                             ts.member + ", got " + fields);
        // Without "set" or "as" the received body goes on byte for byte. Otherwise the fields are
        // changed and encoded anew: {"seat": 1, "item": 4} with the set {"seat": 2} goes on as
        // {"seat": 2, "item": 4}.
        if (ts.relay && (!ts.set.empty() || ts.as != 0)) {
          Json::Value changed = JsonOf(fields);
          const Json::Value set = JsonOf(ts.set);
          for (const std::string& name : set.getMemberNames()) changed[name] = set[name];
          const uint16_t id = ts.as != 0 ? ts.as : step.id;
          if (ts.as != 0) {
            // Only the fields the other message has.
            const GameMessageLayout* as = table_.Find(id);
            // getMemberNames returns a separate list, so removing members does not disturb the
            // loop. Names that came from "set" are dropped too if the target message lacks them.
            for (const std::string& name : changed.getMemberNames()) {
              if (std::none_of(as->fields.begin(), as->fields.end(), [&](const GameField& f) { return name == f.name; }))
                changed.removeMember(name);
            }
          }
          Bytes payload;
          std::string error;
          if (!table_.Encode(id, changed, &payload, &error)) {
            steps_record_.Fail(where + "the relay's fields: " + error);
            break;
          }
          body = InnerBody(id, payload);
        }
        if (ts.relay) SendTo(ts, GameSeat::CMDT_GAME_TOCLIENT, body);
        break;
      }
      case MahjongStep::kConfirm:
        break;  // refused when the steps are read
    }
    steps_record_.SetStepsRun(next + 1);
    std::lock_guard<std::mutex> lock(lock_);
    if (stopping_) break;
  }
  if (next < steps_.size()) steps_record_.Fail("the table ended before step " + std::to_string(next));
  steps_record_.SetFinished();
}

// Serves one member's link on its session's thread. A connect request that names no known member
// is answered with a 1, and the loop goes on, so the client may try again. Queued cues go out at
// the top of the loop, hence the short timeout on NextMessage: it bounds how long a cue waits on a
// quiet link.
void RunTableMember(PeerRole& role, Session& session, const GamePeerConfig& config, TableHub& hub) {
  int member = -1;
  std::shared_ptr<RoomCues> cues;
  while (session.IsOpen() && !session.Stopping()) {
    if (cues) SendWaitingCues(session, *cues);
    std::optional<Message> m = session.NextMessage(std::chrono::milliseconds(20));
    if (!m) continue;
    if (m->id == GameSeat::CMDT_REQ_PLAYERCONNECT && member < 0) {
      V10::GamePlayerConnectBody connect{};
      try {
        V10::ReadBody(m->body.data(), m->body.size(), &connect);
        member = hub.MemberOf(connect.number_id);
      } catch (const std::exception&) {
        member = -1;  // too short to name anyone
      }
      if (member < 0) {
        session.Send(GameSeat::CMDT_RESP_PLAYERCONNECT, Bytes{1});
        continue;
      }
      // The answer comes before Join, and cues go out from the next turn of the loop on, so the
      // client is answered before it gets any of the table's messages.
      AnswerGameConnect(session, config);
      cues = hub.Join(member);
      continue;
    }
    role.OnMessage(session, *m);
    if (member >= 0) hub.Received(member, *m);
  }
  if (member >= 0) hub.Left(member);
}

}  // namespace peers
