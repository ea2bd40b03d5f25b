/*
 * Makes animations for control tests without picture files: a one-colour PNG per frame is loaded
 * as a texture, a record names it, and the encoded records are loaded last as one animation.
 */
#include "solid_animation.h"

#include "engine/resource/resource_manager.h"
#include "resource_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::test {

void SolidAnimation(const std::string& name, int count, int32_t width, int32_t height, uint8_t alpha) {
  // A known name returns at once, whatever the other arguments, so one name must stand for one
  // count, size and alpha.
  if (ResourceExists(kResourceAnimation, name.c_str())) return;
  std::vector<BinaryFrame> records;
  for (int i = 0; i < count; ++i) {
    std::string texture = name + "_" + std::to_string(i);
    // Red wraps past 255 from the seventh frame on: i = 6 gives 280, stored as 24.
    std::string png = SolidPng(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                               static_cast<uint8_t>(40 * (i + 1)), 30, 60);
    ASSERT_TRUE(LoadResource(kResourceTexture, texture.c_str(), png.data(), static_cast<DWORD>(png.size())));
    BinaryFrame record;
    record.texture = "_GLOBAL." + texture;
    record.width = width;
    record.height = height;
    record.alpha = alpha;
    records.push_back(record);
  }
  std::string data = EncodeBinaryAnimation(0, 0, 0, records);
  ASSERT_TRUE(LoadResource(kResourceAnimation, name.c_str(), data.data(), static_cast<DWORD>(data.size())));
}

}  // namespace engine::test
