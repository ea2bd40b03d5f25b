// What the table's tests share: solid animations made once per process, a
// MahjongConfig.xml written into a temporary base directory and loaded.
#pragma once

#include <cstdint>
#include <string>

namespace mahjong::test {

// An animation of `count` solid frames of w x h; frame i's red is
// `red` + 3 i.
void SolidAnimation(const std::string& name, int count, int32_t width, int32_t height, uint8_t red = 0,
                    uint8_t green = 90, uint8_t blue = 30);

// Group 257 (read as 1) comes first, a second group 1 is ignored; gather 0
// has two picture sets (cell 30 x 40, steps 30 and 12, overlap 8, a 4 x 40
// separator, shadows), gather 1 one; gather 2 lacks every attribute but its
// key; gathers 3 and 14 are small standing tiles (20 x 28, step 20); group
// 3's block names no resource.
extern const char kSkinConfig[];

// The fixture's animations made, `config` written as MahjongConfig.xml of
// a new base directory; the folder.
std::string WriteSkinFolder(const std::string& config);
// A texture of one colour, made once per process.
void SolidTexture(const char* name, uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b);
// The looks of the action bar, the status panels and the dialogs (sizes in
// skin_fixture.cpp).
void MakeBarLooks();
void MakePanelLooks();
void MakeDialogLooks();

// WriteSkinFolder(kSkinConfig) and LoadTileSkins; false when it fails.
bool LoadSkinFixture();

}  // namespace mahjong::test
