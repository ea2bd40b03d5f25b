// The frame with the companion stand-in of the work tree: started by its
// path with "-p <window>", it reports its port, relays the link to the
// scripted contacts server of Settings.ini, and ends with the window.
#include "contacts/frame/QrFrameWnd.h"

#include "link_support.h"
#include "skin_support.h"
#include "test_support.h"

#include "outside/start_record.h"
#include "peers/contacts_peer.h"
#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace link_test;

TEST(ContactsCompanionTest, TheStartedCompanionCarriesTheLogin) {
  skin_test::StartDesktop();
  Transport transport;
  ASSERT_TRUE(transport.loaded());
  std::string error;
  peers::contacts::ContactsPeer peer(peers::contacts::ParseScript(
      R"({"steps": [{"expect": 51}, {"send": 52, "fields": [{"u8": 1}]}]})", &error));
  // A work tree of the test's own: the companion of the built tree and a
  // Settings.ini naming the server.
  TempFolder tree;
  std::filesystem::create_directories(tree.path() + "/Games/LumioMain");
  std::filesystem::create_symlink(WorkDir() + "/Games/LumioMain/LumioMain", tree / "Games/LumioMain/LumioMain");
  std::ofstream(tree / "Settings.ini") << "[Contacts]\nServer=127.0.0.1:" << peer.port() << "\n";
  ::SetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", platform::ToSystemPath(tree.path()).c_str());

  const HWND parent = skin_test::MakeRecorder("ContactsCompanionParent", WS_POPUP | WS_VISIBLE, 0, 0, 260, 520);
  auto frame = std::make_unique<contacts::QrFrameWnd>();
  ASSERT_TRUE(frame->Create(RECT{6, 22, 244, 494}, WS_CHILD | WS_VISIBLE, parent));
  frame->LoginViaCompanion("127.0.0.1", 2000, 4242, 7, "tester", {5, 6, 7, 8});
  ASSERT_NE(frame->CompanionProcess(), static_cast<HANDLE>(0));
  ASSERT_TRUE(PumpUntil([&] { return frame->StatusControl().GetText() == "登录失败!"; }, 10000));
  EXPECT_TRUE(peer.Failures().empty());
  EXPECT_EQ(peer.Records()[0], "51 Login user_number=4242 zero=0 user=tester block=5,6,7,8");
  EXPECT_EQ(frame->StatusControl().GetText(), "登录失败!");
  const std::vector<outside::StartRecord> starts = outside::ReadStartRecords("LumioMain");
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts.back().args, (std::vector<std::string>{starts.back().args[0], "-p",
                                                          std::to_string(static_cast<unsigned>(frame->m_hWnd))}));
  // The companion ends once the window is gone.
  const HANDLE companion = ::OpenProcess(SYNCHRONIZE, FALSE, ::GetProcessId(frame->CompanionProcess()));
  frame->DestroyWindow();
  EXPECT_TRUE(PumpUntil([&] { return ::WaitForSingleObject(companion, 0) == WAIT_OBJECT_0; }, 10000));
  ::CloseHandle(companion);
  frame.reset();
  ::DestroyWindow(parent);
  ::SetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", nullptr);
}

}  // namespace
