#pragma once
// The platform fixture with every address pointed at a canned server instead: for replies the
// substitute back office never gives, and to see exactly which requests were sent.
#include "support/back_office_fixture.h"
#include "support/canned_server.h"

namespace dalmiro::test {

class CannedBackOfficeTest : public BackOfficeTest {
  public:
    CannedBackOfficeTest() { ctx.hosts = HostsAt(canned.BaseUrl()); }
    CannedServer canned;
};

} // namespace dalmiro::test
