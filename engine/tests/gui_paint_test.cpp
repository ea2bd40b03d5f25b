// The element's look on a headless window: textures drawn child over
// parent, invalidation that repaints only the element's area, and the
// animation ticks of the update pass.
#include "engine/animation/animation.h"
#include "engine/gui/gui.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "engine/shell/update_timer.h"
#include "platform/display/display.h"
#include "resource_fixture.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// A saved window picture read back through the engine's decoder.
struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
  // Drops the top byte, so colours compare as 0xRRGGBB whatever the alpha. The caller keeps x and
  // y within the picture; nothing is checked here.
  uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * width + x)] & 0xFFFFFFu; }
};

class GuiPaint : public test::EngineWindowTest {
 protected:
  // An ASSERT in a helper leaves only the helper, so a test goes on after a failed load and fails
  // again where it uses the texture.
  void Texture(const char* name, uint32_t w, uint32_t h, uint8_t r, uint8_t g, uint8_t b) {
    std::string png = test::SolidPng(w, h, r, g, b);
    ASSERT_TRUE(LoadResource(kResourceTexture, name, png.data(), static_cast<DWORD>(png.size()))) << name;
  }
  // GetResource gives a pointer type, while the texture functions take the same value as a DWORD.
  static DWORD Handle(const char* name) {
    return static_cast<DWORD>(reinterpret_cast<uintptr_t>(GetResource(kResourceTexture, name)));
  }
  // All four numbers after the texture's name are zero, and the element then takes its size from
  // the texture: a 60 x 40 picture makes a 60 x 40 element.
  GUI* Textured(const char* name, const char* texture, GUI* parent, int32_t x, int32_t y) {
    auto* e = new GUI;
    EXPECT_TRUE(e->CreateWithTexture(name, texture, 0, 0, 0, 0, nullptr, 0));
    EXPECT_TRUE(parent->AddChild(e, x, y));
    return e;
  }
  Picture Save(HWND window) {
    // One file under two names: the platform writes it by its Linux path, the engine loads it by
    // the Windows one.
    std::string file = test::TempFolder("picture") + "\\window.png";
    EXPECT_TRUE(platform::display::SaveWindowPng(window, test::LinuxForm(file)));
    Picture picture;
    DWORD texture = LoadTexture(file.c_str(), 0);
    EXPECT_NE(texture, 0u);
    picture.width = GetTextureWidth(texture, TRUE);
    picture.height = GetTextureHeight(texture);
    // The width asked for with FALSE is the length of a stored row, which may exceed the
    // picture's. Rows are therefore copied one by one, leaving out the rest of each, so that At
    // can index by width alone.
    const int32_t stride = GetTextureWidth(texture, FALSE);
    const uint32_t* bits = GetTexturePixels(texture);
    for (int32_t y = 0; y < picture.height; ++y)
      picture.pixels.insert(picture.pixels.end(), bits + y * stride, bits + y * stride + picture.width);
    // The bits belong to the texture, so it is released only after the last row has been copied.
    ReleaseTexture(texture);
    return picture;
  }
  void Frames(GuiShell* shell, uint32_t more) {
    // Counts from the present frame: at frame 7 with more = 3 it pumps until the counter reaches
    // 10. Changes made just before the call thus have several passes to reach the window.
    const uint32_t until = shell->frameCounter() + more;
    ASSERT_TRUE(test::PumpUntil([&] { return shell->frameCounter() >= until; }));
  }
};

TEST_F(GuiPaint, FramesDrawATexturedChildOverItsParent) {
  Texture("blue", 60, 40, 0, 0, 255);
  Texture("red", 20, 20, 255, 0, 0);
  BaseWnd owner;
  HWND window = owner.Create("paint", 80, 60, kShellPopup, 0, 0);
  ASSERT_NE(window, 0u);
  GuiShell* shell = owner.GetShell();
  GUI* parent = Textured("parent", "blue", shell, 10, 10);
  EXPECT_EQ(parent->GetWidth(), 60) << "sized by its texture";
  EXPECT_EQ(parent->GetHeight(), 40);
  Textured("child", "red", parent, 5, 5);
  ASSERT_TRUE(owner.Start(0, 0, 100, 0, 0));
  Frames(shell, 3);
  Picture picture = Save(window);
  ASSERT_EQ(picture.width, 80);
  // The child's corner is at 10 + 5 = 15 in the window and it covers 15 to 34 both ways. So (17,
  // 17) is in the child, (14, 14) is one pixel before its corner, and (60, 40) is parent only.
  EXPECT_EQ(picture.At(17, 17), 0xFF0000u) << "the child lies on top";
  EXPECT_EQ(picture.At(60, 40), 0x0000FFu);
  EXPECT_EQ(picture.At(14, 14), 0x0000FFu);
  EXPECT_EQ(picture.At(2, 2), 0x000000u) << "outside every element";
}

TEST_F(GuiPaint, InvalidatingOneChildRepaintsOnlyItsArea) {
  Texture("ta", 20, 20, 200, 0, 0);
  Texture("tb", 20, 20, 0, 200, 0);
  BaseWnd owner;
  HWND window = owner.Create("invalidate", 70, 40, kShellPopup, 0, 0);
  GuiShell* shell = owner.GetShell();
  GUI* a = Textured("a", "ta", shell, 5, 5);
  Textured("b", "tb", shell, 40, 5);
  ASSERT_TRUE(owner.Start(0, 0, 100, 0, 0));
  Frames(shell, 3);
  const Picture before = Save(window);
  // Both textures change; only a is invalidated.
  ASSERT_TRUE(TextureFillRect(Handle("ta"), 0, 0, 20, 20, 0xFF0000FFu));
  // Changing b's texture without invalidating b is what makes the test tell: a repaint that went
  // too far would turn b blue.
  ASSERT_TRUE(TextureFillRect(Handle("tb"), 0, 0, 20, 20, 0xFF0000FFu));
  // Filling a texture's pixels does not itself repaint the elements that show it; this call does
  // so for a alone.
  a->Invalidate(nullptr, FALSE);
  Frames(shell, 3);
  const Picture after = Save(window);
  ASSERT_EQ(before.pixels.size(), after.pixels.size());
  int changed_outside = 0;
  int changed_inside = 0;
  for (int32_t y = 0; y < after.height; ++y) {
    for (int32_t x = 0; x < after.width; ++x) {
      // a lies at (5, 5) and is 20 x 20, so it ends before 25 and has 20 * 20 = 400 pixels. Each
      // of them turns from (200, 0, 0) to blue, so each must count as changed.
      const bool inside_a = x >= 5 && x < 25 && y >= 5 && y < 25;
      const bool changed = before.At(x, y) != after.At(x, y);
      (inside_a ? changed_inside : changed_outside) += changed ? 1 : 0;
    }
  }
  EXPECT_EQ(changed_inside, 400) << "a's whole area was repainted";
  EXPECT_EQ(changed_outside, 0) << "nothing else";
  EXPECT_EQ(after.At(45, 10), 0x00C800u) << "b keeps its old picture";
}

class Animated : public GUI {
 public:
  BOOL OnUpdate(float seconds) override {
    // Counted before the base runs the animation, so an end reported during the second update is
    // noted as 2, not 1.
    ++updates;
    return GUI::OnUpdate(seconds);
  }
  void OnFrameChanged(int32_t frame, int32_t previous) override { changes.push_back({frame, previous}); }
  void OnAnimationEnd() override {
    ended_at.push_back(updates);
    GUI::OnAnimationEnd();
  }
  LRESULT OnNotify(GUI*, uint32_t code, WPARAM, LPARAM) override {
    notes.push_back(code);
    return 0;
  }
  int updates = 0;
  std::vector<std::pair<int32_t, int32_t>> changes;
  std::vector<int> ended_at;
  std::vector<uint32_t> notes;
};

TEST_F(GuiPaint, AnAnimationLookTicksOnEveryUpdateAndReportsItsEnd) {
  Texture("tiles", 20, 20, 9, 9, 9);
  const std::string script =
      "<animation size=\"20,20\">"
      "<aniframe texture=\"tiles\" rectangle=\"0,0,20,20\" alpha=\"255\" delaytime=\"0\"/>"
      "<aniframe texture=\"tiles\" rectangle=\"0,0,10,10\" alpha=\"255\" delaytime=\"0\"/>"
      "</animation>";
  ASSERT_TRUE(LoadResource(kResourceAnimation, "walk", script.data(), static_cast<DWORD>(script.size())));
  // Declared before e and so destroyed after it; e keeps this pointer as its event target for its
  // whole life.
  Animated target;
  ASSERT_TRUE(target.Create("target", 1, 1, nullptr, 0));
  Animated e;
  // A failed creation leaves the element fit for another try, as the next line shows on the same
  // object.
  EXPECT_FALSE(e.CreateWithAnimation("e", "no-such-animation", 0, 0, nullptr, 0));
  ASSERT_TRUE(e.CreateWithAnimation("e", "walk", 0, 0, &target, 0));
  EXPECT_EQ(e.GetWidth(), 20);
  EXPECT_EQ(e.GetFrameCount(), 2);
  EXPECT_EQ(e.GetCreationRecord().lookKind, kLookAnimation);
  e.GetAnimationState()->Play(1, 1, FALSE);
  // No window or shell takes part: the update pass is called by hand. With a delay of 0 the frame
  // goes from 0 to 1 and the end comes on the second update; the other two updates must add
  // nothing.
  for (int i = 0; i < 4; ++i) e.UpdateTree(0.03f);
  EXPECT_EQ(e.changes, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}}));
  EXPECT_EQ(e.ended_at, (std::vector<int>{2}));
  EXPECT_EQ(target.notes, (std::vector<uint32_t>{kNotifyAnimationEnd}));
  // With two frames, -1 becomes -1 + 2 = 1.
  EXPECT_EQ(e.SetFrame(-1, TRUE, FALSE), 1) << "wraps around the frame count";
  EXPECT_TRUE(e.ClearLook());
  EXPECT_EQ(e.GetAnimationState(), nullptr);
  EXPECT_EQ(e.GetCreationRecord().lookKind, kLookNone);
}

// An element whose update polls: it asks for a frame within `within` ms.
class Poller : public GUI {
 public:
  explicit Poller(DWORD within) : within_(within) {}
  BOOL OnUpdate(float seconds) override {
    // Asked anew on each update, since one request stands for one coming frame. With
    // kNoFrameRequest the element stays passive, which lets the cases without polling use the same
    // scene.
    if (within_ != GuiShell::kNoFrameRequest) RequestFrameWithin(within_);
    return GUI::OnUpdate(seconds);
  }

 private:
  DWORD within_;
};

// Frames are driven by hand here (the timer's own posts wait in the queue);
// only the rate the shell asks of the update timer is looked at.
TEST_F(GuiPaint, FramesThatDrawNothingForASecondRestOrSlowDown) {
  constexpr uint32_t kRate = 50;  // 20 ms; a second is 50 frames
  constexpr DWORD kNone = GuiShell::kNoFrameRequest;
  Texture("red", 5, 5, 255, 0, 0);
  // An interval of 0 means the timer is asked for nothing and frames rest. 20 is the full rate of
  // 1000 / 50 ms, and 100 is the slow rate for a shell that draws nothing but may not rest.
  struct Case {
    const char* name;
    bool maySleep;
    bool moving;     // an element moves one pixel a frame
    DWORD polls;     // a poller's request, or kNone
    DWORD interval;  // asked of the timer after a second and a bit
  } cases[] = {
      {"still", true, false, kNone, 0},
      {"still, may not sleep", false, false, kNone, 100},
      {"moving", true, true, kNone, 20},
      {"moving, may not sleep", false, true, kNone, 20},
      {"polling every frame", true, false, 0, 100},
      {"polling in half a second", true, false, 500, 500},
  };
  for (const Case& c : cases) {
    BaseWnd w;
    ASSERT_NE(w.Create("idle", 100, 20, kShellPopup, 0, 0), 0u);
    GuiShell* shell = w.GetShell();
    GUI* mover = Textured("mover", "red", shell, 0, 0);
    auto* poller = new Poller(c.polls);
    ASSERT_TRUE(poller->Create("poller", 1, 1, nullptr, 0));
    ASSERT_TRUE(shell->AddChild(poller, 50, 0));
    shell->SetSleepWhenIdle(c.maySleep ? TRUE : FALSE);
    ASSERT_TRUE(w.Start(0, 0, kRate, 0, 0));
    ASSERT_TRUE(test::PumpUntil([&] { return shell->frameCounter() >= 1; })) << c.name;
    // 90 pixels in 90 frames, of which the loop below drives 55. The mover is thus still under way
    // when the interval is read, and it stays inside the 100 pixel window.
    if (c.moving) mover->MoveLinear(90, 0, 90, FALSE);
    // The frame message is handed to the shell directly, so the number of frames is exact and no
    // real time has to pass.
    for (uint32_t i = 0; i < kRate + 5; ++i) shell->HandleMessage(kFrameMessage, 0, 0);
    EXPECT_EQ(shell->frameInterval(), c.interval) << c.name;
    // A poll in half a second counts as asleep although the timer is still asked for 500 ms. A
    // poll on every frame does not: it is only slowed to 100.
    EXPECT_EQ(shell->framesAsleep(), c.maySleep && !c.moving && c.interval != 100) << c.name;
  }
}

// Idle frames rest after a fifth of a second, or a whole one after input.
TEST_F(GuiPaint, IdleFramesRestSoonUnlessInputCame) {
  constexpr uint32_t kRate = 50;
  Texture("red", 5, 5, 255, 0, 0);
  BaseWnd w;
  HWND window = w.Create("rests", 60, 20, kShellPopup, 0, 0);
  ASSERT_NE(window, 0u);
  GuiShell* shell = w.GetShell();
  Textured("element", "red", shell, 0, 0);
  shell->SetSleepWhenIdle(TRUE);
  ASSERT_TRUE(w.Start(0, 0, kRate, 0, 0));
  ASSERT_TRUE(test::PumpUntil([&] { return shell->frameCounter() >= 1; }));
  auto frames = [&](uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) shell->HandleMessage(kFrameMessage, 0, 0);
  };
  // Each row starts from the resting state the row before it ended in, apart from the first, whose
  // message 0 means that nothing is sent. The last row follows the input row on purpose: a
  // notification must get the short spell again, not inherit the long one.
  struct Wake {
    const char* name;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    uint32_t idle_frames;  // before it rests
  } wakes[] = {
      {"the start", 0, 0, 0, kRate / 5},
      {"a timer's tick", WM_TIMER, 7, 0, kRate / 5},
      {"input", WM_MOUSEMOVE, 0, MAKELPARAM(40, 10), kRate},
      {"a notification after input rested", WM_USER + 5, 0, 0, kRate / 5},
  };
  for (const Wake& wake : wakes) {
    if (wake.message != 0) shell->HandleMessage(wake.message, wake.wparam, wake.lparam);
    // Stops two frames short of the limit and then runs three more, so rest must begin within
    // those three. For 10 idle frames it looks after 8 and after 11, for input's 50 after 48 and
    // after 51. The slack covers frames that the timer adds by itself.
    frames(wake.idle_frames - 2);
    EXPECT_FALSE(shell->framesAsleep()) << wake.name;
    EXPECT_EQ(shell->frameInterval(), 1000u / kRate) << wake.name;
    frames(3);
    EXPECT_TRUE(shell->framesAsleep()) << wake.name;
  }
}

TEST_F(GuiPaint, SleepingFramesWakeOnAChangeOrAMessage) {
  Texture("red", 5, 5, 255, 0, 0);
  BaseWnd w;
  HWND window = w.Create("asleep", 60, 20, kShellPopup, 0, 0);
  ASSERT_NE(window, 0u);
  GuiShell* shell = w.GetShell();
  GUI* element = Textured("element", "red", shell, 0, 0);
  shell->SetSleepWhenIdle(TRUE);
  ASSERT_TRUE(w.Start(0, 0, 50, 0, 0));
  auto sleep_now = [&] {
    // Goes up to 60 frames because a mouse message keeps the shell awake for a second, which is 50
    // frames here. It stops as soon as the shell rests.
    for (int i = 0; i < 60 && !shell->framesAsleep(); ++i) shell->HandleMessage(kFrameMessage, 0, 0);
    return shell->framesAsleep() == TRUE;
  };
  ASSERT_TRUE(test::PumpUntil([&] { return shell->frameCounter() >= 1; }));
  ASSERT_TRUE(sleep_now());
  // The shell's own flag is not enough here: the timer must have dropped its entry, or its ticks
  // could pass for a wake in the loop below.
  ASSERT_TRUE(test::PumpUntil([&] { return UpdateTimer::Instance().EntryCount() == 0; })) << "the timer lets it be";

  // Position and size are changed by one pixel from their present value, so each call is a real
  // change even after the earlier rows have altered the element.
  struct Wake {
    const char* name;
    std::function<void()> act;
  } wakes[] = {
      {"invalidated", [&] { element->Invalidate(nullptr, FALSE); }},
      {"moved", [&] { element->SetPosition(element->GetPosition().x + 1, 0); }},
      {"resized", [&] { element->SetSize(element->GetSize().cx + 1, 5); }},
      {"move queued", [&] { element->MoveLinear(0, 0, 1, FALSE); }},
      {"frame asked for", [&] { element->RequestFrameWithin(0); }},
      {"message", [&] { PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2)); }},
  };
  for (const Wake& wake : wakes) {
    ASSERT_TRUE(sleep_now()) << wake.name;
    // Read before the act, so that a frame the act brings at once counts as well.
    const uint32_t frames = shell->frameCounter();
    wake.act();
    // Nothing drives frames by hand here, so going past frames + 2 needs at least three from the
    // timer. A single repaint would not pass for a running timer.
    EXPECT_TRUE(test::PumpUntil([&] { return shell->frameCounter() > frames + 2; })) << wake.name << ": frames come";
    EXPECT_EQ(shell->frameInterval(), 20u) << wake.name;
  }
}


// Frames after changes in and out of the window against the same scene made
// at once in its final state: the passes leave out what cannot draw in the
// window, and what they leave out must not show.
class Column {
 public:
  // A grey background, then a holder with six children in a column 30
  // apart, of which the first two show in the 60 x 60 window.
  explicit Column(GuiShell* shell) {
    auto* background = new GUI;
    EXPECT_TRUE(background->CreateWithTexture("background", "grey", 0, 0, 0, 0, nullptr, 0));
    EXPECT_TRUE(shell->AddChild(background, 0, 0));
    // Has no look of its own. Moving it scrolls the whole column, and at 200 high it holds the
    // last child, which ends at 155 + 20 = 175.
    holder = new GUI;
    EXPECT_TRUE(holder->Create("holder", 60, 200, nullptr, 0));
    EXPECT_TRUE(shell->AddChild(holder, 0, 0));
    for (int i = 0; i < 6; ++i) {
      auto* item = new GUI;
      const char* looks[] = {"c0", "c1", "c2", "c3", "c4", "c5"};
      EXPECT_TRUE(item->CreateWithTexture(looks[i], looks[i], 0, 0, 0, 0, nullptr, 0));
      // The tops are at 5, 35, 65, 95, 125 and 155. The step of 5 to the right keeps the children
      // apart across as well, so one drawn in another's place would show.
      EXPECT_TRUE(holder->AddChild(item, 10 + 5 * i, 5 + 30 * i));
      items.push_back(item);
    }
  }
  GUI* holder = nullptr;
  std::vector<GUI*> items;
  // Made, moved and deleted by the steps. It does not reset itself: between the step that deletes
  // it and the one that makes a new one it must not be used.
  GUI* inner = nullptr;
};

// A change runs on the long-lived scene once and on a new scene for its own and each later step.
// It may therefore work only through the Column it is given, and must do the same when repeated.
struct ColumnStep {
  const char* name;
  std::function<void(Column&)> change;
};

// The order is part of the test: each step builds on the state the earlier ones left, such as
// inner, the holder's offset and the hidden child. A step that is moved or taken out changes what
// the later ones cover.
const ColumnStep kColumnSteps[] = {
    // Changes below the window that reach into it without the child moving.
    {"a_child_below_gets_a_child_drawn_above_it", [](Column& c) {
       // The fourth child's top is at 95, below the window, but the look is drawn 100 higher, at
       // -5, so its lower 15 rows show at the window's top. The next step moves inner down by 20,
       // and the look with it to 15.
       c.inner = new GUI;
       EXPECT_TRUE(c.inner->CreateWithAnimation("inner", "lifted", 20, 20, nullptr, 0));
       EXPECT_TRUE(c.items[3]->AddChild(c.inner, 0, 0));
     }},
    {"which_moves", [](Column& c) { c.inner->SetPosition(5, 20); }},
    {"a_look_below_drawn_above_it", [](Column& c) { c.items[4]->SetAnimation("lifted", 0, 0, FALSE); }},
    {"a_look_below_played_up", [](Column& c) {
       c.items[5]->SetAnimation("rising", 0, 0, FALSE);
       // The second frame is drawn 5 left of and 110 above its element: from (35, 155) that is
       // (30, 45), so an element far below comes into the window only once the look plays.
       c.items[5]->GetAnimationState()->Play(1, 1, FALSE);
     }},
    {"scrolled_down", [](Column& c) {
       // FALSE leaves the child with the caller, which deletes it on the next line.
       c.items[3]->RemoveChild(c.inner, FALSE);
       delete c.inner;
       c.items[4]->ClearLook();
       c.items[5]->ClearLook();
       c.items[5]->SetTexture("c5", 0, 0, 0, 0, 0, 0, 255, 0, TRUE);
       // Moves the tops to -55, -25, 5, 35, 65 and 95, so the third and fourth child take the
       // place of the first two. The lifted looks are gone by then and do not hide this.
       c.holder->SetPosition(0, -60);
     }},
    {"a_look_changed_below_then_scrolled_to", [](Column& c) {
       // Changed while its top is at 95 and nothing of it shows. The scroll brings it to 155 - 130
       // = 25, where the new look must appear, not the old one.
       c.items[5]->SetTexture("c0", 0, 0, 0, 0, 0, 0, 255, 0, TRUE);
       c.holder->SetPosition(0, -130);
     }},
    {"a_child_added_below_reaching_up", [](Column& c) {
       c.inner = new GUI;
       EXPECT_TRUE(c.inner->CreateWithTexture("inner", "c2", 0, 0, 0, 0, nullptr, 0));
       // The first child is now at 5 - 130 = -125, well above the window, yet its new child lands
       // at -125 + 140 = 15 and shows. Leaving out a child must not leave out what hangs below it.
       EXPECT_TRUE(c.items[0]->AddChild(c.inner, 20, 140));
     }},
    {"the_reaching_child_moved_away", [](Column& c) { c.inner->SetPosition(20, 400); }},
    {"a_shown_child_hidden_one_below_resized", [](Column& c) {
       c.items[4]->Show(FALSE);
       // The resized child has its top at 35 - 130 = -95, out of sight, while the hidden one
       // reached into the window with its lower 15 rows.
       c.items[1]->SetSize(40, 12);
     }},
    {"pixels_changed_above_then_scrolled_back", [](Column& c) {
       // The texture is shared by name with the new scenes, which see the new pixels from here on
       // too. Filling it again with the same colour when the step is repeated changes nothing.
       ASSERT_TRUE(TextureFillRect(static_cast<DWORD>(reinterpret_cast<uintptr_t>(GetResource(kResourceTexture, "c1"))),
                                   0, 0, 20, 20, 0xFFFFFF00u));
       // Invalidated while still outside the window. The repaint must not be lost, since the next
       // line scrolls this child back to 35.
       c.items[1]->Invalidate(nullptr, FALSE);
       c.holder->SetPosition(0, 0);
     }},
    {"the_reaching_child_moved_back_and_the_hidden_shown", [](Column& c) {
       c.inner->SetPosition(20, -20);
       c.items[4]->Show(TRUE);
       // The fifth child comes to 125 - 100 = 25 and must show again. Inner, at -95 - 20 = -115,
       // stays out of sight.
       c.holder->SetPosition(0, -100);
     }},
    {"removed_below_then_scrolled_to", [](Column& c) {
       // Deleted without RemoveChild while still in the holder, of which only its top 5 rows
       // showed. The null marks the slot; no later step may use it.
       delete c.items[5];
       c.items[5] = nullptr;
       // The deleted child would now be at 155 - 140 = 15, in full view, so anything kept of it
       // would show.
       c.holder->SetPosition(0, -140);
     }},
    // A look at rest for some frames, then played through its state alone.
    {"a_look_set_and_left_standing", [](Column& c) { c.items[4]->SetAnimation("rising", 0, 0, FALSE); }},
    {"which_is_played_later", [](Column& c) { c.items[4]->GetAnimationState()->Play(1, 1, FALSE); }},
};

TEST_F(GuiPaint, LeftOutChildrenShowAsTheSameSceneMadeAtOnce) {
  Texture("grey", 60, 60, 60, 60, 60);
  // Six different colours, all unlike the grey behind them, so a missing or misplaced child always
  // differs in pixels.
  const uint8_t colours[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
  for (int i = 0; i < 6; ++i) {
    const std::string name = "c" + std::to_string(i);
    Texture(name.c_str(), 20, 20, colours[i][0], colours[i][1], colours[i][2]);
  }
  // Looks drawn 100 above their element: at once, and after one frame.
  const std::string lifted =
      "<animation size=\"20,20\"><aniframe texture=\"c3\" rectangle=\"0,0,20,20\" alpha=\"255\" "
      "delaytime=\"0\" offset=\"0,-100\"/></animation>";
  // The first frame lies on the element and the second reaches up, so what the element can cover
  // changes while its position and size stay the same.
  const std::string rising =
      "<animation size=\"20,20\"><aniframe texture=\"c4\" rectangle=\"0,0,20,20\" alpha=\"255\" "
      "delaytime=\"0\"/><aniframe texture=\"c1\" rectangle=\"0,0,20,20\" alpha=\"255\" delaytime=\"0\" "
      "offset=\"-5,-110\"/></animation>";
  ASSERT_TRUE(LoadResource(kResourceAnimation, "lifted", lifted.data(), static_cast<DWORD>(lifted.size())));
  ASSERT_TRUE(LoadResource(kResourceAnimation, "rising", rising.data(), static_cast<DWORD>(rising.size())));
  BaseWnd owner;
  HWND window = owner.Create("column", 60, 60, kShellPopup, 0, 0);
  ASSERT_NE(window, 0u);
  Column column(owner.GetShell());
  ASSERT_TRUE(owner.Start(0, 0, 100, 0, 0));
  Frames(owner.GetShell(), 3);
  for (size_t step = 0; step < std::size(kColumnSteps); ++step) {
    SCOPED_TRACE(kColumnSteps[step].name);
    kColumnSteps[step].change(column);
    // Lets the passes work on this step's change alone, with whatever they kept from the steps
    // before.
    Frames(owner.GetShell(), 3);
    const Picture kept = Save(window);
    BaseWnd fresh_owner;
    HWND fresh = fresh_owner.Create("fresh", 60, 60, kShellPopup, 0, 0);
    ASSERT_NE(fresh, 0u);
    Column made(fresh_owner.GetShell());
    // All changes up to this step are made before the start, so no frame has been drawn and
    // nothing can be left over from an earlier state.
    for (size_t done = 0; done <= step; ++done) kColumnSteps[done].change(made);
    ASSERT_TRUE(fresh_owner.Start(0, 0, 100, 0, 0));
    // Three frames also let a look played by the step reach its last frame, so both pictures show
    // it at rest.
    Frames(fresh_owner.GetShell(), 3);
    const Picture whole = Save(fresh);
    ASSERT_EQ(kept.pixels.size(), whole.pixels.size());
    int differ = 0;
    // Compared without the top byte, as in At.
    for (size_t i = 0; i < kept.pixels.size(); ++i) differ += (kept.pixels[i] & 0xFFFFFFu) != (whole.pixels[i] & 0xFFFFFFu);
    EXPECT_EQ(differ, 0) << "pixels unlike the scene made at once";
  }
}

}  // namespace
}  // namespace engine
