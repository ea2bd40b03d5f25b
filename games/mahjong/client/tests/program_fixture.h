// A game client (MahjongPair unless a test names another program of the
// work tree's Games folder) as a process against the game peer on
// 127.0.0.1: the game folder of the work tree copied into a tree of its own, the peer started
// from a script's "game" object, the start record published in the shared
// store under a key of the test and the program started with that key.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "peers/game_role.h"
#include "peers/peer_server.h"
#include "platform/kernel/process.h"
#include "protocol/shared_store_client.h"
#include "test_support.h"

namespace mahjong::test {

std::string ReadText(const std::string& path);
Json::Value ParseJson(const std::string& text);
// A transcript of the tests' folder whose peer closes the link after its
// steps (after a wait of `wait_ms` when given).
Json::Value TranscriptThenClose(const std::string& file, int wait_ms = 0);

// Pixels of a saved picture (RGB bytes), with its size; empty when unreadable.
struct Rgb {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;
  // The pixels of a rectangle that pass a test.
  template <class Test>
  int Count(int left, int top, int right, int bottom, Test test) const {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const uint8_t* p = &bytes[(static_cast<size_t>(y) * width + x) * 3];
        n += test(p[0], p[1], p[2]) ? 1 : 0;
      }
    }
    return n;
  }
};
Rgb ReadPicture(const std::string& path);
// Colours of the installed skin: white text, a tile's face, a tile's back.
inline bool White(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }
inline bool TileFace(int r, int g, int b) { return r > 230 && g > 225 && b > 200 && b < 235; }
// The tile backs are lacquer blue (skinkit palette "tile_back", 0x2F7FC1), shaded.
inline bool TileBack(int r, int g, int b) { return std::abs(r - 47) < 28 && std::abs(g - 127) < 28 && std::abs(b - 193) < 28; }

class MahjongProgramTest : public ::testing::Test {
 protected:
  explicit MahjongProgramTest(std::string program = "MahjongPair") : program_(std::move(program)) {}
  void SetUp() override;
  void TearDown() override;

  // The game peer of the script's "game" object, and the start record for
  // it (the own player's area and number id).
  void StartPeer(const Json::Value& game, uint32_t area_id = 3, uint32_t number_id = 1001);
  // The program, with the start record's key; its clock runs ten times fast.
  // It runs in `directory` (by default the tree, as the room starts it).
  void Start(const std::string& directory = "");
  // The program of the tree started with a key in a folder (quoted path,
  // then the key), with the environment as it stands.
  bool StartProgram(const std::string& key, const std::string& directory, PROCESS_INFORMATION* process) const;
  // The program's exit status once it has ended within `ms`; -1 when it did not.
  long WaitForExit(DWORD ms);
  // The program started without the tree's transport library, against a
  // peer whose script under `script_key` is empty: its exit status as
  // WaitForExit gives it (20 s).
  long RunWithoutTransportLibrary(const char* script_key);

  const std::string program_;
  const std::string work_ = engine::test::LinuxForm(engine::test::TempFolder("mahjong"));
  const std::string game_ = work_ + "/Games/" + program_;
  const std::string key_ = program_ + "Program" + std::to_string(getpid());
  protocol::SharedStoreClient writer_;
  peers::GamePeerConfig config_;
  std::unique_ptr<peers::PeerServer> server_;
  PROCESS_INFORMATION process_{};
};

}  // namespace mahjong::test
