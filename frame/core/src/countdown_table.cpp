#include "frame/core/countdown_table.h"

#include <vector>

namespace frame {

int CountdownTable::Set(int32_t id, int32_t seconds) {
  auto it = entries_.find(id);
  if (seconds == 0) {
    if (it == entries_.end()) return 0;
    it->second.active = false;
    return 1;
  }
  Entry& e = entries_[id];
  e.seconds = seconds;
  e.active = true;
  return 1;
}

int CountdownTable::Get(int32_t id, int32_t* seconds) const {
  auto it = entries_.find(id);
  if (it == entries_.end() || !it->second.active) return 0;
  if (seconds) *seconds = it->second.seconds;
  return 1;
}

void CountdownTable::Tick(const Report& report) {
  if (entries_.empty()) return;
  // The ids of this tick; a report may add or stop entries meanwhile.
  std::vector<int32_t> ids;
  for (const auto& [id, e] : entries_) {
    if (e.active) ids.push_back(id);
  }
  for (int32_t id : ids) {
    auto it = entries_.find(id);
    if (it == entries_.end() || !it->second.active) continue;
    if (report && report(id, it->second.seconds) != 0) {
      Set(id, 0);
      continue;
    }
    it = entries_.find(id);
    if (it == entries_.end()) continue;
    if (it->second.seconds != 0) {
      --it->second.seconds;
    } else {
      it->second.active = false;
    }
  }
  std::erase_if(entries_, [](const auto& item) { return !item.second.active; });
}

}  // namespace frame
