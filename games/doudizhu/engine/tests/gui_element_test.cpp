/*
 * Builds small trees of elements and drives them as the window and frame loop would: a mouse
 * message is stored and dispatched to the element under its point, UpdateTree advances drags and
 * queued moves, and Repaint queues looks on the main scene. Recording subclasses turn the calls
 * that reach an element into text, so that tests can compare their order as well as their
 * arguments. The elements share one global UiState with the root, hover, focus and button roles,
 * which the fixtures reset around each test. Parents delete their children, while elements removed
 * for later deletion stay alive until FlushDeletedElements, which has to follow the walk.
 */
#include "doudizhu/engine/gui/gui.h"

#include "child_process.h"
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/engine/scene/scene_canvas.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "image_fixture.h"
#include "shell_fixture.h"
#include "platform/kernel/path.h"
#include "platform/user/messages.h"
#include "platform/user/modal.h"
#include "platform/user/winuser.h"
#include "test_folder.h"
#include "test_window.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace doudizhu::engine {
namespace {

// Records the calls that reach it as "name slot args".
class Probe : public GUI {
 public:
  // The log is borrowed from the fixture and shared by its elements, so calls to different
  // elements end up in one common order.
  explicit Probe(std::vector<std::string>* log) : log_(log) {}
  void OnLButton(int32_t x, int32_t y, int32_t state) override {
    // Recording comes before the base call, so an element's own entry stands ahead of the
    // notification that follows from it.
    Record("L", x, y, state);
    GUI::OnLButton(x, y, state);
  }
  void OnDragEnd() override {
    Record("dragend", 0, 0, 0);
    GUI::OnDragEnd();
  }
  void OnMoveFinished() override {
    Record("finished", GetPosition().x, GetPosition().y, 0);
    GUI::OnMoveFinished();
  }
  void OnNotify(GUI* sender, int32_t code, WPARAM wparam, LPARAM) override {
    // The receiver's name is put in front by Record and the sender's stands after "notify": "root
    // notify a 7127,4,0" is a telling the root.
    Record(std::string("notify ") + sender->GetName(), code, static_cast<int32_t>(wparam), 0);
  }
  void OnMouseEnter() override { Record("enter", 0, 0, 0); }
  void OnMouseLeave() override { Record("leave", 0, 0, 0); }

  std::vector<std::string>* log_;

 private:
  void Record(const std::string& what, int32_t a, int32_t b, int32_t c) {
    log_->push_back(std::string(GetName()) + " " + what + " " + std::to_string(a) + "," + std::to_string(b) +
                    "," + std::to_string(c));
  }
};

// Packs a point as mouse messages carry it, y in the upper 16 bits and x in the lower. The mask
// keeps the sign bits of a negative x out of y.
LPARAM At(int x, int y) { return static_cast<LPARAM>((y << 16) | (x & 0xFFFF)); }

// Sends a message as the window procedure does: stored, then dispatched to
// the element under the point.
void Send(UINT message, int x, int y) {
  // The lookup below takes its point from the stored message, so the message must be set first.
  SetCurrentMessage(message, 0, At(x, y));
  GUI* target = FindElementAtPoint(nullptr);
  ASSERT_NE(target, nullptr);
  target->DispatchMouse();
}

// A root of 200 x 100 with two children "a" at (10, 10) and "b" at (100, 10),
// each 50 x 50, notifications to the root.
class GuiTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // UiState outlives a test, and a role left in it would point at an element that is already
    // deleted.
    GetUiState() = UiState{};
    root_ = std::make_unique<Probe>(&log_);
    ASSERT_TRUE(root_->Create("root", 200, 100, nullptr, nullptr));
    // Send searches from this root, so it must be set before the first message.
    SetRootElement(root_.get());
    a_ = Make("a", 50, 50);
    b_ = Make("b", 50, 50);
    ASSERT_TRUE(root_->AddChild(a_, 10, 10));
    ASSERT_TRUE(root_->AddChild(b_, 100, 10));
  }
  void TearDown() override {
    // Deleting the root takes its attached children along, and the flush deletes what tests
    // removed for later. Only after both can the live count be 0, which makes this a leak check
    // for each test of the fixture.
    root_.reset();
    FlushDeletedElements();
    EXPECT_EQ(GetLiveGuiCount(), 0);
    GetUiState() = UiState{};
  }
  // The caller owns the new element until AddChild hands it to a parent.
  Probe* Make(const char* name, int32_t w, int32_t h) {
    auto* element = new Probe(&log_);
    EXPECT_TRUE(element->Create(name, w, h, nullptr, nullptr));
    return element;
  }
  // Returns the log and leaves it empty, so that a test can drop the calls of its preparation and
  // compare just those of the next step.
  std::vector<std::string> Take() { return std::exchange(log_, {}); }

  std::vector<std::string> log_;
  std::unique_ptr<Probe> root_;
  Probe* a_ = nullptr;
  Probe* b_ = nullptr;
};

TEST(GuiCreateTest, SizesAndNames) {
  struct Case {
    const char* name;
    int32_t w, h;
    int created;
  };
  // Width and height must be positive and the name must not be null, but it may be empty.
  for (const Case& c : {Case{"x", 0, 10, 0}, Case{"x", 10, -1, 0}, Case{nullptr, 10, 10, 0}, Case{"", 10, 10, 1},
                        Case{"x", 1, 1, 1}}) {
    GUI element;
    EXPECT_EQ(element.Create(c.name, c.w, c.h, nullptr, nullptr), c.created) << c.w << "x" << c.h;
    EXPECT_EQ(element.IsCreated(), c.created);
    if (c.created) {
      // An element can be created only once; a second Create is refused.
      EXPECT_EQ(element.Create("again", 5, 5, nullptr, nullptr), 0);
    }
  }
  EXPECT_EQ(GetLiveGuiCount(), 0);
  GUI named;
  std::string long_name(100, 'n');
  named.SetName(long_name.c_str());
  // A name is cut to 64 bytes, so 100 letters leave the first 64.
  EXPECT_EQ(std::string(named.GetName()), long_name.substr(0, 64));
  EXPECT_TRUE(named.IsKindOf(GUI::StaticTypeInfo()));
  EXPECT_STREQ(named.GetTypeInfo()->className, "GUI");
}

TEST(GuiCreateTest, StyleBitsReplaceTheFlags) {
  GUI element;
  // The bits are the whole set of flags: visible and active are not among them, so both are off
  // afterwards.
  ASSERT_TRUE(element.CreateEx("s", 0x20 | 0x04, 5, 5, nullptr, nullptr));  // draggable, enabled
  EXPECT_FALSE(element.IsVisible());
  EXPECT_FALSE(element.IsActive());
  EXPECT_TRUE(element.IsEnabled());
  EXPECT_TRUE(element.IsDraggable());
  EXPECT_FALSE(element.HasCustomHitTest());
}

TEST_F(GuiTreeTest, HitTestIncludesEveryEdge) {
  struct Case {
    int x, y;
    GUI* expected;
  };
  // Both ends of a box belong to it: "a" covers 10 to 10 + 50 = 60, so (60, 60) hits it and (61,
  // 60) falls through to the root. The root likewise includes (200, 100) but not x = 201.
  for (const Case& c : {Case{10, 10, a_}, Case{60, 60, a_}, Case{61, 60, root_.get()}, Case{150, 60, b_},
                        Case{200, 100, root_.get()}, Case{201, 50, nullptr}, Case{-1, 0, nullptr}}) {
    EXPECT_EQ(root_->FindElementAt(c.x, c.y), c.expected) << c.x << "," << c.y;
  }
  // A hidden or disabled element is passed over and the point goes to its parent.
  a_->Hide();
  EXPECT_EQ(root_->FindElementAt(20, 20), root_.get());
  a_->Show();
  a_->Enable(0);
  EXPECT_EQ(root_->FindElementAt(20, 20), root_.get());
}

TEST_F(GuiTreeTest, ReleaseOverAnotherElementClicksNobody) {
  Send(WM_LBUTTONDOWN, 20, 20);
  EXPECT_EQ(GetButtonHolder(0), a_);
  Take();
  // The element under the cursor is told first, in its own coordinates: (120 - 100, 30 - 10) is
  // (20, 20), with state 0. The holder "a" then gets state 4 at (0, 0) and loses the hold, so
  // neither receives state 2, the one of a completed click.
  Send(WM_LBUTTONUP, 120, 30);
  EXPECT_EQ(Take(), (std::vector<std::string>{"b L 20,20,0", "root notify b 7127,0,0", "a L 0,0,4",
                                              "root notify a 7127,4,0"}));
  EXPECT_EQ(GetButtonHolder(0), nullptr);
}

TEST_F(GuiTreeTest, DraggingDecidesBetweenClickAndDragEnd) {
  a_->SetDraggable(1);
  for (int frame = 0; frame < 3; ++frame) root_->UpdateTree(0.03f);  // at rest before the press
  Send(WM_LBUTTONDOWN, 20, 20);
  Send(WM_LBUTTONUP, 20, 20);
  std::vector<std::string> still = Take();
  // Press and release at one place give a click even on a draggable element: state 2 and no drag
  // end.
  EXPECT_NE(std::find(still.begin(), still.end(), "a L 10,10,2"), still.end());
  EXPECT_EQ(std::find(still.begin(), still.end(), "a dragend 0,0,0"), still.end());

  Send(WM_LBUTTONDOWN, 20, 20);
  // The move is stored but not dispatched; the update walk reads the cursor from it and moves the
  // held element. The cursor went by (20, 10), so "a" goes from (10, 10) to (30, 20).
  SetCurrentMessage(WM_MOUSEMOVE, 0, At(40, 30));
  root_->UpdateTree(0.03f);
  EXPECT_EQ(a_->GetScreenPosition().x, 30);
  EXPECT_EQ(a_->GetScreenPosition().y, 20);
  EXPECT_TRUE(a_->WasDragged());
  Take();
  Send(WM_LBUTTONUP, 40, 30);
  std::vector<std::string> moved = Take();
  // The release point is still (10, 10) inside the moved element, the same place as the press.
  // What turns the click into a drag end is therefore the drag itself and not the position.
  EXPECT_EQ(std::find(moved.begin(), moved.end(), "a L 10,10,2"), moved.end());
  EXPECT_NE(std::find(moved.begin(), moved.end(), "a dragend 0,0,0"), moved.end());
  EXPECT_EQ(GetUiState().grabOffset.x, -1);
}

TEST_F(GuiTreeTest, HoverEntersAndLeaves) {
  Send(WM_MOUSEMOVE, 20, 20);
  // Moving within the same element adds no entry. On the change to "b" the old element is left
  // before the new one is entered.
  Send(WM_MOUSEMOVE, 21, 20);
  Send(WM_MOUSEMOVE, 120, 20);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a enter 0,0,0", "a leave 0,0,0", "b enter 0,0,0"}));
  EXPECT_EQ(GetHoverElement(), b_);
}

TEST_F(GuiTreeTest, MoveLinearStepsAndFinish) {
  ASSERT_TRUE(a_->SetPosition(0, 0));
  // A move in zero steps is refused; the distance is divided by the step count.
  EXPECT_EQ(a_->MoveLinear(1, 1, 0, 0), 0);
  ASSERT_EQ(a_->MoveLinear(10, 5, 3, 0), 1);
  std::vector<POINT> steps(a_->GetProperties()->moveQueue.begin(), a_->GetProperties()->moveQueue.end());
  std::vector<std::pair<int, int>> got;
  for (POINT p : steps) got.emplace_back(p.x, p.y);
  // Three steps of (10 / 3, 5 / 3) = (3, 1) reach (9, 3), a fourth carries the remainder (1, 2),
  // and the (0, 0) at the end marks the finish.
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{3, 1}, {3, 1}, {3, 1}, {1, 2}, {0, 0}}));
  Take();
  for (int frame = 0; frame < 4; ++frame) root_->UpdateTree(0.03f);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(a_->GetPosition().x, 10);
  EXPECT_EQ(a_->GetPosition().y, 5);
  // Four frames reach the target without a call. The fifth takes the end mark, and only then does
  // the element report the end and notify the root.
  root_->UpdateTree(0.03f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a finished 10,5,0", "root notify a 7136,0,0"}));
}

TEST_F(GuiTreeTest, CurvedMovesLandOnTheirTargets) {
  struct Case {
    bool accelerated;
    int32_t x, y, steps;
  };
  // Curved steps are uneven and rounded to whole pixels, so the sum has to be exact at the end.
  // The cases include negative distances, fewer pixels than steps (3 in 10) and a single step.
  for (const Case& c : {Case{true, 100, -37, 7}, Case{false, 100, -37, 7}, Case{true, 3, 1, 10},
                        Case{false, -250, 999, 13}, Case{true, 1, 0, 1}}) {
    ASSERT_TRUE(a_->SetPosition(0, 0));
    ASSERT_TRUE(c.accelerated ? a_->MoveAccelerated(c.x, c.y, c.steps, 0) : a_->MoveDecelerated(c.x, c.y, c.steps, 0));
    while (a_->IsMoving()) root_->UpdateTree(0.03f);
    EXPECT_EQ(a_->GetPosition().x, c.x) << c.accelerated << " " << c.steps;
    EXPECT_EQ(a_->GetPosition().y, c.y) << c.accelerated << " " << c.steps;
  }
}

TEST_F(GuiTreeTest, PositionsFollowTheParentAndCentre) {
  Probe* inner = Make("inner", 10, 10);
  ASSERT_TRUE(a_->AddChild(inner, 5, 6));
  EXPECT_EQ(inner->GetScreenPosition().x, 15);
  a_->SetPosition(30, 40);
  EXPECT_EQ(inner->GetScreenPosition().x, 35);
  EXPECT_EQ(inner->GetScreenPosition().y, 46);
  inner->CenterOn(nullptr, 0, 0);
  // With null the element is centred in the area of the root: (200 - 10) / 2 = 95 and (100 - 10) /
  // 2 = 45. The stored position stays relative to the parent, hence 95 - 30 = 65.
  EXPECT_EQ(inner->GetScreenPosition().x, 95);
  EXPECT_EQ(inner->GetScreenPosition().y, 45);
  EXPECT_EQ(inner->GetPosition().x, 65);
  inner->CenterHorizontally(b_, 1, 2);
  // Only x is centred: 100 + (50 - 10) / 2 + 1 = 121. y is the top of "b" plus the offset, 10 + 2
  // = 12.
  EXPECT_EQ(inner->GetScreenPosition().x, 121);
  EXPECT_EQ(inner->GetScreenPosition().y, 12);
}

TEST_F(GuiTreeTest, ChildRulesAndOrder) {
  // Refused are null, the element itself, a present child, an ancestor (which would close a loop),
  // a child of another parent and an element that was not created. A refused element keeps its
  // place.
  EXPECT_EQ(root_->AddChild(nullptr, 0, 0), 0);
  EXPECT_EQ(root_->AddChild(root_.get(), 0, 0), 0);
  EXPECT_EQ(root_->AddChild(a_, 0, 0), 0);
  EXPECT_EQ(a_->AddChild(root_.get(), 0, 0), 0);
  EXPECT_EQ(b_->AddChild(a_, 0, 0), 0);  // still a child of the root
  GUI uncreated;
  EXPECT_EQ(root_->AddChild(&uncreated, 0, 0), 0);
  Probe* c = Make("c", 5, 5);
  ASSERT_TRUE(root_->InsertChild(c, 0, 0, a_, 1));
  // Index 1 is directly behind "a". The front is the end of the child list and the back its start,
  // so the next two calls move "c" to 2 and then to 0.
  EXPECT_EQ(root_->GetChildIndex(c), 1);
  EXPECT_TRUE(c->BringToFront());
  EXPECT_EQ(root_->GetChildIndex(c), 2);
  EXPECT_TRUE(c->SendToBack());
  EXPECT_EQ(root_->GetChild(0), c);
  // Null starts a walk: the next child is then the first one and the previous child the last.
  // Stepping past the end gives null.
  EXPECT_EQ(root_->GetNextChild(nullptr), c);
  EXPECT_EQ(root_->GetPrevChild(nullptr), b_);
  EXPECT_EQ(root_->GetNextChild(b_), nullptr);
  EXPECT_EQ(root_->GetChild(3), nullptr);
}

TEST_F(GuiTreeTest, RemoveByNameWithAllRemovesEveryOne) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(root_->AddChild(Make("dup", 5, 5), 0, 0));
  // The second argument chooses between the first match (0) and every match (1), the third queues
  // what was removed for deletion. Five children become four here and two after the next call.
  ASSERT_TRUE(root_->RemoveChildByName("dup", 0, 1));
  EXPECT_EQ(root_->GetChildCount(), 4);
  EXPECT_EQ(root_->RemoveChildByName("dup", 1, 1), 2);
  EXPECT_EQ(root_->GetChildCount(), 2);
  EXPECT_EQ(root_->FindChild("dup"), nullptr);
  // Queued elements still count as live, so the number drops by 3 at the flush and not at the
  // removal.
  int32_t live = GetLiveGuiCount();
  EXPECT_EQ(PendingDeletionCount(), 3u);
  FlushDeletedElements();
  EXPECT_EQ(GetLiveGuiCount(), live - 3);
  FlushDeletedElements();  // an empty queue does nothing
  EXPECT_EQ(GetLiveGuiCount(), live - 3);
}

// Removes a sibling (deleted after the frame) during the update walk.
class Remover : public GUI {
 public:
  GUI* victim = nullptr;
  int updates = 0;
  int OnUpdate(float seconds) override {
    ++updates;
    // The exchange clears the victim before the call, so the removal happens once and no later
    // update uses the pointer. The 1 delays the deletion, because the walk may still visit the
    // sibling.
    if (victim != nullptr) GetParent()->RemoveChild(std::exchange(victim, nullptr), 1);
    return GUI::OnUpdate(seconds);
  }
};

TEST_F(GuiTreeTest, RemovingASiblingDuringTheWalk) {
  auto* first = new Remover;
  auto* second = new Remover;
  auto* third = new Remover;
  for (Remover* r : {first, second, third}) {
    ASSERT_TRUE(r->Create("r", 5, 5, nullptr, nullptr));
    ASSERT_TRUE(root_->AddChild(r, 0, 0));
  }
  first->victim = second;
  root_->UpdateTree(0.03f);
  EXPECT_EQ(first->updates, 1);
  EXPECT_EQ(second->updates, 1);  // still in this walk's snapshot, alive until the flush
  EXPECT_EQ(third->updates, 1);
  FlushDeletedElements();
  root_->UpdateTree(0.03f);
  EXPECT_EQ(first->updates, 2);
  EXPECT_EQ(third->updates, 2);
  // The fixture's two children and the two remaining removers.
  EXPECT_EQ(root_->GetChildCount(), 4);
}

// The update walk leaves out what has no work (no update of its own, no look
// that plays, no moves); what gets work again, from outside or from another
// element's update during a walk, is done as if every element had been
// visited all along. The tree: root > before, holder > (a, b), after, where
// "before" and "after" run their `action` in their own update, before and
// after the holder's subtree. The frames flush deferred deletions as the
// frame loop does.
class Acting : public GUI {
 public:
  int OnUpdate(float seconds) override {
    // The action is taken out before it runs, so it runs once and may store a new one for the next
    // frame.
    if (auto run = std::exchange(action, nullptr)) run();
    return GUI::OnUpdate(seconds);
  }
  std::function<void()> action;
};

struct QuietTree {
  QuietTree() {
    GetUiState() = UiState{};
    EXPECT_TRUE(root.Create("root", 200, 200, nullptr, nullptr));
    for (GUI** e : {&holder, &a, &b}) {
      *e = new GUI;
      EXPECT_TRUE((*e)->Create("plain", 10, 10, nullptr, nullptr));
    }
    for (Acting** e : {&before, &after}) {
      *e = new Acting;
      EXPECT_TRUE((*e)->Create("acting", 10, 10, nullptr, nullptr));
    }
    EXPECT_TRUE(root.AddChild(before, 0, 0));
    EXPECT_TRUE(root.AddChild(holder, 0, 0));
    EXPECT_TRUE(root.AddChild(after, 0, 0));
    EXPECT_TRUE(holder->AddChild(a, 0, 0));
    EXPECT_TRUE(holder->AddChild(b, 0, 0));
    // A change made before the tree has come to rest would not show whether a resting element is
    // picked up again.
    Frames(3);  // everything at rest
  }
  ~QuietTree() {
    // The children are removed and flushed while the root still exists; the shared state is reset
    // last.
    root.RemoveAllChildren(1);
    FlushDeletedElements();
    GetUiState() = UiState{};
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      root.UpdateTree(0.03f);
      // Deletion has to wait until the walk is over, since the walk can still hold elements
      // removed during it.
      FlushDeletedElements();
    }
  }
  GUI root;
  GUI* holder = nullptr;
  GUI* a = nullptr;
  GUI* b = nullptr;
  Acting* before = nullptr;
  Acting* after = nullptr;
  // Stays null unless a case adds an element. A case that deletes "b" sets its pointer to null,
  // and the test then skips that check.
  GUI* added = nullptr;
};

struct WakeCase {
  const char* name;
  std::function<void(QuietTree&)> change;
  // These frames are run after the change; a case may run further ones inside the change, which
  // are not counted here.
  int frames;
  // Positions (x) of a, b and the added element after the change and that
  // many frames (b and the added one when they are there).
  int32_t ax, bx, added_x;
};

// gtest finds this by argument lookup, so it must stay in the namespace of WakeCase. Failures then
// show the case's name instead of its bytes.
void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }

class WorkAfterRest : public ::testing::TestWithParam<WakeCase> {};

TEST_P(WorkAfterRest, IsDoneAsIfEveryElementWereVisited) {
  const WakeCase& c = GetParam();
  QuietTree tree;
  c.change(tree);
  tree.Frames(c.frames);
  EXPECT_EQ(tree.a->GetPosition().x, c.ax);
  if (tree.b != nullptr) EXPECT_EQ(tree.b->GetPosition().x, c.bx);
  if (tree.added != nullptr) EXPECT_EQ(tree.added->GetPosition().x, c.added_x);
}

const WakeCase kWakeCases[] = {
    {"a_move_queued_from_outside", [](QuietTree& t) { t.a->MoveLinear(40, 0, 4, 0); }, 2, 20, 0, 0},
    {"steps_pushed_from_outside",
     [](QuietTree& t) {
       // Single steps without a move call must wake an element too, whether pushed at the end or
       // the front of the queue.
       t.a->PushMoveStep(5, 0);
       t.b->PushMoveStepFront(7, 0);
     },
     1, 5, 7, 0},
    {"a_second_move_after_the_first_ended",
     [](QuietTree& t) {
       t.a->MoveLinear(40, 0, 2, 0);
       // Five frames are enough for both steps of 20 and the finish, so "a" rests at 40 again. The
       // second move must wake it anew, and its first step of -20 gives 20.
       t.Frames(5);
       t.a->MoveLinear(0, 0, 2, 0);
     },
     1, 20, 0, 0},
    // The mover was passed over already in that walk: its steps begin with
    // the next one.
    {"queued_by_a_later_element_during_the_walk",
     [](QuietTree& t) { t.after->action = [&t] { t.a->MoveLinear(40, 0, 4, 0); }; }, 2, 10, 0, 0},
    // The mover comes later in that walk: its first step is in it.
    {"queued_by_an_earlier_element_during_the_walk",
     [](QuietTree& t) { t.before->action = [&t] { t.b->MoveLinear(40, 0, 4, 0); }; }, 2, 0, 20, 0},
    {"a_mover_deleted_by_an_earlier_element_during_the_walk",
     [](QuietTree& t) {
       t.a->MoveLinear(40, 0, 4, 0);
       t.b->MoveLinear(40, 0, 4, 0);
       // The deletion is immediate and not queued, so the walk must drop "b" although it had work
       // in this very frame. "a" still takes its four steps of 10.
       t.before->action = [&t] { delete std::exchange(t.b, nullptr); };
     },
     4, 40, 0, 0},
    // Removed to be deleted after the frame, it still takes its step in
    // this walk.
    {"a_mover_removed_to_delete_later_during_the_walk",
     [](QuietTree& t) {
       t.b->MoveLinear(40, 0, 4, 0);
       t.before->action = [&t] {
         t.holder->RemoveChild(std::exchange(t.b, nullptr), 1);
         // "a" comes after "before" in the walk, so its first step falls in the same frame and
         // four frames complete the 40.
         t.a->MoveLinear(40, 0, 4, 0);
       };
     },
     4, 40, 0, 0},
    {"a_mover_added_during_the_walk",
     [](QuietTree& t) {
       t.after->action = [&t] {
         t.added = new GUI;
         EXPECT_TRUE(t.added->Create("added", 10, 10, nullptr, nullptr));
         // The steps are queued while the element has no parent; adding it must bring this work to
         // the walk. "a" was already passed in that frame, so three frames give two steps, 20.
         t.added->MoveLinear(40, 0, 4, 0);
         EXPECT_TRUE(t.a->AddChild(t.added, 0, 0));
       };
     },
     3, 0, 0, 20},
    {"a_removed_mover_added_back",
     [](QuietTree& t) {
       t.holder->RemoveChild(t.b, 0);
       t.b->MoveLinear(40, 0, 4, 0);
       // While detached, "b" belongs to the case and no walk reaches it, so these frames use up
       // none of its steps. The two frames after it is added back give 20.
       t.Frames(2);
       EXPECT_TRUE(t.a->AddChild(t.b, 0, 0));
     },
     2, 0, 20, 0},
    // Hidden elements are updated as shown ones are.
    {"a_hidden_mover",
     [](QuietTree& t) {
       t.a->Hide();
       t.a->MoveLinear(40, 0, 4, 0);
     },
     2, 20, 0, 0},
    {"hidden_and_shown_again_by_earlier_elements_during_the_walk",
     [](QuietTree& t) {
       t.b->MoveLinear(40, 0, 4, 0);
       t.before->action = [&t] {
         t.b->Hide();
         // The inner action is stored by the running one and waits for the second frame. "b" steps
         // in both frames, hidden in one and shown in the other.
         t.before->action = [&t] { t.b->Show(); };
       };
     },
     2, 0, 20, 0},
    // An inactive element and its subtree are not updated until active.
    {"an_inactive_mover_made_active_later",
     [](QuietTree& t) {
       t.a->SetActive(0);
       t.a->MoveLinear(40, 0, 4, 0);
       // The queue is kept while "a" is inactive: three frames change nothing, and the two after
       // activation give 20.
       t.Frames(3);
       t.a->SetActive(1);
     },
     2, 20, 0, 0},
    {"made_inactive_by_an_earlier_element_during_the_walk",
     [](QuietTree& t) {
       t.b->MoveLinear(40, 0, 4, 0);
       // The walk reaches "b" after this, so the flag must be checked at the visit: no step is
       // taken even in the first frame.
       t.before->action = [&t] { t.b->SetActive(0); };
     },
     2, 0, 0, 0},
    {"made_active_by_an_earlier_element_during_the_walk",
     [](QuietTree& t) {
       t.b->SetActive(0);
       t.b->MoveLinear(40, 0, 4, 0);
       // Activated ahead of its visit, "b" takes its first step in the same walk, so two frames
       // give 20.
       t.before->action = [&t] { t.b->SetActive(1); };
     },
     2, 0, 20, 0},
    {"the_holder_made_active_by_a_later_element_during_the_walk",
     [](QuietTree& t) {
       t.holder->SetActive(0);
       t.a->MoveLinear(40, 0, 4, 0);
       t.Frames(2);
       // The holder's place in the walk is already past when "after" runs. Its subtree starts in
       // the next frame, so two frames give one step, 10.
       t.after->action = [&t] { t.holder->SetActive(1); };
     },
     2, 10, 0, 0},
};
// The case names become parts of test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(GuiElement, WorkAfterRest, ::testing::ValuesIn(kWakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts its own updates; the walk never leaves an own update out.
class CountingUpdates : public GUI {
 public:
  int OnUpdate(float seconds) override {
    ++updates;
    return GUI::OnUpdate(seconds);
  }
  int updates = 0;
};

TEST(GuiElement, OwnUpdatesRunEveryFrameUnderResting) {
  GetUiState() = UiState{};
  GUI root;
  ASSERT_TRUE(root.Create("root", 100, 100, nullptr, nullptr));
  auto* quiet = new GUI;
  auto* counting = new CountingUpdates;
  ASSERT_TRUE(quiet->Create("quiet", 10, 10, nullptr, nullptr));
  ASSERT_TRUE(counting->Create("counting", 10, 10, nullptr, nullptr));
  ASSERT_TRUE(root.AddChild(quiet, 0, 0));
  // The parent has no work of its own, yet the walk must go through it to reach the child's update
  // in each of the five frames.
  ASSERT_TRUE(quiet->AddChild(counting, 0, 0));
  for (int i = 0; i < 5; ++i) root.UpdateTree(0.03f);
  EXPECT_EQ(counting->updates, 5);
  root.RemoveAllChildren(1);
  FlushDeletedElements();
}

TEST_F(GuiTreeTest, DeletedOrDetachedElementsHoldNoRole) {
  Probe* inner = Make("inner", 10, 10);
  ASSERT_TRUE(a_->AddChild(inner, 0, 0));
  // "inner" covers (10, 10) to (20, 20) on screen and lies above "a", so the point (12, 12) finds
  // it.
  Send(WM_MOUSEMOVE, 12, 12);
  EXPECT_EQ(GetHoverElement(), inner);
  Send(WM_LBUTTONDOWN, 12, 12);
  Send(WM_RBUTTONDOWN, 12, 12);
  inner->SetModal();
  inner->SetFocus();
  EXPECT_EQ(GetActiveElement(), inner);
  // Detaching "a" must clear the roles held by its descendant too. With 0 nothing is queued, and
  // the returned element belongs to the test until it is added back.
  Probe* kept = static_cast<Probe*>(root_->RemoveChild(a_, 0));
  ASSERT_EQ(kept, a_);
  UiState& ui = GetUiState();
  for (GUI* role : {ui.hover, ui.active, ui.buttonHolder[0], ui.buttonHolder[1], ui.modal, ui.focus})
    EXPECT_EQ(role, nullptr);
  EXPECT_EQ(ui.root, root_.get());
  // Deleting a subtree that holds roles.
  ASSERT_TRUE(root_->AddChild(kept, 10, 10));
  Send(WM_LBUTTONDOWN, 12, 12);
  inner->SetFocus();
  int32_t live = GetLiveGuiCount();
  // Deleting an attached element takes it off its parent's list and deletes "inner" with it, so
  // the live count falls by 2 and the root keeps one child.
  delete kept;
  EXPECT_EQ(GetLiveGuiCount(), live - 2);
  EXPECT_EQ(root_->GetChildCount(), 1);
  EXPECT_EQ(GetButtonHolder(0), nullptr);
  EXPECT_EQ(GetFocusElement(), nullptr);
  EXPECT_EQ(GetActiveElement(), nullptr);
  // Removing all children takes them out of their roles too.
  Send(WM_MOUSEMOVE, 120, 20);
  EXPECT_EQ(GetHoverElement(), b_);
  root_->RemoveAllChildren(1);
  // The hover role is gone at the removal already, before the flush deletes the element.
  EXPECT_EQ(GetHoverElement(), nullptr);
  FlushDeletedElements();
  EXPECT_EQ(GetLiveGuiCount(), 1);
}

// Each scenario in a child: the report runs once per process and goes to
// the log (a level-1 box).
class GuiReportTest : public test::TestFolder {};

TEST_F(GuiReportTest, SilentWhenEverythingWasDeletedAndOnlyOnce) {
  struct Case {
    int leaked;
    int boxes;
  };
  for (const Case& c : {Case{0, 0}, Case{2, 1}}) {
    // The child's exit code tells which step failed: 10 for opening the log, 20 plus the number of
    // boxes for a wrong count, 30 for a wrong text.
    int code = test::ExitCodeOfChild([&] {
      UseProgramFile((platform::ToSystemPath(folder_) + "\\game").c_str());
      std::vector<std::string> texts;
      // The handler takes the text of a message box and answers OK at once, so that nothing waits
      // for a user.
      platform::user::SetModalHandler([&](const platform::user::ModalRequest& request) {
        texts.push_back(request.text);
        return platform::user::ModalAnswer{IDOK, ""};
      });
      CreateEngineLog(0, 0, 1);
      if (!GetEngineLog()->Open(0, 0)) return 10;
      auto* parent = new GUI;
      parent->Create("p", 5, 5, nullptr, nullptr);
      auto* child = new GUI;
      child->Create("c", 5, 5, nullptr, nullptr);
      parent->AddChild(child, 0, 0);
      auto* queued = new GUI;
      queued->Create("q", 5, 5, nullptr, nullptr);
      DeleteLater(queued);  // the report flushes the queue first
      // Deleting the parent deletes its child too. If it is kept, the two of them are the leak,
      // and the queued element does not enter the count of 2.
      if (c.leaked == 0) delete parent;
      ReportLiveGuis();
      // The second call must add no box, which the count below checks.
      ReportLiveGuis();
      DeleteEngineLog();
      if (static_cast<int>(texts.size()) != c.boxes) return 20 + static_cast<int>(texts.size());
      if (c.boxes == 1 && texts[0] != "提示 : 2个UI在程序退出时未删除或释放!") return 30;
      return 0;
    });
    EXPECT_EQ(code, 0) << c.leaked;
  }
}

}  // namespace
}  // namespace doudizhu::engine

namespace doudizhu::engine {
namespace {

// Looks drawn by the paint walk on the main scene of a headless window.
class GuiPaintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::UseTestWindowClass("OlderGuiPaintTest");
  }
  void SetUp() override {
    GetUiState() = UiState{};
    window_ = CreateWindowExA(0, "OlderGuiPaintTest", "paint", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0,
                              nullptr);
    ASSERT_NE(window_, 0u);
    ASSERT_EQ(StartScene(window_, 100, 100), 1);
    ::engine::test::BmpSpec spec;
    spec.width = 4, spec.height = 4, spec.bits = 24;
    // A row of four pixels with three bytes each is 12 bytes, already a multiple of 4, so the
    // bitmap rows need no padding.
    spec.rows.assign(4 * 12, 0x80);
    std::string bytes = ::engine::test::EncodeBmp(spec);
    ResourceManager* manager = GetResourceManager();
    ASSERT_NE(manager, nullptr);
    // The texture is loaded only if the manager does not already have one under this name.
    if (manager->GetTexture("paint.look") == nullptr) {
      ASSERT_EQ(manager->LoadResource(kResourceTexture, "paint.look", bytes.data(), static_cast<DWORD>(bytes.size())),
                1);
    }
  }
  void TearDown() override {
    // The scene was started on the window, so it is released before the window is destroyed.
    ReleaseScene();
    DestroyWindow(window_);
    GetUiState() = UiState{};
  }
  HWND window_ = 0;
};

TEST_F(GuiPaintTest, LooksAreQueuedAndClippedSubtreesSkipped) {
  GUI root;
  ASSERT_TRUE(root.Create("root", 100, 100, nullptr, nullptr));
  auto* element = new GUI;
  ASSERT_TRUE(element->CreateWithTexture("e", "paint.look", 0, 0, 4, 4, nullptr, nullptr));
  EXPECT_EQ(element->GetWidth(), 4);
  auto* inner = new GUI;
  ASSERT_TRUE(inner->CreateWithTexture("i", "paint.look", 0, 0, 4, 4, nullptr, nullptr));
  ASSERT_TRUE(root.AddChild(element, 10, 20));
  // A child may lie outside its parent's box: this one is at (50, 20) on screen and is still
  // painted when nothing is clipped.
  ASSERT_TRUE(element->AddChild(inner, 40, 0));
  EXPECT_EQ(element->CreateWithTexture("again", "paint.look", 0, 0, 4, 4, nullptr, nullptr), 0);
  GUI missing;
  EXPECT_EQ(missing.CreateWithTexture("m", "no.such", 0, 0, 4, 4, nullptr, nullptr), 0);

  ASSERT_EQ(BeginScene(nullptr), 1);
  root.Repaint();
  // The root has no look and adds no command, so the two come from the element and its child.
  EXPECT_EQ(GetMainScene()->command_count(), 2);
  RECT drawn = element->GetProperties()->drawnRect;
  EXPECT_EQ(drawn.left, 10);
  EXPECT_EQ(drawn.top, 20);
  // Right and bottom are one past the last drawn pixel: 10 + 4 and 20 + 4.
  EXPECT_EQ(drawn.right, 14);
  EXPECT_EQ(drawn.bottom, 24);
  EndScene(0);

  ASSERT_EQ(BeginScene(nullptr), 1);
  SetClipRect(0, 0, 30, 30);  // the inner look at (50, 20) is outside
  root.Repaint();
  EXPECT_EQ(GetMainScene()->command_count(), 1);
  // The arguments are x, y, width and height, so this clip covers 60 to 70 in both directions.
  SetClipRect(60, 60, 10, 10);  // both outside: the element's subtree is skipped
  inner->SetPosition(50, 40);  // at (60, 60): inside the clip if it were painted
  root.Repaint();
  // The count goes on within a scene, so the 1 is left from the previous Repaint and this one
  // added nothing. The child at (10 + 50, 20 + 40) would have been counted if the walk had gone
  // below the clipped element.
  EXPECT_EQ(GetMainScene()->command_count(), 1);
  EndScene(0);
}

}  // namespace
}  // namespace doudizhu::engine
