/*
 * Ties a tree of configuration nodes to a tree of live controls. CreateFromFile loads the nodes,
 * creates its own control and then descends, giving each child its root and parent before the
 * child creates itself. Layout works top down, since children are anchored to frames that must
 * already have their size, and controls that refer to another one by key follow that one. Events
 * go out through a sink set on the finished tree. Teardown runs from the leaves up and returns
 * each child to the pool.
 */
#include "chess/controls/gui_binder.h"

#include "chess/controls/cfg_pool.h"
#include "chess/controls/small_controls.h"
#include "chess/engine/gui_shell.h"
#include "engine/log/engine_log.h"
#include "frame/core/text_cut.h"
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"

#include <algorithm>
#include <cstring>

namespace chess::controls {

void LogBinder(const std::string& message) { ::engine::WriteLog(0, "[BINDER_LOG]%s ", message.c_str()); }

void CopyEventKey(const std::string& key, char (&field)[kEventKeyBytes]) {
  std::memset(field, 0, sizeof field);
  // Keys are cut to 63 bytes, which leaves at least one zero byte as terminator in the 64-byte
  // field.
  const std::string cut = ::frame::CutText(key.c_str(), kEventKeyBytes - 1);
  std::memcpy(field, cut.data(), cut.size());
}

namespace {


// Where a start anchor puts a control of `size` in a frame of `room`.
int32_t Anchored(int32_t code, int32_t offset, int32_t room, int32_t size, bool* ok) {
  *ok = true;
  // Codes 0 to 2 measure from the near edge, 3 to 5 from the middle and 6 to 8 from the far edge.
  // Within each group the control's near edge, centre or far edge lands on that point. With room
  // 200, size 50 and offset 10, code 0 gives 10, code 4 gives 85 and code 8 gives 160.
  switch (code) {
    case 0: return offset;
    case 1: return offset - size / 2;
    case 2: return offset - size;
    case 3: return offset + room / 2;
    case 4: return offset + (room - size) / 2;
    case 5: return offset + room / 2 - size;
    case 6: return offset + room;
    case 7: return offset - size / 2 + room;
    case 8: return offset - size + room;
    default: *ok = false; return 0;
  }
}

// The end point of an end anchor (codes 0, 3 and 6), in screen terms.
int32_t EndPoint(int32_t code, int32_t frame_at, int32_t room, int32_t offset, bool* ok) {
  *ok = true;
  // For a frame at 100 with room 200 and offset -10, code 3 gives 190 and code 6 gives 290.
  switch (code) {
    case 0: return frame_at + offset;
    case 3: return frame_at + room / 2 + offset;
    case 6: return frame_at + room + offset;
    default: *ok = false; return 0;
  }
}

}  // namespace

void GuiBinder::LogCfgIsNull() const { LogBinder(Bracketed(Describe()) + ", Cfg is Null ! "); }
void GuiBinder::LogAppendSelfFailed() const { LogBinder(Bracketed(Describe()) + ", Append Self Failed ! "); }

template <typename Visit>
void GuiBinder::ForEach(const char* list_name, const std::vector<GuiBinder*>& list, Visit&& visit) {
  // Walking a copy lets a visit change the list itself without upsetting the loop. The copy does
  // not keep the binders alive.
  const std::vector<GuiBinder*> copy = list;
  for (size_t i = 0; i < copy.size(); ++i) {
    if (copy[i] == nullptr) {
      LogBinder(Bracketed(Describe()) + " " + list_name + "[" + std::to_string(i) + "] is Null! ");
      continue;
    }
    visit(*copy[i], i);
  }
}

bool GuiBinder::CreateFromFile(const char* file_name, const char* key, GUI* parent) {
  GuiCfg* cfg = CreateGuiCfg(1);
  if (cfg == nullptr) return false;
  if (!cfg->LoadFromFile(file_name, key)) {
    DestroyGuiCfg(cfg);
    return false;
  }
  // Children copy root_ and key lookups start from it, so it has to be set before anything is
  // created.
  root_ = this;
  parent_ = nullptr;
  if (!CreateSelf(cfg, parent)) {
    // On each failing path cfg_ is cleared before the node is destroyed, so the binder is not left
    // pointing at it.
    cfg_ = nullptr;
    DestroyGuiCfg(cfg);
    return false;
  }
  if (!CreateChildren()) {
    // The child binders point at nodes inside this configuration, so they have to go before it is
    // destroyed.
    DestroyChildren();
    if (GUI* control = GetControl()) control->RemoveFromParent(FALSE);
    cfg_ = nullptr;
    DestroyGuiCfg(cfg);
    return false;
  }
  return true;
}

bool GuiBinder::CreateChildren() {
  if (cfg_ == nullptr) {
    LogCfgIsNull();
    return false;
  }
  const std::vector<GuiCfg*>& nodes = cfg_->children();
  for (size_t i = 0; i < nodes.size(); ++i) {
    GuiCfg* node = nodes[i];
    if (node == nullptr) {
      LogBinder("[i = " + std::to_string(i) + "] Create Children Failed, Child Cfg is Null ! ");
      return false;
    }
    GuiBinder* child = CreateGuiBinder(node->GetType());
    if (child == nullptr) {
      LogBinder(Bracketed(node->Describe()) + " CreateBinder Failed ! ");
      return false;
    }
    // Set before CreateSelf, so the child can already look up other controls through the root.
    child->root_ = root_;
    child->parent_ = this;
    if (!child->CreateSelf(node, GetControl())) {
      LogBinder(Bracketed(node->Describe()) + " CreateSelf Failed ! ");
      DestroyGuiBinder(child);
      return false;
    }
    if (!child->CreateChildren()) {
      LogBinder(Bracketed(node->Describe()) + " CreateChildren Failed ! ");
      // This child is not in children_ yet, so the caller's cleanup would not reach it; its own
      // children and then the child are given back here. Siblings finished earlier stay in the
      // list for the caller to destroy.
      child->DestroyChildren();
      DestroyGuiBinder(child);
      return false;
    }
    children_.push_back(child);
  }
  return true;
}

bool GuiBinder::AttachCreated(GUI* parent, bool log_append) {
  if (!AppendControl(parent, log_append)) return false;
  ApplyFlags();
  return true;
}

bool GuiBinder::AppendControl(GUI* parent, bool log_append) {
  // The control is attached at 0, 0; its real place comes from a later layout.
  if (parent->AddChild(GetControl(), 0, 0)) return true;
  if (log_append) LogAppendSelfFailed();
  return false;
}

void GuiBinder::ApplyFlags() {
  GUI* control = GetControl();
  control->Show(cfg_->GetRender() ? TRUE : FALSE);
  control->Enable(cfg_->GetCapture() ? TRUE : FALSE);
  control->SetDragFlag2(cfg_->GetDragDrop() ? TRUE : FALSE);
  control->SetStretch(cfg_->GetFilling() ? TRUE : FALSE);
}

bool GuiBinder::Layout() {
  // Its own size comes first because the children are anchored to it, and the window is matched
  // last, to the final size.
  ApplyLayout();
  LayoutChildren();
  LayoutRefChildren();
  SyncWindowSize();
  return true;
}

bool GuiBinder::ForceLayout() {
  // Forcing overrides the unfixed-position setting for this binder only; its children go through
  // the normal Layout.
  ApplyLayoutForced();
  LayoutChildren();
  LayoutRefChildren();
  SyncWindowSize();
  return true;
}

bool GuiBinder::ApplyLayout() {
  if (cfg_ == nullptr || GetControl() == nullptr) return false;
  // A control with an unfixed position keeps its place and size, and this still counts as success.
  return cfg_->GetUnfixPos() ? true : ApplyLayoutForced();
}

bool GuiBinder::ApplyLayoutForced() {
  GUI* control = GetControl();
  if (cfg_ == nullptr || control == nullptr) return false;
  if (!cfg_->GetUseEndAnchor()) {
    const int32_t w = cfg_->GetWidth(), h = cfg_->GetHeight();
    // The size is set before the position, because centre and far-edge anchors subtract the
    // control's size. A width or height of 0 or less keeps the current one.
    control->SetSize(w > 0 ? w : control->GetWidth(), h > 0 ? h : control->GetHeight());
    return ApplyPosition();
  }
  const bool placed = ApplyPosition();
  // With an end anchor the order is reversed: the size is the distance from the placed start to
  // the end point. The size is applied even when placing failed, but the result is then false.
  return ApplyEndSize() && placed;
}

GUI* GuiBinder::Frame() {
  std::string ref;
  cfg_->GetRef(&ref);
  GUI* frame = ref.empty() ? nullptr : FindControlFromRoot(ref);
  // Falls back to the parent when there is no reference or its control isn't found. The node and
  // the control must exist; the callers check both, and the parent too.
  return frame != nullptr ? frame : GetControl()->GetParent();
}

bool GuiBinder::ApplyPosition() {
  GUI* control = GetControl();
  if (cfg_ == nullptr || control == nullptr || control->GetParent() == nullptr) return false;
  GUI* parent = control->GetParent();
  GUI* frame = Frame();
  // The frame may sit elsewhere in the tree, while positions are relative to the parent, so the
  // difference is taken in screen terms. With the frame at 300, the parent at 100 and an anchored
  // x of 10, the control goes to 210. When the frame is the parent the difference is 0.
  const int32_t bx = frame->GetScreenX() - parent->GetScreenX();
  const int32_t by = frame->GetScreenY() - parent->GetScreenY();
  const GuiPair offset = cfg_->GetOffset();
  bool ok_x = false, ok_y = false;
  const int32_t x = Anchored(cfg_->GetHorAlign(), offset.x, frame->GetWidth(), control->GetWidth(), &ok_x);
  const int32_t y = Anchored(cfg_->GetVerAlign(), offset.y, frame->GetHeight(), control->GetHeight(), &ok_y);
  if (!ok_x || !ok_y) return false;
  control->SetPosition(x + bx, y + by);
  control->SetSize(control->GetWidth(), control->GetHeight());
  return true;
}

bool GuiBinder::ApplyEndSize() {
  GUI* control = GetControl();
  if (cfg_ == nullptr || control == nullptr || control->GetParent() == nullptr) return false;
  GUI* frame = Frame();
  const GuiPair end = cfg_->GetEndOffset();
  bool ok_x = false, ok_y = false;
  const int32_t right = EndPoint(cfg_->GetEndHorAlign(), frame->GetScreenX(), frame->GetWidth(), end.x, &ok_x);
  const int32_t bottom = EndPoint(cfg_->GetEndVerAlign(), frame->GetScreenY(), frame->GetHeight(), end.y, &ok_y);
  if (!ok_x || !ok_y) return false;
  // An end point at 290 and a control starting at 110 give a width of 180. An end at or before the
  // start gives no usable size, so the current one is kept.
  const int32_t w = right - control->GetScreenX(), h = bottom - control->GetScreenY();
  control->SetSize(w > 0 ? w : control->GetWidth(), h > 0 ? h : control->GetHeight());
  return true;
}

bool GuiBinder::LayoutChildren() {
  ForEach("Children", children_, [this](GuiBinder& child, size_t i) {
    if (child.cfg_ == nullptr) {
      LogBinder(Bracketed(Describe()) + " Children[" + std::to_string(i) + "]->GetCfg() is Null! ");
      return;
    }
    std::string ref;
    child.cfg_->GetRef(&ref);
    // A child that refers to another control is only placed here; its full layout, with its own
    // children, runs from the target's list of referring binders.
    ref.empty() ? child.Layout() : child.ApplyLayout();
  });
  return true;
}

bool GuiBinder::LayoutRefChildren() {
  ForEach("RefChildren", refChildren_, [](GuiBinder& child, size_t) { child.Layout(); });
  return true;
}

bool GuiBinder::SyncWindowSize() {
  GUI* control = GetControl();
  if (cfg_ == nullptr || control == nullptr) return false;
  // SWP_NOMOVE makes the zero coordinates ignored, so only the size changes, apart from the window
  // being raised to the top of the order.
  if (cfg_->GetSyncWndSize())
    if (HWND window = control->GetShellWindow())
      SetWindowPos(window, HWND_TOP, 0, 0, control->GetWidth(), control->GetHeight(), SWP_NOMOVE);
  return true;
}

bool GuiBinder::LayoutRefTarget() {
  if (cfg_ == nullptr || GetControl() == nullptr) return false;
  std::string ref;
  cfg_->GetRef(&ref);
  // Only the target itself is placed, not its children, and a missing target still counts as
  // success.
  if (GuiBinder* target = ref.empty() ? nullptr : FindBinderFromRoot(ref)) target->ApplyLayout();
  return true;
}

GuiBinder* GuiBinder::FindBinder(const std::string& key) {
  if (cfg_ == nullptr || key.empty()) return nullptr;
  // The search is depth first with a binder ahead of its children, so the first match wins when a
  // key occurs twice. A binder without a node ends the search of its whole branch.
  if (cfg_->GetKey() == key) return this;
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i] == nullptr) {
      LogBinder(Bracketed(Describe()) + ", Children[" + std::to_string(i) + "] is Null ! ");
      continue;
    }
    if (GuiBinder* hit = children_[i]->FindBinder(key)) return hit;
  }
  return nullptr;
}

GuiBinder* GuiBinder::FindBinderFromRoot(const std::string& key) {
  return root_ != nullptr ? root_->FindBinder(key) : nullptr;
}

GUI* GuiBinder::GetControlByKey(const std::string& key) {
  GuiBinder* binder = FindBinder(key);
  return binder != nullptr ? binder->GetControl() : nullptr;
}

GUI* GuiBinder::FindControlFromRoot(const std::string& key) {
  return root_ != nullptr ? root_->GetControlByKey(key) : nullptr;
}

int GuiBinder::LayoutByKey(const char* key) {
  if (key == nullptr) return -1;
  // An empty key means this binder itself, while a null or unknown key gives -1.
  GuiBinder* binder = *key == '\0' ? this : FindBinder(key);
  if (binder == nullptr) return -1;
  binder->Layout();
  return 0;
}

int GuiBinder::ForceLayoutByKey(const char* key) {
  if (key == nullptr) return -1;
  GuiBinder* binder = *key == '\0' ? this : FindBinder(key);
  if (binder == nullptr) return -1;
  binder->ForceLayout();
  return 0;
}

void GuiBinder::RegisterRefs() {
  if (cfg_ != nullptr) {
    std::string ref;
    cfg_->GetRef(&ref);
    GuiBinder* target = ref.empty() ? nullptr : FindBinderFromRoot(ref);
    // A binder listed under itself would make Layout call itself without end, and a repeated entry
    // would lay it out twice. Targets are found through the root, so this has to run once the tree
    // is built.
    if (target != nullptr && target != this &&
        std::find(target->refChildren_.begin(), target->refChildren_.end(), this) == target->refChildren_.end())
      target->refChildren_.push_back(this);
  }
  ForEach("Children", children_, [](GuiBinder& child, size_t) { child.RegisterRefs(); });
}

bool GuiBinder::SetSink(GuiEventSink* sink) {
  sink_ = sink;
  // The sink reaches only children that exist now; CreateChildren does not pass it on, so it has
  // to be set after the tree is created.
  ForEach("Children", children_, [sink](GuiBinder& child, size_t) { child.SetSink(sink); });
  return true;
}

bool GuiBinder::SetSinkId(uint32_t id) {
  sinkId_ = id;
  ForEach("Children", children_, [id](GuiBinder& child, size_t) { child.SetSinkId(id); });
  return true;
}

void GuiBinder::Send(uint32_t code, void* data, uint32_t size) {
  if (sink_ != nullptr) sink_->OnGuiEvent(sinkId_, code, data, size);
}

void GuiBinder::OnChildNotify(GUI* source, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (source == nullptr || sink_ == nullptr) return;
  for (GuiBinder* child : children_) {
    // Only direct children are matched, and the first one that owns the control sends the event.
    if (child == nullptr || child->GetControl() != source || child->cfg_ == nullptr) continue;
    struct {
      char key[kEventKeyBytes];
      uint32_t code, wparam, lparam;
    } record{};
    // A 64-byte key and three 32-bit values; the message parameters are narrowed to fit.
    static_assert(sizeof record == 76);
    CopyEventKey(child->cfg_->GetKey(), record.key);
    record.code = code;
    record.wparam = static_cast<uint32_t>(wparam);
    record.lparam = static_cast<uint32_t>(lparam);
    Send(kEventChildNotify, &record, sizeof record);
    return;
  }
}

void GuiBinder::ShowTip() {
  std::string key;
  if (cfg_ == nullptr || !cfg_->GetTipKey(&key) || key.empty()) return;
  GUI* control = FindControlFromRoot(key);
  // A tip that is already showing is left alone, and the kind check makes the cast below valid.
  if (control == nullptr || control->IsVisible() || !control->IsKindOf(&uiTip::kTypeInfo)) return;
  auto* tip = static_cast<uiTip*>(control);
  // Nothing is shown yet: this starts the delay and marks the tip as pending, and UpdateTip shows
  // it after the timer expires.
  tipTimer_.Start(GetTickCount(), tip->GetDelay());
  std::string text;
  cfg_->GetTipText(&text);
  tip->SetTipText(text.c_str());
  tipPending_ = true;
  if (GUI* self = GetControl()) self->WantUpdates();  // the update shows the tip when it is due
}

bool GuiBinder::UpdateTip(float) {
  // True also covers nothing pending and not due yet; false is returned only when a due tip can't
  // be found or lacks its control or node.
  if (!tipPending_ || !tipTimer_.IsRunning() || !tipTimer_.Expired(GetTickCount())) return true;
  tipTimer_.Stop();
  tipPending_ = false;
  std::string key;
  cfg_->GetTipKey(&key);
  GuiBinder* tip = FindBinderFromRoot(key);
  if (tip == nullptr || tip->GetControl() == nullptr || tip->GetCfg() == nullptr) return false;
  // Pointing the tip's reference at this binder's key makes this control the frame it is anchored
  // to, so one tip can serve several controls. The layout comes before showing, so it doesn't
  // appear at its old place first.
  tip->GetCfg()->SetRef(cfg_->GetKey());
  tip->Layout();
  tip->GetControl()->Show(TRUE);
  return true;
}

void GuiBinder::HideTip() {
  // A tip still waiting for its delay was not shown by this binder, so cancelling the timer is
  // enough.
  if (tipPending_) {
    tipTimer_.Stop();
    tipPending_ = false;
    return;
  }
  std::string key;
  if (cfg_ == nullptr || !cfg_->GetTipKey(&key) || key.empty()) return;
  if (GUI* tip = FindControlFromRoot(key); tip != nullptr && tip->IsVisible()) tip->Show(FALSE);
}

int GuiBinder::PostQuery(uint32_t a, uint32_t b, uint32_t c, uint32_t* value) {
  if (sink_ == nullptr) return 0;
  struct {
    char key[kEventKeyBytes];
    uint32_t a, b, c, value;
  } record{};
  static_assert(sizeof record == 80);
  CopyEventKey(cfg_ != nullptr ? cfg_->GetKey() : std::string(), record.key);
  record.a = a;
  record.b = b;
  record.c = c;
  // The value goes out with the record and is read back after Send, so a sink answers by writing
  // into the record in place. Without a sink the caller's value is left untouched.
  record.value = value != nullptr ? *value : 0;
  Send(kEventQuery, &record, sizeof record);
  if (value != nullptr) *value = record.value;
  return 0;
}

int GuiBinder::PostNotice() {
  char key[kEventKeyBytes];
  CopyEventKey(cfg_ != nullptr ? cfg_->GetKey() : std::string(), key);
  // The payload is the fixed-size key field alone, which tells the sink who sent the notice.
  Send(kEventNotice, key, sizeof key);
  return 0;
}

bool GuiBinder::DestroyChildren() {
  // The list is emptied before anything is torn down, so code that runs during teardown finds no
  // half-destroyed children here.
  const std::vector<GuiBinder*> children = std::move(children_);
  children_.clear();
  refChildren_.clear();
  for (GuiBinder* child : children) {
    if (child == nullptr) continue;
    // Grandchildren go first, and the control leaves its parent before its binder is given back
    // for reuse.
    child->DestroyChildren();
    child->OnRelease();
    if (GUI* control = child->GetControl()) control->RemoveFromParent(FALSE);
    DestroyGuiBinder(child);
  }
  return true;
}

}  // namespace chess::controls
