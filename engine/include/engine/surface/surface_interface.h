// The virtual interface of the core's ISurface in slot order (0 to 29),
// included inside the class. No include guard: it is part of the class body.

  // 0: true makes everything dirty and every frame presented; false presents
  // one more frame, then the window keeps its picture.
  virtual void SetActive(BOOL active);
  virtual void SetClearColor(uint32_t color);
  // 2: scene handle 0 (or one the scene pool does not hold) records into
  // the own canvas.
  virtual BOOL BeginScene(DWORD scene);
  virtual BOOL EndScene();
  // 4: window null = the target.
  virtual BOOL Present(HWND window, BOOL own_canvas_only);
  // 5: path null = the first free "Shot%03d.<type>" of the base directory.
  virtual BOOL SaveScreenshot(const char* path, uint32_t type);
  virtual BOOL Setup(const PresentSetup* setup);
  virtual BOOL Resize(int32_t width, int32_t height);
  virtual int32_t GetWidth();
  virtual int32_t GetHeight();
  // 10
  virtual void InvalidateAll();
  virtual void Reserved(uint32_t first, uint32_t second);
  virtual void GetInvalidRect(RECT* out);
  virtual BOOL Invalidate(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual BOOL InvalidateRect(const RECT* rect, RECT* old);
  virtual void GetClipRect(RECT* out);
  virtual void SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual void SetClipRectEx(const RECT* rect, RECT* old);
  virtual uint32_t SetBlendMode(uint32_t mode);
  virtual uint32_t GetBlendMode();
  // 20
  virtual BOOL DrawImage(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t tint,
                         uint32_t reserved, const SceneImageSource* image);
  // count 0: the whole text.
  virtual BOOL DrawText(const RECT* clip, int32_t x, int32_t y, int32_t wrap_width, DWORD flags, uint32_t color,
                        uint32_t back_color, const char* text, int32_t count);
  virtual BOOL FillRect(const RECT* clip, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t outline,
                        uint32_t fill);
  virtual BOOL DrawLine(const RECT* clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color);
  virtual DWORD SelectFont(DWORD font);
  virtual DWORD GetDefaultFont();
  virtual DWORD GetFont();
  virtual ParticleEffect* CreateEffect(const void* settings, uint32_t size, const SceneImageSource* image,
                                       int32_t hot_x, int32_t hot_y);
  virtual BOOL Startup(HWND window, int32_t width, int32_t height);
  virtual BOOL Shutdown();
