// The table view and its desks inside a real room panel on the headless
// desktop, with desk layouts written by the test; and the label scripts.
#include <gtest/gtest.h>

#include <map>

#include <cstring>
#include <string>
#include <vector>

#include "desk.h"
#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "lua_wrapper.h"
#include "peers/loopback.h"
#include "platform/display/display.h"
#include "platform/kernel/file.h"
#include "platform/user/winuser.h"
#include "room_host.h"
#include "table_view.h"

namespace room_test {
namespace {

using engine::GUI;
using TableRoomOne::Desk;
using TableRoomOne::PlayerRecord;
using TableRoomOne::TableView;
namespace V10 = Protocol::V10;

// Records what the view passes on.
class Recorder : public engine::GUI {
 public:
  struct Note {
    uint32_t code;
    WPARAM wparam;
    LPARAM lparam;
  };
  // The sender is dropped and the notes keep their arrival order, so a test can check how many
  // came as well as which. It answers 0 to each one.
  LRESULT OnNotify(GUI*, uint32_t code, WPARAM wparam, LPARAM lparam) override {
    notes.push_back({code, wparam, lparam});
    return 0;
  }
  std::vector<Note> notes;
};

// Builds one element of a layout file. With `id` 0 the element takes the next number of a counter
// that lives as long as the process, beginning at 1001, so elements of different layouts don't
// share a generated id. A given id leaves the counter alone.
std::string Ui(const std::string& type, const std::string& name, const std::string& position,
               const std::string& size, const std::string& properties = "", int id = 0) {
  static int next_id = 1000;
  return "<UI Type=\"" + type + "\" Name=\"" + name + "\" ParentName=\"\" ParentID=\"0\" ID=\"" +
         std::to_string(id ? id : ++next_id) + "\" Position=\"" + position + "\" Size=\"" + size + "\">" + properties +
         "</UI>";
}
// Neither argument is escaped, so a quote or an angle bracket in a value would break the XML
// around it.
std::string Prop(const std::string& name, const std::string& value) {
  return "<Property Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

// A desk of `chairs` chairs with every named element; `facing` gives the
// chairs a UserData facing (else none).
std::string DeskLayout(int chairs, bool facing = false, int box_width = 0) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<Layout>";
  xml += Ui("GUI", "Desk", "40,40", "100,100", Prop("Animation", "RoomRes.TestDesk"));
  // At 0 the BoxSize element is left out, as in the layouts these tests write. Standard desks then
  // still measure 210 wide, which the placement and highlight tests count on.
  if (box_width) xml += Ui("GUI", "BoxSize", "0,0", std::to_string(box_width) + ",210", Prop("Render", "0"));
  xml += Ui("TextCtrl", "DeskNum", "80,150", "40,12");
  xml += Ui("GUI", "DeskLock", "90,90", "8,8", Prop("Animation", "RoomRes.TestMark"));
  xml += Ui("TextCtrl", "BaseScore", "10,180", "60,12");
  xml += Ui("TextCtrl", "Charge", "110,180", "60,12");
  // Chairs stand 100 pixels apart, at x 10, 110, 210 and 310. The picture test relies on this step
  // and on the width of 30: it probes one face, the gap 50 further on and the next face at 100.
  for (int n = 0; n < chairs; ++n) {
    const std::string x = std::to_string(10 + n * 100);
    std::string chair = Prop("Animation", "RoomRes.TestChair");
    // Gives chairs 0 to 3 the facings 2, 3, 0 and 1. Chair 0 of a two-chair desk thus gets 2 where
    // the fallback would be 1, which makes the two sources tell apart.
    if (facing) chair += Prop("UserData", std::to_string((n + 2) & 3));
    xml += Ui("GUI", "Chair" + std::to_string(n), x + ",10", "30,30", chair);
    // Both faces lie exactly on their chair, so the tests tell them apart by visibility, not by
    // place.
    for (const char* part : {"NorFace", "PropFace"})
      xml += Ui("GUI", part + std::to_string(n), x + ",10", "30,30", Prop("Animation", "RoomRes.TestFace") + Prop("Capture", "0"));
    for (const char* part : {"MemberFlag", "VideoFlag", "Mobile", "Ready"})
      xml += Ui("GUI", part + std::to_string(n), x + ",45", "8,8", Prop("Animation", "RoomRes.TestMark") + Prop("Capture", "0"));
    xml += Ui("TextCtrl", "Name" + std::to_string(n), x + ",60", "60,12", Prop("TextColor", "-1") + Prop("AutoSize", "0"));
  }
  return xml + "</Layout>";
}

// Fills a table record as the view's UpdateTable takes it: `number` counts from 1, and the label
// script travels in the second text.
V10::TableRecord Table(uint16_t number, uint8_t chairs, uint8_t state = 0, const char* script = "") {
  V10::TableRecord record;
  // Clearing the whole record gives the fields not set below a known value and also supplies the
  // closing zero for the strncpy, which copies at most one byte less than the field holds. A
  // longer script is cut.
  std::memset(&record, 0, sizeof record);
  record.table = number;
  record.chairs = chairs;
  record.state = state;
  std::strncpy(record.texts[1], script, sizeof record.texts[1] - 1);
  return record;
}

// `sex` is the character '0' or '1', not the number. A nickname longer than its field is cut, and
// the cleared record keeps it terminated.
PlayerRecord Player(const char* nickname, uint16_t state, uint8_t seat, uint8_t sex = '1') {
  PlayerRecord record;
  std::memset(&record, 0, sizeof record);
  std::strncpy(record.info.nickname, nickname, sizeof record.info.nickname - 1);
  record.info.state = state;
  record.info.seat = seat;
  record.info.sex = sex;
  return record;
}

// Each test gets its own room panel, and the views it makes hang under that panel's frame. The
// helpers below build on the frame, so a test body runs only if SetUp found both.
class TableViewTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The layouts name their elements by type, so the
  // types are registered before any desk is built.
  static void SetUpTestSuite() {
    QrLib::WidgetBuilder::RegisterDefaultTypes();
    platform::display::Start();  // window pictures
  }
  void SetUp() override {
    panel_ = host_.Open();
    ASSERT_NE(panel_, nullptr);
    frame_ = host_.Attach(panel_);
    ASSERT_NE(frame_, nullptr);
    // The result is dropped on purpose: what opening the room logged should not mix with the lines
    // a test reads later.
    TakeLog();
  }
  // GoogleTest calls this even when an ASSERT in SetUp stopped early, so the panel can still be
  // null here.
  void TearDown() override { host_.Close(panel_); }

  // A view of `width` x `height` under the controller with its notes going
  // to the recorder.
  TableView* MakeView(int32_t width, int32_t height, uint32_t style = TableRoomOne::kDeskStyleStandard) {
    // The style is given before Create and before any desk exists, since it decides the spacing
    // and the kind of desk. The checks are EXPECT because ASSERT can't be used in a function that
    // returns a value.
    auto* view = new TableView;
    view->SetDeskStyle(style);
    EXPECT_TRUE(view->Create("测试桌面", width, height, &recorder_, 0));
    EXPECT_TRUE(frame_->AddChild(view, 0, 0));
    view->SetEventTarget(&recorder_);
    return view;
  }
  // Writes the layout, loads it and then makes the desks, in that order: the count is set for
  // desks whose elements come from the layout loaded before. An empty `layout` stands for the
  // plain DeskLayout of that many chairs.
  TableView* MakeDesks(int tables, int chairs, int32_t width = 724, int32_t height = 300,
                       uint32_t style = TableRoomOne::kDeskStyleStandard, const std::string& layout = "") {
    host_.tree().Write("Desks/Desk" + std::to_string(chairs) + ".xml", layout.empty() ? DeskLayout(chairs) : layout);
    TableView* view = MakeView(width, height, style);
    // The path is a pattern whose %d takes the chair count, so it must match the file written
    // above: 2 chairs give Desks/Desk2.xml.
    view->LoadDeskLayout(chairs, host_.tree().Path("Desks/Desk%d.xml").c_str());
    EXPECT_EQ(view->SetDeskCount(tables, chairs), 1);
    view->ShowAllDesks(1);
    return view;
  }
  // The cast is unchecked, so use it for elements the layout declares as TextCtrl: DeskNum,
  // BaseScore, Charge and the Name boxes. A name that isn't there gives null.
  engine::uiTextCtrl* Text(Desk* desk, const char* name) {
    return static_cast<engine::uiTextCtrl*>(desk->Find(name));
  }

  RoomHost host_;
  TableRoomPanelInterface* panel_ = nullptr;
  TableRoomOne::MainFrame* frame_ = nullptr;
  // Views hold a pointer to this recorder. TearDown closes the panel before the members are
  // destroyed, so the recorder outlives the room it listens to.
  Recorder recorder_;
};

// The container is 700 wide and a desk 210, so three fit. Standard style shares the remaining 70
// between two gaps of 35, giving x 0, 245 and 490. The margin style first keeps 5 free at each
// side, leaving gaps of 30 and x 5, 245 and 485.
TEST_F(TableViewTest, StandardLayoutPlacesDesksInColumnsWithEvenSpacing) {
  struct Case {
    int desks;
    uint32_t style;
    std::vector<POINT> homes;
    int rows;
    int later_count;  // a smaller count given afterwards (0: none)
  };
  const Case cases[] = {
      {5, TableRoomOne::kDeskStyleStandard, {{0, 5}, {245, 5}, {490, 5}, {0, 225}, {245, 225}}, 2, 0},
      {6, TableRoomOne::kDeskStyleStandard, {{0, 5}, {245, 5}, {490, 5}, {0, 225}, {245, 225}, {490, 225}}, 2, 0},
      {4, TableRoomOne::kDeskStyleMargins, {{5, 5}, {245, 5}, {485, 5}, {5, 220}}, 2, 0},
      // The hidden surplus keeps its places: the list is laid out.
      {4, TableRoomOne::kDeskStyleStandard, {{0, 5}, {245, 5}, {490, 5}, {0, 225}}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.desks) + " desks, then " + std::to_string(c.later_count));
    TableView* view = MakeDesks(c.desks, 2, 724, 300, c.style);
    // A smaller count hides desks but does not drop them, which is why the size check below still
    // expects the first count.
    if (c.later_count) { ASSERT_EQ(view->SetDeskCount(c.later_count, 2), 1); }
    ASSERT_EQ(view->container()->GetWidth(), 700);
    ASSERT_EQ(view->desks().size(), static_cast<size_t>(c.desks));
    for (int i = 0; i < c.desks; ++i) {
      EXPECT_EQ(view->desks()[i]->home_x(), c.homes[i].x) << i;
      EXPECT_EQ(view->desks()[i]->home_y(), c.homes[i].y) << i;
    }
    // Rows are 220 apart in standard style and 215 with margins. Two rows therefore make a
    // background of 2 * 220 + 10 = 450 or 2 * 215 + 10 = 440.
    const int gap = c.style == TableRoomOne::kDeskStyleMargins ? 5 : 10;
    EXPECT_EQ(view->background()->GetHeight(), (210 + gap) * c.rows + 10);
    // Takes the view out of the frame so that the next case is laid out without it.
    frame_->RemoveChild(view, TRUE);
  }
}

// Tables count from 1, so of three desks the numbers 1 to 3 are valid. The test tries 0, 65535 and
// the first number past the end, and expects each call to answer null or 0.
TEST_F(TableViewTest, TableNumbersZeroAndNoneNameNoDesk) {
  TableView* view = MakeDesks(3, 2);
  PlayerRecord player = Player("a", 1, 0);
  for (uint16_t table : {uint16_t{0}, uint16_t{65535}, uint16_t{4}}) {
    EXPECT_EQ(view->GetTableRecord(table), nullptr);
    EXPECT_EQ(view->SetChairPlayer(table, 0, &player), 0);
    EXPECT_EQ(view->ShowSeat(table, 0), 0);
    EXPECT_EQ(view->IsTableLocked(table), 0);
  }
  // The last valid number must still be found, or the refusals above would prove nothing.
  EXPECT_NE(view->GetTableRecord(3), nullptr);
}

TEST_F(TableViewTest, FreeSeatSearchWrapsAroundAndMatchesTheWantedCount) {
  TableView* view = MakeDesks(10, 4, 724, 300);
  // All 40 records exist before the first address is handed out and the vector never grows, so
  // those addresses stay good for the whole test. Table 3, chair 1 uses index (3 - 1) * 4 + 1 = 9.
  std::vector<PlayerRecord> players(40, Player("p", 1, 0));
  for (uint16_t t = 1; t <= 10; ++t) {
    view->UpdateTable(t, Table(t, 4));
    for (uint8_t c = 0; c < 4; ++c) view->SetChairPlayer(t, c, &players[(t - 1) * 4 + c]);
  }
  uint16_t table = 0;
  uint8_t chair = 0;
  // With all seats taken the search answers 0 and still writes both outputs: 65535 and 255 replace
  // the zeros they started with.
  EXPECT_EQ(view->FindFreeSeat(&table, &chair, 7, 0), 0);
  EXPECT_EQ(table, 65535);
  EXPECT_EQ(chair, 255);

  // Two tables now have one free chair each. Starting at 7, table 9 comes before table 3 although
  // its number is higher.
  view->SetChairPlayer(3, 1, nullptr);
  view->SetChairPlayer(9, 2, nullptr);
  EXPECT_EQ(view->FindFreeSeat(&table, &chair, 7, 0), 1);
  EXPECT_EQ(table, 9);
  EXPECT_EQ(chair, 2);
  // Filling table 9 again leaves table 3 as the one with a free chair, so the search has to pass
  // table 10 and go on at 1.
  view->SetChairPlayer(9, 2, &players[0]);
  EXPECT_EQ(view->FindFreeSeat(&table, &chair, 7, 0), 1);
  EXPECT_EQ(table, 3);  // 7..10 had nothing, then 1..6

  // Three empty chairs at 7, two at 8: wanted 2 takes 8.
  for (uint8_t c = 0; c < 3; ++c) view->SetChairPlayer(7, c, nullptr);
  // The wanted number must match the free chairs exactly: table 7 comes first but has three, so it
  // is passed over. At table 8 chairs 1 and 2 are free, and the lower one is returned.
  for (uint8_t c = 1; c < 3; ++c) view->SetChairPlayer(8, c, nullptr);
  EXPECT_EQ(view->FindFreeSeat(&table, &chair, 7, 2), 1);
  EXPECT_EQ(table, 8);
  EXPECT_EQ(chair, 1);
  // No table of four chairs can have five free, so this checks that a full round without a match
  // ends and resets the outputs.
  EXPECT_EQ(view->FindFreeSeat(&table, &chair, 7, 5), 0);
  EXPECT_EQ(table, 65535);
  EXPECT_EQ(chair, 255);
}

TEST_F(TableViewTest, WheelScrollsEightyPixelsAndClampsAtTheEnd) {
  TableView* view = MakeDesks(5, 2, 724, 300);
  // Five desks make two rows and a background of 450; 292 of the view's 300 pixels show it,
  // leaving 158 to scroll.
  ASSERT_EQ(view->scroll_bar()->GetRange(), 450 - 292);
  // The second turn would reach 160 and is held at 158.
  for (int expected : {80, 158}) {
    view->desks()[0]->OnMouseWheel(10, 10, FALSE);  // reaches the view through its parents
    EXPECT_EQ(view->scroll_bar()->GetPos(), expected);
    // Desk 3 is the first of the second row, with its home at y 225. It moves up by the scroll
    // position, to 145 and then 67, while its home stays.
    EXPECT_EQ(view->desks()[3]->GetY(), 225 - expected);
  }
}

TEST_F(TableViewTest, RightClickOnTheFreeAreaReportsNoTable) {
  TableView* view = MakeDesks(1, 2, 724, 300);
  (void)view;
  recorder_.notes.clear();
  // A click below and beside the one desk.
  view->container()->OnRButton(600, 280, engine::kButtonDown);
  view->container()->OnRButton(600, 280, engine::kButtonClick);
  // Both halves of the click went in, and they must produce a single note between them.
  ASSERT_EQ(recorder_.notes.size(), 1u);
  EXPECT_EQ(recorder_.notes[0].code, 1049u);
  // The upper 16 bits carry the table and the lower 16 the chair. With no desk under the mouse the
  // table is 65535, the same number that a failed seat search gives, and no element is passed in
  // lparam.
  EXPECT_EQ(recorder_.notes[0].wparam, WPARAM{65535} << 16);
  EXPECT_EQ(recorder_.notes[0].lparam, 0);
}

TEST_F(TableViewTest, DeskMouseNotificationsPassThroughTheView) {
  // The button is inserted just before the closing tag, so the XML stays well formed. The second
  // DeskLayout call supplies only the length; its generated ids differ from the first call's, but
  // the length agrees as long as the ids have the same number of digits.
  const std::string layout = DeskLayout(2).insert(DeskLayout(2).size() - std::string("</Layout>").size(),
                                                  Ui("Button", "StartBtn", "80,100", "20,10", Prop("Animation", "RoomRes.TestChair")));
  TableView* view = MakeDesks(3, 2, 724, 300, TableRoomOne::kDeskStyleStandard, layout);
  Desk* desk = view->desks()[2];
  GUI* chair = desk->Find("Chair1");
  // The third desk is table 3, so table 3 and chair 1 pack into 0x30001.
  const WPARAM where = WPARAM{3} << 16 | 1;
  struct Case {
    uint32_t code;
    WPARAM state;
    uint32_t passed;  // 0: nothing
  };
  // A press and a double click of the left button pass on the same code, 1052, while click and
  // release pass on nothing. Were the click passed too, one action of the user would be reported
  // twice.
  const Case cases[] = {{engine::kNotifyMouseEnter, 0, 1050}, {engine::kNotifyMouseLeave, 0, 1051},
                        {engine::kNotifyLButton, engine::kButtonDown, 1052},
                        {engine::kNotifyLButton, engine::kButtonDoubleClick, 1052},
                        {engine::kNotifyLButton, engine::kButtonClick, 0}, {engine::kNotifyLButton, engine::kButtonUp, 0},
                        {engine::kNotifyRButton, engine::kButtonDown, 1053}, {engine::kNotifyRButton, engine::kButtonClick, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code * 10 + c.state);
    recorder_.notes.clear();
    // Calls the desk directly, as if its chair had notified it, so the test depends on neither
    // mouse position nor message loop.
    desk->OnNotify(chair, c.code, c.state, 0);
    if (!c.passed) {
      EXPECT_TRUE(recorder_.notes.empty());
      continue;
    }
    ASSERT_EQ(recorder_.notes.size(), 1u);
    EXPECT_EQ(recorder_.notes[0].code, c.passed);
    EXPECT_EQ(recorder_.notes[0].wparam, where);
    EXPECT_EQ(recorder_.notes[0].lparam, reinterpret_cast<LPARAM>(chair));
  }
  recorder_.notes.clear();
  // Presses on the desk itself have codes of their own, 1048 left and 1049 right, and the chair
  // half of wparam stays 0: table 3 gives 0x30000.
  desk->OnLButton(5, 5, engine::kButtonDown);
  desk->OnRButton(5, 5, engine::kButtonDown);
  ASSERT_EQ(recorder_.notes.size(), 2u);
  EXPECT_EQ(recorder_.notes[0].code, 1048u);
  EXPECT_EQ(recorder_.notes[1].code, 1049u);
  EXPECT_EQ(recorder_.notes[1].wparam, WPARAM{3} << 16);
  // The start button hides itself; the view does not pass 1056 on.
  recorder_.notes.clear();
  GUI* start = desk->Find("StartBtn");
  ASSERT_NE(start, nullptr);
  static_cast<engine::uiButton*>(start)->Click();
  EXPECT_FALSE(start->IsVisible());
  EXPECT_TRUE(recorder_.notes.empty());
}

// One highlight serves the whole view and moves from desk to desk by changing its parent.
TEST_F(TableViewTest, TheHighlightSitsOnItsDeskOrIsParked) {
  TableView* view = MakeDesks(2, 2);
  TableRoomOne::uiDeskCase* highlight = view->highlight();
  view->HighlightDesk(2, 0);
  EXPECT_EQ(highlight->GetParent(), view->FindDesk(2));
  EXPECT_TRUE(highlight->IsVisible());
  EXPECT_EQ(highlight->GetWidth(), 210);
  EXPECT_TRUE(highlight->IsStretched());  // its 100 x 100 look drawn over the whole desk
  // A second argument of 1 still moves the highlight to the desk but hides it, so the parent and
  // the visibility are checked separately.
  view->HighlightDesk(1, 1);
  EXPECT_EQ(highlight->GetParent(), view->FindDesk(1));
  EXPECT_FALSE(highlight->IsVisible());
  // Clearing hands the highlight back to the view, so no desk keeps it as a child.
  view->ClearDeskHighlight();
  EXPECT_EQ(highlight->GetParent(), view);
  EXPECT_FALSE(highlight->IsVisible());
}

// The flash loses 10 pixels of width a frame: 200 - 16 * 10 = 40 after sixteen frames, still
// visible, and the seventeenth hides it.
TEST_F(TableViewTest, SeatFlashStartsAtTwoHundredAndEndsAfterSeventeenFrames) {
  TableView* view = MakeDesks(2, 2);
  ASSERT_EQ(view->ShowSeat(2, 1), 1);
  TableRoomOne::uiDeskCase* flash = view->seat_flash();
  EXPECT_TRUE(flash->IsVisible());
  EXPECT_EQ(flash->GetWidth(), 200);
  EXPECT_EQ(flash->GetHeight(), 200);
  EXPECT_TRUE(flash->IsStretched());  // the look shrinks with the frame
  // The frames are driven by hand, so the result does not depend on timing.
  for (int frame = 1; frame <= 16; ++frame) flash->OnUpdate(0);
  EXPECT_TRUE(flash->IsVisible());
  EXPECT_EQ(flash->GetWidth(), 40);
  flash->OnUpdate(0);
  EXPECT_FALSE(flash->IsVisible());
}

// Both loads fail, but only the first may leave a line. Because the limit holds for the process, a
// test that runs earlier and also fails to load a layout would use up that line and make this one
// fail.
TEST_F(TableViewTest, AMissingLayoutIsLoggedOncePerProcess) {
  TableView* view = MakeView(724, 300);
  const std::string missing = host_.tree().Path("Desks/None%d.xml");
  EXPECT_EQ(view->LoadDeskLayout(3, missing.c_str()), 0);
  // A failed load does not stop the desks from being made, so code that works on a desk must cope
  // with elements that aren't there.
  EXPECT_EQ(view->SetDeskCount(2, 3), 1);  // desks without elements
  EXPECT_EQ(view->LoadDeskLayout(4, missing.c_str()), 0);
  const std::string log = TakeLog();
  const std::string line = "加载桌子资源错误: " + host_.tree().Path("Desks/None3.xml");
  EXPECT_NE(log.find(line), std::string::npos) << log;
  EXPECT_EQ(log.find("None4"), std::string::npos);
}

TEST_F(TableViewTest, DeskChairsFacesNamesAndMarks) {
  TableView* view = MakeDesks(1, 2);
  Desk* desk = view->desks()[0];
  // Chairs without UserData face 1 and 3.
  EXPECT_EQ(desk->Find("Chair0")->GetFrameIndex(), 1);
  EXPECT_EQ(desk->Find("Chair1")->GetFrameIndex(), 3);
  EXPECT_EQ(desk->FaceFrame(2, 1, 4, 1, 2), 47);

  // The table state picks the desk's picture: state 2 shows frame 1, and state 1 goes back to
  // frame 0.
  view->UpdateTable(1, Table(1, 2, 2));
  EXPECT_EQ(desk->Find("Desk")->GetFrameIndex(), 1);
  EXPECT_EQ(std::string(Text(desk, "DeskNum")->GetText()), "- 1 -");
  view->UpdateTable(1, Table(1, 2, 1));
  EXPECT_EQ(desk->Find("Desk")->GetFrameIndex(), 0);

  // Twelve letters are too long for the name box and come out as the first seven with three dots.
  PlayerRecord mobile = Player("abcdefghijkl", 1, 0);
  mobile.info.word_d = 1100;  // mobile kind
  mobile.info.member_type = 1;
  view->SetChairPlayer(1, 0, &mobile);
  EXPECT_EQ(std::string(Text(desk, "Name0")->GetText()), "abcdefg...");
  EXPECT_TRUE(desk->Find("Mobile0")->IsVisible());
  EXPECT_EQ(desk->Find("Mobile0")->GetFrameIndex(), 1);
  EXPECT_TRUE(desk->Find("MemberFlag0")->IsVisible());
  EXPECT_EQ(desk->Find("MemberFlag0")->GetFrameIndex(), 8);
  // A null player empties the chair: the marks and the name set just before must be hidden again.
  view->SetChairPlayer(1, 0, nullptr);
  EXPECT_FALSE(desk->Find("Mobile0")->IsVisible());
  EXPECT_FALSE(desk->Find("Name0")->IsVisible());

  // A head id below the dress-up faces still gives a frame of the strip.
  PlayerRecord dressed = Player("x", 4, 1, '0');
  dressed.info.word_a = 5000;
  view->SetChairPlayer(1, 1, &dressed);
  GUI* face = desk->Find("PropFace1");
  EXPECT_TRUE(face->IsVisible());
  // The exact frame depends on how many the strip has, so the test checks the range. The dress-up
  // face and the normal face exclude each other.
  EXPECT_GE(face->GetFrameIndex(), 0);
  EXPECT_LT(face->GetFrameIndex(), face->GetFrameCount());
  EXPECT_FALSE(desk->Find("NorFace1")->IsVisible());

  // Room mode 200: the name is transparent, the marks stay hidden.
  V10::RoomInfoRecord room;
  std::memset(&room, 0, sizeof room);
  room.mode = 200;
  view->SetRoomInfo(room);
  // This player has a member type and a camera, which would otherwise call for marks. That makes
  // their absence below an effect of the room mode.
  PlayerRecord member = Player("member", 1, 0);
  member.info.member_type = 2;
  member.info.word_c = 1;  // camera
  view->SetChairPlayer(1, 0, &member);
  // The top byte of the colour is its alpha, and 0 there means fully transparent. The room info
  // was set before the player, so the mode is already known when the chair is filled.
  EXPECT_EQ(Text(desk, "Name0")->record()->color >> 24, 0u);
  EXPECT_FALSE(desk->Find("MemberFlag0")->IsVisible());
  EXPECT_FALSE(desk->Find("VideoFlag0")->IsVisible());
}

// Chair 0 is the one that decides: it shows 2 from UserData, where it would show 1 without. Chair
// 1 gives 3 either way.
TEST_F(TableViewTest, ChairFacingComesFromUserDataWhenGiven) {
  TableView* view = MakeDesks(1, 2, 724, 300, TableRoomOne::kDeskStyleStandard, DeskLayout(2, true));
  Desk* desk = view->desks()[0];
  EXPECT_EQ(desk->Find("Chair0")->GetFrameIndex(), 2);
  EXPECT_EQ(desk->Find("Chair1")->GetFrameIndex(), 3);
}

TEST_F(TableViewTest, ADeskWithTwoSeatedPlayersIsSavedAsAPicture) {
  const HWND panel_window = panel_->GetWindow();
  // The panel is made larger than the 260 x 260 view, so the whole desk falls inside the picture.
  MoveWindow(panel_window, 0, 0, 400, 300, TRUE);
  TableView* view = MakeDesks(1, 2, 260, 260);
  view->UpdateTable(1, Table(1, 2, 1));
  PlayerRecord first = Player("first", 1, 0, '1');
  PlayerRecord second = Player("second", 4, 1, '0');
  view->SetChairPlayer(1, 0, &first);
  view->SetChairPlayer(1, 1, &second);
  // Lets the message loop run for a while so that the window is painted before its pixels are
  // read.
  outside_test::PumpFor(300);
  const std::string picture = std::string(ROOM_TEST_PICTURES) + "/desk_two_players.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(host_.window(), picture));
  const auto surface = platform::display::WindowSurface(panel_window);
  ASSERT_NE(surface, nullptr);
  // Shell coordinates of the panel to the picture of the host window.
  POINT client{0, 0};
  ClientToScreen(panel_window, &client);
  RECT top{};
  GetWindowRect(host_.window(), &top);
  Desk* desk = view->desks()[0];
  GUI* face = desk->Find("NorFace0");
  // Takes the panel's offset inside the host window, adds the face's own position and goes 2
  // pixels in from the corner, so that the probe isn't on the edge.
  const int x = client.x - top.left + face->GetScreenX() + 2, y = client.y - top.top + face->GetScreenY() + 2;
  // The mask drops the alpha byte, leaving the colour alone to be compared.
  EXPECT_EQ(surface->GetPixel(x, y) & 0xFFFFFF, 0x806040u) << std::hex << surface->GetPixel(x, y);
  EXPECT_EQ(surface->GetPixel(x + 100, y) & 0xFFFFFF, 0x806040u);
  // Face 0 covers x 10 to 39 of the desk and face 1 starts at 110, so the probe at 62 hits
  // neither. At y 12 it is also above the desk element, which starts at 40.
  EXPECT_EQ(surface->GetPixel(x + 50, y) & 0xFFFFFF, 0x204060u);  // the background between them
}

// A video desk takes its face from the sex alone, '0' giving frame 0 and '1' frame 1, and shows
// the ready mark in state 4. Member type, camera and head id are set here to prove that they
// change nothing.
TEST_F(TableViewTest, VideoDesksShowSexFacesReadyMarksAndWhiteLabels) {
  TableView* view = MakeDesks(2, 2, 724, 300, TableRoomOne::kDeskStyleVideo);
  ASSERT_TRUE(view->desks()[0]->IsKindOf(&TableRoomOne::VideoDesk::kTypeInfo));
  EXPECT_EQ(view->desks()[0]->GetWidth(), 150);
  Desk* desk = view->desks()[1];
  PlayerRecord player = Player("video", 4, 0, '0');
  player.info.member_type = 2;
  player.info.word_c = 1;
  player.info.word_a = 10020;  // no dress-up face at a video desk
  view->SetChairPlayer(2, 0, &player);
  EXPECT_EQ(desk->Find("NorFace0")->GetFrameIndex(), 0);
  EXPECT_TRUE(desk->Find("Ready0")->IsVisible());
  EXPECT_FALSE(desk->Find("MemberFlag0")->IsVisible());
  EXPECT_FALSE(desk->Find("VideoFlag0")->IsVisible());
  EXPECT_EQ(Text(desk, "Name0")->record()->alignH, 0);
  // The changed record is handed in again for the same chair, and the desk must replace both the
  // face and the ready mark.
  player.info.state = 2;
  player.info.sex = '1';
  view->SetChairPlayer(2, 0, &player);
  EXPECT_EQ(desk->Find("NorFace0")->GetFrameIndex(), 1);
  EXPECT_FALSE(desk->Find("Ready0")->IsVisible());
  view->UpdateTable(2, Table(2, 2, 2, "TypeScore = 50"));
  EXPECT_TRUE(desk->Find("Ready0")->IsVisible() == FALSE);
  EXPECT_EQ(Text(desk, "BaseScore")->record()->color, TableRoomOne::kVideoDeskLabelColour);
  view->SetChairPlayer(2, 0, nullptr);
  EXPECT_FALSE(desk->Find("NorFace0")->IsVisible());
  EXPECT_FALSE(desk->Find("Ready0")->IsVisible());
}

// The default desk layouts name only looks of the default room skin and
// give every chair its facing.
TEST(DeskAssets, LayoutsUseTheSkinsLooks) {
  std::string index;
  ASSERT_TRUE(platform::ReadWholeFile(std::string(ROOM_TEST_ASSETS) + "/skins/TableRoom/Index.xml", &index));
  for (int chairs : {2, 3, 4}) {
    SCOPED_TRACE(chairs);
    QrLib::WidgetLayout layout;
    ASSERT_TRUE(layout.LoadFile(std::string(ROOM_TEST_ASSETS) + "/room/theme/default/0/chair" + std::to_string(chairs) +
                                ".layout"));
    int chair_count = 0;
    for (const auto& desc : layout.Descs()) {
      const std::string& look = desc->GetProperty("Animation");
      if (!look.empty()) {
        // The prefix check is an ASSERT because the next line cuts off its 8 characters without
        // looking.
        ASSERT_EQ(look.rfind("RoomRes.", 0), 0u) << look;
        // The quotes are part of the text searched for, so a look whose name is merely the
        // beginning of another one does not count as found.
        EXPECT_NE(index.find("resname=\"" + look.substr(8) + "\""), std::string::npos) << look;
      }
      if (desc->name.rfind("Chair", 0) == 0) {
        ++chair_count;
        EXPECT_FALSE(desc->GetProperty("UserData").empty()) << desc->name;
      }
    }
    // Catches a layout saved under the wrong chair count, for which the facing check above would
    // still pass.
    EXPECT_EQ(chair_count, chairs);
  }
}

// Every chair's name box in the default desk layouts of each style lies
// under its chair inside the desk's box, so a desk at the room's left edge
// shows the whole name.
TEST(DeskAssets, ChairNamesStayInsideTheDesk) {
  for (int style : {0, 1, 2}) {
    for (int chairs : {2, 3, 4}) {
      SCOPED_TRACE("style " + std::to_string(style) + ", chairs " + std::to_string(chairs));
      QrLib::WidgetLayout layout;
      ASSERT_TRUE(layout.LoadFile(std::string(ROOM_TEST_ASSETS) + "/room/theme/default/" + std::to_string(style) +
                                  "/chair" + std::to_string(chairs) + ".layout"));
      int32_t box = 0;
      // The pointers belong to `layout`, which lives as long as the map does. If a name appears
      // twice, the later element wins.
      std::map<std::string, const QrLib::WidgetDesc*> by_name;
      for (const auto& desc : layout.Descs()) {
        by_name[desc->name] = desc.get();
        if (desc->name == "BoxSize") box = desc->width;
      }
      // The box stays 0 when the layout has no BoxSize, so this also checks that the element is
      // there.
      ASSERT_GT(box, 0);
      for (int n = 0; n < chairs; ++n) {
        // Looking up an unknown name in the map adds a null entry, which the ASSERT below turns
        // into a failure before it is used.
        const QrLib::WidgetDesc* name = by_name["Name" + std::to_string(n)];
        const QrLib::WidgetDesc* chair = by_name["Chair" + std::to_string(n)];
        ASSERT_TRUE(name && chair) << n;
        EXPECT_GE(name->x, 0) << name->name;
        if (style != 2) {  // the narrow style presses the places together
          EXPECT_LE(name->x + name->width, box) << name->name;
          // Compares the centres, doubled to avoid losing half pixels. A chair at 30 with width 30
          // gives 90, and so does a name at 15 with width 60.
          EXPECT_EQ(name->x * 2 + name->width, chair->x * 2 + chair->width) << name->name << " not under its chair";
        }
      }
    }
  }
}

// One rule script and the label texts expected from it. A null text means that the label must be
// hidden, which is not the same as an empty one.
struct LabelCase {
  const char* script;
  const char* score;   // nullptr: hidden
  const char* charge;  // nullptr: hidden
};

// Scores up to 9999 are checked in full, while 12345 is shortened to 1.2万. A value that is no
// number hides its label just like one that isn't set.
TEST_F(TableViewTest, LabelScriptsSetTheScoreAndFeeTexts) {
  TableView* view = MakeDesks(1, 2);
  Desk* desk = view->desks()[0];
  // Kept in a variable of its own because the table below stores only the pointer from c_str().
  const std::string truncated = "底:" + std::to_string(static_cast<int>(123.7));
  const LabelCase cases[] = {
      {"TypeScore = 9999", "底:9999", nullptr},
      {"TypeScore = 12345 TypeCharge = 20", "底:1.2万", "费:20"},
      {"TypeScore = 15000", "底:1.5万", nullptr},
      {"TypeScore = -5", "底:-5", nullptr},
      {"TypeScore = 123.7", truncated.c_str(), nullptr},
      {"TypeCharge = 3", nullptr, "费:3"},
      {"TypeScore = 'text'", nullptr, nullptr},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.script);
    // All cases use the same desk, so a label left over from the case before would show: the
    // script with only a charge must also take away the earlier score.
    desk->SetRuleScript(c.script);
    GUI* score = desk->Find("BaseScore");
    GUI* charge = desk->Find("Charge");
    EXPECT_EQ(score->IsVisible() != 0, c.score != nullptr);
    EXPECT_EQ(charge->IsVisible() != 0, c.charge != nullptr);
    if (c.score) { EXPECT_EQ(std::string(Text(desk, "BaseScore")->GetText()), c.score); }
    if (c.charge) { EXPECT_EQ(std::string(Text(desk, "Charge")->GetText()), c.charge); }
    if (c.score) { EXPECT_EQ(Text(desk, "BaseScore")->record()->color, TableRoomOne::kDeskLabelColour); }
  }
}

TEST_F(TableViewTest, FailingAndEscapingScriptsHideBothLabels) {
  TableView* view = MakeDesks(1, 2);
  Desk* desk = view->desks()[0];
  // Most of these set TypeScore before they fail, so a desk that read the globals despite the
  // error would show a label. The endless loop can end only through the instruction budget, and
  // the 64 MiB string is larger than the default memory limit of 16 MiB.
  const char* const scripts[] = {
      "TypeScore = = 1",
      "os.execute('touch /tmp/x') TypeScore = 1",
      "io.open('/etc/passwd') TypeScore = 1",
      "TypeScore = 1 load(string.dump(function() end))()",
      "TypeScore = 1 loadstring('\\27LuaQ')()",
      "\x1bLuaQ",
      "TypeScore = 1 dofile('/etc/passwd')",
      "TypeScore = 1 while true do end",
      "TypeScore = 1 local s = string.rep('x', 64 * 1024 * 1024)",
      "TypeScore = 1 local t = {} for i = 1, 1e8 do t[i] = i end",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    // Shows both labels first, so that finding them hidden afterwards is the work of the failing
    // script and not left from the round before.
    desk->SetRuleScript("TypeScore = 1 TypeCharge = 1");
    ASSERT_TRUE(desk->Find("BaseScore")->IsVisible());
    testing::internal::CaptureStdout();
    desk->SetRuleScript(script);
    const std::string out = testing::internal::GetCapturedStdout();
    // The error text must stand at the very beginning of the output, so nothing may be printed
    // ahead of it.
    EXPECT_EQ(out.rfind("CLuaWrapper::DoString return Err:", 0), 0u) << out;
    EXPECT_FALSE(desk->Find("BaseScore")->IsVisible());
    EXPECT_FALSE(desk->Find("Charge")->IsVisible());
  }
}

// A missing entry, a negative number and a number followed by other characters all fall back to
// the default: 12x is refused as a whole, not read as 12.
TEST(LuaWrapper, LimitsComeFromTheSettingsFile) {
  FixtureTree tree;
  const struct {
    const char* section;
    uint64_t instructions;
    size_t memory;
  } cases[] = {
      {"", 10000000, 16u << 20},
      {"[LuaScript]\r\nInstructionBudget=5000\r\nMemoryBytes=1048576\r\n", 5000, 1u << 20},
      {"[LuaScript]\r\nInstructionBudget=-5\r\nMemoryBytes=12x\r\n", 10000000, 16u << 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    tree.Write("Settings.ini", c.section);
    const TableRoomOne::LuaLimits limits = TableRoomOne::ReadScriptLimits(tree.Path("Settings.ini"));
    EXPECT_EQ(limits.instructions, c.instructions);
    EXPECT_EQ(limits.memory, c.memory);
  }
  // A file that doesn't exist gives the default too, so the settings are optional.
  EXPECT_EQ(TableRoomOne::ReadScriptLimits(tree.Path("None.ini")).instructions, 10000000u);
}

// The loop runs 200000 rounds of more than one instruction each: far below the default of 10000000
// and far above the 10000 set later.
TEST(LuaWrapper, TheBudgetSettingLimitsALoopThatFitsTheDefault) {
  // The limits are shared by the whole process, so they are kept here and put back at the end.
  const TableRoomOne::LuaLimits saved = TableRoomOne::ScriptLimits();
  const char* loop = "local n = 0 for i = 1, 200000 do n = n + i end TypeScore = 1";
  {
    TableRoomOne::CLuaWrapper lua;
    EXPECT_TRUE(lua.DoString(loop));
  }
  TableRoomOne::LuaLimits small = saved;
  small.instructions = 10000;
  TableRoomOne::UseScriptLimits(small);
  {
    // A new wrapper is made after the limits changed; the first one is already gone by then.
    TableRoomOne::CLuaWrapper lua;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(lua.DoString(loop));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("instruction budget"), std::string::npos);
    int32_t value = 0;
    // The assignment stands after the loop, so a script stopped inside the loop never reaches it
    // and the global must not be found.
    EXPECT_FALSE(lua.GetGlobalNumber("TypeScore", &value));
  }
  // The checks above are EXPECT, which go on after a failure, so this line is reached and later
  // scripts don't run under the small budget.
  TableRoomOne::UseScriptLimits(saved);
}

}  // namespace
}  // namespace room_test
