// Screens built on a headless shell of this engine generation: the start
// and end anchors, references, fixed positions, the window size, the
// events to the sink with their records, teardown back to the factories,
// a failed build, and the bindings of "Gui", "Button" and "StyleCtrl".
#include "app_hooks.h"
#include "screen_support.h"
#include "chess/controls/bound_controls.h"
#include "engine/pool/object_pools.h"
#include "gui_fixture.h"
#include "platform/kernel/clock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace chess::controls {
namespace {

using ::engine::test::Lines;
using test::Pools;

using Sink = test::RecordingSink;
using Event = Sink::Event;

// Each test writes a screen description, builds it under parent_ through the root binder and looks
// its controls up by key. The binders and configurations come from counted factories, so the
// fixture must return the screen before it releases them.
class Built : public ::chess::engine::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::string xml = "<animation>";
    // Four frames, which the tests use as the look of their Button nodes; all are 40 x 20, so the
    // look also gives a button its size.
    for (int i = 0; i < 4; ++i) {
      const std::string name = "b" + std::to_string(i);
      Write(name + ".png", ::engine::test::SolidPng(40, 20, 60 * i, 90, 120));
      ASSERT_TRUE(::chess::engine::LoadResource(1, name.c_str(), (name + ".png").c_str(), 0));
      xml += "<aniframe texture=\"" + name + "\" rectangle=\"0, 0, 40, 20\" alpha=\"255\"/>";
    }
    xml += "</animation>";
    ASSERT_TRUE(::chess::engine::LoadResource(2, "Skin.Button", xml.data(), static_cast<DWORD>(xml.size())));
    MakeWindow(800, 600);
    // Fills the window from (0, 0), so positions expected of top-level nodes are measured against
    // a frame of 800 x 600.
    parent_ = ::chess::engine::test::NewElement("parent", 800, 600, nullptr);
    ASSERT_TRUE(shell()->AddChild(parent_, 0, 0));
    ASSERT_TRUE(AcquireGuiCfgFactory());
    ASSERT_TRUE(AcquireGuiBinderFactory());
    // The root can only be made once both factories are acquired. Each test that tears the screen
    // down and builds again has to make a new root the same way.
    root_ = CreateGuiBinder(1);
    ASSERT_NE(root_, nullptr);
    TakeLog();
  }
  void TearDown() override {
    // The screen goes back first, since its objects return to the factories released below, and
    // those are released in the reverse of their order in SetUp.
    TearScreen();
    ReleaseGuiBinderFactory();
    ReleaseGuiCfgFactory();
    ShellTest::TearDown();
  }
  // The root's subtree, its configuration and the root itself back to the
  // factories.
  void TearScreen() {
    test::ReturnScreen(root_);
    // Forgets the returned root, which now belongs to the factory again. After a test that tore
    // its screen down itself, TearDown comes here with a null root.
    root_ = nullptr;
  }
  // Wraps the nodes in a root GUI with key "main" and writes them over the last screen.xml. Unless
  // a test gives other attributes, the root is 800 x 600, the same as parent_.
  bool Build(const std::string& nodes, const std::string& root_attrs = R"(Size="800,600")") {
    Write("screen.xml", "<Screens><GUI Key=\"main\" Type=\"Gui\" Caption=\"main\" " + root_attrs + ">" + nodes +
                            "</GUI></Screens>");
    return root_->CreateFromFile("screen.xml", "main", parent_);
  }
  GUI* Control(const char* key) { return root_->GetControlByKey(key); }
  Lines BinderLines() {
    Lines out;
    for (const std::string& line : TakeLog())
      if (line.find("[BINDER_LOG]") != std::string::npos) out.push_back(line.substr(line.find("[BINDER_LOG]")));
    return out;
  }

  GUI* parent_ = nullptr;
  GuiBinder* root_ = nullptr;
};

// Start anchors place the near corner from the node's size; end anchors work out the size of a
// node that gives none. Without an end setting, the far corner is that of the frame.
TEST_F(Built, StartAndEndAnchors) {
  ASSERT_TRUE(Build(R"(<GUI Key="right" Type="Gui" Caption="r" Size="100,40" HorAlign="RIGHT_RIGHT" Offset="-10,0"/>)"
                    R"(<GUI Key="box" Type="Gui" Caption="box" Size="200,100" Offset="0,100">)"
                    R"(<GUI Key="centre" Type="Gui" Caption="c" Size="101,51" HorAlign="CENTER_CENTER" VerAlign="CC"/></GUI>)"
                    R"(<GUI Key="stretch" Type="Gui" Caption="s" Offset="300,200"/>)"
                    R"(<GUI Key="short" Type="Gui" Caption="sh" Offset="300,200" EndOffset="-5,-5"/>)"
                    R"(<GUI Key="half" Type="Gui" Caption="h" Offset="10,10" EndHorAlign="CENTER" EndVerAlign="TOP"/>)"
                    R"(<GUI Key="bad" Type="Gui" Caption="b" EndHorAlign="CC"/>)"));
  struct Case {
    const char* key;
    RECT want;  // in the parent
  };
  // "right" is 800 - 100 - 10 = 690. "centre" lies in the 200 x 100 box: (200 - 101) / 2 gives 49
  // and (100 - 51) / 2 gives 24, rounded down. "short" ends 5 before 800 and 600. "half" ends at
  // the middle, 400, but its end at the top lies above its start at 10, so the height falls back
  // to 1.
  const Case cases[] = {
      {"right", {690, 0, 790, 40}},    {"centre", {49, 24, 150, 75}},   {"stretch", {300, 200, 800, 600}},
      {"short", {300, 200, 795, 595}}, {"half", {10, 10, 400, 11}},  // a height of 0 or less keeps 1
      {"bad", {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    GUI* control = Control(c.key);
    ASSERT_NE(control, nullptr) << c.key;
    EXPECT_EQ(control->GetX(), c.want.left) << c.key;
    EXPECT_EQ(control->GetY(), c.want.top) << c.key;
    EXPECT_EQ(control->GetWidth(), c.want.right - c.want.left) << c.key;
    EXPECT_EQ(control->GetHeight(), c.want.bottom - c.want.top) << c.key;
  }
  // The node itself builds without error and keeps its 1 x 1 size; the unusable end code is
  // reported only by the result of the layout.
  EXPECT_FALSE(root_->FindBinder("bad")->ApplyLayoutForced()) << "end code 4 is not usable";
  EXPECT_TRUE(root_->FindBinder("short")->ApplyLayoutForced());
}

// Covers the order problem of references: a node may name a sibling that is created after it, so
// its first position is provisional until the references are registered and the layout runs again.
TEST_F(Built, ReferencesFixedPositionsAndLayoutByKey) {
  ASSERT_TRUE(Build(R"(<GUI Key="follower" Type="Gui" Caption="f" Size="20,20" Ref="leader" HorAlign="RIGHT" Offset="5,0"/>)"
                    R"(<GUI Key="lost" Type="Gui" Caption="l" Size="20,20" Ref="nobody" Offset="7,7"/>)"
                    R"(<GUI Key="leader" Type="Gui" Caption="ld" Size="50,30" Offset="100,200"/>)"
                    R"(<GUI Key="pinned" Type="Button" Caption="p" Res="Skin.Button" UnfixPos="1" Offset="40,40"/>)"
                    R"(<GUI Key="once" Type="Gui" Caption="o" Size="10,10" UnfixPos="1" Offset="60,60"/>)"));
  // The right edge of the parent plus the offset: 800 + 5.
  EXPECT_EQ(Control("follower")->GetX(), 805) << "at creation the later sibling is not there: the parent";
  EXPECT_EQ(Control("lost")->GetX(), 7);
  root_->RegisterRefs();
  EXPECT_EQ(root_->LayoutByKey(""), 0);
  // Now measured from the leader: 100 + 50 + 5 = 155, with the leader's y of 200.
  EXPECT_EQ(Control("follower")->GetX(), 155);
  EXPECT_EQ(Control("follower")->GetY(), 200);
  EXPECT_EQ(Control("lost")->GetX(), 7) << "a missing reference falls back to the parent";
  EXPECT_EQ(Control("pinned")->GetX(), 0) << "a fixed button stays at (0, 0)";
  EXPECT_EQ(Control("once")->GetX(), 60) << "a fixed Gui is placed once";
  // New offsets make the difference visible: a normal layout must leave both fixed nodes where
  // they are, and only the forced one may move them to 90.
  for (const char* key : {"pinned", "once"}) root_->FindBinder(key)->GetCfg()->SetOffset(90, 90);
  root_->LayoutByKey("");
  EXPECT_EQ(Control("pinned")->GetX(), 0);
  EXPECT_EQ(Control("once")->GetX(), 60);
  EXPECT_EQ(root_->ForceLayoutByKey("pinned"), 0);
  EXPECT_EQ(root_->ForceLayoutByKey("once"), 0);
  EXPECT_EQ(Control("pinned")->GetX(), 90);
  EXPECT_EQ(Control("once")->GetX(), 90);
  // Had the follower moved too, it would stand at 300 + 50 + 5 = 355; the check for 155 shows that
  // only its target was laid out.
  root_->FindBinder("leader")->GetCfg()->SetOffset(300, 200);
  EXPECT_TRUE(root_->FindBinder("follower")->LayoutRefTarget());
  EXPECT_EQ(Control("leader")->GetX(), 300) << "the reference target is placed again";
  EXPECT_EQ(Control("follower")->GetX(), 155) << "the follower itself is not";
  // An unknown key and a null key are both answered with -1, against 0 for a layout that was done.
  EXPECT_EQ(root_->LayoutByKey("unknown"), -1);
  EXPECT_EQ(root_->LayoutByKey(nullptr), -1);
  EXPECT_EQ(root_->ForceLayoutByKey(nullptr), -1);
}

TEST_F(Built, TheWindowTakesTheSizeOfASyncedNode) {
  ASSERT_TRUE(Build("", R"(Size="640,480" SyncWndSize="1")"));
  RECT rect{};
  GetWindowRect(window_, &rect);
  EXPECT_EQ(rect.right - rect.left, 640);
  EXPECT_EQ(rect.bottom - rect.top, 480);
  // Changing the configuration alone moves nothing; the window follows when Layout applies the new
  // size.
  root_->GetCfg()->SetSize(300, 200);
  root_->Layout();
  GetWindowRect(window_, &rect);
  EXPECT_EQ(rect.right - rect.left, 300);
}

// A record starts with a key field of 64 bytes, followed by 32-bit words: three for a child's
// notification, four for a query and none for a notice. That gives the sizes 76, 80 and 64 checked
// below.
TEST_F(Built, EventsReachTheSinkWithTheirRecords) {
  // The field keeps one byte for the terminator. The two-byte character would take bytes 62 and 63
  // and so push the terminator out; half of it must not remain, so the key is cut to 62.
  const std::string long_key = std::string(62, 'k') + "中z";  // 65 bytes; the pair does not fit in 63
  ASSERT_TRUE(Build(R"(<GUI Key="ok" Type="Button" Caption="ok" Res="Skin.Button"/>)"
                    "<GUI Key=\"" + long_key + "\" Type=\"Gui\" Caption=\"long\" Size=\"5,5\"/>"));
  GuiBinder* button = root_->FindBinder("ok");
  GuiBinder* longer = root_->FindBinder(long_key);
  uint32_t value = 7;
  EXPECT_EQ(button->PostQuery(1, 2, 3, &value), 0);
  EXPECT_EQ(value, 7u) << "without a sink nothing is sent and the value stays";
  Sink sink;
  // The recording sink writes this answer into the value of a query, which shows the way back from
  // the sink to the caller.
  sink.answer = 99;
  root_->SetSink(&sink);
  root_->SetSinkId(42);
  // Notifications arrive at the root's control, which passes them on under the key of the child
  // that sent them.
  root_->GetControl()->OnNotify(button->GetControl(), 544, 1, 5);
  root_->GetControl()->OnNotify(parent_, 544, 1, 5);  // not a child's control: nothing
  button->PostQuery(1, 2, 3, &value);
  longer->PostNotice();
  // Two notifications, one query and one notice were tried; the count of 3 proves that the one
  // from parent_ was dropped. The ASSERT also guards the indexing that follows.
  ASSERT_EQ(sink.events.size(), 3u);
  // Reads up to the terminator, so the rest of the key field does not matter.
  auto key_of = [](const Event& e) { return std::string(reinterpret_cast<const char*>(e.record.data())); };
  auto word = [](const Event& e, size_t at) {
    uint32_t w;
    // Copied byte by byte, because the record is a plain byte buffer and need not be aligned for a
    // 32-bit read.
    std::memcpy(&w, e.record.data() + at, 4);
    return w;
  };
  EXPECT_EQ(sink.events[0].code, kEventChildNotify);
  EXPECT_EQ(sink.events[0].id, 42u);
  EXPECT_EQ(sink.events[0].record.size(), 76u);
  EXPECT_EQ(key_of(sink.events[0]), "ok");
  EXPECT_EQ(word(sink.events[0], 64), 544u);
  EXPECT_EQ(word(sink.events[0], 68), 1u);
  EXPECT_EQ(word(sink.events[0], 72), 5u);
  EXPECT_EQ(sink.events[1].code, kEventQuery);
  EXPECT_EQ(sink.events[1].record.size(), 80u);
  // The record holds 7 although the caller's value became 99, so it was filled before the sink
  // answered.
  EXPECT_EQ(word(sink.events[1], 76), 7u) << "the value as it went";
  EXPECT_EQ(value, 99u) << "and as the sink left it";
  EXPECT_EQ(sink.events[2].code, kEventNotice);
  EXPECT_EQ(sink.events[2].record.size(), 64u);
  EXPECT_EQ(key_of(sink.events[2]), std::string(62, 'k')) << "cut before the pair";
}

TEST_F(Built, TearDownReturnsEverythingAndAFailedBuildLeavesNothing) {
  ASSERT_TRUE(Build(R"(<GUI Key="a" Type="Gui" Caption="a" Size="5,5"><GUI Key="b" Type="StyleCtrl" Caption="b" )"
                    R"(Res="Skin.Button" Vertical="否"/></GUI><GUI Key="c" Type="Button" Caption="c" Res="Skin.Button" HandCursor="1"/>)"));
  EXPECT_EQ(static_cast<::chess::engine::uiStyleCtrl*>(Control("b"))->GetStyle(), 0u);
  EXPECT_EQ(Control("c")->GetCursor(), LoadCursorA(0, IDC_HAND));
  // The root, a, b and c: one control and one configuration for each.
  EXPECT_EQ(Pools().controlPool->out, 4);
  EXPECT_EQ(Pools().cfgPool->InUse(), 4u);
  TearScreen();
  EXPECT_EQ(Pools().controlPool->out, 0);
  EXPECT_EQ(Pools().cfgPool->InUse(), 0u);
  EXPECT_EQ(parent_->GetChildCount(), 0);

  // TearScreen gave the old root back, so the failed build needs a new one.
  root_ = CreateGuiBinder(1);
  EXPECT_FALSE(Build(R"(<GUI Key="a" Type="Gui" Caption="a"><GUI Key="x" Type="Button" Caption="x" Res="Skin.Missing"/></GUI>)"));
  // The failure is logged from the inside out: first the button whose look does not exist, then
  // the parent that could not make its children. The brackets hold key, type, caption and look,
  // the last empty for "a".
  EXPECT_EQ(BinderLines(), (Lines{"[BINDER_LOG][x,Button,x,Skin.Missing] CreateSelf Failed !  ",
                                  "[BINDER_LOG][a,Gui,a,] CreateChildren Failed !  "}));
  EXPECT_EQ(parent_->GetChildCount(), 0) << "nothing stays attached to the parent";
  EXPECT_EQ(Pools().controlPool->out, 1) << "only the root, the test's own";
  // Even the root's own configuration went back, while its control stays out until TearDown
  // returns it.
  EXPECT_EQ(Pools().cfgPool->InUse(), 0u);
}

// A pooled control must come back as good as new. The first screen leaves it hidden, half
// transparent and at another place, so that any state left over would show in the second.
TEST_F(Built, ARebuiltScreenTakesItsControlsBackFromThePool) {
  const std::string screen = R"(<GUI Key="c" Type="Button" Caption="c" Res="Skin.Button" Render="0" Offset="10,10"/>)";
  ASSERT_TRUE(Build(screen));
  GUI* first = Control("c");
  // Changes the alpha of the look, which the return to the pool has to set back to 255.
  first->GetAnimationState()->AdjustAlpha(40, 0, -1);
  TearScreen();
  // The torn button is the one free control of kind 2, the only one the next Button node can take
  // over.
  EXPECT_EQ(Pools().controlPool->FreeCount(2), 1u);
  EXPECT_FALSE(first->IsVisible());
  EXPECT_EQ(first->GetParent(), nullptr);
  EXPECT_EQ(first->GetAnimationState()->frames[0]->alpha, 255) << "opaque again";
  root_ = CreateGuiBinder(1);
  ASSERT_TRUE(Build(R"(<GUI Key="d" Type="Button" Caption="d" Res="Skin.Button" Offset="30,5"/>)"));
  EXPECT_EQ(Control("d"), first) << "handed out again";
  EXPECT_STREQ(first->GetName(), "d");
  // The first node had Render="0"; the second leaves it out, so the control has to be shown again.
  EXPECT_TRUE(first->IsVisible());
  EXPECT_EQ(first->GetParent(), root_->GetControl());
  EXPECT_EQ(first->GetX(), 30);
  // A pool of its own, so the counts of the shared one stay untouched. Kinds outside the library's
  // range give null instead of a control.
  BoundControlPool plain;
  EXPECT_EQ(plain.Get(0), nullptr);
  EXPECT_EQ(plain.Get(39), nullptr);
  for (int32_t kind = 1; kind <= kLibraryTypeCount; ++kind) {
    GuiBinder* made = plain.Get(kind);
    EXPECT_NE(made, nullptr) << "every library kind is built: " << kind;
    // Released at once, so no control is left out of the pool when it goes out of scope. Release
    // returns 1 for a control taken back and 0 for null.
    EXPECT_EQ(plain.Release(made), 1) << kind;
  }
  EXPECT_EQ(plain.Release(nullptr), 0);
}

TEST_F(Built, TextAndEditNodesWithTheirFonts) {
  ASSERT_TRUE(Build(R"(<GUI Key="t" Type="TextCtrl" Caption="t" Text="棋局开始"/>)"
                    R"(<GUI Key="e" Type="EditCtrl" Caption="e" Size="120,18" Encrypt="1" FocusActive="1" Text="ab"/>)"
                    R"(<GUI Key="p" Type="EditCtrl" Caption="p" Size="120,18" PasswordChar="" Encrypt="T"/>)"));
  auto* text = static_cast<BoundTextCtrl*>(root_->FindBinder("t"));
  auto* edit = static_cast<BoundEditCtrl*>(root_->FindBinder("e"));
  const LOGFONTA* face = ::engine::GetXFontLogFont(text->font());
  // The face is read through this pointer next, so a missing font has to end the test here.
  ASSERT_NE(face, nullptr);
  EXPECT_STREQ(face->lfFaceName, "宋体");
  EXPECT_EQ(std::abs(face->lfHeight), 12);
  EXPECT_EQ(text->record().color, 0xFFFFFFFFu);
  EXPECT_EQ(text->record().alignX, -1);
  EXPECT_EQ(text->record().alignY, 0);
  EXPECT_GT(text->record().textWidth, 0) << "measured in its font";
  EXPECT_EQ(text->GetWidth(), 800) << "without Size the end anchors stretch it";
  EXPECT_EQ(edit->record().password, 1);
  EXPECT_EQ(edit->record().maskChar, '*');
  EXPECT_EQ(static_cast<BoundEditCtrl*>(root_->FindBinder("p"))->record().maskChar, '*') << "an empty mask keeps *";
  // FocusActive on the node makes its control the shell's active one as part of the build.
  EXPECT_EQ(shell()->GetRoleHolder(::chess::engine::kRoleActive), edit->GetControl());
  // The handles are copied before the teardown, because the controls drop theirs when they are
  // returned and the released fonts could not be looked up any more.
  const DWORD fonts[] = {text->font(), edit->font(), static_cast<BoundEditCtrl*>(root_->FindBinder("p"))->font()};
  for (DWORD f : fonts) EXPECT_NE(::engine::GetXFont(f), nullptr);
  TearScreen();
  for (DWORD f : fonts) EXPECT_EQ(::engine::GetXFont(f), nullptr) << "released with the screen";
  // The pointer may still be used after TearScreen, since the control went back to the pool and
  // was not deleted.
  EXPECT_EQ(text->font(), 0u) << "a reused control starts without a font";
}

// The same 40 letters are set three times, so any difference in the measured size comes from
// LineLimit and EndEllipsis alone.
TEST_F(Built, LineLimitsAndTheModifiedFlagAreApplied) {
  const std::string long_text(40, 'W');
  ASSERT_TRUE(Build(R"(<GUI Key="plain" Type="TextCtrl" Caption="plain" Text=")" + long_text + R"("/>)"
                    R"(<GUI Key="wrap" Type="TextCtrl" Caption="wrap" LineLimit="60" Text=")" + long_text + R"("/>)"
                    R"(<GUI Key="cut" Type="TextCtrl" Caption="cut" LineLimit="60" EndEllipsis="1" Text=")" +
                    long_text + R"("/>)"
                    R"(<GUI Key="e0" Type="EditCtrl" Caption="e0" Size="120,18" Text="ab"/>)"
                    R"(<GUI Key="e1" Type="EditCtrl" Caption="e1" Size="120,18" Modified="1" Text="ab"/>)"));
  auto text = [&](const char* key) -> const ::chess::engine::TextRecord& {
    return static_cast<BoundTextCtrl*>(root_->FindBinder(key))->record();
  };
  // The height of one unwrapped line, the measure for the other two: wrapping must exceed it,
  // cutting with an ellipsis must equal it.
  const int32_t line = text("plain").textHeight;
  ASSERT_GT(line, 0);
  EXPECT_GT(text("plain").textWidth, 60) << "under the default limit of 512 the text is one line";
  EXPECT_LE(text("wrap").textWidth, 60);
  EXPECT_GT(text("wrap").textHeight, line) << "wrapped at the limit";
  EXPECT_LE(text("cut").textWidth, 60);
  EXPECT_EQ(text("cut").textHeight, line) << "cut in one line";

  auto* unmodified = static_cast<BoundEditCtrl*>(root_->FindBinder("e0"));
  auto* modified = static_cast<BoundEditCtrl*>(root_->FindBinder("e1"));
  // Filling in the node's text goes through the control as well, so the flag has to be clear
  // afterwards unless the node asks for it with Modified="1".
  EXPECT_FALSE(unmodified->GetModified()) << "the node's text is no change of the user's";
  EXPECT_TRUE(modified->GetModified());
  unmodified->InsertText("c", 0, FALSE);
  EXPECT_TRUE(unmodified->GetModified()) << "an insert sets it";
  EXPECT_TRUE(unmodified->SetModified(FALSE));
  EXPECT_FALSE(unmodified->GetModified());
}

TEST_F(Built, ATipShowsAfterItsDelayWhileThePointerStays) {
  // Freezes the clock at the present moment; from here on the delay advances only by the amounts
  // in the steps.
  platform::clock::SetTestClock(platform::clock::NowMs(), 0);
  ASSERT_TRUE(Build(R"(<GUI Key="btn" Type="Button" Caption="btn" Res="Skin.Button" Offset="100,50" )"
                    R"(TipKey="tip" TipText="悔棋"/>)"
                    R"(<GUI Key="tip" Type="Tip" Caption="tip" Size="60,16" Render="0" VerAlign="BOTTOM" Offset="4,2" ElapseTime="500">)"
                    R"(<GUI Key="KW_TIP_TEXT" Type="TextCtrl" Caption="tiptext"/></GUI>)"));
  GUI* button = Control("btn");
  auto* tip = static_cast<uiTip*>(Control("tip"));
  // The button's update is what watches the delay, so the tip appears without an update of its
  // own.
  auto frame = [&] { button->OnUpdate(0.01f); };
  struct Step {
    const char* what;
    std::function<void()> act;
    bool shown;
  };
  // The steps build on each other and must keep their order. The delay is 500 ms: nothing at 499,
  // shown at 500. Leaving after 200 ms cancels the wait, so the 1000 ms that follow bring up no
  // tip.
  const Step steps[] = {
      {"enter", [&] { button->OnMouseEnter(); }, false},
      {"before the delay", [&] { platform::clock::Advance(499), frame(); }, false},
      {"at the delay", [&] { platform::clock::Advance(1), frame(); }, true},
      {"leave a shown tip", [&] { button->OnMouseLeave(); }, false},
      {"enter again", [&] { button->OnMouseEnter(); }, false},
      {"leave before the delay", [&] { platform::clock::Advance(200), button->OnMouseLeave(); }, false},
      {"the delay passes away", [&] { platform::clock::Advance(1000), frame(); }, false},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(tip->IsVisible() != FALSE, s.shown) << s.what;
    // The text and place are checked only while the tip is up. Its text comes from the button's
    // TipText and lands in the child KW_TIP_TEXT.
    if (std::string(s.what) == "at the delay") {
      EXPECT_STREQ(tip->GetTextCtrl()->GetText(), "悔棋");
      // 100 + 4 across; down, the button's bottom edge plus 2.
      EXPECT_EQ(tip->GetX(), 104) << "placed by its own anchors against the button";
      EXPECT_EQ(tip->GetY(), 50 + button->GetHeight() + 2);
    }
  }
}

TEST_F(Built, APlainNodeWithoutLookOrSizeStretchesOverItsFrame) {
  // "bare" gives no end anchors and so reaches the far corner of its frame. "tiny" ends where it
  // starts, which leaves a size of 0, and the minimum of 1 applies.
  ASSERT_TRUE(Build(R"(<GUI Key="bare" Type="Gui" Caption="bare"/><GUI Key="tiny" Type="Gui" Caption="tiny" EndHorAlign="LEFT" EndVerAlign="TOP"/>)"));
  EXPECT_EQ(Control("bare")->GetWidth(), 800);
  EXPECT_EQ(Control("bare")->GetHeight(), 600);
  EXPECT_EQ(Control("tiny")->GetWidth(), 1) << "made 1 x 1; an end at its own edge keeps that";
  EXPECT_EQ(Control("tiny")->GetHeight(), 1);
}

}  // namespace
}  // namespace chess::controls
