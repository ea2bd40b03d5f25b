// Shared state of the window services. One plain mutex guards it all; it is
// never held while a window procedure, a hook or the display back end runs,
// nor while a thread waits for another (waits release it).
#pragma once

#include "platform/kernel/unique_fd.h"
#include "platform/user/display.h"
#include "platform/user/hooks.h"
#include "platform/user/winuser.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {
class KernelObject;
}

namespace platform::user::detail {

// Handles: slot number of the owning process in bits 23..30, a serial in
// bits 0..22. Slot 0 holds the desktop window and, without a usable desktop
// folder, the windows of this process alone.
constexpr int kSlotShift = 23;
constexpr uint32_t kSerialMask = (1u << kSlotShift) - 1;
constexpr int kMaxSlot = 255;
constexpr HWND kDesktopWindow = 0x00010010;
constexpr HMONITOR kPrimaryMonitor = 0x00010001;
inline int SlotOf(HWND hwnd) { return static_cast<int>(hwnd >> kSlotShift); }

// Internal SetWindowPos flags telling DefWindowProc what moved.
constexpr UINT kSwpNoClientSize = 0x0800;
constexpr UINT kSwpNoClientMove = 0x1000;

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int cls_extra = 0;
  int wnd_extra = 0;
  HINSTANCE instance = 0;
  HICON icon = 0;
  HICON icon_small = 0;
  HCURSOR cursor = 0;
  HBRUSH background = 0;
  std::string menu_name;
  bool system = false;
  std::vector<uint8_t> extra;
  int windows = 0;
};

struct ThreadQueue;

struct Window {
  HWND hwnd = 0;
  std::shared_ptr<WindowClass> cls;
  DWORD style = 0;
  DWORD ex_style = 0;
  HWND parent = 0;  // 0 for top-level windows
  HWND owner = 0;   // top-level windows only; may be another process's window
  bool message_only = false;
  std::vector<HWND> children;  // z-order, top first
  RECT rect{};                 // window rectangle in the parent's client coordinates (screen for top-level)
  RECT client{};               // client rectangle, same coordinates
  RECT normal{};               // rectangle to restore from minimised or maximised
  bool restore_maximized = false;
  std::string text;
  WNDPROC proc = nullptr;
  HINSTANCE instance = 0;
  LONG_PTR id = 0;  // GWLP_ID (child) or menu handle
  LONG_PTR user_data = 0;
  std::vector<uint8_t> extra;
  std::vector<std::pair<std::string, uintptr_t>> props;
  HICON icon_big = 0;
  HICON icon_small = 0;
  DWORD thread_id = 0;
  ThreadQueue* queue = nullptr;
  // Painting state: bounding rectangle of the update region (client coordinates).
  RECT update{};
  bool update_erase = false;
  bool update_frame = false;
  bool internal_paint = false;
  bool destroying = false;
  bool created = false;  // WM_CREATE done
  std::unordered_set<UINT> allowed_foreign;
  uint64_t z_stamp = 0;  // desktop-wide order of top-level windows (bigger is nearer the top)
};

// A sent message waiting for, or being handled by, the receiving thread.
struct SentMessage {
  HWND hwnd = 0;
  UINT msg = 0;
  WPARAM wparam = 0;
  LPARAM lparam = 0;
  DWORD sender_pid = 0;
  DWORD sender_tid = 0;
  bool notify = false;  // SendNotifyMessage: nobody waits
  // Run on the receiving thread instead of the window procedure (calls on
  // windows made by another thread or process).
  std::function<LRESULT()> call;
  // Data owned by the message (copied from another process).
  std::vector<char> payload;
  COPYDATASTRUCT copy{};
  bool started = false;
  bool done = false;
  bool abandoned = false;
  LRESULT result = 0;
  ThreadQueue* waiter = nullptr;
  // Called (without the lock) once the result is known.
  std::function<void(SentMessage&)> on_done;
};

struct PostedMessage {
  MSG msg{};
  DWORD sender_pid = 0;
};

// Hardware input waiting in a thread's queue. Mouse events are cooked (hit
// test, client or non-client message, double clicks) when the owning thread
// first looks at them.
struct InputEvent {
  MSG msg{};       // raw: message, wParam (MK_* or key), lParam (key data), pt (screen)
  bool mouse = false;
  bool cooked = false;
  bool eaten = false;  // dropped while cooking (a click that only activated)
  HWND target = 0;     // window chosen when the input arrived
  uint64_t seq = 0;
  UINT raw = 0;  // message as it arrived (before cooking)
  bool single = false;  // a press that starts a click of its own, never a double click's second
};

struct Timer {
  HWND hwnd = 0;
  UINT_PTR id = 0;
  UINT interval = 0;
  TIMERPROC proc = nullptr;
  uint64_t due = 0;
};

struct ThreadQueue {
  DWORD thread_id = 0;
  std::condition_variable_any cv;
  std::deque<std::shared_ptr<SentMessage>> sent_in;
  std::deque<PostedMessage> posted;
  std::deque<InputEvent> input;
  bool quit = false;
  int quit_code = 0;
  std::vector<Timer> timers;
  std::vector<std::shared_ptr<SentMessage>> handling;  // stack of sent messages being handled
  HWND focus = 0;
  HWND active = 0;
  BYTE keys[256] = {};  // state as of the last input message retrieved
  // Last message retrieved
  DWORD msg_time = 0;
  POINT msg_pos{};
  DWORD msg_sender_pid = 0;
  // TrackMouseEvent
  HWND track_hwnd = 0;
  DWORD track_flags = 0;
  DWORD hover_time = 0;
  uint64_t hover_due = 0;
  POINT hover_origin{};
  // Last button press, for double clicks
  UINT click_msg = 0;
  HWND click_hwnd = 0;
  DWORD click_time = 0;
  POINT click_pt{};
  bool click_nonclient = false;
  std::vector<TIMERPROC> timer_procs;  // procedures ever given to SetTimer here
  UINT_PTR next_thread_timer = 1;
  std::atomic<uint64_t> wakes{0};  // bumped whenever something arrives
  // Set when a window of the queue got an update region or an internal
  // paint; cleared by the paint scan once none of them has either.
  bool paint_marked = false;
  // The queue's waitable while its thread is in MsgWaitForMultipleObjects
  // (under the state's lock): a wake notifies its waiter.
  platform::KernelObject* msg_signal = nullptr;
  // While its thread waits reading the bus's links (WaitReadingLinks), a
  // wake is also written here (an eventfd, made on first use).
  UniqueFd wake_fd;
  int fd_waiting = 0;
  bool dead = false;
};

struct State {
  std::mutex mu;
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::vector<HWND> top_level;  // this process's top-level windows, z-order, top first
  std::vector<std::shared_ptr<WindowClass>> classes;
  ATOM next_atom = 0xC000;
  std::unordered_map<DWORD, ThreadQueue*> queues;
  uint32_t next_serial = 0x100;
  int slot = -1;  // -1: not chosen yet
  HWND capture = 0;
  DWORD capture_thread = 0;
  HCURSOR cursor = 0;
  int cursor_count = 0;
  POINT cursor_pos{};  // used when there is no desktop state file
  BYTE async_keys[256] = {};
  HWND mouse_window = 0;  // window the cursor was last over
  HWND press_window = 0;  // window a held button was pressed on
  RECT screen{0, 0, 1024, 768};
  RECT work{0, 0, 1024, 728};
  DisplayBackend* backend = nullptr;
  const DcProvider* dc = nullptr;
  std::unordered_map<std::string, UINT> registered_messages;
  uint64_t local_z = 0;
  uint64_t next_input_seq = 1;
};

State& S();
std::unique_lock<std::mutex> Lock();

DWORD CurrentThreadId();
DWORD CurrentProcessId();
// The calling thread's queue, made on first use.
ThreadQueue& MyQueue();
ThreadQueue* MyQueueLocked();  // with the lock held

// Lookups with the lock held.
Window* FindLocked(HWND hwnd);
bool IsLocal(HWND hwnd);  // handle of this process (or the desktop window)
HWND NewHandleLocked();
std::shared_ptr<WindowClass> FindClassLocked(LPCSTR name, HINSTANCE instance);
void EnsureSystemClassesLocked();

// Text helpers
bool EqualNoCase(const std::string& a, const std::string& b);
std::string ClassNameOf(LPCSTR name);  // name or "#atom"
// Copies `text` into buffer[size] without splitting a double-byte character;
// returns the bytes copied (NUL not counted).
int CopyText(const std::string& text, LPSTR buffer, int size);

// Geometry with the lock held
POINT ClientOriginLocked(const Window* w);  // client top-left in screen coordinates
RECT WindowRectScreenLocked(const Window* w);
RECT ClientRectScreenLocked(const Window* w);
bool IsVisibleLocked(const Window* w);
HWND RootLocked(HWND hwnd);
// Descendants depth first (child, its descendants, next child).
void CollectDescendantsLocked(const Window* w, std::vector<HWND>* out);
void InsertTopLevelLocked(Window* w);
void RaiseLocked(Window* w);
// The first shown, enabled window that `owner` owns, top first (0: none).
HWND EnabledPopupLocked(HWND owner);
void PlaceLocked(Window* w, HWND insert_after);
// Track sizes and maximised placement: defaults, then WM_GETMINMAXINFO.
MINMAXINFO QueryMinMax(HWND hwnd);
BOOL SetWindowPosLocal(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
BOOL ShowWindowLocal(HWND hwnd, int cmd);
HWND WindowFromPointLocked(POINT pt, bool skip_transparent);
RECT DefaultClientRect(DWORD style, DWORD ex_style, const RECT& window, bool minimized);
void FrameSize(DWORD style, DWORD ex_style, int* cx, int* cy);

// Messages
LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Sends to a window of this process (any thread); 0 for unknown windows.
LRESULT SendLocal(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Runs `call` on the thread that owns `hwnd` and waits, serving sends meanwhile.
LRESULT RunOnOwner(HWND hwnd, std::function<LRESULT()> call);
// Queues a call on the owner thread without waiting.
void PostCallToOwner(HWND hwnd, std::function<LRESULT()> call);
void PostLocked(ThreadQueue* q, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, DWORD sender_pid = 0);
void WakeLocked(ThreadQueue* q);
// While one lives, the wakes WakeLocked gives on this thread wait until it
// goes: made before the lock is taken, it wakes once the lock is let go, so
// a woken thread does not find the lock held. Only for calls that keep the
// lock from taking it to letting it go; nested ones wake with the outermost.
class WakesAfterUnlock {
 public:
  WakesAfterUnlock();
  ~WakesAfterUnlock();
  WakesAfterUnlock(const WakesAfterUnlock&) = delete;
  WakesAfterUnlock& operator=(const WakesAfterUnlock&) = delete;
};
// Returns once no held-back wake can still touch a queue taken out of the
// state (before it is freed).
void WaitForWakesInFlight();
// Waits until `done` holds or the time-out (layer ms; INFINITE) passes,
// serving sent messages of the calling thread meanwhile. False on time-out.
bool WaitServing(std::unique_lock<std::mutex>& lock, ThreadQueue& q, DWORD timeout_ms,
                 const std::function<bool()>& done);
void HandleSentLocked(std::unique_lock<std::mutex>& lock, ThreadQueue& q, std::shared_ptr<SentMessage> s);
void CompleteLocked(std::unique_lock<std::mutex>& lock, SentMessage& s, LRESULT result);
DWORD CurrentSenderPid();
DWORD GetQueueStatusLocked(ThreadQueue& q, UINT flags);

// Painting
void InvalidateLocked(Window* w, const RECT* client_rect, UINT flags);
LRESULT EraseBackground(HWND hwnd, HDC dc);
// Default WM_NCPAINT: the drawing layer's frame, caption and edges.
void PaintDefaultFrame(HWND hwnd, bool active);
bool NeedsPaintLocked(const Window* w);
void DropWindowFromQueuesLocked(HWND hwnd);

// Input
void ForgetWindowInputLocked(HWND hwnd);
bool CookInput(std::unique_lock<std::mutex>& lock, ThreadQueue& q, InputEvent& ev);
void UpdateSyncKeysLocked(ThreadQueue& q, const InputEvent& ev);
void ActivateWindow(HWND hwnd, WORD how);
void DeactivateThread(DWORD thread_id, HWND new_active);
POINT CursorPos();
void SetCursorPosLocked(POINT pt);
bool HoverDueLocked(ThreadQueue& q, uint64_t now, MSG* out);
void MouseLeftLocked(HWND new_window, POINT pt);
// Hot keys (hotkey.cpp): true when the key press was a registered hot key.
bool TakeHotKey(UINT modifiers, UINT vk);
void ForgetWindowHotKeys(HWND hwnd);

// Window procedure defaults
LRESULT DefaultNcHitTest(HWND hwnd, POINT screen);
void RunMoveSizeLoop(HWND hwnd, WPARAM command);

// Notifications to the display back end (call without the lock)
void NotifyBackend(const std::function<void(DisplayBackend&)>& fn);

// Desktop bus (bus_link.cpp): with the lock held, waits (the lock released
// meanwhile) until `q` wakes after `seen` or the time-out passes, reading the
// bus's links on this thread as the service thread would, so that a reply or
// a message for this thread needs no hand-over from the service thread.
// False at once, with nothing done, when the process has no links (or the
// thread is reading them already): the caller waits on `q.cv` instead.
// `answer_due`: the thread waits for the answer to a request of its own,
// which usually comes within microseconds, so it looks without sleeping for
// a moment first (a sleep and a wake-up cost more than the whole answer).
bool WaitReadingLinks(std::unique_lock<std::mutex>& lock, ThreadQueue& q, uint64_t seen, DWORD timeout_ms,
                      bool answer_due = false);

// Desktop bus (bus_desktop.cpp)
int OwnSlot();  // claims a slot on first use; 0 without a desktop
int ClaimedSlot();  // the slot taken so far, -1 before the first window
uint32_t NextSerialFloor(int slot);
void RecordSerial(uint32_t serial);
// Desktop-wide shared values
uint64_t NextZStamp();
HWND SharedForeground();
void SetSharedForeground(HWND hwnd);
bool SharedCursor(POINT* pt);
void SetSharedCursor(POINT pt);

}  // namespace platform::user::detail
