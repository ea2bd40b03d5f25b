// Looks that the engine is asked for and cannot find: one line per name,
// naming who asked.
#include "engine/gui/gui.h"
#include "engine/resource/missing_looks.h"
#include "engine/resource/resource_manager.h"
#include "resource_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
namespace {

using test::Lines;
using test::MissingLook;

// Holds one texture and two animations, so that a case can ask for a look that is there, for one
// that is not, and for an animation that is found while the texture of its frame is not.
class MissingLooks : public test::ResourceTest {
 protected:
  void SetUp() override {
    test::ResourceTest::SetUp();
    const std::string png = test::SolidPng(4, 4);
    ASSERT_TRUE(LoadResource(kResourceTexture, "Skin.Sheet", png.data(), static_cast<DWORD>(png.size())));
    // Skin.Frames must load even though Skin.Gone is loaded nowhere, because the case about a
    // frame's texture needs an animation that exists and points at nothing.
    for (const auto& [name, texture] : {std::pair{"Skin.Found", "Skin.Sheet"}, std::pair{"Skin.Frames", "Skin.Gone"}}) {
      const std::string script = std::string("<animation><aniframe texture=\"") + texture +
                                 "\" rectangle=\"0,0,4,4\" alpha=\"255\"/></animation>";
      ASSERT_TRUE(LoadResource(kResourceAnimation, name, script.data(), static_cast<DWORD>(script.size())));
    }
    // Drops what the loads above logged, so that a test starts with an empty record.
    TakeLog();
  }
  // The missing-look lines logged since the last look.
  Lines MissingLines() {
    Lines found;
    // With position 0, rfind can match only at the start of the line, so this is a prefix test.
    // Other log lines are taken too and dropped.
    for (const std::string& line : TakeLog())
      if (line.rfind(kMissingLookPrefix, 0) == 0) found.push_back(line);
    return found;
  }
};

TEST_F(MissingLooks, EachLoaderNamesTheLookAndWhoAskedForIt) {
  // Every row that expects a line uses a name of its own, since a name is reported once and a
  // repeated one would give nothing.
  struct Case {
    const char* what;
    std::function<void()> ask;
    Lines lines;
  } cases[] = {
      {"an element made with an animation",
       [] { GUI().CreateWithAnimation("Button", "Skin.NoButton", 0, 0, nullptr, 0); },
       {MissingLook("Skin.NoButton", "element Button")}},
      {"a made element's new animation",
       [] {
         // The pane is made without a look first, so the line can come only from SetAnimation.
         GUI pane;
         pane.Create("Pane", 4, 4, nullptr, 0);
         pane.SetAnimation("Skin.NoPane", 0, 0, FALSE);
       },
       {MissingLook("Skin.NoPane", "element Pane")}},
      {"an element made with a texture",
       [] { GUI().CreateWithTexture("Picture", "Skin.NoPicture", 0, 0, 0, 0, nullptr, 0); },
       {MissingLook("Skin.NoPicture", "element Picture")}},
      {"the texture of an animation's frame",
       [] { GUI().CreateWithAnimation("Face", "Skin.Frames", 0, 0, nullptr, 0); },
       {MissingLook("Skin.Gone", "element Face, animation Skin.Frames")}},
      {"an element of a layout file",
       [] {
         // The requester needs a name: a temporary would end with its own statement, before the
         // element is made, and the layout file would not be in the line.
         LookRequester file("", "Layouts\\Desk.xml");
         GUI().CreateWithAnimation("Desk", "Skin.NoDesk", 0, 0, nullptr, 0);
       },
       {MissingLook("Skin.NoDesk", "Layouts\\Desk.xml, element Desk")}},
      {"code looking an animation up", [] { GetAnimationResource("Skin.NoClock"); },
       {MissingLook("Skin.NoClock", "")}},
      {"code looking a texture up", [] { GetTextureResourceBitmap("Skin.NoTint"); }, {MissingLook("Skin.NoTint", "")}},
      {"an empty look name", [] { GUI().CreateWithAnimation("Blank", "", 0, 0, nullptr, 0); }, {}},
      {"a name the manager refuses", [] { GUI().CreateWithAnimation("Bad", "Skin/Bad", 0, 0, nullptr, 0); }, {}},
      {"looks that exist",
       [] {
         GUI().CreateWithAnimation("Shown", "Skin.Found", 0, 0, nullptr, 0);
         GetTextureResourceBitmap("Skin.Sheet");
       },
       {}},
      {"sounds and data, which are no looks",
       [] {
         GetResource(kResourceEffect, "Skin.NoSound");
         GetResource(kResourceRaw, "Skin.NoData");
       },
       {}},
  };
  for (const Case& c : cases) {
    // The lines are taken after each row, so one row's lines cannot be counted for the next.
    c.ask();
    EXPECT_EQ(MissingLines(), c.lines) << c.what;
  }
}

TEST_F(MissingLooks, ALookIsReportedOncePerNameWhoeverAsks) {
  GUI().CreateWithAnimation("First", "Skin.Twice", 0, 0, nullptr, 0);
  GUI().CreateWithAnimation("Second", "Skin.Twice", 0, 0, nullptr, 0);
  GetAnimationResource("skin.twice");
  GetTextureResourceBitmap("Skin.Other");
  GetTextureResourceBitmap("Skin.Other");
  // Five requests give two lines. Skin.Twice goes to its first asker, and the later lookup of
  // skin.twice counts as the same name.
  EXPECT_EQ(MissingLines(), (Lines{MissingLook("Skin.Twice", "element First"), MissingLook("Skin.Other", "")}))
      << "letter case aside, as resources are found";
}

TEST(MissingLookLine, NamesTheLookAndItsAsker) {
  EXPECT_EQ(MissingLookLine("Skin.Look", "Lobby.exe, Theme\\x.xml"),
            "missing look: Skin.Look (asked by Lobby.exe, Theme\\x.xml)");
  // An empty asker is written as unknown, which keeps the form of the line.
  EXPECT_EQ(MissingLookLine("Skin.Look", ""), "missing look: Skin.Look (asked by unknown)");
  MissingLookNames names;
  struct Row {
    const char* name;
    bool first;
  } rows[] = {{"A.b", true}, {"a.B", false}, {"", false}, {"A.c", true}, {"A.b", false}};
  // The rows share one set, so their order matters: A.b is new, a.B equals it, the empty name is
  // not counted as first, A.c is new and the second A.b is already known.
  for (const Row& row : rows) EXPECT_EQ(names.First(row.name), row.first) << row.name;
}

}  // namespace
}  // namespace engine
