#include "signin/ServerLineTest.h"

namespace signin {

ServerLineTest::ServerLineTest(QTPInterfaceFn transport, protocol::LogHook log)
    : TimedConnection(transport, Steps{kMeasured, kMeasured, kFailed}, std::move(log)) {}

}  // namespace signin
