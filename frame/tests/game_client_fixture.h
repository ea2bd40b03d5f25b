// The fixture of the tests that run the test game as a real process on the
// headless desktop: a work tree of its own with the game folder, the game
// peer on 127.0.0.1 (its cues and its recorder, which decodes the game's
// inner messages by field), the start record in the shared store, the game's
// record file and engine log.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "image_fixture.h"
#include "pack_fixture.h"
#include "resource_fixture.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "peers/game_role.h"
#include "peers/peer_server.h"
#include "platform/automation/automation.h"
#include "platform/kernel/process.h"
#include "platform/kernel/slowdown.h"
#include "platform/kernel/sync.h"
#include "platform/user/winuser.h"
#include "protocol/shared_store_client.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/ids.h"
#include "test_support.h"
#include "peers/game_inner.h"

#ifndef FRAME_WORK_DIR
#error FRAME_WORK_DIR names the work tree
#endif
#ifndef FRAME_TABLE_SKIN
#error FRAME_TABLE_SKIN names the folder of the table skin looks
#endif

namespace frame_test {


namespace fs = std::filesystem;
namespace V10 = Protocol::V10;
namespace Seat = Protocol::V10::Game::GameSeat;
namespace automation = platform::automation;

inline std::string WorkDir() {
  const char* work = std::getenv("WORK_DIR");
  return work && *work ? work : FRAME_WORK_DIR;
}

inline const char kFrameworkConfig[] = R"(<?xml version="1.0" encoding="GBK"?>
<Framework>
  <GUI Type="CfgFramework" ID="0">
    <GUI Type="GameArea" ID="9" Offset="10,20" EndOffset="-10,-10"/>
    <GUI Type="Button" ID="601" Keyword="KW_TEST_BUTTON" Caption="测试按钮" Res="FW.Btn" Offset="20,30" Size="40,20"/>
    <GUI Type="EditCtrl" ID="602" Keyword="KW_TEST_EDIT" Caption="测试输入" Offset="20,60" Size="120,16"/>
    <GUI Type="TextCtrl" ID="603" Keyword="KW_CHAT_PANEL_TEXT_CHAT_TO" Caption="对象" Offset="20,80" Size="120,16"/>
  </GUI>
  <GUI Type="CfgFramework" ID="1">
    <GUI Type="GameArea" ID="9" Offset="0,0" Size="300,200"/>
  </GUI>
</Framework>
)";

// A layout of the real panels: the title bar with its buttons, the game
// view, the user list, the chat panel (view, target label, edit, send
// button), the props view with its buttons and one case, an HTML view.
inline const char kPanelFrameworkConfig[] = R"(<?xml version="1.0" encoding="GBK"?>
<Framework>
  <GUI Type="CfgFramework" ID="0">
    <GUI Type="Gui" ID="499" Caption="牌桌背景" Res="FW.Back" Offset="0,0" Size="640,480"/>
    <GUI Type="CfgTitleBar" ID="500" Caption="标题栏" Keyword="KW_TITLE_BAR" Offset="0,0" Size="640,20">
      <GUI Type="Gui" ID="505" Caption="标题背景" Res="FW.Title" Offset="0,0" Size="640,20"/>
      <GUI Type="Button" ID="501" Caption="最大化" Keyword="KW_TITLE_BAR_BTN_MAXIMIZE" Res="FW.BtnMax" Offset="570,2" Size="20,16"/>
      <GUI Type="Button" ID="503" Caption="还原" Keyword="KW_TITLE_BAR_BTN_RESTORE" Res="FW.BtnRestore" Offset="570,2" Size="20,16"/>
      <GUI Type="Button" ID="504" Caption="最小化" Keyword="KW_TITLE_BAR_BTN_MINIMIZE" Res="FW.BtnMin" Offset="545,2" Size="20,16"/>
      <GUI Type="Button" ID="502" Caption="关闭" Keyword="KW_TITLE_BAR_BTN_CLOSE" Res="FW.BtnClose" Offset="600,2" Size="20,16"/>
    </GUI>
    <GUI Type="GameArea" ID="9" Offset="10,30" Size="380,300"/>
    <GUI Type="UserList" ID="520" Caption="玩家列表" Keyword="KW_USER_LIST" Offset="400,30" Size="230,150">
      <Header ResLeft="FW.Head" ResMiddle="FW.Head" ResRight="FW.Head" TextColor="0xFFFFFF00"/>
      <ScrollBar ResHor="FW.BarHor" ResVer="FW.BarVer"/>
      <Item Color="0xFFFFFFFF"/>
    </GUI>
    <GUI Type="RichView" ID="541" Caption="聊天" Keyword="KW_CHAT_PANEL_RICH_VIEW" Offset="400,190" Size="230,200"/>
    <GUI Type="TextCtrl" ID="544" Caption="对象" Keyword="KW_CHAT_PANEL_TEXT_CHAT_TO" Offset="400,395" Size="55,16"/>
    <GUI Type="EditCtrl" ID="542" Caption="聊天输入" Keyword="KW_CHAT_PANEL_EDIT_CTRL" ChatColor="0xFF00FF00" Offset="460,395" Size="120,16"/>
    <GUI Type="Button" ID="543" Caption="发送" Keyword="KW_CHAT_PANEL_BTN_SEND" Res="FW.BtnSend" Offset="590,395" Size="40,16"/>
    <GUI Type="HtmlView" ID="560" Caption="广告" Keyword="KW_HTML_VIEW_AD" Offset="10,440" Size="120,30"/>
    <GUI Type="CfgItemView" ID="550" Caption="道具栏" Keyword="KW_ITEM_VIEW" Offset="10,340" Size="380,100">
      <GUI Type="TextCtrl" ID="1" Caption="元宝" Keyword="KW_ITEM_VIEW_TEXT" Offset="0,0" Size="100,28"/>
      <GUI Type="Button" ID="2" Caption="上页" Keyword="KW_ITEM_VIEW_BTN_PREV" Res="FW.BtnPrev" Offset="200,0" Size="30,20"/>
      <GUI Type="Button" ID="3" Caption="下页" Keyword="KW_ITEM_VIEW_BTN_NEXT" Res="FW.BtnNext" Offset="240,0" Size="30,20"/>
      <GUI Type="Button" ID="4" Caption="刷新" Keyword="KW_ITEM_VIEW_BTN_UPDATE" Res="FW.BtnUpdate" Offset="280,0" Size="30,20"/>
      <GUI Type="CfgItemCase" ID="11" Caption="道具格" Offset="0,40" Size="32,32">
        <GUI Type="Gui" ID="1" Caption="道具图" Keyword="KW_ITEM_CASE_IMG" Size="20,20"/>
        <GUI Type="TextCtrl" ID="2" Caption="道具数" Keyword="KW_ITEM_CASE_COUNT" Offset="0,20" Size="30,12"/>
      </GUI>
    </GUI>
  </GUI>
</Framework>
)";

// The page of the chat view in the game folder.
inline const char kChatViewPage[] = "<html><body id=\"chat\" style=\"background:#ffffff\">";

inline std::string ReadText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The "_New" looks a skinned panel of the table build asks for
// (assets/frame/table): the files under their pack paths, and the index
// lines of their "FW" group.
inline std::vector<std::pair<std::string, std::string>> TableSkinFiles(std::string* index_lines) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* folder : {"pics", "anis"}) {
    for (const auto& entry : fs::directory_iterator(std::string(FRAME_TABLE_SKIN) + "/" + folder)) {
      files.emplace_back(std::string(folder) + "/" + entry.path().filename().string(), ReadText(entry.path().string()));
    }
  }
  const std::string index = ReadText(std::string(FRAME_TABLE_SKIN) + "/Framework.xml");
  const size_t open = index.find('>', index.find("<resources"));
  *index_lines = index.substr(open + 1, index.find("</resources>") - open - 1);
  return files;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) {
    // Engine log lines end with LF CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '\r') line.erase(0, 1);
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// A saved picture as 0xRRGGBB pixels, row by row; empty when unreadable.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
inline Picture LoadPicture(const std::string& path) {
  Picture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) picture.pixels.push_back((rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2]);
  return picture;
}

// The pixel at (x, y) of a saved picture, 0xRRGGBB; -1 when unreadable.
inline long PicturePixel(const std::string& path, int x, int y) {
  const Picture picture = LoadPicture(path);
  if (x >= picture.width || y >= picture.height) return -1;
  return picture.At(x, y);
}

// The pixel at (x, y) of the first frame of a drawn look ("Btn", "Btn_New")
// of a looks folder (FRAME_FIXTURE_LOOKS, FRAME_TABLE_SKIN), read through
// the folder's index and the look's animation; -1 when not found.
inline long LookPixel(const std::string& folder, const std::string& look, int x, int y) {
  const std::string index = ReadText(folder + "/Framework.xml");
  auto file_of = [&](const char* tag, const std::string& name) {
    const std::string open_tag = std::string("<") + tag + " ";
    for (size_t open = index.find(open_tag); open != std::string::npos; open = index.find(open_tag, open + 1)) {
      const std::string line = index.substr(open, index.find('>', open) - open);
      if (line.find("resname=\"" + name + "\"") == std::string::npos) continue;
      const size_t start = line.find("filename=\"") + 10;
      return folder + "/" + line.substr(start, line.find('"', start) - start);
    }
    return std::string();
  };
  const std::string animation = ReadText(file_of("animation", look));
  const size_t texture_at = animation.find("texture=\"FW.");
  const size_t rectangle_at = animation.find("rectangle=\"");
  if (texture_at == std::string::npos || rectangle_at == std::string::npos) return -1;
  const size_t name_at = texture_at + 12;
  const std::string texture = animation.substr(name_at, animation.find('"', name_at) - name_at);
  int frame_x = 0, frame_y = 0;
  if (std::sscanf(animation.c_str() + rectangle_at, "rectangle=\"%d,%d", &frame_x, &frame_y) != 2) return -1;
  const Picture picture = LoadPicture(file_of("texture", texture));
  if (frame_x + x >= picture.width || frame_y + y >= picture.height) return -1;
  return picture.At(frame_x + x, frame_y + y);
}

class GameClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This process keeps the real clock: the fast clock set for the game
    // below must not shorten the test's own waits.
    platform::clock::UseRealClock();
    game_ = (work_ + "/Games/FrameTest");
    fs::create_directories(game_ + "/Res");
    // A work tree of its own: the game loads modules only from there.
    fs::create_directories(work_ + "/Bin");
    fs::create_directories(work_ + "/Modules");
    platform::AddModuleRoot(WorkDir());
    fs::copy_file(program_, game_ + "/FrameTest");
    fs::copy_file(WorkDir() + "/Games/Billiards/PacketKit.so", game_ + "/PacketKit.so");
    fs::copy_file(WorkDir() + "/Shared.so", (work_ + "/Shared.so"));
    WriteFile("Layout.ini", "[LOADWND]\nRESLOADING=Res\\Loading.bmp\n[FRAMEWORKCONFIG]\nFWGroupID=0\n");
    WriteFile("FrameworkConfig.xml", kFrameworkConfig);
    // The looks drawn by assets/tools/frame_fixture_skin.py: the texture and
    // its animations (button, header, scroll bars, title band, backdrop),
    // and the table skin's "_New" looks beside them.
    engine::test::Entries looks;
    for (const auto& file : fs::directory_iterator(FRAME_FIXTURE_LOOKS)) {
      const std::string name = file.path().filename().string();
      if (name != "Framework.xml") looks.emplace_back(name, ReadText(file.path().string()));
    }
    std::string table_skin;
    for (auto& file : TableSkinFiles(&table_skin)) looks.push_back(std::move(file));
    std::sort(looks.begin(), looks.end());
    engine::test::BuildPack(platform::ToSystemPath(game_ + "/Framework.Dat"), "", looks);
    // The video panels' looks are the button's.
    std::string video = "<resources name=\"Video\">";
    for (const char* name : {"VideoBack", "VideoButtonPhoto", "VideoButtonZoom", "VideoButtonClose", "VideoButtonOpen",
                             "VideoButtonRose", "VideoButtonDiamond", "VideoLogo"}) {
      video += std::string("<animation filename=\"Btn.xml\" resname=\"") + name + "\"/>";
    }
    video += "</resources>";
    std::string index = ReadText(std::string(FRAME_FIXTURE_LOOKS) + "/Framework.xml");
    index.insert(index.rfind("</resources>"), table_skin);
    WriteFile("Framework.xml", index + video);
    engine::test::BmpSpec bmp;
    bmp.width = 136, bmp.height = 130;
    const size_t stride = (136 * 3 + 3) / 4 * 4;
    bmp.rows.assign(stride * 130, 0);
    for (int row = 0; row < 130; ++row) {
      for (int col = 0; col < 136; ++col) {
        uint8_t* p = bmp.rows.data() + row * stride + col * 3;
        p[0] = 0x30, p[1] = 0x80, p[2] = 0xE0;  // B, G, R
      }
    }
    WriteFile("Res/Loading.bmp", engine::test::EncodeBmp(bmp));
    record_ = (work_ + "/record.txt");
    ASSERT_EQ(writer_.Load((WorkDir() + "/Bin/Shared.so").c_str()), 1);
  }

  void TearDown() override {
    if (process_.hProcess) {
      if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
    if (writer_.store() && writer_.store()->Find(key_.c_str()) != -1) {
      writer_.store()->Delete(writer_.store()->Find(key_.c_str()));
    }
    if (server_) server_->Stop();
    unsetenv("PLATFORM_CLOCK");
    unsetenv("PLATFORM_ANSWERS");
  }

  // The test game's build; a fixture of another build sets it before SetUp.
  std::string program_ = FRAME_TEST_GAME;

  // The game with the panels, accepted by the peer.
  void StartAccepted(peers::GamePeerConfig config = {}, const std::string& layout = kPanelFrameworkConfig) {
    UsePanelLayout(layout);
    StartPeer(std::move(config));
    Publish();
    Start(key_);
    ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(20)));
  }
  // A player of area 3 joins (or is written again) by inner message 4.
  void Join(uint32_t low, const char* name, uint16_t seat, uint32_t member = 0, uint16_t state = 1) {
    peers::InnerPlayer p;
    p.area_id = 3;
    p.number_id = low;
    p.nickname = name;
    p.seat = seat;
    p.state = state;
    p.member = member;
    PushInner(4, peers::PlayerInfoPayload(p));
  }
  HWND MainWindow() {
    auto main = automation::WaitForWindow(automation::WindowTitled("FrameTest", pid()), 5000);
    EXPECT_TRUE(main) << main.error();
    return main ? main->hwnd : 0;
  }

  // The game runs with the real panels of kPanelFrameworkConfig (or the
  // layout given).
  void UsePanelLayout(const std::string& layout = kPanelFrameworkConfig) {
    WriteFile("FrameworkConfig.xml", layout);
    WriteFile("ChatView.html", kChatViewPage);
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(game_ + "/" + name, std::ios::binary) << bytes;
  }

  void StartPeer(peers::GamePeerConfig config = {}) {
    peers::PeerOptions o;
    cues_ = std::make_shared<peers::RoomCues>();
    o.make_role = [config, cues = cues_] { return std::make_unique<peers::GameRole>(config, cues); };
    server_ = std::make_unique<peers::PeerServer>(o);
    server_->recorder().SetDescriber(peers::DescribeGameMessage);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
    port_ = server_->port();
  }

  // Publishes the start record for the peer (or the given port) under the key.
  void Publish(const char* port_text = nullptr) {
    protocol::LaunchBlock b;
    std::strcpy(b.host, "127.0.0.1");
    std::snprintf(b.port, sizeof b.port, "%s", port_text ? port_text : std::to_string(port_).c_str());
    b.room_id = 12, b.area_id = 3, b.number_id = 1001;
    std::strcpy(b.session, "0123456789abcdef0123456789abcdef-tail");
    writer_.SetLaunchBlock(b);
    ASSERT_EQ(writer_.PublishLaunchBlock(key_.c_str()), 1);
  }

  // Starts "<program> <words>" with the variables; the clock runs `pace`
  // times as fast.
  void Start(const std::string& words, const std::vector<std::string>& variables = {}, double pace = 10) {
    setenv("PLATFORM_CLOCK", ("start=5000000,pace=" + std::to_string(pace)).c_str(), 1);
    setenv("PLATFORM_ANSWERS", "*=ok", 1);
    std::string block;
    for (const std::string& v : variables) block += v + '\0';
    block += "FRAME_TEST_RECORD=" + record_ + '\0';
    block += '\0';
    std::string line = "\"" + game_ + "/FrameTest\"" + (words.empty() ? "" : " " + words);
    std::vector<char> command(line.begin(), line.end());
    command.push_back(0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, block.data(),
                                        game_.c_str(), &startup, &process_);
    ASSERT_TRUE(started);
  }

  bool Ended(DWORD ms = 20000) {
    return WaitForSingleObject(process_.hProcess, platform::testing::Scaled(ms)) == WAIT_OBJECT_0;
  }
  // Ends the running program, for a second start in the same test.
  void EndProgram() {
    TerminateProcess(process_.hProcess, 1);
    Ended();
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
  }

  std::vector<std::string> RecordLines() const { return Lines(ReadText(record_)); }
  bool Recorded(const std::string& line) const {
    for (const std::string& l : RecordLines()) {
      if (l == line) return true;
    }
    return false;
  }
  // Every engine log line of the run (time stamps cut off).
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const auto& entry : fs::directory_iterator(game_)) {
      if (entry.path().extension() != ".log") continue;
      for (std::string line : Lines(ReadText(entry.path().string()))) {
        if (line.size() > 11 && line[0] == '[') line = line.substr(11);
        lines.push_back(line);
      }
    }
    return lines;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& l : LogLines()) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // A box of the run was asked with the caption and text (the game records them).
  bool BoxShown(const std::string& caption, const std::string& text) const {
    return Recorded("box " + caption + ": " + text);
  }
  std::vector<uint16_t> PeerIds() const {
    std::vector<uint16_t> ids;
    for (const peers::Message& m : server_->recorder().Snapshot()) ids.push_back(m.id);
    return ids;
  }
  DWORD pid() const { return process_.dwProcessId; }

  // The peer sends an inner message in 11200 (between the messages it
  // receives).
  void PushInner(uint16_t id, const peers::Bytes& payload) {
    cues_->Push(Seat::CMDT_GAME_TOCLIENT, peers::InnerBody(id, payload));
  }
  // The fields of every inner message the game sent (11201), in order.
  std::vector<std::string> InnerSent() const {
    std::vector<std::string> sent;
    for (const peers::Message& m : server_->recorder().Snapshot()) {
      if (m.id == Seat::CMDT_GAME_TOSERVER) sent.push_back(m.fields);
    }
    return sent;
  }
  // A command for the test game, carried by game message 2000.
  void Command(const std::string& text) { PushInner(2000, peers::Bytes(text.begin(), text.end())); }
  // The first record line that starts with the prefix, once there is one.
  std::string WaitForRecord(const std::string& prefix, DWORD ms = 10000) {
    std::string found;
    automation::WaitUntil(
        [&] {
          for (const std::string& l : RecordLines()) {
            if (l.rfind(prefix, 0) == 0) {
              found = l;
              return true;
            }
          }
          return false;
        },
        prefix, ms);
    return found;
  }
  // Runs a command and gives its record line (which starts with `answer`);
  // earlier lines of that start are dropped first.
  std::string Ask(const std::string& command, const std::string& answer, DWORD ms = 10000) {
    const size_t before = RecordLines().size();
    Command(command);
    std::string found;
    automation::WaitUntil(
        [&] {
          const std::vector<std::string> lines = RecordLines();
          for (size_t i = before; i < lines.size(); ++i) {
            if (lines[i].rfind(answer, 0) == 0) {
              found = lines[i];
              return true;
            }
          }
          return false;
        },
        command, ms);
    return found;
  }

  bool InnerWasSent(const std::string& fields) const {
    for (const std::string& f : InnerSent()) {
      if (f == fields) return true;
    }
    return false;
  }

  const std::string work_ = engine::test::LinuxForm(engine::test::TempFolder("game"));
  std::string game_, record_;
  const std::string key_ = "frame-game-" + std::to_string(GetCurrentProcessId());
  protocol::SharedStoreClient writer_;
  std::unique_ptr<peers::PeerServer> server_;
  std::shared_ptr<peers::RoomCues> cues_;
  uint16_t port_ = 0;
  PROCESS_INFORMATION process_{};
};

}  // namespace frame_test
