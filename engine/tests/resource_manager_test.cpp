// The resource manager: names, index files, lookups, loads, packs, teardown.
#include "engine/animation/animation.h"
#include "engine/base/engine_globals.h"
#include "engine/base/utility.h"
#include "engine/file/paths.h"
#include "engine/pack/pack_memory.h"
#include "engine/pack/resource_packs.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
#include "engine/sound/sound.h"
#include "pack_fixture.h"
#include "resource/resource_internal.h"
#include "resource_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace engine {
namespace {

using test::Lines;

DWORD Handle(void* object) { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(object)); }

TEST(ResourceNames, AllowedCharactersAndQualifiedNames) {
  ResourceManager manager;
  int allowed = 0;
  char one[2] = {};
  for (int c = 1; c < 256; ++c) {
    one[0] = static_cast<char>(c);
    allowed += manager.IsValidName(one);
  }
  EXPECT_EQ(allowed, 84);
  for (const char* refused : {"\"", "'", "*", ".", "/", ":", "<", ">", "?", "\\", "|", "\x7f", "\x80", "\xb0\xa1"})
    EXPECT_FALSE(manager.IsValidName(refused)) << refused;
  EXPECT_FALSE(manager.IsValidName(""));
  EXPECT_FALSE(manager.IsValidName(nullptr));

  struct Row {
    const char* name;
    BOOL ok;
    const char* qualified;
  } rows[] = {
      {"button", TRUE, "_GLOBAL.button"},
      {"Skin.button", TRUE, "Skin.button"},
      {"_GLOBAL.button", TRUE, "_GLOBAL.button"},
      {"a b(1)~", TRUE, "_GLOBAL.a b(1)~"},
      {"a.b.c", FALSE, ""},
      {".button", FALSE, ""},
      {"skin/button", FALSE, ""},
      {"", FALSE, ""},
      {"\xb0\xb4\xc5\xa5", FALSE, ""},  // GBK text
  };
  for (const Row& row : rows) {
    char out[kResourceNameSize] = {};
    EXPECT_EQ(manager.QualifyName(out, row.name), row.ok) << row.name;
    if (row.ok) {
      EXPECT_STREQ(out, row.qualified);
    }
  }
}

TEST(ResourceNames, KindTexts) {
  const char* keywords[] = {"unknown", "texture", "animation", "effect", "stream", "invalid"};
  const char* names[] = {"用户", "纹理", "动画", "音效", "音频", "未知"};
  for (DWORD kind = 0; kind < 6; ++kind) {
    EXPECT_STREQ(ResourceKindKeyword(kind), keywords[kind]);
    EXPECT_STREQ(ResourceKindName(kind), names[kind]);
  }
  EXPECT_STREQ(ResourceKindKeyword(77), "invalid");
  const char* first = ResourceKindKeyword(1);
  ResourceKindKeyword(2);
  EXPECT_STREQ(first, "animation") << "one static buffer per function";
}

TEST(ResourceNames, ContainedFileNames) {
  for (const char* ok : {"a.png", "sub\\a.png", "sub/a.png", "..a.png", "a..\\b", "x\\.\\y"})
    EXPECT_TRUE(resource_detail::IsContainedFileName(ok)) << ok;
  for (const char* bad : {"", "\\etc\\passwd", "/etc/passwd", "C:\\a.png", "..\\a.png", "a\\..\\..\\b", "a/..",
                          "c:a.png"})
    EXPECT_FALSE(resource_detail::IsContainedFileName(bad)) << bad;
}

// The skin folder fixture: two groups (one without a name), a packet, a
// duplicate, an element without filename, a file outside the folder and,
// in a last group, an illegal resname.
class ResourceIndex : public test::ResourceTest {
 protected:
  void WriteSkin() {
    Write("a.png", test::SolidPng(4, 4));
    Write("b.png", test::SolidPng(8, 2));
    Write("g.png", test::SolidPng(3, 5));
    Write("walk.xml",
          "<animation clip=\"1\">"
          "<aniframe texture=\"Skin.a\" rectangle=\"0,0,4,4\" delaytime=\"2\" alpha=\"255\"/>"
          "<aniframe texture=\"Skin.b\" rectangle=\"1, 0, 6, 2\" alpha=\"128\" offset=\"3,4\"/>"
          "</animation>");
    Write("walk.ani", test::EncodeBinaryAnimation(0, 0, 1,
                                                  {{"", 2, 0, 0, 0, "Skin.a", 0, 0, 4, 4, 255, ""},
                                                   {"", 0, 0, 3, 4, "Skin.b", 1, 0, 6, 2, 128, ""}}));
    Write("data.bin", "raw bytes");
    for (const char* name : {"click.wav", "y.wav", "z.png", "after.png"}) Write(name, "SAMP");
    test::BuildPack(Path("extra.pak"), "", {{"inside.txt", "packed"}});
    Write("Index.xml", kIndex);
  }

  static constexpr const char* kIndex =
      "<?xml version=\"1.0\"?>\n"
      "<Resources Name=\"Skin\">\n"
      "  <packet filename=\"extra.pak\"/>\n"
      "  <packet filename=\"missing.pak\"/>\n"
      "  <texture filename=\"a.png\" resname=\"a\"/>\n"
      "  <texture filename=\"b.png\" resname=\"b\"/>\n"
      "  <TEXTURE FileName=\"b.png\" ResName=\"a\"/>\n"
      "  <texture filename=\"..\\outside.png\" resname=\"outside\"/>\n"
      "  <animation filename=\"walk.xml\" resname=\"walk\"/>\n"
      "  <animation filename=\"walk.ani\" resname=\"walkbin\"/>\n"
      "  <resource filename=\"data.bin\" resname=\"data\"/>\n"
      "  <effect filename=\"click.wav\" resname=\"click\"/>\n"
      "</Resources>\n"
      "<resources>\n"
      "  <texture filename=\"g.png\" resname=\"g\"/>\n"
      "  <stream resname=\"nofile\"/>\n"
      "  <stream filename=\"x.ogg\" resname=\"x\"/>\n"
      "  <effect filename=\"y.wav\" resname=\"y\"/>\n"
      "</resources>\n"
      "<resources name=\"Late\">\n"
      "  <texture filename=\"z.png\" resname=\"bad/name\"/>\n"
      "  <texture filename=\"after.png\" resname=\"after\"/>\n"
      "</resources>\n";

  void ExpectIndexLog() {
    EXPECT_EQ(TakeLog(), (Lines{
                             "Can't attach pack from 'missing.pak'!",
                             "资源管理器中存在相同名称的texture类型资源! Resname = \"Skin.a\", Filename = \"b.png\"",
                             "加载资源信息时遇到无效文件名或无效资源名!",
                             "加载资源信息时遇到无效文件名或无效资源名!",
                             "Resources in the name contains illegal characters! Resname = \"bad/name\", "
                             "Filename = \"z.png\"",
                             "Remark: Each identifier is a nonempty sequence of letters.",
                         }));
  }

  void ExpectBuiltCatalogue() {
    ResourceManager& m = Manager();
    EXPECT_EQ(Names(m.Catalogue(kResourceTexture)), (Lines{"Skin.a", "Skin.b", "_GLOBAL.g"}));
    EXPECT_EQ(Names(m.Catalogue(kResourceAnimation)), (Lines{"Skin.walk", "Skin.walkbin"}));
    EXPECT_EQ(Names(m.Catalogue(kResourceRaw)), (Lines{"Skin.data"}));
    EXPECT_EQ(Names(m.Catalogue(kResourceEffect)), (Lines{"Skin.click", "_GLOBAL.y"}));
    EXPECT_EQ(Names(m.Catalogue(kResourceStream)), Lines{});
    EXPECT_TRUE(m.PendingTextures().empty());
    EXPECT_TRUE(m.PendingAnimations().empty());
    EXPECT_EQ(GetTextureWidth(Handle(GetResource(kResourceTexture, "Skin.b")), TRUE), 8);
    EXPECT_EQ(GetTextureHeight(Handle(GetResource(kResourceTexture, "g"))), 5);
    Animation* walk = GetAnimationResource("Skin.walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetFrameCount(), 2u);
    EXPECT_EQ(walk->GetFlag(), 1u);
    void* data = GetResource(kResourceRaw, "Skin.data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::memcmp(data, "raw bytes", 9), 0);
  }
};

TEST_F(ResourceIndex, LoadsTheGroupsLogsTheFaultsAndStopsAtAnIllegalName) {
  WriteSkin();
  EXPECT_FALSE(LoadResourceIndex("Index.xml", 0, nullptr, 0));
  ExpectIndexLog();
  ResourceManager& m = Manager();
  EXPECT_EQ(Names(m.PendingTextures()), (Lines{"Skin.a", "Skin.b", "_GLOBAL.g"})) << "entries before the end stay";
  EXPECT_EQ(Names(m.PendingAnimations()), (Lines{"Skin.walk", "Skin.walkbin"}));
  EXPECT_EQ(std::string(m.PendingTextures().at("Skin.b")->fileName), "b.png") << "the index had no directory";
  EXPECT_EQ(AttachedPackCount(), 1);
  EXPECT_EQ(GetResource(kResourceTexture, "Skin.a"), nullptr) << "pending until built";
  EXPECT_TRUE(ResourceExists(kResourceRaw, "Skin.data"));
  EXPECT_FALSE(ResourceExists(kResourceTexture, "Skin.a"));
  EXPECT_TRUE(m.IsKnown(kResourceTexture, "Skin.a"));

  ASSERT_TRUE(BuildResources(0, 0));
  ExpectBuiltCatalogue();
  EXPECT_EQ(GetResource(kResourceEffect, "click"), nullptr) << "no sound module";
  EXPECT_EQ(GetResource(kResourceTexture, "after"), nullptr);
}

TEST_F(ResourceIndex, AFolderPrefixGoesBeforeEveryFileAndDirectLoadsOnFirstUse) {
  std::filesystem::create_directories(test::LinuxForm(Path("sub")));
  Write("sub\\a.png", test::SolidPng(2, 2));
  Write("sub\\Index.xml", "<resources><texture filename=\"a.png\" resname=\"a\"/></resources>");
  ASSERT_TRUE(LoadResourceIndex(Path("sub\\Index.xml").c_str(), 0, nullptr, 1));
  auto& textures = Manager().Catalogue(kResourceTexture);
  ASSERT_EQ(textures.count("_GLOBAL.a"), 1u) << "direct: catalogued at once";
  EXPECT_EQ(std::string(textures.at("_GLOBAL.a")->fileName), Path("sub\\a.png"));
  EXPECT_EQ(textures.at("_GLOBAL.a")->object, nullptr);
  EXPECT_NE(GetResource(kResourceTexture, "a"), nullptr);
}

TEST_F(ResourceIndex, PlainAndGlobalNamesFindOneResourceAndBadNamesNothing) {
  Write("a.png", test::SolidPng(2, 2));
  ASSERT_TRUE(LoadResource(kResourceTexture, "a", "a.png", 0));
  void* plain = GetResource(kResourceTexture, "a");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(GetResource(kResourceTexture, "_GLOBAL.a"), plain);
  EXPECT_EQ(GetResource(kResourceTexture, "_global.A"), plain) << "the one-entry cache ignores case";
  EXPECT_TRUE(ResourceExists(kResourceTexture, "_GLOBAL.a"));
  for (const char* bad : {"_GLOBAL.a.b", ".a", "a/b"}) {
    EXPECT_EQ(GetResource(kResourceTexture, bad), nullptr) << bad;
    EXPECT_FALSE(ResourceExists(kResourceTexture, bad)) << bad;
    EXPECT_FALSE(LoadResource(kResourceTexture, bad, "a.png", 0)) << bad;
    EXPECT_FALSE(LoadResourceFromModule(kResourceTexture, bad, 0, "PNG", 7)) << bad;
    EXPECT_EQ(Manager().FindResource(kResourceTexture, bad), nullptr) << bad;
  }
  EXPECT_EQ(GetResource(7, "a"), nullptr);
  EXPECT_TRUE(TakeLog().empty()) << "refused names are not logged";
}

TEST_F(ResourceIndex, IndexFailuresAreLogged) {
  struct Row {
    const char* text;
    Lines log;
  } rows[] = {
      {"<resources><texture", {"Can't load resource list! #expected attribute name.", "FILENAME: MEMORY"}},
      {"<other/>", {"XML Loading document parser failure![resources note error]"}},
      {"<resources name=\"a.b\"/>",
       {"Resources in the name contains illegal characters! Resource Name Space = \"a.b\"",
        "Remark: Each identifier is a nonempty sequence of letters."}},
  };
  for (const Row& row : rows) {
    EXPECT_FALSE(LoadResourceIndex(row.text, static_cast<DWORD>(std::strlen(row.text)), nullptr, 0)) << row.text;
    Lines log = TakeLog();
    ASSERT_EQ(log.size(), row.log.size()) << row.text;
    EXPECT_EQ(log.back(), row.log.back());
    if (&row == &rows[0]) {
      EXPECT_EQ(log[0].rfind("Can't load resource list! #", 0), 0u) << log[0];
    }
  }
  EXPECT_FALSE(LoadResourceIndex("none.xml", 0, nullptr, 0));
  EXPECT_EQ(TakeLog().back(), "FILENAME: none.xml");
}

TEST_F(ResourceIndex, AMissingTextureFailsTheBuildAndReleasesThePending) {
  Write("a.png", test::SolidPng(2, 2));
  size_t textures = Pools().textures.count();
  std::string index =
      "<resources><texture filename=\"a.png\" resname=\"a\"/><texture filename=\"gone.png\" resname=\"b\"/>"
      "<texture filename=\"a.png\" resname=\"c\"/></resources>";
  ASSERT_TRUE(LoadResourceIndex(index.data(), static_cast<DWORD>(index.size()), nullptr, 0));
  EXPECT_FALSE(BuildResources(0, 0));
  EXPECT_EQ(Names(Manager().Catalogue(kResourceTexture)), Lines{"_GLOBAL.a"}) << "built before the failure";
  EXPECT_TRUE(Manager().PendingTextures().empty());
  EXPECT_EQ(Pools().textures.count(), textures + 1) << "the rest released";
}

TEST_F(ResourceIndex, APackOfTheIndexGivesTheSameCatalogue) {
  WriteSkin();
  std::string pack_path = Path("skin.pak");
  ASSERT_TRUE(BuildResourcePack(pack_path.c_str(), "pw", Path("Index.xml").c_str()));
  EXPECT_EQ(TakeLog(), (Lines{"加载资源信息时遇到无效文件名或无效资源名!", "XML Loading resinfo error![FileName == NULL]"}))
      << "the outside file; the stream without a file";
  IPack* pack = CreatePackMemory();
  ASSERT_TRUE(pack->OpenFile(pack_path.c_str(), "pw", 0));
  for (const char* name : {"Index.xml", "a.png", "b.png", "g.png", "walk.xml", "walk.ani", "data.bin"})
    EXPECT_TRUE(pack->Exists(name)) << name;
  EXPECT_FALSE(pack->Exists("extra.pak")) << "packets are not packed";
  pack->Release();

  // A folder holding the pack and the packet only.
  std::string other = test::TempFolder("other");
  test::WriteBytes(other + "\\skin.pak", test::ReadBytes(pack_path));
  test::WriteBytes(other + "\\extra.pak", test::ReadBytes(Path("extra.pak")));
  ASSERT_TRUE(SetBaseDirectory(other.c_str()));
  ASSERT_TRUE(AttachPack("skin.pak", "pw", FALSE));
  DWORD size = 0;
  void* index = LoadPackedFile("Index.xml", &size, nullptr);
  ASSERT_NE(index, nullptr);
  EXPECT_FALSE(LoadResourceIndex(static_cast<const char*>(index), size, "pw", 0));
  SafeFree(index);
  ExpectIndexLog();
  ASSERT_TRUE(BuildResources(0, 0));
  ExpectBuiltCatalogue();
}

TEST_F(ResourceIndex, BuildingAPackReportsWhatItCannotAdd) {
  Write("Index.xml",
        "<resources><texture filename=\"a.png\" resname=\"a\"/><texture filename=\"a.png\" resname=\"b\"/>"
        "<effect filename=\"\" resname=\"e\"/><effect filename=\"e2.wav\" resname=\"e2\"/></resources>");
  Write("a.png", test::SolidPng(2, 2));
  EXPECT_TRUE(BuildResourcePack(Path("out.pak").c_str(), "", Path("Index.xml").c_str()));
  EXPECT_EQ(TakeLog(), Lines{"XML Loading resinfo error![FileName == NULL]"})
      << "a file named twice is added once; the walk of effects ends";

  Write("Index2.xml", "<resources><stream filename=\"gone.ogg\" resname=\"s\"/></resources>");
  EXPECT_FALSE(BuildResourcePack(Path("out2.pak").c_str(), "", Path("Index2.xml").c_str()));
  EXPECT_EQ(TakeLog(), Lines{"Can't add '" + Path("gone.ogg") + "' to pack '" + Path("out2.pak") + "'!"});

  EXPECT_FALSE(BuildResourcePack(Path("out3.pak").c_str(), "", Path("none.xml").c_str()));
  Lines log = TakeLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "FILENAME: " + Path("none.xml") + ".");
}

TEST_F(ResourceIndex, LoadingAnExistingNameFailsWithTwoLinesAndKeepsNoObject) {
  Write("a.png", test::SolidPng(2, 2));
  ASSERT_TRUE(LoadResource(kResourceTexture, "a", "a.png", 0));
  size_t textures = Pools().textures.count();
  EXPECT_FALSE(LoadResource(kResourceTexture, "_GLOBAL.a", "a.png", 0));
  EXPECT_EQ(TakeLog(), (Lines{"添加资源错误, 资源管理器中已存在名称为 _GLOBAL.a 的纹理资源!",
                              "为 Resname = \"_GLOBAL.a\", FileName = \"a.png\" 创建资源指针时失败!"}));
  EXPECT_EQ(Pools().textures.count(), textures) << "the second texture is released";
  std::string data = test::SolidPng(1, 1);
  EXPECT_FALSE(LoadResource(kResourceTexture, "a", data.data(), static_cast<DWORD>(data.size())));
  EXPECT_EQ(TakeLog().back(), "为 Resname = \"a\", FileName = \"MEMORY\" 创建资源指针时失败!");
}

TEST_F(ResourceIndex, AMissingFileIsRetriedOnEveryLookup) {
  std::string index = "<resources><resource filename=\"late.bin\" resname=\"late\"/></resources>";
  ASSERT_TRUE(LoadResourceIndex(index.data(), static_cast<DWORD>(index.size()), nullptr, 0));
  EXPECT_EQ(GetResource(kResourceRaw, "late"), nullptr);
  EXPECT_EQ(GetResource(kResourceRaw, "late"), nullptr);
  EXPECT_TRUE(ResourceExists(kResourceRaw, "late"));
  Write("late.bin", "here");
  void* data = GetResource(kResourceRaw, "late");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::memcmp(data, "here", 4), 0);
}

TEST_F(ResourceIndex, RawDataFromMemoryIsKeptAsACopy) {
  char text[] = "user data";
  ASSERT_TRUE(LoadResource(kResourceRaw, "user", text, 4));
  text[0] = 'X';
  EXPECT_STREQ(static_cast<const char*>(GetResource(kResourceRaw, "user")), "user");
  EXPECT_STREQ(Manager().FindResource(kResourceRaw, "user")->fileName, "[MEMORYRESOURCE]");
}

TEST_F(ResourceIndex, AnEmbeddedPngBecomesATexture) {
  ASSERT_TRUE(LoadResourceFromModule(kResourceTexture, "DEFAULT", 0, "PNG", 7));
  DWORD texture = Handle(GetResource(kResourceTexture, "DEFAULT"));
  ASSERT_NE(texture, 0u);
  EXPECT_EQ(GetTextureWidth(texture, TRUE), 3);
  EXPECT_EQ(GetTextureHeight(texture), 2);
  EXPECT_FALSE(LoadResourceFromModule(kResourceTexture, "other", 0, "PNG", 8)) << "no such resource";
  EXPECT_FALSE(LoadResourceFromModule(kResourceTexture, "DEFAULT", 0, "PNG", 7)) << "the name is taken";
}

TEST_F(ResourceIndex, TeardownReleasesTheObjectsOfEveryKind) {
  std::string calls = test::LinuxForm(folder_) + "/calls.txt";
  setenv("RECORDING_SOUND_LOG", calls.c_str(), 1);
  ASSERT_TRUE(LoadSoundModule("RecordingSound.dll", 44100));
  WriteSkin();
  Write("click.wav", "SAMP-click");
  Write("music.ogg", "SAMP-music");
  std::string more = "<resources><stream filename=\"music.ogg\" resname=\"music\"/></resources>";
  ASSERT_TRUE(LoadResourceIndex(more.data(), static_cast<DWORD>(more.size()), nullptr, 0));
  LoadResourceIndex("Index.xml", 0, nullptr, 0);
  ASSERT_TRUE(BuildResources(0, 0));
  size_t textures_before = Pools().textures.count();
  for (auto [kind, name] : {std::pair<DWORD, const char*>{kResourceRaw, "Skin.data"}, {kResourceEffect, "Skin.click"},
                            {kResourceStream, "music"}, {kResourceAnimation, "Skin.walkbin"}})
    ASSERT_NE(GetResource(kind, name), nullptr) << name;
  ASSERT_TRUE(LoadResource(kResourceRaw, "copy", "kept", 4));
  std::string effect = std::to_string(Handle(GetResource(kResourceEffect, "Skin.click")));
  std::string stream = std::to_string(Handle(GetResource(kResourceStream, "music")));
  std::remove(calls.c_str());

  ReleaseResourceManager();
  EXPECT_EQ(Pools().textures.count(), textures_before - 3);
  std::string recorded = test::ReadBytes(folder_ + "\\calls.txt");
  EXPECT_NE(recorded.find("BASS_SampleFree(" + effect + ")"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("BASS_StreamFree(" + stream + ")"), std::string::npos) << recorded;
  unsetenv("RECORDING_SOUND_LOG");
  // Raw buffers and animations: the sanitizer build's leak check.
}

TEST_F(ResourceIndex, TheManagerIsMadeOncePerEngineInstance) {
  ReleaseResourceManager();
  EXPECT_EQ(GetResourceManager(), nullptr);
  EXPECT_FALSE(LoadResource(kResourceRaw, "a", "x", 1));
  ReleaseResourceManager();
}

}  // namespace
}  // namespace engine
