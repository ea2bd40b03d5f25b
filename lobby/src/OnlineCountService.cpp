#include "lobby/OnlineCountService.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "panel/GameCatalogObject.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/crt.h"

OnlineCountService::OnlineCountService(QTPInterfaceFn factory) : factory_(factory) {}

// Requests are released only by CancelAll and ReleaseAll.
OnlineCountService::~OnlineCountService() = default;

int OnlineCountService::SetHandler(OnlineCountHandler* handler) {
  std::lock_guard<std::recursive_mutex> lock(lock_);
  handler_ = handler;
  return 1;
}

void OnlineCountService::AddServer(const char* address, int32_t netType) {
  std::lock_guard<std::recursive_mutex> lock(lock_);
  servers_.push_back({address ? address : "", netType});
}

void OnlineCountService::ClearServers() {
  std::lock_guard<std::recursive_mutex> lock(lock_);
  servers_.clear();
}

std::vector<CountServer> OnlineCountService::Servers() const {
  std::lock_guard<std::recursive_mutex> lock(lock_);
  return servers_;
}

int OnlineCountService::QueryOnlineCount(CatalogNode* receiver, int32_t areaId, int32_t areaTypeId) {
  return Query(receiver, areaId, areaTypeId, false);
}

int OnlineCountService::QueryOnlineCountEx(CatalogNode* receiver, int32_t areaId, int32_t areaTypeId) {
  return Query(receiver, areaId, areaTypeId, true);
}

int OnlineCountService::Query(CatalogNode* receiver, int32_t areaId, int32_t areaTypeId, bool with_node) {
  if (!receiver) return 0;
  std::lock_guard<std::recursive_mutex> lock(lock_);
  if (servers_.empty()) {
    currentAddress_.clear();
  } else {
    platform::srand(static_cast<unsigned>(std::time(nullptr)));
    currentAddress_ = servers_[static_cast<size_t>(platform::rand()) % servers_.size()].address;
  }
  char query[96];
  if (with_node) {
    std::snprintf(query, sizeof query, "?areaid=%d&areatypeid=%d&nodeid=%d", areaId, areaTypeId, receiver->id);
  } else {
    std::snprintf(query, sizeof query, "?areaid=%d&areatypeid=%d", areaId, areaTypeId);
  }
  const std::string address = currentAddress_ + query;
  WebRequest* request = nullptr;
  if (!idleRequests_.empty()) {
    request = idleRequests_.front();
    idleRequests_.pop_front();
  } else {
    request = factory_ ? static_cast<WebRequest*>(factory_(kTransportWebRequest, 0)) : nullptr;
    if (!request) return 0;
    request->SetSink(this);
  }
  pending_[request] = receiver;
  request->Get(address.c_str());
  engine::WriteLog(1, with_node ? "QueryOnlineCountEx(%d, %d): %s" : "QueryOnlineCount(%d, %d): %s", areaId,
                   areaTypeId, address.c_str());
  return 1;
}

bool OnlineCountService::ParseAnswer(const char* text, OnlineCountMap* counts) {
  std::vector<std::string> pieces(1);
  const size_t length = std::strlen(text);
  for (size_t i = length < 2 ? length : 2; i < length; ++i) {
    if (text[i] == ':') {
      pieces.emplace_back();
    } else {
      pieces.back() += text[i];
    }
  }
  if (pieces.size() % 2 != 0) return false;
  for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
    const int32_t id = std::atoi(pieces[i].c_str());
    counts->emplace(id, OnlineCount{id, std::atoi(pieces[i + 1].c_str())});
  }
  return true;
}

void OnlineCountService::OnResponse(WebRequest* request, int status, const char* text, DWORD) {
  if (status != 0) return;
  std::lock_guard<std::recursive_mutex> lock(lock_);
  auto it = pending_.find(request);
  if (it == pending_.end()) return;
  OnlineCountMap counts;
  if (!ParseAnswer(text ? text : "", &counts)) return;
  CatalogNode* receiver = it->second;
  if (handler_) handler_->OnOnlineCounts(counts, receiver);
  // The handler may have cancelled everything.
  it = pending_.find(request);
  if (it == pending_.end()) return;
  idleRequests_.push_back(request);
  pending_.erase(it);
}

void OnlineCountService::CancelAll() {
  std::lock_guard<std::recursive_mutex> lock(lock_);
  for (auto& [request, receiver] : pending_) request->Release();
  pending_.clear();
}

int OnlineCountService::ReleaseAll() {
  std::lock_guard<std::recursive_mutex> lock(lock_);
  pending_.clear();
  for (WebRequest* request : idleRequests_) request->Release();
  idleRequests_.clear();
  return 1;
}

std::string OnlineCountService::CurrentAddress() const {
  std::lock_guard<std::recursive_mutex> lock(lock_);
  return currentAddress_;
}

size_t OnlineCountService::PendingCount() const {
  std::lock_guard<std::recursive_mutex> lock(lock_);
  return pending_.size();
}

size_t OnlineCountService::IdleCount() const {
  std::lock_guard<std::recursive_mutex> lock(lock_);
  return idleRequests_.size();
}
