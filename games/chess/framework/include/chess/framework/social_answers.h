// The server's answers to the social requests (outer ids 11262 to 11271),
// read field by field, and the look-up of the player an answer concerns.
#pragma once

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace chess::framework {

class PlayerItem;

enum SocialAnswerId : uint16_t {
  kAnsMicroblog = 11262,
  kAnsFriendOp = 11264,
  kAnsFollowState = 11266,
  kAnsUserRecent = 11268,
  kAnsRelationForce = 11270,
  kAnsSignUp = 11271,
};

// The three texts of the server notice some answers carry (empty without).
struct NoticeTexts {
  std::string text1, text2, text3;
};

struct MicroblogAnswer {
  uint8_t result = 0;
  NoticeTexts notice;  // result 2
};

struct FriendOpAnswer {
  uint8_t result = 0;
  uint32_t bid = 0, nid = 0;
  std::string text;
  uint32_t op = 0;
  NoticeTexts notice;  // result 2
  std::optional<uint64_t> ptnumid;
};

struct FollowStateAnswer {
  uint32_t bid = 0, nid = 0;
  std::string text;
  uint8_t relation = 0;
  std::optional<uint64_t> ptnumid;
};

struct UserRecentAnswer {
  uint32_t bid = 0, nid = 0;
  std::string textA, textB;
  std::optional<uint64_t> ptnumid;
};

struct RelationForceAnswer {
  uint8_t flag = 0;
  uint32_t bid = 0, nid = 0;
  NoticeTexts notice;  // flag 2
  std::optional<uint64_t> ptnumid;
};

struct SignUpAnswer {
  uint8_t result = 0, b = 0;
  uint32_t c = 0, d = 0;
  uint8_t e = 0;
  uint32_t f = 0, g = 0;
  NoticeTexts notice;  // result 1
};

struct FaceFrameAnswer {  // 11259
  uint32_t bid = 0, nid = 0;
  uint32_t kind = 0, value1 = 0, value2 = 0;
  std::string text;  // at most 211 bytes
};

// Each reader takes the whole body; nothing when it ends early or a text
// does not fit its field.
std::optional<MicroblogAnswer> ReadMicroblogAnswer(const uint8_t* body, size_t size);
std::optional<FriendOpAnswer> ReadFriendOpAnswer(const uint8_t* body, size_t size);
std::optional<FollowStateAnswer> ReadFollowStateAnswer(const uint8_t* body, size_t size);
std::optional<UserRecentAnswer> ReadUserRecentAnswer(const uint8_t* body, size_t size);
std::optional<RelationForceAnswer> ReadRelationForceAnswer(const uint8_t* body, size_t size);
std::optional<SignUpAnswer> ReadSignUpAnswer(const uint8_t* body, size_t size);
std::optional<FaceFrameAnswer> ReadFaceFrameAnswer(const uint8_t* body, size_t size);

// The two "not found" log lines of a handler's player look-up: by ptnumid
// (an int64_t) and by bid and nid (two ints).
struct AnswerLookupLines {
  const char* byNumber;
  const char* byId;
};
inline constexpr AnswerLookupLines kFriendOpLookup{
    "【好友提示】RespFriendOp,查无此玩家,ptnumid = %" PRId64 "!", "【好友提示】RespFriendOp,查无此玩家,bid = %d, nid = %d"};
inline constexpr AnswerLookupLines kFollowStateLookup{
    "【关注提示】RespQueryFollowState,查无此玩家,ptnumid = %" PRId64 "!",
    "【关注提示】RespQueryFollowState,查无此玩家,bid = %d, nid = %d"};
inline constexpr AnswerLookupLines kUserRecentLookup{
    "【微博提示】RespGetUserRecent,查无此玩家, ptnumid = %" PRId64 "!",
    "【微博提示】RespGetUserRecent,查无此玩家,bid = %d, nid = %d"};
inline constexpr AnswerLookupLines kRelationForceLookup{
    "【关注提示】RespRelationForce,查无此玩家,ptnumid = %" PRId64 "!",
    "【关注提示】RespRelationForce,查无此玩家,bid = %d, nid = %d"};

// The player an answer concerns: by a non-zero ptnumid the answer carries
// (the first player in key order whose number text reads as it), else by
// the id (bid, nid). The miss lines written are appended to `log`.
PlayerItem* FindAnswerPlayer(std::map<uint64_t, PlayerItem>& players, std::optional<uint64_t> ptnumid,
                             uint32_t bid, uint32_t nid, const AnswerLookupLines& lines,
                             std::vector<std::string>& log);

}  // namespace chess::framework
