#include "chess/framework/social_requests.h"

#include <cstdio>
#include <cstdlib>

#include "chess/framework/framework_messages.h"
#include "chess/framework/player_item.h"
#include "frame/core/text_cut.h"
#include "platform/kernel/codepage.h"
#include "protocol/packet_stream.h"

namespace chess::framework {
namespace {

// Field sizes of the request records (one byte is the terminator's).
constexpr size_t kPostField = 1024;
constexpr size_t kPictureField = 512;
constexpr size_t kFriendNameField = 256;
constexpr size_t kNicknameField = 128;

// Every body is bounded by its fields, far below the outgoing area.
template <typename Write>
SocialRequest Build(uint16_t id, std::string log, Write&& write) {
  uint8_t buffer[kMaxInnerBody];
  PacketStream stream = PacketStream::Writer(buffer, sizeof buffer);
  write(stream);
  return SocialRequest{id, std::vector<uint8_t>(buffer, buffer + stream.Position()), std::move(log)};
}

void WriteText(PacketStream& s, const char* text, size_t field) {
  const std::string cut = frame::CutText(text, field - 1);
  s.WriteString(cut.data(), cut.size());
}

void WriteIds(PacketStream& s, const PlayerItem& p) {
  s.WriteU32(p.Bid());
  s.WriteU32(p.Nid());
}

template <typename... Args>
std::string Format(const char* format, Args... args) {
  const int n = std::snprintf(nullptr, 0, format, args...);
  std::string text(n > 0 ? n : 0, '\0');
  std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

std::string FileName(const char* path) {
  if (path == nullptr) return {};
  const std::string_view whole(path);
  const size_t slash = platform::FindLastSeparator(whole, true);
  return std::string(slash == std::string_view::npos ? whole : whole.substr(slash + 1));
}

}  // namespace

uint64_t PlayerNumberId(const PlayerItem& player) {
  return std::strtoull(player.NumberText().c_str(), nullptr, 10);
}

SocialRequest SignUpRequest() {
  return Build(kReqSignUp, "【报名提示】ReqSignUp!", [](PacketStream&) {});
}

SocialRequest MicroblogRequest(const char* text, const char* picturePath) {
  const std::string post = frame::CutText(text, kPostField - 1);
  const std::string picture = frame::CutText(FileName(picturePath).c_str(), kPictureField - 1);
  return Build(kReqMicroblog, Format("【微博提示】ReqSendTwitterMsg[%s][%s]!", post.c_str(), picture.c_str()),
               [&](PacketStream& s) {
                 s.WriteString(post.data(), post.size());
                 s.WriteString(picture.data(), picture.size());
               });
}

SocialRequest FriendOpRequest(const PlayerItem& p, const char* name, uint32_t op) {
  const std::string nickname = p.Nickname();
  return Build(kReqFriendOp, Format("【好友提示】FriendOpMsg[name = %s][ op = %d]!", nickname.c_str(), op),
               [&](PacketStream& s) {
                 WriteIds(s, p);
                 WriteText(s, name, kFriendNameField);
                 s.WriteU32(op);
                 s.WriteU64(PlayerNumberId(p));
               });
}

SocialRequest FollowStateRequest(const PlayerItem& p) {
  const std::string nickname = p.Nickname();
  return Build(kReqFollowState, Format("【关注提示】ReqQueryFollowState[name = %s]!", nickname.c_str()),
               [&](PacketStream& s) {
                 WriteIds(s, p);
                 WriteText(s, nickname.c_str(), kNicknameField);
                 s.WriteU64(PlayerNumberId(p));
               });
}

SocialRequest UserRecentRequest(const PlayerItem& p) {
  return Build(kReqUserRecent, Format("【微博提示】ReqGetUserRecent[name = %s]!", p.Nickname().c_str()),
               [&](PacketStream& s) {
                 WriteIds(s, p);
                 s.WriteU64(PlayerNumberId(p));
               });
}

SocialRequest RelationForceRequest(const PlayerItem& p, uint8_t op) {
  const std::string nickname = p.Nickname();
  return Build(kReqRelationForce,
               Format("【关注提示】ReqRelationForce[name = %s][ op = %d]!", nickname.c_str(), op),
               [&](PacketStream& s) {
                 WriteIds(s, p);
                 s.WriteU8(op);
                 s.WriteU64(PlayerNumberId(p));
                 WriteText(s, nickname.c_str(), kNicknameField);
               });
}

std::vector<PlayerMenuItem> PlayerMenuItems(const PlayerItem& p, bool ownPlayer) {
  const int16_t seat = p.Seat();
  if (ownPlayer) return {{kFriendRefresh, "刷新", true, seat}};
  const uint8_t f = p.friendState;
  const uint8_t r = p.followRelation;
  return {
      {kFriendRefresh, "刷新", true, seat},
      {kInstantMessage, "发送即时消息", f != 3, seat},
      {kFriendAdd, "加为好友", f == 0 || f == 2, seat},
      {kFriendDelete, "删除好友", f == 1, seat},
      {kMenuFollow, "添加关注", r == 0, seat},
      {kMenuUnfollow, "取消关注", r == 1, seat},
      {kBlacklistAdd, "加入黑名单", f != 3, seat},
      {kBlacklistRemove, "移出黑名单", f == 3, seat},
  };
}

std::vector<SocialRequest> MenuCommandRequests(const PlayerItem& p, uint32_t command) {
  const std::string nickname = p.Nickname();
  switch (command) {
    case kFriendAdd:
    case kFriendDelete:
    case kBlacklistAdd:
    case kBlacklistRemove:
    case kInstantMessage: return {FriendOpRequest(p, nickname.c_str(), command)};
    case kMenuFollow: return {RelationForceRequest(p, kFollow)};
    case kMenuUnfollow: return {RelationForceRequest(p, kUnfollow)};
    case kFriendRefresh:
      return {UserRecentRequest(p), FollowStateRequest(p), FriendOpRequest(p, nickname.c_str(), kFriendRefresh)};
    default: return {};
  }
}

}  // namespace chess::framework
