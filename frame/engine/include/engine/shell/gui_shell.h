// In this line the window's shell is the window kernel.
#pragma once

#include "engine/kernel/gui_kernel.h"
