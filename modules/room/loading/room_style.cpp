// The room style of the resource folder and the video components of the
// work folder, set up each time the controller connects to a room.
#include <string>

#include "engine/file/paths.h"
#include "engine/file/work_folders.h"
#include "engine/resource/resource_manager.h"
#include "ini_owner.h"
#include "main_frame.h"
#include "room_strings.h"
#include "table_view.h"

namespace TableRoomOne {

// Returns 0 when the resource index cannot be loaded or built; the paths and the desk style have
// already been changed by then.
int MainFrame::LoadRoomStyle() {
  if (table_view_) table_view_->SetGameShortName(current_room_.game_short_name);
  char base[MAX_PATH] = {};
  engine::GetBaseDirectory(base, sizeof base);
  std::string locate = base;
  // The patterns bring their own backslash after {LOCATE}.
  if (!locate.empty() && locate.back() == '\\') locate.pop_back();

  // Style 0 is used when the file or its ROOMSTYLE entry is missing.
  int style = 0;
  OwnedIniFile ini(engine::CreateIniFile());
  const std::string style_file = locate + "\\theme\\default\\style.ini";
  if (ini && ini->LoadFile(style_file.c_str(), FALSE)) {
    style = static_cast<int>(ini->GetLongValue("CONFIG", "ROOMSTYLE", 0));
    if (table_view_) table_view_->SetDeskStyle(DeskStyleForRoomStyle(style));
  }

  const std::string number = std::to_string(style);
  style_index_path_ = "{LOCATE}\\theme\\default\\{ROOMSTYLE}\\sinks\\index.xml";
  chair_layout_pattern_ = "{LOCATE}\\theme\\default\\{ROOMSTYLE}\\chair%d.layout";
  // With base "C:\Room\" and style 2 the second pattern becomes
  // "C:\Room\theme\default\2\chair%d.layout"; its %d stays in place for a chair number.
  for (std::string* pattern : {&style_index_path_, &chair_layout_pattern_}) {
    const size_t at = pattern->find("{LOCATE}");
    // 8 is the length of "{LOCATE}".
    if (at != std::string::npos) pattern->replace(at, 8, locate);
    StringReplaceAll(*pattern, "{ROOMSTYLE}", number);
  }

  if (!engine::LoadResourceIndex(style_index_path_.c_str(), 0, nullptr, 1)) return 0;
  if (!engine::BuildResources(0, 0)) return 0;
  if (table_view_) {
    table_view_->SetAnimation("TableRoom.Background", 0, 0, FALSE);
    table_view_->SetStretch(TRUE);
  }
  return 1;
}

void MainFrame::RegisterVideoComponents() {
  char folder[MAX_PATH - 1] = {};
  // Without a path for the work folder's Video directory no filter is checked or registered.
  if (!engine::GetWorkDirPath("Video", folder, sizeof folder)) return;
  RegisterVideoFilters(folder);
}

}  // namespace TableRoomOne
