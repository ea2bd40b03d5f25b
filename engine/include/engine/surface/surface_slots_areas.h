// ISurface's pending area and drawing clip, a run of slots every engine
// generation's interface has in this order (surface_interface.h includes
// it). No include guard: it is part of the class body.

  virtual void GetInvalidRect(RECT* out);
  // 0 width or height: the whole canvas.
  virtual BOOL Invalidate(int32_t x, int32_t y, int32_t width, int32_t height);
  // Adds the rectangle (null: the whole canvas) to the pending area.
  virtual BOOL InvalidateRect(const RECT* rect, RECT* old);
  virtual void GetClipRect(RECT* out);
  // 0 width or height: no clip.
  virtual void SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual void SetClipRectEx(const RECT* rect, RECT* old);
