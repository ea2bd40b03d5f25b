// The resource manager of this generation: Index.xml fixtures and packs
// written by the tests, names and scopes, pending maps, the build with its
// progress posts, memory and module resources.
#include "tilematch/engine/resource/resource_manager.h"

#include "tilematch/engine/pack/resource_packs.h"

#include "pack_fixture.h"
#include "resource_fixture.h"
#include "resource_test_fixture.h"
#include "shell_fixture.h"
#include "test_support.h"

#include "platform/user/winuser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace tilematch::engine {
namespace {

using Lines = std::vector<std::string>;
using Post = std::tuple<UINT, WPARAM, LPARAM>;

// Used for the index and for the pack built below, so that a packet listed in the index can be
// opened with the password the index was loaded with.
constexpr char kPassword[] = "index-password";

// A window procedure has no test object to write to, so the posts are gathered in a global that
// the build fixture clears before each test.
std::vector<Post> g_posts;

LRESULT CALLBACK RecordPosts(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Messages below WM_USER, such as those of creating the window, are left out, so the lists
  // compared hold application messages only.
  if (msg >= WM_USER) g_posts.emplace_back(msg, wparam, lparam);
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// The fixture's manager with two textures on disk.
class TileResources : public test::ResourceTestFixture {
 protected:
  void SetUp() override {
    ResourceTestFixture::SetUp();
    // The two pictures differ in size, so a width of 4 or 5 tells which file was loaded.
    Write("btn.png", ::engine::test::SolidPng(4, 3));
    Write("menu_btn.png", ::engine::test::SolidPng(5, 2));
  }

  BOOL Index(const std::string& text, int pending = 0) {
    // A length above 0 marks the first argument as index text; with length 0, as some tests pass
    // directly, it is the name of an index file. A non-zero `pending` parks textures and
    // animations for a later build.
    return manager_->LoadResourceIndex(text.data(), static_cast<DWORD>(text.size()), kPassword, pending);
  }
  static Lines Names(const ResourceManager::EntryMap& map) {
    Lines names;
    // Walks the map in its key order, so the expected lists are sorted by full name and not by
    // place in the index.
    for (const auto& [name, entry] : map) names.push_back(name);
    return names;
  }
  Bitmap* Texture(const char* name) { return static_cast<Bitmap*>(GetResource(kResourceTexture, name)); }
};

TEST_F(TileResources, PublicIsTheDefaultScopeAndScopedNamesStandAsTheyAre) {
  // Both blocks use the name "btn". The scope is part of the key, which keeps them apart.
  ASSERT_TRUE(Index("<resources><texture filename=\"btn.png\" resname=\"btn\"/></resources>"
                    "<resources name=\"Menu\"><texture filename=\"menu_btn.png\" resname=\"btn\"/></resources>"));
  EXPECT_EQ(Names(manager_->Catalogue(kResourceTexture)), (Lines{"Menu.btn", "PUBLIC.btn"}));
  Bitmap* plain = Texture("btn");
  ASSERT_NE(plain, nullptr);
  // The same pointer under both spellings shows that a name without a scope is looked up as
  // "PUBLIC." plus the name and that the bitmap is loaded once.
  EXPECT_EQ(Texture("PUBLIC.btn"), plain);
  EXPECT_EQ(plain->GetWidth(), 4);
  Bitmap* menu = Texture("Menu.btn");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetWidth(), 5);
  EXPECT_EQ(Texture("menu.btn"), nullptr) << "names keep their case";
  EXPECT_EQ(Texture(""), nullptr);
  EXPECT_EQ(GetResource(7, "btn"), nullptr) << "no such kind";
  EXPECT_EQ(GetResource(kResourceAnimation, "btn"), nullptr) << "kinds have their own names";
}

TEST_F(TileResources, ElementAndAttributeNamesIgnoreCase) {
  ASSERT_TRUE(Index("<RESOURCES Name=\"Ui\"><Texture FileName=\"btn.png\" ResName=\"b\"/></RESOURCES>"));
  EXPECT_NE(Texture("Ui.b"), nullptr);
}

TEST_F(TileResources, ARootOtherThanResourcesAddsNothing) {
  EXPECT_FALSE(Index("<list><texture filename=\"btn.png\" resname=\"btn\"/></list>"));
  EXPECT_EQ(TakeLog(), (Lines{"XML Loading document parser failure![resources note err]"}));
  EXPECT_TRUE(manager_->Catalogue(kResourceTexture).empty());
  EXPECT_FALSE(Index("<resources><texture"));
  // The number is the length of the text that failed: "<resources>" has 11 characters and
  // "<texture" has 8, together 19.
  EXPECT_EQ(TakeLog(), (Lines{"XML Loading string parser failure![19]"}));
  // Length 0 makes this a file name, and the log shows it completed with the test's folder.
  EXPECT_FALSE(manager_->LoadResourceIndex("Missing\\Index.xml", 0, nullptr, 0));
  EXPECT_EQ(TakeLog(), (Lines{"XML Loading document parser failure![" + folder_ + "\\Missing\\Index.xml]"}));
}

TEST_F(TileResources, ScopesWithADotStopTheLoadAndUnnamedOnesArePublic) {
  // The dot separates scope and name, so a scope may not contain one. The load ends at that block:
  // "third" is never listed, although its own block is in order.
  EXPECT_FALSE(Index("<resources><texture filename=\"btn.png\" resname=\"first\"/></resources>"
                     "<resources name=\"a.b\"><texture filename=\"btn.png\" resname=\"second\"/></resources>"
                     "<resources><texture filename=\"btn.png\" resname=\"third\"/></resources>"));
  EXPECT_EQ(TakeLog(), (Lines{"Resources in the name contains illegal characters '\".\",\"/\",\"\\\"'! Resource Name "
                              "Space = \"a.b\""}));
  EXPECT_EQ(Names(manager_->Catalogue(kResourceTexture)), (Lines{"PUBLIC.first"})) << "what came before stays";
}

TEST_F(TileResources, AnIncompleteTextureSkipsTheTexturesAfterItButNotTheAnimations) {
  // An empty name is milder than an illegal one: the load still succeeds. It costs the rest of the
  // textures in its own block, here "c", while the animation of that block and the texture of the
  // next are read.
  ASSERT_TRUE(Index("<resources><texture filename=\"btn.png\" resname=\"a\"/>"
                    "<texture filename=\"btn.png\" resname=\"\"/>"
                    "<texture filename=\"btn.png\" resname=\"c\"/>"
                    "<animation filename=\"walk.xml\" resname=\"walk\"/></resources>"
                    "<resources name=\"More\"><texture filename=\"btn.png\" resname=\"d\"/></resources>"));
  EXPECT_EQ(TakeLog(), (Lines{"加载资源信息时遇到无效文件名或无效资源名!"}));
  EXPECT_EQ(Names(manager_->Catalogue(kResourceTexture)), (Lines{"More.d", "PUBLIC.a"}));
  EXPECT_EQ(Names(manager_->Catalogue(kResourceAnimation)), (Lines{"PUBLIC.walk"}));
}

TEST_F(TileResources, IllegalResourceNamesStopTheLoad) {
  // An illegal character in a name ends the whole load with FALSE, so "c" is lost as well and
  // nothing is listed.
  EXPECT_FALSE(Index("<resources name=\"Ui\"><texture filename=\"btn.png\" resname=\"a/b\"/>"
                     "<texture filename=\"btn.png\" resname=\"c\"/></resources>"));
  EXPECT_EQ(TakeLog(), (Lines{"Resources in the name contains illegal characters '\".\",\"/\",\"\\\"'! Resname = "
                              "\"a/b\",Filename = \"btn.png\""}));
  EXPECT_TRUE(manager_->Catalogue(kResourceTexture).empty());
}

TEST_F(TileResources, ATextureListedTwiceStopsTheLoadAtTheSecondListing) {
  // Reading stops at the repeated name, so "z" is never reached; the log names the file of the
  // second listing, while the first entry stays as it was.
  EXPECT_FALSE(Index("<resources><texture filename=\"btn.png\" resname=\"a\"/>"
                     "<texture filename=\"menu_btn.png\" resname=\"a\"/>"
                     "<texture filename=\"btn.png\" resname=\"z\"/></resources>"));
  EXPECT_EQ(TakeLog(), (Lines{"资源管理器中存在相同名称的同类型资源! Resname = \"PUBLIC.a\",Filename = \"menu_btn.png\""}));
  EXPECT_EQ(Names(manager_->Catalogue(kResourceTexture)), (Lines{"PUBLIC.a"}));
  EXPECT_EQ(Texture("a")->GetWidth(), 4) << "the first listing is kept";

  // Once pending and once to load on first use: still the same name.
  ASSERT_TRUE(Index("<resources><texture filename=\"btn.png\" resname=\"p\"/></resources>", 1));
  EXPECT_FALSE(Index("<resources><texture filename=\"btn.png\" resname=\"p\"/></resources>"));
  EXPECT_EQ(Names(manager_->PendingTextures()), (Lines{"PUBLIC.p"}));
  EXPECT_EQ(Names(manager_->Catalogue(kResourceTexture)), (Lines{"PUBLIC.a"}));
  // Another kind of the same name is another resource.
  EXPECT_TRUE(Index("<resources><animation filename=\"x.xml\" resname=\"a\"/></resources>"));
}

TEST_F(TileResources, PacketsAttachTheirPacksWhileTheIndexIsRead) {
  ::engine::test::BuildPack(folder_ + "\\Data.Dat", kPassword, {{"Packed\\tile.png", ::engine::test::SolidPng(6, 6)}});
  // A pack that cannot be attached is logged but does not stop the load: the second packet is
  // still attached and the count is 1.
  ASSERT_TRUE(Index("<resources><packet filename=\"Missing.Dat\" resname=\"x\"/>"
                    "<packet filename=\"Data.Dat\"/>"
                    "<texture filename=\"Packed\\tile.png\" resname=\"tile\"/></resources>"));
  EXPECT_EQ(AttachedPackCount(), 1);
  Lines log = TakeLog();
  ASSERT_FALSE(log.empty());
  // Only the last line is compared, which leaves room for other lines logged before it.
  EXPECT_EQ(log.back(), "Can't attach resinfo from 'Missing.Dat'!");
  Bitmap* tile = Texture("tile");
  ASSERT_NE(tile, nullptr) << "found in the pack";
  EXPECT_EQ(tile->GetWidth(), 6);
}

TEST_F(TileResources, AnIndexFileGivesItsFolderToTheFileNames) {
  // The folder must exist before Write puts files into it; the quotes keep a path with spaces in
  // one piece for the shell.
  ASSERT_EQ(system(("mkdir -p '" + ::engine::test::LinuxForm(folder_) + "/Skin'").c_str()), 0);
  Write("Skin\\Index.xml", "<resources><texture filename=\"art.png\" resname=\"art\"/></resources>");
  Write("Skin\\art.png", ::engine::test::SolidPng(7, 1));
  ASSERT_TRUE(manager_->LoadResourceIndex((folder_ + "\\Skin\\Index.xml").c_str(), 0, nullptr, 0));
  ASSERT_EQ(manager_->Catalogue(kResourceTexture).size(), 1u);
  // The stored name already carries the index's folder before anything is loaded: "art.png" in
  // Skin\Index.xml becomes the full path under Skin. Loading later therefore does not depend on
  // where the index was.
  EXPECT_EQ(std::string(manager_->Catalogue(kResourceTexture).begin()->second->fileName),
            folder_ + "\\Skin\\art.png");
  ASSERT_NE(Texture("art"), nullptr);
  EXPECT_EQ(Texture("art")->GetWidth(), 7);
}

TEST_F(TileResources, OverlongAndEscapingFileNamesAreRefusedNotCut) {
  // With ".png" the file name is 260 characters long, and "PUBLIC." in front of the 254-character
  // name makes 261.
  std::string long_name(256, 'n');
  std::string long_resname(254, 'r');
  ASSERT_TRUE(Index("<resources><texture filename=\"" + long_name + ".png\" resname=\"long\"/>"
                    "<texture filename=\"btn.png\" resname=\"" + long_resname + "\"/>"
                    "<texture filename=\"../up.png\" resname=\"up\"/>"
                    "<texture filename=\"/abs.png\" resname=\"abs\"/>"
                    "<texture filename=\"btn.png\" resname=\"kept\"/></resources>"));
  // One line for each of the four refused entries. Unlike an empty resource name, these skip only
  // themselves, so "kept" at the end of the block is still listed.
  EXPECT_EQ(TakeLog(), (Lines(4, "加载资源信息时遇到无效文件名或无效资源名!")));
  EXPECT_EQ(Names(manager_->Catalogue(kResourceTexture)), (Lines{"PUBLIC.kept"}));
  EXPECT_EQ(GetResource(kResourceTexture, std::string(260, 'q').c_str()), nullptr);
}

TEST_F(TileResources, PendingEffectsAndStreamsGoStraightToTheirMaps) {
  ASSERT_TRUE(Index("<resources><texture filename=\"btn.png\" resname=\"btn\"/>"
                    "<animation filename=\"walk.xml\" resname=\"walk\"/>"
                    "<effect filename=\"click.wav\" resname=\"click\"/>"
                    "<stream filename=\"music.ogg\" resname=\"music\"/></resources>",
                    1));
  EXPECT_EQ(Names(manager_->PendingTextures()), (Lines{"PUBLIC.btn"}));
  EXPECT_EQ(Names(manager_->PendingAnimations()), (Lines{"PUBLIC.walk"}));
  EXPECT_EQ(Names(manager_->Catalogue(kResourceEffect)), (Lines{"PUBLIC.click"}));
  EXPECT_EQ(Names(manager_->Catalogue(kResourceStream)), (Lines{"PUBLIC.music"}));
  EXPECT_TRUE(manager_->Catalogue(kResourceTexture).empty());
  // Of the four entries only the texture and the animation wait for the build; the effect and the
  // stream are in the catalogue already and are not counted.
  EXPECT_EQ(manager_->GetPendingCount(), 2);
  EXPECT_EQ(Texture("btn"), nullptr) << "pending entries are not found";
  // Contains looks at the pending entries too, whereas a lookup for use does not. A name can thus
  // be taken although GetResource returns null.
  EXPECT_TRUE(manager_->Contains(kResourceTexture, "PUBLIC.btn"));
}

TEST_F(TileResources, LoadNextPendingTakesTexturesFirstInNameOrder) {
  EXPECT_EQ(manager_->LoadNextPending(), 0) << "nothing pending";
  Write("walk.xml", "<animation><aniframe texture=\"b\" bounds=\"0,0,4,3\"/></animation>");
  // Listed as walk, b, a, but built as a, b, walk. Textures come before animations, so the frame
  // of "walk" finds its texture "b" ready.
  ASSERT_TRUE(Index("<resources><animation filename=\"walk.xml\" resname=\"walk\"/>"
                    "<texture filename=\"btn.png\" resname=\"b\"/>"
                    "<texture filename=\"btn.png\" resname=\"a\"/></resources>",
                    1));
  // The result is the number of entries still pending after this one: 2, 1, then 0. As 0 also
  // means that nothing was pending, it cannot tell the last load from an idle call.
  EXPECT_EQ(manager_->LoadNextPending(), 2);
  EXPECT_EQ(Names(manager_->Catalogue(kResourceTexture)), (Lines{"PUBLIC.a"}));
  EXPECT_EQ(manager_->LoadNextPending(), 1);
  EXPECT_EQ(manager_->LoadNextPending(), 0) << "the last one";
  EXPECT_NE(GetAnimationResource("walk"), nullptr);
  EXPECT_EQ(manager_->LoadNextPending(), 0);
}

TEST_F(TileResources, AFailedPendingLoadEmptiesItsKindsMap) {
  ASSERT_TRUE(Index("<resources><texture filename=\"gone.png\" resname=\"a\"/>"
                    "<texture filename=\"btn.png\" resname=\"b\"/>"
                    "<animation filename=\"walk.xml\" resname=\"walk\"/></resources>",
                    1));
  // "a" comes first by name and its file is missing. The whole pending texture map is emptied with
  // it, so "b" is dropped without a try even though its file exists.
  EXPECT_EQ(manager_->LoadNextPending(), -1);
  EXPECT_TRUE(manager_->PendingTextures().empty());
  EXPECT_EQ(Texture("b"), nullptr) << "dropped with the failed one";
  EXPECT_EQ(Names(manager_->PendingAnimations()), (Lines{"PUBLIC.walk"})) << "the other kind stays";
  // With no textures left, this call reaches the animation, fails in the same way and empties the
  // second map.
  EXPECT_EQ(manager_->LoadNextPending(), -1) << "walk.xml is missing";
  EXPECT_EQ(manager_->GetPendingCount(), 0);
}

TEST_F(TileResources, AResourceFromMemoryIsNeverReloaded) {
  std::string png = ::engine::test::SolidPng(2, 2);
  // A length above 0 makes the third argument the image data itself; the entry gets a marker where
  // its file name would stand.
  ASSERT_TRUE(manager_->LoadResource(kResourceTexture, "mem", png.data(), static_cast<DWORD>(png.size())));
  ResourceEntry* entry = manager_->FindResource(kResourceTexture, "mem");
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->fileName, "[MEMORYRESOURCE]");
  // Unloading drops the bitmap but keeps the entry. The next lookup would load it again from its
  // file name, and the marker names no file, so the lookup gives null.
  entry->Unload(kResourceTexture);
  EXPECT_EQ(manager_->FindResource(kResourceTexture, "mem"), nullptr) << "[MEMORYRESOURCE] is no file";
  EXPECT_FALSE(manager_->LoadResource(kResourceTexture, "bad", "not an image", 12));
  EXPECT_EQ(TakeLog(), (Lines{"为 Resname = \"bad\",FileName = \"MEMORY\" 创建资源指针时失败!"}));
  // With length 0 the same argument is a file name, stored as given. The second call with this
  // name fails and leaves the entry alone.
  ASSERT_TRUE(manager_->LoadResource(kResourceTexture, "file", "btn.png", 0));
  EXPECT_EQ(std::string(manager_->FindResource(kResourceTexture, "file")->fileName), "btn.png");
  EXPECT_FALSE(manager_->LoadResource(kResourceTexture, "file", "menu_btn.png", 0));
  EXPECT_EQ(TakeLog(), (Lines{"添加资源错误,资源管理器中已存在名为[PUBLIC.file]的资源!"}));
}

TEST_F(TileResources, AddingRefusesDuplicatesAndUnknownKinds) {
  // AddResource takes the pointer by reference and empties it only on success. After the refused
  // kind 9 the caller still owns the entry, which is why the same one can be added again below.
  auto entry = std::make_unique<ResourceEntry>();
  std::snprintf(entry->fileName, sizeof entry->fileName, "%s", "x.bin");
  EXPECT_FALSE(manager_->AddResource(9, "PUBLIC.x", entry, 0));
  EXPECT_EQ(TakeLog(), (Lines{"Resource type error! -> {PUBLIC.x}{x.bin}"}));
  ASSERT_TRUE(entry);
  EXPECT_TRUE(manager_->AddResource(kResourceTexture, "PUBLIC.x", entry, 1));
  EXPECT_FALSE(entry) << "taken";
  EXPECT_EQ(Names(manager_->PendingTextures()), (Lines{"PUBLIC.x"}));
  std::unique_ptr<ResourceEntry> none;
  // An empty pointer is refused too, so no name can be listed without an entry behind it.
  EXPECT_FALSE(manager_->AddResource(kResourceTexture, "PUBLIC.y", none, 0));
}

TEST_F(TileResources, TheProgramsPng101RegistersAsDefault) {
  // Module 0 is the running test program, which has to carry a resource of type "PNG" with number
  // 101, a picture of 3 x 2. Success also lists it in the PUBLIC scope.
  ASSERT_TRUE(LoadModuleResource(kResourceTexture, "DEFAULT", 0, "PNG", 101));
  Bitmap* texture = Texture("PUBLIC.DEFAULT");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetWidth(), 3);
  EXPECT_EQ(texture->GetHeight(), 2);
  EXPECT_FALSE(LoadModuleResource(kResourceTexture, "DEFAULT", 0, "PNG", 101)) << "the name is taken";
  EXPECT_FALSE(LoadModuleResource(kResourceTexture, "other", 0, "PNG", 102)) << "no such resource";
}

TEST_F(TileResources, TheManagerIsMadeOncePerProcess) {
  // After the release the getter returns null and does not make a new manager. The free functions
  // must cope with that and answer null or FALSE.
  ReleaseResourceManager();
  EXPECT_EQ(GetResourceManager(), nullptr);
  EXPECT_EQ(GetResource(kResourceTexture, "btn"), nullptr);
  EXPECT_FALSE(LoadResourceIndex("<resources/>", 12, nullptr, 0));
}

class TileResourceBuild : public TileResources {
 protected:
  static void SetUpTestSuite() {
    ::engine::test::StartHeadlessDesktop();
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordPosts;
    wc.lpszClassName = "TileResourceBuild";
    // Registered once for the suite, since a second registration of the same class name would
    // fail; each test then makes a window of its own from it.
    RegisterClassA(&wc);
  }
  void SetUp() override {
    TileResources::SetUp();
    window_ = CreateWindowExA(0, "TileResourceBuild", "progress", WS_POPUP, 0, 0, 50, 20, 0, 0, 0, nullptr);
    ASSERT_NE(window_, 0u);
    // Cleared after the window exists, so nothing from its creation or from an earlier test is
    // left in the list.
    g_posts.clear();
    Write("walk.xml", "<animation><aniframe texture=\"a\" bounds=\"0,0,4,3\"/></animation>");
  }
  void TearDown() override {
    // The window goes before the fixture beneath it is torn down, the reverse of the order in
    // SetUp.
    DestroyWindow(window_);
    TileResources::TearDown();
  }
  void LoadIndex(const std::string& extra = "") {
    // Leaves four entries pending: textures a, b, c and one animation that uses "a". Whatever is
    // passed as `extra` is listed after "c", but the build goes by name.
    ASSERT_TRUE(Index("<resources><texture filename=\"btn.png\" resname=\"a\"/>"
                      "<texture filename=\"btn.png\" resname=\"b\"/>"
                      "<texture filename=\"btn.png\" resname=\"c\"/>" +
                          extra + "<animation filename=\"walk.xml\" resname=\"walk\"/></resources>",
                      1));
  }
  std::vector<Post> Pump() {
    // Dispatches what is still queued for this window. Messages the build dispatched itself are in
    // g_posts already, so the result covers both in order of arrival.
    MSG msg;
    while (PeekMessageA(&msg, window_, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    return g_posts;
  }

  HWND window_ = 0;
};

TEST_F(TileResourceBuild, NoWindowOrAMessageOf1024PostsNothing) {
  LoadIndex();
  ASSERT_TRUE(BuildResources(0, 0x401));
  EXPECT_EQ(Names(manager_->Catalogue(kResourceTexture)), (Lines{"PUBLIC.a", "PUBLIC.b", "PUBLIC.c"}));
  EXPECT_NE(GetAnimationResource("walk"), nullptr);
  EXPECT_EQ(manager_->GetPendingCount(), 0);
  Index("<resources><texture filename=\"btn.png\" resname=\"d\"/></resources>", 1);
  // 0x400 is WM_USER itself. RecordPosts would record it, so the empty list shows that nothing was
  // posted, while "d" is built all the same.
  ASSERT_TRUE(BuildResources(window_, 0x400));
  EXPECT_TRUE(Pump().empty());
  EXPECT_NE(Texture("d"), nullptr);
}

TEST_F(TileResourceBuild, ProgressPerItemWithTheWaitingMessageDispatchedInstead) {
  LoadIndex();
  // The first parameter tells the stage: 0 at the start, 1 for progress, 2 at the end. For
  // progress the second holds a counter in the high word and the total in the low one: (1 << 16) |
  // 4 is 0x10004, or 1 of 4. Counter 2 is missing because report 1 was still waiting.
  ASSERT_TRUE(BuildResources(window_, 0x401));
  // Each post waits in the queue when the next item is built, and is
  // dispatched then instead of the next report.
  EXPECT_EQ(Pump(),
            (std::vector<Post>{{0x401, 0, 0}, {0x401, 1, (1 << 16) | 4}, {0x401, 1, (3 << 16) | 4}, {0x401, 2, 0}}));
  EXPECT_NE(GetAnimationResource("walk"), nullptr);
}

TEST_F(TileResourceBuild, AFailedLoadPostsThree) {
  // "bb" sorts between "b" and "c", so a and b are taken before the failure and c comes after it.
  // The extra entry raises the total to 5.
  LoadIndex("<texture filename=\"gone.png\" resname=\"bb\"/>");
  EXPECT_FALSE(BuildResources(window_, 0x401));
  // A failure ends with stage 3 in place of 2, so a window waiting only for 2 would never learn
  // that the build is over.
  EXPECT_EQ(Pump(), (std::vector<Post>{{0x401, 0, 0}, {0x401, 1, (1 << 16) | 5}, {0x401, 3, 0}}));
  EXPECT_TRUE(manager_->PendingTextures().empty());
  EXPECT_EQ(Texture("c"), nullptr) << "after the failed one, dropped";
  // The build stops at the failed texture and does not go on to the animations, which stay pending
  // for a later call.
  EXPECT_EQ(Names(manager_->PendingAnimations()), (Lines{"PUBLIC.walk"})) << "the animations wait";
}

}  // namespace
}  // namespace tilematch::engine
