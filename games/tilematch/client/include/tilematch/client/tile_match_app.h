// The program's application object and its start: the transport library
// from the program's folder, the engine, the resources, the root window
// "连连看" with the main window, the frame loop and the release.
#pragma once

#include "outside/transport.h"
#include "platform/wintypes.h"
#include "tilematch/engine/app/base_app.h"

namespace tilematch::client {

class MainWnd;

class TileMatchApp : public engine::BaseApp {
 public:
  explicit TileMatchApp(QTPInterfaceFn transport) : transport_(transport) {}
  BOOL InitGlobalResources() override;  // LoadResources
  void OnWindowClass(const char* className, engine::WindowClassInfo* info) override;
  BOOL OnInitFrame(engine::uiRoot* root) override;  // CreateMainFrame
  BOOL OnCloseFrame(engine::uiRoot* root) override;  // MainWnd::QueryClose
  MainWnd* mainWnd() const { return mainWnd_; }

 private:
  QTPInterfaceFn transport_;
  MainWnd* mainWnd_ = nullptr;
};

// The resource list: "DEFAULT" from the program's "PNG" 101, then
// "Duonexa.Dat" with its "Index.xml", else the folder's "Index.xml".
BOOL LoadTileMatchResources(HMODULE module);

// The whole program; always 0.
int RunPairLink(HINSTANCE instance);

}  // namespace tilematch::client
