// A resource-manager fixture: a fresh manager, base directory, engine log
// and skin files written by the test.
#pragma once

#include "engine/resource/resource_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

using Lines = std::vector<std::string>;

// A solid PNG of w x h pixels (R, G, B).
std::string SolidPng(uint32_t width, uint32_t height, uint8_t r = 10, uint8_t g = 20, uint8_t b = 30);

struct BinaryFrame {
  std::string keyword;
  int32_t delay = 0, method = 0, offsetX = 0, offsetY = 0;
  std::string texture;
  int32_t x = 0, y = 0, width = 0, height = 0;
  uint8_t alpha = 0;
  std::string effect;
};
// A binary animation: the 36-byte header then one record per frame.
std::string EncodeBinaryAnimation(int32_t width, int32_t height, uint32_t clip, const std::vector<BinaryFrame>& frames,
                                  uint32_t header_size = 36, int64_t frame_count = -1);

// An animation resource of the pictures (PNG bytes), each w x h with the
// alpha; its textures are global ("<name>_<i>", dots made underscores).
// Made once per process: an existing animation of the name is kept.
void LoadPictureAnimation(const std::string& name, const std::vector<std::string>& pngs, int32_t width,
                          int32_t height, uint8_t alpha = 255);

// The line of a missing look asked by this test program and `what`.
std::string MissingLook(const std::string& name, const std::string& what);

class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file of the skin folder (name relative, '\' separated).
  void Write(const std::string& name, const std::string& bytes);
  std::string Path(const std::string& name) const { return folder_ + "\\" + name; }
  // Log texts (time stamps cut off) since the last look.
  Lines TakeLog();
  ResourceManager& Manager() { return *manager_; }
  // Qualified names of one kind's catalogue, in map order.
  static Lines Names(const ResourceManager::EntryMap& map);

  std::string folder_;
  ResourceManager* manager_ = nullptr;

 private:
  std::string log_path_;
  size_t log_seen_ = 0;
};

}  // namespace engine::test
