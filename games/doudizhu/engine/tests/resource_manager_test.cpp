// The resource manager over a resource list, its files and its pack, with
// a window that receives the loading phase's progress.
#include "doudizhu/engine/animation/animation.h"
#include "doudizhu/engine/image/image_files.h"
#include "doudizhu/engine/pack/file_data.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "image_fixture.h"
#include "platform/kernel/path.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_folder.h"
#include "test_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

// Global because the window procedure has no other way to hand its findings to the test; a test
// clears it before the load it watches.
std::vector<LPARAM> g_progress;

LRESULT CALLBACK ProgressProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == kResourceProgressMessage) g_progress.push_back(l);
  return DefWindowProcA(window, message, w, l);
}

// A 4 x 4 picture of one grey. A row is 4 x 3 = 12 bytes, already a multiple of four, so it needs
// no padding. Shade 0x10 reads back as pixel 0xFF101010.
std::string Bmp(uint8_t shade) {
  ::engine::test::BmpSpec spec;
  spec.width = 4, spec.height = 4, spec.bits = 24;
  spec.rows.assign(4 * 12, shade);
  return ::engine::test::EncodeBmp(spec);
}

// The first frame uses names without a group, which are looked up in PUBLIC; the second names its
// group and leaves out the optional attributes. Its range of 2 x 2 is what the frame width is
// checked against.
constexpr const char* kScript =
    "<animation size=\"4,4\" clip=\"1\">"
    "<aniframe texresname=\"button\" texrange=\"0,0,4,4\" alpha=\"200\" offset=\"1,2\" waittime=\"3\" effect=\"click\"/>"
    "<aniframe texresname=\"ui.icon\" texrange=\"1,1,2,2\"/>"
    "</animation>";

// Eight entries besides the pack: three textures, two effects, one stream and two animations. The
// group with the empty name is the default one, PUBLIC. "flash" and "spin" come from the same
// script, once as text and once converted.
constexpr const char* kList =
    "<list>"
    "<resources name=\"\">"
    "<packet filename=\"resource.dat\" resname=\"unused\"/>"
    "<texture filename=\"img/button.bmp\" resname=\"button\"/>"
    "<texture filename=\"img/back.bmp\" resname=\"back\"/>"
    "<effect filename=\"snd/click.wav\" resname=\"click\"/>"
    "<stream filename=\"snd/music.ogg\" resname=\"music\"/>"
    "<animation filename=\"ani/flash.xml\" resname=\"flash\"/>"
    "</resources>"
    "<resources name=\"ui\">"
    "<texture filename=\"img/icon.bmp\" resname=\"icon\"/>"
    "<effect filename=\"snd/ding.wav\" resname=\"ding\"/>"
    "<animation filename=\"ani/flash.ani\" resname=\"spin\"/>"
    "</resources>"
    "</list>";

class ResourceTest : public test::TestFolder {
 protected:
  static void SetUpTestSuite() {
    test::UseTestWindowClass("OlderResourceTest", ProgressProc);
  }
  void SetUp() override {
    TestFolder::SetUp();
    // Relative names are resolved beside the program file, so this points them at the test's
    // folder. It must come before the conversion and the loads below, which use such names.
    UseProgramFile((platform::ToSystemPath(folder_) + "\\game").c_str());
    for (const char* dir : {"img", "snd", "ani"}) std::filesystem::create_directory(Path(dir));
    WriteFile(Path("img/button.bmp"), Bmp(0x10));
    WriteFile(Path("img/back.bmp"), Bmp(0x20));
    WriteFile(Path("img/icon.bmp"), Bmp(0x30));
    // Not real sounds: the tests need only the files and their entries, as no effect is decoded
    // here.
    WriteFile(Path("snd/click.wav"), "RIFFclick");
    WriteFile(Path("snd/ding.wav"), "RIFFding");
    WriteFile(Path("snd/music.ogg"), "OggSmusic");
    WriteFile(Path("ani/flash.xml"), kScript);
    // Needs the script written just above; the ".ani" it makes is the file behind "ui.spin" in the
    // list.
    ASSERT_EQ(ConvertAnimationScript("ani/flash.xml", "ani/flash.ani"), 1);
    WriteFile(Path("resource.xml"), kList);
    ASSERT_EQ(manager_.Init(), 1);
  }
  void TearDown() override {
    manager_.Clear();
    DetachAllResourcePacks();
    // Process-wide like the attached packs, so both are undone before the folder goes.
    UseProgramFile(nullptr);
    TestFolder::TearDown();
  }
  int LoadList(const std::string& text) {
    // A length other than 0 marks the first argument as the list's text; with 0 it is the name of
    // a file.
    return manager_.LoadResourceList(text.c_str(), static_cast<DWORD>(text.size()), nullptr);
  }
  ResourceManager manager_;
};

TEST_F(ResourceTest, LoadAllReportsEveryPendingEntryTexturesFirst) {
  ASSERT_EQ(manager_.LoadResourceList("resource.xml", 0, nullptr), 1);
  // Three textures and two animations. Effects and streams are entered in the list but do not wait
  // for the loading phase.
  EXPECT_EQ(manager_.PendingCount(), 5);
  HWND window = CreateWindowExA(0, "OlderResourceTest", "load", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(window, 0u);
  MSG message;
  while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  // Comes after the window's creation messages are dispatched, so only the load's progress is
  // collected.
  g_progress.clear();
  ASSERT_EQ(manager_.LoadAll(window), 1);
  // Nothing is dispatched between the load and this line, so the progress has to reach the window
  // procedure while LoadAll runs.
  DestroyWindow(window);
  // The high word counts the entries before this one and the low word is the total: 0x20005 is the
  // third of five.
  EXPECT_EQ(g_progress, (std::vector<LPARAM>{0x00005, 0x10005, 0x20005, 0x30005, 0x40005}));
  EXPECT_EQ(manager_.PendingCount(), 0);
  EXPECT_EQ(manager_.Count(kResourceTexture), 3);
  EXPECT_EQ(manager_.Count(kResourceEffect), 2);
  EXPECT_EQ(manager_.Count(kResourceStream), 1);
  EXPECT_EQ(manager_.Count(kResourceAnimation), 2);
  // A kind outside 0 to 3 counts all kinds together: 3 + 2 + 1 + 2 = 8.
  EXPECT_EQ(manager_.Count(4), 8);
  EXPECT_EQ(manager_.Count(-1), 8);

  Surface* button = manager_.GetTexture("button");
  ASSERT_NE(button, nullptr);
  // The short and the full name lead to the same surface, not to a second copy.
  EXPECT_EQ(manager_.GetTexture("PUBLIC.button"), button);
  EXPECT_EQ(button->Pixel(0, 0), 0xFF101010u);
  EXPECT_EQ(manager_.GetTexture("icon"), nullptr) << "not in the default group";
  ASSERT_NE(manager_.GetTexture("ui.icon"), nullptr);

  // The script and its ".ani" give the same frames.
  Animation* script = manager_.GetAnimation("flash");
  Animation* binary = manager_.GetAnimation("ui.spin");
  ASSERT_NE(script, nullptr);
  ASSERT_NE(binary, nullptr);
  ASSERT_EQ(script->frame_count(), 2);
  ASSERT_EQ(binary->frame_count(), 2);
  // Compares whole records byte for byte, so unused bytes behind the names must agree as well as
  // the fields.
  EXPECT_EQ(std::memcmp(script->frames.data(), binary->frames.data(), 2 * sizeof(AnimationFrameRecord)), 0);
  EXPECT_EQ(binary->clip, 1);
  // Names are stored with their group, although the script gave only "button".
  EXPECT_STREQ(script->frames[0].texture, "PUBLIC.button");
  EXPECT_STREQ(script->frames[0].sound, "PUBLIC.click");

  AnimationState state;
  ASSERT_EQ(manager_.CreateAnimation(&state, "flash", 0, 0), 1);
  ASSERT_EQ(state.FrameCount(), 2);
  // The frame points at the manager's own surface, so the texture has to outlive the animation
  // state.
  EXPECT_EQ(state.GetFrame(0)->image.surface, button);
  EXPECT_EQ(state.GetFrame(0)->image.opacity, 200);
  EXPECT_EQ(state.GetFrame(0)->delay, 3);
  EXPECT_EQ(state.GetFrame(0)->sound, 0u) << "effects do not load without the sound library";
  EXPECT_EQ(state.GetFrame(1)->image.sw, 2);
  // The frames are numbered 0 and 1. The pair 1, 2 runs past the end and 2, 0 starts past it,
  // while 0, 0 above took both frames.
  EXPECT_EQ(manager_.CreateAnimation(&state, "flash", 1, 2), 0);
  EXPECT_EQ(manager_.CreateAnimation(&state, "flash", 2, 0), 0);
  EXPECT_EQ(manager_.CreateTextureAnimation(&state, "back", 0, 0, 0, 0, 0, 0, 255), 1);
  // With no rectangle given, the state takes the size of the whole 4 x 4 picture.
  EXPECT_EQ(state.width(), 4);
  EXPECT_EQ(manager_.RemoveResource(kResourceTexture, "back"), 1);
  EXPECT_EQ(manager_.RemoveResource(kResourceTexture, "back"), 0);
  EXPECT_EQ(manager_.Count(kResourceTexture), 2);
}

TEST_F(ResourceTest, NameErrorsFailTheListAndKeepWhatCameBefore) {
  // An element with an empty name is passed over, but a bad name or a repeated effect ends the
  // list with 0. What was entered before the error stays: with a slash in the second name, the
  // first texture is still pending.
  struct Case {
    const char* what;
    std::string list;
    int result;
    int textures;  // pending textures afterwards
  } cases[] = {
      {"a point in a group", "<resources name=\"a.b\"><texture filename=\"x.bmp\" resname=\"t\"/></resources>", 0, 0},
      {"a slash in a name",
       "<resources><texture filename=\"x.bmp\" resname=\"t\"/><texture filename=\"y.bmp\" resname=\"a/b\"/>"
       "</resources>",
       0, 1},
      {"a backslash in a name", "<resources><texture filename=\"x.bmp\" resname=\"a\\b\"/></resources>", 0, 0},
      {"an effect twice",
       "<resources><texture filename=\"x.bmp\" resname=\"t\"/><effect filename=\"a.wav\" resname=\"e\"/>"
       "<effect filename=\"b.wav\" resname=\"e\"/></resources>",
       0, 1},
      {"a texture twice",
       "<resources><texture filename=\"x.bmp\" resname=\"t\"/><texture filename=\"y.bmp\" resname=\"t\"/></resources>",
       1, 1},
      {"empty names skip the element",
       "<resources><texture filename=\"\" resname=\"t\"/><texture filename=\"y.bmp\" resname=\"\"/></resources>", 1, 0},
  };
  for (const Case& c : cases) {
    manager_.Clear();
    // Every case starts from an empty manager, otherwise the "t" of an earlier case would count as
    // a duplicate.
    ASSERT_EQ(manager_.Init(), 1);
    EXPECT_EQ(LoadList(c.list), c.result) << c.what;
    // Equals the number of textures because effects are never pending. The named files do not
    // exist, which does not matter: reading a list opens none of them.
    EXPECT_EQ(manager_.PendingCount(), c.textures) << c.what;
  }
  EXPECT_EQ(manager_.LoadResourceList("missing.xml", 0, nullptr), 0);
  // An empty name is refused here, although IsValidResourceName accepts one: that function also
  // serves the group, whose name may be empty.
  EXPECT_EQ(manager_.AttachResource(kResourceTexture, "", "x.bmp"), 0);
}

TEST_F(ResourceTest, GameResourcesByNameWithTheirFrameSize) {
  ASSERT_EQ(manager_.LoadResourceList("resource.xml", 0, nullptr), 1);
  while (manager_.PendingCount() > 0) ASSERT_GE(manager_.LoadNext(), 0);
  struct Case {
    const char* name;
    int32_t kind;
    int32_t width, height;
  };
  // The animation's size comes from the script's size attribute, a texture's from its picture.
  for (const Case& c : {Case{"flash", kResourceAnimation, 4, 4}, Case{"button", kResourceTexture, 4, 4},
                        Case{"ui.icon", kResourceTexture, 4, 4}}) {
    const std::optional<GameResource> found = manager_.FindGameResource(c.name);
    ASSERT_TRUE(found) << c.name;
    EXPECT_EQ(found->kind, c.kind) << c.name;
    EXPECT_NE(found->object, 0u) << c.name;
    EXPECT_EQ(found->frame_width, c.width) << c.name;
    EXPECT_EQ(found->frame_height, c.height) << c.name;
  }
  EXPECT_FALSE(manager_.FindGameResource("nothing"));
  EXPECT_FALSE(manager_.FindGameResource("click")) << "a sound is no game picture";
}

// Enough textures for the read-ahead decode to share out: each entry gets
// the picture of its own file, and an unreadable file in the middle fails
// the whole load as loading one by one does.
TEST_F(ResourceTest, LoadAllGivesEveryTextureItsOwnPicture) {
  constexpr int kTextures = 21;
  // The first round has every file; the second lacks number 12, so that entries both before and
  // after the failure exist.
  for (int missing : {-1, 12}) {
    SCOPED_TRACE(missing);
    ResourceManager manager;
    ASSERT_EQ(manager.Init(), 1);
    std::string list = "<resources>";
    for (int i = 0; i < kTextures; ++i) {
      const std::string file = "img/t" + std::to_string(i) + ".bmp";
      // The first round wrote this file into the same folder, so it has to be removed and not just
      // left unwritten.
      if (i == missing) std::filesystem::remove(Path(file));
      else WriteFile(Path(file), Bmp(static_cast<uint8_t>(0x40 + i)));
      // Numbers from 100 to 120 keep the same length, so name order is also number order; as "t2"
      // and "t10" the two would differ.
      list += "<texture filename=\"" + file + "\" resname=\"t" + std::to_string(100 + i) + "\"/>";
    }
    list += "</resources>";
    ASSERT_EQ(manager.LoadResourceList(list.c_str(), static_cast<DWORD>(list.size()), nullptr), 1);
    if (missing >= 0) {
      EXPECT_EQ(manager.LoadAll(0), 0);
      // A failed load leaves nothing waiting, neither the unreadable entry nor those behind it.
      EXPECT_EQ(manager.PendingCount(), 0);
      continue;
    }
    ASSERT_EQ(manager.LoadAll(0), 1);
    ASSERT_EQ(manager.Count(kResourceTexture), kTextures);
    for (int i = 0; i < kTextures; ++i) {
      Surface* texture = manager.GetTexture(("t" + std::to_string(100 + i)).c_str());
      ASSERT_NE(texture, nullptr) << i;
      const uint32_t shade = 0x40u + static_cast<uint32_t>(i);
      // Entry 5 has shade 0x45 and must read 0xFF454545. As each shade occurs once, a picture
      // given to the wrong entry shows up.
      EXPECT_EQ(texture->Pixel(1, 1), 0xFF000000u | shade << 16 | shade << 8 | shade) << i;
    }
  }
}

TEST_F(ResourceTest, LoadNextAndMemoryEntries) {
  // 0 means that nothing is pending and -1 that an entry failed, so a loop over LoadNext has to
  // tell the two apart.
  EXPECT_EQ(manager_.LoadNext(), 0);
  ASSERT_EQ(LoadList("<resources><texture filename=\"img/broken.bmp\" resname=\"broken\"/>"
                     "<texture filename=\"img/icon.bmp\" resname=\"icon\"/></resources>"),
            1);
  // Written only after the list is read, because the file is not opened before its entry is
  // loaded.
  WriteFile(Path("img/broken.bmp"), "BMnot really");
  EXPECT_EQ(manager_.LoadNext(), -1) << "the first in name order";
  // A failed entry stays at the front of the queue, so calling again meets the same one and "icon"
  // is never reached this way.
  EXPECT_EQ(manager_.LoadNext(), -1) << "and again";
  EXPECT_EQ(manager_.PendingCount(), 2);
  EXPECT_EQ(manager_.LoadAll(0), 0);
  EXPECT_EQ(manager_.PendingCount(), 0) << "a failure drops the rest";

  std::string bytes = Bmp(0x40);
  ASSERT_EQ(manager_.LoadResource(kResourceTexture, "mem", bytes.data(), static_cast<DWORD>(bytes.size())), 1);
  ResourceEntry* entry = manager_.FindEntry(kResourceTexture, "mem");
  ASSERT_NE(entry, nullptr);
  // An entry made from memory has this marker in place of a file name, which leaves nothing to
  // load it from again.
  EXPECT_EQ(entry->file_name, kMemoryResource);
  FreeTexture(reinterpret_cast<Surface*>(entry->object));
  // Marks the entry as not loaded and keeps the freed surface from being used or freed a second
  // time.
  entry->object = 0;
  EXPECT_EQ(manager_.FindEntry(kResourceTexture, "mem"), nullptr) << "never reloaded";

  ASSERT_EQ(manager_.AttachResource(kResourceTexture, "late", "img/icon.bmp"), 1);
  // Both spellings qualify to "PUBLIC.late", so the second is a duplicate.
  EXPECT_EQ(manager_.AttachResource(kResourceTexture, "PUBLIC.late", "img/icon.bmp"), 0) << "one resource";
  EXPECT_NE(manager_.GetTexture("late"), nullptr) << "loaded on first use";
}

TEST_F(ResourceTest, PackOfTheListLoadsWithoutTheLooseFiles) {
  WriteFile(Path("gap.xml"), "<list><resources><texture filename=\"\" resname=\"gap\"/>"
                             "<texture filename=\"img/icon.bmp\" resname=\"icon\"/></resources></list>");
  // The two sides of the limit: 63 characters are still accepted and 64 are refused.
  const std::string longest(63, 'p'), too_long(64, 'p');
  const struct {
    const char* what;
    const char* password;
    const char* list;
    const char* pack;
    int result;
    std::vector<const char*> entries;  // named by the list's own text
  } cases[] = {
      {"no password", nullptr, "resource.xml", "resource.dat", 1, {"img/button.bmp", "ani/flash.ani"}},
      {"63 characters", longest.c_str(), "resource.xml", "resource.dat", 1, {"img/button.bmp", "ani/flash.ani"}},
      {"64 characters", too_long.c_str(), "resource.xml", "refused.dat", 0, {}},
      {"an empty file name skips its entry", nullptr, "gap.xml", "gap.dat", 1, {"img/icon.bmp"}},
      {"a password", "secret", "resource.xml", "resource.dat", 1, {"img/button.bmp", "ani/flash.ani"}},
  };
  // The order counts: several cases write resource.dat, and the last one leaves it built with
  // "secret", the password with which the fresh manager opens it below.
  for (const auto& c : cases) {
    ASSERT_EQ(manager_.BuildResourcePack(c.pack, c.password, c.list), c.result) << c.what;
    if (!c.result) {
      // A refused password must not leave an empty or half-written pack behind.
      EXPECT_FALSE(std::filesystem::exists(Path(c.pack))) << c.what;
      continue;
    }
    std::string pack = ReadFile(Path(c.pack));
    // The signature is exactly 19 characters long and ends the file, so nothing may be written
    // after it.
    EXPECT_EQ(pack.substr(pack.size() - 19), "TARN'S GAME ENGINE.") << c.what;
    for (const char* entry : c.entries) EXPECT_NE(pack.find(entry), std::string::npos) << c.what << ": " << entry;
  }
  // From here on only the pack can supply the pictures and animations; resource.xml itself stays,
  // as the list is still read from disk.
  std::filesystem::remove_all(Path("img"));
  std::filesystem::remove_all(Path("ani"));
  std::filesystem::remove_all(Path("snd"));
  // Written under another name so that the good resource.dat is not replaced by a pack without
  // entries.
  EXPECT_EQ(manager_.BuildResourcePack("second.dat", nullptr, "resource.xml"), 1) << "unreadable files are skipped";

  ResourceManager fresh;
  ASSERT_EQ(fresh.Init(), 1);
  // The third argument is the password for the pack that the list names in its packet element, so
  // reading the list also attaches the pack.
  ASSERT_EQ(fresh.LoadResourceList("resource.xml", 0, "secret"), 1);
  ASSERT_EQ(fresh.LoadAll(0), 1);
  EXPECT_EQ(fresh.Count(kResourceTexture), 3);
  EXPECT_EQ(fresh.Count(kResourceAnimation), 2);
  ASSERT_NE(fresh.GetTexture("ui.icon"), nullptr);
  // Shade 0x30 is the one written for icon.bmp, so the picture really came through the pack.
  EXPECT_EQ(fresh.GetTexture("ui.icon")->Pixel(1, 1), 0xFF303030u);
}

TEST_F(ResourceTest, ImagesConvertToQmx) {
  ASSERT_EQ(ConvertImageToQmx("img/icon.bmp", nullptr, 1), 1);
  // Without a target name the result is written beside the source, with ".qmx" added to the full
  // name. The caller owns the loaded surface.
  std::unique_ptr<Surface> back(LoadTexture("img/icon.bmp.qmx", 0));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Pixel(2, 2), 0xFF303030u);
  EXPECT_EQ(ConvertImageToQmx("img/none.bmp", nullptr, 0), 0);
}

TEST(ResourceNames, QualifyingAndValidity) {
  // A point in the name decides: without one the default group is put in front, with one the name
  // is left as it is.
  EXPECT_EQ(QualifyResourceName("button"), "PUBLIC.button");
  EXPECT_EQ(QualifyResourceName("ui.button"), "ui.button");
  EXPECT_EQ(QualifyResourceName(""), "PUBLIC.");
  EXPECT_TRUE(IsValidResourceName(""));
  EXPECT_FALSE(IsValidResourceName(nullptr));
  EXPECT_STREQ(ResourceKindKeyword(3), "animation");
  // Animation, 3, is the last kind; numbers beyond it give a fixed word, not null.
  EXPECT_STREQ(ResourceKindKeyword(4), "unknown");
}

}  // namespace
}  // namespace doudizhu::engine
