// The element hooks of the core's interface that later engine generations
// do without: frame and look changes, and the parent event.
#include "engine/gui/gui.h"

#include "gui/gui_properties.h"

#include <vector>

namespace engine {

int32_t GUI::OnFrameSet(int32_t frame, int32_t) { return frame; }
void GUI::OnFrameChanged(int32_t, int32_t) {}
void GUI::OnLookCleared() {}
void GUI::OnAnimationSet(const char*, int32_t, int32_t, BOOL) {}
void GUI::OnTextureSet(const char*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, BOOL) {}

void GUI::OnParentEvent(uint32_t value) {
  std::vector<GUI*> children = p_->children;
  for (GUI* child : children) child->OnEventFromParent(value);
}
void GUI::OnEventFromParent(uint32_t) {}

}  // namespace engine
