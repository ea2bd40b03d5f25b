// DoudizhuApp: the doudizhu program's application object on the older
// engine's BaseFrame. It hands the engine its start record, loads the
// resources the configuration file names (reporting to the loading window
// when there is one), builds "resource.dat" when it is missing and hides
// the loading window once the main window shows. The game frame's own
// operations (CreateFrame, QueryClose, WindowProc) belong to the game frame.
#pragma once

#include "doudizhu/app/frame_config.h"
#include "doudizhu/engine/app/base_frame.h"

namespace doudizhu {

class DoudizhuApp : public engine::BaseFrame {
 public:
  explicit DoudizhuApp(const FrameConfig& config) : config_(config) {}

  void GetConfig(engine::EngineConfig* config) override;
  int LoadResources() override;
  int OnStarted() override;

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
};

}  // namespace doudizhu
