// Plays the road's tile-matching board in a running PairLink for
// scripts/run --headless: gets ready with "BtnStart", clears the board
// pair by pair with the board driver's link search, and saves the pictures
// of the full board, the board half cleared and the result panel.
//   pairlink_play --pictures DIR [--pairs N]
// For a test that clicks with its own input: --dealt only waits for the
// dealt boards; --next-pair only prints the tiles shown and the client
// points of the next linkable pair ("shown xA yA xB yB"; "shown" alone,
// exit 1, when none links).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "board_driver.h"
#include "platform/automation/automation.h"
#include "platform/gdi/pixels.h"

namespace automation = platform::automation;
namespace board = tilematch::client::test;
namespace fs = std::filesystem;

namespace {

// The boards' part of the window (the seats' row and the own board's
// frame): nothing there moves between links, unlike the timer bar.
constexpr RECT kBoards = {0, 30, 572, 570};

bool SameBoards(const platform::gdi::PixelBuffer& a, const platform::gdi::PixelBuffer& b) {
  if (a.width() != b.width() || a.height() != b.height() || a.bits_per_pixel() != 32 || b.bits_per_pixel() != 32)
    return false;
  for (int y = kBoards.top; y < std::min<int>(kBoards.bottom, a.height()); ++y) {
    const int right = std::min<int>(kBoards.right, a.width());
    if (std::memcmp(a.Row32(y) + kBoards.left, b.Row32(y) + kBoards.left, size_t(right - kBoards.left) * 4) != 0)
      return false;
  }
  return true;
}

// Saves the window; settled, once two pictures in a row show the same
// boards: the handlers change the view between frames, so a picture taken
// at once may hold a frame painted half-way through a deal.
bool Save(HWND window, const std::string& folder, const char* name, const char* what, bool settled = true) {
  std::shared_ptr<platform::gdi::PixelBuffer> before;
  for (int take = 0; take < (settled ? 50 : 1); ++take) {
    auto saved = automation::SavePicture(window, folder);
    if (!saved) {
      std::fprintf(stderr, "pairlink_play: no picture of %s: %s\n", what, saved.error().c_str());
      return false;
    }
    auto now = platform::gdi::LoadPng(*saved);
    std::error_code error;
    fs::rename(*saved, fs::path(folder) / name, error);
    if (error) return false;
    if (now && before && SameBoards(*before, *now)) break;
    before = now;
  }
  std::printf("road: %s in %s\n", what, name);
  return true;
}

// Both boards dealt, the seats playing and the item counts shown: the
// deal's last message is taken.
automation::Status WaitForDeal(HWND window, int pairs) {
  return automation::WaitUntil(
      [&] {
        auto view = board::DescribeOwnBoard(window);
        return view && view->ShownCount() == 2 * pairs && view->otherTiles > 0 && view->stateMarks == 0 &&
               view->itemCounts > 0;
      },
      "the full board", 30000, window);
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "pairlink_play: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string pictures = ".";
  int pairs = 90;
  if (argc == 2 && std::strcmp(argv[1], "--dealt") == 0) {
    auto game = automation::WaitForWindow(automation::WindowTitled("连连看"), 30000);
    if (!game) return Fail(game.error());
    auto full = WaitForDeal(game->hwnd, pairs);
    return full ? 0 : Fail(full.error());
  }
  if (argc == 2 && std::strcmp(argv[1], "--next-pair") == 0) {
    auto game = automation::WaitForWindow(automation::WindowTitled("连连看"), 30000);
    if (!game) return Fail(game.error());
    auto view = board::DescribeOwnBoard(game->hwnd);
    if (!view) return Fail(view.error());
    auto pair = board::FindLinkablePair(*view);
    if (!pair) {
      std::printf("%d\n", view->ShownCount());
      return 1;
    }
    std::printf("%d %ld %ld %ld %ld\n", view->ShownCount(), long((*pair)[0].x), long((*pair)[0].y),
                long((*pair)[1].x), long((*pair)[1].y));
    return 0;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--pictures") == 0) pictures = argv[i + 1];
    else if (std::strcmp(argv[i], "--pairs") == 0) pairs = std::atoi(argv[i + 1]);
    else return Fail(std::string("unknown argument ") + argv[i]);
  }
  if (pairs < 1 || pairs > 90) return Fail("--pairs is 1 to 90");
  auto game = automation::WaitForWindow(automation::WindowTitled("连连看"), 30000);
  if (!game) return Fail(game.error());
  const HWND window = game->hwnd;
  if (auto ready = board::ClickNamed(window, "BtnStart"); !ready) return Fail(ready.error());
  if (auto full = WaitForDeal(window, pairs); !full) return Fail(full.error());
  if (!Save(window, pictures, "board.png", "the full board")) return 1;
  for (int p = 0; p < pairs; ++p) {
    if (auto clicked = board::ClickLinkablePair(window); !clicked) return Fail(clicked.error());
    auto gone = automation::WaitUntil(
        [&] {
          auto view = board::DescribeOwnBoard(window);
          return view && view->ShownCount() == 2 * (pairs - p - 1);
        },
        "the pair gone", 20000, window);
    if (!gone) return Fail(gone.error());
    if (p != pairs / 2) continue;
    // The picture as a player sees the board between links: the paths gone.
    auto still = automation::WaitUntil(
        [&] {
          auto view = board::DescribeOwnBoard(window);
          return view && view->linkPieces == 0;
        },
        "the link paths gone", 20000, window);
    if (!still) return Fail(still.error());
    if (!Save(window, pictures, "half-cleared.png", "the board half cleared")) return 1;
  }
  auto panel = automation::WaitForElement(window, automation::ElementQuery{"", "结束面板", "", true}, 20000);
  if (!panel) return Fail(panel.error());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  return Save(window, pictures, "result.png", "the result panel", false) ? 0 : 1;
}
