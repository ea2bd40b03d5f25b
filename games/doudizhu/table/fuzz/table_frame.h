// What the table's fuzz targets share: the frame with the table view, made
// once an input over the looks, the client folder and the window class that
// every input of the process shares.
#pragma once

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "doudizhu/frame/game_frame.h"
#include "doudizhu/table/table_sounds.h"
#include "doudizhu/table/table_view.h"
#include "platform/user/winuser.h"
#include "table_looks.h"
#include "test_window.h"

namespace doudizhu::fuzz {

class QuietFrame : public GameFrame {
 protected:
  void NavigateAdvertisement(const std::string&) override {}
};

// The looks, the client folder and the game class, once a process; then a
// window of the class (`procedure` its window procedure).
inline HWND SharedTableWindow(const char* class_name, WNDPROC procedure = DefWindowProcA) {
  static const GameGuiClass table_view_class{&LandlordTableView::Make};
  static HWND window = [&] {
    engine::test::UseTestWindowClass(class_name, procedure);
    test::LoadTableViewLooks();
    const std::string folder = std::filesystem::temp_directory_path().string() + "/" + class_name + "_" +
                               std::to_string(getpid());
    std::filesystem::create_directories(folder);
    LandlordTableView::UseClientFolder(folder);
    SetTableSoundSink([](const std::string&) {});
    RegisterGameGui(FrameConfig{}, &table_view_class);
    return CreateWindowExA(0, class_name, "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
  }();
  return window;
}

// A frame with its table view at the size the frame gives it, the room's
// start record handed over; null when the set-up fails.
inline std::unique_ptr<QuietFrame> MakeTableFrame(HWND window) {
  auto frame = std::make_unique<QuietFrame>();
  frame->UseEventWindow(window);
  if (!frame->CreateGameView()) return nullptr;
  protocol::LaunchBlock block;
  std::strcpy(block.host, "127.0.0.1");
  std::strcpy(block.session, "0123456789abcdef0123456789ABCDEF-rest");
  frame->SetLaunchBlock(block);
  if (!frame->InitFrame()) return nullptr;
  static_cast<LandlordTableView*>(frame->game_view())->SetSize(589, 575, 0);
  return frame;
}

}  // namespace doudizhu::fuzz
