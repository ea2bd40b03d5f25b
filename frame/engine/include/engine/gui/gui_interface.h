// The virtual interface of this line's GUI in slot order (0 to 53, binding:
// a subclass appends its own after 53), included inside the class, and the
// element operations that are plain in this line. No include guard: it is
// part of the class body.

  // --- virtual operations, in slot order ---
  virtual const EngineTypeInfo* GetTypeInfo() const;  // 0
  // 1: deferred deletions are carried out; every child gets slot 37 (1) and
  // is deleted.
  virtual ~GUI();
  // 2: refuses when already created, for a null or empty name and for a
  // negative size; a size of 0 becomes 1.
  virtual BOOL Create(const char* name, int32_t width, int32_t height, GUI* event_target, uint32_t user_value);
  virtual BOOL CreateWithAnimation(const char* name, const char* animation, int32_t width, int32_t height,
                                   GUI* event_target, uint32_t user_value);
  // 4: a width or height <= 0 is the animation's.
  virtual BOOL CreateWithAnimationEx(const char* name, const char* animation, int32_t first_frame,
                                     int32_t frame_count, int32_t width, int32_t height, GUI* event_target,
                                     uint32_t user_value);
  virtual BOOL CreateWithTexture(const char* name, const char* texture, int32_t src_x, int32_t src_y, int32_t src_width,
                                 int32_t src_height, GUI* event_target, uint32_t user_value);
  // 6: texture drawn with alpha 255 and method 0.
  virtual BOOL CreateWithTextureEx(const char* name, const char* texture, int32_t src_x, int32_t src_y,
                                   int32_t src_width, int32_t src_height, int32_t offset_x, int32_t offset_y,
                                   int32_t width, int32_t height, GUI* event_target, uint32_t user_value);
  // 7 to 9: queue steps towards (x, y) (parent coordinates); one step is
  // applied per update. steps 0: nothing queued, 0.
  virtual BOOL MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append);
  virtual BOOL MoveAccelerated(int32_t x, int32_t y, int32_t steps, BOOL append);
  virtual BOOL MoveDecelerated(int32_t x, int32_t y, int32_t steps, BOOL append);
  virtual int32_t ReservedHook(int32_t a, int32_t b, int32_t c);  // 10: no engine caller, 0
  virtual GUI* HitTest(int32_t local_x, int32_t local_y);          // 11 (style kStyleOwnHitTest)
  virtual BOOL WantsTooltip(int32_t local_x, int32_t local_y);     // 12 (style kStyleTooltipTest)
  // 13: bit 0 of the result = realized. Default: slot 14.
  virtual uint32_t OnCreateEx(int32_t width, int32_t height, const GuiCreationRecord* record);
  virtual BOOL OnCreate(int32_t width, int32_t height);        // 14
  virtual BOOL CanAddChild(GUI* child, int32_t x, int32_t y);  // 15
  // 16: advances the look and the movement queue; nonzero updates the children.
  virtual BOOL OnUpdate(float seconds);
  // 17: draws the look at the screen rectangle; nonzero paints the children.
  virtual BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual BOOL OnMoving(int32_t* x, int32_t* y);            // 18: 0 refuses
  virtual BOOL OnSizing(int32_t* width, int32_t* height);   // 19: 0 refuses
  virtual void OnMove(int32_t x, int32_t y);                // 20
  virtual void OnSize(int32_t width, int32_t height);       // 21: children's slot 43
  virtual void OnMoveFinished();                                   // 22: notify 98
  virtual void OnAnimationEnd();                                   // 23: notify 97
  virtual void OnMouseEnter();                                     // 24: notify 82
  virtual void OnMouseLeave();                                     // 25: notify 83
  virtual void OnMouseMove(int32_t local_x, int32_t local_y);      // 26
  virtual void OnLButton(int32_t local_x, int32_t local_y, int32_t state);  // 27: notify 84
  virtual void OnRButton(int32_t local_x, int32_t local_y, int32_t state);  // 28: notify 85
  virtual void OnMButton(int32_t local_x, int32_t local_y, int32_t state);  // 29: notify 86
  // 30 and 31 pass the event to the parent with the element's x, y added.
  virtual void OnMouseEvent(int32_t local_x, int32_t local_y, uint32_t code);
  virtual void OnMouseWheel(int32_t local_x, int32_t local_y, BOOL up);
  virtual void OnDragging(POINT* shell_position);  // 32: target's slot 44
  virtual void OnDragged();                        // 33: target's slot 45
  virtual void OnDragEnd();                        // 34: target's slot 46
  virtual void OnShow(BOOL visible);               // 35: children's slot 36
  virtual void OnParentShow(BOOL visible);         // 36
  // 37: removed from the parent (deleting: 0 = kept), before it is detached.
  virtual void OnDetach(BOOL deleting);
  virtual void OnShellRole(int32_t role, BOOL on);  // 38
  virtual void OnKey(UINT key, LPARAM lparam, BOOL down);     // 39
  virtual void OnChar(UINT character, LPARAM lparam);         // 40
  virtual void OnSysKey(UINT key, LPARAM lparam, BOOL down);  // 41
  virtual void OnSysChar(UINT character, LPARAM lparam);      // 42
  virtual void OnParentSize(int32_t width, int32_t height);   // 43
  virtual void OnChildDragging(GUI* sender, POINT* shell_position);  // 44
  virtual void OnChildDragged(GUI* sender);                          // 45
  virtual void OnChildDragEnd(GUI* sender);                          // 46
  virtual void OnTooltipTarget(GUI* element);                        // 47
  virtual void OnTooltipHover(GUI* element);                         // 48
  virtual LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam);        // 49
  virtual LRESULT OnTargetNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam);  // 50
  virtual LRESULT OnImeMessage(UINT message, WPARAM wparam, LPARAM lparam);                  // 51
  // 52: the owning kernel's slot 52, 0 without a kernel.
  virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);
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
