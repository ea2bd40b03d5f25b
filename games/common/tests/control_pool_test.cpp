// ControlPool over a stand-in control: the oldest first, new controls by
// name or by the caller's maker, failures giving null.
#include "games/common/control_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace games {
namespace {

struct Owner {};

struct Control {
  // Static because the pool makes the control itself, so a test cannot reach the object before
  // Create runs. It is shared by all tests, so whoever sets it must set it back.
  static inline bool refuse = false;
  bool Create(const char* name, int w, int h, Owner*, int) {
    this->name = name;
    width = w;
    height = h;
    return !refuse;
  }
  void SetEventTarget(Owner* owner) { target = owner; }
  std::string name;
  int width = 0, height = 0;
  Owner* target = nullptr;
};

TEST(ControlPool, HandsOutTheOldestThenMakesNewOnes) {
  ControlPool<Control> pool("麻将");
  Owner owner;
  Control* first = pool.Take(&owner);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "麻将");
  EXPECT_EQ(first->width, 1);
  EXPECT_EQ(first->target, &owner);
  Control* second = pool.Take(&owner);
  pool.Put(first);
  pool.Put(second);
  pool.Put(nullptr);
  EXPECT_EQ(pool.Size(), 2u);
  EXPECT_TRUE(pool.Holds(second));
  Owner other;
  EXPECT_EQ(pool.Take(&other), first) << "oldest first";
  EXPECT_EQ(first->target, &other);
  EXPECT_FALSE(pool.Holds(first));
  // Take gave up ownership of this control, so the test deletes it; the second one is back in the
  // pool and Drain deletes it.
  delete first;
  pool.Drain();
  EXPECT_EQ(pool.Size(), 0u);
}

TEST(ControlPool, AFailedMakeGivesNull) {
  ControlPool<Control> pool("纸牌");
  Owner owner;
  Control::refuse = true;
  EXPECT_EQ(pool.Take(&owner), nullptr);
  Control::refuse = false;
  // The pool is empty here, so the maker is called in place of Create and the name is its own, not
  // the pool's.
  Control* made = pool.Take(&owner, [] {
    auto control = std::make_unique<Control>();
    control->name = "made";
    return control;
  });
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "made");
  // The control made above is still out, so the pool is empty again and the maker's empty result
  // comes through as null.
  EXPECT_EQ(pool.Take(&owner, [] { return std::unique_ptr<Control>(); }), nullptr);
  delete made;
}

}  // namespace
}  // namespace games
