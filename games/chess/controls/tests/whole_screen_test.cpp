// One screen of every node type of the library and the application's
// "TestEx": built without a log line, laid out, each key command answered
// once, its picture kept, and every node and control back with the
// factories when it goes.
#include "app_hooks.h"
#include "cards_fixture.h"
#include "chess/controls/card_tile_bindings.h"
#include "chess/controls/gui_host.h"
#include "chess/controls/small_controls.h"
#include "looks.h"
#include "screen_fixture.h"
#include "platform/com/objbase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace chess::controls {
namespace {

using test::Pools;

// The screen's nodes: (type, key, attributes, children).
std::string Node(const char* type, const std::string& key, const std::string& attrs, const std::string& kids = "") {
  // The attributes and children are inserted as they are, so they must already be valid XML. The
  // key is used as the caption too.
  return "<GUI Key=\"" + key + "\" Type=\"" + type + "\" Caption=\"" + key + "\" " + attrs + ">" + kids + "</GUI>";
}

// Screen writes the XML of all nodes as one string, and the test builds it through the host, lays
// it out and sends commands as raw byte records that name their control by key. Results are read
// back both from the return codes and from the controls themselves. The looks and files that the
// nodes refer to are loaded before the build. The pools are checked right after the host destroys
// the screen, while the fixture is still standing.
class WholeScreen : public test::ScreenTest {
 protected:
  void SetUp() override {
    // OLE comes up before the rest of the fixture and goes down after it in TearDown, so browser
    // controls are released while it is still initialised. S_FALSE, the answer on a thread already
    // initialised, would also fail here.
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    ScreenTest::SetUp();
    test::LoadNodeLooks();
    test::LoadSolidLook("Skin.Button", 48, 20, 4, 0x3060A0);
    test::LoadSolidLook("Face.Frames", 32, 32, 2, 0x8080C0);
    // The rich view node names no file of its own, so it opens this default template.
    Write("ChatView.html", "<html><body>");
  }
  void TearDown() override {
    ScreenTest::TearDown();
    OleUninitialize();
  }
  static std::string Screen() {
    std::string aspects;
    // The four parts are told apart by the number at the end of their keys, 0 to 3.
    for (int i = 0; i < 4; ++i) aspects += Node("Gui", "KW_ASPECT_" + std::to_string(i), R"(Size="6,6")");
    std::string cases;
    // The cases are 40 wide and 44 apart, at x = 0 and 44. The image and count keys repeat in
    // both, so they are unique only within their own case.
    for (int i = 0; i < 2; ++i)
      cases += Node("PropCase", "KW_PROP_CASE_" + std::to_string(i), "Size=\"40,40\" Offset=\"" + std::to_string(44 * i) + ",0\"",
                    Node("Gui", "KW_PROP_CASE_IMG", R"(Size="40,40")") + Node("TextCtrl", "KW_PROP_CASE_COUNT", ""));
    // The commands of the test find their controls by these keys, such as "btn", "clock", "south",
    // "north", "rows" and "fx". Renaming a node here means changing the records as well.
    return Node("Gui", "plain", R"(Size="10,10" Offset="790,590")") +
           Node("Button", "btn", R"(Res="Skin.Button" Offset="10,10")") +
           Node("StyleCtrl", "style", R"(Res="Cards.Panel" Size="60,40" Offset="70,10")") +
           Node("TextCtrl", "text", R"(Text="全部控件" Offset="140,14")") +
           Node("EditCtrl", "edit", R"(Size="100,18" Offset="220,12" Text="输入")") +
           Node("ListView", "list", R"(Size="160,80" Offset="330,10" HeadCols="n'N'60")") +
           Node("HtmlView", "web", R"(Size="120,60" Offset="500,10")") +
           Node("RichView", "rich", R"(Size="120,60" Offset="630,10")") +
           Node("TitleBar", "title", R"(Size="200,8" Offset="0,0")") +
           Node("AngleFont", "angle", R"(Res="Clock.Back" Offset="10,100")") +
           Node("BorderFont", "border", R"(Size="80,20" Offset="60,100" Text="描边")") +
           Node("MenuCtrl", "menu", R"(Res="Menu.Back" Size="30,30" Offset="150,100")") +
           Node("Number", "number", R"(Res="Digits" Offset="200,100")") +
           Node("ZoomBack", "zoom", R"(Size="50,40" Offset="240,100")") +
           Node("PushButton", "push", R"(Res="Push" Offset="300,100")") +
           Node("BlogEdit", "blog", R"(Offset="0,400" Render="0")") +
           Node("MovingText", "moving", R"(Offset="330,100")") +
           Node("PlayCard", "south", R"(Size="0,0" Offset="100,460" FlyMode="0")") +
           Node("PlayCard", "north", R"(Size="0,0" Offset="100,180")") +
           Node("TextClock", "textclock", R"(Offset="400,100" Text="时间 ")") +
           Node("Clock", "clock", R"(Res="Clock.Back" ResNum="Clock.Digits" Offset="480,100")") +
           Node("Mah", "mah", R"(Offset="540,100")") +
           Node("HandMah", "handmah", R"(Size="0,0" Offset="540,180")") +
           Node("CombMah", "combmah", R"(Size="0,0" Offset="600,100")") +
           Node("PlayerMah", "playermah", R"(Size="0,0" Offset="650,100" Local="1")") +
           Node("OutMah", "outmah", R"(Size="0,0" Offset="700,100")") +
           Node("WallMah", "wallmah", R"(Size="0,0" Offset="720,100")") +
           Node("ShowingMah", "showingmah", R"(Size="0,0" Offset="740,100")") +
           Node("CombMahList", "meldlist", R"(Size="0,0" Offset="540,300" Render="0")") +
           Node("CardsList", "rows", R"(Res="Cards.Panel" Size="0,0" Offset="20,300")") +
           Node("GuiEx", "fx", R"(Res="Cards.Panel" Size="40,40" Offset="300,300" Fade="1" FadeInFrame="4" FadeOutFrame="4")") +
           Node("MahClock", "mahclock", R"(Res="Clock.Back" Offset="360,300" MaxPlayer="4")",
                aspects + Node("Number", "KW_LEFT_NUM", R"(Res="Digits" Offset="10,4")") +
                    Node("Number", "KW_RIGHT_NUM", R"(Res="Digits" Offset="20,4")")) +
           Node("Buffer", "buffer", R"(Size="0,0" Offset="420,300" DisX="2")",
                Node("Gui", "b1", R"(Size="8,8" UnfixPos="1")") + Node("Gui", "b2", R"(Size="8,8" UnfixPos="1")")) +
           Node("Tip", "tip", R"(Size="60,16" Render="0" ElapseTime="300")", Node("TextCtrl", "KW_TIP_TEXT", "")) +
           Node("MessageBox", "box", R"(Res="Cards.Panel" Size="80,40" Offset="460,300")",
                Node("Button", "KW_MESSAGE_BOX_OK", R"(Res="Cards.CardsListBtnClose")")) +
           Node("PropView", "props", R"(Size="90,60" Offset="560,400" CaseCnt="2")",
                cases + Node("TextCtrl", "KW_PROP_VIEW_TEXT", R"(Offset="0,44")")) +
           Node("PlayerFace", "face", R"(Size="64,64" Offset="680,400" ElapseTime="200")",
                Node("GuiEx", "KW_PF_INFO", R"(Res="Cards.Panel" Render="0")") +
                    Node("Gui", "KW_PF_DEFFACE", R"(Res="Face.Frames")") + Node("ZoomBack", "KW_PF_FACE", R"(Size="32,32")") +
                    Node("TextCtrl", "KW_PF_TEXT_NAME", R"(Offset="0,34" Text="玩家")")) +
           Node("ScrollBar", "bar", R"(Res="Bar.V" Offset="780,200")") + Node("TestEx", "testex", R"(Size="10,10")");
  }
  // The record is taken by value because Execute gets a writable pointer. What a command writes
  // into the copy is dropped, and only the result is returned.
  int Run(uint32_t command, std::vector<uint8_t> record) {
    return host_->Execute(command, record.data(), record.size());
  }
  // The key starts at byte 0 and the zero fill ends it. The size must be greater than the key's
  // length, as the copy does not check it.
  static std::vector<uint8_t> Record(size_t size, const char* key) {
    std::vector<uint8_t> r(size, 0);
    std::memcpy(r.data(), key, std::strlen(key));
    return r;
  }

};

TEST_F(WholeScreen, EveryNodeTypeBuildsAnswersAndGoesBack) {
  Write("screen.xml", R"(<Screens><GUI Key="main" Type="Gui" Caption="main" Size="800,600">)" + Screen() +
                          "</GUI></Screens>");
  // Empties the log, so the lines read further down come from this build and layout.
  TakeLog();
  // The result is kept first, so that a failed build can report its log lines before the assertion
  // ends the test.
  const bool built = host_->Create("screen.xml", "main", root_);
  if (!built)
    for (const std::string& line : TakeLog()) ADD_FAILURE() << line;
  ASSERT_TRUE(built);
  ASSERT_TRUE(host_->Layout());
  // Other log lines are allowed; only those with the binder's mark count as failures. This covers
  // the layout as well as the build.
  for (const std::string& line : TakeLog())
    EXPECT_EQ(line.find("BINDER_LOG]"), std::string::npos) << line;
  // Library types are numbered from 1. The search includes the closing quote, so "Mah" is not
  // satisfied by "MahClock". A type added to the library fails here until the screen has a node
  // for it.
  for (int32_t type = 1; type <= kLibraryTypeCount; ++type)
    EXPECT_NE(std::string(Screen()).find(std::string("Type=\"") + LibraryTypeName(type) + "\""), std::string::npos)
        << "the screen names " << LibraryTypeName(type);

  // The count goes into one byte at count_at and the cards start two bytes after it. For "south"
  // with five cards, byte 64 is 5 and bytes 66 to 70 hold the cards. The record must be long
  // enough for them, as nothing checks it here.
  auto with_cards = [](size_t size, const char* key, size_t count_at, std::vector<uint8_t> cards) {
    std::vector<uint8_t> r = Record(size, key);
    r[count_at] = static_cast<uint8_t>(cards.size());
    std::memcpy(r.data() + count_at + 2, cards.data(), cards.size());
    return r;
  };
  struct Command {
    uint32_t code;
    std::vector<uint8_t> record;
    int result;
  };
  std::vector<uint8_t> start = Record(72, "clock");
  start[68] = 30;
  std::vector<uint8_t> text = Record(1092, "text");
  // Two characters are four bytes in GBK, the text encoding of these sources. The zero fill ends
  // the text.
  std::memcpy(text.data() + 64, "走棋", 4);
  std::vector<uint8_t> move = Record(458, "south");
  // The source's key is at byte 0 and the destination's at 64. Count and card follow at 128 and
  // 130, with the same distance of two as in with_cards: one card, the 3.
  std::memcpy(move.data() + 64, "north", 5);
  move[128] = 1;
  move[130] = 3;
  std::vector<uint8_t> deal = Record(3217, "south");
  // The receiver's key starts at byte 65, right after this byte. The 1 at 577 and the 4 at 593
  // deal the single card 4 to "north".
  deal[64] = 1;
  std::memcpy(deal.data() + 65, "north", 5);
  deal[577] = 1;
  deal[593] = 4;
  std::vector<uint8_t> row = with_cards(458, "rows", 64, {7, 8});
  // The row's text comes at byte 390, well behind its two cards at 66 and 67.
  std::memcpy(row.data() + 390, "对子", 4);
  std::vector<uint8_t> show = Record(68, "fx");
  show[64] = 1;
  // The order matters: "south" needs its five cards before any are selected, moved or dealt, and
  // the clock starts before it is stopped. The move and the deal answer 1, the rest 0.
  const Command commands[] = {
      {kCmdShow, show, 0},
      {kCmdPlayAnimation, Record(76, "btn"), 0},
      {kCmdEnableButton, Record(68, "btn"), 0},
      {kCmdSetText, text, 0},
      {kCmdStartClock, start, 0},
      {kCmdStopClock, Record(68, "clock"), 0},
      {kCmdSetCards, with_cards(390, "south", 64, {1, 2, 3, 4, 5}), 0},
      {kCmdGetCards, Record(390, "south"), 0},
      {kCmdSelectCards, with_cards(390, "south", 64, {2}), 0},
      {kCmdGetSelected, Record(390, "south"), 0},
      {kCmdGetSelectedSpan, Record(390, "south"), 0},
      {kCmdMoveCards, move, 1},
      {kCmdDealCards, deal, 1},
      {kCmdClearRows, Record(64, "rows"), 0},
      {kCmdAddRow, row, 0},
  };
  for (const Command& c : commands) EXPECT_EQ(Run(c.code, c.record), c.result) << c.code;
  // The hand is read only after these frames, so that card movement spread over several frames can
  // finish.
  Frames(30);
  std::vector<uint8_t> north;
  static_cast<uiPlayCards*>(host_->FindControl("north"))->GetCards(&north);
  // The 3 comes from the move and the 4 from the deal, in the order the commands ran.
  EXPECT_EQ(north, (std::vector<uint8_t>{3, 4}));

  auto* mahclock = static_cast<BoundMahClock*>(host_->FindControl("mahclock"));
  mahclock->SetNumber(47);
  // A hidden digit gives -1, which no frame number can equal. In the first style the frame number
  // is the digit itself, so the result can be compared with the digit directly.
  auto digit = [&](const char* key) {
    auto* number = static_cast<uiNumber*>(host_->FindControl(key));
    return number->Digit(0)->IsVisible() ? number->Digit(0)->GetAnimationState()->current : -1;
  };
  // 47 is split over two controls, tens on the left and units on the right, which the host finds
  // by key although they lie inside the clock's node.
  EXPECT_EQ(digit("KW_LEFT_NUM"), 4);
  EXPECT_EQ(digit("KW_RIGHT_NUM"), 7);
  auto* face = static_cast<BoundPlayerFace*>(host_->FindControl("face"));
  // This face has a name text and a default face among its children, so both calls return 1.
  EXPECT_EQ(face->SetNameText("对手"), 1);
  EXPECT_EQ(face->SetDefaultFace(false), 1);
  // The 1 says only that the call reached the face part, not that a picture was loaded.
  EXPECT_EQ(face->SetFaceImage("..\\outside.png"), 1) << "the zoomed background refuses the file itself";
  shell()->Render();
  SavePicture("whole_screen.png");

  // After this the control pointers fetched above are no longer valid. The pools are read before
  // TearDown, so the counts show what Destroy itself gave back.
  ASSERT_TRUE(host_->Destroy());
  EXPECT_EQ(Pools().controlPool->out, 0) << "every control back with its factory";
  EXPECT_EQ(Pools().cfgPool->InUse(), 0u) << "every node back";
}

}  // namespace
}  // namespace chess::controls
