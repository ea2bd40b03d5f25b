/*
 * Builds one tree of controls from a screen file under a caller's view and then answers numbered
 * requests against it. Build leaves the tree in root_, which Find, OnViewSized and Request work
 * on; while it is null they report failure. Request sends the codes of the size table to Command,
 * whose records start with a control key, and other codes to the binder's layout services. Control
 * events travel the other way, out through notify_.
 */
#include "chess/framework/view_binder.h"

#include <cstring>

#include "chess/controls/cfg_pool.h"
#include "chess/controls/gui_ex.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/text_ctrl.h"
#include "chess/framework/main_view.h"

namespace chess::framework {
namespace {

using ::chess::engine::GUI;

// The record size of each key command.
struct CommandSize {
  uint32_t code;
  uint32_t size;
};
// Code 55's record is 8 bytes longer than code 50's: room for the two further words that Command
// reads for it.
constexpr CommandSize kCommandSizes[] = {
    {50, 68},   {55, 76},   {200, 68},  {201, 1092}, {205, 72},   {206, 68},   {220, 390}, {221, 390},
    {222, 390}, {223, 390}, {224, 390}, {225, 458},  {226, 3217}, {230, 64},   {231, 458},
};

const CommandSize* CommandOf(uint32_t code) {
  for (const CommandSize& entry : kCommandSizes)
    if (entry.code == code) return &entry;
  return nullptr;
}

// The copy avoids an unaligned read. Callers rely on Request having matched the record's exact
// size first.
int32_t WordAt(const uint8_t* record, size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

// A key or text field read only up to its end.
std::string FieldText(const uint8_t* field, size_t size) {
  return std::string(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), size));
}

}  // namespace

ViewBinder::ViewBinder() {
  if (controls::AcquireGuiCfgFactory()) {
    if (controls::AcquireGuiBinderFactory()) {
      factories_ = true;
    } else {
      // Both references or neither: the destructor releases two when factories_ is set and none
      // otherwise.
      controls::ReleaseGuiCfgFactory();
    }
  }
}

ViewBinder::~ViewBinder() {
  Reset();
  if (!factories_) return;
  controls::ReleaseGuiBinderFactory();
  controls::ReleaseGuiCfgFactory();
}

bool ViewBinder::Build(const char* file, const char* key, GUI* view) {
  // The old tree goes before the arguments are checked, so a failed Build leaves no tree at all.
  Reset();
  if (!factories_ || file == nullptr || key == nullptr || view == nullptr) return false;
  controls::GuiBinder* root = controls::CreateGuiBinder(1);
  if (root == nullptr) return false;
  if (!root->CreateFromFile(file, key, view)) {
    // root_ is not set yet, so Reset would not find this binder.
    controls::DestroyGuiBinder(root);
    return false;
  }
  root->RegisterRefs();
  root->SetSink(this);
  root_ = root;
  return true;
}

void ViewBinder::Reset() {
  if (root_ == nullptr) return;
  // Read now because the binder is gone by the time the configuration is destroyed.
  controls::GuiCfg* cfg = root_->GetCfg();
  root_->DestroyChildren();
  if (GUI* control = root_->GetControl()) control->RemoveFromParent(FALSE);
  controls::DestroyGuiBinder(root_);
  controls::DestroyGuiCfg(cfg);
  root_ = nullptr;
}

bool ViewBinder::OnViewSized() { return root_ != nullptr && root_->Layout(); }

GUI* ViewBinder::Find(const char* key) {
  return root_ != nullptr && key != nullptr ? root_->FindControlFromRoot(key) : nullptr;
}

void ViewBinder::OnGuiEvent(uint32_t, uint32_t code, void* data, uint32_t size) {
  if (notify_ != nullptr) notify_->Notify(owner_, code, data, size);
}

int ViewBinder::Request(uint32_t code, void* buffer, uint32_t size) {
  if (const CommandSize* command = CommandOf(code)) {
    if (buffer == nullptr || size != command->size) return -1;
    return Command(code, static_cast<uint8_t*>(buffer));
  }
  // Command needs no such test, since Find gives null without a tree; BinderService uses root_
  // directly.
  if (root_ == nullptr) return -1;
  return BinderService(code, static_cast<const char*>(buffer));
}

int ViewBinder::Command(uint32_t code, uint8_t* record) {
  GUI* control = Find(FieldText(record, kCommandKeyBytes).c_str());
  if (control == nullptr) return -1;
  const int32_t value = WordAt(record, kCommandKeyBytes);
  switch (code) {
    case 50:
      if (control->IsKindOf(&controls::GUIEx::kTypeInfo))
        static_cast<controls::GUIEx*>(control)->PlayEffect(value);
      else
        control->Show(value);
      return 0;
    case 55:
      control->PlayAnimation(value, WordAt(record, kCommandKeyBytes + 4), WordAt(record, kCommandKeyBytes + 8));
      control->SetFrame(0, TRUE, TRUE);
      return 0;
    case 200:
      // A key may name a control of another type, so the type is checked before the cast.
      if (!control->IsKindOf(&::chess::engine::uiButton::kTypeInfo)) return -1;
      static_cast<::chess::engine::uiButton*>(control)->SetEnable(value);
      return 0;
    case 201:
      if (!control->IsKindOf(&::chess::engine::uiTextCtrl::kTypeInfo)) return -1;
      static_cast<::chess::engine::uiTextCtrl*>(control)->SetText(
          FieldText(record + kCommandKeyBytes, kCommandTextBytes).c_str());
      return 0;
    default:
      // The clock, card and card-row commands: no such controls yet.
      return -1;
  }
}

int ViewBinder::BinderService(uint32_t code, const char* text) {
  switch (code) {
    case 10: return text != nullptr && text[0] == 0 ? 0 : -1;
    case 15: return root_->LayoutByKey(text);
    case 17: return root_->ForceLayoutByKey(text);
    default: return -1;  // 9 and the rest
  }
}

}  // namespace chess::framework
