#pragma once

#include "qorb/common/AsyncTaskService.h"

namespace sarvik::common {

// One task service serves both names, so one binding answers both keys.
using AsyncTaskService = qorb::common::AsyncTaskService;

} // namespace sarvik::common
