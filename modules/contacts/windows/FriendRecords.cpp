#include "contacts/windows/FriendRecords.h"

namespace contacts {

std::string ContactRecord::DisplayName() const {
  const std::string& name = nickname.empty() ? identifier : nickname;
  if (!remark.empty()) return name + " (" + remark + ")";
  if (!side_text.empty()) return name + " (" + side_text + ")";
  return name;
}

std::string ContactRecord::StatusText() const { return status_line.empty() ? "玩家离线" : status_line; }

int GroupRecord::OnlineCount() const {
  int online = 0;
  for (const ContactRecord* member : members) online += member && member->presence != 0 && member->presence != 4;
  return online;
}

}  // namespace contacts
