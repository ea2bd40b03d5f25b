// ISurface's blend mode and recorded drawing, a run of slots every engine
// generation's interface has in this order (surface_interface.h includes
// it). No include guard: it is part of the class body.

  // The previous mode; a generation refuses the modes it has not.
  virtual uint32_t SetBlendMode(uint32_t mode);
  virtual uint32_t GetBlendMode();
  virtual BOOL DrawImage(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t tint,
                         uint32_t reserved, const SceneImageSource* image);
  // count 0: the whole text, in the current font.
  virtual BOOL DrawText(const RECT* clip, int32_t x, int32_t y, int32_t wrap_width, DWORD flags, uint32_t color,
                        uint32_t back_color, const char* text, int32_t count);
  virtual BOOL FillRect(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t outline,
                        uint32_t fill);
  virtual BOOL DrawLine(const RECT* clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color);
