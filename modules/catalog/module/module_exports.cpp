// The three exports of the GameCatalog module.
#include "catalog_module.h"

extern "C" {

// C linkage keeps the exported name unmangled, and default visibility exports it even from a build
// that hides symbols by default.
__attribute__((visibility("default"))) int PanelModelInit() { return catalog_module::ModelInit(); }

__attribute__((visibility("default"))) int PanelModelExit() { return catalog_module::ModelExit(); }

__attribute__((visibility("default"))) PanelInterface* PanelInterfaceCreate() { return catalog_module::CreatePanel(); }

}
