#pragma once

#include "vexa_local_common_export.h"

#include "sarvik/common/CallbackHolder.h"
#include "sarvik/local/CurrentUserName.h"

#include <QObject>
#include <QString>

#include <memory>

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class EntityCacheService;
class IEntityService;
} // namespace sarvik::common

namespace sarvik::local {

// Base of every in-process service facade: the holder of its relay callbacks
// and keeper of the services its task bodies use.
class VEXA_LOCAL_COMMON_EXPORT LocalServiceBase : public QObject, public common::CallbackHolder
{
    Q_OBJECT

public:
    LocalServiceBase(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                     std::shared_ptr<common::IEntityService> entityService,
                     std::shared_ptr<common::EntityCacheService> entityCacheService, const QString& serviceName);
    ~LocalServiceBase() override;

    // The logged-in operator and its session, set by log-in and cleared by
    // log-out.
    static CurrentUserName _currentUserName;

protected:
    std::shared_ptr<qorb::common::AsyncTaskService> _taskService;
    std::shared_ptr<common::IEntityService> _entityService;
    std::shared_ptr<common::EntityCacheService> _entityCacheService;
    // Names the service in the facades' log lines, e.g. "MonitorAPIService".
    const QString _serviceName;
};

} // namespace sarvik::local
