// The inner messages the framework receives: the routing between the
// framework (1 to 1023) and the game view (0 and from 1024 on), and the
// framework's own messages.
#include <cstring>

#include "engine/log/engine_log.h"
#include "frame/core/framework_bodies.h"
#include "frame/core/media_messages.h"
#include "frame/core/chat_text.h"
#include "frame/framework/game_area.h"
#include "frame/framework/game_framework.h"
#include "frame/framework/user_list.h"
#include "protocol/packet_stream.h"

namespace frame {

namespace {

// A body of a fixed layout read from the zeroed receive record, so a short
// body reads as zero-filled.
class InnerRecord {
 public:
  InnerRecord(const uint8_t* data, size_t size) {
    if (data) std::memcpy(bytes_, data, size < sizeof bytes_ ? size : sizeof bytes_);
  }
  uint32_t Word(size_t at) const {
    PacketStream in = PacketStream::Reader(bytes_ + at, 4);
    return in.ReadU32();
  }
  const uint8_t* At(size_t at) const { return bytes_ + at; }

 private:
  uint8_t bytes_[kMaxInnerPayload + 4] = {};
};

}  // namespace

void GameFramework::OnGamePayload(uint16_t inner_id, const uint8_t* data, uint16_t size) {
  if (inner_id >= 1 && inner_id <= 1023) {
    OnFrameworkMessage(inner_id, data, size);
    return;
  }
  if (!game_area_) {
    engine::WriteLog(0, "PacketFromServer => ID:%d, SIZE:%d", inner_id, size);
    return;
  }
  game_area_->OnGamePacket(inner_id, data, size);
}

int GameFramework::OnFrameworkMessage(uint16_t id, const uint8_t* data, size_t size) {
  const InnerRecord body(data, size);
  // The player of the body's first two words: high, then low.
  const uint32_t high = body.Word(0), low = body.Word(4);
  switch (id) {
    case 1: {
      ChatRecord record;
      if (!ReadChatRecord(data, size, &record)) break;
      ShowSystemText(record.colour, ReceivedChatLine(record.speaker, record.message).c_str());
      break;
    }
    case 2:
      RequestPropsData();
      break;
    case 3: {
      ColumnLayout layout;
      if (!ReadColumnLayout(data, size, &layout)) {
        engine::WriteLog(0, "UserList columns of %d bytes dropped", static_cast<int>(size));
        break;
      }
      if (UserList* list = UserListForUpdate()) list->SetColumns(layout.kinds, layout.widths, layout.count);
      break;
    }
    case 4:
      AddPlayer(low, high, body.At(0), nullptr);
      break;
    case 5: {
      GamePlayerStatus status;
      ReadGamePlayerStatus(body.At(0), kGamePlayerStatusSize, &status);
      AddPlayer(low, high, nullptr, &status);
      break;
    }
    case 6:
      if (game_area_) game_area_->OnPlayerEvent6(low, high, body.Word(8));
      break;
    case 7:
      RemovePlayer(low, high, body.At(8));
      break;
    case 8:
      if (game_area_) game_area_->OnPlayerEvent8(low, high, body.Word(8));
      break;
    case 9:
      if (game_area_) game_area_->OnPlayerEvent9(low, high, body.Word(12), body.Word(8));
      break;
    case 10:
      SetLeaveRefused(true);
      break;
    case 11:
      SetLeaveRefused(false);
      break;
    case 12:
    case 13: {
      // {P2 high, P2 low, P1 high, P1 low, X, Y} to (P1 low, P1 high, P2 low, P2 high, X, Y).
      const uint32_t p1_high = body.Word(8), p1_low = body.Word(12), x = body.Word(16), y = body.Word(20);
      if (!game_area_) break;
      if (id == 12) game_area_->OnPlayerAction12(p1_low, p1_high, low, high, x, y);
      else game_area_->OnPlayerAction13(p1_low, p1_high, low, high, x, y);
      break;
    }
    case kInnerMediaServerInfo:
      OnMediaServerInfo(data, size);
      break;
    case kInnerMediaUserId:
      OnMediaUserId(data, size);
      break;
    default:
      // 14 and the ids without an entry are ignored.
      break;
  }
  return 0;
}

int GameFramework::RequestPlayerFaces(uint32_t id_high, uint32_t id_low) {
  for (uint32_t size_code : {8u, 4u, 2u, 1u}) RequestFaceFrame(id_high, id_low, size_code);
  return 1;
}

}  // namespace frame
