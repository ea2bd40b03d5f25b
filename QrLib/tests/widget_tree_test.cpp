// The widget tree without a window: properties, children, hit testing,
// coordinates, invalidation passed up the tree and the root's gathering.
#include "QrLib/Widget/RootWidget.h"
#include "QrLib/Widget/Widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using QrLib::RootWidget;
using QrLib::Widget;

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The top of a tree that records what reaches it.
struct InvalidationSink : Widget {
  void InvalidateRect(const RECT& rect, BOOL defer_flush) override {
    rects.push_back(rect);
    deferred.push_back(defer_flush);
  }
  std::vector<RECT> rects;
  std::vector<BOOL> deferred;
};

struct CountingListener : QrLib::WidgetLayoutListener {
  void OnLayout(Widget* widget) override { seen.push_back(widget); }
  std::vector<Widget*> seen;
};

TEST(WidgetTree, PropertiesAreNeverReplaced) {
  Widget w("w");
  EXPECT_TRUE(w.AddProperty("Picture", "A.One"));
  EXPECT_FALSE(w.AddProperty("Picture", "B.Two"));
  EXPECT_EQ(w.GetProperty("Picture"), "A.One");
  EXPECT_EQ(w.GetProperty("Missing"), "");
  EXPECT_EQ(w.GetProperties().size(), 1u);
}

TEST(WidgetTree, AddChildRefusesNullCyclesAndKeepsOneEntry) {
  Widget parent("p"), child("c"), grandchild("g");
  EXPECT_FALSE(parent.AddChild(nullptr));
  EXPECT_FALSE(parent.AddChild(&parent));
  EXPECT_TRUE(parent.AddChild(&child));
  EXPECT_TRUE(parent.AddChild(&child));
  EXPECT_EQ(parent.GetChildren().size(), 1u);
  EXPECT_EQ(child.GetParent(), &parent);
  EXPECT_TRUE(child.AddChild(&grandchild));
  EXPECT_FALSE(grandchild.AddChild(&parent));  // an ancestor
  // Moving a child to another parent takes it out of the first list.
  Widget other("o");
  EXPECT_TRUE(other.AddChild(&grandchild));
  EXPECT_TRUE(child.GetChildren().empty());
  EXPECT_EQ(grandchild.GetParent(), &other);
}

TEST(WidgetTree, DestroyedWidgetsLeaveTheirParentAndOrphanTheirChildren) {
  Widget parent("p"), grandchild("g");
  {
    Widget child("c");
    parent.AddChild(&child);
    child.AddChild(&grandchild);
  }
  EXPECT_TRUE(parent.GetChildren().empty());
  EXPECT_EQ(grandchild.GetParent(), nullptr);
}

TEST(WidgetTree, HitTestingScansChildrenFromLastToFirstAndSkipsHiddenOnes) {
  Widget root("root"), under("under"), over("over"), inner("inner"), hidden("hidden");
  root.SetBounds(0, 0, 200, 100);
  under.SetBounds(10, 10, 100, 50);
  over.SetBounds(50, 20, 100, 50);  // overlaps `under`, added later: on top
  inner.SetBounds(5, 5, 10, 10);    // inside `over`
  hidden.SetBounds(0, 0, 200, 100);
  root.AddChild(&under);
  root.AddChild(&over);
  over.AddChild(&inner);
  root.AddChild(&hidden);
  hidden.SetVisible(0);
  under.SetEnabled(0);  // the enabled flag plays no part in hit testing

  struct Case {
    POINT point;
    Widget* expected;
  };
  const Case cases[] = {
      {{15, 15}, &under},  {{70, 40}, &over},  {{56, 26}, &inner}, {{55, 25}, &inner},
      {{65, 35}, &over},   {{149, 69}, &over}, {{150, 70}, &root}, {{5, 5}, &root},
      {{109, 59}, &over},  {{12, 59}, &under},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(root.HitTest(c.point), c.expected) << c.point.x << "," << c.point.y;
  }
}

TEST(WidgetTree, ConvertPointWalksTheParentChain) {
  Widget root("root"), a("a"), b("b"), c("c");
  root.SetBounds(0, 0, 300, 300);
  a.SetBounds(10, 20, 200, 200);
  b.SetBounds(5, 7, 100, 100);
  c.SetBounds(100, 100, 10, 10);
  root.AddChild(&a);
  a.AddChild(&b);
  root.AddChild(&c);

  struct Case {
    const Widget* source;
    const Widget* target;
    BOOL reverse;
    POINT in;
    POINT out;
  };
  const Case cases[] = {
      {&root, &b, 0, {50, 50}, {35, 23}},   // down two levels
      {&a, &b, 0, {50, 50}, {45, 43}},      // down one level
      {&b, &b, 0, {3, 4}, {3, 4}},          // itself
      {&b, &root, 1, {1, 1}, {16, 28}},     // up, allowed
      {&b, &a, 1, {1, 1}, {6, 8}},          // up one level
      {&b, &root, 0, {1, 1}, {1, 1}},       // up without reverse: root's own offset (0)
      {&c, &b, 0, {50, 50}, {35, 23}},      // unrelated source: the whole chain of the target
      {nullptr, &b, 0, {50, 50}, {35, 23}}, // screen point without a host
  };
  for (const Case& k : cases) {
    const POINT p = Widget::ConvertPoint(k.source, k.target, k.in, k.reverse);
    EXPECT_EQ(p.x, k.out.x) << k.target->GetName() << " from " << (k.source ? k.source->GetName() : "screen");
    EXPECT_EQ(p.y, k.out.y) << k.target->GetName() << " from " << (k.source ? k.source->GetName() : "screen");
  }
  // Without a host the screen position is the point itself.
  const POINT s = b.GetScreenPosition(POINT{1, 2});
  EXPECT_EQ(s.x, 1);
  EXPECT_EQ(s.y, 2);
}

TEST(WidgetTree, GetHidingAncestorFindsTheNearestHiddenOne) {
  Widget root("root"), a("a"), b("b"), c("c");
  root.AddChild(&a);
  a.AddChild(&b);
  b.AddChild(&c);
  EXPECT_EQ(c.GetHidingAncestor(), nullptr);
  root.SetVisible(0);
  b.SetVisible(0);
  EXPECT_EQ(c.GetHidingAncestor(), &b);
  EXPECT_EQ(a.GetHidingAncestor(), &root);
  EXPECT_EQ(b.GetHidingAncestor(), nullptr);  // hidden itself
}

TEST(WidgetTree, InvalidationTravelsUpInParentCoordinatesOnlyFromVisibleWidgets) {
  InvalidationSink top;
  Widget a("a"), b("b");
  top.AddChild(&a);
  a.AddChild(&b);
  a.SetBounds(10, 20, 100, 100);
  b.SetBounds(3, 4, 30, 40);
  top.rects.clear();
  top.deferred.clear();

  b.InvalidateArea(1, 2, 5, 6);
  ASSERT_EQ(top.rects.size(), 1u);
  EXPECT_TRUE(Same(top.rects[0], RECT{14, 26, 19, 32}));
  b.InvalidateRect(RECT{0, 0, 1, 1}, 1);
  EXPECT_TRUE(Same(top.rects[1], RECT{13, 24, 14, 25}));
  EXPECT_EQ(top.deferred[1], 1);

  // A hidden widget (or one below a hidden widget) reaches nobody.
  top.rects.clear();
  b.SetVisible(0);  // invalidates once, before hiding
  ASSERT_EQ(top.rects.size(), 1u);
  EXPECT_TRUE(Same(top.rects[0], RECT{13, 24, 43, 64}));
  b.Invalidate();
  a.SetVisible(0);
  a.Invalidate();
  b.SetVisible(1);
  EXPECT_EQ(top.rects.size(), 2u);  // only a's own invalidation before hiding
  a.SetVisible(0);                  // unchanged: nothing
  EXPECT_EQ(top.rects.size(), 2u);
}

TEST(WidgetTree, SetRectInvalidatesBothPlacesAndLaysOut) {
  InvalidationSink top;
  Widget w("w"), child("child");
  CountingListener listener;
  top.AddChild(&w);
  w.AddChild(&child);
  w.SetLayoutListener(&listener);
  child.SetLayoutListener(&listener);
  w.SetBounds(0, 0, 10, 10);
  top.rects.clear();
  listener.seen.clear();

  w.SetBounds(20, 30, 5, 6);
  ASSERT_GE(top.rects.size(), 2u);
  EXPECT_TRUE(Same(top.rects.front(), RECT{0, 0, 10, 10}));  // old place
  EXPECT_TRUE(Same(top.rects.back(), RECT{20, 30, 25, 36}));  // new place
  EXPECT_EQ(listener.seen, (std::vector<Widget*>{&w, &child}));

  top.rects.clear();
  w.SetBounds(20, 30, 5, 6);  // unchanged: nothing
  EXPECT_TRUE(top.rects.empty());
  w.SetSize(SIZE{7, 8});
  EXPECT_TRUE(Same(w.GetRect(), RECT{20, 30, 27, 38}));
}

TEST(RootGathering, InvalidationsUniteAndDeferralHoldsUntilCleared) {
  RootWidget root(nullptr);
  root.SetBounds(0, 0, 100, 100);
  root.ClearDirty();
  Widget a("a");
  a.SetBounds(10, 10, 10, 10);
  root.AddChild(&a);
  EXPECT_TRUE(Same(root.GetDirtyRect(), RECT{10, 10, 20, 20}));
  EXPECT_TRUE(root.IsDirty());
  EXPECT_FALSE(root.IsFlushPosted());  // no host window to post to
  root.InvalidateRect(RECT{50, 60, 70, 80}, 0);
  EXPECT_TRUE(Same(root.GetDirtyRect(), RECT{10, 10, 70, 80}));

  root.ClearDirty();
  root.InvalidateRect(RECT{1, 1, 2, 2}, 1);
  EXPECT_TRUE(root.IsDeferred());
  EXPECT_FALSE(root.IsDirty());
  root.InvalidateRect(RECT{3, 3, 4, 4}, 0);
  EXPECT_FALSE(root.IsDirty());  // deferred: only the rectangle grows
  EXPECT_TRUE(Same(root.GetDirtyRect(), RECT{1, 1, 4, 4}));

  // InvalidateArea of the root covers the whole root.
  root.ClearDirty();
  root.InvalidateArea(5, 5, 1, 1);
  EXPECT_TRUE(Same(root.GetDirtyRect(), RECT{0, 0, 100, 100}));
}

TEST(RootGathering, DestroyedWidgetsAreForgottenByTheRoot) {
  RootWidget root(nullptr);
  root.SetBounds(0, 0, 100, 100);
  auto a = std::make_unique<Widget>("a");
  auto b = std::make_unique<Widget>("b");
  a->SetBounds(0, 0, 50, 50);
  b->SetBounds(5, 5, 10, 10);
  root.AddChild(a.get());
  a->AddChild(b.get());
  root.SetFocusWidget(b.get());
  root.OnButtonDown(QrLib::MakeWidgetEvent(QrLib::kWidgetButtonDown, QrLib::kWidgetLButton, 7, 7));
  root.OnMouseMove(QrLib::MakeWidgetEvent(QrLib::kWidgetMouseMove, 0, 7, 7));
  ASSERT_EQ(root.GetCaptureTarget(), b.get());
  ASSERT_EQ(root.GetHoverWidget(), b.get());
  a.reset();  // b is below a: forgotten too
  EXPECT_EQ(root.GetCaptureTarget(), nullptr);
  EXPECT_EQ(root.GetHoverWidget(), nullptr);
  EXPECT_EQ(root.GetLastPressed(), nullptr);
  EXPECT_EQ(root.GetFocusWidget(), nullptr);
  root.OnButtonUp(QrLib::MakeWidgetEvent(QrLib::kWidgetButtonUp, 0, 7, 7), 0);
  root.OnMouseMove(QrLib::MakeWidgetEvent(QrLib::kWidgetMouseMove, 0, 8, 8));
}

}  // namespace
