// GUI's movement, creation hooks, passes and geometry hooks, a run of slots
// every engine generation's interface has in this order (gui_interface.h
// includes it). No include guard: it is part of the class body.

  // Queue steps towards (x, y) (parent coordinates); one step is applied per
  // update. steps 0: nothing queued, 0.
  virtual BOOL MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append);
  virtual BOOL MoveAccelerated(int32_t x, int32_t y, int32_t steps, BOOL append);
  virtual BOOL MoveDecelerated(int32_t x, int32_t y, int32_t steps, BOOL append);
  virtual int32_t ReservedHook(int32_t a, int32_t b, int32_t c);  // no engine caller, 0
  virtual GUI* HitTest(int32_t local_x, int32_t local_y);          // style kStyleOwnHitTest
  virtual BOOL WantsTooltip(int32_t local_x, int32_t local_y);     // style kStyleTooltipTest
  // Bit 0 of the result = realized. Default: OnCreate.
  virtual uint32_t OnCreateEx(int32_t width, int32_t height, const GuiCreationRecord* record);
  virtual BOOL OnCreate(int32_t width, int32_t height);
  virtual BOOL CanAddChild(GUI* child, int32_t x, int32_t y);
  // Advances the look and the movement queue; nonzero updates the children.
  virtual BOOL OnUpdate(float seconds);
  // Draws the look at the screen rectangle; nonzero paints the children.
  virtual BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual BOOL OnMoving(int32_t* x, int32_t* y);           // 0 refuses
  virtual BOOL OnSizing(int32_t* width, int32_t* height);  // 0 refuses
  virtual void OnMove(int32_t x, int32_t y);
  virtual void OnSize(int32_t width, int32_t height);  // every child's OnParentSize
