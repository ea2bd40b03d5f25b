// Voice and video of the test game against the game peer: the media
// server's details, the SDK stand-in's notices posted through the test
// game's commands, the media id reported to the peer, the video panels and
// the face frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_client_fixture.h"
#include "frame/core/media_messages.h"
#include "peers/game_media_pushes.h"

namespace {

using namespace frame_test;

namespace Stream = Protocol::V10::Game::Game_Room_Stream;

constexpr char kPassword[] = "pw-Secret-77";

// An inner message of 11200: id, size, payload.
peers::Bytes Inner(uint16_t id, const uint8_t* payload, size_t size) {
  peers::Bytes b(4 + size);
  b[0] = static_cast<uint8_t>(id), b[1] = static_cast<uint8_t>(id >> 8);
  b[2] = static_cast<uint8_t>(size), b[3] = static_cast<uint8_t>(size >> 8);
  std::copy(payload, payload + size, b.begin() + 4);
  return b;
}

uint32_t WordAt(const peers::Bytes& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The face frame text: an animation of the fixture's texture.
const char kFaceAnimation[] = "<animation><aniframe texture=\"FW.fw\" rectangle=\"0,0,2,2\" alpha=\"255\"/></animation>";

class MediaTest : public GameClientTest {
 protected:
  void StartGame(std::vector<std::string> variables) {
    commands_ = work_ + "/commands.txt";
    std::ofstream(commands_, std::ios::trunc).close();
    variables.push_back("FRAME_TEST_COMMANDS=" + commands_);
    Start(key_, variables);
    ASSERT_TRUE(server_->recorder().WaitFor(Protocol::V10::CheckAct, std::chrono::seconds(20)));
  }
  // Runs a command in the test game and waits until it ran.
  void Command(const std::string& line) {
    std::ofstream(commands_, std::ios::app) << line << "\n";
    ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("done " + line); }, line, 20000));
  }
  void PushServerInfo(const char* address, uint32_t room) {
    frame::MediaServerInfo info;
    std::strcpy(info.address, address);
    info.port = 8906;
    std::strcpy(info.user_name, "mediauser");
    std::strcpy(info.password, kPassword);
    info.room_id = room;
    uint8_t body[frame::kMediaServerInfoSize];
    frame::EncodeMediaServerInfo(info, body);
    cues_->Push(Seat::CMDT_GAME_TOCLIENT, Inner(frame::kInnerMediaServerInfo, body, sizeof body));
  }
  void PushMediaUserId(uint32_t low, uint32_t media_id) {
    uint8_t body[frame::kMediaUserIdBodySize];
    frame::EncodeMediaUserId({3, low, media_id}, body);
    cues_->Push(Seat::CMDT_GAME_TOCLIENT, Inner(frame::kInnerMediaUserId, body, sizeof body));
  }
  bool WaitRecorded(const std::string& line, int ms = 20000) {
    return static_cast<bool>(automation::WaitUntil([&] { return Recorded(line); }, line, ms));
  }
  // The record's lines from the first one equal to `from`.
  std::vector<std::string> RecordFrom(const std::string& from) const {
    std::vector<std::string> lines = RecordLines(), out;
    bool on = false;
    for (const std::string& l : lines) {
      on = on || l == from;
      if (on && l.rfind("sdk ", 0) == 0) out.push_back(l);
    }
    return out;
  }
  // The inner messages of the client's 11201 with this id.
  std::vector<peers::Bytes> SentInner(uint16_t id) const {
    std::vector<peers::Bytes> out;
    for (const peers::Message& m : server_->recorder().Snapshot()) {
      if (m.id == Seat::CMDT_GAME_TOSERVER && m.body.size() >= 4 && (m.body[0] | (m.body[1] << 8)) == id) {
        out.push_back(m.body);
      }
    }
    return out;
  }

  std::string commands_;
};

TEST_F(MediaTest, ServerInfoConnectsLogsInReportsTheMediaIdAndEntersTheRoom) {
  StartPeer();
  Publish();
  StartGame({"FRAME_TEST_CONNECT_ANSWERED=0"});
  Command("result BRAC_Login 0");
  Command("result BRAC_EnterRoom 0");
  PushServerInfo("10.0.0.7", 4321);
  ASSERT_TRUE(WaitRecorded("sdk BRAC_Connect 10.0.0.7 8906"));
  // The window made at the start is released and a new one set up first.
  const std::vector<std::string> first = RecordFrom("sdk BRAC_LeaveRoom -1");
  ASSERT_GE(first.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 9),
            (std::vector<std::string>{"sdk BRAC_LeaveRoom -1", "sdk BRAC_Logout", "sdk BRAC_Release",
                                      "sdk BRAC_GetSDKVersion", "sdk BRAC_InitSDK 1", "sdk BRAC_SetVideoDataCallBack 1",
                                      "sdk BRAC_SetAudioDataCallBack", "sdk BRAC_SetVolumeChangeCallBack",
                                      "sdk BRAC_Connect 10.0.0.7 8906"}));
  Command("post 1225 1 0");
  ASSERT_TRUE(WaitRecorded("sdk BRAC_Login mediauser 0"));
  EXPECT_TRUE(Logged("连接服务器成功..."));
  EXPECT_TRUE(Logged("Host Name = "));

  Command("post 1226 77 0");
  ASSERT_TRUE(WaitRecorded("sdk BRAC_EnterRoom 4321 0"));
  EXPECT_TRUE(Logged("登录服务器成功，自己的用户编号为：77"));
  std::vector<peers::Bytes> reported;
  ASSERT_TRUE(automation::WaitUntil([&] { return !(reported = SentInner(16)).empty(); }, "message 16", 10000));
  ASSERT_EQ(reported.size(), 1u);
  const peers::Bytes& b = reported[0];
  ASSERT_EQ(b.size(), 4u + 13u);
  EXPECT_EQ(b[2] | (b[3] << 8), 13);
  EXPECT_EQ(WordAt(b, 4), 3u);
  EXPECT_EQ(WordAt(b, 8), 1001u);
  EXPECT_EQ(WordAt(b, 12), 77u);
  EXPECT_EQ(b[16], 0);

  // A second message 15 replaces the window before it connects again.
  const size_t before = RecordLines().size();
  PushServerInfo("10.0.0.8", 4322);
  ASSERT_TRUE(WaitRecorded("sdk BRAC_Connect 10.0.0.8 8906"));
  std::vector<std::string> second;
  const std::vector<std::string> lines = RecordLines();
  for (size_t i = before; i < lines.size(); ++i) {
    if (lines[i].rfind("sdk ", 0) == 0) second.push_back(lines[i]);
  }
  ASSERT_GE(second.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + 5),
            (std::vector<std::string>{"sdk BRAC_LeaveRoom -1", "sdk BRAC_Logout", "sdk BRAC_Release",
                                      "sdk BRAC_GetSDKVersion", "sdk BRAC_InitSDK 1"}));
  EXPECT_EQ(second.back(), "sdk BRAC_Connect 10.0.0.8 8906");

  // Failures are logged; the media password is in no log line.
  Command("post 1226 0 21");
  EXPECT_TRUE(automation::WaitUntil([&] { return Logged("登录服务器失败，出错代码为： 21"); }, "login failure", 10000));
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
  for (const std::string& line : RecordLines()) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
}

TEST_F(MediaTest, WithoutAMediaServerTheGameGoesOn) {
  StartPeer();
  Publish();
  StartGame({});
  PushServerInfo("10.0.0.7", 4321);
  ASSERT_TRUE(automation::WaitUntil([&] { return Logged("2连接服务器失败..."); }, "the failed connect", 20000));
  EXPECT_FALSE(Recorded("sdk BRAC_Login mediauser 0"));
  // The game itself goes on: the game peer still gets its messages.
  Command("player 2002 3 0 Yi");
  ASSERT_TRUE(WaitRecorded("panel 2002 mode 3 shown 0 at 0,0 size 66x101 canvas 0 open 0d close 0e rose 1e "
                           "diamond 1e logo 1 face - name Yi"));
  auto main = automation::WaitForWindow(automation::WindowTitled("FrameTest", pid()), 5000);
  ASSERT_TRUE(main) << main.error();
  PostMessageA(main->hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERLEAVE, std::chrono::seconds(10)));
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(Recorded("run 0"));
}

TEST_F(MediaTest, PanelSizeModesByTheGameViewOrTheWidth) {
  StartPeer();
  Publish();
  struct Case {
    const char* width;
    const char* placement;  // "" no answer
    std::string other;      // the other player's panel
    std::string own;
  };
  const Case cases[] = {
      {"1152", "5,6,0,1", "panel 2002 mode 1 shown 1 at 5,6 size 180x175 canvas 0 open 1d close 0e",
       "panel 1001 mode 1 shown 1 at 5,6 size 180x175 canvas 0 open 1e close 0e"},
      {"1100", "5,6,0,1", "panel 2002 mode 2 shown 1 at 5,6 size 140x145 canvas 0 open 1d close 0e",
       "panel 1001 mode 2 shown 1 at 5,6 size 140x145 canvas 0 open 1e close 0e"},
      {"1000", "5,6,0,1", "panel 2002 mode 3 shown 1 at 5,6 size 66x101 canvas 0 open 0d close 0e",
       "panel 1001 mode 3 shown 1 at 5,6 size 66x101 canvas 0 open 0d close 0e"},
      // The game view's own size mode wins over the width.
      {"1000", "7,8,1,1", "panel 2002 mode 1 shown 1 at 7,8 size 180x175", "panel 1001 mode 1 shown 1 at 7,8"},
      // Without an answer every panel stays hidden.
      {"1152", "", "panel 2002 mode 1 shown 0 at 0,0", "panel 1001 mode 1 shown 0 at 0,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " " + c.placement);
    fs::remove(record_);
    std::vector<std::string> variables = {"FRAME_TEST_SCREEN=1400,1000", std::string("FRAME_TEST_WIDTH=") + c.width,
                                          "FRAME_TEST_HEIGHT=700"};
    if (*c.placement) variables.push_back(std::string("FRAME_TEST_PLACEMENT=") + c.placement);
    StartGame(variables);
    Command("player 2002 3 0 Yi");
    Command("player 1001 3 0 Jia");
    for (const std::string& prefix : {c.other, c.own}) {
      EXPECT_TRUE(automation::WaitUntil(
          [&] {
            for (const std::string& l : RecordLines()) {
              if (l.rfind(prefix, 0) == 0) return true;
            }
            return false;
          },
          prefix, 5000))
          << ReadText(record_);
    }
    EndProgram();
  }
  // A size change lays the panels out again.
  fs::remove(record_);
  StartGame({"FRAME_TEST_SCREEN=1400,1000", "FRAME_TEST_WIDTH=1152", "FRAME_TEST_HEIGHT=700",
             "FRAME_TEST_PLACEMENT=5,6,0,1"});
  Command("player 2002 3 0 Yi");
  ASSERT_TRUE(WaitRecorded("panel 2002 mode 1 shown 1 at 5,6 size 180x175 canvas 0 open 1d close 0e rose 1e "
                           "diamond 1e logo 1 face - name Yi"));
  Command("resize 1000 700");
  EXPECT_TRUE(WaitRecorded("panel 2002 mode 3 shown 1 at 5,6 size 66x101 canvas 0 open 0d close 0e rose 1e "
                           "diamond 1e logo 1 face - name Yi"));
}

TEST_F(MediaTest, FaceFramesCameraStatesAndPanelCommands) {
  StartPeer();
  Publish();
  WriteFile("Layout.ini",
            "[LOADWND]\nRESLOADING=Res\\Loading.bmp\n[FRAMEWORKCONFIG]\nFWGroupID=0\n[VIDEO]\nBtnRose.Render=true\n"
            "BtnDiamond.HorAlign=1\n");
  StartGame({"FRAME_TEST_SCREEN=1400,1000", "FRAME_TEST_WIDTH=1152", "FRAME_TEST_PLACEMENT=5,6,0,1"});
  Command("player 2002 3 0 Yi");
  // "true" is not "TRUE": no rose button.
  ASSERT_TRUE(WaitRecorded("panel 2002 mode 1 shown 1 at 5,6 size 180x175 canvas 0 open 1d close 0e rose 0e "
                           "diamond 1e logo 1 face - name Yi"));

  // The numeric alignment is no alignment: the diamond keeps its x.
  EXPECT_TRUE(WaitRecorded("places 2002 rose 10,133 diamond 0,133 open 150,133 close 150,133 face 10,8 name y 153"));
  // The game's picture stands in for a face frame.
  Command("picture 2002 3 FW.Btn 1");
  EXPECT_TRUE(Recorded("picture 2002 1"));
  EXPECT_TRUE(WaitRecorded("panel 2002 mode 1 shown 1 at 5,6 size 180x175 canvas 0 open 1d close 0e rose 0e "
                           "diamond 1e logo 0 face - name Yi"));
  Command("picture 9999 3 FW.Btn 1");
  EXPECT_TRUE(Recorded("picture 9999 0"));

  // Message 16: the player's media id; its faces are asked for.
  PushMediaUserId(2002, 55);
  std::vector<std::vector<uint32_t>> requests;
  ASSERT_TRUE(automation::WaitUntil(
      [&] {
        requests.clear();
        for (const peers::Message& m : server_->recorder().Snapshot()) {
          if (m.id == Stream::CMDT_GAME_REQPLAYERFACE_FRAME && m.body.size() == 12) {
            requests.push_back({WordAt(m.body, 0), WordAt(m.body, 4), WordAt(m.body, 8)});
          }
        }
        return requests.size() >= 4;
      },
      "the face requests", 10000));
  EXPECT_EQ(requests, (std::vector<std::vector<uint32_t>>{{3, 2002, 8}, {3, 2002, 4}, {3, 2002, 2}, {3, 2002, 1}}));

  // Size code 3 is no face: once a later message 16 is answered, the face
  // is still none.
  peers::PushFaceFrame(*cues_, {0, 0, 3, 2002, 3, kFaceAnimation});
  PushMediaUserId(2002, 55);
  ASSERT_TRUE(automation::WaitUntil(
      [&] {
        size_t n = 0;
        for (const peers::Message& m : server_->recorder().Snapshot()) n += m.id == Stream::CMDT_GAME_REQPLAYERFACE_FRAME;
        return n >= 8;
      },
      "the second face requests", 10000));
  Command("noop");
  std::string last;
  for (const std::string& l : RecordLines()) {
    if (l.rfind("panel 2002", 0) == 0) last = l;
  }
  EXPECT_NE(last.find(" logo 0 face - "), std::string::npos) << last;
  // 8 is the big face of the player's number id.
  peers::PushFaceFrame(*cues_, {0, 0, 3, 2002, 8, kFaceAnimation});
  ASSERT_TRUE(WaitRecorded("panel 2002 mode 1 shown 1 at 5,6 size 180x175 canvas 0 open 1d close 0e rose 0e "
                           "diamond 1e logo 0 face Video.Face_Big_2002 name Yi"));

  // The camera of media user 55 opens: the canvas and the close button.
  Command("post 1235 55 2");
  ASSERT_TRUE(WaitRecorded("sdk BRAC_UserCameraControl 55 1"));
  ASSERT_TRUE(WaitRecorded("panel 2002 mode 1 shown 1 at 5,6 size 180x175 canvas 1 open 0d close 1e rose 0e "
                           "diamond 1e logo 0 face Video.Face_Big_2002 name Yi"));
  // The player closes it (command 2), opens it again (1); rose (3) and
  // diamond (4) reach the gift popup; other commands and players are refused.
  Command("menu 2 2002 3");
  EXPECT_TRUE(Recorded("menu 2 2002 1"));
  EXPECT_TRUE(WaitRecorded("sdk BRAC_UserCameraControl 55 0"));
  EXPECT_TRUE(WaitRecorded("panel 2002 mode 1 shown 1 at 5,6 size 180x175 canvas 0 open 1e close 0e rose 0e "
                           "diamond 1e logo 0 face Video.Face_Big_2002 name Yi"));
  Command("menu 1 2002 3");
  EXPECT_TRUE(Recorded("menu 1 2002 1"));
  Command("menu 3 2002 3");
  EXPECT_TRUE(Recorded("menu 3 2002 1"));
  Command("menu 4 2002 3");
  EXPECT_TRUE(Recorded("menu 4 2002 1"));
  Command("menu 5 2002 3");
  EXPECT_TRUE(Recorded("menu 5 2002 0"));
  Command("menu 1 9999 3");
  EXPECT_TRUE(Recorded("menu 1 9999 0"));
  // Another camera state closes the video.
  Command("post 1235 55 1");
  EXPECT_TRUE(WaitRecorded("panel 2002 mode 1 shown 1 at 5,6 size 180x175 canvas 0 open 1d close 0e rose 0e "
                           "diamond 1e logo 0 face Video.Face_Big_2002 name Yi"));
  // Media user 55 joins the media room and its first frame arrives: the
  // panel shows the video.
  Command("post 1229 55 1");
  Command("frame 55");
  EXPECT_TRUE(WaitRecorded("panel 2002 mode 1 shown 1 at 5,6 size 180x175 canvas 1 open 0d close 1e rose 0e "
                           "diamond 1e logo 0 face Video.Face_Big_2002 name Yi"));
  // The player leaves: its panel goes.
  Command("leave 2002 3");
  EXPECT_TRUE(WaitRecorded("nopanel 2002"));
}

}  // namespace

namespace {

// The 1.0.928.0 build: the camera and video states of a media user reach
// game hook 29 with its player's id.
class TableMediaTest : public MediaTest {
 protected:
  TableMediaTest() { program_ = FRAME_TEST_GAME_PLAIN_LOOP; }
  size_t FaceRequests() const {
    size_t n = 0;
    for (const peers::Message& m : server_->recorder().Snapshot()) n += m.id == Stream::CMDT_GAME_REQPLAYERFACE_FRAME;
    return n;
  }
  std::vector<std::string> MediaStates() const {
    std::vector<std::string> states;
    for (const std::string& l : RecordLines())
      if (l.rfind("mediastate ", 0) == 0) states.push_back(l);
    return states;
  }
  // The camera and video states each build tells its game view, with the
  // player's id: a camera notice, the player menu's close and open, another
  // notice, and the first frame only.
  void PlayCameraSteps() {
    StartPeer();
    Publish();
    StartGame({"FRAME_TEST_SCREEN=1400,1000", "FRAME_TEST_WIDTH=1152", "FRAME_TEST_PLACEMENT=5,6,0,1"});
    Command("player 2002 3 0 Yi");
    PushMediaUserId(2002, 55);
    ASSERT_TRUE(automation::WaitUntil([&] { return FaceRequests() >= 4; }, "the face requests", 10000));
    struct Step {
      const char* command;
      const char* state;  // the hook's call: player id, camera, video
    };
    const Step steps[] = {
        {"post 1235 55 2", "mediastate 2002 3 1 1"},  // 3027: the camera opens
        {"menu 2 2002 3", "mediastate 2002 3 0 0"},   // the player closes it
        {"menu 1 2002 3", "mediastate 2002 3 1 1"},   // and opens it again
        {"post 1235 55 1", "mediastate 2002 3 0 0"},  // 3027: another state
        {"post 1229 55 1", nullptr},
        {"frame 55", "mediastate 2002 3 1 1"},        // the first frame: 3030
        {"frame 55", nullptr},                        // no second 3030
    };
    std::vector<std::string> expected;
    for (const Step& step : steps) {
      Command(step.command);
      if (step.state) expected.push_back(step.state);
      ASSERT_TRUE(automation::WaitUntil([&] { return MediaStates().size() >= expected.size(); }, step.command, 10000));
    }
    Command("noop");
    EXPECT_EQ(MediaStates(), expected);
  }
};

TEST_F(TableMediaTest, CameraAndVideoStatesReachHook29) { PlayCameraSteps(); }

// The 1.0.624.0 build tells them through its hook 26, and its game view is
// told before and after each re-layout (27, 28).
class CoreShellMediaTest : public TableMediaTest {
 protected:
  CoreShellMediaTest() { program_ = FRAME_TEST_GAME_CORE_SHELL; }
};

TEST_F(CoreShellMediaTest, CameraAndVideoStatesReachHook26AndTheRelayoutHooksRun) {
  PlayCameraSteps();
  EXPECT_TRUE(Recorded("relayout before"));
  EXPECT_TRUE(Recorded("relayout after"));
}

}  // namespace
