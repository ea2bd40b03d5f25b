// What the table controls' tests share: looks of solid frames loaded into
// the resource manager, and a started shell whose frames the tests run.
#pragma once

#include "engine/resource/resource_manager.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "note_taker.h"
#include "platform/kernel/clock.h"
#include "resource_fixture.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace billiards {

using engine::test::NoteTaker;

// A look of `frames` solid frames of w x h, side by side on one texture.
inline void LoadLook(const std::string& name, uint32_t w, uint32_t h, int frames) {
  const std::string png = engine::test::SolidPng(w * static_cast<uint32_t>(frames), h);
  const std::string texture = name + "_Sheet";
  ASSERT_TRUE(engine::LoadResource(engine::kResourceTexture, texture.c_str(), png.data(),
                                   static_cast<DWORD>(png.size())));
  std::string script = "<animation>";
  for (int i = 0; i < frames; ++i)
    script += "<aniframe texture=\"" + texture + "\" rectangle=\"" + std::to_string(static_cast<uint32_t>(i) * w) +
              ",0," + std::to_string(w) + "," + std::to_string(h) + "\" alpha=\"255\"/>";
  script += "</animation>";
  ASSERT_TRUE(engine::LoadResource(engine::kResourceAnimation, name.c_str(), script.data(),
                                   static_cast<DWORD>(script.size())));
}

// Elements are made on a started shell (which creates what is added to it);
// its frames are never pumped: the tests run the frames themselves.
class TableControls : public engine::test::EngineWindowTest {
 protected:
  void SetUp() override {
    EngineWindowTest::SetUp();
    ASSERT_NE(wnd_.Create("table", 320, 240, engine::kShellPopup, 0, 0), 0u);
    shell_ = wnd_.GetShell();
    ASSERT_TRUE(wnd_.Start(0, 0xFF000000u, 30, 0, 1));
  }
  void TearDown() override {
    wnd_.Destroy();
    platform::clock::UseRealClock();
    EngineWindowTest::TearDown();
  }
  template <typename T>
  T* Add(T* element, const char* name) {
    EXPECT_TRUE(element->Create(name, 0, 0, &notes_, 0));
    EXPECT_TRUE(shell_->AddChild(element, 0, 0));
    return element;
  }
  engine::BaseWnd wnd_;
  engine::GuiShell* shell_ = nullptr;
  // n frames of 0.02 s.
  static void Frames(engine::GUI* element, int n) {
    for (int i = 0; i < n; ++i) element->UpdateTree(0.02f);
  }
  NoteTaker notes_;
};

}  // namespace billiards
