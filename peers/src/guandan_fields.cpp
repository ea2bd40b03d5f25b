/*
 * Describes the binary layout of Guandan game messages as data, giving for each message its
 * identifier, body size, name and fields. Functions build the longer layouts piece by piece
 * because these repeat the four seats' card lists, and BuildLayouts joins them with the short ones
 * written in place. GuandanFieldTable builds the whole table once and hands out a reference to it.
 * Offsets are written by hand, so a change to one field's length means correcting the offsets
 * after it and the body size.
 */
#include "peers/guandan_fields.h"

namespace peers {

namespace {

using K = GameFieldKind;

// Bytes in one seat's card list, used both as field length and as the step between seats. The
// literal offsets after each Hands call assume four lists of this length, 108 bytes, so it can't
// be changed alone.
constexpr size_t kHand = 27;

// Four card lists of 27 bytes from `offset`, named base0 to base3.
void Hands(std::vector<GameField>* fields, const char* const (&names)[4], size_t offset) {
  // From offset 13 the lists start at 13, 40, 67 and 94, and the next free byte is 121.
  for (size_t s = 0; s < 4; ++s) fields->push_back({names[s], offset + s * kHand, K::kBytes, kHand});
}

constexpr const char* kHands[4] = {"hands0", "hands1", "hands2", "hands3"};
constexpr const char* kOutCards[4] = {"outCards0", "outCards1", "outCards2", "outCards3"};

GameMessageLayout HandStart() {
  // A field gives its name, byte offset and kind, then a count: elements for the number kinds,
  // bytes for kBytes and kText. Without a count it is a single value. Fields are packed with no
  // alignment, which is why levelCard takes byte 12 and the hands begin at 13.
  GameMessageLayout l{1028, 241, "HandStart",
                      {{"trickOwner", 0, K::kU32}, {"turnSeat", 4, K::kU32}, {"phase", 8, K::kU32},
                       {"levelCard", 12, K::kU8}}};
  Hands(&l.fields, kHands, 13);
  // Appended after the hands to keep the list in offset order. The last field starts at 237 and
  // takes four bytes, which gives the body size of 241.
  l.fields.insert(l.fields.end(), {{"handCounts", 121, K::kU32, 4},
                                   {"seatStates", 137, K::kU32, 4},
                                   {"tributeRoles", 153, K::kU32, 4},
                                   {"receivedCards", 169, K::kBytes, 4},
                                   {"lastScores", 173, K::kI64, 4},
                                   {"totalScores", 205, K::kI64, 4},
                                   {"watcherSeesReceived", 237, K::kU32}});
  return l;
}

GameMessageLayout HandEnd() {
  // Bytes 16 to 31 lie between escapedSeat and handScores and have no field. The four nicknames
  // take 32 bytes each from 96, so the hands start at 224.
  GameMessageLayout l{1029, 377, "HandEnd",
                      {{"phase", 0, K::kU32}, {"endReason", 4, K::kU32}, {"matchOver", 8, K::kU32},
                       {"escapedSeat", 12, K::kI32}, {"handScores", 32, K::kI64, 4}, {"totalScores", 64, K::kI64, 4},
                       {"nickname0", 96, K::kText, 32}, {"nickname1", 128, K::kText, 32},
                       {"nickname2", 160, K::kText, 32}, {"nickname3", 192, K::kText, 32}}};
  Hands(&l.fields, kHands, 224);
  l.fields.insert(l.fields.end(), {{"handCounts", 332, K::kU32, 4},
                                   {"levels", 348, K::kU32, 4},
                                   {"levelPlayed", 364, K::kU32},
                                   {"levelPassed", 368, K::kU8},
                                   {"endPanelValues", 369, K::kBytes, 4},
                                   {"members", 373, K::kBytes, 4}});
  return l;
}

GameMessageLayout TableSnapshot() {
  // The named fields start at byte 4; the first four bytes of the body have no field.
  GameMessageLayout l{1034, 462, "TableSnapshot",
                      {{"ownHandLocked", 4, K::kU32}, {"phase", 8, K::kU32}, {"trickOwner", 12, K::kU32},
                       {"turnSeat", 16, K::kU32}, {"levelCard", 20, K::kU8}, {"autoPlayCount", 21, K::kU32},
                       {"secondsLeft", 25, K::kU32}}};
  // Two sets of four lists appear here. The played cards fill 29 to 136, their counts 137 to 152,
  // and the hands 153 to 260.
  Hands(&l.fields, kOutCards, 29);
  l.fields.push_back({"outCounts", 137, K::kU32, 4});
  Hands(&l.fields, kHands, 153);
  // The list jumps from levelPassed at 396 to ownMuted at 461, the last byte of the body; the 64
  // bytes between them are not described.
  l.fields.insert(l.fields.end(), {{"handCounts", 261, K::kU32, 4},
                                   {"topPlay", 277, K::kBytes, kHand},
                                   {"topCount", 304, K::kU32},
                                   {"seatStates", 308, K::kU32, 4},
                                   {"placings", 324, K::kU32, 4},
                                   {"tributeRoles", 340, K::kU32, 4},
                                   {"requiredValues", 356, K::kI32, 4},
                                   {"tributeCards", 372, K::kBytes, 4},
                                   {"levels", 376, K::kU32, 4},
                                   {"levelPlayed", 392, K::kU32},
                                   {"levelPassed", 396, K::kU8},
                                   {"ownMuted", 461, K::kU8}});
  return l;
}

GameMessageLayout PlayUpdate() {
  // The five words fill bytes 0 to 19, so the played cards start at 20, nine bytes earlier than in
  // TableSnapshot. Offsets can't be shared between the two even where the field names match.
  GameMessageLayout l{1036, 315, "PlayUpdate",
                      {{"seat", 0, K::kU32}, {"playType", 4, K::kU32}, {"strength", 8, K::kU32},
                       {"trickOwner", 12, K::kU32}, {"turnSeat", 16, K::kU32}}};
  Hands(&l.fields, kOutCards, 20);
  l.fields.push_back({"outCounts", 128, K::kU32, 4});
  Hands(&l.fields, kHands, 144);
  l.fields.insert(l.fields.end(), {{"handCounts", 252, K::kU32, 4},
                                   {"topPlay", 268, K::kBytes, kHand},
                                   {"topCount", 295, K::kU32},
                                   {"seatStates", 299, K::kU32, 4}});
  return l;
}

GameMessageLayout TributeStart() {
  // The hands start at byte 5, straight after a word and a single byte. The two score lists of
  // four 64-bit values each take 32 bytes and close the body: 193, 225, then 257.
  GameMessageLayout l{1040, 257, "TributeStart", {{"phase", 0, K::kU32}, {"levelCard", 4, K::kU8}}};
  Hands(&l.fields, kHands, 5);
  l.fields.insert(l.fields.end(), {{"handCounts", 113, K::kU32, 4},
                                   {"tributeRoles", 129, K::kU32, 4},
                                   {"seatStates", 145, K::kU32, 4},
                                   {"requiredValues", 161, K::kI32, 4},
                                   {"bigJokers", 177, K::kU32, 4},
                                   {"lastScores", 193, K::kI64, 4},
                                   {"totalScores", 225, K::kI64, 4}});
  return l;
}

std::vector<GameMessageLayout> BuildLayouts() {
  // Short layouts are written out in place. Some leave bytes undescribed: LookAnswer names nothing
  // before byte 36, TableOptions skips several ranges, and StartCountdown starts at byte 1.
  // StartEnable has no fields and carries -1 where the others give a size.
  return {
      HandStart(),
      HandEnd(),
      TableSnapshot(),
      PlayUpdate(),
      {1037, 2, "SubmitTributeCard", {{"card", 0, K::kU8}, {"automatic", 1, K::kU8}}},
      {1038, 71, "PlayCards",
       {{"seat", 0, K::kU32}, {"selected", 4, K::kBytes, kHand}, {"recognised", 31, K::kBytes, kHand},
        {"count", 58, K::kU32}, {"playType", 62, K::kU32}, {"strength", 66, K::kU32}, {"automatic", 70, K::kU8}}},
      {1039, 5, "PassTurn", {{"seat", 0, K::kU32}, {"automatic", 4, K::kU8}}},
      TributeStart(),
      {1041, 5, "TributeHanded", {{"seat", 0, K::kU32}, {"card", 4, K::kU8}}},
      {1045, 41, "LookAnswer", {{"answer", 36, K::kU8}, {"requestKey", 37, K::kU32}}},
      {1046, 40, "LookRequest", {{"seat", 0, K::kU32}, {"nickname", 4, K::kText, 32}, {"requestKey", 36, K::kU32}}},
      {1047, 4, "LookRevoke", {{"seat", 0, K::kU32}}},
      {1048, 74, "LookCards",
       {{"seat", 0, K::kU32}, {"hand", 4, K::kBytes, kHand}, {"count", 31, K::kU32}, {"hasSecond", 35, K::kU32},
        {"secondSeat", 39, K::kU32}, {"secondHand", 43, K::kBytes, kHand}, {"secondCount", 70, K::kU32}}},
      {1049, 4, "WealthShortage", {{"seat", 0, K::kU32}}},
      {1050, 260, "WebAddress", {{"index", 0, K::kU32}, {"address", 4, K::kText, 256}}},
      {1051, 132, "TableOptions",
       {{"baseScore", 0, K::kU32}, {"baseSilver", 4, K::kU32}, {"trustTurnTime", 44, K::kU32},
        {"firstTurnTime", 48, K::kU32}, {"tributeTime", 52, K::kU32}, {"turnTime", 56, K::kU32},
        {"configTime", 60, K::kU32}, {"silverTable", 72, K::kU32}, {"configTable", 92, K::kU32},
        {"anonymous", 96, K::kU32}, {"escapeMultiplier", 112, K::kU32}, {"phraseSeconds", 116, K::kU32},
        {"memberShareScore", 120, K::kU32}, {"memberShareSilver", 124, K::kU32}}},
      {1052, 521, "EmoticonChat", {{"colour", 4, K::kU32}, {"text", 9, K::kText, 512}}},
      {1053, 72, "LevelConfigProposal",
       {{"baseChoice", 0, K::kU32}, {"baseValues", 4, K::kI64, 3}, {"timeChoice", 28, K::kU32},
        {"turnTimes", 32, K::kI64, 3}, {"level", 56, K::kI64}, {"mode", 64, K::kU32}}},
      {1054, 20, "LevelConfigAnswer",
       {{"baseChoice", 0, K::kU32}, {"timeChoice", 4, K::kU32}, {"levelLow", 8, K::kU32}, {"levelHigh", 12, K::kU32},
        {"agrees", 16, K::kU32}}},
      {1055, -1, "StartEnable", {}},
      {1056, 257, "TaskNotice", {{"playType", 0, K::kU8}, {"text", 1, K::kText, 256}}},
      {1057, 5, "GiftPrompt", {{"kind", 0, K::kU8}, {"seconds", 1, K::kU32}}},
      {1058, 8, "MuteRequest", {{"numberId", 0, K::kU32}, {"areaId", 4, K::kU32}}},
      {1059, 16, "MuteNotice",
       {{"mutedNumber", 0, K::kU32}, {"mutingNumber", 4, K::kU32}, {"mutedArea", 8, K::kU32},
        {"mutingArea", 12, K::kU32}}},
      {1060, 2, "CardReveal", {{"card", 0, K::kU8}, {"seat", 1, K::kU8}}},
      {1061, 4, "LevelSide", {{"seat", 0, K::kI32}}},
      {1062, 64, "InfoText", {{"text", 0, K::kText, 64}}},
      {1063, 9, "StartCountdown", {{"seconds", 1, K::kU32}, {"seat", 5, K::kU32}}},
  };
}

}  // namespace

const GameFieldTable& GuandanFieldTable() {
  // A function-local static is built on the first call, with concurrent first calls made to wait,
  // and the reference stays valid until the program ends.
  static const GameFieldTable table{"guandan", BuildLayouts()};
  return table;
}

}  // namespace peers
