// Resource lists of this generation read by the core's manager: element
// names, name rules and "RM => ..." lines, removal, and a password pack of
// a texture, an animation script, an effect and a stream built, loaded and
// rebuilt into a pack.
#include "chess/engine/animation_state.h"
#include "chess/engine/resource_manager.h"
#include "chess/engine/sound.h"
#include "engine/animation/animation.h"
#include "engine/base/utility.h"
#include "engine/pack/resource_packs.h"
#include "pack_fixture.h"
#include "shell_fixture.h"
#include "resource_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace chess::engine {
namespace {

using ::engine::test::Lines;

// Fixture on the core's resource fixture with this generation's manager initialized on top. Tests
// that restart the engine must set manager_ again, because the release ends the manager it pointed
// to.
class ResourceLists : public ::engine::test::ResourceTest {
 protected:
  // The base setup runs first, then Init. A failed assertion here makes gtest skip the test body,
  // so no test runs on a manager that did not start.
  void SetUp() override {
    ResourceTest::SetUp();
    ASSERT_TRUE(GetResourceManager()->Init());
  }
  // Full names, name space included, of the entries of one kind. The kinds count as in
  // KindNamesAndRemoval: 0 unknown, 1 texture, 2 animate, 3 effect, 4 stream.
  Lines Catalogue(DWORD kind) { return Names(Manager().Catalogue(kind)); }
  // Writes a file of the skin folder, making its folders.
  void Put(const std::string& name, const std::string& bytes) {
    // Names here use backslashes, so the path goes through LinuxForm before std::filesystem splits
    // it: "lists\\index.xml" needs the folder "lists" made before Write. Folders that already
    // exist are no error.
    std::filesystem::create_directories(std::filesystem::path(::engine::test::LinuxForm(Path(name))).parent_path());
    Write(name, bytes);
  }
};

// Two sorts of refusal are told apart. A bad identifier stops the load with FALSE but keeps the
// entries read before it, as "a.x" and "_GLOBAL.ok" show. A bad file name or a duplicate is only
// logged, and the load still returns TRUE. None of the listed pictures or sounds is written to
// disk, so loading a list does not need them.
TEST_F(ResourceLists, ListsAsATable) {
  const struct Case {
    const char* name;
    const char* xml;
    // What LoadResourceIndex must return; FALSE does not mean that the catalogues below are empty.
    BOOL result;
    // Expected names of kinds 1, 2 and 3, compared as whole lists, so an extra entry fails as well
    // as a lacking one.
    Lines textures, animations, effects;
    // The exact log lines in order; an empty list demands that the load logs nothing.
    Lines log;
  } cases[] = {
      {"no name space: _GLOBAL",
       R"(<resources><texture resname="X" filename="x.png"/></resources>)", TRUE, {"_GLOBAL.X"}, {}, {}, {}},
      {"two name spaces, one resname",
       R"(<resources name="a"><texture resname="x" filename="a.png"/></resources>
          <resources name="b"><texture resname="x" filename="b.png"/></resources>)",
       TRUE, {"a.x", "b.x"}, {}, {}, {}},
      {"a name space with a point",
       R"(<resources name="a"><texture resname="x" filename="a.png"/></resources>
          <resources name="b.c"><texture resname="y" filename="b.png"/></resources>)",
       FALSE, {"a.x"}, {}, {},
       {"RM => Resources in the name contains illegal characters. Resource Name Space = \"b.c\".",
        "RM => Remark: Each identifier is a nonempty sequence of letters."}},
      {"a Chinese resname",
       R"(<resources><texture resname="ok" filename="a.png"/><texture resname="棋子" filename="b.png"/>
          <animate resname="later" filename="c.xml"/></resources>)",
       FALSE, {"_GLOBAL.ok"}, {}, {},
       {"RM => Resources in the name contains illegal characters.", "RM => RESNAME: \"棋子\", FILENAME: \"b.png\".",
        "RM => Remark: Each identifier is a nonempty sequence of letters."}},
      {"a duplicate is logged, the first stays",
       R"(<resources><effect resname="move" filename="one.wav"/><effect resname="move" filename="two.wav"/></resources>)",
       TRUE, {}, {}, {"_GLOBAL.move"},
       {"RM => 资源管理器中存在同名资源.",
        "RM => RESTYPE: \"effect\", RESNAME: \"_GLOBAL.move\", FILENAME: \"two.wav\"."}},
      {"an empty filename ends its kind only",
       R"(<resources><texture resname="a" filename="a.png"/><texture resname="b" filename=""/>
          <texture resname="c" filename="c.png"/><animate resname="walk" filename="walk.xml"/></resources>)",
       TRUE, {"_GLOBAL.a"}, {"_GLOBAL.walk"}, {}, {"RM => 加载资源信息失败, 无效的文件名或无效的资源名."}},
      {"the core's element names are not this generation's",
       R"(<resources><animation resname="walk" filename="walk.xml"/></resources>)", TRUE, {}, {}, {}, {}},
      {"file names that leave the folder",
       R"(<resources><texture resname="up" filename="..\x.png"/><texture resname="abs" filename="\x.png"/>
          <texture resname="ok" filename="ok.png"/></resources>)",
       TRUE, {"_GLOBAL.ok"}, {}, {},
       {"RM => 加载资源信息失败, 无效的文件名或无效的资源名.", "RM => 加载资源信息失败, 无效的文件名或无效的资源名."}},
      {"a package without a file name",
       R"(<resources><package resname="p"/><texture resname="t" filename="t.png"/></resources>)", TRUE,
       {"_GLOBAL.t"}, {}, {}, {"RM => 加载资源信息失败, 无效的文件名或无效的资源名."}},
      {"no resources", R"(<list/>)", FALSE, {}, {}, {},
       {"RM => XML Loading document parser failure. [resources note error]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::engine::ReleaseResourceManager();
    ::engine::test::AllowNewEngineStart();
    // Each row gets a fresh manager. Otherwise entries would pile up: "_GLOBAL.ok" appears in two
    // rows, and the second one would be logged as a duplicate.
    manager_ = ::engine::GetResourceManager();
    ASSERT_TRUE(GetResourceManager()->Init());
    Write("index.xml", c.xml);
    // Throws away what the restart logged, so that the last check of the row sees the lines of
    // this load only.
    TakeLog();
    // Size 0 makes the first argument a path; with another size it is the list itself in memory.
    EXPECT_EQ(LoadResourceIndex(Path("index.xml").c_str(), 0, "", 1), c.result);
    EXPECT_EQ(Catalogue(1), c.textures);
    EXPECT_EQ(Catalogue(2), c.animations);
    EXPECT_EQ(Catalogue(3), c.effects);
    EXPECT_EQ(TakeLog(), c.log);
  }
}

// Loads one list twice, first by path and then from memory, and compares the file name kept in the
// entry. "sub\cfg.txt" in "lists\index.xml" becomes "lists\sub\cfg.txt" under the test folder,
// while the memory list has no folder to add and keeps the name as written.
TEST_F(ResourceLists, FileNamesOfAFileListHaveItsFolderAndOfMemoryNone) {
  std::string xml = R"(<resources><resource resname="cfg" filename="sub\cfg.txt"/></resources>)";
  Put("lists\\index.xml", xml);
  ASSERT_TRUE(LoadResourceIndex(Path("lists\\index.xml").c_str(), 0, "", 1));
  // A "resource" element lands in kind 0. The at() call throws when the entry is not there, which
  // fails the test too.
  EXPECT_EQ(std::string(Manager().Catalogue(0).at("_GLOBAL.cfg")->fileName), Path("lists\\sub\\cfg.txt"));
  // The bare name finds "_GLOBAL.cfg". Without the removal the second load would meet a duplicate,
  // and the first entry with its longer file name would stay.
  RemoveResource(0, "cfg");
  ASSERT_TRUE(LoadResourceIndex(xml.data(), static_cast<DWORD>(xml.size()), "", 1));
  EXPECT_EQ(std::string(Manager().Catalogue(0).at("_GLOBAL.cfg")->fileName), "sub\\cfg.txt");
}

TEST_F(ResourceLists, KindNamesAndRemoval) {
  const char* names[] = {"unknown", "texture", "animate", "effect", "stream", "invalid"};
  // Kinds 0 to 4 are asked as they are; the last turn asks 7 in place of 5, a number outside the
  // kinds, and expects "invalid".
  for (DWORD kind = 0; kind < 6; ++kind) EXPECT_STREQ(ResourceKindName(kind == 5 ? 7 : kind), names[kind]);

  Write("a.txt", "first");
  ASSERT_TRUE(LoadResource(0, "note", "a.txt", 0));
  // GetResource gives a bare pointer without a length, so exactly five bytes are compared; "first"
  // and "other" are both five long.
  EXPECT_EQ(std::string(static_cast<const char*>(GetResource(0, "note")), 5), "first");
  // A name already held is refused even with the same file. The refusal logs two pairs of lines,
  // one for the clash and one for the entry that could not be made.
  EXPECT_FALSE(LoadResource(0, "note", "a.txt", 0));
  EXPECT_EQ(TakeLog(), (Lines{"RM => 添加资源信息失败, 资源管理器存在同名资源.",
                              "RM => RESTYPE: \"unknown\", RESNAME: \"_GLOBAL.note\".", "RM => Can't create resinfo.",
                              "RM => RESTYPE: \"unknown\", RESNAME: \"_GLOBAL.note\", FILENAME: \"a.txt\"."}));
  // The file changes while the old bytes are still held, so reading "other" later proves that the
  // removal dropped them.
  Write("a.txt", "other");
  RemoveResource(0, "note");
  EXPECT_FALSE(ResourceExists(0, "note"));
  RemoveResource(0, "note");  // not held: nothing
  // A kind out of range is ignored like an unknown name; these calls have no result to check and
  // only have to return.
  RemoveResource(9, "note");
  ASSERT_TRUE(LoadResource(0, "note", "a.txt", 0));
  EXPECT_EQ(std::string(static_cast<const char*>(GetResource(0, "note")), 5), "other") << "loaded afresh";
  TrimWorkingSet();
}

// A chess skin: a texture, an animation script over it, an effect and a
// stream, listed by one index.
class SkinPack : public ResourceLists {
 protected:
  // Shared by building, attaching and loading the packs, and searched for in the log at the end of
  // the round trip.
  static constexpr const char* kPassword = "pack-of-this-test";

  void SetUp() override {
    ResourceLists::SetUp();
    // Set before the module is loaded, so the recording library has its call file from the start.
    setenv("RECORDING_SOUND_LOG", (::engine::test::LinuxForm(folder_) + "/calls.txt").c_str(), 1);
    ASSERT_TRUE(LoadSoundModule("RecordingSound.dll", 44100));
    // The keys are spelled exactly like the filename attributes of the index, backslashes
    // included, because the same names serve as pack entries and as paths below the test folder.
    files_ = {{"index.xml", R"(<resources>
                 <texture resname="board" filename="skin\board.png"/>
                 <animate resname="walk" filename="skin\walk.xml"/>
                 <effect resname="move" filename="sound\move.wav"/>
                 <stream resname="music" filename="sound\music.ogg"/>
               </resources>)"},
              {"skin\\board.png", ::engine::test::SolidPng(40, 20)},
              {"skin\\walk.xml", R"(<animation size="0, 0">
                 <aniframe texture="board" rectangle="0, 0, 10, 20" delaytime="3" effect="move"/>
                 <aniframe texture="board" rectangle="10, 0, 10, 20"/>
                 <aniframe texture="board" rectangle="20, 0, 10, 20"/>
               </animation>)"},
              {"sound\\move.wav", "SAMP-move"},
              {"sound\\music.ogg", "SAMP-music"}};
  }
  void TearDown() override {
    unsetenv("RECORDING_SOUND_LOG");
    ResourceLists::TearDown();
  }
  // Drops the manager and every attached pack, so the next round cannot be served by what an
  // earlier one loaded. The sound module stays loaded.
  void StartOver() {
    ::engine::ReleaseResourceManager();
    ::engine::DetachAllPacks();
    ::engine::test::AllowNewEngineStart();
    manager_ = ::engine::GetResourceManager();
    ASSERT_TRUE(GetResourceManager()->Init());
  }
  // Loads the index the way the client does: from the packs when they hold
  // it (memory), else from the disk list.
  BOOL LoadIndex() {
    DWORD size = 0;
    // Null means that no attached pack holds the index, which sends the load to the disk list.
    void* data = ::engine::LoadPackedFile("index.xml", &size, nullptr);
    BOOL loaded = data != nullptr ? LoadResourceIndex(static_cast<const char*>(data), size, kPassword, 0)
                                  : LoadResourceIndex(Path("index.xml").c_str(), 0, kPassword, 0);
    ::engine::SafeFree(data);
    // The buffer belongs to this function and is freed once the list is read; on the disk path it
    // is null.
    return loaded;
  }
  // The checks shared by the three rounds. It needs a loaded index, since that supplies the
  // entries that BuildResources works through.
  void ExpectEverythingLoads() {
    ASSERT_TRUE(BuildResources(0, 1124));
    EXPECT_TRUE(ResourceExists(1, "board"));
    EXPECT_TRUE(ResourceExists(2, "walk"));
    EXPECT_NE(GetResource(3, "move"), nullptr);
    EXPECT_NE(GetResource(4, "music"), nullptr);
    AnimationState state;
    // The animation is built from walk.xml, so this also proves that the script found its texture
    // "board" and its effect "move" by their bare names.
    ASSERT_TRUE(Manager().CreateAnimation(&state, "walk", 0, 0));
    ASSERT_EQ(state.frames.size(), 3u);
    EXPECT_EQ(state.frames[0]->delay, 3);
    EXPECT_EQ(state.frames[2]->srcX, 20);
    EXPECT_NE(state.frames[0]->sound, 0u) << "the frame's effect";
    // The script gives size "0, 0", so the expected 10 x 20 comes from the frames' rectangles.
    EXPECT_EQ(state.width, 10);
    EXPECT_EQ(state.height, 20);
  }

  ::engine::test::Entries files_;
};

// The same skin is loaded three times: from a pack, from loose files, and from a pack made out of
// those files. StartOver between the rounds keeps each source apart.
TEST_F(SkinPack, FromThePackFromTheDiskAndFromARebuiltPack) {
  std::string pack = Path("skin.zip");
  ::engine::test::BuildPack(pack, kPassword, files_);
  ASSERT_TRUE(::engine::AttachPack(pack.c_str(), kPassword, FALSE));
  ASSERT_TRUE(LoadIndex()) << "from the pack";
  // Reading the index only queues the texture; it is still pending here, before BuildResources
  // runs.
  EXPECT_EQ(Names(Manager().PendingTextures()), Lines{"_GLOBAL.board"});
  ExpectEverythingLoads();

  StartOver();
  for (const auto& [name, bytes] : files_) Put(name, bytes);
  ASSERT_TRUE(LoadIndex()) << "from the disk list";
  ExpectEverythingLoads();

  std::string rebuilt = Path("rebuilt.zip");
  // Must come before the files are removed, since the new pack is made from the disk index and the
  // files it names.
  ASSERT_TRUE(BuildResourcePack(rebuilt.c_str(), kPassword, Path("index.xml").c_str()));
  StartOver();
  // With the loose files gone, index.xml included, the last round can only succeed through the
  // rebuilt pack.
  for (const auto& [name, bytes] : files_) std::filesystem::remove(::engine::test::LinuxForm(Path(name)));
  ASSERT_TRUE(::engine::AttachPack(rebuilt.c_str(), kPassword, FALSE));
  ASSERT_TRUE(LoadIndex()) << "the rebuilt pack on its own";
  ExpectEverythingLoads();
  // The log was not taken earlier in this test, so the search for the password covers all three
  // rounds.
  for (const std::string& line : TakeLog()) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
}

// Both a list without a resources element and a list that does not exist must be refused, and the
// first must leave no pack file behind.
TEST_F(SkinPack, AListWithoutGroupsWritesNoPack) {
  Write("empty.xml", "<list/>");
  EXPECT_FALSE(BuildResourcePack(Path("none.zip").c_str(), kPassword, Path("empty.xml").c_str()));
  EXPECT_FALSE(std::filesystem::exists(::engine::test::LinuxForm(Path("none.zip"))));
  EXPECT_FALSE(BuildResourcePack(Path("none.zip").c_str(), kPassword, Path("missing.xml").c_str()));
  Lines log = TakeLog();
  // Both refusals together leave two lines, the last of which names the missing index by its full
  // path.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "RM => RESINDEX: \"" + Path("missing.xml") + "\".");
}

}  // namespace
}  // namespace chess::engine
