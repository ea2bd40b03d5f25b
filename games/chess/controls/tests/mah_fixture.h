// A shell with generated tile pictures and a "MahjongConfig.xml" written by
// the test: four faces (two tiles, "MV_FACE" and "MV_BACK"), group 1 with
// gathers 1 (two sets, steps 30 x 20, overlap 8), 2 (one set, an eight-frame
// badge) and 5 (vertical steps), group 2 with other blocks.
#pragma once

#include "chess/controls/mah_containers.h"
#include "gui_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace chess::controls::test {

using ::chess::engine::test::Note;
using ::chess::engine::test::Recorder;

inline constexpr uint8_t kOneWan = 1, kTwoWan = 2, kFaceCode = 50, kBackCode = 60;

inline MahValue Tile(uint8_t code) {
  MahValue v;
  v.code = code;
  return v;
}

class MahTest : public ::chess::engine::test::ShellTest {
 public:
  static std::string DefaultFaces();
  static std::string DefaultGroups();

 protected:
  void SetUp() override;
  void TearDown() override;
  // An animation of `frames` solid frames of w x h.
  void Look(const std::string& name, int frames, int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b);
  // The configuration file; the tables read again by the next tile.
  void WriteMahConfig(const std::string& faces, const std::string& groups);
  // A tile of the group and gather showing the value, under the shell.
  Mah* NewTile(uint8_t group, uint8_t gather, const MahValue& value);
  template <typename Container>
  Container* NewContainer(int32_t x, int32_t y) {
    auto* control = new Container;
    EXPECT_TRUE(control->Create("container", 1, 1, recorder_.get(), 0));
    EXPECT_TRUE(shell()->AddChild(control, x, y));
    return control;
  }

  std::unique_ptr<Recorder> recorder_;
};

}  // namespace chess::controls::test
