// The framework's numbered countdowns in whole seconds, ticked once a second
// and reported to the game view, which may stop them early.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace frame {

class CountdownTable {
 public:
  // seconds 0: marks the entry inactive (removed at the next tick); 0 when
  // there is none. Otherwise adds it active, or makes it active again with
  // the new seconds. 1.
  int Set(int32_t id, int32_t seconds);
  // 1 and the seconds left (when `seconds` is given) while the entry exists
  // and is active; else 0.
  int Get(int32_t id, int32_t* seconds) const;

  // Answers a tick's report (id, seconds left); non-zero stops the countdown.
  using Report = std::function<int(int32_t id, int32_t seconds)>;
  // One tick, in ascending id order over the active entries: a report that
  // answers non-zero stops the entry, else one with seconds left counts down
  // and one with none stops. Then the inactive entries are removed. Without
  // a report (no game view) the entries only count. The report may set
  // countdowns.
  void Tick(const Report& report);

  bool empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    int32_t seconds = 0;
    bool active = false;
  };
  std::map<int32_t, Entry> entries_;
};

}  // namespace frame
