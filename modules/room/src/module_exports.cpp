// The three exports of the TableRoom module.
#include "room_panel.h"

extern "C" {

// C linkage leaves the exported name unmangled, so a loader can look it up by this exact spelling.
__attribute__((visibility("default"))) int PanelModelInit() { return TableRoomOne::ModelInit(); }

__attribute__((visibility("default"))) int PanelModelExit() { return TableRoomOne::ModelExit(); }

__attribute__((visibility("default"))) PanelInterface* PanelInterfaceCreate() { return TableRoomOne::CreatePanel(); }

}
