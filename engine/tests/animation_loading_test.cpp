// Animation scripts and binary animations through the resource manager, and
// filling play-back records from them.
#include "engine/animation/animation.h"
#include "engine/base/engine_globals.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
#include "engine/sound/sound.h"
#include "resource_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::BinaryFrame;
using test::Lines;

// The fields of a frame as one comparable text.
std::string Describe(AnimationFrame* f) {
  char text[400];
  std::snprintf(text, sizeof text, "%s|%d|%d|%d,%d|%s|%d,%d,%d,%d|%u|%s", f->keyword, f->delay, f->method, f->offsetX,
                f->offsetY, f->textureName, f->rectX, f->rectY, f->rectWidth, f->rectHeight, f->alpha, f->effectName);
  return text;
}

Lines DescribeAll(Animation* animation) {
  Lines out;
  for (uint32_t i = 0; i < animation->GetListLength(); ++i) out.push_back(Describe(animation->FrameAt(i)));
  return out;
}

class AnimationLoading : public test::ResourceTest {
 protected:
  std::unique_ptr<Animation> Script(const std::string& text) {
    return std::unique_ptr<Animation>(
        Manager().LoadAnimationScript("Skin.x", text.data(), static_cast<DWORD>(text.size())));
  }
  std::unique_ptr<Animation> Binary(const std::string& data) {
    return std::unique_ptr<Animation>(
        Manager().LoadBinaryAnimation("Skin.x", data.data(), static_cast<DWORD>(data.size())));
  }
  // Textures "t1".."t3" and the five-frame animation "five".
  void LoadFive() {
    for (int i = 1; i <= 3; ++i) {
      std::string png = test::SolidPng(static_cast<uint32_t>(i * 2), 3);
      ASSERT_TRUE(LoadResource(kResourceTexture, ("t" + std::to_string(i)).c_str(), png.data(),
                               static_cast<DWORD>(png.size())));
    }
    std::string five = "<animation>";
    const char* textures[] = {"t1", "t2", "t3", "t1", "gone"};
    for (int i = 0; i < 5; ++i)
      five += "<aniframe texture=\"" + std::string(textures[i]) + "\" rectangle=\"0,0," + std::to_string(i + 1) +
              ",2\" delaytime=\"" + std::to_string(i) + "\" alpha=\"255\" offset=\"1,2\"/>";
    five += "</animation>";
    ASSERT_TRUE(LoadResource(kResourceAnimation, "five", five.data(), static_cast<DWORD>(five.size())));
  }
};

TEST_F(AnimationLoading, ScriptAttributesAndTheirAlternatives) {
  auto animation = Script(
      "<?xml version=\"1.0\"?><Animation Size=\"40, 30\" clip=\"1\">"
      "<aniframe keyword=\"go\" delaytime=\"3\" waittime=\"9\" method=\"2\" offset=\"5,-6\" texture=\"tex\" "
      "texresname=\"other\" alpha=\"300\" rectangle=\"1,2,3,4\" texrange=\"9,9,9,9\" effect=\"Fx.click\"/>"
      "<AniFrame waittime=\"9\" texresname=\"Skin.other\" texrange=\"5,6,7,8\" alpha=\"-4\" keyword=\"bad.key\"/>"
      "<aniframe texture=\"\" texresname=\"a.b.c\" effect=\"no/effect\"/>"
      "<note/></Animation>");
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->GetWidth(), 40);
  EXPECT_EQ(animation->GetHeight(), 30);
  EXPECT_EQ(animation->GetFlag(), 1u);
  EXPECT_EQ(DescribeAll(animation.get()), (Lines{
                                              "go|3|2|5,-6|_GLOBAL.tex|1,2,3,4|255|Fx.click",
                                              "|9|0|0,0|Skin.other|5,6,7,8|0|",
                                              "|0|0|0,0||0,0,0,0|0|",
                                          }));
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(AnimationLoading, ScriptFailures) {
  struct Row {
    const char* text;
    Lines log;
  } rows[] = {
      {"<animation><aniframe", {"", "RESNAME: Skin.x FILENAME: MEMORY"}},
      {"<frames/>", {"获取动画脚本 Skin.x 的数据失败!"}},
      {"<animation><frame/></animation>", {"获取动画脚本 Skin.x 的帧数据失败!"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Script(row.text), nullptr) << row.text;
    Lines log = TakeLog();
    ASSERT_EQ(log.size(), row.log.size()) << row.text;
    EXPECT_EQ(log.back(), row.log.back());
  }
  EXPECT_EQ(Manager().LoadAnimationScript("Skin.x", nullptr, 0), nullptr);
  EXPECT_EQ(TakeLog(), Lines{"加载动画脚本 Skin.x 时出现异常!"});
  EXPECT_EQ(Manager().LoadAnimationScript("Skin.x", "none.xml", 0), nullptr);
  EXPECT_EQ(TakeLog().back(), "RESNAME: Skin.x FILENAME: none.xml");
  Write("walk.xml", "<animation><aniframe texture=\"t\"/></animation>");
  std::unique_ptr<Animation> from_file(Manager().LoadAnimationScript("Skin.x", "walk.xml", 0));
  ASSERT_NE(from_file, nullptr);
  EXPECT_STREQ(from_file->FrameAt(0)->textureName, "_GLOBAL.t");
}

TEST_F(AnimationLoading, TheBinaryFormatLoadsToTheFramesOfTheSameScript) {
  auto script = Script(
      "<animation size=\"16,8\" clip=\"1\">"
      "<aniframe keyword=\"k1\" delaytime=\"2\" method=\"1\" offset=\"3,4\" texture=\"a\" rectangle=\"0,0,8,8\" "
      "alpha=\"255\" effect=\"Fx.hit\"/>"
      "<aniframe delaytime=\"0\" texture=\"Skin.b\" rectangle=\"8,0,8,8\" alpha=\"10\"/>"
      "</animation>");
  auto binary = Binary(test::EncodeBinaryAnimation(16, 8, 1,
                                                   {{"k1", 2, 1, 3, 4, "a", 0, 0, 8, 8, 255, "Fx.hit"},
                                                    {"", 0, 0, 0, 0, "Skin.b", 8, 0, 8, 8, 10, ""}}));
  ASSERT_NE(script, nullptr);
  ASSERT_NE(binary, nullptr);
  EXPECT_EQ(DescribeAll(binary.get()), DescribeAll(script.get()));
  EXPECT_EQ(binary->GetWidth(), 16);
  EXPECT_EQ(binary->GetFlag(), 1u);
  EXPECT_EQ(binary->GetFrameCount(), 2u);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(AnimationLoading, BrokenBinaryDataIsRefused) {
  std::string good = test::EncodeBinaryAnimation(0, 0, 0, {{"", 1, 0, 0, 0, "t", 0, 0, 1, 1, 255, ""}});
  auto keyed = [](size_t length) {
    return test::EncodeBinaryAnimation(0, 0, 0, {{std::string(length, 'k'), 1, 0, 0, 0, "t", 0, 0, 1, 1, 255, ""}});
  };
  std::string long_text = keyed(64);
  std::string longest = keyed(63);
  const std::string header_fail = "获取动画 Skin.x 的数据头失败!";
  struct Row {
    const char* label;
    std::string data;
    Lines log;
  } rows[] = {
      {"short header", good.substr(0, 20), {header_fail}},
      {"header size", test::EncodeBinaryAnimation(0, 0, 0, {}, 40), {"创建动画 Skin.x 的数据头失败!"}},
      {"text above 63", long_text, {header_fail}},
      {"cut record", good.substr(0, good.size() - 3), {header_fail}},
      {"more frames than records", test::EncodeBinaryAnimation(0, 0, 0, {{}}, 36, 0x7FFFFFFF), {header_fail}},
      {"no magic", "XANI" + good.substr(4), {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Binary(row.data), nullptr) << row.label;
    EXPECT_EQ(TakeLog(), row.log) << row.label;
  }
  EXPECT_EQ(Manager().LoadBinaryAnimation("Skin.x", nullptr, 0), nullptr);
  EXPECT_EQ(TakeLog(), Lines{"加载动画 Skin.x 时动画数据异常!"});
  auto kept = Binary(longest);
  ASSERT_NE(kept, nullptr) << "63 characters fit";
  EXPECT_EQ(std::strlen(kept->FrameAt(0)->keyword), 63u);
}

TEST_F(AnimationLoading, CreateAnimationChecksTheRangeAndTheTextures) {
  LoadFive();
  AnimationState state;
  struct Row {
    const char* name;
    uint32_t first, count;
    Lines log;
  } rows[] = {
      {"none", 0, 0, {"创建动画时在资源管理器中未找到名称为 none 的动画资源.#1", test::MissingLook("none", "")}},
      {"five", 5, 1, {"创建动画时指定的帧超出了名称为 five 的动画资源有效帧范围.#1"}},
      {"five", 2, 0, {"创建动画时指定的帧超出了名称为 five 的动画资源有效帧范围.#2"}},
      {"five", 3, 3, {"创建动画时指定的帧超出了名称为 five 的动画资源有效帧范围.#2"}},
  };
  for (const Row& row : rows) {
    EXPECT_FALSE(Manager().CreateAnimation(&state, row.name, row.first, row.count)) << row.log[0];
    EXPECT_EQ(TakeLog(), row.log);
  }

  ASSERT_TRUE(Manager().CreateAnimation(&state, "five", 1, 3));
  ASSERT_EQ(state.frames.size(), 3u);
  EXPECT_EQ(state.width, 2) << "no animation size: the first frame's rectangle";
  EXPECT_EQ(state.height, 2);
  AnimationFrameView* view = state.frames[1];
  EXPECT_EQ(view->delay, 2);
  EXPECT_EQ(view->srcWidth, 3);
  EXPECT_EQ(view->alpha, 255);
  EXPECT_EQ(view->offsetY, 2);
  EXPECT_EQ(GetTextureWidth(view->texture, TRUE), 6) << "t3";
  state.SetFrame(2, TRUE, FALSE);
  EXPECT_EQ(state.GetWidth(TRUE), 4) << "each frame keeps its own rectangle";

  EXPECT_FALSE(Manager().CreateAnimation(&state, "five", 0, 0));
  EXPECT_EQ(TakeLog(), (Lines{"创建动画 five 第 5 帧时失败, 找不到纹理资源(resname=_GLOBAL.gone)!",
                              test::MissingLook("_GLOBAL.gone", "animation five")}));
  EXPECT_EQ(state.frames.size(), 4u) << "the frames before the missing texture stay";
}

TEST_F(AnimationLoading, ATextureBecomesOneFrame) {
  LoadFive();
  AnimationState state;
  ASSERT_TRUE(Manager().CreateTextureAnimation(&state, "t2", 7, 8, 0, 2, 1, 1, 200, 3));
  ASSERT_EQ(state.frames.size(), 1u);
  AnimationFrameView* view = state.frames[0];
  EXPECT_EQ(view->srcX, 0) << "width 0 takes the whole texture width";
  EXPECT_EQ(view->srcWidth, 4);
  EXPECT_EQ(view->srcY, 8);
  EXPECT_EQ(view->srcHeight, 2);
  EXPECT_EQ(view->method, 3);
  EXPECT_EQ(view->alpha, 200);
  EXPECT_EQ(state.width, 4);
  EXPECT_FALSE(Manager().CreateTextureAnimation(&state, "gone", 0, 0, 0, 0, 0, 0, 255, 0));
  EXPECT_EQ(TakeLog(),
            (Lines{"创建动画时在资源管理器中未找到名称为 gone 的纹理资源.#1", test::MissingLook("gone", "")}));
}

TEST_F(AnimationLoading, AFrameSoundPlaysWhenShownUnlessSilent) {
  std::string calls = test::LinuxForm(folder_) + "/calls.txt";
  setenv("RECORDING_SOUND_LOG", calls.c_str(), 1);
  ASSERT_TRUE(LoadSoundModule("RecordingSound.dll", 44100));
  std::string sample = "SAMP-beep";
  ASSERT_TRUE(LoadResource(kResourceEffect, "Fx.beep", sample.data(), static_cast<DWORD>(sample.size())));
  std::string png = test::SolidPng(2, 2);
  ASSERT_TRUE(LoadResource(kResourceTexture, "t", png.data(), static_cast<DWORD>(png.size())));
  std::string script =
      "<animation><aniframe texture=\"t\" alpha=\"255\"/><aniframe texture=\"t\" effect=\"Fx.beep\"/></animation>";
  ASSERT_TRUE(LoadResource(kResourceAnimation, "beeping", script.data(), static_cast<DWORD>(script.size())));
  AnimationState state;
  ASSERT_TRUE(Manager().CreateAnimation(&state, "beeping", 0, 0));
  DWORD effect = static_cast<DWORD>(reinterpret_cast<uintptr_t>(GetResource(kResourceEffect, "Fx.beep")));
  ASSERT_NE(effect, 0u);
  EXPECT_EQ(state.frames[1]->sound, effect);
  std::remove(calls.c_str());

  auto played = [&] {
    std::string text = test::ReadBytes(folder_ + "\\calls.txt");
    std::remove(calls.c_str());
    return text.find("BASS_SampleGetChannel(" + std::to_string(effect) + ",0)") != std::string::npos;
  };
  state.SetFrame(1, FALSE, FALSE);
  EXPECT_TRUE(played());
  state.SetFrame(1, TRUE, TRUE);
  EXPECT_FALSE(played()) << "silent";
  state.SetFrame(0, FALSE, FALSE);
  EXPECT_FALSE(played()) << "a frame without sound";
  state.Play(-1, 1, FALSE);
  state.SetFrame(1, FALSE, FALSE);
  EXPECT_FALSE(played()) << "frame sounds off";
  state.Play(-1, 1, TRUE);
  state.SetFrame(0, TRUE, FALSE);
  EXPECT_TRUE(state.Advance(FALSE));
  EXPECT_TRUE(played()) << "advancing onto the frame";
  unsetenv("RECORDING_SOUND_LOG");
}

}  // namespace
}  // namespace engine
