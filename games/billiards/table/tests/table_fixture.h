// What the table controls' tests share: looks of solid frames loaded into
// the resource manager, and a started shell whose frames the tests run.
#pragma once

#include "engine/resource/resource_manager.h"
#include "image_fixture.h"
#include "platform/display/display.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "note_taker.h"
#include "platform/kernel/clock.h"
#include "resource_fixture.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace billiards {

using engine::test::NoteTaker;

// A look of `frames` frames of w x h, side by side on one texture of the
// picture's bytes.
inline void LoadSheet(const std::string& name, const std::string& picture, uint32_t w, uint32_t h, int frames) {
  const std::string texture = name + "_Sheet";
  ASSERT_TRUE(engine::LoadResource(engine::kResourceTexture, texture.c_str(), picture.data(),
                                   static_cast<DWORD>(picture.size())));
  std::string script = "<animation>";
  for (int i = 0; i < frames; ++i)
    script += "<aniframe texture=\"" + texture + "\" rectangle=\"" + std::to_string(static_cast<uint32_t>(i) * w) +
              ",0," + std::to_string(w) + "," + std::to_string(h) + "\" alpha=\"255\"/>";
  script += "</animation>";
  ASSERT_TRUE(engine::LoadResource(engine::kResourceAnimation, name.c_str(), script.data(),
                                   static_cast<DWORD>(script.size())));
}

// A look of `frames` solid frames of w x h.
inline void LoadLook(const std::string& name, uint32_t w, uint32_t h, int frames) {
  LoadSheet(name, engine::test::SolidPng(w * static_cast<uint32_t>(frames), h), w, h, frames);
}

// A look of `frames` frames of w x h, each pixel's ARGB from
// `paint`(frame, x, y).
template <typename Paint>
inline void LoadDrawnLook(const std::string& name, uint32_t w, uint32_t h, int frames, Paint paint) {
  engine::test::PngSpec png;
  png.width = w * static_cast<uint32_t>(frames);
  png.height = h;
  png.colour_type = 6;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < png.width; ++x) {
      const uint32_t p = paint(static_cast<int>(x / w), static_cast<int>(x % w), static_cast<int>(y));
      for (int shift : {16, 8, 0, 24}) png.pixels.push_back(static_cast<uint8_t>(p >> shift));
    }
  LoadSheet(name, engine::test::EncodePng(png), w, h, frames);
}

// Elements are made on a started shell (which creates what is added to it);
// its frames are never pumped: the tests run the frames themselves.
class TableControls : public engine::test::EngineWindowTest {
 protected:
  void SetUp() override {
    EngineWindowTest::SetUp();
    const SIZE size = WindowSize();
    ASSERT_NE(wnd_.Create("table", size.cx, size.cy, engine::kShellPopup, 0, 0), 0u);
    shell_ = wnd_.GetShell();
    ASSERT_TRUE(wnd_.Start(0, 0xFF000000u, 30, 0, 1));
  }
  void TearDown() override {
    wnd_.Destroy();
    platform::clock::UseRealClock();
    EngineWindowTest::TearDown();
  }
  virtual SIZE WindowSize() const { return SIZE{320, 240}; }
  // A control made and added to the shell at (x, y), reporting to notes_.
  template <typename T>
  T* Place(T* control, const char* name, int32_t x, int32_t y) {
    EXPECT_TRUE(control->Create(name, 1, 1, &notes_, 0));
    EXPECT_TRUE(shell_->AddChild(control, x, y));
    return control;
  }
  // Solid looks of the power bar, the hit-point pad and the elevation.
  static void LoadShotControlLooks() {
    LoadLook("Game.HitPower_Back", 120, 40, 1);
    LoadLook("Game.HitPower_Power", 120, 40, 1);
    LoadLook("Game.HitPoint_Back", 59, 59, 1);
    LoadLook("Game.HitPoint_Point", 7, 7, 1);
    LoadLook("Game.HitAngle_Back", 90, 62, 1);
    LoadLook("Game.HitAngle_Angle", 90, 62, 1);
  }
  template <typename T>
  T* Add(T* element, const char* name) {
    EXPECT_TRUE(element->Create(name, 0, 0, &notes_, 0));
    EXPECT_TRUE(shell_->AddChild(element, 0, 0));
    return element;
  }
  engine::BaseWnd wnd_;
  engine::GuiShell* shell_ = nullptr;
  // Draws the shell's frame and saves the window's (x, y, w, h) as a PNG of
  // the test pictures.
  void SaveWindowPicture(const std::string& name, int x, int y, int w, int h) {
    shell_->Render();
    auto surface = platform::display::WindowSurface(wnd_.GetWindow());
    ASSERT_NE(surface, nullptr);
    engine::test::PngSpec png;
    png.width = static_cast<uint32_t>(w);
    png.height = static_cast<uint32_t>(h);
    for (int row = y; row < y + h; ++row)
      for (int col = x; col < x + w; ++col) {
        const uint32_t p = surface->GetPixel(col, row);
        for (int shift : {16, 8, 0}) png.pixels.push_back(static_cast<uint8_t>(p >> shift));
      }
    std::filesystem::create_directories(BILLIARDS_TABLE_PICTURES);
    std::ofstream(std::string(BILLIARDS_TABLE_PICTURES) + "/" + name, std::ios::binary) << engine::test::EncodePng(png);
  }
  // Input through the desktop: the cursor moves over the window and its
  // mouse messages are handed to the shell (its frames stay the test's).
  POINT Screen(int x, int y) {
    POINT p{x, y};
    ClientToScreen(wnd_.GetWindow(), &p);
    return p;
  }
  void DeliverMouse() {
    MSG m;
    while (PeekMessageA(&m, wnd_.GetWindow(), WM_MOUSEMOVE, WM_MOUSEWHEEL, PM_REMOVE)) DispatchMessageA(&m);
  }
  void MoveMouse(int x, int y) {
    const POINT p = Screen(x, y);
    platform::user::InjectMouseMove(p.x, p.y);
    DeliverMouse();
  }
  void Button(platform::user::MouseButton button, bool down) {
    platform::user::InjectMouseButton(button, down);
    DeliverMouse();
  }
  void Press(int x, int y) {
    MoveMouse(x, y);
    Button(platform::user::MouseButton::Left, true);
    Button(platform::user::MouseButton::Left, false);
  }
  void Wheel(int x, int y, bool up) {
    MoveMouse(x, y);
    platform::user::InjectMouseWheel(up ? 120 : -120);
    DeliverMouse();
  }
  // n frames of 0.02 s.
  static void Frames(engine::GUI* element, int n) {
    for (int i = 0; i < n; ++i) element->UpdateTree(0.02f);
  }
  NoteTaker notes_;
};

}  // namespace billiards
