// The vtable entry of a virtual member, for the tests of the interfaces'
// slot order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace engine::test {

// The Itanium C++ ABI keeps one plus the entry's byte offset in a pointer to
// a virtual member function.
template <typename F>
int VtableEntry(F member) {
  struct {
    uintptr_t ptr;
    ptrdiff_t adjust;
  } raw;
  static_assert(sizeof member == sizeof raw);
  std::memcpy(&raw, &member, sizeof raw);
  EXPECT_EQ(raw.ptr & 1u, 1u) << "not virtual";
  return static_cast<int>((raw.ptr - 1) / sizeof(void*));
}

}  // namespace engine::test
