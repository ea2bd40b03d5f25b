// The controls of this generation on a root shell of the headless desktop:
// buttons, labels and the line breaker, the paint canvas, the edit, the
// scroll bar and the push buttons, with a frozen test clock.
#include "resource/resource_testing.h"
#include "tilematch/engine/app/base_app.h"
#include "tilematch/engine/controls/controls.h"
#include "tilematch/engine/font/xfont.h"
#include "tilematch/engine/image/image_decoders.h"
#include "tilematch/engine/resource/resource_manager.h"
#include "tilematch/engine/shell/ui_root.h"
#include "tilematch/engine/surface/surface.h"

#include "engine/shell/update_timer.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"
#include "resource_fixture.h"
#include "shell_fixture.h"
#include "test_support.h"
#include "typed_input.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tilematch::engine {
namespace {

// The fixture skips its tests when this file is missing, because without this font the text widths
// and GBK glyphs they rely on are not settled.
constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Keeps every notification it receives.
class Listener : public GUI {
 public:
  // The three raw mouse codes are dropped, so after a simulated click events.back() is the
  // control's own notification and not an enter, leave or button message.
  LRESULT OnNotify(GUI* sender, UINT code, WPARAM wparam, LPARAM lparam) override {
    if (code == kNotifyLButton || code == kNotifyMouseEnter || code == kNotifyMouseLeave) return 0;
    events.push_back({sender, code, wparam, lparam});
    return 0;
  }
  // lparam is stored as received and what it may point to is not copied. A test that reads it as
  // text has to do so before the sender changes or frees that text.
  struct Event {
    GUI* sender;
    UINT code;
    WPARAM wparam;
    LPARAM lparam;
  };
  // Counts since events was last cleared and over every sender, so controls that share the
  // listener are counted together.
  size_t Count(UINT code) const {
    size_t n = 0;
    for (const Event& e : events) n += e.code == code;
    return n;
  }
  std::vector<Event> events;
};

// The left edge wraps at 64, the width of the fixture's texture: frames 20 wide start at 0, 20, 40
// and 60, and of those 10 wide frame 7 starts at 70 % 64 = 6. The texture has a single colour, so
// overlapping frames do no harm.
std::string Frames(int count, int width, int height) {
  std::string out = "<animation>";
  for (int i = 0; i < count; ++i)
    out += "<aniframe texture=\"tex\" bounds=\"" + std::to_string(i * width % 64) + ",0," + std::to_string(width) +
           "," + std::to_string(height) + "\"/>";
  return out + "</animation>";
}

class ControlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ::engine::test::StartHeadlessDesktop(); }
  // The font and the clock are pinned before the app starts. A skip or a failed assertion here
  // keeps the test body from running, but TearDown still runs, so what it calls has to cope with a
  // fixture that got only part of the way.
  void SetUp() override {
    struct stat info;
    if (stat(kMicroHei, &info) != 0) GTEST_SKIP() << "no CJK font file";
    platform::gdi::PinFontFile(kMicroHei, 1);
    ::engine::UpdateTimer::Instance().Stop();
    platform::clock::SetTestClock(100000, 0);
    resource_testing::AllowNewManager();
    EngineStartInfo start;
    start.logOff = 1;
    ASSERT_TRUE(app_.Initialize(0, &start));
    ResourceManager* manager = GetResourceManager();
    std::string png = ::engine::test::SolidPng(64, 64, 200, 200, 200);
    // The name has to be "tex", which every frame written by Frames refers to.
    ASSERT_TRUE(manager->LoadResource(kResourceTexture, "tex", png.data(), static_cast<DWORD>(png.size())));
    // The frame counts matter: the button test reads frame indexes up to 3, and the scroll bar
    // test compares a bar of 13 frames with one of 12.
    AddAnimation("btn", Frames(4, 20, 10));
    AddAnimation("sb", Frames(13, 10, 10));
    AddAnimation("sb12", Frames(12, 10, 10));
    AddAnimation("pb", Frames(2, 12, 12));
    window_ = app_.CreateRootWindow("c", 200, 150, 0x161, 0);
    root_ = WindowMap::Find(window_);
    ASSERT_NE(root_, nullptr);
    listener_ = new Listener;
    listener_->Create("listener", 1, 1, nullptr, 0);
    ASSERT_TRUE(root_->AddChild(listener_, 0, 0));
  }
  // The clock and the pinned font outlive the fixture object, so both are put back for whatever
  // test runs next in the process.
  void TearDown() override {
    app_.Release();
    platform::clock::UseRealClock();
    platform::gdi::PinFontFile("");
  }
  // A failed assertion leaves just this helper. SetUp carries on with its next line, and the
  // recorded fatal failure then keeps the test body from running.
  void AddAnimation(const char* name, const std::string& text) {
    ASSERT_TRUE(
        GetResourceManager()->LoadResource(kResourceAnimation, name, text.data(), static_cast<DWORD>(text.size())));
  }
  // SendMessageA returns after the message is handled, so results can be checked on the next line.
  // wparam stays 0 even during a drag, so the controls must know from the earlier WM_LBUTTONDOWN
  // that the button is held.
  void Mouse(UINT message, int x, int y) { SendMessageA(window_, message, 0, MAKELPARAM(x, y)); }
  // One pass of the frame loop after `ms` of the clock.
  void Frame(uint64_t ms) {
    // The clock moves first and the tree then gets the same span in seconds, so code that reads
    // the clock and code that adds up the passed time agree: Frame(100) is 100 ms on the clock and
    // 0.1f to UpdateTree.
    platform::clock::Advance(ms);
    root_->UpdateTree(ms / 1000.0f);
  }

  BaseApp app_;
  HWND window_ = 0;
  uiRoot* root_ = nullptr;
  Listener* listener_ = nullptr;
};

TEST_F(ControlsTest, ButtonFramesClicksAndAutoRepeat) {
  auto* button = new uiButton;
  ASSERT_TRUE(button->Create("b", "btn", listener_));
  EXPECT_EQ(button->GetWidth(), 20);
  ASSERT_TRUE(root_->AddChild(button, 10, 10));

  // Frame 3 is the disabled look. A press and release on it changes neither the frame nor the
  // click count.
  button->SetEnable(FALSE);
  EXPECT_EQ(button->GetFrameIndex(), 3u);
  Mouse(WM_LBUTTONDOWN, 15, 15);
  Mouse(WM_LBUTTONUP, 15, 15);
  EXPECT_EQ(button->GetFrameIndex(), 3u);
  EXPECT_EQ(listener_->Count(kNotifyButtonClick), 0u);

  button->SetEnable(TRUE);
  Mouse(WM_MOUSEMOVE, 15, 15);
  EXPECT_EQ(button->GetFrameIndex(), 1u);
  Mouse(WM_LBUTTONDOWN, 15, 15);
  EXPECT_EQ(button->GetFrameIndex(), 2u);
  Mouse(WM_LBUTTONUP, 15, 15);
  EXPECT_EQ(button->GetFrameIndex(), 1u);
  EXPECT_EQ(listener_->Count(kNotifyButtonClick), 1u);

  // Releasing outside cancels the press: the button returns to frame 0 and the count stays at the
  // 1 of the click before.
  Mouse(WM_LBUTTONDOWN, 15, 15);
  Mouse(WM_MOUSEMOVE, 100, 100);
  Mouse(WM_LBUTTONUP, 100, 100);
  EXPECT_EQ(button->GetFrameIndex(), 0u);
  EXPECT_EQ(listener_->Count(kNotifyButtonClick), 1u);

  // The count is already 1 from the earlier click, so the leading ones below mean that neither the
  // press nor the ticks up to and including 500 ms notify. The first repeat comes with the tick at
  // 600 ms.
  button->SetAutoRepeat(TRUE);
  Mouse(WM_MOUSEMOVE, 15, 15);
  Mouse(WM_LBUTTONDOWN, 15, 15);
  std::vector<size_t> clicks;
  for (int tick = 0; tick < 6; ++tick) {
    Frame(100);
    clicks.push_back(listener_->Count(kNotifyButtonClick));
  }
  // Ticks at 100 .. 600 ms: repeats after the first 500 ms only.
  EXPECT_EQ(clicks, (std::vector<size_t>{1, 1, 1, 1, 1, 2}));
  Mouse(WM_LBUTTONUP, 15, 15);
}

TEST(WrapTextTest, BreaksAtLineEndsAndLimits) {
  // \r and \n each make a break, so "\r\n" leaves an empty line between and gives 3 lines. With
  // limit 4 a line takes three single-byte characters. With limit 3 "a" and a double-byte
  // character share a line of three bytes, as the pair is not split. A tab is dropped, and empty
  // text still counts as one line.
  struct Case {
    const char* source;
    int32_t limit;
    const char* expected;
    int32_t lines;
  } cases[] = {
      {"ab\r\ncd", 100, "ab\n\ncd", 3},
      {"abcdef", 4, "abc\ndef", 2},
      {"", 4, "", 1},
      {"a\tb", 10, "ab", 1},
      {"a\xC4\xE3\xBA\xC3", 3, "a\xC4\xE3\n\xBA\xC3", 2},
  };
  for (const Case& c : cases) {
    // WrapText is not told the size of this buffer, so a new case must fit in 64 bytes together
    // with its added breaks and terminator.
    char out[64] = {};
    EXPECT_EQ(WrapText(out, c.source, c.limit), c.lines) << c.source;
    EXPECT_STREQ(out, c.expected);
  }
}

TEST_F(ControlsTest, TextAlignmentAndEmptyText) {
  auto* right = new uiTextCtrl;
  ASSERT_TRUE(right->Create("r", 100, 20, nullptr, 0));
  auto* left = new uiTextCtrl;
  ASSERT_TRUE(left->Create("l", 100, 20, nullptr, 0));
  ASSERT_TRUE(root_->AddChild(right, 0, 0));
  ASSERT_TRUE(root_->AddChild(left, 0, 40));
  right->SetText("W");
  left->SetText("W");
  right->Measure(FALSE);
  left->Measure(FALSE);
  // SetText can fit a label to its text, as the "hello" label below shows. The width is put back
  // to 100 because flush left and flush right would look the same in a label no wider than its
  // text.
  right->SetSize(100, 20);
  left->SetSize(100, 20);
  right->SetAlignment(1, -1);
  ASSERT_GT(right->textWidth(), 0);

  ShowWindow(window_, SW_SHOW);
  ISurface* surface = root_->surface();
  surface->InvalidateAll();
  surface->BeginScene(nullptr);
  // Clearing to opaque black lets the check below take every pixel with some colour as text.
  surface->RequestClear(0xFF000000);
  root_->PaintTree();
  surface->EndScene(TRUE);
  // Read back from the window's saved picture.
  std::string file = ::engine::test::TempFolder("tilematch-controls") + "\\alignment.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(window_, ::engine::test::LinuxForm(file)));
  // With a size of 0 the first argument is the path of the file and not image bytes.
  std::unique_ptr<Bitmap> picture(LoadImageFromMemory(file.data(), 0));
  ASSERT_NE(picture, nullptr);
  // lit reads columns up to 99, so a narrower picture must stop the test here.
  ASSERT_GE(BitmapGetWidth(picture.get(), FALSE), 100);
  // Counts the coloured pixels in a band 20 rows high. The mask drops the top byte, which is not
  // part of the colour and would make the black background count as lit.
  auto lit = [&picture](int x0, int x1, int y0) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y0 + 20; ++y) n += (picture->Row(y)[x] & 0xFFFFFF) != 0;
    return n;
  };
  // The spans expected to be empty presume that "W" is less than 50 pixels wide in the default
  // font.
  struct Span {
    int x0, x1, y;
    bool drawn;
  } spans[] = {
      {100 - right->textWidth(), 100, 0, true},  // alignment 1: flush right
      {0, 50, 0, false},
      {0, left->textWidth(), 40, true},  // alignment -1: flush left
      {50, 100, 40, false},
  };
  for (const Span& s : spans) EXPECT_EQ(lit(s.x0, s.x1, s.y) > 0, s.drawn) << s.x0 << ".." << s.x1 << " at " << s.y;

  auto* label = new uiTextCtrl;
  ASSERT_TRUE(label->Create("x", 1, 1, nullptr, 0));
  ASSERT_TRUE(root_->AddChild(label, 0, 80));
  label->SetText("hello");
  SIZE before = label->GetSize();
  EXPECT_GT(before.cx, 1);
  // Null text empties the label but leaves its size as it was, unlike a text with characters.
  EXPECT_EQ(label->SetText(nullptr), 0);
  EXPECT_TRUE(label->text().empty());
  EXPECT_EQ(label->GetWidth(), before.cx);
}

TEST_F(ControlsTest, PaintCanvasKeepsTheOldTextureOneResize) {
  auto* paint = new uiPaintCtrl;
  ASSERT_TRUE(paint->Create("p", 30, 20, nullptr, 0));
  ASSERT_TRUE(root_->AddChild(paint, 0, 0));
  ASSERT_NE(paint->GetCanvasDC(), 0u);
  Bitmap* first = paint->canvas()->texture();
  ASSERT_NE(first, nullptr);
  paint->SetSize(40, 25);
  Bitmap* second = paint->canvas()->texture();
  EXPECT_NE(second, first);
  EXPECT_EQ(paint->canvas()->OldTextures(), std::list<Bitmap*>{first});
  // The list holds the texture of the latest resize alone: after this one it has second, and first
  // has left it. first must not be used from here on.
  paint->SetSize(50, 30);
  EXPECT_EQ(paint->canvas()->OldTextures(), std::list<Bitmap*>{second});
  // At least 3 bytes a pixel, so 150 for a width of 50. The comparison is not exact because rows
  // may be padded.
  EXPECT_GE(paint->canvas()->stride(), 50 * 3);
}

TEST_F(ControlsTest, EditTypingCaretAndNotifications) {
  using test::PressKey;
  using test::TypeText;
  auto* edit = new uiEditCtrl;
  ASSERT_TRUE(edit->Create("e", 40, 16, listener_, 0));
  ASSERT_TRUE(root_->AddChild(edit, 0, 0));
  // Typed keys go to the window that has the keyboard and from there to the root's focused
  // element, so both have to be set before TypeText.
  test::TakeKeyboard(window_);
  root_->SetKeyboardFocus(edit);
  EXPECT_EQ(listener_->Count(kNotifyEditFocus), 1u);
  // The edit has no font until the first character is typed, so code that asks for it earlier must
  // expect null.
  EXPECT_EQ(edit->font(), nullptr);
  TypeText(u8"a");
  ASSERT_NE(edit->font(), nullptr);
  // The caret is one less than the font height, but at most 15, one less than the edit's height of
  // 16.
  EXPECT_EQ(edit->caretHeight(), std::min(GetXFontHeight(edit->font()) - 1, 15));
  EXPECT_STREQ(edit->GetText(), "a");

  // Past the right edge the caret stays at width - 1 and the text scrolls.
  TypeText(u8"bcdefghijklmnop");
  EXPECT_EQ(edit->caretX(), 39);
  EXPECT_LT(edit->textOffsetX(), 0);
  PressKey(VK_HOME);
  EXPECT_EQ(edit->caretIndex(), 0);
  EXPECT_EQ(edit->caretX(), 0);
  EXPECT_EQ(edit->textOffsetX(), 0);
  PressKey(VK_BACK);  // Backspace at the start
  EXPECT_STREQ(edit->GetText(), "abcdefghijklmnop");
  PressKey(VK_END);
  PressKey(VK_DELETE);  // Delete at the end
  EXPECT_STREQ(edit->GetText(), "abcdefghijklmnop");

  edit->Clear();
  // InsertText returns the number of bytes it took. Control characters are left out, so "x\ty"
  // gives 2.
  EXPECT_EQ(edit->InsertText("\x01\x02\r\n"), 0);
  EXPECT_STREQ(edit->GetText(), "");
  EXPECT_EQ(edit->InsertText("x\ty"), 2);
  EXPECT_STREQ(edit->GetText(), "xy");
  TypeText(u8"你");  // one double-byte character, C4 E3 in GBK
  EXPECT_STREQ(edit->GetText(), "xy\xC4\xE3");
  // caretIndex counts bytes but moves by whole characters: from 4, behind the two bytes of the
  // last one, to 2. Delete then removes both bytes at once.
  PressKey(VK_LEFT);
  EXPECT_EQ(edit->caretIndex(), 2);
  PressKey(VK_DELETE);
  EXPECT_STREQ(edit->GetText(), "xy");
  SendMessageA(window_, WM_CHAR, 0xC4, 0);  // a lone byte of 128 or more (no typed form)
  EXPECT_STREQ(edit->GetText(), "xy");

  PressKey(VK_RETURN);
  ASSERT_EQ(listener_->Count(kNotifyEditEnter), 1u);
  // This refers into the events vector, so it is read before another notification can make the
  // vector grow. wparam is the text length and lparam points to the text.
  const auto& enter = listener_->events.back();
  EXPECT_EQ(enter.wparam, 2u);
  EXPECT_STREQ(reinterpret_cast<const char*>(enter.lparam), "xy");
  EXPECT_STREQ(edit->GetText(), "xy");

  edit->Clear();
  // The edit holds at most 1023 bytes, and an insertion that does not fit is refused whole: 1020 +
  // 4 = 1024 adds nothing, while 1020 + 3 = 1023 is taken.
  std::string full(1020, 'k');
  EXPECT_EQ(edit->InsertText(full.c_str()), 1020);
  EXPECT_EQ(edit->InsertText("abcd"), 0);
  EXPECT_EQ(std::strlen(edit->GetText()), 1020u);
  EXPECT_EQ(edit->InsertText("abc"), 3);

  // Blink: 500 ms on, 500 ms off, only with the focus.
  auto paint = [&] { edit->OnPaint(0, 0, 40, 16); };
  std::vector<BOOL> phases;
  for (int i = 0; i < 4; ++i) {
    paint();
    phases.push_back(edit->caretShown());
    platform::clock::Advance(500);
  }
  EXPECT_EQ(phases, (std::vector<BOOL>{TRUE, FALSE, TRUE, FALSE}));
  paint();
  EXPECT_TRUE(edit->caretShown());
  // The clock now stands at 2000 ms after the first paint, a phase in which the caret was shown a
  // moment ago. That it is hidden at the same instant shows that the focus decides.
  root_->SetKeyboardFocus(nullptr);
  paint();
  EXPECT_FALSE(edit->caretShown());
  platform::clock::Advance(500);
  paint();
  EXPECT_FALSE(edit->caretShown());
}

TEST_F(ControlsTest, ScrollBarRangeButtonsAndDragging) {
  // The 1 makes the bar vertical, so the length 100 becomes its height; the 0 of the style further
  // down makes the length the width. Both styles are static, so the pointers given to Create stay
  // valid however long a bar keeps them.
  static const ScrollBarStyle style = {1, "sb"};
  auto* bar = new uiScrollBar;
  ASSERT_TRUE(bar->Create("bar", &style, 100, listener_));
  ASSERT_TRUE(root_->AddChild(bar, 50, 20));
  ASSERT_NE(bar->back(), nullptr);
  EXPECT_EQ(bar->GetHeight(), 100);

  // With a maximum of 0 there is nothing to scroll: the thumb is hidden, both buttons are disabled
  // and SetPos(7) is held at 0.
  bar->SetRange(0, 5, 1);
  EXPECT_FALSE(bar->thumb()->IsVisible());
  EXPECT_FALSE(bar->last()->IsButtonEnabled());
  EXPECT_FALSE(bar->next()->IsButtonEnabled());
  bar->SetPos(7);
  EXPECT_EQ(bar->position(), 0);

  // The first number is the highest position and not a count of lines: the drag to the end below
  // reaches 50, not 50 - 10 = 40.
  bar->SetRange(50, 10, 1);
  EXPECT_TRUE(bar->thumb()->IsVisible());
  // A click on the back button at 0 keeps 0 and still notifies.
  Mouse(WM_MOUSEMOVE, 55, 25);
  Mouse(WM_LBUTTONDOWN, 55, 25);
  Mouse(WM_LBUTTONUP, 55, 25);
  ASSERT_EQ(listener_->Count(kNotifyScrollVertical), 1u);
  EXPECT_EQ(listener_->events.back().wparam, 0u);
  EXPECT_EQ(bar->position(), 0);

  // Holding the forward button repeats every frame after half a second.
  listener_->events.clear();
  // The bar spans y 20 to 120 with buttons 10 high at its ends, so y 115 hits the forward button,
  // as y 25 hit the back one.
  Mouse(WM_MOUSEMOVE, 55, 115);
  Mouse(WM_LBUTTONDOWN, 55, 115);
  // The ticks at 600, 700 and 800 ms give three repeats and the release gives one more, hence four
  // notifications and position 4.
  for (int i = 0; i < 8; ++i) Frame(100);
  Mouse(WM_LBUTTONUP, 55, 115);
  EXPECT_EQ(listener_->Count(kNotifyScrollVertical), 1u + 3u);
  EXPECT_EQ(bar->position(), 4);

  // Dragging the thumb beyond both ends.
  bar->SetPos(0);
  // Read after SetPos(0), since the thumb moves with the position; 2 pixels down is inside the
  // thumb.
  int thumbY = bar->thumb()->GetScreenY() + 2;
  Mouse(WM_MOUSEMOVE, 55, thumbY);
  Mouse(WM_LBUTTONDOWN, 55, thumbY);
  // The second y is negative, so the handler has to read the coordinate as a signed 16-bit value.
  // Read as unsigned it would be far below the bar and give 50 instead of 0.
  for (int y : {thumbY + 500, thumbY - 500}) {
    Mouse(WM_MOUSEMOVE, 55, y);
    root_->UpdateTree(0.03f);
    int top = bar->thumb()->GetScreenY();
    // The thumb stays between the two buttons, from 20 + 10 = 30 to 20 + 100 - 10 = 110, however
    // far the mouse goes.
    EXPECT_GE(top, 20 + 10);
    EXPECT_LE(top + bar->thumb()->GetHeight(), 20 + 100 - 10);
    EXPECT_EQ(bar->thumb()->GetScreenX(), 50);
    EXPECT_EQ(static_cast<int>(listener_->events.back().wparam), y > thumbY ? 50 : 0);
  }
  Mouse(WM_LBUTTONUP, 55, thumbY);

  static const ScrollBarStyle twelve = {0, "sb12"};
  auto* flat = new uiScrollBar;
  ASSERT_TRUE(flat->Create("flat", &twelve, 80, listener_));
  ASSERT_TRUE(root_->AddChild(flat, 0, 130));
  // A style with 12 frames gives no back element, which leaves the two buttons and the thumb as
  // the three children.
  EXPECT_EQ(flat->back(), nullptr);
  EXPECT_EQ(flat->GetChildCount(), 3);
  EXPECT_EQ(flat->GetWidth(), 80);
}

TEST_F(ControlsTest, PushButtonGroupsAndToggles) {
  std::vector<uiPushButton*> buttons;
  for (int i = 0; i < 3; ++i) {
    auto* b = new uiPushButton;
    ASSERT_TRUE(b->Create(("p" + std::to_string(i)).c_str(), "pb", listener_));
    // The first two buttons share group 1 and act as a choice of one; the third has no group and
    // toggles by itself.
    if (i < 2) b->SetGroup(1);
    ASSERT_TRUE(root_->AddChild(b, 20 * i + 10, 100));
    buttons.push_back(b);
  }
  auto click = [this](int x) {
    Mouse(WM_MOUSEMOVE, x, 105);
    Mouse(WM_LBUTTONDOWN, x, 105);
    Mouse(WM_LBUTTONUP, x, 105);
  };
  click(15);
  EXPECT_TRUE(buttons[0]->IsChecked());
  // A second click on the checked button of a group does not uncheck it. The ungrouped button
  // below goes off on its second click.
  click(15);
  EXPECT_TRUE(buttons[0]->IsChecked());
  EXPECT_EQ(listener_->events.back().code, kNotifyPushButton);
  EXPECT_EQ(listener_->events.back().wparam, 1u);
  click(35);
  EXPECT_FALSE(buttons[0]->IsChecked());
  EXPECT_TRUE(buttons[1]->IsChecked());
  EXPECT_EQ(buttons[0]->GetFrameIndex(), 0u);
  EXPECT_EQ(buttons[1]->GetFrameIndex(), 1u);
  // The ungrouped button leaves the group's choice alone, and its notification carries the new
  // state in wparam: 0 after the second click.
  click(55);
  EXPECT_TRUE(buttons[2]->IsChecked());
  EXPECT_TRUE(buttons[1]->IsChecked());
  click(55);
  EXPECT_FALSE(buttons[2]->IsChecked());
  EXPECT_EQ(listener_->events.back().wparam, 0u);
}

// Counts its finished moves.
class Mover : public GUI {
 public:
  void OnMoveFinished() override { ++finished; }
  int finished = 0;
};

// A queued move takes one step a frame, lands on the target and reports
// its end one frame after the last step; an appended move starts where the
// queue ends, a move to where it stands only reports.
TEST_F(ControlsTest, QueuedMovesTakeOneStepAFrame) {
  struct Case {
    const char* what;
    POINT first;
    int32_t firstSteps;
    POINT then;  // appended when thenSteps > 0
    int32_t thenSteps;
    std::vector<POINT> path;  // the position after each frame
  };
  // The step is the distance divided by the step count, cut towards zero, and what remains takes
  // an extra frame. From 10 to 27 in 2 steps: 17 / 2 = 8 gives 18 and 26, then 27. From 10 to 3:
  // -7 / 2 = -3 gives 7 and 4, then 3. In the appended case the position stands still for one
  // frame between the two moves.
  const Case cases[] = {
      {"even steps", {40, 10}, 3, {}, 0, {{20, 10}, {30, 10}, {40, 10}, {40, 10}}},
      {"a remainder step", {27, 13}, 2, {}, 0, {{18, 11}, {26, 12}, {27, 13}, {27, 13}}},
      {"backwards", {3, 10}, 2, {}, 0, {{7, 10}, {4, 10}, {3, 10}, {3, 10}}},
      {"appended", {20, 10}, 2, {20, 30}, 2, {{15, 10}, {20, 10}, {20, 10}, {20, 20}, {20, 30}, {20, 30}}},
      {"no distance", {10, 10}, 4, {}, 0, {{10, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* mover = new Mover;
    ASSERT_TRUE(mover->Create("mover", 4, 4, nullptr, 0));
    ASSERT_TRUE(root_->AddChild(mover, 10, 10));
    ASSERT_TRUE(mover->MoveLinear(c.first.x, c.first.y, c.firstSteps, FALSE));
    if (c.thenSteps > 0) ASSERT_TRUE(mover->MoveLinear(c.then.x, c.then.y, c.thenSteps, TRUE));
    for (size_t frame = 0; frame < c.path.size(); ++frame) {
      // Checked before every frame, so the report has to come in the last frame of the path, and
      // just once even when two moves were queued.
      EXPECT_EQ(mover->finished, 0) << "frame " << frame;
      Frame(33);
      EXPECT_EQ(mover->GetPosition().x, c.path[frame].x) << "frame " << frame;
      EXPECT_EQ(mover->GetPosition().y, c.path[frame].y) << "frame " << frame;
    }
    EXPECT_EQ(mover->finished, 1);
    Frame(33);
    EXPECT_EQ(mover->finished, 1) << "nothing left to move";
    // Every case starts with a new element at 10, 10 and a count of 0; the pointer is not used
    // after this.
    root_->RemoveChild(mover, TRUE);
  }
}

}  // namespace
}  // namespace tilematch::engine
