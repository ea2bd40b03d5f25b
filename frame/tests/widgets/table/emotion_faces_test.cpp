// Emotion codes of the chat line and the face cache over a real pack of the
// emotion pictures.
#include "frame/framework/emotion_faces.h"

#include "pack_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace frame {
namespace {

// Checks the splitting of chat lines into texts and emotion codes, and the cache that writes face
// pictures from a pack to disk. Joined turns the pieces into one string, with texts in square
// brackets and codes in angle brackets, so a table row can hold the expected result. A negative
// code marks a piece of text.
std::string Joined(const std::vector<EmotionPiece>& pieces) {
  std::string out;
  for (const EmotionPiece& p : pieces) out += p.code < 0 ? "[" + p.text + "]" : "<" + std::to_string(p.code) + ">";
  return out;
}

TEST(EmotionCodes, SplitIntoTextsAndCodes) {
  const struct {
    const char* line;
    const char* pieces;
  } cases[] = {
      {"Hi/em005there", "[Hi]<5>[there]"},
      {"/EM012", "<12>"},
      {"/eM095/em000", "<95><0>"},
      {"/em096", "[em096]"},  // no code: the slash goes
      {"a/b", "[a][b]"},
      {"/em05", "[em05]"},  // too short
      {"/em0x5", "[em0x5]"},
      {"end/", "[end]"},
      {"", ""},
      {"甲/em001乙", "[甲]<1>[乙]"},
  };
  // A code is "/em" in upper or lower case and three digits, up to 095. Any other slash is dropped
  // but still ends the piece before it, so "a/b" gives two texts.
  for (const auto& c : cases) EXPECT_EQ(Joined(SplitEmotionCodes(c.line)), c.pieces) << c.line;
}

// A file that cannot be opened gives an empty string, which the test's look at the GIF signature
// catches.
std::string FaceBytes(int n) {
  std::ifstream in(std::string(FRAME_EMOTION_FACES) + "/" + std::to_string(n) + ".gif", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(EmotionFaces, WrittenOnceFromThePackAndAgainWhenGone) {
  const std::string base = engine::test::TempFolder("faces");
  const std::string gif = FaceBytes(5);
  ASSERT_EQ(gif.compare(0, 6, "GIF89a"), 0) << "a real GIF of the emotion faces";
  // Only 5.gif is packed, so asking for 7.gif later has to fail.
  engine::test::BuildPack(base + "\\Emotion.Ani", "", {{"5.gif", gif}});
  EmotionFaceCache cache(InBaseFolder(base, "Emotion.Ani"));
  ASSERT_TRUE(cache.HasPack());
  // Folders of another case stay as named: only the cache's key is lower-cased.
  const std::string path = InBaseFolder(base, "Faces\\5.gif");
  EXPECT_EQ(path, EmotionPicturePath(base, 5));
  ASSERT_TRUE(cache.Prepare(path, "5.gif"));
  const std::string on_disk = engine::test::LinuxForm(path);
  EXPECT_EQ(engine::test::ReadBytes(path), gif);
  EXPECT_TRUE(std::filesystem::is_directory(engine::test::LinuxForm(base + "\\Faces")));
  EXPECT_FALSE(std::filesystem::exists(engine::test::LinuxForm(base + "\\faces"))) << "no lower-cased folder";
  EXPECT_TRUE(cache.Prepare(path, "5.gif")) << "known";
  // Knowing a face is not enough: with its file gone, Prepare must write it once more.
  std::filesystem::remove(on_disk);
  EXPECT_TRUE(cache.Prepare(path, "5.gif")) << "written again";
  EXPECT_TRUE(std::filesystem::exists(on_disk));
  EXPECT_FALSE(cache.Prepare(EmotionPicturePath(base, 7), "7.gif")) << "not in the pack";
  EXPECT_FALSE(cache.Prepare("", "5.gif"));
  // A cache without its pack can still be made and asked; it just refuses.
  EmotionFaceCache none(InBaseFolder(base, "Missing.Ani"));
  EXPECT_FALSE(none.HasPack());
  EXPECT_FALSE(none.Prepare(EmotionPicturePath(base, 6), "6.gif"));
}

}  // namespace
}  // namespace frame
