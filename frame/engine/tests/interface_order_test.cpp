// The virtual interfaces of this line keep their binding slot order:
// programs of the line override the element, surface and window-owner
// operations by position and call the configuration objects' by position.
#include "engine/config/ini_file.h"
#include "engine/config/xml_parser.h"
#include "engine/gui/gui.h"
#include "engine/shell/base_wnd.h"
#include "engine/surface/surface.h"

#include "vtable_entry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Turns pointers to virtual members into table positions and compares them with fixed numbers.
// Entry gives the raw position, while GuiSlot and ConfigSlot correct it for a destructor that
// takes two entries but counts as one slot. Each test samples an interface and includes a member
// near or at its end, so a virtual function added or removed earlier shifts at least that number.
template <typename F>
int Entry(F member) {
  return test::VtableEntry(member);
}

// GUI's slot 1 is its destructor, which takes two entries.
template <typename F>
int GuiSlot(F member) {
  // The destructor fills entries 1 and 2. GetTypeInfo at entry 0 stays 0, while Create at entry 3
  // becomes slot 2.
  const int entry = Entry(member);
  return entry >= 2 ? entry - 1 : entry;
}

// The configuration objects begin with their destructor (two entries).
template <typename F>
int ConfigSlot(F member) {
  // Entries 0 and 1 are the destructor, so Release at entry 2 becomes slot 1. This holds just for
  // members declared after the destructor.
  return Entry(member) - 1;
}

TEST(ClientInterfaceOrder, ElementSlots) {
  EXPECT_EQ(GuiSlot(&GUI::GetTypeInfo), 0);
  EXPECT_EQ(GuiSlot(&GUI::Create), 2);
  EXPECT_EQ(GuiSlot(&GUI::CreateWithTextureEx), 6);
  EXPECT_EQ(GuiSlot(&GUI::MoveLinear), 7);
  EXPECT_EQ(GuiSlot(&GUI::MoveDecelerated), 9);
  EXPECT_EQ(GuiSlot(&GUI::ReservedHook), 10);
  EXPECT_EQ(GuiSlot(&GUI::OnCreate), 14);
  EXPECT_EQ(GuiSlot(&GUI::CanAddChild), 15);
  EXPECT_EQ(GuiSlot(&GUI::OnUpdate), 16);
  EXPECT_EQ(GuiSlot(&GUI::OnSize), 21);
  EXPECT_EQ(GuiSlot(&GUI::OnMoveFinished), 22);
  EXPECT_EQ(GuiSlot(&GUI::OnAnimationEnd), 23);
  EXPECT_EQ(GuiSlot(&GUI::OnLButton), 27);
  EXPECT_EQ(GuiSlot(&GUI::OnDragEnd), 34);
  EXPECT_EQ(GuiSlot(&GUI::OnDetach), 37);
  EXPECT_EQ(GuiSlot(&GUI::OnParentSize), 43);
  EXPECT_EQ(GuiSlot(&GUI::OnTooltipHover), 48);
  EXPECT_EQ(GuiSlot(&GUI::OnNotify), 49);
  EXPECT_EQ(GuiSlot(&GUI::OnImeMessage), 51);
  EXPECT_EQ(GuiSlot(&GUI::WindowProc), 52);
  // Slot 53 is raw entry 54. As the highest slot checked, it moves with any change in the number
  // of virtual functions before it, including those not sampled above.
  EXPECT_EQ(GuiSlot(&GUI::OnWindowDestroyed), 53) << "the last of the 54";
}

TEST(ClientInterfaceOrder, SurfaceSlots) {
  // No correction is needed here, since Clear itself stands at entry 0 and the raw entries are the
  // slots.
  EXPECT_EQ(Entry(&ISurface::Clear), 0);
  EXPECT_EQ(Entry(&ISurface::EndScene), 2);
  EXPECT_EQ(Entry(&ISurface::Present), 3);
  EXPECT_EQ(Entry(&ISurface::DrawTexture), 4);
  EXPECT_EQ(Entry(&ISurface::Resize), 6);
  EXPECT_EQ(Entry(&ISurface::GetInvalidRect), 10);
  EXPECT_EQ(Entry(&ISurface::SetClipRectEx), 15);
  EXPECT_EQ(Entry(&ISurface::GetCopySourceRect), 16);
  EXPECT_EQ(Entry(&ISurface::SetCopyTargetRectEx), 21);
  EXPECT_EQ(Entry(&ISurface::SetActive), 22);
  EXPECT_EQ(Entry(&ISurface::DrawImage), 25);
  EXPECT_EQ(Entry(&ISurface::DrawRect), 29);
  EXPECT_EQ(Entry(&ISurface::CreateEffectObject), 33);
  EXPECT_EQ(Entry(&ISurface::Shutdown), 35) << "the last of the 36";
}

TEST(ClientInterfaceOrder, ConfigurationSlots) {
  EXPECT_EQ(ConfigSlot(&IniFile::Release), 1);
  EXPECT_EQ(ConfigSlot(&IniFile::Reset), 2);
  // A swap with LoadData would leave every later slot unchanged, so the two loaders are checked
  // separately.
  EXPECT_EQ(ConfigSlot(&IniFile::LoadFile), 3) << "the file before memory";
  EXPECT_EQ(ConfigSlot(&IniFile::LoadData), 4);
  EXPECT_EQ(ConfigSlot(&IniFile::SetFilePath), 5);
  EXPECT_EQ(ConfigSlot(&IniFile::SaveFile), 6);
  EXPECT_EQ(ConfigSlot(&IniFile::Delete), 7);
  EXPECT_EQ(ConfigSlot(&IniFile::SetValue), 8);
  EXPECT_EQ(ConfigSlot(&IniFile::CountValues), 16);
  EXPECT_EQ(ConfigSlot(&IniFile::GetErrorText), 17) << "the last of the 18";
  // The parser is numbered apart from IniFile: its slot 2 is Clear, and its table ends two slots
  // sooner.
  EXPECT_EQ(ConfigSlot(&XmlParser::Clear), 2);
  EXPECT_EQ(ConfigSlot(&XmlParser::LoadFile), 3);
  EXPECT_EQ(ConfigSlot(&XmlParser::LoadData), 4);
  EXPECT_EQ(ConfigSlot(&XmlParser::GetErrorText), 15) << "the last of the 16";
}

TEST(ClientInterfaceOrder, WindowOwnerSlots) {
  EXPECT_EQ(Entry(&BaseWnd::GetTypeInfo), 0);
  EXPECT_EQ(Entry(&BaseWnd::OnCreateWindow), 2);
  EXPECT_EQ(Entry(&BaseWnd::OnLoadProgress), 3);
  EXPECT_EQ(Entry(&BaseWnd::OnLoadResources), 4);
  // With the destructor behind the members checked here, their raw entries need no correction.
  EXPECT_EQ(Entry(&BaseWnd::OnClose), 7) << "the destructor follows";
}

}  // namespace
}  // namespace engine
