// Loading what a page address names: files inside the page folders, and
// http(s) through libcurl with the cookie jar. Runs on any thread.
#pragma once

#include "address.h"
#include "platform/com/objbase.h"

#include <atomic>
#include <string>

namespace platform::com {

struct FetchRequest {
  Address address;
  std::string headers;  // "Name: value\r\n" lines from the host
  std::string post_data;
  bool post = false;
  std::string referer;
};

struct FetchResult {
  // S_OK, or the INET_E_* error of a failed load.
  HRESULT error = S_OK;
  // The HTTP status; for failures without one, the error as a number.
  LONG status = 0;
  std::string content_type;
  std::string body;
  std::string final_url;
};

// Largest body taken from a file or a server.
constexpr size_t kMaxFetchBytes = 32u << 20;

// Starts the transfer library once. Called on the thread that starts loads
// before any load thread runs: a load thread starting it while the process
// ends ran into the TLS library's finished state.
void PrepareFetching();

// A request cancelled before it starts gives E_ABORT without touching the
// network.
FetchResult Fetch(const FetchRequest& request, const std::atomic<bool>& cancel);

// The content type a file name stands for.
std::string ContentTypeOfFile(const std::string& path);

}  // namespace platform::com
