// The online-count query service of the lobby: asks one of the area's count
// servers (picked at random) over HTTP for the counts of the whole area or
// of one catalogue node, parses the plain-text answer ("xx" then
// "id:count:id:count...") into a map and hands it, with the caller's
// receiver node, to one handler.
//
// Threads: queries are issued on the user-interface thread; the transport
// calls OnResponse on the thread that created the request, so the handler
// runs on the thread that issued the query. Every operation takes the
// service's lock; the handler is called while it is held (the lock is
// recursive, so the handler may query again).
//
// Receivers are catalogue nodes, which GameCatalogObject::Clear destroys:
// CancelAll must run before the catalogue is cleared, so that no answer
// reaches a destroyed node.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "outside/transport.h"

class CatalogNode;

struct OnlineCount {
  int32_t id = 0;
  int32_t count = 0;
};
using OnlineCountMap = std::map<int32_t, OnlineCount>;

class OnlineCountHandler {
 public:
  virtual void OnOnlineCounts(OnlineCountMap& counts, CatalogNode* receiver) = 0;

 protected:
  ~OnlineCountHandler() = default;
};

struct CountServer {
  std::string address;  // the base address; the query part is appended unchanged
  int32_t netType = 0;  // kept, never read
};

class OnlineCountService : public WebRequestSink {
 public:
  // `factory` is the transport's QTPInterface; requests are made with kind
  // 0x20001.
  explicit OnlineCountService(QTPInterfaceFn factory);
  ~OnlineCountService();
  OnlineCountService(const OnlineCountService&) = delete;
  OnlineCountService& operator=(const OnlineCountService&) = delete;

  int SetHandler(OnlineCountHandler* handler);
  void AddServer(const char* address, int32_t netType);
  // Forgets every server (the frame registers each login's area anew).
  void ClearServers();
  // 1 when a request was started; 0 for a null receiver or when no request
  // object could be made.
  int QueryOnlineCount(CatalogNode* receiver, int32_t areaId, int32_t areaTypeId);
  // The same for one node: "&nodeid=<the receiver's id>" is added.
  int QueryOnlineCountEx(CatalogNode* receiver, int32_t areaId, int32_t areaTypeId);
  void OnResponse(WebRequest* request, int status, const char* text, DWORD extra) override;
  // Releases every request in flight; their answers never come.
  void CancelAll();
  // Forgets the requests in flight (without releasing them) and releases
  // the idle ones; 1.
  int ReleaseAll();

  // For tests: the base address of the latest query and the pool's sizes.
  std::string CurrentAddress() const;
  std::vector<CountServer> Servers() const;
  size_t PendingCount() const;
  size_t IdleCount() const;

  // The pairs of an answer's text (after its two first characters); false
  // when the number of pieces is zero or odd.
  static bool ParseAnswer(const char* text, OnlineCountMap* counts);

 private:
  int Query(CatalogNode* receiver, int32_t areaId, int32_t areaTypeId, bool with_node);

  QTPInterfaceFn factory_;
  mutable std::recursive_mutex lock_;
  std::string currentAddress_;
  OnlineCountHandler* handler_ = nullptr;
  std::deque<WebRequest*> idleRequests_;
  std::map<WebRequest*, CatalogNode*> pending_;
  std::vector<CountServer> servers_;
};
