// WebViewer: options into the environment, OLE, then the engine application.
#include "web_viewer_app.h"

#include "platform/com/objbase.h"
#include "platform/display/display.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

#include <memory>

namespace {

int RunViewer(HINSTANCE instance) {
  const bool ole = OleInitialize(nullptr) == S_OK;
  engine::EngineStartInfo info;
  info.Clear();
  info.flags |= engine::EngineStartInfo::kNoLogFile;
  auto app = std::make_unique<webviewer::WebViewerApp>();
  if (app->Initialize(instance, &info, nullptr)) app->Run(0);
  app->Release(nullptr);
  if (ole) OleUninitialize();
  app.reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // "-help" prints the usage and ends before any window is made.
  if (webviewer::WebViewerApp::ParseCommandLine(argc, argv) != 0) return 0;
  platform::display::Start();
  return RunViewer(GetModuleHandleA(nullptr));
}
