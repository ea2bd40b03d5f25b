// The soft keyboard: key places and the digit shuffle, case mode, typing
// into an edit through its own filter, hover colours, the login build.
#include "widget_window.h"

#include "engine/controls/edit_ctrl.h"
#include "platform/kernel/crt.h"
#include "widgets/VirtualKeyboard.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace widgets {
namespace {

constexpr uint32_t kSkinColour = 0x202020;

class Keyboard : public test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    if (IsSkipped()) return;
    // The 360 x 140 skin is smaller than the 400 x 160 window, which leaves a margin where the
    // mouse touches no key.
    ASSERT_TRUE(test::AddAnimation("RoomRes.VirtualKeyboard", 360, 140, {kSkinColour}));
    Open(400, 160);
  }
  uiVirtualKeyboard* Make(unsigned seed, KeyboardBuild build = KeyboardBuild::kRoom) {
    // Seeded right before the constructor because the digit shuffle draws from this generator: the
    // same seed gives the same places, whatever ran earlier in the test.
    platform::srand(seed);
    auto* keyboard = new uiVirtualKeyboard(build);
    EXPECT_TRUE(keyboard->Create("软键盘", "RoomRes.VirtualKeyboard"));
    EXPECT_TRUE(shell_->AddChild(keyboard, 0, 0));
    return keyboard;
  }
  void Click(engine::GUI* key) {
    // ClickAt adds the window's origin itself, so the key's screen coordinates serve here as
    // places inside the window.
    ClickAt(key->GetScreenX() + key->GetWidth() / 2, key->GetScreenY() + key->GetHeight() / 2);
  }
  // The key now showing a caption.
  static uiVirtualButton* KeyOf(uiVirtualKeyboard* keyboard, char c) {
    // Searches by the caption shown at the moment, which changes with the case mode: after the
    // switch Q is found and q is not. Click uses the result without a null test, so the character
    // must be on show.
    for (int i = 0; i < uiVirtualKeyboard::kCharKeys; ++i)
      if (keyboard->Key(i)->GetCaption()[0] == c) return keyboard->Key(i);
    return nullptr;
  }
};

// Where key i stands before the shuffle.
POINT Unshuffled(int index) {
  // In index order, the rows hold 15, 13, 13, 15 and 12 keys. So the grave accent is key 15, the
  // digits are 16 to 25, q is 28 and z is 56.
  const std::string rows[] = {"~!@#$%^&*()_+|\\", "`1234567890-=", "qwertyuiop{}/", "asdfghjkl:\";'[]",
                              "zxcvbnm<>?,."};
  int i = index;
  for (int row = 0; row < 5; ++row) {
    // The steps are the 22 x 24 key plus one pixel of gap. Key 30 is e: 30 - 15 - 13 = 2 in row 2,
    // at x 8 + 46 = 54 and y 8 + 50 = 58.
    if (i < static_cast<int>(rows[row].size())) return {(row == 4 ? 77 : 8) + 23 * i, 8 + 25 * row};
    i -= static_cast<int>(rows[row].size());
  }
  // Reached when the index lies beyond the last row.
  return {-1, -1};
}

TEST_F(Keyboard, KeysStandInTheirRowsAndOnlyTheDigitsAreShuffled) {
  uiVirtualKeyboard* keyboard = Make(7);
  EXPECT_FALSE(keyboard->IsVisible()) << "hidden until shown";
  // Sets, because the shuffle may put a digit on any of the ten places. Equality with ten distinct
  // home places also means that no two digits share one.
  std::set<std::pair<int, int>> digit_places, row2_places;
  for (int i = 0; i < uiVirtualKeyboard::kCharKeys; ++i) {
    uiVirtualButton* key = keyboard->Key(i);
    EXPECT_EQ(key->GetWidth(), 22);
    EXPECT_EQ(key->GetHeight(), 24);
    // The shuffle moves the digit keys but leaves index and caption paired: key 16 is still the 1,
    // only somewhere else.
    EXPECT_EQ(key->GetCaption()[0], uiVirtualKeyboard::KeyChar(i, 0));
    const POINT home = Unshuffled(i);
    if (i >= 16 && i < 26) {
      digit_places.insert({key->GetX(), key->GetY()});
      row2_places.insert({home.x, home.y});
      EXPECT_EQ(key->GetTextColor(), uiVirtualKeyboard::kDigitText);
    } else {
      EXPECT_EQ(key->GetX(), home.x) << i;
      EXPECT_EQ(key->GetY(), home.y) << i;
      EXPECT_EQ(key->GetTextColor(), uiVirtualKeyboard::kNormalText);
    }
    EXPECT_EQ(key->GetOutlineColor(), 0u);
  }
  EXPECT_EQ(digit_places, row2_places) << "the ten places after the grave accent";
  std::set<int> rows;
  for (int i = 0; i < uiVirtualKeyboard::kCharKeys; ++i) rows.insert(keyboard->Key(i)->GetY());
  EXPECT_EQ(rows, (std::set<int>{8, 33, 58, 83, 108}));
  EXPECT_EQ(keyboard->Key(56)->GetX(), 77) << "the last row starts at 77";

  // The order follows the seeded generator.
  auto order = [](uiVirtualKeyboard* k) {
    std::vector<int> xs;
    for (int i = 16; i < 26; ++i) xs.push_back(k->Key(i)->GetX());
    return xs;
  };
  // Each Make seeds again, so the second keyboard with seed 7 repeats the first. The next line
  // relies on 7 and 8 leading to different orders.
  EXPECT_EQ(order(Make(7)), order(keyboard));
  EXPECT_NE(order(Make(8)), order(keyboard));

  const struct {
    uiVirtualButton* key;
    const char* caption;
    // The right and bottom fields hold the width and height here, not edges.
    RECT box;
  } named[] = {
      {keyboard->backspaceKey(), "退格", {307, 33, 45, 24}},
      {keyboard->clearKey(), "清除", {307, 58, 45, 24}},
      {keyboard->caseKey(), "大小写切换", {8, 108, 68, 24}},
      {keyboard->okKey(), "确定", {0, 0, 1, 1}},
  };
  for (const auto& n : named) {
    EXPECT_STREQ(n.key->GetCaption(), n.caption);
    EXPECT_EQ(n.key->GetX(), n.box.left) << n.caption;
    EXPECT_EQ(n.key->GetY(), n.box.top) << n.caption;
    EXPECT_EQ(n.key->GetWidth(), n.box.right) << n.caption;
    EXPECT_EQ(n.key->GetHeight(), n.box.bottom) << n.caption;
  }
}

TEST_F(Keyboard, TypesThroughTheEditsOwnFilter) {
  uiVirtualKeyboard* keyboard = Make(3);
  keyboard->Show(TRUE);
  test::NoteTaker amount;
  // The edit offers each typed character to this object as notification 533, and a nonzero answer
  // refuses it.
  amount.refuseNonDigits = true;
  auto* edit = new engine::uiEditCtrl;
  ASSERT_TRUE(edit->Create("amount", 100, 16, &amount, 0));
  ASSERT_TRUE(shell_->AddChild(edit, 0, 140));
  Frames();

  // The keyboard is visible and the key is hit, but without a target the character goes nowhere.
  Click(KeyOf(keyboard, 'a'));  // no target yet
  EXPECT_STREQ(edit->GetText(), "");

  EXPECT_EQ(keyboard->SetTarget(edit), 1);
  Click(KeyOf(keyboard, '5'));
  Click(KeyOf(keyboard, '0'));
  Click(KeyOf(keyboard, 'a'));
  EXPECT_STREQ(edit->GetText(), "50") << "the letter is refused by the edit";
  Click(keyboard->backspaceKey());
  EXPECT_STREQ(edit->GetText(), "5");
  Click(keyboard->clearKey());
  EXPECT_STREQ(edit->GetText(), "");

  // Lets letters through, so that from here on the result depends on the case mode alone.
  amount.refuseNonDigits = false;
  Click(keyboard->caseKey());
  EXPECT_EQ(keyboard->GetCaseMode(), 1);
  EXPECT_EQ(keyboard->Key(28)->GetCaption()[0], 'Q');
  EXPECT_EQ(keyboard->Key(0)->GetCaption()[0], '~');
  EXPECT_EQ(KeyOf(keyboard, '7') != nullptr, true) << "digits stay";
  Click(KeyOf(keyboard, 'Q'));
  EXPECT_STREQ(edit->GetText(), "Q");

  // The call replaces the edit as target, so the W that follows must not reach it and the text
  // stays Q.
  keyboard->SetTarget(keyboard);  // not an edit
  Click(KeyOf(keyboard, 'W'));
  EXPECT_STREQ(edit->GetText(), "Q");

  // This key is 1 x 1, so half its size rounds to 0 and the click lands on its only pixel.
  Click(keyboard->okKey());
  EXPECT_FALSE(keyboard->IsVisible());
}

TEST_F(Keyboard, HoverAndLeaveRecolourAKey) {
  uiVirtualKeyboard* keyboard = Make(5);
  keyboard->Show(TRUE);
  uiVirtualButton* q = keyboard->Key(28);
  // Glyphs are smoothed: pixels are told by their tint. The normal text
  // and the hover outline are blue, the hover text a light violet.
  auto blue = [](uint32_t p) { return (p & 0xFF) > 0x80 && ((p >> 16) & 0xFF) < 0x40; };
  auto violet = [](uint32_t p) { return ((p >> 16) & 0xFF) > 0x90 && (p & 0xFF) > 0xC0; };
  auto skin = [](uint32_t p) { return p == kSkinColour; };
  // Counts the matching pixels over the 22 x 24 area of the key. Only zero or more than zero is
  // compared, as the exact number depends on the font's smoothing.
  auto count = [&](auto tint) {
    int n = 0;
    for (int y = q->GetScreenY(); y < q->GetScreenY() + 24; ++y)
      for (int x = q->GetScreenX(); x < q->GetScreenX() + 22; ++x) n += tint(Pixel(x, y));
    return n;
  };
  Frames();
  EXPECT_GT(count(blue), 0) << "the normal text";
  EXPECT_EQ(count(violet), 0);
  EXPECT_GT(count(skin), 0) << "black is transparent";
  MouseTo(q->GetScreenX() + 11, q->GetScreenY() + 12);
  // The saved picture changes only when the shell draws, so frames must run between moving the
  // mouse and reading pixels.
  Frames();
  EXPECT_GT(count(violet), 0) << "the hover text";
  EXPECT_GT(count(blue), 0) << "the hover outline";
  // Inside the window but outside the keyboard, so the key sees the mouse leave.
  MouseTo(395, 155);
  Frames();
  EXPECT_EQ(count(violet), 0);
  EXPECT_GT(count(blue), 0);
  EXPECT_EQ(q->GetOutlineColor(), 0u);
}

TEST_F(Keyboard, TheLoginBuildRefusesANullTarget) {
  ASSERT_TRUE(test::AddAnimation("SignInPanel.VirtualKeyboard", 360, 140, {kSkinColour}));
  auto* login = new uiVirtualKeyboard(KeyboardBuild::kLogin);
  ASSERT_TRUE(login->Create("软键盘", "SignInPanel.VirtualKeyboard"));
  ASSERT_TRUE(shell_->AddChild(login, 0, 0));
  EXPECT_EQ(login->SetTarget(nullptr), 0);
  // The keyboard is its own target here, which shows that any non-null object is accepted. The
  // null that follows must then leave a known target in place, not just an empty one.
  EXPECT_EQ(login->SetTarget(login), 1);
  EXPECT_EQ(login->SetTarget(nullptr), 0);
  EXPECT_EQ(login->GetTarget(), login) << "refused, so unchanged";
  EXPECT_EQ(Make(1)->SetTarget(nullptr), 1) << "the room build takes none";
}

}  // namespace
}  // namespace widgets
