// The module in a host program of its own, loaded from the work tree as the
// lobby loads it, with the companion stand-in and the scripted contacts
// server named by the host's Settings.ini, driven and seen through the
// desktop automation.
#include "link_support.h"
#include "test_support.h"

#include "outside/start_record.h"
#include "peers/contacts_peer.h"
#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"

#include <filesystem>
#include <fstream>

namespace {

namespace automation = platform::automation;
using namespace link_test;

struct Probe {
  PROCESS_INFORMATION info{};
  ~Probe() {
    if (!info.hProcess) return;
    ::TerminateProcess(info.hProcess, 9);
    ::WaitForSingleObject(info.hProcess, 10000);
    ::CloseHandle(info.hProcess);
  }
};

TEST(ContactHubHost, CompanionLoginShowsTheGroups) {
  std::string error;
  peers::contacts::ContactsPeer peer(peers::contacts::ParseScript(R"({"steps": [
      {"expect": 51},
      {"send": 52, "fields": [{"u8": 0}, {"str": "7.4242"}, {"str": "s"}, {"u8": 0}, {"u32": 5151},
                              {"str": "me"}, {"u8": 0}, {"u8": 0}, {"u32": 0}, {"str": ""}]},
      {"send": 53, "fields": [{"u16": 1}, {"str": "\u540c\u4e8b"}]},
      {"send": 54, "fields": [{"str": "7.1"}, {"str": "\u6211\u7684\u597d\u53cb"}, {"str": "\u5c0f\u660e"}, {"str": ""}]},
      {"send": 54, "fields": [{"str": "7.2"}, {"str": "\u540c\u4e8b"}, {"str": "\u4e3d\u4e3d"}, {"str": ""}]},
      {"send": 56, "fields": [{"str": "7.1"}, {"u8": 5}]},
      {"expect": 57}, {"expect": 55}, {"expect": 81}, {"expect": 76},
      {"pause_ms": 300},
      {"send": 60, "fields": [{"str": "7.1"}, {"u16": 0}, {"str": "hi"}]},
      {"send": 60, "fields": [{"str": "7.1"}, {"u16": 0}, {"str": "again"}]}]})", &error));
  // The host's work tree: the built tree's programs, modules and looks, and
  // a Settings.ini naming the server.
  TempFolder tree;
  for (const char* part : {"Bin", "Modules", "res", "Theme"}) {
    std::filesystem::create_directory_symlink(WorkDir() + "/" + part, tree / part);
  }
  std::filesystem::create_directories(tree / "Games/LumioMain");
  std::filesystem::create_symlink(WorkDir() + "/Games/LumioMain/LumioMain", tree / "Games/LumioMain/LumioMain");
  std::ofstream(tree / "Settings.ini") << "[Contacts]\nServer=127.0.0.1:" << peer.port() << "\n";
  const std::string record = tree / "record.txt";
  ::SetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", platform::ToSystemPath(tree.path()).c_str());

  Probe probe;
  std::string command = std::string("\"") + CONTACTS_HOST_PROBE + "\" \"" + tree.path() + "\" \"" + record + "\" tester";
  STARTUPINFOA start{};
  start.cb = sizeof start;
  ASSERT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                               &probe.info));
  ::CloseHandle(probe.info.hThread);
  ::SetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", nullptr);

  ASSERT_TRUE(peer.WaitForRecords(1, 10000)) << "no login request";
  EXPECT_EQ(peer.Records()[0], "51 Login user_number=4242 zero=0 user=tester block=101,202,303,404");
  const std::vector<outside::StartRecord> starts = outside::ReadStartRecords("LumioMain");
  ASSERT_FALSE(starts.empty());
  ASSERT_EQ(starts.back().args.size(), 3u);
  EXPECT_EQ(starts.back().args[1], "-p");

  auto list = automation::WaitForWindow(automation::WindowTitled("联系人", probe.info.dwProcessId));
  ASSERT_TRUE(list) << list.error();
  ASSERT_TRUE(peer.WaitForRecords(5, 10000));
  const std::vector<std::string> records = peer.Records();
  EXPECT_EQ(records[1].substr(0, 12), "57 SelfInfo ");
  EXPECT_EQ(records[2], "55 Presence presence=5");
  EXPECT_EQ(records[3], "81 SystemMessage user_number=5151 last_id=0");
  EXPECT_EQ(records[4], "76 Skin zero=0 set=1");
  // The list page before the chats arrive (the server waits a moment).
  const std::string folder = tree / "pictures";
  std::filesystem::create_directories(folder);
  auto picture = automation::SavePicture(list->hwnd, folder);
  ASSERT_TRUE(picture) << picture.error();
  std::filesystem::copy_file(*picture, std::filesystem::temp_directory_path() / "contacts_host_list.png",
                             std::filesystem::copy_options::overwrite_existing);
  // Two messages of one contact: one unread contact, reported once.
  ASSERT_DONE(automation::WaitUntil(
      [&] {
        std::ifstream in(record);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        return text.find("2535 1") != std::string::npos;
      },
      "the unread count", 10000));
  std::ifstream in(record);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find("2535 1"), text.rfind("2535 1"));
}

}  // namespace
