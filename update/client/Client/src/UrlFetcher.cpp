/*
 * Downloads small documents into memory with libcurl and turns a game's description into a package
 * record. FetchDescription walks the servers in queue order with a new fetcher for each, and Get
 * collects the body through Append before publishing it.
 */
#include "update/client/UrlFetcher.h"

#include "platform/curl/curl_global.h"
#include "platform/kernel/debug.h"
#include "utility/FolderFunctions.h"

#include <curl/curl.h>

namespace update {

namespace {

struct Body {
  std::string* text;
  bool tooLong = false;
};

size_t Append(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const size_t n = size * count;
  if (body->text->size() + n > UrlFetcher::kBodyLimit) {
    body->tooLong = true;
    // Returning less than was offered makes libcurl abort the transfer. A body of exactly 1048576
    // bytes still passes.
    return 0;
  }
  body->text->append(data, n);
  return n;
}

}  // namespace

bool UrlFetcher::Get(const std::string& address) {
  resultCode_ = 0;
  errorText_.clear();
  content_.clear();
  CURL* curl = platform::EnsureCurlReady() ? curl_easy_init() : nullptr;
  if (curl == nullptr) {
    resultCode_ = -1;
    errorText_ = "无法初始化下载通道！";
    return false;
  }
  std::string received;
  Body body{&received};
  // Keeps libcurl from using signals for timeouts, which is unsuitable in a threaded program.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 100L);
  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (result == CURLE_OK && (status == 0 || (status >= 200 && status < 300))) {
    // Filled only on success, so a partial body never shows in `content_`.
    content_ = std::move(received);
    return true;
  }
  // A transfer error takes precedence over the HTTP status; a completed request answered with 404
  // gives 404.
  resultCode_ = result != CURLE_OK ? static_cast<int>(result) : static_cast<int>(status);
  const std::string line = "result == " + std::to_string(resultCode_) + ", " + content_ + "\n";
  OutputDebugStringA(line.c_str());
  return false;
}

std::unique_ptr<PackageRecord> FetchDescription(const std::vector<DownloadServer>& servers, int32_t serverType,
                                                const std::string& key) {
  ServerQueue order(servers, serverType);
  for (std::string server = order.NextServer(); !server.empty(); server = order.NextServer()) {
    OutputDebugStringA(("strServer:" + server + "\n").c_str());
    utility::AppendSlash(server);
    UrlFetcher fetcher;
    if (!fetcher.Get(server + "Update/Games/" + key + "/version.check")) continue;
    // The first server that answers decides: if its text does not parse, the result is null and no
    // further server is asked.
    return ParseDescription(fetcher.content());
  }
  return nullptr;
}

}  // namespace update
