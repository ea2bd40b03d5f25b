// The LandlordTable program: the doudizhu frame with the table view, started
// by the room with the start record's key as its second word.
#include <cstdio>

#include "doudizhu/app/doudizhu_app.h"
#include "doudizhu/app/loading_window.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/app/base_frame.h"
#include "doudizhu/frame/frame_config.h"
#include "doudizhu/frame/game_frame.h"
#include "doudizhu/table/table_view.h"
#include "platform/display/display.h"
#include "platform/kernel/module.h"

namespace {

const doudizhu::GameGuiClass kLandlordTableClass{&doudizhu::LandlordTableView::Make};

}  // namespace

int main() {
  platform::display::Start();
  doudizhu::FrameConfig config;
  config.backPieces = doudizhu::kFrameBackPieces;
  config.backPieceCount = doudizhu::kFrameBackPieceCount;
  std::snprintf(config.caption, sizeof config.caption, "%s", LANDLORD_TABLE_TITLE);
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  config.loadingWindow = doudizhu::CreateLoadingWindow(instance, doudizhu::engine::CompleteEnginePath(doudizhu::kLoadingPicture));
  doudizhu::RegisterGameGui(config, &kLandlordTableClass);
  doudizhu::DoudizhuApp app(config);
  return doudizhu::engine::RunProgram(app, app.StartRecord(instance));
}
