// Animation resources: the script reader's attribute rules, the binary
// layout of this generation, the object's slots, and filling a play-back
// record from an animation or one texture.
#include "tilematch/engine/animation/animation.h"

#include "tilematch/engine/resource/resource_manager.h"

#include "resource_fixture.h"
#include "resource_test_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tilematch::engine {
namespace {

using Lines = std::vector<std::string>;

// Loads animations from both source forms, XML scripts and binary records, and checks the fields
// read, the refusals with their log lines, and the play-back states filled from them. PutWord and
// PutText write little-endian words and length-prefixed texts, from which Binary builds a whole
// resource; Script wraps frame elements in a root element and loads the text directly. Tests that
// fill a state first register textures and animations with the manager, because frames name their
// textures. TakeLog empties the log, so a check sees the lines since the one before.
void PutWord(std::string* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
// The length counts bytes and no terminator follows, so an empty text is just four zero bytes.
void PutText(std::string* out, const std::string& text) {
  PutWord(out, static_cast<uint32_t>(text.size()));
  *out += text;
}

// The tests fill this by position, so the order of the fields is part of their data. It is also
// the order in which Binary writes them.
struct Entry {
  std::string keyword, texture;
  int32_t x = 0, y = 0, width = 0, height = 0;
  uint8_t alpha = 0;
  int32_t offsetX = 0, offsetY = 0;
  uint32_t delay = 0;
  std::string effect;
};

// This generation's binary animation: eight header words, then the entries.
std::string Binary(int32_t width, int32_t height, uint32_t clip, const std::vector<Entry>& entries,
                   int64_t frame_count = -1) {
  // Eight words of four bytes make the 32 that the fourth word states and the reader reports as
  // headerSize. A frame_count of 0 or more overrides the real number of entries, which lets a test
  // announce more than it writes.
  std::string out;
  for (uint32_t word : {0x494E4189u, 0x020502D2u, 1u, 32u, static_cast<uint32_t>(width),
                        static_cast<uint32_t>(height), clip,
                        static_cast<uint32_t>(frame_count < 0 ? entries.size() : frame_count)})
    PutWord(&out, word);
  for (const Entry& e : entries) {
    // Built apart from the output because the entry's size in bytes has to stand in front of it.
    std::string body;
    PutText(&body, e.keyword);
    PutText(&body, e.texture);
    // Not zero, so a reader that mistook this word for the first coordinate would fail the
    // rectangle checks.
    PutWord(&body, 0xDEADBEEF);  // reserved
    for (int32_t v : {e.x, e.y, e.width, e.height}) PutWord(&body, static_cast<uint32_t>(v));
    // A single byte, so the words after it are not aligned to four.
    body.push_back(static_cast<char>(e.alpha));
    PutWord(&body, static_cast<uint32_t>(e.offsetX));
    PutWord(&body, static_cast<uint32_t>(e.offsetY));
    PutWord(&body, e.delay);
    PutText(&body, e.effect);
    // The size leaves out its own four bytes. The entry with go, tile and click takes 6 + 8 + 4 +
    // 16 + 1 + 8 + 4 + 9 = 56.
    PutWord(&out, static_cast<uint32_t>(body.size()));
    out += body;
  }
  return out;
}

class TileAnimations : public test::ResourceTestFixture {
 protected:
  // A script of the given frames, read as memory.
  std::unique_ptr<Animation> Script(const std::string& frames, const std::string& root_attributes = "") {
    // The attributes are pasted right behind the element's name, so they have to begin with a
    // space.
    std::string text = "<animation" + root_attributes + ">" + frames + "</animation>";
    return std::unique_ptr<Animation>(
        manager_->LoadAnimationScript("walk", text.data(), static_cast<DWORD>(text.size())));
  }
  void AddTexture(const char* name, uint32_t width, uint32_t height) {
    std::string png = ::engine::test::SolidPng(width, height);
    ASSERT_TRUE(manager_->LoadResource(kResourceTexture, name, png.data(), static_cast<DWORD>(png.size())));
  }
  void AddAnimation(const char* name, const std::string& data) {
    ASSERT_TRUE(manager_->LoadResource(kResourceAnimation, name, data.data(), static_cast<DWORD>(data.size())));
  }
};

// Covers values the script reader changes on the way in. Any clip but the tested 5 aside, what is
// stored here is 1, and the header size is 56 where binary data reports 32.
TEST_F(TileAnimations, ScriptFramesTakeBoundsAlphaAndTheLowByte) {
  auto animation = Script("<aniframe texture=\"tile\" bounds=\"0,0,40,40\"/>"
                          "<aniframe texture=\"tile\" bounds=\"1,2,3,4\" alpha=\"300\" offset=\"5,-6\"/>"
                          "<aniframe texture=\"tile\" texrange=\"7,8,9,10\" bounds=\"\" alpha=\"-1\"/>",
                          " size=\"30,20\" clip=\"5\"");
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->header().headerSize, 56u);
  EXPECT_EQ(animation->header().version, 0x020502D2u);
  EXPECT_EQ(animation->header().clip, 1u);
  EXPECT_EQ(animation->GetWidth(), 30);
  EXPECT_EQ(animation->GetHeight(), 20);
  ASSERT_EQ(animation->GetFrameCount(), 3u);
  AnimationFrameRecord* first = animation->FrameAt(0);
  EXPECT_EQ(first->alpha, 0) << "no alpha";
  EXPECT_EQ(first->rectWidth, 40);
  // A name without a dot is put into the PUBLIC group; a dotted one such as Ui.back in the next
  // test stays as written.
  EXPECT_STREQ(first->textureName, "PUBLIC.tile");
  AnimationFrameRecord* second = animation->FrameAt(1);
  // 300 - 256 is 44, and in the same way the -1 of the third frame becomes 255.
  EXPECT_EQ(second->alpha, 44) << "300 stored as its low byte";
  EXPECT_EQ(second->rectX, 1);
  EXPECT_EQ(second->rectHeight, 4);
  EXPECT_EQ(second->offsetX, 5);
  EXPECT_EQ(second->offsetY, -6);
  AnimationFrameRecord* third = animation->FrameAt(2);
  EXPECT_EQ(third->rectX, 7) << "an empty bounds falls back to texrange";
  EXPECT_EQ(third->alpha, 255);
  EXPECT_EQ(animation->FrameAt(3), nullptr);
}

// The presence of sleep decides, not its content: empty, as in the third frame, it still yields 0
// and keeps waittime from being read. The capital T in the second frame's Texture shows that
// attribute names match in either case, unlike keywords.
TEST_F(TileAnimations, ScriptTexturesDelaysKeywordsAndEffects) {
  auto animation = Script("<aniframe texture=\"\" texresname=\"Ui.back\" waittime=\"5\" keyword=\"a.b\"/>"
                          "<aniframe Texture=\"tile\" sleep=\"0\" waittime=\"9\" keyword=\"run\" effect=\"click\"/>"
                          "<aniframe texture=\"tile\" sleep=\"\" keyword=\"run\" effect=\"Snd.bang\"/>");
  ASSERT_NE(animation, nullptr);
  EXPECT_STREQ(animation->FrameAt(0)->textureName, "Ui.back") << "an empty texture falls back to texresname";
  EXPECT_EQ(animation->FrameAt(0)->delay, 5) << "waittime without sleep";
  EXPECT_STREQ(animation->FrameAt(0)->keyword, "") << "a.b is dropped";
  EXPECT_EQ(animation->FrameAt(1)->delay, 0) << "sleep 0; waittime is not read";
  EXPECT_STREQ(animation->FrameAt(1)->keyword, "run");
  EXPECT_STREQ(animation->FrameAt(1)->effectName, "PUBLIC.click");
  EXPECT_EQ(animation->FrameAt(2)->delay, 0);
  EXPECT_STREQ(animation->FrameAt(2)->effectName, "Snd.bang");
  // The second argument is the index where the search starts, and that frame is included. Frames 1
  // and 2 carry run, so starting at 2 finds 2 and starting at 3 finds nothing.
  EXPECT_EQ(animation->FindFrame("run", 0), 1);
  EXPECT_EQ(animation->FindFrame("run", 2), 2);
  EXPECT_EQ(animation->FindFrame("Run", 0), -1) << "keywords keep their case";
  EXPECT_EQ(animation->FindFrame("run", 3), -1);
  EXPECT_EQ(animation->CountFrames("run", 0), 2u);
  // A null keyword counts all frames from the start index on: 3 - 1 is 2.
  EXPECT_EQ(animation->CountFrames(nullptr, 1), 2u);
  EXPECT_EQ(animation->CountFrames(nullptr, 3), 0u);
  // Dropping the dotted keyword and leaving effects unresolved write nothing to the log.
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(TileAnimations, ScriptRefusals) {
  // One frame without a texture refuses the whole script, although the frame before it is fine.
  // The message counts frames from 0.
  EXPECT_EQ(Script("<aniframe texture=\"a\"/><aniframe bounds=\"0,0,1,1\"/>"), nullptr);
  EXPECT_EQ(TakeLog(), (Lines{"创建动画 walk 的第 1 帧时获取纹理失败!"}));
  // Children under another element name do not count as frames, so this fails like an empty
  // animation, with the size already read.
  EXPECT_EQ(Script("<frame texture=\"a\"/>", " size=\"3,4\""), nullptr);
  EXPECT_EQ(TakeLog(), (Lines{"获取动画 walk 的帧数据失败!(size=3,4)"}));
  std::string other = "<anim><aniframe texture=\"a\"/></anim>";
  EXPECT_EQ(manager_->LoadAnimationScript("walk", other.data(), static_cast<DWORD>(other.size())), nullptr);
  EXPECT_EQ(TakeLog(), (Lines{"获取动画 walk 的数据失败!"}));
  // The last argument chooses the source: 10 is the length of this cut-off text, which is parsed
  // as memory, while the 0 further down makes the pointer a script file's name.
  EXPECT_EQ(manager_->LoadAnimationScript("walk", "<animation", 10), nullptr);
  EXPECT_EQ(TakeLog(), (Lines{"动画解析器加载 resname=walk 失败![memory err]"}));
  EXPECT_EQ(manager_->LoadAnimationScript("walk", "gone.xml", 0), nullptr);
  EXPECT_EQ(TakeLog(), (Lines{"动画解析器加载 resname=walk 失败![script=gone.xml]"}));
  EXPECT_EQ(manager_->LoadAnimationScript("walk", nullptr, 4), nullptr);
  EXPECT_EQ(TakeLog(), (Lines{"加载动画 walk 时动画脚本异常!"}));
  // A texture name that does not fit its 64-byte field once qualified.
  EXPECT_EQ(Script("<aniframe texture=\"" + std::string(57, 't') + "\"/>"), nullptr);
  EXPECT_EQ(TakeLog(), (Lines{"创建动画 walk 的第 0 帧时获取纹理失败!"}));
  EXPECT_NE(Script("<aniframe texture=\"" + std::string(56, 't') + "\"/>"), nullptr);
}

TEST_F(TileAnimations, BinaryDataOfThisGeneration) {
  // Width and height 0 in the header leave the size to the first frame, here 30 by 40.
  std::string data = Binary(0, 0, 1,
                            {{"go", "tile", 1, 2, 30, 40, 128, -3, 4, 2, "click"},
                             {"", "Ui.back", 0, 0, 8, 9, 255, 0, 0, 0, ""}});
  std::unique_ptr<Animation> animation(LoadBinaryAnimation("bin", data.data(), static_cast<DWORD>(data.size())));
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->header().headerSize, 32u);
  EXPECT_EQ(animation->header().clip, 1u);
  ASSERT_EQ(animation->GetFrameCount(), 2u);
  EXPECT_EQ(animation->GetWidth(), 30) << "the first frame's size";
  EXPECT_EQ(animation->GetHeight(), 40);
  const AnimationFrameRecord* f = animation->FrameAt(0);
  EXPECT_STREQ(f->keyword, "go");
  EXPECT_STREQ(f->textureName, "PUBLIC.tile");
  EXPECT_EQ(f->rectX, 1);
  EXPECT_EQ(f->rectY, 2);
  EXPECT_EQ(f->alpha, 128);
  EXPECT_EQ(f->offsetX, -3);
  EXPECT_EQ(f->offsetY, 4);
  EXPECT_EQ(f->delay, 2);
  EXPECT_STREQ(f->effectName, "PUBLIC.click");
  EXPECT_STREQ(animation->FrameAt(1)->textureName, "Ui.back");
  // An empty effect stays empty and does not become the bare PUBLIC. prefix.
  EXPECT_STREQ(animation->FrameAt(1)->effectName, "");
}

TEST_F(TileAnimations, BinaryRefusals) {
  // A complete header that announces no entries, so the refusal comes from the frame count and not
  // from the length.
  std::string empty = Binary(3, 4, 0, {});
  EXPECT_EQ(LoadBinaryAnimation("bin", empty.data(), static_cast<DWORD>(empty.size())), nullptr);
  EXPECT_EQ(TakeLog(), (Lines{"获取动画 bin 的帧数据失败!(size=3,4)"}));
  std::string other = empty;
  // Changes the lowest byte of the first word, the one that marks the data as this format.
  other[0] = 'X';
  EXPECT_EQ(LoadBinaryAnimation("bin", other.data(), static_cast<DWORD>(other.size())), nullptr);
  EXPECT_TRUE(TakeLog().empty()) << "another first word is refused silently";
  // The same bytes were just refused silently, so this log line shows that the size is tested
  // before the first word.
  EXPECT_EQ(LoadBinaryAnimation("bin", other.data(), 0), nullptr);
  EXPECT_EQ(TakeLog(), (Lines{"加载动画 bin 时动画数据异常!"}));

  std::string one = Binary(0, 0, 0, {{"k", "tile", 0, 0, 1, 1, 0, 0, 0, 0, ""}});
  // Too few entries for the frame count, an entry cut short, a text above 63.
  std::string more = Binary(0, 0, 0, {{"k", "tile", 0, 0, 1, 1, 0, 0, 0, 0, ""}}, 2);
  // Takes away the last byte of the empty effect's length word, so the entry is one byte shorter
  // than it claims.
  std::string cut = one.substr(0, one.size() - 1);
  std::string long_keyword = Binary(0, 0, 0, {{std::string(64, 'k'), "tile", 0, 0, 1, 1, 0, 0, 0, 0, ""}});
  // 60 characters fit the field as written, but with the 7 of the prefix they make 67.
  std::string long_texture = Binary(0, 0, 0, {{"", std::string(60, 't'), 0, 0, 1, 1, 0, 0, 0, 0, ""}});
  // Five of the eight header words.
  std::string header_only = one.substr(0, 20);
  for (const std::string* data : {&more, &cut, &long_keyword, &long_texture, &header_only}) {
    EXPECT_EQ(LoadBinaryAnimation("bin", data->data(), static_cast<DWORD>(data->size())), nullptr);
    // Taking the log inside the loop ties one line to one refused input.
    EXPECT_EQ(TakeLog().size(), 1u);
  }
  // The unchanged data loads, so the refusals above come from the single change made to it.
  std::unique_ptr<Animation> fine(LoadBinaryAnimation("bin", one.data(), static_cast<DWORD>(one.size())));
  EXPECT_NE(fine, nullptr);
}

// The same LoadResource call takes both forms. Three different widths, 2, 3 and 5, tell which data
// a lookup reached, the last one read from a file named by a resource index.
TEST_F(TileAnimations, ResourcesPickTheReaderByTheFirstBytes) {
  AddAnimation("bin", Binary(0, 0, 0, {{"", "tile", 0, 0, 2, 2, 0, 0, 0, 0, ""}}));
  AddAnimation("xml", "<animation><aniframe texture=\"tile\" bounds=\"0,0,3,3\"/></animation>");
  ASSERT_NE(GetAnimationResource("bin"), nullptr);
  ASSERT_NE(GetAnimationResource("xml"), nullptr);
  EXPECT_EQ(GetAnimationResource("bin")->GetWidth(), 2);
  EXPECT_EQ(GetAnimationResource("xml")->GetWidth(), 3);
  Write("run.ani", Binary(0, 0, 0, {{"", "tile", 0, 0, 5, 5, 0, 0, 0, 0, ""}}));
  std::string index = "<resources><animation filename=\"run.ani\" resname=\"run\"/></resources>";
  ASSERT_TRUE(manager_->LoadResourceIndex(index.data(), static_cast<DWORD>(index.size()), nullptr, 0));
  ASSERT_NE(GetAnimationResource("run"), nullptr);
  EXPECT_EQ(GetAnimationResource("run")->GetWidth(), 5);
}

TEST_F(TileAnimations, CreateAnimationTakesARangeOfFrames) {
  AddTexture("tile", 50, 40);
  // The frame's number is coded into its values: frame 3 gets x 30, alpha 103 and delay 3, so a
  // wrong range shows up in the checks below. Odd frames name the texture with its prefix, even
  // ones without.
  std::string frames;
  for (int i = 0; i < 5; ++i)
    frames += "<aniframe texture=\"" + std::string(i % 2 ? "PUBLIC.tile" : "tile") + "\" bounds=\"" +
              std::to_string(i * 10) + ",0,10,8\" alpha=\"" + std::to_string(100 + i) + "\" sleep=\"" +
              std::to_string(i) + "\" offset=\"1,2\"/>";
  AddAnimation("five", "<animation>" + frames + "</animation>");
  AnimationState state;
  // The last two arguments are start and count, and their sum must not pass the five frames: 2 +
  // 5, 5 + 1 and 1 + 5 do, while the 4 + 1 at the end just fits.
  EXPECT_FALSE(manager_->CreateAnimation(&state, "five", 2, 0)) << "count 0 is all five, which 2 cannot start";
  EXPECT_FALSE(manager_->CreateAnimation(&state, "five", 5, 1));
  EXPECT_FALSE(manager_->CreateAnimation(&state, "five", 1, 5));
  EXPECT_FALSE(manager_->CreateAnimation(&state, "none", 0, 0));
  ASSERT_TRUE(manager_->CreateAnimation(&state, "five", 0, 0));
  ASSERT_EQ(state.FrameCount(), 5u);
  EXPECT_EQ(state.frames[0]->texture, state.frames[1]->texture) << "tile and PUBLIC.tile are one texture";
  EXPECT_EQ(state.frames[0]->texture, GetResource(kResourceTexture, "tile"));
  EXPECT_EQ(state.width, 10);
  EXPECT_EQ(state.height, 8);
  // The state still holds five frames from the fill above. Four afterwards, not nine, shows that a
  // fill replaces them.
  ASSERT_TRUE(manager_->CreateAnimation(&state, "five", 1, 4));
  ASSERT_EQ(state.FrameCount(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(state.frames[i]->x, static_cast<int32_t>((i + 1) * 10));
    EXPECT_EQ(state.frames[i]->alpha, 101 + i);
    EXPECT_EQ(state.frames[i]->delay, i + 1);
    EXPECT_EQ(state.frames[i]->offsetY, 2);
    // The script names no effect, so the views carry sound 0.
    EXPECT_EQ(state.frames[i]->sound, 0u);
  }
  ASSERT_TRUE(manager_->CreateAnimation(&state, "five", 4, 1));
  EXPECT_EQ(state.FrameCount(), 1u);
}

TEST_F(TileAnimations, TheAnimationsSizeAndClipGoToTheState) {
  AddTexture("tile", 50, 40);
  AddAnimation("sized", "<animation size=\"64,48\" clip=\"1\"><aniframe texture=\"tile\" bounds=\"0,0,10,8\"/></animation>");
  AddAnimation("half", "<animation size=\"64,0\"><aniframe texture=\"tile\" bounds=\"0,0,10,8\"/></animation>");
  AnimationState state;
  ASSERT_TRUE(manager_->CreateAnimation(&state, "sized", 0, 0));
  EXPECT_EQ(state.width, 64);
  EXPECT_EQ(state.height, 48);
  EXPECT_EQ(state.clip, 1u);
  // The same state is used again, so the earlier 64 by 48 and clip 1 have to be overwritten, not
  // just left unset.
  ASSERT_TRUE(manager_->CreateAnimation(&state, "half", 0, 0));
  EXPECT_EQ(state.width, 10) << "only both sizes replace the first frame's";
  EXPECT_EQ(state.height, 8);
  EXPECT_EQ(state.clip, 0u);
}

// Textures are looked up while the state is being filled, not when the script loads, so
// AddAnimation succeeds here. The message counts frames from 1, unlike the loader's, which count
// from 0.
TEST_F(TileAnimations, AMissingFrameTextureStopsTheFill) {
  AddTexture("tile", 50, 40);
  AddAnimation("gap", "<animation><aniframe texture=\"tile\"/><aniframe texture=\"gone\"/></animation>");
  AnimationState state;
  EXPECT_FALSE(manager_->CreateAnimation(&state, "gap", 0, 0));
  EXPECT_EQ(TakeLog(), (Lines{"创建动画 gap 第 2 帧时失败,找不到纹理(resname=PUBLIC.gone)!"}));
  // A caller that gets FALSE may therefore hold a partly filled state.
  EXPECT_EQ(state.FrameCount(), 1u) << "the views already added stay";
}

TEST_F(TileAnimations, OneFrameTextureAnimation) {
  AddTexture("tile", 50, 40);
  AnimationState state;
  // After the name come x, y, width, height, the two offsets and alpha. Width and height 0 take
  // the texture's 50 by 40; the call further down gives 7 by 8, which is then used for the state
  // too.
  ASSERT_TRUE(manager_->CreateTextureAnimation(&state, "tile", 3, 4, 0, 0, 5, 6, 200));
  ASSERT_EQ(state.FrameCount(), 1u);
  const AnimationFrameView& view = *state.frames[0];
  EXPECT_EQ(view.texture, GetResource(kResourceTexture, "tile"));
  EXPECT_EQ(view.x, 3);
  EXPECT_EQ(view.width, 50) << "width 0: the texture's";
  EXPECT_EQ(view.height, 40);
  EXPECT_EQ(view.alpha, 200);
  EXPECT_EQ(view.offsetX, 5);
  EXPECT_EQ(view.delay, 0u);
  EXPECT_EQ(state.width, 50);
  EXPECT_EQ(state.clip, 0u);
  ASSERT_TRUE(manager_->CreateTextureAnimation(&state, "PUBLIC.tile", 0, 0, 7, 8, 0, 0, 255));
  EXPECT_EQ(state.width, 7);
  EXPECT_EQ(state.height, 8);
  EXPECT_FALSE(manager_->CreateTextureAnimation(&state, "gone", 0, 0, 0, 0, 0, 0, 255));
  // The name is logged as it was passed, without the PUBLIC. prefix that the fill from an
  // animation shows.
  EXPECT_EQ(TakeLog(), (Lines{"创建单帧纹理动画时失败,找不到纹理(resname=gone)!"}));
}

// The second argument picks the item: 0 texture, 1 offset, 2 delay, 3 effect. The size has to be
// that of the item's own record, so one byte less or another item's size is refused.
TEST_F(TileAnimations, FrameInfoNeedsTheItemsRecordSize) {
  AddTexture("tile", 50, 40);
  AddAnimation("info", "<animation><aniframe texture=\"tile\" bounds=\"1,2,3,4\" alpha=\"9\" offset=\"5,6\" "
                       "sleep=\"7\" effect=\"none\"/></animation>");
  Animation* animation = GetAnimationResource("info");
  ASSERT_NE(animation, nullptr);
  FrameTextureInfo texture{};
  EXPECT_FALSE(animation->GetFrameInfo(0, 0, &texture, sizeof texture - 1));
  EXPECT_FALSE(animation->GetFrameInfo(0, 0, &texture, sizeof(FrameOffsetInfo)));
  EXPECT_FALSE(animation->GetFrameInfo(1, 0, &texture, sizeof texture)) << "no such frame";
  EXPECT_FALSE(animation->GetFrameInfo(0, 0, nullptr, sizeof texture));
  ASSERT_TRUE(animation->GetFrameInfo(0, 0, &texture, sizeof texture));
  EXPECT_EQ(texture.texture, GetResource(kResourceTexture, "tile"));
  EXPECT_EQ(texture.x, 1);
  EXPECT_EQ(texture.height, 4);
  EXPECT_EQ(texture.alpha, 9);
  FrameOffsetInfo offset{};
  ASSERT_TRUE(animation->GetFrameInfo(0, 1, &offset, sizeof offset));
  EXPECT_EQ(offset.offsetY, 6);
  FrameDelayInfo delay{};
  ASSERT_TRUE(animation->GetFrameInfo(0, 2, &delay, sizeof delay));
  EXPECT_EQ(delay.delay, 7u);
  // Starts at 99 so that the 0 below must have been written. An effect name that leads to no sound
  // still counts as success.
  FrameEffectInfo effect{99};
  ASSERT_TRUE(animation->GetFrameInfo(0, 3, &effect, sizeof effect));
  EXPECT_EQ(effect.effect, 0u) << "an unknown effect";
  EXPECT_FALSE(animation->GetFrameInfo(0, 4, &effect, sizeof effect));
}

}  // namespace
}  // namespace tilematch::engine
