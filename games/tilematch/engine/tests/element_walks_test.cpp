// Which elements the walks leave out. The update walk: one without work (no
// update of its own, no look with plays remaining, no queued moves) is not
// visited, and what gets work again, from outside or from another element's
// update during a walk, is updated as if every element had been visited all
// along. The paint walk: a hidden element with a clean look is not visited,
// and one shown or made dirty is painted or redrawn as before.
#include "tilematch/engine/controls/controls.h"
#include "tilematch/engine/gui/gui.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

namespace tilematch::engine {
namespace {

// No update of its own; counts its ends and can be given a look.
class RestingProbe : public GUI {
 public:
  void OnAnimationEnd() override { ++animationEnds; }
  void OnMoveFinished() override { ++movesFinished; }
  // A look of `frames` frames without delays, from the frame pool.
  void GiveLook(int frames) {
    AnimationState* look = props()->MakeLook();
    for (int i = 0; i < frames; ++i) {
      AnimationFrameView* view = AnimationFramePool::Acquire();
      *view = AnimationFrameView{nullptr, 0, 0, 10, 10, 255, 0, 0, 0, 0};
      look->AddFrame(view);
    }
  }
  // A step put into the record behind the walk's back (no WantUpdates):
  // taken only when the walk visits the element anyway.
  void SlipInAStep(int32_t dx) { props()->moves.emplace_back(dx, 0); }
  int animationEnds = 0;
  int movesFinished = 0;
};

// An update of its own that runs `action` once.
class ActingElement : public GUI {
 public:
  BOOL OnUpdate(float time) override {
    if (auto run = std::move(action)) run();
    return GUI::OnUpdate(time);
  }
  std::function<void()> action;
};

// root > before, holder > (a, b), after; walked in that order.
struct RestingTree {
  RestingTree() {
    EXPECT_TRUE(root.Create("root", 200, 200, nullptr, 0));
    for (RestingProbe** e : {&holder, &a, &b}) {
      *e = new RestingProbe;
      EXPECT_TRUE((*e)->Create("plain", 10, 10, nullptr, 0));
    }
    for (ActingElement** e : {&before, &after}) {
      *e = new ActingElement;
      EXPECT_TRUE((*e)->Create("acting", 10, 10, nullptr, 0));
    }
    a->GiveLook(3);
    EXPECT_TRUE(root.AddChild(before, 0, 0));
    EXPECT_TRUE(root.AddChild(holder, 0, 0));
    EXPECT_TRUE(root.AddChild(after, 0, 0));
    EXPECT_TRUE(holder->AddChild(a, 0, 0));
    EXPECT_TRUE(holder->AddChild(b, 0, 0));
    Walks(3);  // everything at rest
  }
  void Walks(int n) {
    for (int i = 0; i < n; ++i) root.UpdateTree(0.03f);
  }
  GUI root;
  RestingProbe* holder = nullptr;
  RestingProbe* a = nullptr;
  RestingProbe* b = nullptr;
  ActingElement* before = nullptr;
  ActingElement* after = nullptr;
  RestingProbe* added = nullptr;
};

struct WalkWakeCase {
  const char* name;
  std::function<void(RestingTree&)> change;
  int walks;
  // After the change and that many walks: the x of a and b (and of the
  // added element when there is one), a's finished moves and animation ends.
  int32_t ax, bx, addedX;
  int aMovesFinished, aAnimationEnds;
};

void PrintTo(const WalkWakeCase& c, std::ostream* os) { *os << c.name; }

class WorkAfterRest : public ::testing::TestWithParam<WalkWakeCase> {};

TEST_P(WorkAfterRest, IsDoneAsIfEveryElementWereVisited) {
  const WalkWakeCase& c = GetParam();
  RestingTree tree;
  c.change(tree);
  tree.Walks(c.walks);
  EXPECT_EQ(tree.a->GetX(), c.ax);
  if (tree.b != nullptr) {
    EXPECT_EQ(tree.b->GetX(), c.bx);
  }
  if (tree.added != nullptr) {
    EXPECT_EQ(tree.added->GetX(), c.addedX);
  }
  EXPECT_EQ(tree.a->movesFinished, c.aMovesFinished);
  EXPECT_EQ(tree.a->animationEnds, c.aAnimationEnds);
}

const WalkWakeCase kWalkWakeCases[] = {
    // Work starts.
    {"a_move_queued_from_outside", [](RestingTree& t) { t.a->MoveLinear(40, 0, 4, FALSE); }, 2, 20, 0, 0, 0, 0},
    {"a_look_played_from_outside", [](RestingTree& t) { t.a->PlayAnimation(1, 1, FALSE); }, 3, 0, 0, 0, 0, 1},
    {"a_look_played_through_its_state", [](RestingTree& t) { t.a->GetAnimationState()->Play(1, 1, FALSE); }, 3, 0,
     0, 0, 0, 1},
    // The mover was passed over already in that walk: its steps begin with
    // the next one.
    {"queued_by_a_later_element_during_the_walk",
     [](RestingTree& t) { t.after->action = [&t] { t.a->MoveLinear(40, 0, 4, FALSE); }; }, 2, 10, 0, 0, 0, 0},
    // The mover comes later in that walk: its first step is in it.
    {"queued_by_an_earlier_element_during_the_walk",
     [](RestingTree& t) { t.before->action = [&t] { t.b->MoveLinear(40, 0, 4, FALSE); }; }, 2, 0, 20, 0, 0, 0},
    {"played_by_an_earlier_element_during_the_walk",
     [](RestingTree& t) { t.before->action = [&t] { t.a->PlayAnimation(1, 1, FALSE); }; }, 3, 0, 0, 0, 0, 1},
    // Work ends, and starts again after a rest.
    {"a_move_ends_and_is_reported_once",
     [](RestingTree& t) {
       t.a->MoveLinear(40, 0, 2, FALSE);
       t.Walks(6);
     },
     0, 40, 0, 0, 1, 0},
    {"a_second_move_after_the_first_ended",
     [](RestingTree& t) {
       t.a->MoveLinear(40, 0, 2, FALSE);
       t.Walks(5);
       t.a->MoveLinear(0, 0, 2, FALSE);
     },
     1, 20, 0, 0, 1, 0},
    {"a_second_play_after_the_first_ended",
     [](RestingTree& t) {
       t.a->PlayAnimation(1, 1, FALSE);
       t.Walks(5);
       t.a->PlayAnimation(1, 1, FALSE);
     },
     3, 0, 0, 0, 0, 2},
    // Hidden and shown: the walk does not look at visibility.
    {"hidden_by_an_earlier_element_while_it_moves",
     [](RestingTree& t) {
       t.b->MoveLinear(40, 0, 4, FALSE);
       t.before->action = [&t] { t.b->Show(FALSE); };
     },
     2, 0, 20, 0, 0, 0},
    {"given_a_move_while_hidden_and_shown_during_the_walk",
     [](RestingTree& t) {
       t.b->Show(FALSE);
       t.b->MoveLinear(40, 0, 4, FALSE);
       t.before->action = [&t] { t.b->Show(TRUE); };
     },
     2, 0, 20, 0, 0, 0},
    // Updates turned off and on: off stops the work, on takes it up again.
    {"updates_turned_off_during_the_walk_and_on_later",
     [](RestingTree& t) {
       t.b->MoveLinear(40, 0, 4, FALSE);
       t.before->action = [&t] { t.b->SetUpdating(FALSE); };
       t.Walks(3);
       t.b->SetUpdating(TRUE);
     },
     2, 0, 20, 0, 0, 0},
    {"a_holder_turned_off_keeps_its_children_waiting",
     [](RestingTree& t) {
       t.holder->SetUpdating(FALSE);
       t.a->MoveLinear(40, 0, 4, FALSE);
       t.Walks(3);
       t.holder->SetUpdating(TRUE);
     },
     2, 20, 0, 0, 0, 0},
    // Removed and added.
    {"a_mover_deleted_by_an_earlier_element_during_the_walk",
     [](RestingTree& t) {
       t.a->MoveLinear(40, 0, 4, FALSE);
       t.b->MoveLinear(40, 0, 4, FALSE);
       t.before->action = [&t] {
         delete t.b;
         t.b = nullptr;
       };
     },
     4, 40, 0, 0, 0, 0},
    {"a_mover_released_by_an_earlier_element_during_the_walk",
     [](RestingTree& t) {
       t.b->MoveLinear(40, 0, 4, FALSE);
       t.before->action = [&t] {
         t.holder->RemoveChild(t.b, FALSE);
         delete t.b;
         t.b = nullptr;
         t.a->MoveLinear(40, 0, 4, FALSE);
       };
     },
     4, 40, 0, 0, 0, 0},
    {"a_mover_moved_to_a_later_parent_during_the_walk",
     [](RestingTree& t) {
       t.b->MoveLinear(40, 0, 4, FALSE);
       t.before->action = [&t] {
         t.holder->RemoveChild(t.b, FALSE);
         EXPECT_TRUE(t.after->AddChild(t.b, 0, 0));
       };
     },
     2, 0, 20, 0, 0, 0},
    {"a_mover_added_during_the_walk_under_a_resting_element",
     [](RestingTree& t) {
       t.after->action = [&t] {
         t.added = new RestingProbe;
         EXPECT_TRUE(t.added->Create("added", 10, 10, nullptr, 0));
         t.added->MoveLinear(40, 0, 4, FALSE);
         EXPECT_TRUE(t.a->AddChild(t.added, 0, 0));
       };
     },
     3, 0, 0, 20, 0, 0},
    {"a_resting_subtree_moved_under_another",
     [](RestingTree& t) {
       t.holder->RemoveChild(t.a, FALSE);
       EXPECT_TRUE(t.after->AddChild(t.a, 0, 0));
       t.a->MoveLinear(40, 0, 4, FALSE);
     },
     2, 20, 0, 0, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(UpdateWalk, WorkAfterRest, ::testing::ValuesIn(kWalkWakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An element without work is not visited, one with a look still playing is:
// a step slipped into the record behind the walk's back shows which.
TEST(UpdateWalk, OnlyElementsWithWorkAreVisited) {
  RestingTree tree;
  tree.a->PlayAnimation(100, 1, FALSE);
  tree.Walks(1);
  tree.a->SlipInAStep(5);
  tree.b->SlipInAStep(5);
  tree.Walks(2);
  EXPECT_EQ(tree.a->GetX(), 5) << "visited for its look";
  EXPECT_EQ(tree.b->GetX(), 0) << "at rest, left out";
}

// A button rests while it has no auto-repeat and is visited again when it
// gets one (its holder, on the way to it, shows which); a class derived from
// it with an update of its own is never left out.
TEST(UpdateWalk, AButtonRestsWithoutAutoRepeat) {
  struct Counting : uiButton {
    BOOL OnUpdate(float time) override {
      ++updates;
      return uiButton::OnUpdate(time);
    }
    int updates = 0;
  };
  GUI root;
  ASSERT_TRUE(root.Create("root", 100, 100, nullptr, 0));
  auto* holder = new RestingProbe;
  auto* button = new uiButton;
  auto* counting = new Counting;
  ASSERT_TRUE(holder->Create("holder", 50, 50, nullptr, 0));
  ASSERT_TRUE(static_cast<GUI*>(button)->Create("button", 10, 10, nullptr, 0));
  ASSERT_TRUE(static_cast<GUI*>(counting)->Create("counting", 10, 10, nullptr, 0));
  ASSERT_TRUE(root.AddChild(holder, 0, 0));
  ASSERT_TRUE(holder->AddChild(button, 0, 0));
  ASSERT_TRUE(root.AddChild(counting, 0, 0));
  for (int i = 0; i < 5; ++i) root.UpdateTree(0.03f);
  EXPECT_EQ(counting->updates, 5);
  holder->SlipInAStep(5);
  root.UpdateTree(0.03f);
  EXPECT_EQ(holder->GetX(), 0) << "the button at rest";
  button->SetAutoRepeat(TRUE);
  root.UpdateTree(0.03f);
  EXPECT_EQ(holder->GetX(), 5) << "on the way to the button again";
}

// Counts its paints; an `action` runs once from its paint.
class PaintProbe : public GUI {
 public:
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override {
    ++paints;
    if (auto run = std::move(action)) run();
    return GUI::OnPaint(x, y, width, height);
  }
  int paints = 0;
  std::function<void()> action;
};

// root > before, holder > (a, b), after; painted in that order.
struct PaintedTree {
  PaintedTree() {
    EXPECT_TRUE(root.Create("root", 200, 200, nullptr, 0));
    for (PaintProbe** e : {&before, &holder, &a, &b, &after}) {
      *e = new PaintProbe;
      EXPECT_TRUE((*e)->Create("painted", 10, 10, nullptr, 0));
    }
    EXPECT_TRUE(root.AddChild(before, 0, 0));
    EXPECT_TRUE(root.AddChild(holder, 0, 0));
    EXPECT_TRUE(root.AddChild(after, 0, 0));
    EXPECT_TRUE(holder->AddChild(a, 0, 0));
    EXPECT_TRUE(holder->AddChild(b, 0, 0));
    Walks(2);
  }
  void Walks(int n) {
    for (int i = 0; i < n; ++i) root.PaintTree();
  }
  // Hides `e` and lets a walk redraw it, then forgets the paints so far.
  void HideAndSettle(PaintProbe* e) {
    e->Show(FALSE);
    Walks(2);
    for (PaintProbe* p : {a, b}) p->paints = 0;
  }
  GUI root;
  PaintProbe* before = nullptr;
  PaintProbe* holder = nullptr;
  PaintProbe* a = nullptr;
  PaintProbe* b = nullptr;
  PaintProbe* after = nullptr;
  PaintProbe* added = nullptr;
};

struct PaintCase {
  const char* name;
  std::function<void(PaintedTree&)> change;
  int walks;
  // After the change and that many walks: the paints of a and b (and of the
  // added element when there is one) since the change, and whether b's look
  // still waits to be redrawn.
  int aPaints, bPaints, addedPaints;
  bool bDirty;
};

void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class PaintAfterRest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintAfterRest, IsDoneAsIfEveryElementWereVisited) {
  const PaintCase& c = GetParam();
  PaintedTree tree;
  for (PaintProbe* p : {tree.a, tree.b}) p->paints = 0;
  c.change(tree);
  tree.Walks(c.walks);
  EXPECT_EQ(tree.a->paints, c.aPaints);
  if (tree.b != nullptr) {
    EXPECT_EQ(tree.b->paints, c.bPaints);
    EXPECT_EQ(tree.b->NeedsRedraw() != FALSE, c.bDirty);
  }
  if (tree.added != nullptr) {
    EXPECT_EQ(tree.added->paints, c.addedPaints);
  }
}

const PaintCase kPaintCases[] = {
    {"shown_elements_are_painted_every_walk", [](PaintedTree&) {}, 3, 3, 3, 0, false},
    {"hidden_it_is_redrawn_once_and_not_painted", [](PaintedTree& t) { t.b->Show(FALSE); }, 3, 3, 0, 0, false},
    {"shown_again_from_outside",
     [](PaintedTree& t) {
       t.HideAndSettle(t.b);
       t.b->Show(TRUE);
     },
     2, 2, 2, 0, false},
    {"made_dirty_while_hidden_it_is_redrawn",
     [](PaintedTree& t) {
       t.HideAndSettle(t.b);
       t.b->Invalidate(nullptr, FALSE);
     },
     1, 1, 0, 0, false},
    // b comes later in that walk: it is painted in it.
    {"shown_by_an_earlier_element_during_the_walk",
     [](PaintedTree& t) {
       t.HideAndSettle(t.b);
       t.before->action = [&t] { t.b->Show(TRUE); };
     },
     1, 1, 1, 0, false},
    // a was passed over already in that walk: it is painted from the next.
    {"shown_by_a_later_element_during_the_walk",
     [](PaintedTree& t) {
       t.HideAndSettle(t.a);
       t.after->action = [&t] { t.a->Show(TRUE); };
     },
     2, 1, 2, 0, false},
    {"hidden_by_an_earlier_element_during_the_walk",
     [](PaintedTree& t) { t.before->action = [&t] { t.b->Show(FALSE); }; }, 2, 2, 0, 0, false},
    {"made_dirty_while_hidden_by_an_earlier_element_during_the_walk",
     [](PaintedTree& t) {
       t.HideAndSettle(t.b);
       t.before->action = [&t] { t.b->Invalidate(nullptr, FALSE); };
     },
     1, 1, 0, 0, false},
    {"a_hidden_holder_shown_again",
     [](PaintedTree& t) {
       t.HideAndSettle(t.holder);
       t.holder->Show(TRUE);
     },
     1, 1, 1, 0, false},
    {"a_hidden_element_deleted_by_an_earlier_element_during_the_walk",
     [](PaintedTree& t) {
       t.HideAndSettle(t.b);
       t.before->action = [&t] {
         delete t.b;
         t.b = nullptr;
       };
     },
     2, 2, 0, 0, false},
    {"added_hidden_and_shown_later",
     [](PaintedTree& t) {
       t.added = new PaintProbe;
       EXPECT_TRUE(t.added->Create("added", 10, 10, nullptr, 0));
       t.added->Show(FALSE);
       EXPECT_TRUE(t.holder->AddChild(t.added, 0, 0));
       t.Walks(2);
       t.added->Show(TRUE);
     },
     1, 3, 3, 1, false},
    // The holder's list is made when its walk begins, after the addition.
    {"added_during_the_walk_by_an_earlier_element",
     [](PaintedTree& t) {
       t.before->action = [&t] {
         t.added = new PaintProbe;
         EXPECT_TRUE(t.added->Create("added", 10, 10, nullptr, 0));
         EXPECT_TRUE(t.holder->AddChild(t.added, 0, 0));
       };
     },
     2, 2, 2, 2, false},
    {"a_hidden_element_moved_under_another_and_shown",
     [](PaintedTree& t) {
       t.HideAndSettle(t.b);
       t.holder->RemoveChild(t.b, FALSE);
       EXPECT_TRUE(t.after->AddChild(t.b, 0, 0));
       t.Walks(1);
       t.b->Show(TRUE);
     },
     1, 2, 1, 0, false},
};
INSTANTIATE_TEST_SUITE_P(PaintWalk, PaintAfterRest, ::testing::ValuesIn(kPaintCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tilematch::engine
