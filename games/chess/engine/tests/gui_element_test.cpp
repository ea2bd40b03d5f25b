// The element base of this generation: creation checks and their lines,
// looks, the end of a move and of an animation, role changes, the tree
// operations and the deletion list.
#include "chess/engine/gui.h"
#include "chess/engine/gui_shell.h"
#include "gui_fixture.h"
#include "resource_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace chess::engine {
namespace {

using test::NewElement;
using test::Note;
using test::Recorder;

// Exercises the element base through small trees: creation and its log lines, looks, moves, roles,
// and the update and paint passes while children change under them. Most tests build a shell or a
// Recorder as parent, add elements, run passes by hand and then compare call counts, notes or log
// lines. Ownership follows the tree: a parent owns its children, a child removed with FALSE goes
// back to the test, and one removed with TRUE stays in memory until an update pass deletes it.
// Elements whose hooks change the tree mid-pass show which siblings the running pass still visits.
class Elements : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Write("board.png", ::engine::test::SolidPng(50, 20));
    ASSERT_TRUE(LoadResource(1, "board", "board.png", 0));
    const std::string spin =
        R"(<animation><aniframe texture="board" rectangle="0, 0, 8, 6"/>)"
        R"(<aniframe texture="board" rectangle="8, 0, 8, 6"/></animation>)";
    // The animation names "board" as the texture of both 8 x 6 frames, so the image is loaded
    // first.
    ASSERT_TRUE(LoadResource(2, "spin", spin.data(), static_cast<DWORD>(spin.size())));
    // Takes away the lines logged while loading; the tests compare the log as a whole.
    TakeLog();
  }
};

TEST_F(Elements, CreationChecks) {
  struct Case {
    const char* label;
    const char* name;
    int32_t width, height;
    BOOL result;
    int32_t madeWidth, madeHeight;
    Lines log;
  };
  const Case cases[] = {
      {"0 x 0 becomes 1 x 1", "a", 0, 0, TRUE, 1, 1, {}},
      {"a size is kept", "a", 34, 36, TRUE, 34, 36, {}},
      {"negative width", "a", -1, 5, FALSE, 0, 0, {"Gui => 创建UI失败, 无效的宽高."}},
      {"negative height", "a", 5, -1, FALSE, 0, 0, {"Gui => 创建UI失败, 无效的宽高."}},
      {"empty name", "", 5, 5, FALSE, 0, 0, {"Gui => 创建UI失败, 无效的标题."}},
      {"null name", nullptr, 5, 5, FALSE, 0, 0, {"Gui => 创建UI失败, 无效的标题."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GUI element;
    EXPECT_EQ(element.Create(c.name, c.width, c.height, nullptr, 7), c.result);
    // A refused creation leaves the size at 0 x 0, while a successful one with 0 x 0 is raised to
    // 1 x 1.
    EXPECT_EQ(element.GetWidth(), c.madeWidth);
    EXPECT_EQ(element.GetHeight(), c.madeHeight);
    EXPECT_EQ(element.IsCreated(), c.result);
    // This holds for the successful rows too, where the log must be empty.
    EXPECT_EQ(TakeLog(), c.log);
    if (c.result) {
      EXPECT_EQ(element.GetLookKind(), kLookPlain);
    }
  }
  GUI twice;
  ASSERT_TRUE(twice.Create("炮", 1, 1, nullptr, 0));
  // The refusal logs the caption the element already has, not the one asked for.
  EXPECT_FALSE(twice.Create("马", 1, 1, nullptr, 0));
  EXPECT_STREQ(twice.GetName(), "炮");
  EXPECT_EQ(TakeLog(), (Lines{"Gui => 创建UI失败, 禁止重复创建.", "Gui => CAPTION: \"炮\"."}));
}

TEST_F(Elements, LooksAndTheirFailures) {
  GUI shown;
  ASSERT_TRUE(shown.CreateWithAnimation("spin", "spin", 0, 0, nullptr, 0));
  EXPECT_EQ(shown.GetWidth(), 8);
  EXPECT_EQ(shown.GetFrameCount(), 2);
  EXPECT_EQ(shown.GetLookKind(), kLookAnimation);
  // Here the check for an existing look refuses the call, and the caption logged is the new one,
  // "x".
  EXPECT_FALSE(shown.CreateWithTextureEx("x", "board", 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0));
  EXPECT_EQ(TakeLog(), (Lines{"Gui => 创建UI失败, 已经关联动画资源.", "Gui => CAPTION: \"x\"."}));

  EXPECT_FALSE(shown.SetTexture("nowhere", 0, 0, 0, 0, 0, 0, 255, 0, TRUE));
  EXPECT_EQ(TakeLog(), (Lines{"Gui => 关联纹理资源失败, 未找到指定纹理资源.", "Gui => RESNAME: \"nowhere\"."}));
  // The lookup has to fail before the old look is touched: kind, frame count and recorded name all
  // still belong to "spin".
  EXPECT_EQ(shown.GetLookKind(), kLookAnimation) << "the look is kept";
  EXPECT_EQ(shown.GetFrameCount(), 2);
  EXPECT_STREQ(shown.GetCreationRecord().lookName, "spin");

  EXPECT_FALSE(shown.SetAnimation("gone", 0, 0, FALSE));
  EXPECT_EQ(TakeLog(), (Lines{"Gui => 关联动画资源失败, 未找到指定动画资源.", "Gui => RESNAME: \"gone\"."}));

  GUI textured;
  ASSERT_TRUE(textured.CreateWithTextureEx("t", "board", 10, 0, 30, 20, 0, 0, 0, 0, nullptr, 0));
  EXPECT_EQ(textured.GetWidth(), 30);
  EXPECT_EQ(textured.GetLookKind(), kLookTexture);
  EXPECT_TRUE(textured.ClearLook());
  EXPECT_EQ(textured.GetLookKind(), kLookNone);
  EXPECT_EQ(textured.GetFrameCount(), 0);
  // ClearLook made this second call on the same element possible; it gets as far as the texture
  // lookup. Both levels report: two lines from the texture and two from the creation.
  EXPECT_FALSE(textured.CreateWithTextureEx("t2", "missing", 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0));
  EXPECT_EQ(TakeLog(), (Lines{"Gui => 关联纹理资源失败, 未找到指定纹理资源.", "Gui => RESNAME: \"missing\".",
                              "Gui => 创建UI失败, 无法关联纹理资源.", "Gui => CAPTION: \"t2\"."}));
}

TEST_F(Elements, MovesAndAnimationsEndOnce) {
  Recorder parent;
  ASSERT_TRUE(parent.Create("parent", 100, 100, nullptr, 0));
  GUI* mover = NewElement("mover", 5, 5, nullptr);
  auto* spinner = new GUI;
  ASSERT_TRUE(spinner->CreateWithAnimation("spinner", "spin", 0, 0, nullptr, 0));
  ASSERT_TRUE(parent.AddChild(mover, 0, 0));
  ASSERT_TRUE(parent.AddChild(spinner, 0, 0));
  ASSERT_TRUE(mover->MoveLinear(10, 4, 3, FALSE));
  spinner->PlayAnimation(1, 1, TRUE);
  // 12 passes are more than the three-step move and the single play need, so an end notice sent
  // twice would be caught. Neither child has a target of its own, and the notices reach the
  // parent.
  for (int i = 0; i < 12; ++i) parent.UpdateChildren(0.02f);
  EXPECT_EQ(mover->GetX(), 10);
  EXPECT_EQ(mover->GetY(), 4);
  EXPECT_EQ(parent.Of(kNotifyMoveFinished), (std::vector<Note>{{mover, 240, 0, 0}}));
  EXPECT_EQ(parent.Of(kNotifyAnimationEnd), (std::vector<Note>{{spinner, 224, 0, 0}}));
  EXPECT_TRUE(parent.Of(80).empty() && parent.Of(96).empty()) << "not the core's codes";
}

// Counts its updates; resting ones say so after each (until WantUpdates).
class Counter : public GUI {
 public:
  ~Counter() override {
    if (gone != nullptr) *gone = true;
  }
  BOOL OnUpdate(float seconds) override {
    ++calls;
    // Runs before the base update, so work started here is already present when GUI::OnUpdate runs
    // for this element.
    if (during) during(calls);
    const BOOL result = GUI::OnUpdate(seconds);
    // Names the class whose OnUpdate has come to rest. An element whose class overrides OnUpdate
    // once more does not match and stays in the pass, which Busy relies on.
    if (rests) RestUpdate(UpdateOf<Counter>());
    return result;
  }
  // A step queued the way a class with its own paths does.
  void QueueOwnStep() { MoveQueue().push_back(POINT{3, 0}); }
  int calls = 0;
  bool rests = true;
  bool* gone = nullptr;
  std::function<void(int)> during;
};

// A further override of a resting update: the element's update is this one,
// which never says it rests.
class Busy : public Counter {
 public:
  BOOL OnUpdate(float seconds) override { return Counter::OnUpdate(seconds); }
};

TEST_F(Elements, TheUpdatePassVisitsOnlyWhatHasWork) {
  // shell -> box -> (first, spinner, last), with a busy driver beside the
  // box that runs the case's step in its second update.
  struct Tree {
    GuiShell shell{nullptr, 0};
    Recorder target;
    GUI* box = nullptr;
    Counter* first = nullptr;
    GUI* spinner = nullptr;
    Counter* last = nullptr;
    Counter* added = nullptr;
    bool firstGone = false;
  };
  struct Case {
    const char* what;
    bool driverFirst;  // the driver is visited before the box in a pass
    std::function<void(Tree&)> setup;
    std::function<void(Tree&)> step;
    int firstCalls, lastCalls, addedCalls;
    bool boxRests;
  };
  constexpr int kPasses = 8;
  // Counts cover all eight passes, and the step runs in pass 2. With the driver after the box,
  // work started on first is seen in pass 3: 1 + 1 = 2 calls. A busy child added then is visited
  // in passes 3 to 8, which is kPasses - 2 = 6. A busy child told to rest in pass 2 is visited
  // once more to say so, giving 3.
  const Case cases[] = {
      {"nothing starts: each is visited once", false, nullptr, nullptr, 1, 1, 0, true},
      {"work starts on an element visited earlier in the pass", false, nullptr,
       [](Tree& t) { t.first->WantUpdates(); }, 2, 1, 0, true},
      {"work starts on an element later in the pass", true, nullptr, [](Tree& t) { t.first->WantUpdates(); }, 2,
       1, 0, true},
      {"a look starts playing and ends", false, nullptr, [](Tree& t) { t.spinner->PlayAnimation(1, 1, TRUE); }, 1,
       1, 0, true},
      {"a move is queued and done", false, nullptr, [](Tree& t) { t.first->MoveLinear(4, 0, 2, FALSE); }, 4, 1, 0,
       true},
      {"a step is queued on a class's own path", false, nullptr, [](Tree& t) { t.first->QueueOwnStep(); }, 2, 1,
       0, true},
      {"work ends mid-pass", false, [](Tree& t) { t.last->rests = false; }, [](Tree& t) { t.last->rests = true; },
       1, 3, 0, true},
      {"a hidden element keeps its work", false, [](Tree& t) { t.last->rests = false; },
       [](Tree& t) { t.last->Show(FALSE); }, 1, kPasses, 0, false},
      {"hiding and showing start no work", false, [](Tree& t) { t.last->Show(FALSE); },
       [](Tree& t) { t.last->Show(TRUE); }, 1, 1, 0, true},
      {"a resting child added mid-pass is visited once", false, nullptr,
       [](Tree& t) { ASSERT_TRUE(t.box->AddChild(t.added, 0, 0)); }, 1, 1, 1, true},
      {"a busy child added mid-pass keeps the box visited", false, [](Tree& t) { t.added->rests = false; },
       [](Tree& t) { ASSERT_TRUE(t.box->AddChild(t.added, 0, 0)); }, 1, 1, kPasses - 2, false},
      {"a busy child removed mid-pass lets the box rest", false, [](Tree& t) { t.last->rests = false; },
       [](Tree& t) { ASSERT_EQ(t.box->RemoveChild(t.last, FALSE), t.last); }, 1, 2, 0, true},
      {"a busy child moved to a resting parent mid-pass keeps its work", false,
       [](Tree& t) { t.last->rests = false; },
       [](Tree& t) {
         // FALSE keeps the element alive and in the test's hands, so it can be added elsewhere. It
         // has to be detached first, because AddChild refuses an element that has a parent. The
         // new parent first still counts one update of its own: it is passed through, not updated.
         ASSERT_EQ(t.box->RemoveChild(t.last, FALSE), t.last);
         ASSERT_TRUE(t.first->AddChild(t.last, 0, 0));
       },
       1, kPasses, 0, false},
      {"a child destroyed mid-pass is deleted by the next pass", false, nullptr,
       [](Tree& t) { ASSERT_EQ(t.box->RemoveChild(t.first, TRUE), t.first); }, 1, 1, 0, true},
      {"a child without updates is left out and keeps its work", false, [](Tree& t) { t.last->rests = false; },
       [](Tree& t) { t.last->SetUpdates(FALSE); }, 1, 2, 0, false},
      {"a further override of a resting update does not rest", false,
       [](Tree& t) {
         // The prepared element has no parent yet, so it can be deleted directly. The pointer must
         // be replaced in the tree, since the checks and the cleanup below use it.
         delete t.added;
         t.added = new Busy;
         ASSERT_TRUE(t.added->Create("busy", 4, 4, nullptr, 0));
         ASSERT_TRUE(t.box->AddChild(t.added, 0, 0));
       },
       nullptr, 1, 1, kPasses, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tree t;
    t.box = NewElement("box", 50, 50, nullptr);
    t.first = new Counter;
    t.spinner = new GUI;
    t.last = new Counter;
    t.added = new Counter;
    // In one case first is deleted during the passes and its pointer dangles. This flag outlives
    // it and guards each later use.
    t.first->gone = &t.firstGone;
    ASSERT_TRUE(t.first->Create("first", 4, 4, nullptr, 0));
    ASSERT_TRUE(t.spinner->CreateWithAnimation("spinner", "spin", 0, 0, &t.target, 0));
    ASSERT_TRUE(t.last->Create("last", 4, 4, nullptr, 0));
    ASSERT_TRUE(t.added->Create("added", 4, 4, nullptr, 0));
    auto* driver = new Counter;
    ASSERT_TRUE(driver->Create("driver", 4, 4, nullptr, 0));
    driver->rests = false;
    // By its second call the first pass is over and resting elements have dropped out, so the step
    // has to wake them.
    driver->during = [&](int calls) {
      if (calls == 2 && c.step) c.step(t);
    };
    // The order of adding is the order of visiting, which decides whether the step runs before or
    // after the box in the same pass.
    if (c.driverFirst) ASSERT_TRUE(t.shell.AddChild(driver, 0, 0));
    ASSERT_TRUE(t.shell.AddChild(t.box, 0, 0));
    if (!c.driverFirst) ASSERT_TRUE(t.shell.AddChild(driver, 0, 0));
    // The casts give the list one element type; with Counter* and GUI* mixed its type could not be
    // deduced.
    for (GUI* e : {static_cast<GUI*>(t.first), t.spinner, static_cast<GUI*>(t.last)})
      ASSERT_TRUE(t.box->AddChild(e, 0, 0));
    if (c.setup) c.setup(t);
    for (int i = 0; i < kPasses; ++i) t.shell.UpdateTree(0.02f);
    EXPECT_EQ(driver->calls, kPasses);
    if (!t.firstGone) EXPECT_EQ(t.first->calls, c.firstCalls);
    EXPECT_EQ(t.last->calls, c.lastCalls);
    EXPECT_EQ(t.added->calls, c.addedCalls);
    // The box drops out of the pass when nothing below it wants updates. A hidden busy child, or
    // one with its updates switched off, still counts as work here.
    EXPECT_EQ(t.box->SubtreeUpdates(), !c.boxRests);
    EXPECT_TRUE(t.shell.SubtreeUpdates()) << "the driver is busy";
    // This and the searches below pick extra checks by words in the case's label, so rewording a
    // label can silently change what is checked.
    const bool destroyed = c.step != nullptr && std::string(c.what).find("destroyed") != std::string::npos;
    EXPECT_EQ(t.firstGone, destroyed);
    const bool played = std::string(c.what).find("look") != std::string::npos;
    EXPECT_EQ(t.target.Of(kNotifyAnimationEnd).size(), played ? 1u : 0u);
    EXPECT_FALSE(t.spinner->GetAnimationState()->remaining != 0) << "the look ended";
    if (!t.firstGone) EXPECT_FALSE(t.first->HasQueuedMoves());
    if (std::string(c.what).find("move is queued") != std::string::npos) EXPECT_EQ(t.first->GetX(), 4);
    if (std::string(c.what).find("own path") != std::string::npos) EXPECT_EQ(t.first->GetX(), 3);
    // Elements without a parent at the end belong to the test; the shell takes care of the rest.
    if (t.last->GetParent() == nullptr) delete t.last;
    if (t.added->GetParent() == nullptr) delete t.added;
  }
}

TEST_F(Elements, RoleChangesTellBothHolders) {
  GuiShell shell(nullptr, 0);
  Recorder target;
  ASSERT_TRUE(target.Create("target", 1, 1, nullptr, 0));
  // Both elements report to one target, so the notes form a single sequence and show the order
  // between them.
  GUI* a = NewElement("a", 10, 10, &target);
  GUI* b = NewElement("b", 10, 10, &target);
  ASSERT_TRUE(shell.AddChild(a, 0, 0));
  ASSERT_TRUE(shell.AddChild(b, 20, 0));
  EXPECT_EQ(shell.SetModalElement(a), nullptr);
  EXPECT_EQ(shell.SetModalElement(b), a);
  // Each note carries the role and then 1 for gained or 0 for lost. On the change from a to b, the
  // old holder is told before the new one, and the modal role is settled before the active role.
  EXPECT_EQ(target.Of(kNotifyShellRole),
            (std::vector<Note>{{a, 128, kRoleModal, 1},
                               {a, 128, kRoleActive, 1},
                               {a, 128, kRoleModal, 0},
                               {b, 128, kRoleModal, 1},
                               {a, 128, kRoleActive, 0},
                               {b, 128, kRoleActive, 1}}));
  EXPECT_FALSE(a->IsVisible()) << "the replaced modal element is hidden";
  EXPECT_TRUE(b->IsVisible());
  EXPECT_EQ(b->GetShellRoleElement(kRoleModal), b);
  // Returns the element that lost the role.
  EXPECT_EQ(b->ClearShellRole(kRoleModal), b);
  EXPECT_EQ(shell.GetRoleHolder(kRoleActive), &shell) << "clearing the modal element makes the shell active";
  EXPECT_EQ(b->GetShellRoleElement(7), nullptr);
}

TEST_F(Elements, ForgettingAContainerClearsTheRolesInside) {
  GuiShell shell(nullptr, 0);
  GUI* box = NewElement("box", 50, 50, nullptr);
  ASSERT_TRUE(shell.AddChild(box, 0, 0));
  GUI* field = NewElement("field", 10, 10, nullptr);
  GUI* menu = NewElement("menu", 10, 10, nullptr);
  ASSERT_TRUE(box->AddChild(field, 0, 0));
  ASSERT_TRUE(box->AddChild(menu, 10, 10));
  GUI* other = NewElement("other", 10, 10, nullptr);
  ASSERT_TRUE(shell.AddChild(other, 60, 0));
  // This element stands outside the box, to show that only roles held inside the removed subtree
  // are cleared.
  shell.SetCallbackElement(other);
  shell.SetKeyboardFocus(field);
  shell.SetTopPopup(menu);
  shell.SetTooltipHolder(field);
  // The popup was given the active role when it was set, and giving the tooltip role to field
  // afterwards did not take it away.
  EXPECT_EQ(shell.GetRoleHolder(kRoleActive), menu);
  EXPECT_EQ(shell.RemoveChild(box, TRUE), box);
  for (int32_t role : {kRoleFocus, kRoleTooltip, kRoleTopPopup}) EXPECT_EQ(shell.GetRoleHolder(role), nullptr) << role;
  EXPECT_EQ(shell.GetRoleHolder(kRoleActive), &shell);
  EXPECT_EQ(shell.GetRoleHolder(kRoleCallback), other) << "a role outside stays";
  // The box and its children are off the tree but not deleted yet, so these pointers are valid
  // until the update pass below.
  EXPECT_EQ(box->GetShell(), nullptr);
  EXPECT_EQ(field->GetShell(), nullptr);
  shell.UpdateChildren(0.01f);  // deletes the box and its children
  EXPECT_EQ(shell.GetChildCount(), 1);
}

// An element that counts its updates and paints and runs `act` in them.
class Acting : public GUI {
 public:
  BOOL OnUpdate(float seconds) override {
    // Counts first, then runs the hook, then the base. Unlike Counter this class does not ask to
    // rest, so its counts follow the number of passes.
    ++updates;
    if (on_update) on_update();
    return GUI::OnUpdate(seconds);
  }
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override {
    ++paints;
    if (on_paint) on_paint();
    return GUI::OnPaint(x, y, width, height);
  }
  std::function<void()> on_update, on_paint;
  int updates = 0, paints = 0;
};

// A child removed (and deleted later) by a sibling during the update or the
// paint pass is left out of the rest of that pass; the passes after it see
// the children as they are.
TEST_F(Elements, AChildRemovedDuringAPassIsLeftOut) {
  struct Case {
    const char* what;
    bool in_paint;
    BOOL destroy;
  };
  for (const Case& c : {Case{"update, destroyed", false, TRUE}, Case{"update, kept", false, FALSE},
                        Case{"paint, destroyed", true, TRUE}, Case{"paint, kept", true, FALSE}}) {
    SCOPED_TRACE(c.what);
    GuiShell shell(nullptr, 0);
    Acting* first = new Acting;
    Acting* second = new Acting;
    Acting* third = new Acting;
    for (Acting* e : {first, second, third}) {
      ASSERT_TRUE(e->Create("e", 10, 10, nullptr, 0));
      ASSERT_TRUE(shell.AddChild(e, 0, 0));
    }
    // Runs inside the first child's own update or paint, while the shell is still walking its
    // children.
    auto remove = [&] { shell.RemoveChild(second, c.destroy); };
    (c.in_paint ? first->on_paint : first->on_update) = remove;
    if (c.in_paint) shell.PaintChildren();
    else shell.UpdateChildren(0.01f);
    EXPECT_EQ(c.in_paint ? second->paints : second->updates, 0);
    // The third child must be reached exactly once: closing the gap left by the second may neither
    // skip it nor visit it twice.
    EXPECT_EQ(c.in_paint ? third->paints : third->updates, 1);
    // The hook has to go before the next passes: second may be deleted by then, and the hook would
    // hand its pointer to RemoveChild again.
    first->on_paint = first->on_update = nullptr;
    shell.UpdateChildren(0.01f);  // carries out the deletion
    shell.PaintChildren();
    // The first and third child each get one visit per pass. When the removal happened in an
    // update, there were two update passes and one paint pass: 4 updates and 2 paints. For a
    // removal in a paint the numbers swap.
    EXPECT_EQ(first->updates + third->updates, c.in_paint ? 2 : 4);
    EXPECT_EQ(first->paints + third->paints, c.in_paint ? 4 : 2);
    if (!c.destroy) delete second;
  }
}

// The paint pass keeps its list of visible children between frames: a
// child shown, hidden or added by a sibling's paint, or before a pass, is
// painted as the children stand when the pass comes to it.
TEST_F(Elements, ThePaintPassFollowsVisibilityAndChildrenChangedMidPass) {
  struct Case {
    const char* what;
    std::function<void(Acting** e, GuiShell& shell)> before;  // before the second pass
    std::function<void(Acting** e, GuiShell& shell)> during;  // in the first child's paint of the second pass
    // Three passes give 3 for a child that is visible throughout. One hidden after the first pass
    // and not shown again stays at 1.
    std::vector<int> paints;  // of the three children after three passes
  };
  Acting* extra = nullptr;
  const Case cases[] = {
      {"nothing changes", nullptr, nullptr, {3, 3, 3}},
      {"hidden before a pass", [](Acting** e, GuiShell&) { e[1]->Show(FALSE); }, nullptr, {3, 1, 3}},
      {"hidden, then shown by an earlier sibling", [](Acting** e, GuiShell&) { e[1]->Show(FALSE); },
       [](Acting** e, GuiShell&) { e[1]->Show(TRUE); }, {3, 3, 3}},
      {"hidden by an earlier sibling", nullptr, [](Acting** e, GuiShell&) { e[2]->Show(FALSE); }, {3, 3, 1}},
      {"shown before a pass", [](Acting** e, GuiShell& shell) {
         // The extra pass runs while the child is hidden, so the kept list has been used without
         // it before it is shown again. That makes four passes in all: 4, 4 and 3.
         e[2]->Show(FALSE);
         shell.PaintChildren();
         e[2]->Show(TRUE);
       },
       nullptr, {4, 4, 3}},
      {"a later sibling hidden and shown again", nullptr,
       [](Acting** e, GuiShell&) {
         // The two calls cancel out before the pass reaches this child, so it must be painted once
         // as usual.
         e[2]->Show(FALSE);
         e[2]->Show(TRUE);
       },
       {3, 3, 3}},
      {"added by an earlier sibling: painted from the next pass", nullptr,
       [&extra](Acting**, GuiShell& shell) {
         extra = new Acting;
         ASSERT_TRUE(extra->Create("extra", 10, 10, nullptr, 0));
         // From here the shell owns the new element. It joins during pass 2 and is first painted
         // in pass 3.
         ASSERT_TRUE(shell.AddChild(extra, 0, 0));
       },
       {3, 3, 3}},
      {"moved to the back by an earlier sibling", nullptr, [](Acting** e, GuiShell&) { e[2]->SendToBack(); },
       {3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset for each row, so that the check on extra at the end applies to the row that adds one.
    extra = nullptr;
    GuiShell shell(nullptr, 0);
    Acting* e[3];
    for (Acting*& one : e) {
      one = new Acting;
      ASSERT_TRUE(one->Create("e", 10, 10, nullptr, 0));
      ASSERT_TRUE(shell.AddChild(one, 0, 0));
    }
    shell.PaintChildren();
    if (c.before) c.before(e, shell);
    // Keeps the change to the second pass; the hook stays installed and is called again in the
    // third.
    bool done = false;
    if (c.during) e[0]->on_paint = [&] {
      if (!done) c.during(e, shell);
      done = true;
    };
    shell.PaintChildren();
    shell.PaintChildren();
    EXPECT_EQ((std::vector<int>{e[0]->paints, e[1]->paints, e[2]->paints}), c.paints);
    if (extra != nullptr) EXPECT_EQ(extra->paints, 1) << "painted by the third pass only";
  }
}

TEST_F(Elements, TreeOperations) {
  GuiShell shell(nullptr, 0);
  GUI* a = NewElement("a", 10, 10, nullptr);
  GUI* b = NewElement("b", 10, 10, nullptr);
  GUI* c = NewElement("c", 10, 10, nullptr);
  for (GUI* e : {a, b, c}) ASSERT_TRUE(shell.AddChild(e, 0, 0));
  EXPECT_FALSE(shell.AddChild(a, 0, 0)) << "a child has one parent";
  EXPECT_EQ(shell.IndexOfChild(b), 1);
  EXPECT_EQ(shell.GetLastChild(nullptr), c);
  // With an element given, the walk goes on to the one before it; with null it starts from the
  // end.
  EXPECT_EQ(shell.GetLastChild(c), b);
  EXPECT_TRUE(a->BringToFront());
  // The front is the end of the child list, so the order is now b, c, a.
  EXPECT_EQ(shell.GetLastChild(nullptr), a);
  EXPECT_EQ(shell.GetNextChild(nullptr), b);
  EXPECT_EQ(b->RemoveFromParent(FALSE), b);
  EXPECT_EQ(shell.RemoveChild(b, FALSE), nullptr) << "not a child any more";
  // Removed with FALSE, so the test has to delete it.
  delete b;
  // Returns how many were removed: c and a, as b has already left.
  EXPECT_EQ(shell.RemoveAllChildren(TRUE), 2);
  EXPECT_EQ(shell.GetChildCount(), 0);
  // The count drops to 0 at once, but the two elements are deleted in this pass.
  shell.UpdateChildren(0.01f);
}

TEST_F(Elements, AFailedRealizeLeavesTheChildDetached) {
  struct Refuses : GUI {
    // AddChild calls this hook when it attaches the child to a shell; FALSE makes the whole call
    // fail.
    BOOL OnCreate(int32_t, int32_t) override { return FALSE; }
  };
  GuiShell shell(nullptr, 0);
  // The child can live on the stack because the failed AddChild leaves it without a parent that
  // would delete it.
  Refuses child;
  ASSERT_TRUE(child.Create("no", 4, 4, nullptr, 0));
  EXPECT_FALSE(shell.AddChild(&child, 0, 0));
  EXPECT_EQ(child.GetParent(), nullptr);
  EXPECT_EQ(child.GetShell(), nullptr);
  EXPECT_FALSE(child.IsRealized());
}

}  // namespace
}  // namespace chess::engine
