// Plain looks for the table's tests: a texture of one grey, and an
// animation of `frames` equal frames side by side on its own texture.
// Widths keep the picture rows in whole words.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "doudizhu/engine/resource/resource_manager.h"
#include "image_fixture.h"

namespace doudizhu::test {

inline void LoadTexture(const char* name, int width, int height) {
  engine::ResourceManager* manager = engine::GetResourceManager();
  ASSERT_NE(manager, nullptr);
  if (manager->GetTexture(name) != nullptr) return;
  ::engine::test::BmpSpec spec;
  spec.width = width, spec.height = height, spec.bits = 24;
  spec.rows.assign(static_cast<size_t>(width * 3 * height), 0x90);
  const std::string bytes = ::engine::test::EncodeBmp(spec);
  ASSERT_EQ(manager->LoadResource(engine::kResourceTexture, name, bytes.data(), static_cast<DWORD>(bytes.size())), 1);
}

inline void LoadFrames(const char* animation, int frames, int width, int height) {
  engine::ResourceManager* manager = engine::GetResourceManager();
  ASSERT_NE(manager, nullptr);
  if (manager->GetAnimation(animation) != nullptr) return;
  const std::string texture = std::string(animation) + "faces";
  LoadTexture(texture.c_str(), width * frames, height);
  std::string script = "<animation size=\"" + std::to_string(width) + "," + std::to_string(height) + "\">";
  for (int i = 0; i < frames; ++i) {
    script += "<aniframe texresname=\"" + texture + "\" texrange=\"" + std::to_string(i * width) + ",0," +
              std::to_string(width) + "," + std::to_string(height) + "\" alpha=\"255\"/>";
  }
  script += "</animation>";
  ASSERT_EQ(
      manager->LoadResource(engine::kResourceAnimation, animation, script.data(), static_cast<DWORD>(script.size())),
      1);
}

}  // namespace doudizhu::test
