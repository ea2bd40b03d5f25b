// The base controls of this generation on a headless window: the skin
// frame's tiled pieces for every look size and both style words, the quad
// rule, the painted canvas and the buttons' notifications.
#include "chess/engine/base_controls.h"
#include "gui_fixture.h"
#include "platform/gdi/wingdi.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace chess::engine {
namespace {

using platform::user::MouseButton;
using test::Note;
using test::Recorder;

// Colours of the pieces: frame i is 10 x 10 of kPiece[i].
constexpr uint32_t kPiece[9] = {0xC03030, 0x30C030, 0x3030C0, 0xC0C030, 0xC030C0,
                                0x30C0C0, 0xF08020, 0x8020F0, 0x20F080};
// Differs from all nine piece colours, so an unpainted point cannot be taken for a piece.
constexpr uint32_t kBackground = 0x203040;
// Where Frame places the control in the window; PieceAt adds the same offset, so probes are given
// in control coordinates.
constexpr int32_t kL = 20, kT = 20;

// Prepares nine single-colour textures and the looks look1 to look9, where look n holds the first
// n pieces as frames. A frame index can then be read from the colour of one pixel. The shell needs
// these before a control is created from them.
class BaseControls : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    for (int i = 0; i < 9; ++i) {
      const std::string name = "p" + std::to_string(i);
      const uint32_t c = kPiece[i];
      // Splits 0xRRGGBB into bytes: 0xC03030 gives C0, 30, 30. The shift by 16 needs no mask, as
      // the top byte is 0.
      Write(name + ".png", ::engine::test::SolidPng(10, 10, c >> 16, (c >> 8) & 0xFF, c & 0xFF));
      ASSERT_TRUE(LoadResource(1, name.c_str(), (name + ".png").c_str(), 0));
    }
    for (int n = 1; n <= 9; ++n) {
      std::string xml = "<animation>";
      for (int i = 0; i < n; ++i) xml += "<aniframe texture=\"p" + std::to_string(i) + "\" rectangle=\"0, 0, 10, 10\" alpha=\"255\"/>";
      xml += "</animation>";
      const std::string name = "look" + std::to_string(n);
      ASSERT_TRUE(LoadResource(2, name.c_str(), xml.data(), static_cast<DWORD>(xml.size())));
    }
    MakeWindow(200, 120);
    StartShell(100);
  }
  uiStyleCtrl* Frame(int frames, int32_t width, int32_t height, uint32_t style) {
    auto* frame = new uiStyleCtrl;
    const std::string look = "look" + std::to_string(frames);
    EXPECT_TRUE(frame->CreateWithAnimation("frame", look.c_str(), width, height, nullptr, 0));
    // Set before the control joins the shell, so that its first paint already has the right
    // direction.
    frame->SetStyle(style);
    EXPECT_TRUE(shell()->AddChild(frame, kL, kT));
    return frame;
  }
  void Frames(uint32_t count = 3) {
    // Counts from the ticks handled so far, so a change made just before the call gets `count`
    // further ticks to reach the window. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    const uint32_t goal = shell()->ticksHandled() + count;
    ASSERT_TRUE(Pump([&] { return shell()->ticksHandled() >= goal; }));
  }
  // The piece (frame index) seen at a point of the control, -1 for the background.
  int32_t PieceAt(int32_t x, int32_t y) const {
    const uint32_t pixel = ::engine::test::WindowPixel(window_, kL + x, kT + y);
    for (int i = 0; i < 9; ++i)
      if (pixel == kPiece[i]) return i;
    // 100 stands for a colour that is neither piece nor background, such as a blended edge, so it
    // matches no expected value.
    return pixel == kBackground ? -1 : 100;
  }
};

TEST_F(BaseControls, StylePiecesOfEveryLook) {
  struct Probe {
    int32_t x, y, piece;
  };
  // The probes follow from the 10 x 10 pieces. In a bar 100 wide the caps cover x 0..9 and 90..99
  // and the middle piece repeats between them, so x = 84 shows piece 1 and x = 95 piece 2.
  // Upright, the last cap starts at y = 50, so y = 44 is still the middle. Eight frames leave the
  // centre empty and index 4 is the right edge; with nine, index 4 is the centre, seen from (12,
  // 12) on, and the right edge moves to 5.
  struct Case {
    const char* picture;
    int frames;
    uint32_t style;
    int32_t width, height;
    std::vector<Probe> probes;
  };
  // The control is 100 x 60 (or 20 x 60 upright) at (20, 20).
  const Case cases[] = {
      {"style_1.png", 1, 0, 100, 60, {{0, 0, 0}, {55, 35, 0}, {99, 59, 0}, {100, 30, -1}}},
      {"style_2.png", 2, 0, 100, 60, {{5, 5, 0}, {95, 5, 1}, {50, 5, -1}, {5, 15, -1}}},
      {"style_2_upright.png", 2, 1, 100, 60, {{5, 5, 0}, {5, 55, 1}, {5, 30, -1}, {95, 5, -1}}},
      {"style_3.png", 3, 0, 100, 60, {{5, 5, 0}, {15, 5, 1}, {84, 5, 1}, {95, 5, 2}, {50, 15, -1}}},
      {"style_3_upright.png", 3, 1, 100, 60, {{5, 5, 0}, {5, 15, 1}, {5, 44, 1}, {5, 55, 2}, {15, 30, -1}}},
      {"style_4.png", 4, 0, 100, 60, {{5, 5, 0}, {95, 5, 1}, {5, 55, 2}, {95, 55, 3}, {50, 30, -1}}},
      {"style_8.png", 8, 0, 100, 60,
       {{5, 5, 0}, {50, 5, 1}, {95, 5, 2}, {5, 30, 3}, {95, 30, 4}, {5, 55, 5}, {50, 55, 6}, {95, 55, 7}, {50, 30, -1}}},
      {"style_9.png", 9, 0, 100, 60,
       {{5, 5, 0}, {50, 5, 1}, {95, 5, 2}, {5, 30, 3}, {50, 30, 4}, {12, 12, 4}, {95, 30, 5}, {5, 55, 6}, {50, 55, 7},
        {95, 55, 8}}},
      // Narrower than the two caps: no middle piece.
      {"style_3_narrow.png", 3, 0, 15, 60, {{2, 5, 0}, {12, 5, 2}, {20, 5, -1}}},
      // Five frames: a plain element's look, its current frame at its size.
      {"style_5.png", 5, 0, 100, 60, {{5, 5, 0}, {15, 5, -1}, {95, 55, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    uiStyleCtrl* frame = Frame(c.frames, c.width, c.height, c.style);
    Frames();
    SavePicture(c.picture);
    for (const Probe& p : c.probes) EXPECT_EQ(PieceAt(p.x, p.y), p.piece) << p.x << ", " << p.y;
    if (c.frames == 3 && c.width == 15) {
      // The caps need 20 pixels and have 15, so the whole row is searched for a stray middle
      // piece, beyond the two probes.
      for (int32_t x = 0; x < 15; ++x) EXPECT_NE(PieceAt(x, 5), 1) << x;
    }
    shell()->RemoveChild(frame, TRUE);
    // Gives the shell time to paint the background again, or the next look's empty areas would
    // still show this one.
    Frames();
  }
}

TEST_F(BaseControls, TheStyleWordTurnsABarAtTheNextPaint) {
  uiStyleCtrl* bar = Frame(3, 100, 60, 0);
  Frames();
  EXPECT_EQ(PieceAt(50, 5), 1);
  // Returns the previous style word, 0.
  EXPECT_EQ(bar->SetStyle(1), 0u);
  bar->Invalidate(nullptr, FALSE);
  Frames();
  // Turned upright, the bar covers only x 0..9, so the point that showed the middle piece is
  // background and (5, 30) lies in the new middle.
  EXPECT_EQ(PieceAt(50, 5), -1);
  EXPECT_EQ(PieceAt(5, 30), 1);
}

// A frame already on the window marks nothing when it paints again (a shell
// at rest presents nothing); a paint at another size marks the old and the
// new area.
TEST_F(BaseControls, AStillStyleFrameMarksNothing) {
  for (int frames : {1, 3, 9}) {
    SCOPED_TRACE(frames);
    uiStyleCtrl* frame = Frame(frames, 100, 60, 0);
    Frames();
    ISurface* surface = frame->GetShellSurface();
    ASSERT_NE(surface, nullptr);
    // The scene is opened by hand so that the marks of a single paint can be counted before the
    // shell presents and uses them up. It has to be closed before Frames lets the shell paint
    // again.
    ASSERT_TRUE(surface->BeginScene(0));
    frame->PaintTree();
    EXPECT_EQ(surface->GetDirtyCount(), 0u);
    // Painted 20 pixels wider than before. The old 100 x 60 area lies inside the new one, so a
    // single rectangle from x = 20 to 140 covers both.
    frame->OnPaint(kL, kT, 120, 60);
    ASSERT_EQ(surface->GetDirtyCount(), 1u);
    RECT dirty{};
    surface->GetInvalidRect(&dirty);
    EXPECT_EQ(dirty.left, kL);
    EXPECT_EQ(dirty.top, kT);
    EXPECT_EQ(dirty.right, kL + 120);
    EXPECT_EQ(dirty.bottom, kT + 60);
    surface->EndScene();
    shell()->RemoveChild(frame, TRUE);
    Frames();
  }
}

TEST_F(BaseControls, TheQuadRule) {
  Write("quad.png", ::engine::test::SolidPng(40, 30, 200, 100, 50));
  ASSERT_TRUE(LoadResource(1, "quad", "quad.png", 0));
  auto* quad = new uiQuadCtrl;
  ASSERT_TRUE(quad->Create("quad", 1, 1, nullptr, 0));
  ASSERT_TRUE(shell()->AddChild(quad, 100, 50));
  // The texture of the resource, as a look of it holds it.
  GUI look;
  ASSERT_TRUE(look.CreateWithTexture("look", "quad", 0, 0, 0, 0, nullptr, 0));
  // The handle is borrowed from the look's first frame, so `look` stays in scope until the test
  // ends.
  const DWORD texture = look.GetAnimationState()->frames[0]->texture;
  EXPECT_TRUE(quad->SetQuad(texture, 5, 5, 20, 10, 255));
  // An accepted quad also resizes the control, which was created as 1 x 1.
  EXPECT_EQ(quad->GetWidth(), 20);
  EXPECT_FALSE(quad->SetQuad(texture, -1, 0, 20, 10, 255)) << "a negative x";
  EXPECT_FALSE(quad->SetQuad(texture, 0, 0, 0, 10, 255)) << "an empty size";
  ASSERT_NE(quad->GetQuad(), nullptr);
  EXPECT_EQ(quad->GetQuad()->x, 5) << "the previous quad stays";
  Frames();
  // The window point (110, 55) is (10, 5) in the control at (100, 50), inside the 20 x 10 quad.
  // The texture's colour 200, 100, 50 is 0xC86432.
  EXPECT_EQ(::engine::test::WindowPixel(window_, 110, 55), 0xC86432u);
  // Texture 0 removes the quad and is accepted with an empty size, which is refused for a real
  // texture.
  EXPECT_TRUE(quad->SetQuad(0, 0, 0, 0, 0, 0));
  EXPECT_EQ(quad->GetQuad(), nullptr);
  EXPECT_EQ(quad->GetWidth(), 0);
}

TEST_F(BaseControls, ThePaintedCanvas) {
  auto* paint = new uiPaintCtrl;
  ASSERT_TRUE(paint->Create("paint", 40, 20, nullptr, 0));
  ASSERT_TRUE(shell()->AddChild(paint, 10, 10));
  ASSERT_NE(paint->GetCanvasDC(), 0u);
  // The canvas starts in black, the colour later given as the key, so whatever is not painted over
  // turns transparent.
  paint->ClearCanvas(0xFF000000u, 255);
  // Fills the left half of the 40 x 20 canvas. With the control at (10, 10), window x = 15 is
  // canvas x = 5 and green, while x = 40 is canvas x = 30 and still black.
  RECT box = {0, 0, 20, 20};
  HBRUSH brush = CreateSolidBrush(RGB(0, 200, 0));
  FillRect(paint->GetCanvasDC(), &box, brush);
  DeleteObject(brush);
  paint->UpdateCanvas(0x000000u, 255);
  Frames();
  EXPECT_EQ(::engine::test::WindowPixel(window_, 15, 15), 0x00C800u);
  EXPECT_EQ(::engine::test::WindowPixel(window_, 40, 15), kBackground) << "the key colour is transparent";
}

TEST_F(BaseControls, ButtonsNotify) {
  Recorder target;
  ASSERT_TRUE(target.Create("target", 1, 1, nullptr, 0));
  auto* button = new uiButton;
  // look4 supplies one frame per state: 1 is hovered, 2 pressed and 3 disabled, as the checks
  // below read them from `current`.
  ASSERT_TRUE(button->Create("ok", "look4", &target));
  ASSERT_TRUE(shell()->AddChild(button, 20, 20));
  MoveTo(25, 25);
  SendMessageA(window_, kShellTickMessage, 0, 0);
  MoveTo(25, 25);
  EXPECT_EQ(button->GetAnimationState()->current, 1) << "hovered";
  Button(MouseButton::Left, true);
  EXPECT_EQ(button->GetAnimationState()->current, 2) << "pressed";
  Button(MouseButton::Left, false);
  EXPECT_EQ(target.Of(kNotifyButtonClick), (std::vector<Note>{{button, 544, 1, 0}}));
  EXPECT_TRUE(target.Of(36).empty()) << "a button sends its own notifications";
  button->SetEnable(FALSE);
  EXPECT_EQ(button->GetAnimationState()->current, 3);

  auto* red = new uiPushButton;
  auto* black = new uiPushButton;
  ASSERT_TRUE(red->Create("red", "look2", &target));
  ASSERT_TRUE(black->Create("black", "look2", &target));
  // Both buttons share group 1, so checking one unchecks the other. They stand at x = 60 and 80,
  // far enough apart for the click at 65 to hit red alone.
  red->SetGroup(1);
  black->SetGroup(1);
  ASSERT_TRUE(shell()->AddChild(red, 60, 20));
  ASSERT_TRUE(shell()->AddChild(black, 80, 20));
  EXPECT_TRUE(red->SetCheck(TRUE));
  EXPECT_TRUE(black->SetCheck(TRUE));
  EXPECT_FALSE(red->GetCheck()) << "one of a group";
  EXPECT_TRUE(black->SetCheck(FALSE)) << "a grouped button is not unchecked";
  // SetCheck was called several times above, so the list is emptied to leave only what the click
  // sends.
  target.notes.clear();
  MoveTo(65, 25);
  Button(MouseButton::Left, true);
  Button(MouseButton::Left, false);
  // The click changes both buttons, yet the target gets a single note, sent by the newly checked
  // one.
  EXPECT_EQ(target.Of(kNotifyGroupButtonChanged), (std::vector<Note>{{red, 546, 1, 0}}));
  EXPECT_FALSE(black->GetCheck());
}

}  // namespace
}  // namespace chess::engine
