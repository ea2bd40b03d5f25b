// A move as four numbers, ordered so that move lists compare as sets.
#pragma once

#include <compare>
#include <ostream>

namespace chess::test {

struct Move {
  int f1 = 0, r1 = 0, f2 = 0, r2 = 0;
  friend auto operator<=>(const Move&, const Move&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Move& m) {
  return os << '(' << m.f1 << ',' << m.r1 << ")-(" << m.f2 << ',' << m.r2 << ')';
}

}  // namespace chess::test
