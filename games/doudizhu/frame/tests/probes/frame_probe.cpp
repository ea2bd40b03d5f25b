// The game frame as a program: the application object with the tests'
// stand-in game view and plain skin looks, started by a room's command line
// (the program, then the start record's key).
#include <cstdio>

#include "doudizhu/app/doudizhu_app.h"
#include "doudizhu/engine/app/base_frame.h"
#include "plain_skin.h"
#include "platform/display/display.h"
#include "platform/kernel/module.h"
#include "stand_in_view.h"

namespace {

class ProbeApp : public doudizhu::DoudizhuApp {
 public:
  using DoudizhuApp::DoudizhuApp;
  int LoadResources() override { return DoudizhuApp::LoadResources() && doudizhu::test::LoadPlainSkin() ? 1 : 0; }
};

}  // namespace

int main() {
  platform::display::Start();
  doudizhu::FrameConfig config;
  config.soundOn = 0;
  config.backPieces = doudizhu::kFrameBackPieces;
  config.backPieceCount = doudizhu::kFrameBackPieceCount;
  std::snprintf(config.caption, sizeof config.caption, "%s", "斗地主");
  doudizhu::RegisterGameGui(config, &doudizhu::test::kStandInClass);
  ProbeApp app(config);
  return doudizhu::engine::RunProgram(app, app.StartRecord(GetModuleHandleA(nullptr)));
}
