// Screen configuration from XML texts written by the tests: the value forms
// and the anchor and type tables, the choice of the screen, the common
// attributes, the children and their type classes, every load failure's log
// line, and the pool the nodes come from and go back to.
#include "app_hooks.h"
#include "chess/controls/cfg_pool.h"
#include "chess/controls/flag_cfgs.h"
#include "chess/controls/text_cfgs.h"
#include "resource_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chess::controls {

namespace {

using ::engine::test::Lines;
using test::kTestExKind;
using test::Pools;
using test::TestExCfg;

TEST(GuiValues, FormsAsTables) {
  struct Flag {
    const char* text;
    bool value;
  };
  for (const Flag& f : {Flag{"FALSE", false}, Flag{"F", false}, Flag{"0", false}, Flag{"否", false},
                        Flag{"false", true}, Flag{"", true}, Flag{"1", true}, Flag{"是", true}}) {
    bool out = !f.value;
    EXPECT_TRUE(ParseGuiFlag(f.text, &out, !f.value));
    EXPECT_EQ(out, f.value) << f.text;
  }
  bool kept = true;
  EXPECT_FALSE(ParseGuiFlag(nullptr, &kept, true));
  EXPECT_TRUE(kept);

  struct Number {
    const char* text;
    int32_t integer, number;  // the integer and the number form, default 7
  };
  const Number numbers[] = {{"0x10", 16, 0}, {"16", 16, 16},  {"", 7, 0},          {"  -12ab", -12, -12},
                            {"abc", 7, 0},   {"+5", 5, 5},    {"0xFFFFFFFF", -1, 0}};
  for (const Number& n : numbers) {
    int32_t integer = 0, number = 0;
    ParseGuiInteger(n.text, &integer, 7);
    ParseGuiNumber(n.text, &number, 7);
    EXPECT_EQ(integer, n.integer) << n.text;
    EXPECT_EQ(number, n.number) << n.text;
  }
  uint8_t byte = 0;
  ParseGuiByte("300", &byte, 1);
  EXPECT_EQ(byte, 44);
  char c = 'x';
  ParseGuiChar("", &c, '*');
  EXPECT_EQ(c, '*');
  ParseGuiChar("#a", &c, '*');
  EXPECT_EQ(c, '#');

  struct Pair {
    std::string text;
    GuiPair value;
  };
  const Pair pairs[] = {{"5", {5, 0}},
                        {"5, 7", {5, 7}},
                        {"", {0, 0}},
                        {"-3,  -4", {-3, -4}},
                        {",9", {0, 9}},
                        // Each part is read from its first 31 characters only.
                        {std::string(31, '0') + "7,1", {0, 1}},
                        {"1, " + std::string(31, '0') + "8", {1, 0}}};
  for (const Pair& p : pairs) {
    GuiPair out{9, 9};
    EXPECT_TRUE(ParseGuiPair(p.text.c_str(), &out, GuiPair{9, 9}));
    EXPECT_EQ(out, p.value) << p.text;
  }
}

TEST(GuiValues, AnchorAndAlignmentWords) {
  struct Word {
    const char* text;
    int32_t hor, ver;  // -1: the default (9) stays
  };
  const Word words[] = {{"LEFT", 0, -1},   {"居左", 2, -1},       {"居上", -1, 2},        {"left", -1, -1},
                        {"CENTER", 3, 3},  {"CENTER_CENTER", 4, 4}, {"RIGHT_RIGHT", 8, -1}, {"BOTTOM_BOTTOM", -1, 8},
                        {"6", 6, 6},       {"右中", 7, -1},       {"下中", -1, 7},        {"", -1, -1},
                        {"TB", -1, 2},     {"LR", 2, -1}};
  for (const Word& w : words) {
    int32_t hor = 0, ver = 0;
    EXPECT_EQ(ParseHorAnchor(w.text, &hor, 9), w.hor >= 0) << w.text;
    EXPECT_EQ(ParseVerAnchor(w.text, &ver, 9), w.ver >= 0) << w.text;
    EXPECT_EQ(hor, w.hor >= 0 ? w.hor : 9) << w.text;
    EXPECT_EQ(ver, w.ver >= 0 ? w.ver : 9) << w.text;
  }
  struct Align {
    const char* text;
    int32_t value;
  };
  for (const Align& a : {Align{"LEFT", -1}, Align{"T", -1}, Align{"-1", -1}, Align{"HC", 0}, Align{"VCENTER", 0},
                         Align{"B", 1}, Align{"1", 1}, Align{"middle", 5}}) {
    int32_t out = 0;
    ParseLineAlign(a.text, &out, 5);
    EXPECT_EQ(out, a.value) << a.text;
  }
}

TEST(GuiValues, TypeNamesOfTheLibraryAndTheApplication) {
  GuiCfg cfg;
  struct Case {
    const char* name;
    int32_t type;
  };
  for (const Case& c : {Case{"Gui", 1}, Case{"TitleBar", 9}, Case{"ListView", 6}, Case{"ScrollBar", 38},
                        Case{"TestEx", kTestExKind}, Case{"testex", 0}, Case{"gui", 0}, Case{"", 0}}) {
    EXPECT_EQ(cfg.TypeFromName(c.name), c.type) << c.name;
    if (c.type != 0) {
      EXPECT_EQ(cfg.NameFromType(c.type), c.name);
    }
  }
  EXPECT_EQ(cfg.NameFromType(0), "");
  EXPECT_EQ(cfg.NameFromType(39), "");
}

class Screens : public ::engine::test::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    ASSERT_TRUE(AcquireGuiCfgFactory());
    TakeLog();
  }
  void TearDown() override {
    root_.ClearChildren();
    ReleaseGuiCfgFactory();
    ResourceTest::TearDown();
  }
  // Loads a screen of a file holding `screens` under a root element.
  bool Load(const std::string& screens, const char* key = "main") {
    Write("screen.xml", "<?xml version=\"1.0\" encoding=\"GBK\"?><Screens>" + screens + "</Screens>");
    return root_.LoadFromFile("screen.xml", key);
  }
  // The binder log lines since the last look.
  Lines BinderLines() {
    Lines out;
    for (const std::string& line : TakeLog())
      if (line.find("[XML_BINDER_LOG]") != std::string::npos) out.push_back(line.substr(line.find("[XML_BINDER_LOG]")));
    return out;
  }
  GuiCfg root_;
};

TEST_F(Screens, TheScreenIsChosenByItsKey) {
  struct Case {
    const char* name;
    std::string screens;
    const char* key;
    const char* caption;  // null: the load fails
  };
  const Case cases[] = {
      {"the first of two", R"(<GUI Key="main" Caption="one"/><GUI Key="main" Caption="two"/>)", "main", "one"},
      {"Keyword without Key", R"(<GUI Keyword="main" Caption="kw"/>)", "main", "kw"},
      {"Key beats Keyword", R"(<GUI Key="other" Keyword="main" Caption="x"/>)", "main", nullptr},
      {"other elements", R"(<Panel Key="main"/><GUI Caption="no key"/><GUI Key="main" Caption="ok"/>)", "main", "ok"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(c.screens, c.key), c.caption != nullptr) << c.name;
    if (c.caption != nullptr) {
      EXPECT_EQ(root_.GetCaption(), c.caption) << c.name;
      EXPECT_EQ(root_.GetRoot(), &root_);
    }
  }
}

TEST_F(Screens, CommonAttributesAndTheirDefaults) {
  ASSERT_TRUE(Load(R"(<GUI Key="main" Type="Gui" ID="0x10" Render="false" Capture="否" DragDrop="1" )"
                   R"(HorAlign="居左" VerAlign="BOTTOM_BOTTOM" Offset="5, 7" Size="100,60" EndOffset="-5,-5" )"
                   R"(Res="Look.Main" Ref="other" TipText="提示" TipKey="tip" SyncWndSize="T">)"
                   R"(<GUI Key="child" Type="Button" HandCursor="1" EndOffset="-5, -6" HorAlign="left"/>)"
                   R"(<GUI Key="bar" Type="TitleBar" Keyword="ignored"/></GUI>)"));
  const GuiCfgRecord& r = *root_.GetRecord();
  EXPECT_EQ(r.type, 1);
  EXPECT_EQ(r.id, 0u) << "ID is a number: 0x10 gives 0";
  EXPECT_TRUE(r.render) << "only the exact words are false";
  EXPECT_FALSE(r.capture);
  EXPECT_TRUE(r.dragDrop);
  EXPECT_FALSE(r.filling);
  EXPECT_EQ(r.horAlign, 2);
  EXPECT_EQ(r.verAlign, 8);
  EXPECT_EQ(r.offset, (GuiPair{5, 7}));
  EXPECT_EQ(r.size, (GuiPair{100, 60}));
  EXPECT_FALSE(r.useEndAnchor);
  EXPECT_EQ(r.endOffset, (GuiPair{0, 0})) << "with Size the end attributes are not read";
  EXPECT_TRUE(r.syncWndSize);
  std::string text;
  EXPECT_TRUE(root_.GetTipText(&text));
  EXPECT_EQ(text, "提示");
  EXPECT_EQ(root_.Describe(), "main,Gui,,Look.Main");
  EXPECT_EQ(r.element, nullptr) << "the document is gone";

  ASSERT_EQ(root_.children().size(), 2u);
  GuiCfg* child = root_.children()[0];
  EXPECT_TRUE(child->GetUseEndAnchor());
  EXPECT_EQ(child->GetEndHorAlign(), 6);
  EXPECT_EQ(child->GetEndVerAlign(), 6);
  EXPECT_EQ(child->GetEndOffset(), (GuiPair{-5, -6}));
  EXPECT_EQ(child->GetHorAlign(), 0) << "an unknown word keeps the default";
  EXPECT_TRUE(static_cast<ButtonCfg*>(child)->Flag());
  EXPECT_EQ(child->GetParent(), &root_);
  EXPECT_EQ(child->GetRoot(), &root_);
  EXPECT_TRUE(static_cast<TitleBarCfg*>(root_.children()[1])->Flag()) << "ToShell is true by default";
  EXPECT_EQ(root_.children()[1]->GetKey(), "bar");
  EXPECT_TRUE(BinderLines().empty());
}

TEST_F(Screens, ChildrenInOrderAndFoundDepthFirst) {
  ASSERT_TRUE(Load(R"(<GUI Key="main" Type="Gui">)"
                   R"(<GUI Key="a" Type="Gui"><GUI Key="x" Type="StyleCtrl" Vertical="否"/></GUI>)"
                   R"(<Other Key="skipped" Type="Gui"/>)"
                   R"(<GUI Key="b" Type="TestEx"><GUI Key="x" Type="Gui" Caption="second"/></GUI></GUI>)"));
  ASSERT_EQ(root_.children().size(), 2u);
  EXPECT_EQ(root_.children()[0]->GetKey(), "a");
  EXPECT_EQ(root_.children()[1]->GetType(), kTestExKind);
  EXPECT_NE(dynamic_cast<TestExCfg*>(root_.children()[1]), nullptr) << "the application's class";
  GuiCfg* x = root_.FindByKey("x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->GetCaption(), "") << "the first in pre-order";
  EXPECT_FALSE(static_cast<StyleCtrlCfg*>(x)->Flag());
  GuiCfg* second = root_.children()[1]->children()[0];
  EXPECT_EQ(second->FindByKeyFromRoot("a"), root_.children()[0]);
  EXPECT_EQ(second->FindByKey("a"), nullptr) << "only below itself";
  EXPECT_EQ(root_.FindByKey("skipped"), nullptr);
}

TEST_F(Screens, EveryFailureWritesItsLine) {
  struct Case {
    const char* name;
    std::string file;  // null-like "": no file at all
    const char* key;
    Lines lines;
  };
  const std::string head = "<?xml version=\"1.0\"?>";
  const Case cases[] = {
      {"missing file", "", "main", {"[XML_BINDER_LOG][missing.xml] Load XML Failed !  "}},
      {"no root", head + "<!-- nothing -->", "main", {"[XML_BINDER_LOG][screen.xml] RootNode is Null !  "}},
      {"no such key", head + R"(<R><GUI Key="a"/></R>)", "main",
       {"[XML_BINDER_LOG][screen.xml, main] Can't Find the Key !  "}},
      {"child without type", head + R"(<R><GUI Key="main" Type="Gui"><GUI Key="c"/></GUI></R>)", "main",
       {"[XML_BINDER_LOG][main,Gui,,] Child Node With Error Type ! Error Type = \"\" ! "}},
      {"type the factory does not make", head + R"(<R><GUI Key="main" Type="Gui"><GUI Type="TestNone"/></GUI></R>)",
       "main", {"[XML_BINDER_LOG][main,Gui,,] Child Node CreateGUICfg Failed ! Error Type = \"TestNone\" !  "}},
      {"a grandchild fails",
       head + R"(<R><GUI Key="main" Type="Gui"><GUI Key="c" Type="Gui" Res="r"><GUI Type="Nope"/></GUI></GUI></R>)",
       "main",
       {"[XML_BINDER_LOG][c,Gui,,r] Child Node With Error Type ! Error Type = \"Nope\" ! ",
        "[XML_BINDER_LOG][c,Gui,,r] Load Child Node Failed !  "}},
  };
  for (const Case& c : cases) {
    if (!c.file.empty()) Write("screen.xml", c.file);
    EXPECT_FALSE(root_.LoadFromFile(c.file.empty() ? "missing.xml" : "screen.xml", c.key)) << c.name;
    EXPECT_EQ(BinderLines(), c.lines) << c.name;
  }
}

TEST_F(Screens, TextAndEditAttributes) {
  ASSERT_TRUE(Load(R"(<GUI Key="main" Type="Gui">)"
                   R"(<GUI Key="plain" Type="TextCtrl" Text="你好"/>)"
                   R"(<GUI Key="hex" Type="TextCtrl" TextColor="0xFF00FF00" HorLayout="C" VerLayout="B" AutoSize="F"/>)"
                   R"(<GUI Key="dec" Type="TextCtrl" TextColor="65280" LineLimit="3x" FontName="黑体" Style="0x2"/>)"
                   R"(<GUI Key="masked" Type="EditCtrl" Encrypt="1" FocusActive="是"/>)"
                   R"(<GUI Key="empty" Type="EditCtrl" PasswordChar="" NoHideSel="0" SelBackColor="0x80FFFFFF"/>)"
                   R"(<GUI Key="hash" Type="EditCtrl" PasswordChar="#x" LineLimit="16"/></GUI>)"));
  auto text = [&](const char* key) { return static_cast<TextCtrlCfg*>(root_.FindByKey(key))->fields(); };
  auto edit = [&](const char* key) { return static_cast<EditCtrlCfg*>(root_.FindByKey(key))->fields(); };
  const TextCtrlFields plain = text("plain");
  EXPECT_EQ(plain.text, "你好");
  EXPECT_EQ(plain.fontName, "宋体");
  EXPECT_EQ(plain.fontSize, 12);
  EXPECT_EQ(plain.textColor, 0xFFFFFFFFu);
  EXPECT_EQ(plain.horLayout, -1);
  EXPECT_EQ(plain.verLayout, 0);
  EXPECT_TRUE(plain.autoSize);
  EXPECT_EQ(plain.lineLimit, 512);
  EXPECT_EQ(text("hex").textColor, 0xFF00FF00u);
  EXPECT_EQ(text("dec").textColor, 0x0000FF00u) << "the same colour bits, alpha 0";
  EXPECT_EQ(text("hex").horLayout, 0);
  EXPECT_EQ(text("hex").verLayout, 1);
  EXPECT_FALSE(text("hex").autoSize);
  EXPECT_EQ(text("dec").lineLimit, 3);
  EXPECT_EQ(text("dec").fontName, "黑体");
  EXPECT_EQ(text("dec").style, 2u);
  EXPECT_TRUE(edit("masked").encrypt);
  EXPECT_EQ(edit("masked").passwordChar, '*');
  EXPECT_TRUE(edit("masked").focusActive);
  EXPECT_TRUE(edit("masked").noHideSel);
  EXPECT_EQ(edit("masked").selectColor, 0xFF00FF00u);
  EXPECT_EQ(edit("empty").passwordChar, '*') << "an empty text keeps the default";
  EXPECT_FALSE(edit("empty").noHideSel);
  EXPECT_EQ(edit("empty").selBackColor, 0x80FFFFFFu);
  EXPECT_EQ(edit("hash").passwordChar, '#');
  EXPECT_EQ(edit("hash").lineLimit, 16);

  EditCtrlCfg byName;
  EXPECT_FALSE(byName.SetAttribute("ReadOnly", "1")) << "a type's own attribute answers false";
  EXPECT_TRUE(byName.fields().readOnly);
  byName.ResetRecord();
  EXPECT_FALSE(byName.fields().readOnly) << "reset with the record";
}

TEST_F(Screens, SetAttributeByName) {
  ButtonCfg button;
  struct Case {
    const char* name;
    const char* value;
    bool common;
  };
  const Case cases[] = {{"Keyword", "k", true},      {"Offset", "3,4", true}, {"Size", "10", true},
                        {"EndHorAlign", "CC", true}, {"Render", "F", true},   {"TipKey", "t", true},
                        {"HandCursor", "1", false},  {"Unknown", "x", false}};
  for (const Case& c : cases) EXPECT_EQ(button.SetAttribute(c.name, c.value), c.common) << c.name;
  EXPECT_EQ(button.GetKey(), "k");
  EXPECT_EQ(button.GetOffset(), (GuiPair{3, 4}));
  EXPECT_EQ(button.GetWidth(), 10);
  EXPECT_FALSE(button.GetUseEndAnchor()) << "Size by name leaves the end-anchor flag";
  EXPECT_EQ(button.GetEndHorAlign(), 4);
  EXPECT_FALSE(button.GetRender());
  EXPECT_TRUE(button.Flag()) << "the type's own attribute was set";
}

TEST_F(Screens, NodesGoBackToThePoolAndComeAgainReset) {
  ASSERT_TRUE(Load(R"(<GUI Key="main" Type="Gui"><GUI Key="a" Type="Button" HandCursor="1" Caption="c"/>)"
                   R"(<GUI Key="b" Type="Gui"><GUI Key="c" Type="Gui"/></GUI></GUI>)"));
  GuiCfg* button = root_.children()[0];
  GuiCfg* inner = CreateGuiCfg(1);
  ASSERT_NE(inner, nullptr);
  root_.ClearChildren();
  DestroyGuiCfg(inner);
  GuiCfg* again = CreateGuiCfg(2);
  EXPECT_EQ(again, button) << "the free list's first";
  EXPECT_EQ(again->GetCaption(), "");
  EXPECT_FALSE(static_cast<ButtonCfg*>(again)->Flag()) << "reset with its own field";
  EXPECT_EQ(CreateGuiCfg(0), nullptr);
  EXPECT_EQ(CreateGuiCfg(39), nullptr);
  EXPECT_NE(CreateGuiCfg(kTestExKind), nullptr) << "only the application's pool knows it";
  GuiCfgPool plain;
  EXPECT_EQ(plain.Get(kTestExKind), nullptr);
  GuiCfg* gui = plain.Get(1);
  EXPECT_EQ(plain.InUseCount(1), 1u);
  EXPECT_EQ(plain.Release(gui), 1);
  EXPECT_EQ(plain.FreeCount(1), 1u);
  EXPECT_EQ(plain.InUseCount(1), 0u);
  auto* stranger = new GuiCfg;
  stranger->SetAttribute("Type", "Gui");
  EXPECT_EQ(plain.Release(stranger), 1) << "not handed out here, still kept";
  EXPECT_EQ(plain.FreeCount(1), 2u);
  EXPECT_EQ(plain.Release(nullptr), 0);
  GuiCfg untyped;
  EXPECT_EQ(plain.Release(&untyped), 0) << "no kind of the pool";
}

TEST(CfgFactory, CountedAcquires) {
  const int made = Pools().cfgPoolsMade, destroyed = Pools().destroyed;
  ASSERT_TRUE(AcquireGuiCfgFactory());
  ASSERT_TRUE(AcquireGuiCfgFactory());
  ReleaseGuiCfgFactory();
  EXPECT_NE(CreateGuiCfg(1), nullptr) << "one acquire still holds it";
  ReleaseGuiCfgFactory();
  EXPECT_EQ(Pools().cfgPoolsMade - made, 1);
  EXPECT_EQ(Pools().destroyed - destroyed, 1);
  EXPECT_EQ(CreateGuiCfg(1), nullptr) << "no factory";
  ReleaseGuiCfgFactory();  // one too many changes nothing
  EXPECT_EQ(Pools().destroyed - destroyed, 1);
}

}  // namespace
}  // namespace chess::controls
