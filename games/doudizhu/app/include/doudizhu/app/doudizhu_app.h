// DoudizhuApp: the doudizhu program's application object on the older
// engine's BaseFrame. It hands the engine its start record, loads the
// resources the configuration file names (reporting to the loading window
// when there is one), builds "resource.dat" when it is missing and hides
// the loading window once the main window shows. It makes the game frame
// under the root and hands it the close request, the window timers and the
// link's messages 1224 to 1226.
#pragma once

#include "doudizhu/frame/frame_config.h"
#include "doudizhu/frame/game_frame.h"
#include "doudizhu/engine/app/base_frame.h"

namespace doudizhu {

class DoudizhuApp : public engine::BaseFrame {
 public:
  explicit DoudizhuApp(const FrameConfig& config) : config_(config) {}
  // The loading window of the configuration is the app's: destroyed with it.
  ~DoudizhuApp() override;

  void GetConfig(engine::EngineConfig* config) override;
  int LoadResources() override;
  int OnStarted() override;
  int CreateFrame(engine::GUI* root) override;
  int QueryClose() override;
  LRESULT WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  GameFrame* game_frame() const { return frame_; }

  // What the entry passes to Initialize and Run.
  engine::ProgramStart StartRecord(HINSTANCE instance) const;
  const FrameConfig& frame_config() const { return config_; }
  // The tick count at the start of the last stage.
  DWORD stage_tick() const { return stage_tick_; }

 protected:
  void MarkStage();
  void HideLoadingWindow();

 private:
  FrameConfig config_;
  DWORD stage_tick_ = 0;
  GameFrame* frame_ = nullptr;  // a child of the root once made
};

}  // namespace doudizhu
