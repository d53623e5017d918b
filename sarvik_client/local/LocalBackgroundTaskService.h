#pragma once

#include "local/LocalFacade.h"

#include "sarvik/common/BackgroundTaskServiceTags.h"

namespace sarvik::local {

// The in-process view of the backend's background work.
class LocalBackgroundTaskService : public LocalFacade<sarvik::common::IBackgroundTaskService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalBackgroundTaskService() override;

    TaskPtr getBackgroundTask(QString name, common::CallerContext context) override;
    FunctionPtr<QList<QString>> getBackgroundTaskList(common::CallerContext context) override;
    FunctionPtr<bool> isBackgroundTaskInProgress(common::CallerContext context) override;
};

} // namespace sarvik::local
