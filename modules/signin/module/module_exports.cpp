// The three exports of the SignInPanel module.
#include "login_panel.h"

extern "C" {

__attribute__((visibility("default"))) int PanelModelInit() { return signin_module::ModelInit(); }

__attribute__((visibility("default"))) int PanelModelExit() { return signin_module::ModelExit(); }

__attribute__((visibility("default"))) PanelInterface* PanelInterfaceCreate() { return signin_module::CreatePanel(); }

}
