// The binder part of a bound control: it knows its node's configuration,
// its parent and children in the binder tree, and creates, places, finds,
// notifies and destroys its control. Every bound class derives from its
// control class first and from GuiBinder behind it.
#pragma once

#include "chess/controls/gui_cfg.h"
#include "chess/engine/gui.h"
#include "engine/base/tick_timer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace chess::controls {

using ::chess::engine::GUI;

// Events of the binders to the application (code, record size).
inline constexpr uint32_t kEventChildNotify = 3012;  // 76: key[64], code, wParam, lParam
inline constexpr uint32_t kEventQuery = 12;          // 80: key[64], a, b, c, value (in and out)
inline constexpr uint32_t kEventNotice = 11;         // 64: key[64]
inline constexpr size_t kEventKeyBytes = 64;

class GuiEventSink {
 public:
  virtual ~GuiEventSink() = default;
  // `data` is the library's record, valid during the call.
  virtual void OnGuiEvent(uint32_t sink_id, uint32_t code, void* data, uint32_t size) = 0;
};

// "[BINDER_LOG]<message> " into the engine log.
void LogBinder(const std::string& message);

class GuiBinder {
 public:
  GuiBinder() = default;
  virtual ~GuiBinder() = default;
  GuiBinder(const GuiBinder&) = delete;
  GuiBinder& operator=(const GuiBinder&) = delete;

  virtual GUI* GetControl() = 0;
  // The type's creation under a parent control.
  virtual bool CreateSelf(GuiCfg* cfg, GUI* parent) = 0;
  virtual bool OnRelease() { return true; }
  // A binder per child node, depth first, in document order.
  virtual bool CreateChildren();
  virtual bool Layout();
  virtual bool ForceLayout();
  virtual bool LayoutRefTarget();
  virtual bool ApplyLayout();
  virtual bool ApplyLayoutForced();
  virtual bool LayoutChildren();
  virtual bool LayoutRefChildren();
  virtual bool SyncWindowSize();
  virtual bool ApplyPosition();
  virtual bool ApplyEndSize();
  virtual GUI* GetControlByKey(const std::string& key);
  virtual GUI* FindControlFromRoot(const std::string& key);
  virtual GuiBinder* FindBinder(const std::string& key);
  virtual GuiBinder* FindBinderFromRoot(const std::string& key);
  // 3012 to the sink when the source is a direct child's control.
  virtual void OnChildNotify(GUI* source, uint32_t code, WPARAM wparam, LPARAM lparam);
  // The mouse entered the control: the hidden uiTip of "TipKey" gets
  // "TipText" and its delay starts.
  virtual void ShowTip();
  // The mouse left: a waiting tip is dropped, a shown one hidden.
  virtual void HideTip();
  // Each frame: once the delay is over the tip is placed by its own anchors
  // against this control and shown. False when the tip is not found.
  virtual bool UpdateTip(float seconds);
  // A tip waits for its delay (the control's update shows it).
  bool TipPending() const { return tipPending_; }
  // 12 to the sink; the record's value comes back into `value`.
  virtual int PostQuery(uint32_t a, uint32_t b, uint32_t c, uint32_t* value);
  virtual int PostNotice();

  // The screen of the key from the file under the parent control; this
  // binder becomes the root and holds the root configuration.
  bool CreateFromFile(const char* file_name, const char* key, GUI* parent);
  int32_t GetType() const { return cfg_ != nullptr ? cfg_->GetType() : 0; }
  void SetCfg(GuiCfg* cfg) { cfg_ = cfg; }
  GuiCfg* GetCfg() const { return cfg_; }
  GuiBinder* GetRoot() const { return root_; }
  GuiBinder* GetParent() const { return parent_; }
  const std::vector<GuiBinder*>& children() const { return children_; }
  // Configuration, root, parent and sink all there.
  bool IsAttached() const { return cfg_ && root_ && parent_ && sink_; }
  // Stored here and in every descendant.
  bool SetSink(GuiEventSink* sink);
  bool SetSinkId(uint32_t id);
  // No key: -1; "": this binder; else the binder of the key below, -1 when
  // there is none.
  int LayoutByKey(const char* key);
  int ForceLayoutByKey(const char* key);
  // This binder and every descendant join the reference list of the binder
  // their "Ref" names.
  void RegisterRefs();
  // The subtree below goes back to the binder factory, deepest first.
  bool DestroyChildren();
  std::string Describe() const { return cfg_ != nullptr ? cfg_->Describe() : ",,,"; }
  void LogCfgIsNull() const;
  void LogAppendSelfFailed() const;
  // The pool kind this binder was handed out as (0: none).
  int32_t PoolKind() const { return poolKind_; }
  void SetPoolKind(int32_t kind) { poolKind_ = kind; }

 protected:
  // The common step of CreateSelf once the control is made: added to the
  // parent at (0, 0) (the append line when `log_append`), then the four
  // flags; the type's own settings and the layout follow.
  bool AttachCreated(GUI* parent, bool log_append);
  // The two halves of AttachCreated, for kinds with a step between them.
  bool AppendControl(GUI* parent, bool log_append);
  void ApplyFlags();
  // Event records to the sink; nothing without one.
  void Send(uint32_t code, void* data, uint32_t size);

 private:
  // The frame a node is placed in: the "Ref" control, else the parent.
  GUI* Frame();
  // Each entry of a list, the empty ones logged as "<list>[i] is Null! ".
  template <typename Visit>
  void ForEach(const char* list_name, const std::vector<GuiBinder*>& list, Visit&& visit);

  GuiBinder* root_ = nullptr;
  GuiBinder* parent_ = nullptr;
  GuiEventSink* sink_ = nullptr;
  uint32_t sinkId_ = 0;
  GuiCfg* cfg_ = nullptr;
  std::vector<GuiBinder*> children_;
  std::vector<GuiBinder*> refChildren_;
  bool tipPending_ = false;
  ::engine::TickTimer tipTimer_;
  int32_t poolKind_ = 0;
};

// The binder factory: counted like the configuration factory, over the
// application's control pool (`CreateControlPool`).
bool AcquireGuiBinderFactory();
void ReleaseGuiBinderFactory();
GuiBinder* CreateGuiBinder(int32_t type);
// Hides and detaches the control and hands it back.
void DestroyGuiBinder(GuiBinder* binder);

// A key cut to 63 bytes, never inside a double-byte character, into a
// record's 64-byte field.
void CopyEventKey(const std::string& key, char (&field)[kEventKeyBytes]);

}  // namespace chess::controls
