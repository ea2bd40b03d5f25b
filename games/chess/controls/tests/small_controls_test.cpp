// The number of digit pictures, the title bar's hooks, its binding's events
// or window drag, and the tip's text, on a headless shell of the engine
// generation.
#include "app_hooks.h"
#include "chess/controls/bound_controls.h"
#include "gui_fixture.h"
#include "screen_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace chess::controls {
namespace {

// Small loads a strip of digit frames and opens a window, and the tests then drive single controls
// directly and read their state back. Digits are recognised by frame number, since the frames all
// show the same picture. TitleScreen adds a screen built from XML, so that a press can be followed
// from the control through its binder to the sink set on the root, or to a message in the window's
// queue. Its factories are acquired before the root is made and released after the root has been
// returned.
class Small : public ::chess::engine::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // 36 frames of 16 x 20: three styles of digits, plus and minus.
    Write("digit.png", ::engine::test::SolidPng(16, 20, 200, 200, 40));
    // The picture has to be loaded before the animation, whose frames refer to it by the name
    // "digit". Here the data is a file name with size 0, while the animation below is passed as
    // text in memory with its length.
    ASSERT_TRUE(::chess::engine::LoadResource(1, "digit", "digit.png", 0));
    std::string xml = "<animation>";
    for (int i = 0; i < 36; ++i) xml += R"(<aniframe texture="digit" rectangle="0, 0, 16, 20" alpha="255"/>)";
    xml += "</animation>";
    ASSERT_TRUE(::chess::engine::LoadResource(2, "Digits", xml.data(), static_cast<DWORD>(xml.size())));
    MakeWindow(300, 200);
  }
  // The frames of the shown digits, in element order.
  static std::vector<int32_t> Shown(const uiNumber& number) {
    // Hidden digits are skipped, so the length of the list is also the number of pictures in use.
    // A refused or shorter number can therefore be told from a list with leftovers.
    std::vector<int32_t> frames;
    for (int i = 0; i < uiNumber::kDigits; ++i)
      if (number.Digit(i)->IsVisible()) frames.push_back(number.Digit(i)->GetAnimationState()->current);
    return frames;
  }
};

TEST_F(Small, NumbersInDigitPictures) {
  auto* number = new uiNumber;
  ASSERT_TRUE(number->Create("number", 1, 1, nullptr, 0));
  ASSERT_TRUE(shell()->AddChild(number, 150, 100));
  ASSERT_TRUE(number->CreateDigits("Digits"));
  struct Case {
    int32_t value, is_signed, style;
    bool taken;
    std::vector<int32_t> frames;
  };
  // A style is a block of twelve frames: ten digits, then plus and minus. In style 2 the block
  // starts at 24, so -305 gives 24 + 11 = 35 for the minus, then 27, 24 and 29. Ten digits fill
  // all the pictures, so 1000000000 is refused with a sign and taken without one. A negative value
  // without a sign is refused too.
  const Case cases[] = {
      {-305, 1, 2, true, {35, 27, 24, 29}},
      {0, 0, 0, true, {0}},
      {0, 1, 1, true, {12}},  // zero replaces the sign
      {42, 0x101, 0, true, {10, 4, 2}},  // only the low byte of the flag counts
      {1000000000, 1, 0, false, {}},
      {1000000000, 0, 0, true, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {-1, 0, 0, false, {}},
  };
  for (const Case& c : cases) {
    // The pictures are read before the call because a refused number must leave them as they were.
    // The last case, -1, follows a ten-digit number that has to stay.
    const std::vector<int32_t> before = Shown(*number);
    EXPECT_EQ(number->SetNumber(c.value, c.is_signed, c.style), c.taken ? TRUE : FALSE) << c.value;
    EXPECT_EQ(Shown(*number), c.taken ? c.frames : before) << c.value;
  }
  // With this alignment the digits are centred on the control's left edge: three pictures of 16
  // make 48 pixels, so they start at -24 and go on at -8 and 8.
  number->SetAlignment(1);
  number->SetNumber(123, 0, 0);
  std::vector<int32_t> xs;
  for (int i = 0; i < 3; ++i) xs.push_back(number->Digit(i)->GetX());
  EXPECT_EQ(xs, (std::vector<int32_t>{-24, -8, 8}));
  EXPECT_EQ(number->GetWidth(), 1) << "its own size stays";
}

// Counts drags and keeps the maximize flags in call order. Both hooks return TRUE through the
// comma operator, whose value is its right operand.
class RecordingTitleBar : public uiTitleBar {
 public:
  BOOL OnDragStart() override { return ++drags, TRUE; }
  BOOL OnMaximize(BOOL maximized) override { return calls.push_back(maximized), TRUE; }
  int drags = 0;
  std::vector<BOOL> calls;
};

TEST_F(Small, TheTitleBarsHooksAndTheTip) {
  RecordingTitleBar bar;
  ASSERT_TRUE(bar.Create("bar", 100, 20, nullptr, 0));
  // One press starts one drag. The two double clicks switch the bar's own maximized state, giving
  // TRUE and then FALSE, and the closing click calls neither hook.
  bar.OnLButton(5, 5, ::chess::engine::kButtonDown);
  bar.OnLButton(5, 5, ::chess::engine::kButtonDoubleClick);
  bar.OnLButton(5, 5, ::chess::engine::kButtonDoubleClick);
  bar.OnLButton(5, 5, ::chess::engine::kButtonClick);
  EXPECT_EQ(bar.drags, 1);
  EXPECT_EQ(bar.calls, (std::vector<BOOL>{TRUE, FALSE}));

  uiTip tip;
  EXPECT_FALSE(tip.SetTipText("x")) << "no text control";
  ::chess::engine::uiTextCtrl text;
  ASSERT_TRUE(text.Create("tiptext", 1, 1, nullptr, 0));
  // The tip gets a pointer to a local object. That object is declared after the tip and so is
  // destroyed before it.
  tip.SetTextCtrl(&text);
  EXPECT_TRUE(tip.SetTipText("走棋提示"));
  EXPECT_STREQ(text.GetText(), "走棋提示");
}

TEST_F(Small, AnglesOfTheFonts) {
  auto* draw = new uiAngleFontDraw;
  ASSERT_TRUE(draw->Create("angles", 40, 40, nullptr, 0));
  ASSERT_TRUE(shell()->AddChild(draw, 10, 10));
  std::vector<LONG> escapements, orientations;
  for (int i = 0; i < uiAngleFontDraw::kAngles; ++i) {
    LOGFONTA font{};
    // GetObjectA returns the number of bytes it copied, or 0 on failure, so this check guards the
    // fields read below.
    ASSERT_GT(GetObjectA(draw->Font(i), sizeof font, &font), 0) << i;
    escapements.push_back(font.lfEscapement);
    orientations.push_back(font.lfOrientation);
    EXPECT_STREQ(font.lfFaceName, "黑体");
    EXPECT_EQ(font.lfHeight, 14);
  }
  // Angles are in tenths of a degree: 180, 90, 0 and 270 degrees in index order. The orientation
  // equals the escapement, so the characters turn together with their line.
  EXPECT_EQ(escapements, (std::vector<LONG>{1800, 900, 0, 2700}));
  EXPECT_EQ(orientations, escapements);
  EXPECT_NE(draw->GetCanvasDC(), 0u) << "still a paint control";
}

// A screen of a "Gui" root and one "TitleBar" node "title" with the
// attributes given, built on a plain parent element; torn down at the end.
class TitleScreen : public Small {
 protected:
  // Both factories must be held before the root binder is made. The attributes are spliced
  // unescaped into the title node, so they have to be well-formed XML.
  void Build(const std::string& title_attributes) {
    ASSERT_TRUE(AcquireGuiCfgFactory());
    ASSERT_TRUE(AcquireGuiBinderFactory());
    GUI* parent = ::chess::engine::test::NewElement("parent", 300, 200, nullptr);
    ASSERT_TRUE(shell()->AddChild(parent, 0, 0));
    root_ = CreateGuiBinder(1);
    Write("screen.xml", R"(<S><GUI Key="main" Type="Gui" Caption="main" Size="300,200">)"
                        R"(<GUI Key="title" Type="TitleBar" Caption="title" Size="300,24" )" +
                            title_attributes + "/></GUI></S>");
    ASSERT_TRUE(root_->CreateFromFile("screen.xml", "main", parent));
    // The cast is unchecked and relies on the node's type being "TitleBar" in the XML above.
    bar_ = static_cast<BoundTitleBar*>(root_->FindBinder("title"));
    ASSERT_NE(bar_, nullptr);
  }
  void TearDown() override {
    // A test that never got as far as making the root has nothing to return here. Otherwise the
    // screen goes back first, then the factories in the reverse order of Build, and the shell
    // last.
    if (root_ != nullptr) {
      test::ReturnScreen(root_);
      ReleaseGuiBinderFactory();
      ReleaseGuiCfgFactory();
    }
    Small::TearDown();
  }
  RECT WindowRect() const {
    RECT rect{};
    GetWindowRect(window_, &rect);
    return rect;
  }
  GuiBinder* root_ = nullptr;
  BoundTitleBar* bar_ = nullptr;
};

TEST_F(TitleScreen, ABoundTitleBarTellsTheApplication) {
  Build("");
  EXPECT_FALSE(bar_->OnDragStart()) << "no sink yet: not attached";
  test::RecordingSink sink;
  // The sink is set on the root alone, and the title bar below finds it there.
  root_->SetSink(&sink);
  GUI* control = bar_->GetControl();
  const RECT before = WindowRect();
  control->OnLButton(1, 1, ::chess::engine::kButtonDown);
  control->OnLButton(1, 1, ::chess::engine::kButtonDoubleClick);
  control->OnLButton(1, 1, ::chess::engine::kButtonDown);
  control->OnLButton(1, 1, ::chess::engine::kButtonDoubleClick);
  // (code, record size, the flag of a 4-byte record)
  std::vector<std::tuple<uint32_t, size_t, uint32_t>> seen;
  for (const auto& e : sink.events) {
    // The flag is copied out of the byte record with memcpy, which needs no alignment. It stays 0
    // for the one-byte press record.
    uint32_t flag = 0;
    if (e.record.size() == 4) std::memcpy(&flag, e.record.data(), 4);
    seen.emplace_back(e.code, e.record.size(), flag);
  }
  EXPECT_EQ(seen, (std::vector<std::tuple<uint32_t, size_t, uint32_t>>{
                      {kEventTitlePress, 1, 0}, {kEventTitleMaximize, 4, 1}, {kEventTitlePress, 1, 0},
                      {kEventTitleMaximize, 4, 0}}));
  MSG msg{};
  // The queue is only peeked at: a window drag would show as a posted caption press, and none may
  // be there.
  EXPECT_FALSE(PeekMessageA(&msg, window_, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_NOREMOVE)) << "no window drag";
  const RECT after = WindowRect();
  EXPECT_EQ(after.left, before.left) << "the window does not move by itself";
  EXPECT_EQ(after.top, before.top);
}

TEST_F(TitleScreen, WithoutToShellAPressDragsTheWindowAndSendsNothing) {
  Build(R"(ToShell="0")");
  MSG msg{};
  GUI* control = bar_->GetControl();
  // Even with ToShell off a press needs a sink before it does anything, so the queue must still be
  // empty after this one.
  control->OnLButton(7, 3, ::chess::engine::kButtonDown);
  EXPECT_FALSE(PeekMessageA(&msg, window_, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_NOREMOVE))
      << "no sink yet: no drag";
  test::RecordingSink sink;
  root_->SetSink(&sink);
  control->OnLButton(7, 3, ::chess::engine::kButtonDown);
  // The message is taken out of the queue, so the last check of this test sees only what the
  // double click might add.
  ASSERT_TRUE(PeekMessageA(&msg, window_, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE))
      << "the press asks the window for a caption drag";
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(HTCAPTION));
  // The drag starts at the pointer's last place on the shell, in screen points.
  const auto* last = shell()->GetLastMouseMessage();
  // The expected point comes from the shell's last mouse message, not from the 7, 3 handed to
  // OnLButton. Screen turns it into screen coordinates, which WM_NCLBUTTONDOWN carries in lParam.
  const POINT at = Screen(last->x, last->y);
  EXPECT_EQ(GET_X_LPARAM(msg.lParam), at.x);
  EXPECT_EQ(GET_Y_LPARAM(msg.lParam), at.y);
  control->OnLButton(7, 3, ::chess::engine::kButtonDoubleClick);
  EXPECT_TRUE(sink.events.empty()) << "neither 3010 nor 3011";
  EXPECT_FALSE(PeekMessageA(&msg, window_, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_NOREMOVE))
      << "a double click drags nothing";
}

}  // namespace
}  // namespace chess::controls
