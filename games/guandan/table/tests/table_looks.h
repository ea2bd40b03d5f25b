// What the table's tests and benchmark share: every look the controls name,
// generated in memory once per process (the card faces from the skin kit's
// pictures when they are there, else numbered solid frames).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace guandan::test {

// Sizes of the generated looks.
inline constexpr int32_t kFaceWidth = 71, kFaceHeight = 96;
inline constexpr int32_t kSmallWidth = 30, kSmallHeight = 40;
inline constexpr int32_t kDialogWidth = 240, kDialogHeight = 150;
inline constexpr int32_t kButtonWidth = 60, kButtonHeight = 24;
inline constexpr int32_t kDigitWidth = 12, kDigitHeight = 18;
inline constexpr int32_t kClockWidth = 60, kClockHeight = 50;
inline constexpr int32_t kCheckWidth = 16, kCheckHeight = 15;

// An animation of the pictures (PNG bytes), each w x h, made once.
void PictureAnimation(const std::string& name, const std::vector<std::string>& pngs, int32_t width, int32_t height);
// An animation of `count` solid frames; frame i's red is `red` + 3 i.
void SolidAnimation(const std::string& name, int count, int32_t width, int32_t height, uint8_t red = 60,
                    uint8_t green = 90, uint8_t blue = 30);
// A texture of one colour, made once.
void SolidTexture(const char* name, uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b);

// Every look of the table's controls; a base directory of its own.
void MakeTableLooks();

}  // namespace guandan::test
