// Desktop composition is reported off, so skinned frames take their classic
// path. There is no DwmSetWindowAttribute.
#pragma once

#include "platform/wintypes.h"

HRESULT DwmIsCompositionEnabled(BOOL* enabled);
