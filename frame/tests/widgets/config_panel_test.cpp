// Configured panels in a headless window, built from a FrameworkConfig.xml
// the test writes: placement by every alignment and by end points, the
// kinds that make nothing, duplicate IDs, look-ups by the match flags, the
// pools handing the same objects back on a rebuild, Reload, failing
// children, and the hosted-view hooks on hiding and dragging. The kinds
// whose classes come later are small stand-ins put into their entries.
#include "frame/framework/config_panel.h"
#include "frame/framework/control_kinds.h"
#include "frame/framework/control_pool.h"
#include "kernel_window.h"
#include "solid_animation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace frame {
namespace {

namespace fs = std::filesystem;

// Root of any name; group 0 a 400 x 300 panel at (20, 10) of the window,
// group 1 the second layout. English and Chinese attribute names.
const char kConfigFile[] = R"(<?xml version="1.0" encoding="GBK"?>
<Layouts>
  <GUI Type="CfgFramework" ID="0" Keyword="KW_ROOT" Offset="20,10" Size="400,300">
    <GUI Type="Gui" ID="1" Caption="left-top" HorAlign="LEFT" VerAlign="TOP" Offset="5,6" Size="40,30"/>
    <GUI 类别="GUI控件" 编号="2" 标题="中心" 横向对齐="中" 纵向对齐="中" 偏移量="-10,-5" 尺寸="40,30"/>
    <GUI Type="Gui" ID="3" Caption="centred" HorAlign="CENTEREX" VerAlign="CENTEREX" Size="40,30"/>
    <GUI Type="Gui" ID="4" Caption="right-bottom" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-45,-35" Size="40,30"/>
    <GUI Type="StyleCtrl" ID="5" Caption="to-the-end" Res="CfgStyle3" 是否纵向="是" Offset="10,200" EndOffset="-10,-10"/>
    <GUI Type="Gui" ID="6" Caption="end-centre" Offset="30,40" EndHorAlign="CENTER" EndVerAlign="CENTER" EndOffset="10,-20"/>
    <GUI Type="Gui" ID="7" Caption="dup-a" Offset="1,1" Size="10,10"/>
    <GUI Type="Gui" ID="7" Caption="dup-b" Offset="2,2" Size="11,11"/>
    <GUI Type="Button" ID="8" Caption="ok" Keyword="KW_OK" Res="CfgButton4" Render="FALSE" Capture="0" Offset="300,5" Size="30,20"/>
    <GUI Type="TextCtrl" ID="9" Caption="label" Text="hello" Color="0xFF00FF00" Offset="5,50" Size="60,14"/>
    <GUI Type="EditCtrl" ID="10" Caption="edit" CursorColor="0xFF0000FF" ContentColor="0xFF00FF00" DragDrop="1" Filling="TRUE" Offset="5,70" Size="100,16"/>
    <GUI Type="CfgGui" ID="20" Caption="outer" Keyword="KW_OUTER" DragDrop="1" Offset="100,40" Size="200,150">
      <GUI Type="HtmlView" ID="21" Caption="web" URL="http://127.0.0.1/page" Size="50,40"/>
      <GUI Type="CfgGui" ID="22" Caption="inner" Keyword="KW_INNER" HorAlign="RIGHT" Offset="-100,0" Size="100,100">
        <GUI Type="Gui" ID="23" Caption="deep" Keyword="KW_DEEP" Offset="1,2" Size="3,4"/>
        <GUI Type="HtmlView" ID="24" Caption="inner-web" Offset="10,10" Size="20,20"/>
        <GUI Type="RichView" ID="25" Caption="inner-chat" Offset="10,40" Size="20,20"/>
      </GUI>
    </GUI>
    <GUI Type="CfgTitleBar" ID="30" Caption="title" Keyword="KW_TITLE_BAR" Size="400,20">
      <GUI Type="HtmlView" ID="31" Caption="title-web" Size="10,10"/>
    </GUI>
    <GUI Type="CfgAni" ID="40" Caption="ani" Res="CfgAni2" Offset="350,250" Size="16,16">
      <GUI Type="HtmlView" ID="41" Caption="ani-web" Size="10,10"/>
    </GUI>
    <GUI Type="CfgItemView" ID="50" Caption="props" Keyword="KW_ITEM_VIEW" Offset="0,280" Size="200,20">
      <GUI Type="CfgItemCase" ID="51" Caption="case" Size="20,20">
        <GUI Type="RichView" ID="52" Caption="case-chat" Size="10,10"/>
      </GUI>
      <GUI Type="HtmlView" ID="53" Caption="props-web" Offset="30,0" Size="10,10"/>
    </GUI>
    <GUI Type="UserList" ID="60" Caption="players" Keyword="KW_USER_LIST" Offset="250,100" Size="140,100">
      <Header ResLeft="hl"/>
    </GUI>
    <GUI Type="RichView" ID="61" Caption="chat" Keyword="KW_CHAT_PANEL_RICH_VIEW" Offset="250,210" Size="140,40"/>
    <GUI ID="70" Caption="no-kind" Keyword="KW_NONE" Size="5,5"/>
    <GUI Type="CfgFramework" ID="71" Caption="frame" Keyword="KW_NONE" Size="5,5"/>
    <GUI Type="CfgChatPanel" ID="72" Caption="chat-panel" Keyword="KW_NONE" Size="5,5">
      <GUI Type="Gui" ID="73" Caption="in-chat-panel" Keyword="KW_NONE"/>
    </GUI>
  </GUI>
  <GUI Type="CfgFramework" ID="1" Size="300,200">
    <GUI Type="Button" ID="8" Caption="ok" Keyword="KW_OK" Res="CfgButton4" Offset="10,10" Size="30,20"/>
    <GUI Type="Gui" ID="80" Caption="second" Keyword="KW_SECOND" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-20,-20" Size="20,20"/>
  </GUI>
</Layouts>
)";

// What the stand-ins were asked, one line each.
std::vector<std::string>& Calls() {
  // The list is a function-local static, so it outlives a single test. SetUp therefore clears it,
  // and the kind entries' lambdas can write to it without capturing the fixture.
  static std::vector<std::string> calls;
  return calls;
}
void Call(const std::string& what, adapter::Element* control, const std::string& value = "") {
  Calls().push_back(what + " " + control->GetName() + (value.empty() ? "" : " " + value));
}

// HtmlView, RichView and UserList stand-in.
class StandInView : public adapter::Element {
 public:
  void OnDragged() override { Call("dragged", this); }
};
// TitleBar, AnimationPanel, ItemCase and ItemView stand-in.
class StandInPanel : public ConfigPanel {};

struct Rect {
  int x, y, width, height;
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
Rect RectOf(adapter::Element* e) { return {e->GetX(), e->GetY(), e->GetWidth(), e->GetHeight()}; }

// Every control of a panel's tree by its element name.
void Collect(ConfigPanel* panel, std::map<std::string, adapter::Element*>* out) {
  // Keyed by element name, so a second control of the same name would replace the first. Controls
  // that were built but not recorded, such as "dup-b", are among BuiltControls too.
  for (adapter::Element* control : panel->BuiltControls()) {
    (*out)[control->GetName()] = control;
    if (auto* nested = dynamic_cast<ConfigPanel*>(control)) Collect(nested, out);
  }
}

class ConfigPanels : public engine::test::KernelWindow {
 protected:
  ConfigPanels() {
    width_ = 640;
    height_ = 480;
  }

  void SetUp() override {
    KernelWindow::SetUp();
    engine::test::SolidAnimation("CfgButton4", 4, 30, 20, 255);
    engine::test::SolidAnimation("CfgStyle3", 3, 10, 10, 255);
    engine::test::SolidAnimation("CfgAni2", 2, 16, 16, 255);
    // A control left from an earlier test would be handed out instead of a new one and spoil the
    // exact pool counts further down.
    ASSERT_EQ(PooledControlCount(), 0u);
    // mkdtemp writes the final name over the six X characters, so the template has to be a
    // writable array.
    char folder[] = "/tmp/config-panel-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // file is read on the next line.
    std::ofstream(folder_ + "/FrameworkConfig.xml", std::ios::binary) << kConfigFile;
    ASSERT_TRUE(LoadFrameworkConfig(nullptr, folder_, &config_));
    Calls().clear();

    ControlKindEntry view;
    view.make = [] { return new StandInView; };
    view.navigate = [](adapter::Element* c, const char* url) {
      Call("navigate", c, url);
      return 1;
    };
    view.show_hosted = [](adapter::Element* c, BOOL visible) { Call("hosted", c, visible ? "1" : "0"); };
    ControlKindEntry list;
    list.make = [] { return new StandInView; };
    // Notes whether the control has a parent yet. The expected lines "set_config players hl" and
    // "create_children players appended" thereby fix the order: configuration before the control
    // is appended, children after it.
    list.set_config = [](adapter::Element* c, const ControlConfig* config) {
      Call("set_config", c, (c->GetParent() ? "appended " : "") + config->user_list.header_left);
      return true;
    };
    list.create_children = [](adapter::Element* c) {
      Call("create_children", c, c->GetParent() ? "appended" : "");
      return true;
    };
    list.destroy_children = [](adapter::Element* c) { Call("destroy_children", c); };
    ControlKindEntry panel;
    panel.make = [] { return new StandInPanel; };
    ControlKindEntry title = panel;
    title.is_maximized = [](adapter::Element*) { return 1; };
    title.set_maximized = [](adapter::Element* c, int m) {
      Call("set_maximized", c, std::to_string(m));
      return 1;
    };
    Replace(kKindHtmlView, view);
    Replace(kKindRichView, view);
    Replace(kKindUserList, list);
    Replace(kKindCfgTitleBar, title);
    for (int kind : {kKindCfgAni, kKindCfgItemCase, kKindCfgItemView}) Replace(kind, panel);
  }

  void TearDown() override {
    DrainControlPools();
    for (auto& [kind, entry] : saved_) SetControlKindEntry(kind, entry);
    KernelWindow::TearDown();
    fs::remove_all(folder_);
  }

  void Replace(int kind, ControlKindEntry entry) { saved_.emplace(kind, SetControlKindEntry(kind, std::move(entry))); }

  // A root panel of the window built from a group.
  ConfigPanel* Root(const ControlConfig* group, bool* built = nullptr) {
    // The panel starts as 1 x 1 and takes its offset and size from the group when its children are
    // built. SetConfig has to come before CreateChildren, which works from that group.
    auto* root = new ConfigPanel;
    EXPECT_TRUE(root->Create("root", 1, 1, nullptr, 0));
    EXPECT_TRUE(root->SetConfig(group));
    EXPECT_TRUE(kernel_->AddChild(root, 0, 0));
    const bool ok = root->CreateChildren();
    if (built) {
      *built = ok;
    } else {
      EXPECT_TRUE(ok);
    }
    return root;
  }
  // Root(0) lands here: the literal 0 matches int exactly, while the pointer overload would need a
  // conversion.
  ConfigPanel* Root(int group) { return Root(config_.FindGroupConfig(group)); }

  std::string folder_;
  FrameworkConfig config_;
  std::map<int, ControlKindEntry> saved_;
};

TEST_F(ConfigPanels, PlacesRecordsAndFinds) {
  ASSERT_EQ(config_.groups.size(), 2u);
  ConfigPanel* root = Root(0);
  EXPECT_EQ(RectOf(root), (Rect{20, 10, 400, 300}));
  std::map<std::string, adapter::Element*> c;
  Collect(root, &c);
  struct Place {
    const char* name;
    Rect rect;  // in the parent
  };
  // Traced in the 400 x 300 root: 中心 lies at 200 - 10 = 190 and 150 - 5 = 145, while centred takes
  // its own size off first, (400 - 40) / 2 = 180 and (300 - 30) / 2 = 135. to-the-end stops 10
  // short of the far edges, so it is 390 - 10 = 380 wide and 290 - 200 = 90 high. end-centre ends
  // at 200 + 10 = 210 and 150 - 20 = 130, which leaves 180 x 90.
  const Place places[] = {
      {"left-top", {5, 6, 40, 30}},          // alignments 0
      {"中心", {190, 145, 40, 30}},          // 1: half the parent, Chinese attributes
      {"centred", {180, 135, 40, 30}},       // 2: centred
      {"right-bottom", {355, 265, 40, 30}},  // 3: from the right and bottom
      {"to-the-end", {10, 200, 380, 90}},    // only an end offset: to the right and bottom
      {"end-centre", {30, 40, 180, 90}},     // ends measured from the middle
      {"dup-a", {2, 2, 11, 11}},             // placed by both records of ID 7
      {"dup-b", {0, 0, 1, 1}},               // appended, never placed
      {"ok", {300, 5, 30, 20}},
      {"label", {5, 50, 60, 14}},
      {"edit", {5, 70, 100, 16}},
      {"outer", {100, 40, 200, 150}},
      {"web", {0, 0, 50, 40}},
      {"inner", {100, 0, 100, 100}},  // from the right of the 200-wide outer panel
      {"deep", {1, 2, 3, 4}},
      {"title", {0, 0, 400, 20}},
      {"ani", {350, 250, 16, 16}},
      {"props", {0, 280, 200, 20}},
      {"case", {0, 0, 20, 20}},
      {"players", {250, 100, 140, 100}},
      {"chat", {250, 210, 140, 40}},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    // Guards the look-up below: operator[] on a missing name would insert a null pointer for
    // RectOf to follow.
    ASSERT_EQ(c.count(p.name), 1u);
    EXPECT_EQ(RectOf(c[p.name]), p.rect);
  }
  EXPECT_EQ(c["deep"]->GetParent(), c["inner"]);
  EXPECT_EQ(c["inner"]->GetParent(), c["outer"]);

  // Kinds 0, 11 and 16 make nothing; the animation panel is not built from
  // its children.
  for (const char* none : {"no-kind", "frame", "chat-panel", "in-chat-panel", "ani-web"}) EXPECT_EQ(c.count(none), 0u);
  // Seventeen of the root's own children are made: the eleven entries with IDs 1 to 10, ID 7
  // twice, then IDs 20, 30, 40, 50, 60 and 61. The other nine of the 26 sit in nested panels.
  EXPECT_EQ(root->BuiltControls().size(), 17u);
  EXPECT_EQ(c.size(), 26u);
  for (int kind : {kKindNone, kKindCfgFramework, kKindCfgChatPanel}) {
    EXPECT_EQ(root->FindControl(kMatchKind | kMatchKeyword, kind, 0, "KW_NONE", nullptr), nullptr) << kind;
  }
  // Of the two children with ID 7 only the first is recorded.
  EXPECT_EQ(root->CountRecorded(kKindGui), 6u);
  // The six are IDs 1, 2, 3, 4, 6 and 7; "deep" is recorded by its own panel. Because ID 7 leads
  // to dup-a, the second record's offset and size, 2,2 and 11,11, landed on it as the later of the
  // two.
  EXPECT_EQ(root->GetControl(kKindGui, 7), c["dup-a"]);
  EXPECT_EQ(c["dup-b"]->GetParent(), root);

  // The common flags and the kinds' own steps.
  EXPECT_FALSE(c["ok"]->IsVisible());
  EXPECT_FALSE(c["ok"]->IsEnabled());
  EXPECT_TRUE(c["edit"]->IsDraggable());
  EXPECT_TRUE(c["edit"]->IsStretched());
  EXPECT_FALSE(c["label"]->IsDraggable());
  EXPECT_EQ(static_cast<adapter::StyleCtrl*>(c["to-the-end"])->GetStyle(), 1);
  EXPECT_STREQ(static_cast<adapter::TextCtrl*>(c["label"])->GetText(), "hello");
  EXPECT_EQ(static_cast<adapter::TextCtrl*>(c["label"])->record()->color, 0xFF00FF00u);
  auto* edit = static_cast<adapter::EditCtrl*>(c["edit"]);
  // The setters return the colour they replace, so setting 0 is how the configured colour is read.
  // The edit control is left with both at 0.
  EXPECT_EQ(edit->SetCaretColor(0), 0xFF0000FFu);
  EXPECT_EQ(edit->SetTextColor(0), 0xFF00FF00u);
  EXPECT_EQ(c["ok"]->GetFrameCount(), 4);
  EXPECT_EQ(c["ani"]->GetFrameCount(), 2);
  const std::vector<std::string> steps = {"navigate web http://127.0.0.1/page", "set_maximized title 1",
                                          "set_config players hl", "create_children players appended"};
  for (const std::string& step : steps) {
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), step), Calls().end()) << step;
  }

  // Look-ups.
  EXPECT_EQ(root->FindControl(0, kKindGui, 23, "KW_DEEP", "deep"), nullptr) << "no flags match nothing";
  // Flags choose which arguments count, and those chosen must all fit. With this pair the ID 999
  // finds "deep" all the same; with kMatchId added it finds nothing.
  const int kindAndKeyword = kMatchKind | kMatchKeyword;
  EXPECT_EQ(root->FindControl(kindAndKeyword, kKindGui, 0, "KW_DEEP", nullptr), c["deep"]) << "two panels deep";
  EXPECT_EQ(root->FindControl(kindAndKeyword, kKindGui, 999, "KW_DEEP", nullptr), c["deep"]) << "the ID is ignored";
  EXPECT_EQ(root->FindControl(kindAndKeyword | kMatchId, kKindGui, 999, "KW_DEEP", nullptr), nullptr);
  EXPECT_EQ(root->FindControl(kindAndKeyword | kMatchId, kKindGui, 23, "KW_DEEP", nullptr), c["deep"]);
  EXPECT_EQ(root->FindControl(kindAndKeyword, kKindCfgTitleBar, 0, "KW_TITLE_BAR", nullptr), c["title"]);
  EXPECT_EQ(root->FindControl(kindAndKeyword, kKindUserList, 0, "KW_USER_LIST", nullptr), c["players"]);
  EXPECT_EQ(root->FindControl(kindAndKeyword, kKindCfgGui, 0, "KW_INNER", nullptr), c["inner"]);
  // The search covers the panel it is called on, so the root finds itself by the keyword of its
  // group.
  EXPECT_EQ(root->FindControl(kMatchKeyword, kKindNone, 0, "KW_ROOT", nullptr), root);
  EXPECT_EQ(root->FindControl(kMatchKind | kMatchCaption, kKindButton, 0, nullptr, "ok"), c["ok"]);
  EXPECT_EQ(root->FindControl(kMatchKeyword, kKindNone, 0, "KW_DEEP", nullptr), nullptr)
      << "a control of kinds 1 to 8 only for its own kind";
}

TEST_F(ConfigPanels, RebuildsWithTheSameObjectsAndReloads) {
  ConfigPanel* root = Root(0);
  std::map<std::string, adapter::Element*> before;
  Collect(root, &before);
  root->ReleaseChildren();
  EXPECT_EQ(root->BuiltControls().size(), 0u);
  EXPECT_EQ(root->GetControl(kKindGui, 1), nullptr);
  // All 26 controls come back, those of nested panels included, so releasing the root goes down
  // the whole tree.
  EXPECT_EQ(PooledControlCount(), before.size());
  for (const auto& [name, control] : before) {
    SCOPED_TRACE(name);
    EXPECT_EQ(control->GetParent(), nullptr);
    EXPECT_FALSE(control->IsVisible());
  }
  EXPECT_NE(std::find(Calls().begin(), Calls().end(), "destroy_children players"), Calls().end());

  ASSERT_TRUE(root->CreateChildren());
  std::map<std::string, adapter::Element*> after;
  Collect(root, &after);
  // The maps hold pointers, so equality means the same object under the same name. That fits a
  // pool that hands out first what was put back first, as left-top's object under the name
  // "second" shows below.
  EXPECT_EQ(after, before) << "every name has its very object again";
  EXPECT_EQ(PooledControlCount(), 0u);
  EXPECT_EQ(RectOf(after["inner"]), (Rect{100, 0, 100, 100}));
  EXPECT_TRUE(after["deep"]->IsVisible());

  // The second group in place: the button is the pooled one.
  ASSERT_TRUE(root->Reload(config_.FindGroupConfig(1)));
  std::map<std::string, adapter::Element*> second;
  Collect(root, &second);
  EXPECT_EQ(second.size(), 2u);
  EXPECT_EQ(second["ok"], before["ok"]);
  // The first group hid this same button with Render="FALSE"; the second does not mention Render,
  // so the flag of the earlier use must not linger.
  EXPECT_TRUE(second["ok"]->IsVisible());
  // Group 1 has no Offset, so the earlier (20, 10) falls back to (0, 0). Measured from its right
  // and bottom edges, "second" lies at 300 - 20 = 280 and 200 - 20 = 180.
  EXPECT_EQ(RectOf(root), (Rect{0, 0, 300, 200}));
  EXPECT_EQ(RectOf(second["second"]), (Rect{280, 180, 20, 20}));
  EXPECT_EQ(second["second"], before["left-top"]) << "the oldest pooled element";
  // Reload put all 26 back and took two out again, so 24 stay pooled.
  EXPECT_EQ(PooledControlCount(), before.size() - 2);
  EXPECT_FALSE(root->Reload(nullptr));
}

TEST_F(ConfigPanels, AChildThatCannotBeMadeFailsTheBuild) {
  OpenLog();
  struct Case {
    const char* name;
    const char* xml;
    std::vector<std::string> appended;  // the root's children afterwards
    const char* logged;
  };
  // The build stops at the first child that fails: "c" is never appended after "b" or "p". A
  // nested panel is appended even when its own children fail, so "p" stays in the root.
  const Case cases[] = {
      {"a look that does not exist",
       R"(<R><GUI ID="0" Size="50,50"><GUI Type="Gui" ID="1" Caption="a"/><GUI Type="Button" ID="2" Caption="b" Res="NoSuchLook"/><GUI Type="Gui" ID="3" Caption="c"/></GUI></R>)",
       {"a"}, nullptr},
      {"no caption to name it",
       R"(<R><GUI ID="0" Size="50,50"><GUI Type="Gui" ID="1" Caption="a"/><GUI Type="Gui" ID="2"/></GUI></R>)",
       {"a"}, nullptr},
      {"a nested panel that fails",
       R"(<R><GUI ID="0" Size="50,50"><GUI Type="CfgGui" ID="1" Caption="p"><GUI Type="Gui" ID="2" Caption="x" Res="NoSuchLook"/></GUI><GUI Type="Gui" ID="3" Caption="c"/></GUI></R>)",
       {"p"}, nullptr},
      {"no game view",
       R"(<R><GUI ID="0" Size="50,50"><GUI Type="Gui" ID="1" Caption="a"/><GUI Type="GameArea" ID="9"/></GUI></R>)",
       {"a"}, "Can't create game interface!"},
      {"a kind whose class has not come",
       R"(<R><GUI ID="0" Size="50,50"><GUI Type="Gui" ID="1" Caption="a"/><GUI Type="HtmlView" ID="2" Caption="w"/></GUI></R>)",
       {"a"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "a kind whose class has not come") {
      Replace(kKindHtmlView, DefaultControlKindEntry(kKindHtmlView));
    }
    FrameworkConfig config;
    ASSERT_TRUE(ParseFrameworkConfig(c.xml, &config));
    bool built = true;
    ConfigPanel* root = Root(&config.groups[0], &built);
    EXPECT_FALSE(built);
    std::vector<std::string> names;
    for (adapter::Element* child = root->GetNextChild(nullptr); child; child = root->GetNextChild(child)) {
      names.push_back(child->GetName());
    }
    EXPECT_EQ(names, c.appended);
    // The first child is a Gui in four cases and a CfgGui in the nested one, hence the two
    // look-ups.
    EXPECT_TRUE(root->GetControl(kKindGui, 1) != nullptr || root->GetControl(kKindCfgGui, 1) != nullptr)
        << "the first child is recorded";
    // The group asks for 50 x 50. The 1 x 1 of Create remains because a failed build ends before
    // the panel's own placing.
    EXPECT_EQ(RectOf(root), (Rect{0, 0, 1, 1})) << "the panel is not placed";
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged));
    }
    root->ReleaseChildren();
    root->RemoveFromParent(TRUE);
  }
}

TEST_F(ConfigPanels, HostedViewsFollowHidingAndDrags) {
  ConfigPanel* root = Root(0);
  std::map<std::string, adapter::Element*> c;
  Collect(root, &c);
  // Returns the hosted and dragged lines noted since the last call and empties the whole list, so
  // each check sees just its own step. rfind with position 0 tests for a prefix.
  auto hooks = [] {
    std::vector<std::string> got;
    for (const std::string& call : Calls()) {
      if (call.rfind("hosted ", 0) == 0 || call.rfind("dragged ", 0) == 0) got.push_back(call);
    }
    Calls().clear();
    return got;
  };
  hooks();
  // The expected order is that of the layout, with a nested panel's views at the panel's place:
  // web, then those of inner, then chat.
  root->Show(FALSE);
  // The views of the root and of the nested CfgGui panels; none of the
  // title bar's, the props panels' or the animation panel's.
  EXPECT_EQ(hooks(), (std::vector<std::string>{"hosted web 0", "hosted inner-web 0", "hosted inner-chat 0",
                                                "hosted chat 0"}));
  root->Show(TRUE);
  EXPECT_EQ(hooks(), (std::vector<std::string>{"hosted web 1", "hosted inner-web 1", "hosted inner-chat 1",
                                                "hosted chat 1"}));

  // Dragging the outer panel (DragDrop) by injected input: its views and
  // those of its nested panel are told.
  const POINT grab{20 + 100 + 20, 10 + 40 + 120};
  // The grab point is the root's (20, 10) plus outer's (100, 40) plus (20, 120), which is (140,
  // 170). Inside outer it lies below web, which ends at y = 40, and left of inner, which starts at
  // x = 100, so the press reaches outer itself.
  EXPECT_TRUE(RunSteps({MouseTo(grab.x, grab.y), LeftButton(true), MouseTo(grab.x + 10, grab.y + 5),
                        MouseTo(grab.x + 20, grab.y + 20), LeftButton(false)}));
  // Moved by the whole way from the grab point, (20, 20), and not by the sum of both moves'
  // offsets, (30, 25).
  EXPECT_EQ(RectOf(c["outer"]), (Rect{120, 60, 200, 150}));
  const std::vector<std::string> once = {"dragged web", "dragged inner-web", "dragged inner-chat"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  // Two moves with the button down give two rounds of calls; press and release add none. The
  // root's own chat view lies outside outer and is not told.
  EXPECT_EQ(hooks(), twice);
}

}  // namespace
}  // namespace frame
