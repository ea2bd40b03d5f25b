// GUI's tree, role, key, drag, tooltip, notification and message hooks, a
// run of slots every engine generation's interface has in this order
// (gui_interface.h includes it). No include guard: it is part of the class
// body.

  // Leaving the parent (deleting: 0 = kept), before the child is detached.
  virtual void OnDetach(BOOL deleting);
  virtual void OnShellRole(int32_t role, BOOL on);
  virtual void OnKey(UINT key, LPARAM lparam, BOOL down);
  virtual void OnChar(UINT character, LPARAM lparam);
  virtual void OnSysKey(UINT key, LPARAM lparam, BOOL down);
  virtual void OnSysChar(UINT character, LPARAM lparam);
  virtual void OnParentSize(int32_t width, int32_t height);
  virtual void OnChildDragging(GUI* sender, POINT* shell_position);
  virtual void OnChildDragged(GUI* sender);
  virtual void OnChildDragEnd(GUI* sender);
  virtual void OnTooltipTarget(GUI* element);
  virtual void OnTooltipHover(GUI* element);
  virtual LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam);
  virtual LRESULT OnTargetNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam);
  virtual LRESULT OnImeMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // The owning shell's WindowProc, 0 without a shell.
  virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);
