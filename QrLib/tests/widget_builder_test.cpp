// Layout files read into descriptions and built into engine elements
// through the factory registry.
#include "skin_support.h"

#include "QrLib/WidgetBuilder/PlayFace.h"
#include "QrLib/WidgetBuilder/WidgetBuilder.h"
#include "QrLib/WidgetBuilder/WidgetLayout.h"
#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
#include "platform/kernel/debug.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GUI;
using QrLib::WidgetBuilder;
using QrLib::WidgetDesc;
using QrLib::WidgetLayout;

// Parent and nesting are independent here: the parent id is an argument, while inner holds both
// properties and nested elements. ParentName stays empty, so a parent can be found by id only.
// Values are inserted unescaped and must hold no quotes, ampersands or angle brackets.
std::string Ui(const std::string& type, const std::string& name, int parent, int id, const std::string& position,
               const std::string& size, const std::string& inner = "") {
  return "<UI Type=\"" + type + "\" Name=\"" + name + "\" ParentName=\"\" ParentID=\"" + std::to_string(parent) +
         "\" ID=\"" + std::to_string(id) + "\" Position=\"" + position + "\" Size=\"" + size + "\">" + inner + "</UI>";
}
std::string Property(const std::string& name, const std::string& value) {
  return "<Property Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

// A table view's face: a desk with chairs, a text, a button whose look is
// missing, and the faults a file may hold.
const std::string kLayout =
    "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<Layout>" +
    Ui("PlayFace", "Desk", 0, 1, "10,20", "300,200",
       Property("Render", "1") + Ui("PlayFace", "Chair0", 1, 2, "5,6", "40,50") +
           Ui("PlayFace", "Chair1", 1, 3, "60,6", "40,50", Property("Render", "0") + Property("Render", "1"))) +
    Ui("TextCtrl", "BoxSize", 0, 4, "0,0", "80,16",
       Property("TextColor", "0xFF00FF") + Property("TextAlign", "1,0") + Property("AutoSize", "0") +
           Property("Render", "") + Property("Capture", "0")) +
    Ui("Button", "Start", 0, 5, "1,1", "10,10", Property("Animation", "NoSuchLook")) +
    Ui("PlayFace", "Dup", 1, 2, "100,100", "7,8") +      // duplicate id
    Ui("PlayFace", "Chair0", 1, 7, "150,100", "9,9") +   // duplicate name
    Ui("PlayFace", "Lost", 99, 8, "3,3", "30,30") +      // unknown parent id
    Ui("Unknown", "X", 0, 9, "0,0", "1,1") +             // no factory
    Ui("PlayFace", "", 0, 10, "0,0", "1,1") +            // refused by creation (no name)
    "</Layout>";

// Each test gets a fresh "Room" as the root to build under. Builders are locals of the test
// bodies, so they are destroyed before this parent is.
class Builder : public ::testing::Test {
 protected:
  // Types are registered through static calls, not on one builder, so once for the suite is
  // enough. It has to come before any Build, which looks the factories up by type name.
  static void SetUpTestSuite() { WidgetBuilder::RegisterDefaultTypes(); }
  void SetUp() override { ASSERT_TRUE(parent.Create("Room", 800, 600, nullptr, 0)); }
  GUI parent;
  skin_test::TempFolder dir{"layout"};
};

// A null argument asks for the first child and a null result ends the walk. Tests index the
// returned list, so they depend on the children coming in the order they were attached.
std::vector<GUI*> ChildrenOf(GUI* element) {
  std::vector<GUI*> out;
  for (GUI* c = element->GetNextChild(nullptr); c; c = element->GetNextChild(c)) out.push_back(c);
  return out;
}

TEST_F(Builder, ReadsElementsInDocumentOrderEveryElementBeforeItsChildren) {
  dir.Write("Desk.xml", kLayout);
  WidgetLayout layout;
  ASSERT_TRUE(layout.LoadFile(dir.System("Desk.xml")));
  std::vector<std::string> names;
  for (const auto& desc : layout.Descs()) names.push_back(desc->name);
  // Reading does not judge the elements: the duplicates, the unknown type and the empty name are
  // all kept. What becomes of them is decided in Build.
  EXPECT_EQ(names, (std::vector<std::string>{"Desk", "Chair0", "Chair1", "BoxSize", "Start", "Dup", "Chair0", "Lost",
                                             "X", ""}));
  // The nested elements are flattened into one list, so index 2 is the second chair, after "Desk"
  // and the first "Chair0".
  const WidgetDesc& chair1 = *layout.Descs()[2];
  EXPECT_EQ(chair1.type, "PlayFace");
  EXPECT_EQ(chair1.parentId, 1);
  EXPECT_EQ(chair1.id, 3);
  EXPECT_EQ(chair1.x, 60);
  EXPECT_EQ(chair1.height, 50);
  EXPECT_EQ(chair1.GetProperty("Render"), "0");  // the first of two equal names
  // A property that is absent reads the same as one with an empty value, so GetProperty alone
  // cannot tell them apart.
  EXPECT_EQ(chair1.GetProperty("Missing"), "");
}

TEST_F(Builder, BuildsPlacesAndIndexesTheElements) {
  WidgetLayout layout;
  ASSERT_TRUE(layout.LoadText(kLayout));
  std::unique_ptr<WidgetBuilder> built;
  // Build succeeds although three elements of the layout cannot be made. A true result therefore
  // does not mean that each description has an element.
  ASSERT_TRUE(layout.Build(&parent, built));
  ASSERT_NE(built, nullptr);

  GUI* desk = built->FindWidget("Desk");
  ASSERT_NE(desk, nullptr);
  EXPECT_TRUE(desk->IsKindOf(&QrLib::PlayFace::kTypeInfo));
  EXPECT_EQ(desk, built->FindById(1));
  EXPECT_EQ(built->FindId(desk), 1);
  // Parent id 0 means the element passed to Build.
  EXPECT_EQ(desk->GetParent(), &parent);
  EXPECT_EQ(desk->GetPosition().x, 10);
  EXPECT_EQ(desk->GetPosition().y, 20);
  EXPECT_EQ(desk->GetSize().cx, 300);
  EXPECT_EQ(desk->GetSize().cy, 200);
  EXPECT_TRUE(desk->IsVisible());

  GUI* chair0 = built->FindWidget("Chair0");
  ASSERT_NE(chair0, nullptr);
  EXPECT_EQ(chair0, built->FindById(2));
  EXPECT_EQ(chair0->GetParent(), desk);
  EXPECT_EQ(chair0->GetPosition().x, 5);
  EXPECT_EQ(chair0->GetSize().cy, 50);
  GUI* chair1 = built->FindWidget("Chair1");
  ASSERT_NE(chair1, nullptr);
  EXPECT_FALSE(chair1->IsVisible());  // "Render" "0", the first value

  // A duplicate id is created and placed, but the builder does not know it.
  EXPECT_EQ(built->FindWidget("Dup"), nullptr);
  const std::vector<GUI*> on_desk = ChildrenOf(desk);
  // The two chairs come first, then "Dup" and the second "Chair0". Those two are not nested inside
  // the desk in the XML, so it is parent id 1 that puts them here.
  ASSERT_EQ(on_desk.size(), 4u);
  EXPECT_STREQ(on_desk[2]->GetName(), "Dup");
  // The reverse lookup answers -1 for an element that was never registered, even though it hangs
  // in the tree.
  EXPECT_EQ(built->FindId(on_desk[2]), -1);
  // A duplicate name is found by its id only.
  GUI* second_chair0 = built->FindById(7);
  ASSERT_NE(second_chair0, nullptr);
  EXPECT_NE(second_chair0, chair0);
  EXPECT_EQ(on_desk[3], second_chair0);

  // An unknown parent id: registered, neither placed nor sized.
  GUI* lost = built->FindById(8);
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->GetParent(), nullptr);
  // The width is still 1, not the 30 of its "Size", because sizing is part of placing.
  EXPECT_EQ(lost->GetSize().cx, 1);

  // Failed creations (no look, no name) and unknown types leave nothing.
  EXPECT_EQ(built->FindById(5), nullptr);
  EXPECT_EQ(built->FindWidget("Start"), nullptr);
  EXPECT_EQ(built->FindById(9), nullptr);
  EXPECT_EQ(built->FindById(10), nullptr);
  EXPECT_EQ(ChildrenOf(&parent).size(), 2u);  // Desk and BoxSize
  // Ten descriptions, less the three that were not created (5, 9, 10) and less the duplicate of id
  // 2, leave six.
  EXPECT_EQ(built->Count(), 6u);               // ids 1, 2, 3, 4, 7, 8
}

TEST_F(Builder, TextPropertiesAreReadAsPlainDecimals) {
  WidgetLayout layout;
  ASSERT_TRUE(layout.LoadText(kLayout));
  std::unique_ptr<WidgetBuilder> built;
  layout.Build(&parent, built);
  // The cast checks nothing. The two assertions below must hold before record() is read.
  auto* text = static_cast<engine::uiTextCtrl*>(built->FindWidget("BoxSize"));
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->IsKindOf(&engine::uiTextCtrl::kTypeInfo));
  EXPECT_EQ(text->record()->color, 0u);  // "0xFF00FF" reads as 0
  // The pair is horizontal first, then vertical, so "1,0" gives 1 and 0.
  EXPECT_EQ(text->record()->alignH, 1);
  EXPECT_EQ(text->record()->alignV, 0);
  EXPECT_EQ(text->record()->autoSize, 0);
  EXPECT_TRUE(text->IsVisible());    // empty "Render": left as created
  EXPECT_FALSE(text->IsEnabled());   // "Capture" "0"
  EXPECT_EQ(text->GetSize().cx, 80);
  // The name exists, but a text element is not a button, so the lookup by kind gives null.
  EXPECT_EQ(built->FindButton("BoxSize"), nullptr);
}

// A test type: a button made without a look.
GUI* MakePlainButton(const WidgetDesc& desc, GUI* parent, WidgetBuilder* builder) {
  auto* button = new engine::uiButton;
  // The qualified call runs the base class's Create instead of the button's own, which is how the
  // button gets by without a look. On failure it is neither placed nor registered yet, so it has
  // to be deleted here.
  if (!button->GUI::Create(desc.name.c_str(), 1, 1, nullptr, 0)) {
    delete button;
    return nullptr;
  }
  // The factory does both steps itself. Place puts the button under its parent with the described
  // position and size; Register enters it for lookups by name and id. Without Register the button
  // would show up among the children but FindButton would not return it.
  builder->Place(button, desc, parent);
  builder->Register(desc.name, desc.id, button);
  return button;
}
// A rival factory that is easy to detect: had it replaced the first one, the element would be
// missing after Build.
GUI* MakeNothing(const WidgetDesc&, GUI*, WidgetBuilder*) { return nullptr; }

TEST_F(Builder, FindButtonFindsOnlyButtonsAndTheFirstFactoryOfANameStays) {
  EXPECT_TRUE(WidgetBuilder::RegisterType("PlainButton", MakePlainButton));
  // A name already taken is refused with false and its factory stays. This holds for names
  // registered by default as well, such as "PlayFace".
  EXPECT_FALSE(WidgetBuilder::RegisterType("PlainButton", MakeNothing));
  EXPECT_FALSE(WidgetBuilder::RegisterType("PlayFace", MakeNothing));
  EXPECT_EQ(WidgetBuilder::FindType("PlainButton"), &MakePlainButton);

  WidgetLayout layout;
  ASSERT_TRUE(layout.LoadText("<Layout>" + Ui("PlainButton", "Go", 0, 1, "4,4", "20,10") +
                              Ui("PlayFace", "Face", 0, 2, "0,0", "5,5") + "</Layout>"));
  std::unique_ptr<WidgetBuilder> built;
  layout.Build(&parent, built);
  engine::uiButton* go = built->FindButton("Go");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go, built->FindWidget("Go"));
  EXPECT_EQ(built->FindButton("Face"), nullptr);
  EXPECT_NE(built->FindWidget("Face"), nullptr);  // the first PlayFace factory still builds
  EXPECT_EQ(built->FindButton("Nobody"), nullptr);

  // Each Build makes a new builder with new elements.
  std::unique_ptr<WidgetBuilder> again;
  layout.Build(&parent, again);
  EXPECT_NE(again->FindWidget("Go"), go);
  // Two builds of two elements each. The first builder is still alive, so its elements remain
  // under the parent beside the new ones.
  EXPECT_EQ(ChildrenOf(&parent).size(), 4u);
}

// A skin of one 12 x 8 texture and a four-look button animation on it,
// made once per process (the resource manager outlives the tests).
void LoadButtonSkin() {
  using engine::kResourceAnimation;
  // A resource name can be loaded once and then stays, so a repeated run in the same process ends
  // here.
  if (engine::ResourceExists(kResourceAnimation, "BuilderSkin.Go")) return;
  // The pools are set up only if the texture pool is still empty; otherwise the left side is true
  // and InitObjectPools is not called.
  ASSERT_TRUE(engine::Pools().textures.size() != 0 || engine::InitObjectPools());
  // The pixel data is 12 * 8 pixels of 3 bytes each, 288 bytes, all of one grey.
  const std::string png = skin_test::MakePng(12, 8, 8, 2, std::vector<uint8_t>(12 * 8 * 3, 90));
  // The sheet is loaded before the animation because the frames below refer to it by name.
  ASSERT_TRUE(engine::LoadResource(engine::kResourceTexture, "BuilderSkin.Sheet", png.data(),
                                   static_cast<DWORD>(png.size())));
  std::string script = "<animation>";
  // The frames start at x 0, 3, 6 and 9 and are 3 wide, which uses up the 12 pixels of the sheet.
  for (int look = 0; look < 4; ++look)
    script += "<aniframe texture=\"BuilderSkin.Sheet\" rectangle=\"" + std::to_string(look * 3) + ",0,3,8\"/>";
  script += "</animation>";
  ASSERT_TRUE(engine::LoadResource(kResourceAnimation, "BuilderSkin.Go", script.data(),
                                   static_cast<DWORD>(script.size())));
}

TEST_F(Builder, AButtonWithALookFromTheSkinIsBuiltPlacedAndFound) {
  LoadButtonSkin();
  WidgetLayout layout;
  ASSERT_TRUE(layout.LoadText(
      "<Layout>" +
      Ui("PlayFace", "Desk", 0, 1, "10,20", "300,200",
         Ui("Button", "Go", 1, 2, "40,30", "64,24", Property("Animation", "BuilderSkin.Go"))) +
      "</Layout>"));
  std::unique_ptr<WidgetBuilder> built;
  ASSERT_TRUE(layout.Build(&parent, built));

  engine::uiButton* go = built->FindButton("Go");
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->IsKindOf(&engine::uiButton::kTypeInfo));
  EXPECT_EQ(go, built->FindWidget("Go"));
  EXPECT_EQ(go, built->FindById(2));
  EXPECT_EQ(built->FindId(go), 2);
  // The button names parent id 1, so its position 40,30 is relative to the desk and not to the
  // room.
  EXPECT_EQ(go->GetParent(), built->FindWidget("Desk"));
  EXPECT_EQ(go->GetPosition().x, 40);
  EXPECT_EQ(go->GetPosition().y, 30);
  EXPECT_EQ(go->GetSize().cx, 64);  // "Size", not the look's 3 x 8
  EXPECT_EQ(go->GetSize().cy, 24);
  EXPECT_TRUE(go->IsVisible());
  EXPECT_EQ(built->FindButton("Desk"), nullptr);
}

// The engine logs a look it cannot find as asked by the element's layout
// file (this program has no log file: the line goes to the debugger output).
TEST_F(Builder, AMissingLookIsReportedAsAskedByTheElementsLayoutFile) {
  // Two element types are used, a button and a plain "GUI", since both can ask for a look.
  dir.Write("Start.xml", "<?xml version=\"1.0\"?>\n<Layout>" +
                             Ui("Button", "Start", 0, 1, "1,1", "10,10", Property("Animation", "Builder.NoStart")) +
                             Ui("GUI", "Back", 0, 2, "0,0", "5,5", Property("Animation", "Builder.NoBack")) + "</Layout>");
  WidgetLayout layout;
  ASSERT_TRUE(layout.LoadFile(dir.System("Start.xml")));
  platform::CaptureDebugOutput(true);
  // Taking the output once and dropping it empties the capture, so that what is read after Build
  // comes from Build alone.
  platform::TakeDebugOutput();
  std::unique_ptr<WidgetBuilder> built;
  layout.Build(&parent, built);
  const std::string logged = platform::TakeDebugOutput();
  platform::CaptureDebugOutput(false);
  for (const std::string look : {"NoStart", "NoBack"}) {
    // Cutting the leading "No" off the look gives the element's name: "NoStart" becomes "Start".
    const std::string element = look.substr(2);
    const size_t at = logged.find("missing look: Builder." + look + " (asked by ");
    ASSERT_NE(at, std::string::npos) << logged;
    // The line is cut at the carriage return, so the check of its ending cannot match text from a
    // later message.
    const std::string line = logged.substr(at, logged.find('\r', at) - at);
    EXPECT_TRUE(line.ends_with(", " + dir.System("Start.xml") + ", element " + element + ")")) << line;
  }
}

TEST_F(Builder, FilesThatCannotBeParsedChangeNothing) {
  WidgetLayout layout;
  // One good description is loaded first, so that a failed load which emptied the list would be
  // noticed.
  ASSERT_TRUE(layout.LoadText("<Layout>" + Ui("PlayFace", "A", 0, 1, "0,0", "1,1") + "</Layout>"));
  dir.Write("Broken.xml", "<Layout><UI Type=\"PlayFace\"");
  EXPECT_FALSE(layout.LoadFile(dir.System("Broken.xml")));
  EXPECT_FALSE(layout.LoadFile(dir.System("Missing.xml")));
  EXPECT_FALSE(layout.LoadText(""));
  EXPECT_EQ(layout.Descs().size(), 1u);
  // A root without a "UI" child reads nothing.
  EXPECT_TRUE(layout.LoadText("<Layout><Other Name=\"x\"/></Layout>"));
  // A successful load without elements also keeps the earlier description, so loading does not
  // start by emptying the list. Clear does that.
  EXPECT_EQ(layout.Descs().size(), 1u);
  layout.Clear();
  EXPECT_TRUE(layout.Descs().empty());
}

TEST(WidgetDecimals, ReadAsPlainDecimalsAndPairs) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Leading spaces and one sign are accepted, then digits up to the first other character: " 12
  // 34" gives 12 and "0x1F" stops after the 0. Text without a leading number, such as "--1", gives
  // 0. Values out of range are held at the nearest limit instead of wrapping.
  const Case decimals[] = {
      {"42", 42},   {"  -7", -7},     {"+3x", 3},           {"abc", 0},           {"", 0},
      {"0x1F", 0},  {" 12 34", 12},   {"--1", 0},           {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},    {"-2147483648", INT32_MIN},
  };
  for (const Case& c : decimals) EXPECT_EQ(QrLib::ReadDecimal(c.text), c.value) << c.text;

  struct PairCase {
    const char* text;
    bool read;
    int32_t first, second;
  };
  // The text is split at the first comma and each half is read as a decimal. An empty half gives
  // 0, and in "1,2,3" the second half "2,3" stops at 2. Without a comma the call fails.
  const PairCase pairs[] = {
      {"1,2", true, 1, 2},  {" 4 , 5", true, 4, 5}, {"1,2,3", true, 1, 2}, {",5", true, 0, 5},
      {"3,", true, 3, 0},   {"7", false, -1, -1},   {"", false, -1, -1},
  };
  for (const PairCase& c : pairs) {
    // The results start at -1, a value no successful case gives, so the failing cases prove that
    // the outputs are left untouched.
    int32_t first = -1, second = -1;
    EXPECT_EQ(QrLib::ReadDecimalPair(c.text, &first, &second), c.read) << c.text;
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
  }
}

}  // namespace
