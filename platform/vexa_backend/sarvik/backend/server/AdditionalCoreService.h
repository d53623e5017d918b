#pragma once

#include "sarvik/backend/AdditionalAPIServiceBase.h"
#include "sarvik/common/AuthorizationChecker.h"

#include <memory>

namespace sarvik::backend {

// The program's version against the releases it knows of, and where the
// backend runs. Nothing here reaches the network.
class AdditionalCoreService : public AdditionalAPIServiceBase
{
public:
    AdditionalCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                          common::AuthorizationChecker::SessionLookup sessions);
    ~AdditionalCoreService() override;

    std::shared_ptr<qorb::common::AsyncFunction<bool>> isDocker() override;
    // The running version and the newest release of the history.
    std::shared_ptr<qorb::common::AsyncFunction<QPair<QString, std::shared_ptr<db::LatestRepositoryData>>>>
    getLatestRepositoryData() override;
    std::shared_ptr<qorb::common::AsyncFunction<QList<common::ReleaseNote>>>
    getReleaseNotes(common::CallerContext context) override;

    // A container marks itself with the file, or names itself in the
    // control groups of the first process.
    static bool runsInContainer(const QString& markerPath, const QString& cgroupPath);

private:
    common::AuthorizationChecker::SessionLookup _sessions;
};

} // namespace sarvik::backend
