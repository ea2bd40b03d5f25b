// The UI state, its roles, deferred deletion and the live-element count.
#include "doudizhu/engine/gui/gui.h"
#include "doudizhu/engine/log/engine_log.h"
#include "platform/user/winuser.h"

#include <algorithm>
#include <vector>

namespace doudizhu::engine {
namespace {

// Holds the process-wide UI state: one UiState built on first use, a count of live GuiProperties
// objects, a queue of elements to delete later, and the sound and music switches.
// SetCurrentMessage stores a window message and its mouse point, which FindElementAtPoint falls
// back on. DeleteLater only queues an element; it is freed when FlushDeletedElements runs, and
// ReportLiveGuis flushes before it looks at the count.
int32_t live_elements = 0;
std::vector<GUI*> deletion_queue;
bool reported = false;
int sound_on = 1;
int music_on = 1;

}  // namespace

GuiProperties::GuiProperties() { ++live_elements; }

GuiProperties::~GuiProperties() {
  --live_elements;
  // The slot is emptied and the child's parent link cut before the delete, so while the child is
  // torn down neither side still points at the other.
  for (GUI*& child : children) {
    GUI* doomed = child;
    child = nullptr;
    doomed->GetProperties()->parent = nullptr;
    delete doomed;
  }
  children.clear();
  childSnapshot.reset();
  moveQueue.clear();
}

UiState& GetUiState() {
  static UiState state;
  return state;
}

void SetCurrentMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  UiState& ui = GetUiState();
  ui.message = message;
  ui.wParam = wparam;
  ui.lParam = lparam;
  // The halves go through int16_t to keep their sign: lparam 0xFFFF0005 gives x 5 and y -1, not
  // 65535.
  ui.mouse = POINT{static_cast<int16_t>(lparam & 0xFFFF), static_cast<int16_t>((lparam >> 16) & 0xFFFF)};
  // The range stops before the wheel message, whose lParam holds screen coordinates, so lastMouse
  // keeps the last point from a move or button message.
  if (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) ui.lastMouse = ui.mouse;
}

int SetRootElement(GUI* root) {
  UiState& ui = GetUiState();
  // The first non-null root wins: later calls return 0 and leave the active element and default
  // cursor as they were.
  if (ui.root != nullptr) return 0;
  ui.root = root;
  ui.active = root;
  ui.defaultCursor = GetCursor();
  return 1;
}

HCURSOR GetDefaultCursor() { return GetUiState().defaultCursor; }

GUI* ReleaseModal() {
  UiState& ui = GetUiState();
  GUI* old = ui.modal;
  // The element is told while ui.modal still names it; the slot is cleared afterwards, whatever
  // the callback stored there.
  if (old != nullptr) old->OnModal(0);
  ui.modal = nullptr;
  return old;
}

GUI* ReleaseFocus() {
  UiState& ui = GetUiState();
  GUI* old = ui.focus;
  if (old != nullptr) old->OnFocus(0);
  ui.focus = nullptr;
  return old;
}

GUI* GetHoverElement() { return GetUiState().hover; }
GUI* GetModalElement() { return GetUiState().modal; }
GUI* GetFocusElement() { return GetUiState().focus; }
GUI* GetActiveElement() { return GetUiState().active; }
GUI* GetButtonHolder(int kind) { return kind >= 0 && kind < 3 ? GetUiState().buttonHolder[kind] : nullptr; }

GUI* FindElementAtPoint(const POINT* point) {
  UiState& ui = GetUiState();
  if (ui.root == nullptr) return nullptr;
  POINT at = point != nullptr ? *point : ui.mouse;
  return ui.root->FindElementAt(at.x, at.y);
}

int32_t GetLiveGuiCount() { return live_elements; }
int32_t GetRootWidth() { return GetUiState().root != nullptr ? GetUiState().root->GetWidth() : 0; }
int32_t GetRootHeight() { return GetUiState().root != nullptr ? GetUiState().root->GetHeight() : 0; }
uint32_t GetFrameCounter() { return GetUiState().frameCounter; }

void DeleteLater(GUI* element) {
  if (element == nullptr) return;
  // An element already waiting is not queued again, as the flush would then delete it twice.
  if (std::find(deletion_queue.begin(), deletion_queue.end(), element) != deletion_queue.end()) return;
  deletion_queue.push_back(element);
}

void FlushDeletedElements() {
  if (deletion_queue.empty()) return;
  // Deleting may queue more (a destructor removing children): take the
  // list first and go on until it stays empty.
  while (!deletion_queue.empty()) {
    std::vector<GUI*> batch;
    batch.swap(deletion_queue);
    for (GUI* element : batch) delete element;
  }
}

size_t PendingDeletionCount() { return deletion_queue.size(); }

void ReportLiveGuis() {
  if (reported) return;
  reported = true;
  FlushDeletedElements();
  if (live_elements > 0) LogMessage(1, "提示 : %d个UI在程序退出时未删除或释放!", live_elements);
}

int IsSoundOn() { return sound_on; }
int SetSoundOn(int flag) {
  int old = sound_on;
  sound_on = flag != 0;
  return old;
}
int IsMusicOn() { return music_on; }
int SetMusicOn(int flag) {
  int old = music_on;
  music_on = flag != 0;
  return old;
}

}  // namespace doudizhu::engine
