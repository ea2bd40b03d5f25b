// The contacts module's model records: one per contact and one per group,
// owned by the frame window; the friend list only points to them.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace contacts {

struct GroupRecord;

struct ContactRecord {
  enum Kind : int32_t { kBlacklisted = 10, kOrdinary = 11 };
  enum Presence : int32_t { kOffline = 0, kOnline = 1, kAway = 2, kBusy = 3 };

  std::string second_text;  // of the login profile
  std::string identifier;   // account text, unique key
  std::string nickname;
  std::string remark;
  std::string side_text;
  uint32_t user_number = 0;
  char head = '0';  // "0": the first pair of head pictures
  int32_t kind = kOrdinary;
  int32_t presence = kOffline;
  std::string information;
  std::string status_line;
  std::list<std::string> texts;  // owned; the list does not use them
  GroupRecord* group = nullptr;

  // The nickname, else the identifier; then " (remark)", else " (side text)".
  std::string DisplayName() const;
  // The status line, or "玩家离线" when it is empty.
  std::string StatusText() const;
};

struct GroupRecord {
  int32_t id = 0;  // sort key: 0 "我的好友", 1 linked groups, 9000 "陌生人", 9001 "黑名单"
  int32_t item = 0;  // the group bar's handle
  std::string name;  // at most 64 bytes
  std::vector<ContactRecord*> members;

  int MemberCount() const { return static_cast<int>(members.size()); }
  // Members whose presence is neither 0 nor 4.
  int OnlineCount() const;
};

}  // namespace contacts
