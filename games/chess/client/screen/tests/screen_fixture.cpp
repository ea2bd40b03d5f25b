/*
 * Builds the two small screens that the chess client tests run on and finds controls in them. The
 * layout texts are joined into one file, from which two hosts each create their own group under a
 * holder in the shell. The finder is then pointed at both hosts, and the game area is added inside
 * the game window's screen. SetUp must have opened the window before BuildScreens is called, and
 * TearDown releases the hosts before the shell goes.
 */
#include "screen_fixture.h"

#include "chess/engine/gui_shell.h"

namespace chess::client::test {

// A null group counts as the empty one. Any name other than "GV" searches the frame first, so a
// key present in both screens gives the frame's control. A host that is not set is skipped, and
// the result is null when nothing matches.
GUI* ScreenFinder::FindControl(const char* group, const char* key) {
  const std::string name = group != nullptr ? group : "";
  if (name == "GV") return gameView != nullptr ? gameView->FindControl(key) : nullptr;
  if (frame != nullptr)
    if (GUI* control = frame->FindControl(key)) return control;
  return gameView != nullptr ? gameView->FindControl(key) : nullptr;
}

// The bar, user list and chat view start with the small layout's values, such as offset -225,36
// and size 210 by 90, although the frame is 1024 wide. The large layout therefore has to change
// them to pass its checks.
std::string FrameScreen() {
  return R"(<GUI Key="KW_FRAMEWORK" Type="Gui" Caption="frame" Size="1024,738">)"
         R"(<GUI Key="MainBack" Type="Gui" Caption="main back" Offset="0,0"/>)"
         R"(<GUI Key="RightBack" Type="Gui" Caption="right back" HorAlign="RIGHT_RIGHT" Offset="0,0"/>)"
         R"(<GUI Key="PanelBar" Type="Gui" Caption="panel bar" HorAlign="RIGHT" Offset="-225,36" EndOffset="-5,-10">)"
         R"(<GUI Key="KW_USER_LIST" Type="Gui" Caption="user list" Offset="0,0" Size="210,90"/>)"
         R"(<GUI Key="KW_CHAT_PANEL_RICH_VIEW" Type="Gui" Caption="chat" Offset="3,270" Size="200,100"/>)"
         R"(</GUI>)"
         R"(<GUI Key="KW_TITLE_BAR_BTN_MAXIMIZE" Type="Button" Caption="max" Res="Game.BtnOK" Offset="900,2"/>)"
         R"(</GUI>)";
}

// The side panels, button row and manual button also start at the small layout's places. The
// settings box and the load button carry Render="0". The order of the nodes matters to tests that
// compare which control lies in front.
std::string GameViewScreen() {
  return R"(<GUI Key="KW_GAME_VIEW" Type="Gui" Caption="game view" Size="800,700">)"
         R"(<GUI Key="KW_GAME_AREA" Type="Gui" Caption="area" Offset="0,0" Size="800,700"/>)"
         R"(<GUI Key="KW_PLAYER_BACK_0" Type="Gui" Caption="side 0" Offset="10,10" Size="180,250">)"
         R"(<GUI Key="ScrollBack_0" Type="Gui" Caption="scroll 0" Offset="0,0" Size="20,20"/></GUI>)"
         R"(<GUI Key="KW_PLAYER_BACK_1" Type="Gui" Caption="side 1" Offset="10,278" Size="180,250">)"
         R"(<GUI Key="ScrollBack_1" Type="Gui" Caption="scroll 1" Offset="0,0" Size="20,20"/></GUI>)"
         R"(<GUI Key="StartClock" Type="Gui" Caption="start clock" Offset="300,300" Size="40,40"/>)"
         R"(<GUI Key="WaitRule" Type="Gui" Caption="wait rule" Offset="300,200" Size="40,40"/>)"
         R"(<GUI Key="MessageBoxSet" Type="MessageBox" Caption="settings" Res="Game.HintPanel" Offset="250,150" Render="0">)"
         R"(<GUI Key="PushBtnSound" Type="PushButton" Caption="sound" Res="Game.BtnOK" Offset="20,40"/>)"
         R"(<GUI Key="PushBtnWndTop" Type="PushButton" Caption="top" Res="Game.BtnOK" Offset="20,80"/>)"
         R"(<GUI Key="PushBtnWndHint" Type="PushButton" Caption="flash" Res="Game.BtnOK" Offset="20,120"/>)"
         R"(<GUI Key="KW_MESSAGE_BOX_OK" Type="Button" Caption="ok" Res="Game.BtnOK" Offset="90,170"/>)"
         R"(</GUI>)"
         R"(<GUI Key="BufferBtns" Type="Buffer" Caption="buttons" VerAlign="BOTTOM_BOTTOM" Offset="38,-35" DisX="-6">)"
         R"(<GUI Key="KW_BTN_REPENT" Type="Button" Caption="take back" Res="Game.BtnOK"/>)"
         R"(<GUI Key="KW_BTN_GIVEUP" Type="Button" Caption="resign" Res="Game.BtnCancel"/>)"
         R"(<GUI Key="KW_BTN_PEACE" Type="Button" Caption="draw" Res="Game.BtnAgree"/>)"
         R"(</GUI>)"
         R"(<GUI Key="KW_BTN_READ_MANUAL" Type="Button" Caption="read" Res="Game.Btn_ManualRead" Offset="97,1"/>)"
         R"(<GUI Key="KW_BTN_LOAD_MANUAL" Type="Button" Caption="load" Res="Game.Btn_ManualSave" Offset="97,1" Render="0"/>)"
         R"(<GUI Key="KW_BTN_START_GAME" Type="Button" Caption="start" Res="Game.BtnOK" Offset="330,380"/>)"
         R"(</GUI>)";
}

void ScreenTest::SetUp() {
  TableTest::SetUp();
  OpenWindow(1024, 738);
}

// The hosts go first, while the shell that holds their controls still exists; the base class then
// takes the shell down.
void ScreenTest::TearDown() {
  viewHost_.reset();
  frameHost_.reset();
  TableTest::TearDown();
}

void ScreenTest::BuildScreens(const std::string& frame, const std::string& game_view) {
  // An XML document has a single root element, so both groups are wrapped in one; each Create call
  // below picks its own by key.
  Write("screens.xml", "<Screens>" + frame + game_view + "</Screens>");
  frameRoot_ = ::chess::engine::test::NewElement("frame root", 1024, 738, nullptr);
  ASSERT_TRUE(shell()->AddChild(frameRoot_, 0, 0));
  viewHolder_ = ::chess::engine::test::NewElement("game window", 800, 700, nullptr);
  ASSERT_TRUE(shell()->AddChild(viewHolder_, 0, 0));
  frameHost_ = std::make_unique<controls::GuiHost>();
  ASSERT_TRUE(frameHost_->Create("screens.xml", "KW_FRAMEWORK", frameRoot_));
  viewHost_ = std::make_unique<controls::GuiHost>();
  ASSERT_TRUE(viewHost_->Create("screens.xml", "KW_GAME_VIEW", viewHolder_));
  // View looks through the finder, so the hosts must be set before the lookup of "KW_GAME_AREA"
  // just below.
  finder_.frame = frameHost_.get();
  finder_.gameView = viewHost_.get();
  GUI* holder = View("KW_GAME_AREA");
  ASSERT_NE(holder, nullptr);
  // The area's parents are then "KW_GAME_AREA", "KW_GAME_VIEW" and viewHolder_. Parts of the chess
  // screen are hung two or three parents up from the area, so this depth must stay as it is.
  area_ = ::chess::engine::test::NewElement("GameArea", 800, 700, nullptr);
  ASSERT_TRUE(holder->AddChild(area_, 0, 0));
}

}  // namespace chess::client::test
