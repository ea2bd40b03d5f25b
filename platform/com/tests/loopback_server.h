// The browser tests' HTTP server: the peers' loopback responder.
#pragma once

#include "peers/http_responder.h"

namespace com_test {

using HttpRequest = peers::HttpRequest;
using HttpResponse = peers::HttpResponse;
using LoopbackServer = peers::HttpResponder;

}  // namespace com_test
