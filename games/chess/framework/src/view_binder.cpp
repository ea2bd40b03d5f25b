#include "chess/framework/view_binder.h"

#include "chess/framework/main_view.h"

namespace chess::framework {

bool ViewBinder::Build(const char* file, const char* key, ::chess::engine::GUI* view) {
  if (file == nullptr || key == nullptr || view == nullptr || !Create(file, key, view)) return false;
  SetSink(this);
  return true;
}

void ViewBinder::OnGuiEvent(uint32_t, uint32_t code, void* data, uint32_t size) {
  if (notify_ != nullptr) notify_->Notify(owner_, code, data, size);
}

}  // namespace chess::framework
