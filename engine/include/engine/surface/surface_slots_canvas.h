// ISurface's canvas size operations, a run of slots every engine
// generation's interface has in this order (surface_interface.h includes
// it). No include guard: it is part of the class body.

  // Makes the own canvas on first use, then gives it the size; 0 size refused.
  virtual BOOL Resize(int32_t width, int32_t height);
  virtual int32_t GetWidth();
  virtual int32_t GetHeight();
  // The whole canvas becomes the pending present area.
  virtual void InvalidateAll();
