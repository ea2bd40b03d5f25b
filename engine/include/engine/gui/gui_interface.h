// The virtual interface of GUI in slot order (0 to 66): included inside
// the class. Engine generations supply their own interface under this name.
// No include guard: it is part of the class body.

  // --- virtual operations, in slot order ---
  virtual const EngineTypeInfo* GetTypeInfo() const;  // 0
  // 1: deferred deletions are carried out; every child gets slot 51 (1) and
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
  virtual BOOL SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);  // 7
  virtual int32_t GetX();                                                          // 8
  virtual int32_t GetY();
  virtual int32_t GetRight();
  virtual int32_t GetBottom();
  virtual int32_t GetWidth();
  virtual int32_t GetHeight();  // 13
  // 14 to 16: queue steps towards (x, y) (parent coordinates); one step is
  // applied per update. steps 0: nothing queued, 0.
  virtual BOOL MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append);
  virtual BOOL MoveAccelerated(int32_t x, int32_t y, int32_t steps, BOOL append);
  virtual BOOL MoveDecelerated(int32_t x, int32_t y, int32_t steps, BOOL append);
  virtual int32_t ReservedHook(int32_t a, int32_t b, int32_t c);  // 17: no engine caller, 0
  virtual GUI* HitTest(int32_t local_x, int32_t local_y);          // 18 (style kStyleOwnHitTest)
  virtual BOOL WantsTooltip(int32_t local_x, int32_t local_y);     // 19 (style kStyleTooltipTest)
  // 20: bit 0 of the result = realized. Default: slot 21.
  virtual uint32_t OnCreateEx(int32_t width, int32_t height, const GuiCreationRecord* record);
  virtual BOOL OnCreate(int32_t width, int32_t height);        // 21
  virtual BOOL CanAddChild(GUI* child, int32_t x, int32_t y);  // 22
  // 23: advances the look and the movement queue; nonzero updates the children.
  virtual BOOL OnUpdate(float seconds);
  // 24: draws the look at the screen rectangle; nonzero paints the children.
  virtual BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual BOOL OnMoving(int32_t* x, int32_t* y);            // 25: 0 refuses
  virtual BOOL OnSizing(int32_t* width, int32_t* height);   // 26: 0 refuses
  virtual void OnMove(int32_t x, int32_t y);                // 27
  virtual void OnSize(int32_t width, int32_t height);       // 28: children's slot 57
  virtual int32_t OnFrameSet(int32_t frame, int32_t previous);  // 29: the frame
  virtual void OnFrameChanged(int32_t frame, int32_t previous);  // 30
  virtual void OnLookCleared();                                  // 31
  virtual void OnAnimationSet(const char* name, int32_t first_frame, int32_t frame_count, BOOL fit);  // 32
  virtual void OnTextureSet(const char* name, int32_t src_x, int32_t src_y, int32_t src_width, int32_t src_height,
                            int32_t offset_x, int32_t offset_y, int32_t alpha, int32_t method, BOOL fit);  // 33
  virtual void OnMoveFinished();                                   // 34: notify 96
  virtual void OnAnimationEnd();                                   // 35: notify 80
  virtual void OnMouseEnter();                                     // 36: notify 33
  virtual void OnMouseLeave();                                     // 37: notify 35
  virtual void OnMouseMove(int32_t local_x, int32_t local_y);      // 38
  virtual void OnLButton(int32_t local_x, int32_t local_y, int32_t state);  // 39: notify 36
  virtual void OnRButton(int32_t local_x, int32_t local_y, int32_t state);  // 40: notify 37
  virtual void OnMButton(int32_t local_x, int32_t local_y, int32_t state);  // 41: notify 38
  // 42 and 43 pass the event to the parent with the element's x, y added.
  virtual void OnMouseEvent(int32_t local_x, int32_t local_y, uint32_t code);
  virtual void OnMouseWheel(int32_t local_x, int32_t local_y, BOOL up);
  virtual void OnDragging(POINT* shell_position);  // 44: target's slot 58
  virtual void OnDragged();                        // 45: target's slot 59
  virtual void OnDragEnd();                        // 46: target's slot 60
  virtual void OnShow(BOOL visible);               // 47: children's slot 48
  virtual void OnParentShow(BOOL visible);         // 48
  virtual void OnParentEvent(uint32_t value);      // 49: children's slot 50
  virtual void OnEventFromParent(uint32_t value);  // 50
  virtual void OnDetach(BOOL deleting);            // 51
  virtual void OnShellRole(int32_t role, BOOL on);  // 52
  virtual void OnKey(UINT key, LPARAM lparam, BOOL down);     // 53
  virtual void OnChar(UINT character, LPARAM lparam);         // 54
  virtual void OnSysKey(UINT key, LPARAM lparam, BOOL down);  // 55
  virtual void OnSysChar(UINT character, LPARAM lparam);      // 56
  virtual void OnParentSize(int32_t width, int32_t height);   // 57
  virtual void OnChildDragging(GUI* sender, POINT* shell_position);  // 58
  virtual void OnChildDragged(GUI* sender);                          // 59
  virtual void OnChildDragEnd(GUI* sender);                          // 60
  virtual void OnTooltipTarget(GUI* element);                        // 61
  virtual void OnTooltipHover(GUI* element);                         // 62
  virtual LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam);        // 63
  virtual LRESULT OnTargetNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam);  // 64
  virtual LRESULT OnImeMessage(UINT message, WPARAM wparam, LPARAM lparam);                  // 65
  // 66: the owning shell's slot 66, 0 without a shell.
  virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);
