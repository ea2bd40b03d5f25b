// One configured screen as an application uses it: the root binder, the
// two factories held while the host lives, creation, layout, look-ups, the
// event sink, and key commands: fixed records that name a control by its
// key and ask it to do one thing.
#pragma once

#include "chess/controls/gui_binder.h"

#include <cstddef>
#include <cstdint>

namespace chess::controls {

using ::chess::engine::EngineTypeInfo;

// Command codes and their record sizes.
enum GuiCommand : uint32_t {
  kCmdShow = 50,             // 68: key, show
  kCmdPlayAnimation = 55,    // 76: key, plays, step, silent
  kCmdEnableButton = 200,    // 68: key, enabled
  kCmdSetText = 201,         // 1092: key, text[1024], value
  kCmdStartClock = 205,      // 72: key, value, seconds
  kCmdStopClock = 206,       // 68: key, reserved
  kCmdSetCards = 220,        // 390: key, count (i16), cards[324]
  kCmdGetCards = 221,        // 390, count and cards written
  kCmdSelectCards = 222,     // 390
  kCmdGetSelected = 223,     // 390, written
  kCmdGetSelectedSpan = 224, // 390, written
  kCmdMoveCards = 225,       // 458: key, target key, count (u16), cards, value
  kCmdDealCards = 226,       // 3217: key, n, 8 target keys, 8 counts, 8 card arrays, 8 values
  kCmdClearRows = 230,       // 64: key
  kCmdAddRow = 231,          // 458: key, count (i16), cards, text[64], value
};
inline constexpr size_t kCommandKeyBytes = 64;
inline constexpr size_t kCommandCards = 324;
inline constexpr size_t kCommandTextBytes = 1024;
inline constexpr size_t kCommandDealTargets = 8;
// Binder commands the root answers.
inline constexpr uint32_t kBinderFind = 9, kBinderEmptyKey = 10, kBinderLayout = 15, kBinderForceLayout = 17;

// The binder's own commands (9, 10, 15, 17); -1 for any other.
int ExecuteBinderCommand(GuiBinder& binder, uint32_t command, const void* data, size_t size);

class GuiHost {
 public:
  GuiHost();
  virtual ~GuiHost();
  GuiHost(const GuiHost&) = delete;
  GuiHost& operator=(const GuiHost&) = delete;

  // Replaces the screen; the new one is not laid out again here.
  virtual bool Create(const char* file_name, const char* key, GUI* parent);
  virtual bool Destroy();
  virtual bool Layout();
  virtual GUI* GetControlByKey(const char* key);
  virtual bool SetSink(GuiEventSink* sink);
  virtual bool SetSinkId(uint32_t id);
  virtual GUI* FindControl(const char* key);
  // The table's commands to their handlers, any other to the root binder;
  // -1 without a root.
  virtual int Execute(uint32_t command, void* data, size_t size);

  virtual int OnShow(void* data, size_t size);
  virtual int OnPlayAnimation(void* data, size_t size);
  virtual int OnEnableButton(void* data, size_t size);
  virtual int OnSetText(void* data, size_t size);
  virtual int OnStartClock(void* data, size_t size);
  virtual int OnStopClock(void* data, size_t size);
  virtual int OnSetCards(void* data, size_t size);
  virtual int OnGetCards(void* data, size_t size);
  virtual int OnSelectCards(void* data, size_t size);
  virtual int OnGetSelected(void* data, size_t size);
  virtual int OnGetSelectedSpan(void* data, size_t size);
  virtual int OnMoveCards(void* data, size_t size);
  virtual int OnDealCards(void* data, size_t size);
  virtual int OnClearRows(void* data, size_t size);
  virtual int OnAddRow(void* data, size_t size);

  GuiBinder* root() const { return root_; }

 private:
  // The record's key control when the size is the command's and the
  // control is of the class (null: any); else null.
  GUI* Target(const void* data, size_t size, size_t want, const EngineTypeInfo* kind);
  GuiBinder* root_ = nullptr;
  bool factories_ = false;
};

}  // namespace chess::controls
