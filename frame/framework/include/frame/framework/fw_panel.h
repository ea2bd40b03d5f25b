// The framework panel: the root configured panel of the framework window,
// built from the selected layout group ("标题栏", 1 x 1, in GameFramework).
#pragma once

#include "frame/framework/config_panel.h"

namespace frame {

class FWPanel : public ConfigPanel {};

}  // namespace frame
