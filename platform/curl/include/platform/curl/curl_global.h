// libcurl's global initialisation, done once per process before the first
// easy handle; safe to call from any thread, any number of times.
#pragma once

namespace platform {

// True when libcurl is ready for use.
bool EnsureCurlReady();

}  // namespace platform
