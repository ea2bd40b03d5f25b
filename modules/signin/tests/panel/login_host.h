// The stand-in lobby of the login module's tests: a work tree with the
// assets' global skin and a generated module skin, the host program
// started on the test's desktop, its commands and its record.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/image/image_codecs.h"
#include "platform/automation/automation.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "skin_keys.h"

namespace signin_panel_test {

namespace fs = std::filesystem;
namespace automation = platform::automation;
namespace fs = std::filesystem;
namespace automation = platform::automation;

inline void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline void WritePng(const std::string& path, int width, int height, uint32_t argb) {
  fs::create_directories(fs::path(path).parent_path());
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, argb);
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  engine::WritePngFile(f, pixels.data(), width, width, height, true);
  std::fclose(f);
}

// A work tree: the global skin of the assets, the module's skin with one
// animation per key, BOOT.INI with build = 1 and the area's configuration.
class LoginHost {
 public:
  explicit LoginHost(const std::string& area_ini, bool network = true, const std::string& extra_env = "") {
    engine::test::StartHeadlessDesktop();  // a desktop of the test's own
    static int runs = 0;
    root_ = std::string(SIGNIN_TEST_WORK_DIR) + "/Temp/signin_panel_" + std::to_string(getpid()) + "_" +
            std::to_string(++runs);
    fs::remove_all(root_);
    fs::create_directories(root_ + "/Users");
    WriteFile(Path("BOOT.INI"), "[INSIDE]\r\nbuild=1\r\n");
    fs::create_directories(Path("Skins"));
    fs::copy(std::string(SIGNIN_TEST_ASSETS) + "/skins/Interface", Path("Skins/Interface"), fs::copy_options::recursive);
    WritePng(Path("Skins/SignInPanel/Parts.png"), 400, 160, 0xFF3060A0);
    std::string index = "<?xml version=\"1.0\"?>\n<resources name=\"SignInPanel\">\n"
                        "  <texture filename=\"Parts.png\" resname=\"Parts\"/>\n";
    for (const signin_test::SkinKey& key : signin_test::LoginSkinKeys()) {
      const std::string name = std::string(key.name).substr(std::strlen("SignInPanel."));
      std::string frames = "<animation>";
      for (int i = 0; i < key.frames; ++i) {
        frames += "<aniframe texture=\"SignInPanel.Parts\" rectangle=\"0,0," + std::to_string(key.width) + "," +
                  std::to_string(key.height) + "\" alpha=\"255\"/>";
      }
      WriteFile(Path("Skins/SignInPanel/" + name + ".xml"), frames + "</animation>");
      index += "  <animation filename=\"" + name + ".xml\" resname=\"" + name + "\"/>\n";
    }
    WriteFile(Path("Skins/SignInPanel/Index.xml"), index + "</resources>\n");
    if (!area_ini.empty()) WriteFile(Path("Area/Config/Config.ini"), area_ini);
    fs::create_directories(Path("Area"));

    record_ = Path("record.txt");
    std::string block;
    for (const auto& [name, relative] : {std::pair{"ZK_ENVAR_DIR_WORK", ""}, std::pair{"ZK_ENVAR_DIR_AREA", "/Area"},
                                         std::pair{"ZK_ENVAR_DIR_USER", "/Users"}}) {
      block += std::string(name) + "=" + root_ + relative + '\0';
    }
    for (const char* kept : {"PLATFORM_DESKTOP", "PLATFORM_DISPLAY", "HOME", "LSAN_OPTIONS"}) {
      if (const char* value = getenv(kept)) block += std::string(kept) + "=" + value + '\0';
    }
    block += std::string("PLATFORM_REGISTRY=") + root_ + "/registry" + '\0';
    block += std::string("PLATFORM_PROTECT=") + root_ + "/protect" + '\0';
    block += extra_env;  // further NAME=value entries, each ending in a NUL
    block += '\0';
    std::string command = std::string("\"") + SIGNIN_HOST_PROGRAM + "\" \"" + SIGNIN_TEST_WORK_DIR + "\" \"" + record_ +
                          "\"" + (network ? "" : " --no-network");
    STARTUPINFOA start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, block.data(), nullptr, &start, &info)) return;
    process_ = info.hProcess;
    process_id_ = info.dwProcessId;
    CloseHandle(info.hThread);
    auto window = automation::WaitForWindow(automation::WindowOfClass("LoginHost", process_id_), 20000);
    if (window) host_ = window->hwnd;
  }

  ~LoginHost() {
    if (host_ && IsWindow(host_)) PostMessageA(host_, WM_CLOSE, 0, 0);
    if (process_) {
      if (WaitForSingleObject(process_, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process_, 9);
        WaitForSingleObject(process_, 5000);
      }
      CloseHandle(process_);
    }
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  HWND host() const { return host_; }
  DWORD process_id() const { return process_id_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

  LRESULT Command(const std::string& text) const {
    COPYDATASTRUCT data{1, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
    return SendMessageA(host_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }
  std::vector<std::string> LinesWith(const std::string& prefix) const {
    std::vector<std::string> out;
    std::ifstream in(record_);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
  }
  std::string Last(const std::string& prefix) const {
    const auto lines = LinesWith(prefix);
    return lines.empty() ? "" : lines.back();
  }

 private:
  std::string root_, record_;
  HANDLE process_ = 0;
  DWORD process_id_ = 0;
  HWND host_ = 0;
};

inline const automation::Element* Child(const automation::Description& d, const char* name, int index = 0) {
  const auto all = d.FindAll(automation::ElementQuery{"", name, "", false});
  return static_cast<int>(all.size()) > index ? all[index] : nullptr;
}

inline bool Enabled(HWND window) {
  auto facts = automation::GetWindow(window);
  return facts && facts->enabled;
}

inline bool Visible(HWND window) {
  auto facts = automation::GetWindow(window);
  return facts && facts->visible;
}

inline int Height(HWND window) {
  auto facts = automation::GetWindow(window);
  return facts ? facts->window.bottom - facts->window.top : -1;
}


}  // namespace signin_panel_test
