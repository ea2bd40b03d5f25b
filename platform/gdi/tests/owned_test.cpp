// The owning types: objects and DCs end with their owner, selections are put
// back, and a memory DC lets its bitmap go before both are deleted.
#include "platform/gdi/owned.h"

#include "gdi_test_support.h"

namespace {

using platform::gdi::MemoryBitmapDC;
using platform::gdi::OwnedDC;
using platform::gdi::OwnedObject;
using platform::gdi::ScopedSelect;

TEST(OwnedHandles, ObjectsAndDCsEndWithTheirOwner) {
  // Raw copies of the handles outlive the block, so the objects can be looked up after their
  // owners are gone. GetObjectType gives 0 for a handle that no longer names an object.
  HGDIOBJ pen = 0, moved_brush = 0;
  HDC dc = 0;
  {
    OwnedObject owned_pen(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    pen = owned_pen.get();
    OwnedDC owned_dc(CreateCompatibleDC(0));
    dc = owned_dc.get();
    OwnedObject brush(CreateSolidBrush(RGB(4, 5, 6)));
    moved_brush = brush.get();
    OwnedObject taker(std::move(brush));
    // The moved-from owner must be empty, or both owners would delete the same brush.
    EXPECT_FALSE(brush);
    EXPECT_EQ(GetObjectType(moved_brush), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
  }
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_EQ(GetObjectType(moved_brush), 0u);
  EXPECT_EQ(GetObjectType(dc), 0u);

  // Released objects stay alive.
  HGDIOBJ kept = OwnedObject(CreateSolidBrush(RGB(7, 8, 9))).Release();
  EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_BRUSH));
  // Release gave up ownership, so the test has to delete the brush itself.
  EXPECT_TRUE(DeleteObject(kept));
}

TEST(OwnedHandles, SelectionIsPutBackOnScopeExit) {
  OwnedDC dc(CreateCompatibleDC(0));
  const HGDIOBJ original = GetCurrentObject(dc.get(), OBJ_PEN);
  // Declared after the DC, the pen is destroyed before it, so it must be out of the DC by the end
  // of the test.
  OwnedObject pen(CreatePen(PS_SOLID, 3, RGB(9, 9, 9)));
  {
    ScopedSelect with_pen(dc.get(), pen.get());
    EXPECT_EQ(with_pen.replaced(), original);
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), pen.get());
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), original);
  // With no DC there is nothing to select, and the destructor has no earlier object to put back.
  ScopedSelect nothing(0, pen.get());
  EXPECT_EQ(nothing.replaced(), 0u);
}

TEST(OwnedHandles, MemoryDCHoldsItsBitmapAndFreesBoth) {
  gdi_test::Canvas reference(2, 2);
  HDC dc = 0;
  HBITMAP bitmap = 0;
  {
    MemoryBitmapDC memory(reference.dc(), 8, 4);
    ASSERT_TRUE(memory);
    dc = memory.dc();
    bitmap = memory.bitmap();
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 4);
  }
  EXPECT_EQ(GetObjectType(dc), 0u);
  EXPECT_EQ(GetObjectType(bitmap), 0u);

  // Without a size there is no bitmap, and the DC still ends.
  {
    MemoryBitmapDC empty(reference.dc(), 0, 4);
    // The object tests false although its DC was created, because the test for success needs the
    // bitmap too.
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.bitmap(), 0u);
    dc = empty.dc();
  }
  EXPECT_EQ(GetObjectType(dc), 0u);
}

}  // namespace
