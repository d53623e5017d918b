#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/common/dto/ResourceLockType.h"

#include "qorb/common/AsyncFunction.h"

#include <QMap>

#include <memory>

namespace sarvik::common {

// Editing locks whose release waits a short grace period, so that an editor
// closed and opened again at once keeps its locks.
class VEXA_COMMON_EXPORT IDelayedResourceLockService
{
public:
    virtual ~IDelayedResourceLockService();

    // Takes the locks; cancels a pending release of any of them made with
    // the same token.
    virtual std::shared_ptr<qorb::common::AsyncFunction<bool>>
    acquireLocks(QMap<LockableResource, ResourceLockType> locks, CallerContext context) = 0;
    // Releases the locks once the grace period has passed, unless the same
    // token acquires them again before.
    virtual void releaseLocksDelayed(QMap<LockableResource, ResourceLockType> locks, CallerContext context) = 0;
};

} // namespace sarvik::common
