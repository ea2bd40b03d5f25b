// GUI's creation operations, a run of slots every engine generation's
// interface has in this order (gui_interface.h includes it). No include
// guard: it is part of the class body.

  // Refuses when already created, for a null or empty name and for a
  // negative size; a size of 0 becomes 1.
  virtual BOOL Create(const char* name, int32_t width, int32_t height, GUI* event_target, uint32_t user_value);
  virtual BOOL CreateWithAnimation(const char* name, const char* animation, int32_t width, int32_t height,
                                   GUI* event_target, uint32_t user_value);
  // A width or height <= 0 is the animation's.
  virtual BOOL CreateWithAnimationEx(const char* name, const char* animation, int32_t first_frame,
                                     int32_t frame_count, int32_t width, int32_t height, GUI* event_target,
                                     uint32_t user_value);
  virtual BOOL CreateWithTexture(const char* name, const char* texture, int32_t src_x, int32_t src_y, int32_t src_width,
                                 int32_t src_height, GUI* event_target, uint32_t user_value);
  // The texture drawn with alpha 255 and method 0.
  virtual BOOL CreateWithTextureEx(const char* name, const char* texture, int32_t src_x, int32_t src_y,
                                   int32_t src_width, int32_t src_height, int32_t offset_x, int32_t offset_y,
                                   int32_t width, int32_t height, GUI* event_target, uint32_t user_value);
