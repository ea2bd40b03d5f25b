// A headless window of the framework's engine line with configured panels
// built from a FrameworkConfig.xml the test gives: the file in a folder of
// its own, the records, and a root panel of the window made from a group.
#pragma once

#include "frame/core/control_config.h"
#include "frame/framework/config_panel.h"
#include "frame/framework/control_pool.h"
#include "kernel_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace frame::test {

class PanelWindow : public engine::test::KernelWindow {
 protected:
  PanelWindow() {
    width_ = 640;
    height_ = 480;
  }

  // Writes and reads the layout file.
  void LoadConfig(const char* xml) {
    char folder[] = "/tmp/panel-window-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    std::ofstream(folder_ + "/FrameworkConfig.xml", std::ios::binary) << xml;
    ASSERT_TRUE(LoadFrameworkConfig(nullptr, folder_, &config_));
  }

  // The root panel of the window built from the group.
  void BuildRoot(int group = 0) {
    root_ = new ConfigPanel;
    ASSERT_TRUE(root_->Create("root", 1, 1, nullptr, 0));
    ASSERT_TRUE(root_->SetConfig(config_.FindGroupConfig(group)));
    ASSERT_TRUE(kernel_->AddChild(root_, 0, 0));
    ASSERT_TRUE(root_->CreateChildren());
  }

  adapter::Element* Find(int kind, const char* keyword) {
    return root_->FindControl(kMatchKind | kMatchKeyword, kind, 0, keyword, nullptr);
  }

  // The root and the pooled controls go before the window.
  void TearDown() override {
    DestroyRoot();
    DrainControlPools();
    KernelWindow::TearDown();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  void DestroyRoot() {
    if (!root_) return;
    root_->RemoveFromParent(FALSE);
    delete root_;
    root_ = nullptr;
  }

  std::string folder_;
  FrameworkConfig config_;
  ConfigPanel* root_ = nullptr;
};

}  // namespace frame::test
