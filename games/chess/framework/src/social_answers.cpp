#include "chess/framework/social_answers.h"

#include <cstdio>

#include "chess/framework/player_item.h"
#include "chess/framework/social_requests.h"
#include "protocol/packet_stream.h"

namespace chess::framework {
namespace {

std::string ReadText(PacketStream& in, size_t field) {
  std::vector<char> text(field, '\0');
  in.ReadString(text.data(), field);
  return text.data();
}

NoticeTexts ReadNotice(PacketStream& in) {
  NoticeTexts n;
  in.ReadU8();
  n.text1 = ReadText(in, 101);
  n.text2 = ReadText(in, 251);
  in.ReadU32();
  in.ReadU8();
  in.ReadU32();
  n.text3 = ReadText(in, 101);
  in.ReadU8();
  return n;
}

std::optional<uint64_t> ReadOptionalNumber(PacketStream& in) {
  if (in.Remaining() < 8) return std::nullopt;
  return in.ReadU64();
}

template <typename Answer, typename Read>
std::optional<Answer> ReadAnswer(const uint8_t* body, size_t size, Read&& read) {
  static const uint8_t kEmpty = 0;
  PacketStream in = PacketStream::Reader(body != nullptr ? body : &kEmpty, body != nullptr ? size : 0);
  Answer answer;
  try {
    read(in, answer);
  } catch (const biosexception&) {
    return std::nullopt;
  } catch (const agproexception&) {
    return std::nullopt;
  }
  return answer;
}

}  // namespace

std::optional<MicroblogAnswer> ReadMicroblogAnswer(const uint8_t* body, size_t size) {
  return ReadAnswer<MicroblogAnswer>(body, size, [](PacketStream& in, MicroblogAnswer& a) {
    a.result = in.ReadU8();
    if (a.result == 2) a.notice = ReadNotice(in);
  });
}

std::optional<FriendOpAnswer> ReadFriendOpAnswer(const uint8_t* body, size_t size) {
  return ReadAnswer<FriendOpAnswer>(body, size, [](PacketStream& in, FriendOpAnswer& a) {
    a.result = in.ReadU8();
    a.bid = in.ReadU32();
    a.nid = in.ReadU32();
    a.text = ReadText(in, 256);
    a.op = in.ReadU32();
    if (a.result == 2) a.notice = ReadNotice(in);
    a.ptnumid = ReadOptionalNumber(in);
  });
}

std::optional<FollowStateAnswer> ReadFollowStateAnswer(const uint8_t* body, size_t size) {
  return ReadAnswer<FollowStateAnswer>(body, size, [](PacketStream& in, FollowStateAnswer& a) {
    a.bid = in.ReadU32();
    a.nid = in.ReadU32();
    a.text = ReadText(in, 128);
    a.relation = in.ReadU8();
    a.ptnumid = ReadOptionalNumber(in);
  });
}

std::optional<UserRecentAnswer> ReadUserRecentAnswer(const uint8_t* body, size_t size) {
  return ReadAnswer<UserRecentAnswer>(body, size, [](PacketStream& in, UserRecentAnswer& a) {
    a.bid = in.ReadU32();
    a.nid = in.ReadU32();
    a.textA = ReadText(in, 1024);
    a.textB = ReadText(in, 512);
    a.ptnumid = ReadOptionalNumber(in);
  });
}

std::optional<RelationForceAnswer> ReadRelationForceAnswer(const uint8_t* body, size_t size) {
  return ReadAnswer<RelationForceAnswer>(body, size, [](PacketStream& in, RelationForceAnswer& a) {
    a.flag = in.ReadU8();
    a.bid = in.ReadU32();
    a.nid = in.ReadU32();
    if (a.flag == 2) a.notice = ReadNotice(in);
    a.ptnumid = ReadOptionalNumber(in);
  });
}

std::optional<SignUpAnswer> ReadSignUpAnswer(const uint8_t* body, size_t size) {
  return ReadAnswer<SignUpAnswer>(body, size, [](PacketStream& in, SignUpAnswer& a) {
    a.result = in.ReadU8();
    a.b = in.ReadU8();
    a.c = in.ReadU32();
    a.d = in.ReadU32();
    a.e = in.ReadU8();
    a.f = in.ReadU32();
    a.g = in.ReadU32();
    if (a.result == 1) a.notice = ReadNotice(in);
  });
}

std::optional<FaceFrameAnswer> ReadFaceFrameAnswer(const uint8_t* body, size_t size) {
  return ReadAnswer<FaceFrameAnswer>(body, size, [](PacketStream& in, FaceFrameAnswer& a) {
    a.bid = in.ReadU32();
    a.nid = in.ReadU32();
    a.kind = in.ReadU32();
    a.value1 = in.ReadU32();
    a.value2 = in.ReadU32();
    a.text = ReadText(in, 212);
  });
}

PlayerItem* FindAnswerPlayer(std::map<uint64_t, PlayerItem>& players, std::optional<uint64_t> ptnumid,
                             uint32_t bid, uint32_t nid, const AnswerLookupLines& lines,
                             std::vector<std::string>& log) {
  char line[256];
  // A missing or zero ptnumid would match every player without a number.
  const uint64_t number = ptnumid.value_or(0);
  if (number != 0) {
    for (auto& [id, player] : players) {
      if (PlayerNumberId(player) == number) return &player;
    }
  }
  std::snprintf(line, sizeof line, lines.byNumber, static_cast<int64_t>(number));
  log.emplace_back(line);
  auto found = players.find((static_cast<uint64_t>(bid) << 32) | nid);
  if (found != players.end()) return &found->second;
  std::snprintf(line, sizeof line, lines.byId, static_cast<int>(bid), static_cast<int>(nid));
  log.emplace_back(line);
  return nullptr;
}

}  // namespace chess::framework
