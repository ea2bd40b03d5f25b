// Screens of the HTML, rich-text and rotated-text nodes and of the text,
// list and clock nodes, built by the binder from XML on a headless shell.
#include "app_hooks.h"
#include "browser_views.h"
#include "chess/controls/control_bindings.h"
#include "chess/controls/view_bindings.h"
#include "chess/engine/gui_shell.h"
#include "looks.h"
#include "screen_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace chess::controls {
namespace {

// Fixture with one live screen at a time. Build fills root_ from XML inside parent_, and sink_
// records events only after a test has attached it with SetSink.
class Screens2 : public test::BrowserViews {
 protected:
  void SetUp() override {
    BrowserViews::SetUp();
    test::LoadNodeLooks();
    parent_ = ::chess::engine::test::NewElement("parent", 400, 300, nullptr);
    ASSERT_TRUE(shell()->AddChild(parent_, 0, 0));
    // Both factories must be held before the first binder or node is created, so root_ comes last.
    ASSERT_TRUE(AcquireGuiCfgFactory());
    ASSERT_TRUE(AcquireGuiBinderFactory());
    root_ = CreateGuiBinder(1);
  }
  void TearDown() override {
    // The screen goes back before the factories that served it are released, and these go in the
    // reverse order of SetUp.
    TearScreen();
    ReleaseGuiBinderFactory();
    ReleaseGuiCfgFactory();
    BrowserViews::TearDown();
  }
  void TearScreen() {
    test::ReturnScreen(root_);
    // Cleared so that a test may tear its screen down early: TearDown then passes null instead of
    // a binder already returned.
    root_ = nullptr;
  }
  // The nodes become children of a "main" element with the same 400 by 300 size as parent_, and
  // the file is written anew for each call.
  bool Build(const std::string& nodes) {
    Write("screen.xml",
          R"(<S><GUI Key="main" Type="Gui" Caption="main" Size="400,300">)" + nodes + "</GUI></S>");
    return root_->CreateFromFile("screen.xml", "main", parent_);
  }
  // The cast is unchecked, so Bound has to be the class that belongs to the node's Type in the
  // XML.
  template <typename Bound>
  Bound* Find(const char* key) {
    return static_cast<Bound*>(root_->FindBinder(key));
  }
  // The last event of a code, its record.
  std::vector<uint8_t> Last(uint32_t code) const {
    // Searches from the newest event back. No match gives an empty record, which is why callers
    // assert the size before they read offsets.
    for (auto e = sink_.events.rbegin(); e != sink_.events.rend(); ++e)
      if (e->code == code) return e->record;
    return {};
  }
  GUI* parent_ = nullptr;
  GuiBinder* root_ = nullptr;
  test::RecordingSink sink_;
};

TEST_F(Screens2, ListNodesTheirColourListsAndRowEvents) {
  // An apostrophe separates the colours within a list and a semicolon separates the two lists.
  // Node "two" has both lists, node "one" a single list.
  ASSERT_TRUE(Build(R"(<GUI Key="two" Type="ListView" Caption="two" Size="300,200" HeadCols="n'N'60")"
                    R"( BkColor="0xFF102030'0xFF405060;0xFF708090"/>)"
                    R"(<GUI Key="one" Type="ListView" Caption="one" Size="300,200" BkColor="0xFF102030'0xFF405060"/>)"
                    R"(<GUI Key="bar" Type="ScrollBar" Caption="bar" Res="Bar.V" ScrollPage="500"/>)"));
  const ListViewStyle& two = Find<BoundListView>("two")->GetStyle();
  EXPECT_EQ(two.backList1, (std::vector<uint32_t>{0xFF102030u, 0xFF405060u}));
  EXPECT_EQ(two.backList2, (std::vector<uint32_t>{0xFF708090u}));
  EXPECT_EQ(two.colourList1, (std::vector<uint32_t>{}));
  EXPECT_EQ(two.colourList2, (std::vector<uint32_t>{0xFFFFFFFFu})) << "the default Color";
  EXPECT_EQ(two.firstColour2, 0xFFFFFFFFu);
  const ListViewStyle& one = Find<BoundListView>("one")->GetStyle();
  // A single list without a semicolon lands in the second list and leaves the first empty.
  EXPECT_TRUE(one.backList1.empty());
  EXPECT_EQ(one.backList2, (std::vector<uint32_t>{0xFF102030u, 0xFF405060u}));
  auto* bar = Find<BoundScrollBar>("bar");
  EXPECT_EQ(bar->GetRange(), 100);
  // The node asks for a page of 500, but the range is 100.
  EXPECT_EQ(bar->GetPage(), 100) << "clamped to the range";

  auto* list = Find<BoundListView>("two");
  root_->SetSink(&sink_);
  list->SetCell("玩家甲", {"n", "甲", "", 0});
  // One left and one right press on the same row, which should give exactly two row events that
  // differ in their last byte.
  list->GetGrid()->OnLButton(5, 25, ::chess::engine::kButtonDown);
  list->GetGrid()->OnRButton(5, 25, ::chess::engine::kButtonDown);
  std::vector<uint8_t> flags;
  for (const auto& e : sink_.events) {
    if (e.code != kEventListRow) continue;
    // The record is 64 bytes of node key, 64 bytes of row key and one flag byte, 129 in all. The
    // flag is 0 for the left button and 1 for the right.
    ASSERT_EQ(e.record.size(), 129u);
    EXPECT_STREQ(reinterpret_cast<const char*>(e.record.data()), "two");
    EXPECT_STREQ(reinterpret_cast<const char*>(e.record.data() + 64), "玩家甲");
    flags.push_back(e.record[128]);
  }
  EXPECT_EQ(flags, (std::vector<uint8_t>{0, 1}));
}

TEST_F(Screens2, TextClockMenuNumberAndComposerNodes) {
  ASSERT_TRUE(Build(
      R"(<GUI Key="label" Type="BorderFont" Caption="label" Size="120,20" Text="名字" TextColor="0x00FF0000" BackColor="0xFF000000" FontName="黑体" FontSize="14"/>)"
      R"(<GUI Key="clock" Type="Clock" Caption="clock" Res="Clock.Back" ResNum="Clock.Digits" Effect="warn"/>)"
      R"(<GUI Key="placed" Type="Clock" Caption="placed" Res="Clock.Back" ResNum="Clock.Digits" PtNum="4,3" Time="3"/>)"
      R"(<GUI Key="menu" Type="MenuCtrl" Caption="menu" Res="Menu.Back" ItemWidth="120"/>)"
      R"(<GUI Key="vmenu" Type="MenuCtrl" Caption="vmenu" Res="Menu.Back" Vertical="1"/>)"
      R"(<GUI Key="moved" Type="Gui" Caption="moved" Size="10,10" Offset="7,9"/>)"
      R"(<GUI Key="count" Type="Number" Caption="count" Res="Digits"/>)"
      R"(<GUI Key="push" Type="PushButton" Caption="push" Res="Push"/>)"
      R"(<GUI Key="zoom" Type="ZoomBack" Caption="zoom" Size="50,40"/>)"
      R"(<GUI Key="timer" Type="TextClock" Caption="timer" Text="剩余 " Asc="0" TextColor="0xFF00FF00"/>)"
      R"(<GUI Key="float" Type="MovingText" Caption="float" Freq="250" MoveHeight="-50" MoveFrame="20"/>)"
      R"(<GUI Key="blog" Type="BlogEdit" Caption="blog" TextColor="0xFF0000FF"/>)"));
  auto* label = Find<BoundBorderFont>("label");
  EXPECT_EQ(label->GetText(), "名字");
  EXPECT_EQ(label->GetTextColor(), 0x00FF0000u) << "kept as given; its alpha is not drawn";
  EXPECT_EQ(label->GetOutlineColor(), 0xFF000000u);
  LOGFONTA face{};
  ASSERT_GT(GetObjectA(label->GetFont(), sizeof face, &face), 0);
  EXPECT_STREQ(face.lfFaceName, "黑体");
  EXPECT_EQ(face.lfHeight, 14);

  auto* clock = Find<BoundClock>("clock");
  EXPECT_EQ(clock->Tens()->GetX(), 0) << "no PtNum: the tens digit at (0, 0)";
  EXPECT_EQ(clock->Tens()->GetY(), 0);
  // The node has no Time, so this is the default; "placed" sets Time to 3 and gets 3.
  EXPECT_EQ(clock->GetStyle().warnSeconds, 5u);
  EXPECT_EQ(clock->GetStyle().effect, "warn");
  auto* placed = Find<BoundClock>("placed");
  EXPECT_EQ(placed->Tens()->GetX(), 4);
  EXPECT_EQ(placed->Units()->GetX(), 4 + 12 + 1);
  EXPECT_EQ(placed->GetStyle().warnSeconds, 3u);

  EXPECT_EQ(Find<BoundMenuCtrl>("menu")->GetStyle(), 0u) << "no Vertical: style 0";
  EXPECT_EQ(Find<BoundMenuCtrl>("vmenu")->GetStyle(), 1u);
  EXPECT_NE(Find<BoundNumber>("count")->Digit(9), nullptr) << "its digits from Res";
  EXPECT_TRUE(Find<BoundPushButton>("push")->IsCreated());
  EXPECT_NE(Find<BoundZoomBack>("zoom")->GetPicture(), nullptr);
  auto* timer = Find<BoundTextClock>("timer");
  EXPECT_STREQ(timer->GetText(), "剩余 ");
  EXPECT_EQ(timer->record().color, 0xFF00FF00u);
  // The arguments are hours, minutes and seconds, and the node's Text stays in front of the time.
  timer->Start(0, 0, 1);
  EXPECT_STREQ(timer->GetText(), "剩余 00:00:01");
  // The handles are copied now because the controls can't be asked for them after the screen is
  // torn down at the end.
  const DWORD fonts[] = {timer->font(), Find<BoundMovingText>("float")->font()};
  for (DWORD f : fonts) EXPECT_NE(::engine::GetXFont(f), nullptr);
  auto* blog = Find<BoundBlogEdit>("blog");
  EXPECT_EQ(blog->Warning()->record().color, 0xFF0000FFu);

  // The menu as the shell's role-0 holder hands window messages to the sink.
  auto* menu = Find<BoundMenuCtrl>("menu");
  EXPECT_FALSE(blog->OnSend("a.png", "hello")) << "no sink: not attached";
  root_->SetSink(&sink_);
  menu->SetShellRole(::chess::engine::kRoleCallback);
  // Gives -1 while the shell has recorded no mouse message, so the comparison below works in that
  // case too.
  auto last_x = [this] { return shell()->GetLastMouseMessage() != nullptr ? shell()->GetLastMouseMessage()->x : -1; };
  const int32_t before = last_x();
  // A non-zero answer tells the shell that the message was handled. SendMessageA returns only
  // after processing, so the effect can be checked on the next line.
  sink_.answer = 1;
  SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(33, 44));
  EXPECT_EQ(last_x(), before) << "marked handled: the shell stops";
  std::vector<uint8_t> query = Last(kEventQuery);
  ASSERT_EQ(query.size(), 80u);
  uint32_t fields[3] = {};
  // The numbers follow the 64-byte key: the message at offset 64, its lParam at 72, and the answer
  // slot at 76, which is not read here.
  std::memcpy(fields, query.data() + 64, sizeof fields);
  EXPECT_EQ(fields[0], static_cast<uint32_t>(WM_MOUSEMOVE));
  EXPECT_EQ(fields[2], static_cast<uint32_t>(MAKELPARAM(33, 44)));
  sink_.answer = 0;
  SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(33, 44));
  EXPECT_EQ(last_x(), 33) << "not handled: the shell goes on";
  menu->ClearShellRole(::chess::engine::kRoleCallback);

  // A menu's size change (its item, without an item look): 11, then the
  // whole screen laid out again.
  GUI* moved = root_->GetControlByKey("moved");
  // Moved away from its Offset of 7,9, so that a new layout of the screen shows as a jump back.
  moved->SetPosition(100, 100);
  // Older events are dropped, so the notice found below can only come from adding the item.
  sink_.events.clear();
  menu->AddItem(1, 2, "和棋", TRUE);
  const std::vector<uint8_t> notice = Last(kEventNotice);
  ASSERT_EQ(notice.size(), 64u);
  EXPECT_STREQ(reinterpret_cast<const char*>(notice.data()), "menu");
  EXPECT_EQ(moved->GetX(), 7) << "laid out again";
  EXPECT_EQ(moved->GetY(), 9);

  // The composer's send as event 16.
  ASSERT_TRUE(blog->OnSend("shot.png", "好棋"));
  const std::vector<uint8_t> sent = Last(kEventBlogSend);
  // The picture name fills the first 256 bytes and the text the remaining 1024.
  ASSERT_EQ(sent.size(), 1280u);
  EXPECT_STREQ(reinterpret_cast<const char*>(sent.data()), "shot.png");
  EXPECT_STREQ(reinterpret_cast<const char*>(sent.data() + 256), "好棋");

  TearScreen();
  for (DWORD f : fonts) EXPECT_EQ(::engine::GetXFont(f), nullptr) << "released with the screen";
}

TEST_F(Screens2, HtmlRichAndAngleNodes) {
  // Written before Build, because the rich-text node loads its page while it is created. The node
  // names no file, so this also checks the default name.
  Write("ChatView.html", "<html><body>");
  ASSERT_TRUE(Build(R"(<GUI Key="web" Type="HtmlView" Caption="web" Size="200,100" Offset="10,20")"
                    R"( HtmlOffset="5,5" HtmlEndOffset="5,5"/>)"
                    R"(<GUI Key="chat" Type="RichView" Caption="chat" Size="200,80" Offset="10,150"/>)"
                    R"(<GUI Key="angle" Type="AngleFont" Caption="angle" Res="Clock.Back"/>)"
                    R"(<GUI Key="plain" Type="AngleFont" Caption="plain"/>)"));
  auto* web = Find<BoundHtmlView>("web");
  platform::com::BrowserEngine* engine = EngineOf(web->GetBrowser());
  ASSERT_NE(engine, nullptr);
  EXPECT_TRUE(engine->Record().navigations.empty()) << "no URL: an empty browser";
  Write("page.html", "<p>page</p>");
  platform::com::AddPageRoot(::engine::test::LinuxForm(folder_));
  ASSERT_TRUE(web->Navigate(Path("page.html").c_str()));
  // The node covers 10,20 to 210,120, and insets of 5 on each side leave 15,25 to 205,115. They
  // were set at creation, before there was a page.
  EXPECT_PLACE(Placed(web->GetHostWindow()), 15, 25, 205, 115) << "the insets kept for a later page";

  auto* chat = Find<BoundRichView>("chat");
  EXPECT_EQ(chat->GetHtmlFile(), "ChatView.html");
  EXPECT_EQ(EngineOf(chat->GetBrowser())->Record().written_html, "<html><body>");
  auto* angle = Find<BoundAngleFont>("angle");
  auto* plain = Find<BoundAngleFont>("plain");
  EXPECT_EQ(angle->GetEventTarget(), root_->GetControl()) << "with Res it tells its parent";
  EXPECT_EQ(plain->GetEventTarget(), root_->GetControl());
  EXPECT_NE(angle->Font(0), 0u);
}

// A parent that takes no child.
class Refusing : public GUI {
 public:
  BOOL CanAddChild(GUI*, int32_t, int32_t) override { return FALSE; }
};

TEST_F(Screens2, AParentThatRefusesTheControl) {
  Refusing refusing;
  ASSERT_TRUE(refusing.Create("refusing", 10, 10, nullptr, 0));
  struct Case {
    int32_t kind;
    bool logged;
  };
  // Outlined text, composer, scroll bar and rotated text log the refusal;
  // the others fail without a line.
  const Case cases[] = {{11, true}, {16, true}, {38, true}, {10, true}, {13, false}, {20, false}, {14, false},
                        {6, false}, {12, false}, {17, false}, {19, false}, {7, false}, {8, false}};
  // Drops the lines logged so far, so that the first case counts only its own.
  TakeLog();
  for (const Case& c : cases) {
    GuiCfg* cfg = CreateGuiCfg(c.kind);
    GuiBinder* binder = CreateGuiBinder(c.kind);
    ASSERT_NE(cfg, nullptr) << c.kind;
    ASSERT_NE(binder, nullptr) << c.kind;
    // The node gets nothing but a caption, so the same setup serves each kind.
    cfg->SetAttribute("Caption", "refused");
    EXPECT_FALSE(binder->CreateSelf(cfg, &refusing)) << c.kind;
    size_t lines = 0;
    // Adds 1 for each line that contains the text, so a refusal logged twice would fail the test
    // as well.
    for (const std::string& line : TakeLog()) lines += line.find("Append Self Failed") != std::string::npos;
    EXPECT_EQ(lines, c.logged ? 1u : 0u) << c.kind;
    // Both objects go back in each round, since a refused control still leaves its binder and node
    // with the caller.
    DestroyGuiBinder(binder);
    DestroyGuiCfg(cfg);
  }
}

TEST_F(Screens2, ControlsHandedOutAgainTakeTheNewNodes) {
  ASSERT_TRUE(Build(R"(<GUI Key="list" Type="ListView" Caption="list" Size="300,200" HeadCols="a'A'60")"
                    R"( BkColor="0xFF102030"/>)"
                    R"(<GUI Key="clock" Type="Clock" Caption="clock" Res="Clock.Back" ResNum="Clock.Digits"/>)"));
  // The addresses are kept only to compare them with the second screen's controls after this one
  // has been returned.
  GUI* list = root_->GetControlByKey("list");
  GUI* clock = root_->GetControlByKey("clock");
  TearScreen();
  root_ = CreateGuiBinder(1);
  // A background of a different width from the first clock's, so a look left over from the first
  // screen would be noticed.
  test::LoadSolidLook("Clock.Wide", 60, 30, 1, 0x604020);
  ASSERT_TRUE(Build(R"(<GUI Key="list2" Type="ListView" Caption="list2" Size="300,200" HeadCols="x'X'30,y'Y'40"/>)"
                    R"(<GUI Key="clock2" Type="Clock" Caption="clock2" Res="Clock.Wide" ResNum="Clock.Digits")"
                    R"( PtNum="9,2"/>)"));
  auto* list2 = Find<BoundListView>("list2");
  auto* clock2 = Find<BoundClock>("clock2");
  ASSERT_EQ(static_cast<GUI*>(list2), list) << "handed out again";
  ASSERT_EQ(static_cast<GUI*>(clock2), clock);
  // The first list had one column, so a count of 3 would mean that old columns were kept.
  EXPECT_EQ(list2->GetGrid()->GetColumnCount(), 2) << "the new node's columns";
  EXPECT_EQ(list2->GetGrid()->GetColumnWidth(1), 40);
  EXPECT_EQ(clock2->Background()->GetWidth(), 60) << "the new node's looks";
  // The first clock had no PtNum and its tens digit stood at 0, so 9 can come only from the new
  // node.
  EXPECT_EQ(clock2->Tens()->GetX(), 9);
  clock2->Start(1, 12);
  // Twelve seconds put digit 1 in the tens place, which shows that a reused clock still counts.
  EXPECT_EQ(clock2->Tens()->GetAnimationState()->current, 1);
}

}  // namespace
}  // namespace chess::controls
