// The element tree additions of the 2.9.558 profile: inserting at a place of
// the drawing order, children by index, dropping the queued movement, the
// plain x of SetPosition, and ResourceIsKnown over an index.
#include "engine/file/paths.h"
#include "engine/resource/resource_manager.h"
#include "kernel_window.h"
#include "resource_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Builds small element trees under a kernel and checks their order, positions and lookups.
// NewChild creates an element without attaching it, so a test can choose how it is inserted, and
// Order reads the children back as one string. Names of one letter make that string show each
// child's place directly. The movement test runs its tree through RunSteps; the others call the
// elements or the resource index straight away.
class PlainTree : public test::KernelWindow {
 protected:
  GUI* NewChild(const char* name) {
    auto* element = new GUI;
    EXPECT_TRUE(element->Create(name, 10, 10, &notes_, 0));
    return element;
  }
  // The children's names in drawing order.
  std::string Order(GUI* parent) {
    std::string names;
    // GetChildAt answers null at the count, which ends the loop.
    for (size_t i = 0; GUI* child = parent->GetChildAt(i); ++i) names += child->GetName();
    return names;
  }
};

TEST_F(PlainTree, InsertingInTheDrawingOrder) {
  GUI* parent = NewChild("p");
  ASSERT_TRUE(kernel_->AddChild(parent, 0, 0));
  GUI* a = NewChild("a");
  GUI* b = NewChild("b");
  ASSERT_TRUE(parent->AddChild(a, 0, 0));
  ASSERT_TRUE(parent->AddChild(b, 0, 0));
  GUI* stranger = NewChild("s");
  ASSERT_TRUE(kernel_->AddChild(stranger, 0, 0));
  struct Case {
    const char* name;
    GUI* sibling;  // null: by index
    size_t index;
    BOOL after;
    const char* order;
  };
  // The cases build on one another, so their order matters: each expected string is the previous
  // one plus one letter, starting from "ab". For the last, index 1 of "gadcbef" is a, and
  // inserting after it gives "gahdcbef".
  const Case cases[] = {
      {"c", b, 0, FALSE, "acb"},          // in front of the sibling
      {"d", a, 0, TRUE, "adcb"},          // right behind it
      {"e", stranger, 0, FALSE, "adcbe"}, // another parent's child: appended
      {"f", nullptr, 5, FALSE, "adcbef"}, // index at the count: appended
      {"g", nullptr, 0, FALSE, "gadcbef"},
      {"h", nullptr, 1, TRUE, "gahdcbef"},
  };
  for (const Case& c : cases) {
    GUI* child = NewChild(c.name);
    BOOL inserted = c.sibling != nullptr ? parent->InsertChild(child, 3, 4, c.sibling, c.after)
                                         : parent->InsertChildAt(child, 3, 4, c.index, c.after);
    EXPECT_TRUE(inserted) << c.name;
    EXPECT_EQ(Order(parent), c.order) << c.name;
    EXPECT_EQ(child->GetParent(), parent) << c.name;
    EXPECT_EQ(child->GetPosition().x, 3) << c.name;
  }
  EXPECT_FALSE(parent->InsertChild(a, 0, 0, b, FALSE)) << "an existing child";
  EXPECT_FALSE(parent->InsertChild(parent, 0, 0, b, FALSE)) << "itself";
  // The parent already holds a, so accepting this would close the tree into a cycle.
  EXPECT_FALSE(a->InsertChild(parent, 0, 0, nullptr, FALSE)) << "an ancestor";
  EXPECT_FALSE(parent->InsertChild(stranger, 0, 0, b, FALSE)) << "another parent's child";
  EXPECT_FALSE(parent->InsertChild(nullptr, 0, 0, b, FALSE));
  EXPECT_EQ(Order(parent), "gahdcbef") << "refusals leave the order";
  // The two first children and the six inserted ones make eight, so 7 is the last valid index.
  EXPECT_EQ(parent->GetChildAt(8), nullptr) << "the count";
  EXPECT_EQ(parent->GetChildAt(7)->GetName(), std::string("f"));
}

TEST_F(PlainTree, StopMovingDropsTheStepsWithoutANotification) {
  GUI* mover = AddElement<GUI>("mover", 10, 10, 20, 20);
  ASSERT_TRUE(mover->MoveLinear(110, 10, 10, FALSE));
  POINT stopped{};
  EXPECT_TRUE(RunSteps({[] {},
                        [&] {
                          // The move must still be under way here; otherwise stopping it would
                          // prove nothing.
                          EXPECT_GT(mover->GetPendingMove(nullptr), 0);
                          mover->StopMoving();
                          // Taken in the same step as the stop. Two further steps run afterwards,
                          // so any movement left in the queue would change the position compared
                          // below.
                          stopped = mover->GetPosition();
                        },
                        [] {}, [] {}}));
  EXPECT_EQ(mover->GetPendingMove(nullptr), 0);
  EXPECT_EQ(mover->GetPosition().x, stopped.x) << "it stays where it was";
  EXPECT_LT(stopped.x, 110);
  EXPECT_EQ(notes_.Count(98), 0u);
}

TEST_F(PlainTree, SetPositionStoresTheLowestXAsItIs) {
  GUI* element = AddElement<GUI>("element", 5, 6, 10, 10);
  ASSERT_TRUE(element->SetPosition(static_cast<int32_t>(0x80000000u), 10));
  // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot be
  // spelled as a plain negated int literal.
  EXPECT_EQ(element->GetPosition().x, -2147483647 - 1);
  EXPECT_EQ(element->GetPosition().y, 10);
  element->CenterHorizontally(nullptr, 0);
  EXPECT_EQ(element->GetPosition().y, 10) << "centring one way keeps the other coordinate";
}

TEST_F(PlainTree, ResourceIsKnownAnswersTheIndexedKinds) {
  std::string folder = test::TempFolder("known_skin");
  ASSERT_TRUE(SetBaseDirectory(folder.c_str()));
  // Of the five files the index names, this is the one the test writes; the other names must be
  // known from their index entries.
  test::WriteBytes(folder + "\\t.png", test::SolidPng(2, 2));
  const std::string index =
      "<resources><resource filename=\"r.bin\" resname=\"KnownRaw\"/>"
      "<texture filename=\"t.png\" resname=\"KnownTexture\"/>"
      "<animation filename=\"a.xml\" resname=\"KnownAnimation\"/>"
      "<effect filename=\"e.wav\" resname=\"KnownEffect\"/>"
      "<stream filename=\"s.ogg\" resname=\"KnownStream\"/></resources>";
  ASSERT_TRUE(LoadResourceIndex(index.data(), static_cast<DWORD>(index.size()), nullptr, 0));
  const char* names[] = {"KnownRaw", "KnownTexture", "KnownAnimation", "KnownEffect", "KnownStream"};
  // The position in names is the kind's number, so the array must keep this order.
  for (DWORD kind = 0; kind < 5; ++kind) {
    EXPECT_TRUE(ResourceIsKnown(kind, names[kind])) << kind;
    EXPECT_FALSE(ResourceIsKnown(kind, "KnownNothing")) << kind;
    // The remainder wraps the last kind round: "KnownStream" of kind 4 is asked for as kind 0.
    EXPECT_FALSE(ResourceIsKnown((kind + 1) % 5, names[kind])) << "another kind's name " << kind;
  }
  // One past the last kind, with a name that does exist, so the kind alone causes the refusal.
  EXPECT_FALSE(ResourceIsKnown(5, "KnownRaw")) << "kind 5";
  EXPECT_FALSE(ResourceIsKnown(1, nullptr));
}

}  // namespace
}  // namespace engine
