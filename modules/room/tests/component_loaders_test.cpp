// The outside component loaders against a registry of the test's own and a
// video component that notes its registration.
#include "loading/component_loaders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/registry.h"
#include "skin_support.h"

namespace TableRoomOne {
namespace {

namespace fs = std::filesystem;

class ComponentLoaders : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before a test touches the registry, so that its keys land in the temporary folder and
    // each test starts without entries.
    setenv("PLATFORM_REGISTRY", (dir_.path() / "registry").c_str(), 1);
    setenv("ROOM_TEST_REGISTER_LOG", log_.c_str(), 1);
    GetCurrentDirectoryA(MAX_PATH, before_);
    // Modules load by full path only from folders the layer knows.
    platform::AddModuleRoot(ROOM_TEST_VIDEO_DIR);
    // The temporary folder is a root too, because one test loads a library from a folder inside
    // it.
    platform::AddModuleRoot(dir_.path().string());
  }
  // The current directory is not put back here: a test that changes it has to restore it itself.
  void TearDown() override {
    unsetenv("PLATFORM_REGISTRY");
    unsetenv("ROOM_TEST_REGISTER_LOG");
  }
  // Stores the component's default value as if another folder registered it.
  static void RegisterElsewhere(int index, const std::string& value) {
    std::string path = kVideoComponents[index].keyPath;
    // The key path starts with the name of its root, and the part behind the first backslash is
    // the subkey. Whatever is not under HKEY_LOCAL_MACHINE is taken as HKEY_CLASSES_ROOT.
    HKEY root = path.rfind("HKEY_LOCAL_MACHINE", 0) == 0 ? HKEY_LOCAL_MACHINE : HKEY_CLASSES_ROOT;
    std::string subkey = path.substr(path.find('\\') + 1);
    HKEY key = 0;
    // A failing ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // A null name addresses the key's default value. The size includes the terminating zero, as
    // REG_SZ data requires.
    ASSERT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  // A log that was never written reads as "", which is how the tests see that no component was
  // registered.
  std::string Log() const {
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string CurrentDirectory() const {
    char now[MAX_PATH + 1] = {};
    GetCurrentDirectoryA(MAX_PATH, now);
    return now;
  }

  // Must stay above log_, whose initialiser uses the folder: members are initialised in the order
  // they are declared.
  skin_test::TempFolder dir_{"loaders"};
  std::string log_ = (dir_.path() / "register.log").string();
  char before_[MAX_PATH + 1] = {};
  const std::string video_ = platform::ToSystemPath(ROOM_TEST_VIDEO_DIR);
};

TEST_F(ComponentLoaders, OnlyAComponentRegisteredElsewhereIsRegisteredFromTheVideoFolder) {
  const std::string program = GetProgramDirectory(0);
  ASSERT_FALSE(program.empty());
  // The tests append "Video\\..." directly to this path, so it has to end in a backslash.
  EXPECT_EQ(program.back(), '\\');
  // Nothing has been written to the registry yet: a component without an entry counts as
  // registered and is left alone.
  for (const VideoComponent& c : kVideoComponents) EXPECT_EQ(IsComponentRegistered(c.keyPath, c.fileName), 1) << c.fileName;
  RegisterVideoFilters(video_);
  EXPECT_EQ(Log(), "") << "every component is registered: nothing loads";
  EXPECT_EQ(CurrentDirectory(), before_);

  RegisterElsewhere(4, "\\other\\Video\\brVideoSink.ax");  // the test component
  RegisterElsewhere(7, "\\other\\Video\\brVideoEncoder.ax");  // no such file in the folder
  EXPECT_EQ(IsComponentRegistered(kVideoComponents[4].keyPath, kVideoComponents[4].fileName), 0);
  // Exactly: another case is another value.
  RegisterElsewhere(0, program + "video\\brAudioDecoder.ax");
  EXPECT_EQ(IsComponentRegistered(kVideoComponents[0].keyPath, kVideoComponents[0].fileName), 0);
  // The entry matches again only with the program folder, a capital "Video" and the file name, so
  // component 0 drops out of the run below.
  RegisterElsewhere(0, program + "Video\\brAudioDecoder.ax");
  EXPECT_EQ(IsComponentRegistered(kVideoComponents[0].keyPath, kVideoComponents[0].fileName), 1);

  // Components 4 and 7 are now registered elsewhere, but only 4 has a file in the folder. That is
  // why the log gets exactly one line.
  RegisterVideoFilters(video_);
  const std::string log = Log();
  // The component is registered under an .ax name, while the module that loads is the .so file.
  EXPECT_NE(log.find(fs::path(ROOM_TEST_VIDEO_DIR) / "brVideoSink.so"), std::string::npos) << log;
  EXPECT_NE(log.find(std::string(" ") + ROOM_TEST_VIDEO_DIR), std::string::npos) << "run inside the video folder";
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_EQ(CurrentDirectory(), before_) << "restored, with a file missing too";
}

TEST_F(ComponentLoaders, AComponentOfTheCurrentDirectoryIsNeverPickedUp) {
  RegisterElsewhere(4, "\\other\\Video\\brVideoSink.ax");
  // The folder given holds no component; the current directory does.
  const fs::path empty = dir_.path() / "empty";
  fs::create_directories(empty);
  // A load by bare file name could find the component here. The empty log shows that only the
  // given folder is searched.
  SetCurrentDirectoryA(platform::ToSystemPath(ROOM_TEST_VIDEO_DIR).c_str());
  RegisterVideoFilters(platform::ToSystemPath(empty.string()));
  EXPECT_EQ(Log(), "");
  // The current directory belongs to the whole process, so later tests would inherit the change.
  SetCurrentDirectoryA(before_);
}

TEST_F(ComponentLoaders, UtilityLibrariesLoadFromTheGivenFolder) {
  const std::string bin = platform::ToSystemPath(std::string(ROOM_TEST_WORK_DIR) + "/Bin");
  {
    // Kept in a block of its own, so that this object is destroyed before the partial loads below
    // begin.
    UtilityLibraries libraries;
    EXPECT_EQ(libraries.utilPack(), 0u);
    EXPECT_EQ(libraries.Load(bin), 1);
    EXPECT_NE(libraries.utilPack(), 0u);
    EXPECT_NE(libraries.func(), 0u);
    // Unloading also resets both handles to 0, so a stale one can't be mistaken for a loaded
    // library.
    libraries.Unload();
    EXPECT_EQ(libraries.utilPack(), 0u);
    EXPECT_EQ(libraries.func(), 0u);
  }
  // Without QrFunc: QrUtilPack stays loaded and the answer is 0.
  const fs::path alone = dir_.path() / "alone";
  fs::create_directories(alone);
  fs::copy_file(fs::path(ROOM_TEST_WORK_DIR) / "Bin" / "QrUtilPack.so", alone / "QrUtilPack.so");
  UtilityLibraries libraries;
  // The result is 1 only when both libraries load. With 0 one of them may still be held, so a
  // caller has to look at the handles and not at the result alone.
  EXPECT_EQ(libraries.Load(platform::ToSystemPath(alone.string())), 0);
  EXPECT_NE(libraries.utilPack(), 0u);
  EXPECT_EQ(libraries.func(), 0u);
  // Nothing there at all.
  UtilityLibraries none;
  EXPECT_EQ(none.Load(platform::ToSystemPath((dir_.path() / "nothing").string())), 0);
  EXPECT_EQ(none.utilPack(), 0u);
}

}  // namespace
}  // namespace TableRoomOne
