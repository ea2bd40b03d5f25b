// The server's messages, field by field, into sink events.
#include "contacts/link/FriendControler.h"

namespace contacts {

using wire::ReadRawText;
using wire::ReadText;

// Fields carry no names on the wire, so the reads must keep their order: one skipped or swapped
// shifts what follows. A case finishes its reads before it calls the sink, so a read that throws
// raises no event for that message. Ids without a case are ignored, and bytes left after the last
// read are not checked.
void DeliverNotice(const wire::MessageBuffer& message, uint32_t user_number, FriendControlerSink& sink) {
  PacketStream in = PacketStream::Reader(message.data, message.length);
  switch (message.id) {
    case wire::kGroupListNotice: {
      const uint16_t count = in.ReadU16();
      // A count of 50 still passes; 51 throws before a name is read.
      if (count > 50) throw agproexception(2);
      std::vector<std::string> names;
      for (uint16_t i = 0; i < count; ++i) names.push_back(ReadText(in, 64));
      // Reported in a second loop, so that if the third of five names throws, the sink has not
      // heard of the first two either.
      for (const std::string& name : names) sink.OnGroup(name);
      break;
    }
    case wire::kFriendEntryNotice: {
      const std::string account = ReadText(in, 256);
      const std::string group = ReadText(in, 64);
      const std::string nickname = ReadText(in, 256);
      const std::string remark = ReadText(in, 256);
      sink.OnContact(account, group, nickname, remark);
      break;
    }
    case wire::kPresenceNotice: {
      const std::string account = ReadText(in, 256);
      const uint8_t presence = in.ReadU8();
      sink.OnPresence(account, presence);
      break;
    }
    case wire::kFriendInfoNotice: {
      const uint32_t id = in.ReadU32();
      const std::string account = ReadText(in, 256);
      const std::string info = ReadText(in, 512);
      sink.OnContactInfo(id, account, info);
      break;
    }
    case wire::kChatNotice: {
      const std::string account = ReadText(in, 256);
      const uint16_t value = in.ReadU16();
      // The limit counts the UTF-8 bytes received, before the conversion to ANSI: 128 pass, 129
      // throw.
      const std::string text = ReadText(in, 128);
      sink.OnChatMessage(account, value, text);
      break;
    }
    case wire::kMessage62: {
      const uint32_t number = in.ReadU32();
      const std::string a = ReadText(in, 256);
      const std::string b = ReadText(in, 1024);
      // The fields are read whatever number holds, but the sink hears of the message only when
      // number equals user_number.
      if (number == user_number) sink.OnMessage62(number, a, b);
      break;
    }
    case wire::kGroupNotice: {
      const uint8_t operation = in.ReadU8();
      const std::string name = ReadText(in, 64);
      const std::string new_name = ReadText(in, 64);
      sink.OnGroupOp(operation, name, new_name);
      break;
    }
    case wire::kFriendMovedNotice: {
      const std::string account = ReadText(in, 256);
      const std::string group = ReadText(in, 64);
      sink.OnContactMoved(account, group);
      break;
    }
    case wire::kMessage68: {
      const std::string c = ReadText(in, 256);
      const std::string a = ReadText(in, 256);
      const std::string b = ReadText(in, 64);
      sink.OnMessage68(c, a, b);
      break;
    }
    case wire::kConversationNotice: {
      const uint32_t id = in.ReadU32();
      std::string name;
      uint8_t kind = 0;
      // Name and kind may be absent: a message that stops after id gives an empty name and kind 0,
      // one that stops after name gives kind 0.
      if (in.Remaining()) name = ReadRawText(in, 256);
      if (in.Remaining()) kind = in.ReadU8();
      sink.OnNotice(id, name, kind);
      break;
    }
    case wire::kFriendRemovedNotice:
      sink.OnContactRemoved(ReadText(in, 256));
      break;
    case wire::kMessage74:
      sink.OnMessage74(in.ReadU32());
      break;
    case wire::kDialogNotice: {
      // The values are dropped, but the reads move the stream on: title starts after these two
      // bytes, text after the four bytes behind title.
      in.ReadU8();
      in.ReadU8();
      const std::string title = ReadText(in, 128);
      in.ReadU32();
      const std::string text = ReadText(in, 512);
      in.ReadU8();
      in.ReadU8();
      // The sink takes the text first, the reverse of the wire order.
      sink.ShowMessage(text, title);
      break;
    }
    case wire::kRoomNotice: {
      const uint32_t kind = in.ReadU32();
      const std::string text = ReadRawText(in, 256);
      if (kind == 1) sink.OnFollowRoom(text);
      break;
    }
    case wire::kMessage79:
      ReadRawText(in, 256);
      in.ReadU32();
      break;
    case wire::kSystemMessageNotice: {
      const uint32_t id = in.ReadU32();
      // ReadRawText does not convert, so the sink gets these three strings as UTF-8, not ANSI.
      const std::string title = ReadRawText(in, 512);
      const std::string content = ReadRawText(in, 1024);
      const std::string address = ReadRawText(in, 512);
      sink.OnSystemMessage(id, title, content, address);
      break;
    }
    case wire::kPlatformNotice: {
      const std::string a = ReadRawText(in, 256);
      const std::string b = ReadRawText(in, 256);
      sink.OnOpenPlatformUser(a, b);
      break;
    }
    case wire::kFriendTextNotice: {
      const std::string account = ReadRawText(in, 256);
      const std::string text = ReadText(in, 256);
      sink.OnSetStatusText(account, text);
      break;
    }
    default:
      break;
  }
}

}  // namespace contacts
