// The engine-facing names and constants of the profile this library is
// built for (frame/profiles/<profile>.h, chosen by add_framework).
#pragma once

#include FRAMEWORK_ADAPTER_HEADER
