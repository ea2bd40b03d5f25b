/*
 * Runs curl_global_init once and keeps the outcome; concurrent first callers wait for it, and a
 * failure is not retried.
 */
#include "platform/curl/curl_global.h"

#include <curl/curl.h>

#include <mutex>

namespace platform {

bool EnsureCurlReady() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ready;
}

}  // namespace platform
