#pragma once

#include "sarvik/common/ServerControlService.h"

namespace sarvik::backend {

// The server's connection state as the in-process backend has it: always
// connected. serverConnected is emitted once, queued, so that whoever
// connects to it while the program starts still receives it; serverLost
// never comes.
class InProcessServerControl : public common::ServerControlService
{
public:
    InProcessServerControl();
};

} // namespace sarvik::backend
