// GUI's notifying hooks, mouse, drag and show operations, a run of slots
// every engine generation's interface has in this order (gui_interface.h
// includes it; the codes are gui_notify_codes.h's). No include guard: it is
// part of the class body.

  virtual void OnMoveFinished();                                            // kNotifyMoveFinished
  virtual void OnAnimationEnd();                                            // kNotifyAnimationEnd
  virtual void OnMouseEnter();                                              // kNotifyMouseEnter
  virtual void OnMouseLeave();                                              // kNotifyMouseLeave
  virtual void OnMouseMove(int32_t local_x, int32_t local_y);
  virtual void OnLButton(int32_t local_x, int32_t local_y, int32_t state);  // kNotifyLButton
  virtual void OnRButton(int32_t local_x, int32_t local_y, int32_t state);  // kNotifyRButton
  virtual void OnMButton(int32_t local_x, int32_t local_y, int32_t state);  // kNotifyMButton
  // These two pass the event to the parent with the element's x, y added.
  virtual void OnMouseEvent(int32_t local_x, int32_t local_y, uint32_t code);
  virtual void OnMouseWheel(int32_t local_x, int32_t local_y, BOOL up);
  virtual void OnDragging(POINT* shell_position);  // the target's OnChildDragging
  virtual void OnDragged();                        // the target's OnChildDragged
  virtual void OnDragEnd();                        // the target's OnChildDragEnd
  virtual void OnShow(BOOL visible);               // every child's OnParentShow
  virtual void OnParentShow(BOOL visible);
