// Texts kept in fields of a fixed size: `CutText` of the framework core.
#pragma once

#include "frame/core/text_cut.h"
