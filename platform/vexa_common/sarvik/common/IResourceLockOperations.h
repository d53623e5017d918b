#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/common/dto/ResourceLockType.h"

#include "qorb/common/AsyncFunction.h"

#include <QMap>

#include <memory>

namespace sarvik::common {

// The two operations of the resource-lock service that the delayed release
// builds on, with the service's own signatures.
class VEXA_COMMON_EXPORT IResourceLockOperations
{
public:
    virtual ~IResourceLockOperations();

    virtual std::shared_ptr<qorb::common::AsyncFunction<bool>>
    acquireLocks(QMap<LockableResource, ResourceLockType> locks, CallerContext context) = 0;
    virtual std::shared_ptr<qorb::common::AsyncTask> releaseLocks(QMap<LockableResource, ResourceLockType> locks,
                                                                  CallerContext context) = 0;
};

} // namespace sarvik::common
