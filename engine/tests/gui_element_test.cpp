// The element model without a window: creation, the tree, geometry, the
// movement queue, deferred deletion, hit testing, class records and which
// elements the update pass leaves out.
#include "engine/gui/gui.h"

#include "engine/controls/button.h"
#include "engine/gui/adopt_child.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// An element that records what happens to it.
class Probe : public GUI {
 public:
  explicit Probe(bool* deleted = nullptr) : deleted_(deleted) {}
  ~Probe() override {
    if (deleted_ != nullptr) *deleted_ = true;
  }
  void OnMoveFinished() override {
    // The count is raised before the base class's update runs, so updates are numbered from 1 and
    // the finishing one is included.
    finished_at.push_back(updates);
    GUI::OnMoveFinished();
  }
  BOOL OnUpdate(float seconds) override {
    ++updates;
    return GUI::OnUpdate(seconds);
  }
  void OnDetach(BOOL deleting) override { detached.push_back(deleting); }
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override {
    notes.push_back({sender, code, wparam, lparam});
    // An arbitrary value that tests look for to see that the receiver's answer comes back through
    // Notify.
    return 7;
  }
  struct Note {
    GUI* sender;
    uint32_t code;
    WPARAM wparam;
    LPARAM lparam;
  };
  int updates = 0;
  std::vector<int> finished_at;
  std::vector<BOOL> detached;
  std::vector<Note> notes;

 private:
  bool* deleted_;
};

// The caller owns the element. Tests that add it to a parent call release(), since a parent
// deletes its children.
std::unique_ptr<Probe> Made(const char* name, int32_t w = 10, int32_t h = 10) {
  auto element = std::make_unique<Probe>();
  EXPECT_TRUE(element->Create(name, w, h, nullptr, 0));
  return element;
}

TEST(GuiElement, CreateChecksItsArguments) {
  Probe e;
  EXPECT_FALSE(e.Create("x", 5, -1, nullptr, 0)) << "negative height";
  EXPECT_FALSE(e.Create("", 5, 5, nullptr, 0));
  EXPECT_FALSE(e.Create(nullptr, 5, 5, nullptr, 0));
  EXPECT_FALSE(e.IsCreated());
  ASSERT_TRUE(e.Create("x", 0, 7, nullptr, 42));
  EXPECT_EQ(e.GetWidth(), 1) << "width 0 becomes 1";
  EXPECT_EQ(e.GetHeight(), 7);
  EXPECT_EQ(e.GetUserValue(), 42u);
  EXPECT_EQ(e.GetCreationRecord().lookKind, kLookPlain);
  EXPECT_FALSE(e.IsRealized()) << "realized only when added";
  // A second Create is refused and must leave the first name in place.
  EXPECT_FALSE(e.Create("again", 5, 5, nullptr, 0));
  EXPECT_STREQ(e.GetName(), "x");
  e.SetName(nullptr);
  EXPECT_STREQ(e.GetName(), "GUI") << "the class name";
  EXPECT_EQ(e.GetStyleFlags() & (kStyleVisible | kStyleUpdates | kStyleEnabled),
            kStyleVisible | kStyleUpdates | kStyleEnabled);
}

TEST(GuiElement, AddChildRefusesLoopsAndDuplicates) {
  auto root = Made("root");
  auto* mid = Made("mid").release();
  auto* leaf = Made("leaf").release();
  ASSERT_TRUE(root->AddChild(mid, 1, 2));
  ASSERT_TRUE(mid->AddChild(leaf, 3, 4));
  EXPECT_TRUE(leaf->IsRealized());
  // Screen coordinates add up along the parents: 1 + 3 = 4 and 2 + 4 = 6.
  EXPECT_EQ(leaf->GetScreenX(), 4);
  EXPECT_EQ(leaf->GetScreenY(), 6);

  // Lives on the stack, which is fine because adding it must fail and no parent may come to own
  // it.
  Probe uncreated;
  struct Case {
    GUI* parent;
    GUI* child;
    const char* what;
  } cases[] = {
      {mid, mid, "itself"},
      {leaf, mid, "an ancestor"},
      {leaf, root.get(), "the root"},
      {mid, leaf, "an existing child"},
      {root.get(), leaf, "a child of another element"},
      {root.get(), nullptr, "null"},
      {root.get(), &uncreated, "an element not created"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.parent->AddChild(c.child, 0, 0)) << c.what;
  }
  // The refused calls must leave the tree as it was; the count covers mid and leaf but not the
  // root itself.
  EXPECT_EQ(root->CountDescendants(root.get()), 2) << "nothing changed";
  EXPECT_EQ(mid->GetParent(), root.get());
  EXPECT_EQ(leaf->GetParent(), mid);
  EXPECT_EQ(root->GetNextChild(nullptr), mid);
  EXPECT_EQ(root->GetNextChild(mid), nullptr);
  // The second argument extends the search from direct children to all descendants.
  EXPECT_TRUE(root->HasChild(leaf, TRUE));
  EXPECT_FALSE(root->HasChild(leaf, FALSE));
  EXPECT_TRUE(leaf->IsDescendantOf(root.get()));
}

// Steps as the element applies them, one per update, and the update on
// which the movement finished.
struct Motion {
  std::vector<POINT> steps;
  std::vector<int> finished_at;
};

// Runs one movement to its end and returns the distance covered in each update. The curve is
// passed as a member function pointer, so one loop serves all of them.
Motion RunMove(BOOL (GUI::*move)(int32_t, int32_t, int32_t, BOOL), int32_t tx, int32_t ty, int32_t steps) {
  auto parent = Made("parent", 200, 200);
  auto* e = new Probe;
  e->Create("mover", 5, 5, nullptr, 0);
  parent->AddChild(e, 0, 0);
  EXPECT_TRUE((e->*move)(tx, ty, steps, FALSE));
  Motion motion;
  POINT last = e->GetPosition();
  // Bounded to ten updates, so that a movement that does not end makes the test fail instead of
  // hang.
  for (int i = 0; i < 10 && e->GetPendingMove(nullptr) > 0; ++i) {
    parent->UpdateTree(0.03f);
    POINT now = e->GetPosition();
    motion.steps.push_back(POINT{now.x - last.x, now.y - last.y});
    last = now;
  }
  // Copied because the parent deletes the mover when this function returns.
  motion.finished_at = e->finished_at;
  EXPECT_EQ(e->GetX(), tx);
  EXPECT_EQ(e->GetY(), ty);
  return motion;
}

std::vector<int32_t> Xs(const Motion& m) {
  std::vector<int32_t> xs;
  for (const POINT& p : m.steps) xs.push_back(p.x);
  return xs;
}

// Linear steps are the distance divided by the count, the remainder following as an extra step: 10
// in 3 gives 3, 3, 3 and 1. Accelerated, 12 + 25 + 37 = 74 leaves 26 of 100 for the last step;
// decelerated is the same in reverse. A zero step closes each queue, which is why even a move to
// the current position takes one update.
TEST(GuiElement, MovementQueuesTheStepsOfEachCurve) {
  struct Case {
    const char* name;
    BOOL (GUI::*move)(int32_t, int32_t, int32_t, BOOL);
    int32_t tx;
    int32_t steps;
    std::vector<int32_t> expected;
  } cases[] = {
      {"linear", &GUI::MoveLinear, 10, 3, {3, 3, 3, 1, 0}},
      {"linear without remainder", &GUI::MoveLinear, 9, 3, {3, 3, 3, 0}},
      {"accelerated", &GUI::MoveAccelerated, 100, 4, {12, 25, 37, 26, 0}},
      {"decelerated", &GUI::MoveDecelerated, 100, 4, {26, 37, 25, 12, 0}},
      {"to the current position", &GUI::MoveLinear, 0, 3, {0}},
  };
  for (const Case& c : cases) {
    Motion m = RunMove(c.move, c.tx, 0, c.steps);
    EXPECT_EQ(Xs(m), c.expected) << c.name;
    // Finishing is reported once per movement, not once per step.
    ASSERT_EQ(m.finished_at.size(), 1u) << c.name;
    EXPECT_EQ(m.finished_at[0], static_cast<int>(c.expected.size())) << c.name << ": finished on the last update";
  }
}

TEST(GuiElement, MovementEdgeCases) {
  auto e = Made("e");
  EXPECT_FALSE(e->MoveLinear(10, 0, 0, FALSE)) << "zero steps";
  EXPECT_EQ(e->GetPendingMove(nullptr), 0);
  // Ten pixels in two steps queue 5, 5 and the closing zero, so three entries.
  ASSERT_TRUE(e->MoveLinear(10, 0, 2, FALSE));
  // The appended part starts at x 10, where the queue ends, so it moves in y alone: 10, 10 and a
  // zero. That makes six entries in all.
  ASSERT_TRUE(e->MoveLinear(10, 20, 2, TRUE)) << "appended: starts where the queue ends";
  POINT end{};
  EXPECT_EQ(e->GetPendingMove(&end), 6);
  EXPECT_EQ(end.x, 10);
  EXPECT_EQ(end.y, 20);
  EXPECT_TRUE(e->IsMoving());
  // No update has run, so the element is still at 0 and the new queue is -2, -2 and a zero.
  ASSERT_TRUE(e->MoveLinear(-4, 0, 2, FALSE)) << "replaces the queue";
  EXPECT_EQ(e->GetPendingMove(&end), 3);
  EXPECT_EQ(end.x, -4);
}

TEST(GuiElement, PositionKeepsACoordinateGivenAs0x80000000) {
  auto e = Made("e");
  ASSERT_TRUE(e->SetPosition(30, 40));
  ASSERT_TRUE(e->SetPosition(static_cast<int32_t>(0x80000000u), 50));
  EXPECT_EQ(e->GetX(), 30);
  EXPECT_EQ(e->GetY(), 50);
  // The element has no parent, so its screen position and its own position are the same.
  ASSERT_TRUE(e->SetScreenPosition(7, kKeepCoordinate));
  EXPECT_EQ(e->GetX(), 7);
  EXPECT_EQ(e->GetY(), 50);
  EXPECT_FALSE(e->SetRect(5, 5, 5, 20)) << "no width";
  // The two corners may come in any order. From (20, 30) and (8, 10) the smaller values become the
  // position and the differences 12 and 20 the size.
  ASSERT_TRUE(e->SetRect(20, 30, 8, 10));
  EXPECT_EQ(e->GetX(), 8);
  EXPECT_EQ(e->GetY(), 10);
  EXPECT_EQ(e->GetWidth(), 12);
  EXPECT_EQ(e->GetHeight(), 20);
  ASSERT_TRUE(e->SetSize(0, 3));
  EXPECT_EQ(e->GetWidth(), 12) << "0 keeps the width";
  EXPECT_EQ(e->GetHeight(), 3);
}

TEST(GuiElement, RemoveChildWithDeleteLaterKeepsItUntilTheNextPass) {
  auto parent = Made("parent");
  bool deleted = false;
  auto* child = new Probe(&deleted);
  child->Create("child", 4, 4, nullptr, 0);
  ASSERT_TRUE(parent->AddChild(child, 0, 0));
  EXPECT_EQ(parent->RemoveChild(child, TRUE), child);
  EXPECT_EQ(child->GetParent(), nullptr);
  // The child may still be read here: it is detached but not yet deleted. OnDetach was told that
  // deletion follows.
  ASSERT_EQ(child->detached.size(), 1u);
  EXPECT_TRUE(child->detached[0]);
  EXPECT_FALSE(deleted) << "alive until the parent's next pass";
  // A second removal finds no child and returns null, so the element is not handed over for
  // deletion twice.
  EXPECT_EQ(parent->RemoveChild(child, TRUE), nullptr) << "no longer a child";
  parent->UpdateTree(0.03f);
  EXPECT_TRUE(deleted);
}

TEST(GuiElement, RemovedWithoutDeleteTheChildIsTheCallersAndAParentDeletesItsOwn) {
  bool kept_deleted = false;
  bool owned_deleted = false;
  auto* kept = new Probe(&kept_deleted);
  kept->Create("kept", 4, 4, nullptr, 0);
  auto* owned = new Probe(&owned_deleted);
  owned->Create("owned", 4, 4, nullptr, 0);
  {
    auto parent = Made("parent");
    ASSERT_TRUE(parent->AddChild(kept, 0, 0));
    ASSERT_TRUE(parent->AddChild(owned, 0, 0));
    // The pass that follows shows that the child was not put aside for deletion either.
    parent->RemoveChild(kept, FALSE);
    parent->UpdateTree(0.03f);
    EXPECT_FALSE(kept_deleted);
  }
  EXPECT_TRUE(owned_deleted) << "children die with their parent";
  EXPECT_FALSE(kept_deleted);
  delete kept;
}

// A parent that refuses every child (slot 22).
class RefusingParent : public GUI {
 public:
  // Makes AddChild fail for reasons that lie with the parent, while the element itself is created
  // and free to be added.
  BOOL CanAddChild(GUI*, int32_t, int32_t) override { return FALSE; }
};

TEST(GuiElement, AdoptChildAddsTheMadeElementAndDeletesItOtherwise) {
  auto parent = Made("parent");
  RefusingParent refusing;
  ASSERT_TRUE(refusing.Create("refusing", 10, 10, nullptr, 0));
  struct Case {
    GUI* parent;
    bool made;
    bool added;
    const char* what;
  } cases[] = {
      {parent.get(), true, true, "made and added"},
      {parent.get(), false, false, "creation fails"},
      {&refusing, true, false, "the parent refuses it"},
      {nullptr, true, false, "no parent"},
  };
  for (const Case& c : cases) {
    bool deleted = false;
    // AdoptChild first runs the creation function and then adds the element at (2, 3). Ownership
    // goes in with the unique_ptr, so the flag must read true in each row where null comes back.
    Probe* added = AdoptChild(
        c.parent, std::make_unique<Probe>(&deleted),
        [&](Probe& e) { return c.made && e.Create("child", 4, 4, nullptr, 0) != FALSE; }, 2, 3);
    EXPECT_EQ(added != nullptr, c.added) << c.what;
    EXPECT_EQ(deleted, !c.added) << c.what;
    if (added) {
      EXPECT_EQ(added->GetParent(), c.parent) << c.what;
      EXPECT_EQ(added->GetScreenX(), 2) << c.what;
      delete added;  // while the flag it writes lives
    }
  }
}

// The failure action decides what becomes of an element that was not added:
// deleted, kept by the parent it was given while it was made, or taken back
// by its pool; it is never called for an added element.
TEST(GuiElement, AdoptChildGivesAnElementItDidNotAddToTheFailureAction) {
  auto parent = Made("parent");
  auto other = Made("other");
  RefusingParent refusing;
  ASSERT_TRUE(refusing.Create("refusing", 10, 10, nullptr, 0));
  // Selects which failure action the switch below passes. The three are of different types, so
  // they cannot simply stand in the table.
  enum Action { kDelete, kUnlessParented, kToPool };
  struct Case {
    GUI* parent;
    bool made;
    bool parented_while_made;
    Action action;
    bool added;
    bool deleted;
    const char* what;
  } cases[] = {
      {parent.get(), true, false, kDelete, true, false, "added: no action"},
      {parent.get(), false, false, kDelete, false, true, "creation fails: deleted"},
      {&refusing, true, false, kDelete, false, true, "refused: deleted"},
      {parent.get(), true, true, kDelete, false, true, "has a parent: deleted all the same"},
      {parent.get(), true, true, kUnlessParented, false, false, "has a parent: its parent keeps it"},
      {parent.get(), false, false, kUnlessParented, false, true, "creation fails with no parent: deleted"},
      {parent.get(), true, false, kUnlessParented, true, false, "added: kept"},
      {&refusing, true, false, kToPool, false, false, "refused: back in its pool"},
      {nullptr, true, false, kToPool, false, false, "no parent: back in its pool"},
      {parent.get(), true, false, kToPool, true, false, "added: not pooled"},
  };
  for (const Case& c : cases) {
    bool deleted = false;
    std::vector<Probe*> pool;
    // A raw pointer, because who owns the element afterwards is what each row is about: its
    // parent, the pool or nobody.
    auto* child = new Probe(&deleted);
    auto create = [&](Probe& e) {
      if (!c.made || !e.Create("child", 4, 4, nullptr, 0)) return false;
      // With parented_while_made the element joins another parent during its creation. Adding it
      // to c.parent then has to fail, since an element that has a parent is refused.
      return !c.parented_while_made || other->AddChild(&e, 0, 0) != FALSE;
    };
    Probe* added = nullptr;
    switch (c.action) {
      case kDelete:
        added = AdoptChild(c.parent, child, create, DeleteElement{}, 2, 3);
        break;
      case kUnlessParented:
        added = AdoptChild(c.parent, child, create, DeleteUnlessParented{}, 2, 3);
        break;
      case kToPool:
        added = AdoptChild(c.parent, child, create, [&](Probe& e) { pool.push_back(&e); }, 2, 3);
        break;
    }
    EXPECT_EQ(added != nullptr, c.added) << c.what;
    EXPECT_EQ(deleted, c.deleted) << c.what;
    // The pool receives the element exactly once when it was not added, and not at all otherwise.
    EXPECT_EQ(pool.size(), c.action == kToPool && !c.added ? 1u : 0u) << c.what;
    if (added) {
      EXPECT_EQ(added->GetParent(), c.parent) << c.what;
    }
    if (!deleted && !added && c.parented_while_made) {
      EXPECT_EQ(child->GetParent(), other.get()) << c.what;
    }
    // What is left goes while the flag it writes lives.
    if (!deleted) delete child;
  }
}

TEST(GuiElement, AChildDeletedDirectlyLeavesItsParent) {
  auto parent = Made("parent");
  auto* child = Made("child").release();
  ASSERT_TRUE(parent->AddChild(child, 0, 0));
  // The parent visits the child once before the deletion, so the second pass runs on a parent that
  // has already worked with it.
  parent->UpdateTree(0.03f);
  delete child;
  EXPECT_EQ(parent->GetNextChild(nullptr), nullptr);
  parent->UpdateTree(0.03f);  // walks no stale pointer
}

TEST(GuiElement, FindElementAtPrefersTheTopmostVisibleEnabledChild) {
  auto root = Made("root", 100, 100);
  auto* under = Made("under", 50, 50).release();
  auto* over = Made("over", 50, 50).release();
  auto* hidden = Made("hidden", 50, 50).release();
  // under covers 0 to 49 in both directions and over covers 10 to 59, so (20, 20) lies in both and
  // (5, 5) in under. hidden covers both points and was added last, so it would win if invisible
  // elements counted.
  root->AddChild(under, 0, 0);
  root->AddChild(over, 10, 10);
  root->AddChild(hidden, 0, 0);
  hidden->Show(FALSE);
  POINT both{20, 20};
  POINT only_under{5, 5};
  POINT outside{150, 5};
  EXPECT_EQ(root->FindElementAt(&both, TRUE), over);
  EXPECT_EQ(root->FindElementAt(&only_under, TRUE), under);
  // With FALSE the children are not searched and the root answers for itself.
  EXPECT_EQ(root->FindElementAt(&both, FALSE), root.get());
  EXPECT_EQ(root->FindElementAt(&outside, TRUE), nullptr);
  over->Enable(FALSE);
  EXPECT_EQ(root->FindElementAt(&both, TRUE), under) << "disabled children take no mouse input";
  // Moved to the front while over is still disabled. over then takes input again, so the last
  // check rests on the order alone.
  under->BringToFront();
  over->Enable(TRUE);
  EXPECT_EQ(root->FindElementAt(&both, TRUE), under) << "brought to the front";
}

TEST(GuiElement, NotificationsGoToTheEventTargetElseTheParent) {
  auto parent = Made("parent");
  auto target = Made("target");
  auto* child = Made("child").release();
  parent->AddChild(child, 0, 0);
  // The child has no target of its own yet, so the parent receives this, and the 7 is the parent's
  // answer.
  EXPECT_EQ(child->Notify(96, 1, 2), 7);
  ASSERT_EQ(parent->notes.size(), 1u);
  EXPECT_EQ(parent->notes[0].sender, child);
  // The result is the target now in force. Naming the element itself changes nothing, so this is
  // still the parent; otherwise a notification would come back to its sender.
  EXPECT_EQ(child->SetEventTarget(child), parent.get()) << "itself is ignored";
  EXPECT_EQ(child->SetEventTarget(target.get()), target.get());
  child->OnLButton(3, 4, kButtonClick);
  ASSERT_EQ(target->notes.size(), 1u);
  EXPECT_EQ(target->notes[0].code, kNotifyLButton);
  EXPECT_EQ(target->notes[0].wparam, static_cast<WPARAM>(kButtonClick));
  // The position is packed with y in the high 16 bits and x in the low ones.
  EXPECT_EQ(target->notes[0].lparam, static_cast<LPARAM>(4 << 16 | 3));
  Probe lone;
  EXPECT_EQ(lone.Notify(33, 0, 0), 0) << "no target, no parent";
}

TEST(GuiElement, ClassRecordsChainToTheirBase) {
  auto e = Made("e");
  EXPECT_STREQ(e->GetTypeInfo()->className, "GUI");
  EXPECT_TRUE(e->IsKindOf(&GUI::kTypeInfo));
  // The records are linked by their base pointers, and the test for a kind follows that chain
  // upwards. So derived is a GUI, while GUI is not a derived.
  static const EngineTypeInfo derived = {"Derived", sizeof(GUI), &GUI::kTypeInfo};
  static const EngineTypeInfo other = {"Other", sizeof(GUI), nullptr};
  EXPECT_TRUE(TypeInfoIsKindOf(&derived, &GUI::kTypeInfo));
  EXPECT_FALSE(TypeInfoIsKindOf(&GUI::kTypeInfo, &derived));
  EXPECT_FALSE(TypeInfoIsKindOf(&derived, &other));
}


// Changes of the children made by a child during a pass: children that left
// the list are not visited (they may be deleted already), a child added is
// visited from the next pass on, and the order is the one the pass began
// with; the next pass sees the list as it is.
class Visited : public GUI {
 public:
  Visited(int id, std::vector<int>* log) : id_(id), log_(log) {}
  BOOL OnUpdate(float seconds) override {
    Visit();
    return GUI::OnUpdate(seconds);
  }
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override {
    Visit();
    return GUI::OnPaint(x, y, width, height);
  }
  std::function<void()> action;

 private:
  void Visit() {
    // Logged before the action runs, so the acting child appears in the log whatever it does to
    // the list.
    log_->push_back(id_);
    // Moved out of the member before it is called, so the change happens on one visit and the next
    // pass meets a list at rest. The running closure also no longer depends on the element.
    if (auto run = std::move(action)) run();
  }
  int id_;
  std::vector<int>* log_;
};

struct PassChange {
  const char* name;
  // Children are numbered in the order they are added, 0 to 3, with 4 as the spare; during and
  // next list these numbers as the two passes should visit them.
  int actor;  // the child whose visit makes the change
  // Given the parent, its four children and a spare parent.
  std::function<void(GUI* parent, Visited** children, GUI* other)> change;
  std::vector<int> during;
  std::vector<int> next;
};

// Lets the test framework print the case's name where it would otherwise dump the bytes of the
// structure.
void PrintTo(const PassChange& c, std::ostream* os) { *os << c.name; }

class ChangesDuringAPass : public ::testing::TestWithParam<std::tuple<PassChange, bool>> {};

TEST_P(ChangesDuringAPass, VisitOnlyTheChildrenStillThere) {
  const auto& [c, painting] = GetParam();
  std::vector<int> log;
  auto parent = Made("parent", 100, 100);
  auto other = Made("other", 100, 100);
  Visited* children[5] = {};
  for (int i = 0; i < 5; ++i) {
    children[i] = new Visited(i, &log);
    ASSERT_TRUE(children[i]->Create(("child" + std::to_string(i)).c_str(), 10, 10, nullptr, 0));
    // The fifth child stays outside the tree, for the change that adds one during a pass.
    if (i < 4) ASSERT_TRUE(parent->AddChild(children[i], 10 * i, 0));
  }
  // Owns the fifth child as long as no parent has it.
  std::unique_ptr<GUI> spare(children[4]);
  children[c.actor]->action = [&] { c.change(parent.get(), children, other.get()); };
  // Runs one pass, painting or updating, and returns a copy of the ids it visited; the log is
  // cleared first so that passes do not mix.
  auto pass = [&] {
    log.clear();
    if (painting) {
      parent->Repaint();
    } else {
      parent->UpdateTree(0.03f);
    }
    return log;
  };
  // Painting visits the parent itself (no id) through the base's OnPaint;
  // only the children log.
  EXPECT_EQ(pass(), c.during) << "the pass of the change";
  EXPECT_EQ(pass(), c.next) << "the pass after it";
  // Once the spare was added, the parent is its owner and deletes it.
  if (spare != nullptr && spare->GetParent() != nullptr) spare.release();
}

// Changes to siblings already visited show in the second list alone: when child 2 deletes child 0,
// the pass still reads 0, 1, 2, 3 and the next one 1, 2, 3.
const PassChange kPassChanges[] = {
    {"deletes_a_later_sibling", 0, [](GUI*, Visited** c, GUI*) { delete c[2]; }, {0, 1, 3}, {0, 1, 3}},
    {"removes_a_later_sibling_and_deletes_it", 0,
     [](GUI* p, Visited** c, GUI*) {
       p->RemoveChild(c[2], FALSE);
       delete c[2];
     },
     {0, 1, 3}, {0, 1, 3}},
    {"removes_a_later_sibling_to_delete_later", 0, [](GUI* p, Visited** c, GUI*) { p->RemoveChild(c[2], TRUE); },
     {0, 1, 3}, {0, 1, 3}},
    {"deletes_an_earlier_sibling", 2, [](GUI*, Visited** c, GUI*) { delete c[0]; }, {0, 1, 2, 3}, {1, 2, 3}},
    {"deletes_every_later_sibling", 1,
     [](GUI*, Visited** c, GUI*) {
       // Both children behind the actor go, so the pass must end after 1 without touching either
       // pointer.
       delete c[3];
       delete c[2];
     },
     {0, 1}, {0, 1}},
    {"adds_a_sibling", 1, [](GUI* p, Visited** c, GUI*) { p->AddChild(c[4], 0, 0); }, {0, 1, 2, 3}, {0, 1, 2, 3, 4}},
    {"brings_a_later_sibling_to_the_front", 0, [](GUI*, Visited** c, GUI*) { c[1]->BringToFront(); },
     {0, 1, 2, 3}, {0, 2, 3, 1}},
    {"moves_a_later_sibling_to_another_parent", 0,
     [](GUI*, Visited** c, GUI* other) {
       // The child lives on under the other parent, but it is no longer this parent's, and the
       // pass does not follow it there.
       c[2]->RemoveFromParent(FALSE);
       other->AddChild(c[2], 0, 0);
     },
     {0, 1, 3}, {0, 1, 3}},
    {"takes_a_later_sibling_out_and_back", 0,
     [](GUI* p, Visited** c, GUI*) {
       // Back in the list before its turn, child 2 counts as still there and is visited in its old
       // place. The next pass finds it at the end, where AddChild put it: 0, 1, 3, 2.
       c[2]->RemoveFromParent(FALSE);
       p->AddChild(c[2], 0, 0);
     },
     {0, 1, 2, 3}, {0, 1, 3, 2}},
    {"removes_all_children", 1, [](GUI* p, Visited**, GUI*) { p->RemoveAllChildren(TRUE); }, {0, 1}, {}},
};
// Every change runs twice, in an updating and in a painting pass, as both must obey the same
// rules.
INSTANTIATE_TEST_SUITE_P(GuiElement, ChangesDuringAPass,
                         ::testing::Combine(::testing::ValuesIn(kPassChanges), ::testing::Bool()),
                         [](const auto& info) {
                           // The names are made of letters, digits and underscores, which the test
                           // framework requires of parameterized names.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_painting" : "_updating");
                         });


// The update pass leaves out what has no work (no update of its own, no look
// that plays, no moves); what gets work again, from outside or from another
// element's update during a pass, is updated as if every element had been
// visited all along. The tree: root > holder > a, b, with an element whose
// own update runs `action` before the holder ("before") or after it.
class Acting : public GUI {
 public:
  BOOL OnUpdate(float seconds) override {
    // Runs once, ahead of the base class's update, and is taken out of the member first so that
    // later passes do not repeat it.
    if (auto run = std::move(action)) run();
    return GUI::OnUpdate(seconds);
  }
  std::function<void()> action;
};

struct QuietTree {
  QuietTree() {
    EXPECT_TRUE(root.Create("root", 200, 200, nullptr, 0));
    for (GUI** e : {&holder, &a, &b}) {
      *e = new GUI;
      EXPECT_TRUE((*e)->Create("plain", 10, 10, nullptr, 0));
    }
    for (Acting** e : {&before, &after}) {
      *e = new Acting;
      EXPECT_TRUE((*e)->Create("acting", 10, 10, nullptr, 0));
    }
    // Children are updated in the order they were added, so before runs ahead of the holder with a
    // and b, and after runs behind them. The cases below depend on this order.
    EXPECT_TRUE(root.AddChild(before, 0, 0));
    EXPECT_TRUE(root.AddChild(holder, 0, 0));
    EXPECT_TRUE(root.AddChild(after, 0, 0));
    EXPECT_TRUE(holder->AddChild(a, 0, 0));
    EXPECT_TRUE(holder->AddChild(b, 0, 0));
    // The passes give the elements time to settle, so that a case begins with elements that have
    // no work and may be left out.
    Passes(3);  // everything at rest
  }
  void Passes(int n) {
    for (int i = 0; i < n; ++i) root.UpdateTree(0.03f);
  }
  GUI root;
  GUI* holder = nullptr;
  GUI* a = nullptr;
  GUI* b = nullptr;
  Acting* before = nullptr;
  Acting* after = nullptr;
  // Set by a case that adds an element; the root's tree owns it then.
  GUI* added = nullptr;
};

struct WakeCase {
  const char* name;
  std::function<void(QuietTree&)> change;
  int passes;
  // Positions of a and b (x) after the change and that many passes; of the
  // added element too when there is one.
  int32_t ax, bx, added_x;
};

void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }

class WorkAfterRest : public ::testing::TestWithParam<WakeCase> {};

TEST_P(WorkAfterRest, IsDoneAsIfEveryElementWereVisited) {
  const WakeCase& c = GetParam();
  QuietTree tree;
  c.change(tree);
  tree.Passes(c.passes);
  EXPECT_EQ(tree.a->GetX(), c.ax);
  // Null when the case had b deleted or removed; reading its position would then use a dead
  // element.
  if (tree.b != nullptr) {
    EXPECT_EQ(tree.b->GetX(), c.bx);
  }
  if (tree.added != nullptr) {
    EXPECT_EQ(tree.added->GetX(), c.added_x);
  }
}

// Each move covers 40 pixels in 4 steps unless noted, so 10 per pass: two passes bring a to 20.
const WakeCase kWakeCases[] = {
    {"a_move_queued_from_outside", [](QuietTree& t) { t.a->MoveLinear(40, 0, 4, FALSE); }, 2, 20, 0, 0},
    {"a_second_move_after_the_first_ended",
     [](QuietTree& t) {
       // Two steps of 20 and the closing zero take three passes; the other two leave a at rest
       // again. The way back starts at 40, and one pass of -20 gives 20.
       t.a->MoveLinear(40, 0, 2, FALSE);
       t.Passes(5);
       t.a->MoveLinear(0, 0, 2, FALSE);
     },
     1, 20, 0, 0},
    // The mover was passed over already in that pass: its steps begin with
    // the next one.
    {"queued_by_a_later_element_during_the_pass",
     [](QuietTree& t) { t.after->action = [&t] { t.a->MoveLinear(40, 0, 4, FALSE); }; }, 2, 10, 0, 0},
    // The mover comes later in that pass: its first step is in it.
    {"queued_by_an_earlier_element_during_the_pass",
     [](QuietTree& t) { t.before->action = [&t] { t.b->MoveLinear(40, 0, 4, FALSE); }; }, 2, 0, 20, 0},
    {"a_mover_deleted_by_an_earlier_element_during_the_pass",
     [](QuietTree& t) {
       // Both have work when b is deleted ahead of its turn. The pass must skip b and still carry
       // a on, which reaches 40 in four passes.
       t.a->MoveLinear(40, 0, 4, FALSE);
       t.b->MoveLinear(40, 0, 4, FALSE);
       t.before->action = [&t] {
         delete t.b;
         t.b = nullptr;
       };
     },
     4, 40, 0, 0},
    {"a_mover_removed_to_delete_later_during_the_pass",
     [](QuietTree& t) {
       t.b->MoveLinear(40, 0, 4, FALSE);
       t.before->action = [&t] {
         // b is still alive after this but no longer in the tree. The move for a is queued before
         // the holder's turn, so its first step falls in this same pass and four passes complete
         // it.
         t.holder->RemoveChild(t.b, TRUE);
         t.b = nullptr;
         t.a->MoveLinear(40, 0, 4, FALSE);
       };
     },
     4, 40, 0, 0},
    {"a_mover_added_during_the_pass",
     [](QuietTree& t) {
       t.after->action = [&t] {
         t.added = new GUI;
         EXPECT_TRUE(t.added->Create("added", 10, 10, nullptr, 0));
         // Queued before the element has a parent; the steps must survive being added.
         t.added->MoveLinear(40, 0, 4, FALSE);
         // a was passed over already in this pass, so the new element moves from the second pass
         // on: two steps of 10 in three passes.
         EXPECT_TRUE(t.a->AddChild(t.added, 0, 0));
       };
     },
     3, 0, 0, 20},
};
INSTANTIATE_TEST_SUITE_P(GuiElement, WorkAfterRest, ::testing::ValuesIn(kWakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A button rests while no auto-repeat is held; a class derived from it with
// an update of its own is never left out.
TEST(GuiElement, AnOwnUpdateThatRestsStaysForItsDerivedClass) {
  // Inherits the button's update but counts its own calls, so a pass that judged it by its base
  // class alone would leave it out and the count would fall short.
  struct Counting : uiButton {
    BOOL OnUpdate(float seconds) override {
      ++updates;
      return uiButton::OnUpdate(seconds);
    }
    int updates = 0;
  };
  GUI root;
  ASSERT_TRUE(root.Create("root", 100, 100, nullptr, 0));
  auto* counting = new Counting;
  // The cast makes the call use the Create declared by GUI, whatever uiButton declares under that
  // name.
  ASSERT_TRUE(static_cast<GUI*>(counting)->Create("counting", 10, 10, nullptr, 0));
  ASSERT_TRUE(root.AddChild(counting, 0, 0));
  for (int i = 0; i < 5; ++i) root.UpdateTree(0.03f);
  // One call per pass, though the button below it has nothing to repeat.
  EXPECT_EQ(counting->updates, 5);
}

}  // namespace
}  // namespace engine
