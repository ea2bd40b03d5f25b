// The virtual interface of the core's GUI in slot order (0 to 66), included
// inside the class; engine generations supply their own under this name.
// The runs every generation shares are gui_slots_*.h. No include guard: it
// is part of the class body.

  // --- virtual operations, in slot order ---
  virtual const EngineTypeInfo* GetTypeInfo() const;  // 0
  // 1: deferred deletions are carried out; every child gets OnDetach (1) and
  // is deleted.
  virtual ~GUI();
  // 2 to 6
#include "engine/gui/gui_slots_create.h"
  virtual BOOL SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);  // 7
  virtual int32_t GetX();                                                          // 8
  virtual int32_t GetY();
  virtual int32_t GetRight();
  virtual int32_t GetBottom();
  virtual int32_t GetWidth();
  virtual int32_t GetHeight();  // 13
  // 14 to 28
#include "engine/gui/gui_slots_passes.h"
  virtual int32_t OnFrameSet(int32_t frame, int32_t previous);  // 29: the frame
  virtual void OnFrameChanged(int32_t frame, int32_t previous);  // 30
  virtual void OnLookCleared();                                  // 31
  virtual void OnAnimationSet(const char* name, int32_t first_frame, int32_t frame_count, BOOL fit);  // 32
  virtual void OnTextureSet(const char* name, int32_t src_x, int32_t src_y, int32_t src_width, int32_t src_height,
                            int32_t offset_x, int32_t offset_y, int32_t alpha, int32_t method, BOOL fit);  // 33
  // 34 to 48
#include "engine/gui/gui_slots_mouse.h"
  virtual void OnParentEvent(uint32_t value);      // 49: every child's OnEventFromParent
  virtual void OnEventFromParent(uint32_t value);  // 50
  // 51 to 66
#include "engine/gui/gui_slots_events.h"
