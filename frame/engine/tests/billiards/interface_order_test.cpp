// Build 2.20.0's ISurface keeps its binding slot order: its programs call
// the surface's operations by position.
#include "engine/surface/surface.h"
#include "../vtable_entry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Compares where each listed ISurface method sits in the vtable, as VtableEntry reports it, with
// the slot that callers use, in one loop over a table of pairs. Numbers left out of the table,
// such as 6, 7 and 29, are not compared, but they still take up places: InvalidateAll reaches 8
// only with eight entries ahead of it.
TEST(BilliardsInterfaceOrder, SurfaceSlots) {
  struct Slot {
    int entry;
    int slot;
  };
  using test::VtableEntry;
  // A virtual method added or removed ahead of a listed one shifts those behind it: one more
  // between Resize and InvalidateAll would turn 8 into 9.
  for (const Slot& s : {
           Slot{VtableEntry(&ISurface::Clear), 0},
           Slot{VtableEntry(&ISurface::BeginScene), 1},
           Slot{VtableEntry(&ISurface::EndScene), 2},
           Slot{VtableEntry(&ISurface::Present), 3},
           Slot{VtableEntry(&ISurface::SaveScreenshot), 4},
           Slot{VtableEntry(&ISurface::Resize), 5},
           Slot{VtableEntry(&ISurface::InvalidateAll), 8},
           Slot{VtableEntry(&ISurface::GetInvalidRect), 9},
           Slot{VtableEntry(&ISurface::SetClipRectEx), 14},
           Slot{VtableEntry(&ISurface::GetZoomSource), 15},
           Slot{VtableEntry(&ISurface::SetZoomSource), 16},
           Slot{VtableEntry(&ISurface::SetZoomSourceRect), 17},
           Slot{VtableEntry(&ISurface::GetZoomTarget), 18},
           Slot{VtableEntry(&ISurface::SetZoomTarget), 19},
           Slot{VtableEntry(&ISurface::SetZoomTargetRect), 20},
           Slot{VtableEntry(&ISurface::SetVisible), 21},
           Slot{VtableEntry(&ISurface::SetBlendMode), 22},
           Slot{VtableEntry(&ISurface::GetBlendMode), 23},
           Slot{VtableEntry(&ISurface::DrawImage), 24},
           Slot{VtableEntry(&ISurface::DrawLine), 27},
           Slot{VtableEntry(&ISurface::SelectFont), 28},
           Slot{VtableEntry(&ISurface::GetFont), 30},
           Slot{VtableEntry(&ISurface::CreateEffect), 31},
           Slot{VtableEntry(&ISurface::Startup), 32},
           Slot{VtableEntry(&ISurface::Shutdown), 33},
       })
    EXPECT_EQ(s.entry, s.slot) << "slot " << s.slot;
}

}  // namespace
}  // namespace engine
