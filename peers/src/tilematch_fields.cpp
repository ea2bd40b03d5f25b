/*
 * Describes the tilematch game's messages to the peer and keeps the boards that link moves are
 * checked against. MakeTable lists messages by id, size and named fields and attaches three hooks:
 * FillFields turns a seed into a board or a link, FillEcho completes a chat line, and
 * MakeTileMatchTable makes the logic of one table. That logic learns a board in OnSent and uses it
 * in Confirm, so a seat's board has to be sent before its links can be confirmed.
 */
#include "peers/tilematch_fields.h"

#include <json/json.h>

#include "tilematch/board/board_deal.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

namespace peers {

namespace {

using K = GameFieldKind;

// A field is a name, a byte offset and a kind, with a length for text. nickname starts at 11 and
// takes 33 bytes, up to member at 44. The fields need not touch: bytes 48 to 73 belong to none.
GameMessageLayout PlayerInfo() {
  return {3, 145, "PlayerInfo",
          {{"action", 0, K::kU8},      {"seatState", 2, K::kU8},   {"idHigh", 3, K::kU32},
           {"idLow", 7, K::kU32},      {"nickname", 11, K::kText, 33}, {"member", 44, K::kU32},
           {"wins", 74, K::kU32},      {"losses", 78, K::kU32},    {"draws", 82, K::kU32},
           {"escapes", 86, K::kU32},   {"wealth", 90, K::kI64},    {"score", 98, K::kI64},
           {"playerState", 110, K::kU16}, {"seat", 112, K::kU16}}};
}

// The names lie 32 bytes apart, at 36, 68, 100 and 132, and end at 164, where counts begins.
// places then ends at 196, the size of the message.
GameMessageLayout GameEnd() {
  GameMessageLayout l{11, 196, "GameEnd", {{"scores", 4, K::kI32, 4}}};
  const char* const kNames[4] = {"nickname0", "nickname1", "nickname2", "nickname3"};
  for (size_t s = 0; s < 4; ++s) l.fields.push_back({kNames[s], 36 + 32 * s, K::kText, 32});
  l.fields.insert(l.fields.end(), {{"counts", 164, K::kI32, 4}, {"places", 180, K::kI32, 4}});
  return l;
}

GameMessageLayout SeatNames() {
  GameMessageLayout l{12, 272, "SeatNames", {}};
  const char* const kNames[4] = {"name0", "name1", "name2", "name3"};
  for (size_t s = 0; s < 4; ++s) l.fields.push_back({kNames[s], 64 * s, K::kText, 64});
  return l;
}

constexpr int kSeats = 4, kCells = 180, kEmpty = 255;
constexpr uint16_t kLinkId = 15, kSeatBoardId = 17;

class TileMatchTable : public GameTableLogic {
 public:
  // Only kEmpty marks a cell without a tile, so zeroed boards would not do. Until a seat's board
  // is sent, each link on it is refused.
  TileMatchTable() {
    for (auto& board : boards_) board.fill(kEmpty);
  }
  void OnSent(uint16_t id, const Json::Value& fields) override {
    const int seat = fields["seat"].asInt();
    if (seat < 0 || seat >= kSeats) return;
    if (id == kSeatBoardId) {
      for (int cell = 0; cell < kCells; ++cell) boards_[seat][cell] = fields["kinds"][cell].asInt();
    } else if (id == kLinkId && fields["result"].asUInt() == 1) {
      TakeOff(seat, fields["cellA"].asInt(), fields["cellB"].asInt());
    }
  }
  // Accepts a link only if both cells of the seat's board hold the claimed kind, then clears them
  // and builds an answer with result 1. On refusal, *answer and the board stay as they were.
  bool Confirm(uint16_t id, const Json::Value& fields, Json::Value* answer, std::string* why) override {
    if (id != kLinkId) {
      *why = "only links are confirmed";
      return false;
    }
    const int seat = fields["seat"].asInt(), a = fields["cellA"].asInt(), b = fields["cellB"].asInt();
    const int kindA = fields["kindA"].asInt(), kindB = fields["kindB"].asInt();
    // The bounds come first because these numbers index the board below. Equal cells would pair a
    // tile with itself.
    if (seat < 0 || seat >= kSeats || a < 0 || a >= kCells || b < 0 || b >= kCells || a == b) {
      *why = "a link outside the boards: " + fields.toStyledString();
      return false;
    }
    const auto& board = boards_[seat];
    // kEmpty is ruled out by itself, as two cleared cells would otherwise match a claim of 255 and
    // 255.
    if (board[a] != kindA || board[b] != kindB || kindA != kindB || kindA == kEmpty) {
      *why = "the board of seat " + std::to_string(seat) + " shows " + std::to_string(board[a]) + " and " +
             std::to_string(board[b]) + " at " + std::to_string(a) + " and " + std::to_string(b) + ", not " +
             std::to_string(kindA) + " and " + std::to_string(kindB);
      return false;
    }
    TakeOff(seat, a, b);
    *answer = Json::Value(Json::objectValue);
    for (const char* name : {"cellA", "cellB", "kindA", "kindB", "seat"}) (*answer)[name] = fields[name];
    (*answer)["result"] = 1;
    return true;
  }

 private:
  // Both callers check the seat, but OnSent passes the cells on as they came, so they are checked
  // here. Clearing a cell twice changes nothing.
  void TakeOff(int seat, int a, int b) {
    for (int cell : {a, b})
      if (cell >= 0 && cell < kCells) boards_[seat][cell] = kEmpty;
  }
  std::array<std::array<int, kCells>, kSeats> boards_{};
};

// The board a seed deals, once per seed.
const uint8_t* DealtBoard(uint32_t seed) {
  static std::mutex lock;
  // Entries are not erased, and a map does not move them when others are added, so the returned
  // pointer stays good after the lock is released. A seed that deals no board is not kept and is
  // tried again on the next call.
  static std::map<uint32_t, std::array<uint8_t, tilematch::kGridCells>> dealt;
  std::lock_guard<std::mutex> hold(lock);
  auto it = dealt.find(seed);
  if (it == dealt.end()) {
    uint8_t kinds[tilematch::kGridCells];
    if (!tilematch::DealBoard(seed, kinds)) return nullptr;
    it = dealt.emplace(seed, std::array<uint8_t, tilematch::kGridCells>{}).first;
    std::copy(std::begin(kinds), std::end(kinds), it->second.begin());
  }
  return it->second.data();
}

// {"seat": s, "seed": n} of a board: the board dealt from the seed.
// {"seed": n, "pair": k} of a link: the k-th pair the linkable-pair scan
// takes off that board, so that a seat linking pairs 0, 1, 2 ... in turn
// clears its dealt board.
bool FillFields(uint16_t id, Json::Value* fields, std::string* error) {
  // Messages without the seed shorthand pass through unchanged and count as success.
  if ((id != kSeatBoardId && id != kLinkId) || !fields->isObject() || !fields->isMember("seed")) return true;
  const char* const stands_for = id == kSeatBoardId ? "kinds" : "cellA";
  if (!(*fields)["seed"].isUInt() || fields->isMember(stands_for)) {
    *error = std::string("a ") + (id == kSeatBoardId ? "board" : "link") +
             "'s \"seed\" is a whole number and stands instead of its \"" + stands_for + "\"";
    return false;
  }
  const uint32_t seed = (*fields)["seed"].asUInt();
  const uint8_t* kinds = DealtBoard(seed);
  if (kinds == nullptr) {
    *error = "no board from seed " + std::to_string(seed) + " clears";
    return false;
  }
  fields->removeMember("seed");
  if (id == kSeatBoardId) {
    Json::Value& list = (*fields)["kinds"] = Json::Value(Json::arrayValue);
    for (int cell = 0; cell < tilematch::kGridCells; ++cell) list.append(kinds[cell]);
    return true;
  }
  const auto order = tilematch::LinkablePairOrder(*reinterpret_cast<const uint8_t(*)[tilematch::kGridCells]>(kinds));
  // Copied by value, because the member is removed from *fields before the number is used.
  const Json::Value pair = (*fields)["pair"];
  if (!pair.isUInt() || pair.asUInt() >= order.size()) {
    *error = "a link of seed " + std::to_string(seed) + " names its \"pair\", 0 to " + std::to_string(order.size() - 1);
    return false;
  }
  fields->removeMember("pair");
  const auto [a, b] = order[pair.asUInt()];
  (*fields)["cellA"] = a;
  (*fields)["cellB"] = b;
  (*fields)["kindA"] = kinds[a];
  (*fields)["kindB"] = kinds[b];
  return true;
}

// The client sends its line without a colour (0, which draws nothing); the
// server gives it the chat's black.
constexpr size_t kChatColourAt = 1025, kChatSize = 1029;
constexpr uint32_t kChatColour = 0xFF000000;

// The colour is the last four bytes, after 1 byte of sender and 1024 of text. Written low byte
// first, 0xFF000000 puts 0xFF into byte 1028 and leaves the other three at 0. A line of another
// size, or with a colour already set, is left as it is.
void FillEcho(Bytes* payload) {
  if (payload->size() != kChatSize) return;
  uint8_t* at = payload->data() + kChatColourAt;
  if ((at[0] | at[1] | at[2] | at[3]) != 0) return;
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(kChatColour >> (8 * i));
}

GameFieldTable MakeTable() {
  GameFieldTable table{"tilematch",
          {
              {1, 1029, "ChatLine", {{"sender", 0, K::kU8}, {"text", 1, K::kText, 1024}, {"colour", 1025, K::kU32}}},
              {2, 204, "FrameworkInfo", {}},
              PlayerInfo(),
              {4, 8, "PlayerReady", {{"idHigh", 0, K::kU32}, {"idLow", 4, K::kU32}}},
              {5, 9, "FrameworkFlags", {}},
              {6, 1, "GameOn", {}},
              {7, 1, "GameOff", {}},
              {9, 1, "WaitStart", {}},
              {10, 4, "GameStart", {{"mode", 0, K::kU32}}},
              GameEnd(),
              SeatNames(),
              {14, 4, "BoardInput", {{"enabled", 0, K::kU32}}},
              {15, 19, "Link",
               {{"tag", 0, K::kU32}, {"cellA", 4, K::kU8}, {"cellB", 5, K::kU8}, {"kindA", 9, K::kU8},
                {"kindB", 10, K::kU8}, {"result", 14, K::kU32}, {"seat", 18, K::kU8}}},
              {16, 180, "BoardTiles", {{"kinds", 0, K::kBytes, 180}}},
              {17, 181, "SeatBoard", {{"seat", 0, K::kU8}, {"kinds", 1, K::kBytes, 180}}},
              {20, 12, "Combo", {{"first", 0, K::kU32}, {"second", 4, K::kU32}, {"seat", 8, K::kU32}}},
              {21, 23, "ItemUse",
               {{"item", 0, K::kU8}, {"user", 1, K::kU8}, {"target", 2, K::kU8}, {"cellA", 3, K::kU8},
                {"cellB", 4, K::kU8}, {"result", 5, K::kText, 16}, {"hand", 21, K::kU8}, {"speed", 22, K::kU8}}},
              {22, 6, "ItemCounts", {{"counts", 0, K::kBytes, 6}}},
          },
          1,
          &MakeTileMatchTable};
  table.fill_fields = &FillFields;
  table.fill_echo = &FillEcho;
  return table;
}

}  // namespace

// Each call makes a new object, so two tables do not share boards.
std::unique_ptr<GameTableLogic> MakeTileMatchTable() { return std::make_unique<TileMatchTable>(); }

const GameFieldTable& TileMatchFieldTable() {
  // Built once, on the first call, and kept until the program ends, so callers can hold on to the
  // reference.
  static const GameFieldTable table = MakeTable();
  return table;
}

}  // namespace peers
