// The virtual interface of this line's GUI in slot order (0 to 53, binding:
// a subclass appends its own after 53), included inside the class, and the
// element operations that are plain in this line. The runs of slots every
// generation shares are the core's gui_slots_*.h. No include guard: it is
// part of the class body.

  // --- virtual operations, in slot order ---
  virtual const EngineTypeInfo* GetTypeInfo() const;  // 0
  // 1: deferred deletions are carried out; every child gets OnDetach (1)
  // and is deleted.
  virtual ~GUI();
  // 2 to 6
#include "engine/gui/gui_slots_create.h"
  // 7 to 21
#include "engine/gui/gui_slots_passes.h"
  // 22 to 36
#include "engine/gui/gui_slots_mouse.h"
  // 37 to 52
#include "engine/gui/gui_slots_events.h"
  // 53: the kernel's window is being destroyed; told to the holder of
  // shell role 1.
  virtual void OnWindowDestroyed();

  // --- plain geometry of this line ---
  BOOL SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  int32_t GetX();
  int32_t GetY();
  int32_t GetRight();
  int32_t GetBottom();
  int32_t GetWidth();
  int32_t GetHeight();

 private:
  // The core's frame and look hooks: in this line frame and look changes
  // raise no element call, and a frame set is the frame shown.
  int32_t OnFrameSet(int32_t frame, int32_t) { return frame; }
  void OnFrameChanged(int32_t, int32_t) {}
  void OnLookCleared() {}
  void OnAnimationSet(const char*, int32_t, int32_t, BOOL) {}
  void OnTextureSet(const char*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, BOOL) {}

 public:
