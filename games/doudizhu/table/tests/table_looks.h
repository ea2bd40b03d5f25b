// Plain looks for the table's tests: a texture of one grey, and an
// animation of `frames` equal frames side by side on its own texture.
// Widths keep the picture rows in whole words.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/table/table_view.h"
#include "image_fixture.h"

namespace doudizhu::test {

inline void LoadTexture(const char* name, int width, int height) {
  engine::ResourceManager* manager = engine::GetResourceManager();
  // A failed ASSERT returns from this helper only; the caller goes on with the failure recorded.
  ASSERT_NE(manager, nullptr);
  if (manager->GetTexture(name) != nullptr) return;
  ::engine::test::BmpSpec spec;
  spec.width = width, spec.height = height, spec.bits = 24;
  // The rows are filled without padding, so width * 3 must be a multiple of 4. A width of 212
  // gives 636 bytes a row, which fits.
  spec.rows.assign(static_cast<size_t>(width * 3 * height), 0x90);
  const std::string bytes = ::engine::test::EncodeBmp(spec);
  ASSERT_EQ(manager->LoadResource(engine::kResourceTexture, name, bytes.data(), static_cast<DWORD>(bytes.size())), 1);
}

inline void LoadFrames(const char* animation, int frames, int width, int height) {
  engine::ResourceManager* manager = engine::GetResourceManager();
  ASSERT_NE(manager, nullptr);
  // The first load in a process decides size and frame count; a later call with other numbers
  // changes nothing.
  if (manager->GetAnimation(animation) != nullptr) return;
  // The texture gets a name derived from the animation's, so that two animations do not share one
  // picture by accident.
  const std::string texture = std::string(animation) + "faces";
  LoadTexture(texture.c_str(), width * frames, height);
  std::string script = "<animation size=\"" + std::to_string(width) + "," + std::to_string(height) + "\">";
  for (int i = 0; i < frames; ++i) {
    // The range is x, y, width, height. For frames of 40 x 20, frame 2 reads "80,0,40,20".
    script += "<aniframe texresname=\"" + texture + "\" texrange=\"" + std::to_string(i * width) + ",0," +
              std::to_string(width) + "," + std::to_string(height) + "\" alpha=\"255\"/>";
  }
  script += "</animation>";
  ASSERT_EQ(
      manager->LoadResource(engine::kResourceAnimation, animation, script.data(), static_cast<DWORD>(script.size())),
      1);
}

// Every look the table view draws.
inline void LoadTableViewLooks() {
  LoadFrames(kCardFace, 55, 32, 40);
  LoadFrames(kClockDigits, 10, 12, 16);
  LoadFrames(kCardCountDigits, 10, 12, 16);
  LoadTexture(kTableImage, 544, 400);
  LoadTexture(kEndPanel, 600, 244);
  LoadTexture(kWealthEndPanel, 600, 244);
  LoadTexture(kDialogBack, 212, 110);
  for (const char* look : {kDialogOk, kDialogCancel, kDialogClose}) LoadFrames(look, 4, 40, 20);
  LoadFrames(kDialogToggle, 4, 16, 16);
  for (const char* sign : {kEndSignTop, kEndSignString, kEndSignName}) LoadFrames(sign, 2, 48, 20);
  LoadFrames(kShowCardSign, 1, 40, 20);
  LoadFrames("game.gamelogo", 2, 120, 60);
  LoadFrames("game.waitplayer", 5, 40, 40);
  LoadFrames("game.startsign", 1, 40, 20);
  LoadFrames("game.robsign", 2, 40, 20);
  LoadFrames("game.doublesign", 1, 40, 20);
  LoadFrames("game.autosign", 1, 40, 20);
  LoadFrames("game.bankersign", 1, 40, 40);
  LoadFrames("game.antenumber", 4, 40, 40);
  LoadFrames("game.anidouble", 3, 120, 60);
  LoadTexture("tool.toolface", 280, 60);
  for (const char* look : {"game.buttonantepass", "game.buttonanteone", "game.buttonantetwo", "game.buttonantethree",
                           "game.buttonrobcancel", "game.buttonrobok", "game.buttondoublecancel",
                           "game.buttondoubleok1", "game.buttonshow", "game.buttonpass", "game.buttonout",
                           "game.buttonhint", "game.buttonstart"}) {
    LoadFrames(look, 4, 80, 32);
  }
}

}  // namespace doudizhu::test
