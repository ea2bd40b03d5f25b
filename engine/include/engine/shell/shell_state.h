// What every engine generation's window shell has of the interaction state
// of its tree, included inside the shell's class: the roles, hover, button
// holders, drag and cursors with their operations, the window's size, mouse,
// key and input-method handling they share (shell_roles.cpp,
// shell_window.cpp, gui_shell_input.cpp, shell_messages.cpp), and the
// fields those use. No include guard: it is part of the class body.

 public:
  BOOL SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, BOOL redraw, BOOL client_size);

  // Roles: each setter returns the previous holder.
  GUI* SetActiveElement(GUI* element);
  GUI* SetCallbackElement(GUI* element);
  GUI* SetKeyboardFocus(GUI* element);
  GUI* SetTooltipHolder(GUI* element);
  GUI* SetModalElement(GUI* element);
  GUI* SetPopup(GUI* element);
  GUI* SetTopPopup(GUI* element);
  // Any role by number (0 to 6); null for other numbers.
  GUI* SetRole(int32_t role, GUI* element);
  GUI* GetRole(int32_t role) const;
  GUI* SetHoverElement(GUI* element);
  GUI* SetLButtonElement(GUI* element, BOOL also_active);
  GUI* SetRButtonElement(GUI* element, BOOL also_active);
  GUI* SetMButtonElement(GUI* element, BOOL also_active);
  GUI* SetTooltipTarget(GUI* element);
  // Clears every role, hover, holder and drag that the element or its
  // subtree holds (an element leaving the tree).
  void ForgetElement(GUI* element);
  // Null means the default cursor; remembered as current and set.
  void SetCursor(HCURSOR cursor);
  // Of the client engine line only (defined in frame/engine): mutes the
  // elements' sounds when the flag is 0; returns the previous mute flag.
  BOOL EnableSound(BOOL enable);

  BaseWnd* owner() const { return owner_; }
  uint32_t userData() const { return userData_; }
  HWND window() const { return window_; }
  GUI* hover() const { return hover_; }
  GUI* dragElement() const { return drag_; }
  GUI* lButtonElement() const { return lButton_; }
  GUI* rButtonElement() const { return rButton_; }
  GUI* mButtonElement() const { return mButton_; }
  GUI* tooltipTarget() const { return tooltipTarget_; }
  POINT lastMousePosition() const { return lastMouse_; }
  const ShellMouseMessage& lastMouseMessage() const { return mouseMessage_; }
  BOOL mouseOutside() const { return mouseOutside_; }
  BOOL muted() const { return muted_; }
  uint32_t frameCounter() const { return frameCounter_.load(); }
  HCURSOR defaultCursor() const { return defaultCursor_; }
  HCURSOR currentCursor() const { return currentCursor_; }

  // Every frame and on mouse messages: notices the mouse leaving the window
  // (or another window covering the point).
  void CheckMouseOutside();
  // An element changed outside the frames (invalidated, a move queued): a
  // shell whose frames sleep gets them again.
  void WakeFrames();
  BOOL framesAsleep() const { return framesAsleep_; }
  // An element whose update polls (a countdown, a keep-alive, a queue) asks
  // for a frame within `ms` milliseconds (0: the next frame). A request
  // lasts until the next frame: a poller asks again in each of its updates.
  // A resting shell gives its frames no later than the earliest request; one
  // made outside the frames wakes a sleeping shell.
  void RequestFrameWithin(DWORD ms);
  // The earliest request since the last frame began, in milliseconds from
  // its making, or kNoFrameRequest.
  DWORD frameRequest() const { return frameRequest_; }
  static constexpr DWORD kNoFrameRequest = 0xFFFFFFFFu;

 private:
  GUI* SetActivatingRole(int32_t role, GUI* element);
  GUI* SetButtonHolder(int button, GUI* element, BOOL also_active);
  // The messages every generation handles alike (size, erase, position
  // changes, caption press, input method, parent notifications, mouse):
  // true with the message's result in `result`.
  bool HandleSharedMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  void RouteMouseMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void RouteKeyMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void RouteImeMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnParentNotify(UINT event, LPARAM lparam);
  void OnWindowSize(UINT type, int32_t width, int32_t height);
  void OnNcLButtonDown();

  BaseWnd* owner_;
  uint32_t userData_;
  HWND window_ = 0;
  GUI* roles_[kRoleCount] = {};
  GUI* tooltipTarget_ = nullptr;
  GUI* hover_ = nullptr;
  GUI* drag_ = nullptr;
  GUI* lButton_ = nullptr;
  GUI* rButton_ = nullptr;
  GUI* mButton_ = nullptr;
  POINT grabOffset_{};
  POINT lastMouse_{};
  BOOL mouseOutside_ = FALSE;
  BOOL muted_ = FALSE;
  std::atomic<uint32_t> frameCounter_{0};
  ShellMouseMessage mouseMessage_;
  HCURSOR defaultCursor_ = 0;
  HCURSOR currentCursor_ = 0;
  BOOL framesAsleep_ = FALSE;  // no frame message comes until a message or a change
  BOOL inFrame_ = FALSE;       // a frame's update and drawing run
  DWORD frameRequest_ = kNoFrameRequest;

 public:
